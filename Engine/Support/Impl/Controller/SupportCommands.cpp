/*
 * Carries a support message out and its reply back. The request command turns down an empty
 * message, collects the record from whichever proxies are registered and gives it to the service.
 * The response command reduces the reply to one result object and announces it. The two commands
 * share no state.
 */
#include "Engine/Support/Impl/Controller/SupportCommands.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Support/Impl/Model/SupportApiService.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"

#include <boost/json/object.hpp>

#include <fmt/format.h>

namespace Engine::Support {

const char* PayerStatusText(std::int32_t status) {
    // The number is cast to the enum without a range check, and a value matching neither named
    // case lands in default. The returned literals live as long as the program, so the caller
    // frees nothing.
    switch (static_cast<Users::PayerStatus>(status)) {
        case Users::PayerStatus::ActivePayer:
            return "active_payer";
        case Users::PayerStatus::NotActivePayer:
            return "not_active_payer";
        default:
            return "not_payer";
    }
}

boost::json::object SupportRequestCommand::BuildRecord(const SupportNotice& notice) {
    const auto player = FindProxy<Users::IPlayerProxy>();
    const auto device = FindProxy<App::DeviceInfoProxy>();
    const auto common = FindProxy<Settings::CommonSettingsProxy>();
    const auto version = FindProxy<Settings::VersionSettingsProxy>();
    const auto server = FindProxy<Settings::ServerSettingsProxy>();
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(""); };
    // pname, network and vendor are read once and used twice: in the subject and under their own
    // keys.
    const std::string pname = common ? text(common->Pname()) : "";
    const std::string network = common ? text(common->Network()) : "";
    const std::string vendor = common ? text(common->Vendor()) : "";
    const std::string authKey = player ? text(player->GetAuthKey()) : "";
    const auto current = version ? version->Current() : std::nullopt;
    const auto log = Utils::Log::GetAllLogs();

    // boost::json::object keeps insertion order, so the order of these assignments is the key
    // order of the JSON; moving a line changes the record's layout.
    boost::json::object record;
    // Missing parts leave their underscores in place: "a", no mode, "b" and "c" give "a__b_c", and
    // without the settings proxy the subject is "___".
    record["subject"] = fmt::format("{0}_{1}_{2}_{3}", pname, common ? text(common->Mode()) : "", vendor, network);
    record["message"] = text(notice.Message);
    record["email"] = text(notice.Email);
    record["ak"] = authKey;
    record["eid"] = player ? text(player->GetExternalId()) : "";
    record["payerStatus"] =
        PayerStatusText(player ? static_cast<std::int32_t>(player->GetPayerInfo().Status) : 0);
    // The level travels as text: 7 becomes "7", and a missing player gives "0".
    record["userLevel"] = std::to_string(player ? player->GetLevel() : 0);
    record["network"] = network;
    record["lang"] = common ? text(common->Language()) : "";
    record["vendor"] = vendor;
    record["v"] = current ? current->ToString() : "";
    record["gid"] = device ? text(device->UniqueDeviceId()) : "";
    record["pname"] = pname;
    // The three parts are joined with nothing between them, so any separators have to be in the
    // stored values.
    record["server_path"] = server ? fmt::format("{0}{1}{2}", text(server->Sheme()), text(server->HttpServer()),
                                                 text(server->HttpServerPath()))
                                   : "";
    if (log)
        record["data"] = Utils::Log::LastLines(*log, MaxLogBytes);
    else
        record["data"] = nullptr;
    record["pings"] = "";
    record["deviceInfoString"] = device ? text(device->DeviceInfo()) : "";
    record["capabilities"] = "";
    record["compressed"] = "1";
    return record;
}

void SupportRequestCommand::Execute(const SupportNotice& notice) {
    if (!notice.Message || notice.Message->empty()) {
        Utils::Log::Error("Can't send an empty support message");
        return;
    }
    const auto record = BuildRecord(notice);
    // With no service registered nothing is sent, and this command announces no result.
    if (auto service = GetService<SupportApiService>()) service->SendSupport(record);
}

void SupportResponseCommand::Execute(const Http::HttpResponsePtr& response) {
    std::shared_ptr<SupportResponseData> result;
    // The error is tested before the body, so a reply carrying both counts as refused. This branch
    // dereferences the code directly and so relies on HasError meaning that a code is present.
    if (response && response->Error.HasError()) {
        Utils::Log::Warn(response->Error.ToString());
        result = std::make_shared<SupportResponseData>(false, *response->Error.code);
    } else if (!response || !response->Body) {
        Utils::Log::Error("Response is null");
        result = std::make_shared<SupportResponseData>(false, std::string());
    } else {
        result = std::make_shared<SupportResponseData>(true, std::string());
    }
    SendNotice(SupportResponseNoticeKey::Result, result);
}

}  // namespace Engine::Support
