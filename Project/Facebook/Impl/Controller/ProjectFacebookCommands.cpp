/*
 * Turns social login events into notices for the rest of the game. Connect and disconnect work
 * through the social network service, and the connected command then spreads the news to
 * analytics, the users storage, billing and the account. No command here waits for a reply; each
 * sends its notices and ends. The app request command reduces a raw JSON text to one of two tray
 * messages.
 */
#include "Project/Facebook/Impl/Controller/ProjectFacebookCommands.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/API/IFacebookService.h"
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"
#include "Engine/Utils/API/Log.h"
#include "Project/TrayNotification/API/TrayNotificationData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

namespace Project::Facebook {
namespace {

using Engine::Facebook::FacebookNoticeKey;
using Engine::Facebook::IFacebookService;
using Engine::Utils::Log;

// The account switch calls of the game's setup feature, by their request keys.
constexpr const char* kChangeNetworkRequest = "ChangeNetworkRequest";
constexpr const char* kDisconnectRequest = "DisconnectRequest";
constexpr const char* kGuestNetwork = "gst";
constexpr const char* kAppResponseFile = "Project/Facebook/Impl/Controller/Response/FacebookSendAppRequestResponseCommand";

// Only an "error" object with a text "message" counts. A reply such as {"error":{"code":1}} is not
// seen as an error, but having no "to" it still ends as cancelled.
bool IsErrorReply(const boost::json::object& reply) {
    const auto* error = reply.if_contains("error");
    return error && error->is_object() && error->as_object().contains("message") &&
           error->as_object().at("message").is_string();
}

}  // namespace

void ConnectToFacebookCommand::Execute() {
    auto service = GetService<IFacebookService>();
    SendNotice(FacebookNoticeKey::AuthorizeRequest, service->DefaultPermissions());
}

void DisconnectFacebookCommand::Execute() {
    // The logout is skipped when the service is not registered; the server's disconnect is sent
    // either way.
    if (auto service = FindProxy<IFacebookService>()) service->LogOut();
    SendNotice(Quillon::NoticeKey(kDisconnectRequest));
}

void FacebookConnectedCommand::Execute() {
    SendNotice(Engine::Analytics::AnalyticsNoticeKey::SocialNetworkConnected);
    auto player = GetProxy<Engine::Users::IPlayerProxy>();
    // The list has exactly one entry, the player's own id; a player without an external id sends
    // one empty string, not an empty list.
    SendNotice(Quillon::NoticeKey(Engine::UsersStorage::UsersStorageApiConfig::UpdateUsersData().RequestNoticeKey()),
               Engine::UsersStorage::ExternalIdList(
                   std::make_shared<std::vector<std::string>>(1, player->GetExternalId().value_or(""))));
    // Friends of an earlier login are dropped; they are loaded again when a screen asks.
    if (auto others = FindProxy<Engine::Users::IAnotherPlayerProxy>())
        for (const auto& id : others->GetKeys())
            if (others->GetIsFriend(id)) others->RemoveData(id);
    const auto options = FindProxy<Engine::App::ApplicationOptionsProxy>();
    if (options && options->IsWebGL() && !options->IsEditor())
        SendNotice(Engine::Billing::BillingNoticeKey::ChangeCurrency, player->GetCurrency().value_or(""));
    // The test reads the player model as it stands. If the network were changed to the new one
    // before this point, a guest would take the reload branch.
    if (player->GetNetwork() == kGuestNetwork)
        SendNotice(Quillon::NoticeKey(kChangeNetworkRequest));
    else
        SendNotice(Quillon::NoticeKey(Engine::Setup::SetupApiConfig::Player().RequestNoticeKey()));
}

void FacebookSendAppRequestResponseCommand::Execute(const Engine::Facebook::FacebookRawResult& result) {
    // Starts as cancelled, so a failed branch below needs only its log line and the notification
    // at the end is sent in every case.
    bool sent = false;
    if (!result.Text) {
        Log::Warn("An empty response has been received", kAppResponseFile, "Execute");
    } else {
        boost::system::error_code ec;
        // The error_code overload reports malformed text through ec instead of throwing.
        const auto parsed = boost::json::parse(*result.Text, ec);
        if (ec || !parsed.is_object()) {
            Log::Warn("The app request's result is not a JSON object", kAppResponseFile, "Execute");
        } else if (IsErrorReply(parsed.as_object())) {
            Log::Warn(*result.Text, kAppResponseFile, "Execute");
        } else if (const auto* to = parsed.as_object().if_contains("to"); to && to->is_string()) {
            // {"to":"12"} counts as sent and {"to":""} as cancelled; a "to" that is not a string
            // never gets here and is cancelled too.
            sent = !to->as_string().empty();
        }
    }
    SendNotice(UI::ProjectUINoticeKey::ShowTrayNotification,
               TrayNotification::TrayNotificationData{"Message", sent ? "RequestSuccessfullySent" : "RequestCancelled", ""});
}

}  // namespace Project::Facebook
