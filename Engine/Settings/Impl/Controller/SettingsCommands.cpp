/*
 * Fills the settings records from local storage or from raw dictionaries.
 * InitializeSettingsCommand loads the stored records into their proxies. The parsers get their
 * proxy through Target, change it first and flush last, so that the stored record takes in the
 * changes. Common, server, version and statistic settings go through tables that pair a raw key
 * with a record field, while the mobile settings are rebuilt store by store and the version bounds
 * are read from a nested dictionary.
 */
#include "Engine/Settings/API/SettingsCommands.h"

#include <array>
#include <stdexcept>

#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/Http/API/RawDataKey.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Settings/API/SettingsFields.h"
#include "Engine/Settings/API/SettingsProxies.h"

namespace Engine::Settings {

using Http::RawDataKey;
using LocalStorage::ILocalStorageProxy;
namespace RawConvert = Utils::RawConvert;
using Utils::Log;

namespace {

constexpr const char* kRawDataIsNull = "Raw data is null";

template <class TProxy>
void Load(Quillon::Patterns::Communicator& command, ILocalStorageProxy& storage,
          Platform::Storage::IProtectedStorage* secrets) {
    using Record = typename TProxy::Record;
    // One name, taken from the record's type, is used for both the data file and the secrets, so
    // the two stay in step.
    const std::string name = Quillon::TypeName<Record>();
    auto record = storage.InitializeDataFile<Record>(name);
    // Secrets go in before SetData, so the proxy receives the completed record; with no protected
    // storage this step is skipped.
    if (record && secrets) SettingsSecrets::FillIn(*record, name, *secrets);
    if (auto proxy = command.GetProxy<TProxy>()) proxy->SetData(record);
}

// The live proxy of the command's record, or null after an error line.
template <class TProxy>
std::shared_ptr<TProxy> Target(Quillon::Patterns::Communicator& command, const RawSettings& raw,
                               const char* nullMessage, Log::Caller caller = Log::Caller::current()) {
    // A null payload is reported before the proxy is looked up, so a parser that gets a pointer
    // back may dereference raw without a check of its own.
    if (!raw) {
        Log::Error(nullMessage, caller);
        return nullptr;
    }
    auto proxy = command.GetProxy<TProxy>();
    if (!proxy) Log::Error("The " + Quillon::TypeName<TProxy>() + " is not registered", caller);
    return proxy;
}

// The entry count is part of the type: more entries than the number do not compile, and fewer
// would leave value-initialised ones at the end, so change the number together with the list. The
// same holds for the tables below.
const std::array<SettingField<CommonSettingsData>, 19> kCommonFields{{
    {RawDataKey::PNAME, AsText(&CommonSettingsData::Pname)},
    {RawDataKey::MODE, AsText(&CommonSettingsData::Mode)},
    {RawDataKey::APP_NAME, AsText(&CommonSettingsData::AppName)},
    {RawDataKey::PROTO, AsText(&CommonSettingsData::Proto)},
    {RawDataKey::NETWORK, AsText(&CommonSettingsData::Network)},
    {RawDataKey::VENDOR, AsText(&CommonSettingsData::Vendor)},
    {RawDataKey::APP_ID, AsText(&CommonSettingsData::AppId)},
    {RawDataKey::PRIVATE_KEY, AsText(&CommonSettingsData::PrivateKey)},
    {RawDataKey::APP_CODE, AsText(&CommonSettingsData::AppCode)},
    {RawDataKey::APP_WIDTH, AsInt(&CommonSettingsData::AppWidth)},
    {RawDataKey::APP_HEIGHT, AsInt(&CommonSettingsData::AppHeight)},
    {RawDataKey::COMMUNITY, AsText(&CommonSettingsData::Community)},
    {RawDataKey::SHARE_LINK, AsText(&CommonSettingsData::ShareLink)},
    {RawDataKey::FAQ_URL, AsText(&CommonSettingsData::FaqUrl)},
    {RawDataKey::DEPOSITS_PREFIX, AsText(&CommonSettingsData::DepositsPrefix)},
    {RawDataKey::SERVER_TIME, AsInt(&CommonSettingsData::ServerTime)},
    {RawDataKey::SERVER_TIME_OFFSET, AsInt(&CommonSettingsData::ServerTimeOffset)},
    {RawDataKey::LANGUAGE, AsText(&CommonSettingsData::Language)},
    // One text of codes separated by ","; the parts are neither trimmed nor dropped when empty.
    {RawDataKey::ALLOWED_LANGUAGES,
     [](CommonSettingsData& record, const boost::json::value& value) {
         const std::string text = RawConvert::Text(value);
         std::vector<std::string> codes;
         std::size_t start = 0;
         while (true) {
             const std::size_t comma = text.find(',', start);
             // On the last part comma is npos, and substr cuts the huge count from comma - start
             // down to the rest of the text. "en,,de" gives "en", "" and "de"; "en," gives "en"
             // and ""; an empty text gives one empty code, so the list always has an entry.
             codes.push_back(text.substr(start, comma - start));
             if (comma == std::string::npos) break;
             start = comma + 1;
         }
         // Even a list of one empty code sets the field, so CommonSettingsProxy::AllowedLanguages
         // then returns it and not its "en" default.
         record.AllowedLanguages = std::move(codes);
     }},
}};

const std::array<SettingField<ServerSettingsData>, 13> kServerFields{{
    {RawDataKey::SHEME, AsText(&ServerSettingsData::Sheme)},
    {RawDataKey::STATIC_SERVER_APP, AsText(&ServerSettingsData::StaticServerApp)},
    {RawDataKey::STATIC_SERVER_APP_PATH, AsText(&ServerSettingsData::StaticServerAppPath)},
    {RawDataKey::STATIC_SERVER_SRC, AsText(&ServerSettingsData::StaticServerSrc)},
    {RawDataKey::STATIC_SERVER_SRC_PATH, AsText(&ServerSettingsData::StaticServerSrcPath)},
    {RawDataKey::STATIC_SERVER_DEPOSITS, AsText(&ServerSettingsData::StaticServerDeposits)},
    {RawDataKey::STATIC_SERVER_DEPOSITS_PATH, AsText(&ServerSettingsData::StaticServerDepositsPath)},
    {RawDataKey::STATIC_SERVER_ETC, AsText(&ServerSettingsData::StaticServerEtc)},
    {RawDataKey::STATIC_SERVER_ETC_PATH, AsText(&ServerSettingsData::StaticServerEtcPath)},
    {RawDataKey::STATIC_SERVER_SRC_ALT, AsText(&ServerSettingsData::StaticServerSrcAlt)},
    {RawDataKey::STATIC_SERVER_SRC_PATH_ALT, AsText(&ServerSettingsData::StaticServerSrcPathAlt)},
    {RawDataKey::HTTP_SERVER, AsText(&ServerSettingsData::HttpServer)},
    {RawDataKey::HTTP_SERVER_PATH, AsText(&ServerSettingsData::HttpServerPath)},
}};

const std::array<SettingField<VersionSettingsData>, 5> kVersionFields{{
    {RawDataKey::VERSION_DEPOSIT, AsText(&VersionSettingsData::Deposit)},
    {RawDataKey::VERSION_SRC, AsText(&VersionSettingsData::Src)},
    {RawDataKey::VERSION_ETC, AsText(&VersionSettingsData::Etc)},
    {RawDataKey::VERSION_GAME_DATA, AsText(&VersionSettingsData::GameData)},
    {RawDataKey::VERSION_TOKENS, AsText(&VersionSettingsData::Tokens)},
}};

const std::array<SettingField<TallywiseSettingsData>, 5> kStatisticFields{{
    {RawDataKey::STATISTIC_CID, AsText(&TallywiseSettingsData::StatisticCid)},
    {RawDataKey::STATISTIC_SALT, AsText(&TallywiseSettingsData::StatisticSalt)},
    {RawDataKey::STATISTIC_SERVER_API, AsText(&TallywiseSettingsData::StatisticServerApi)},
    {RawDataKey::IL, AsText(&TallywiseSettingsData::LoadingLogId)},
    {RawDataKey::LSIG, AsText(&TallywiseSettingsData::LoadingLogSignature)},
}};

}  // namespace

void InitializeSettingsCommand::Execute() {
    auto storage = GetProxy<ILocalStorageProxy, ILocalStorageProxy>();
    if (!storage) return;
    // Held here through all the loads, which only borrow the raw pointer; without local storage
    // the command has already ended and the proxies keep what they hold.
    auto secrets = LocalStorage::ProtectedStorageSlot::Get();
    Load<CommonSettingsProxy>(*this, *storage, secrets.get());
    Load<VersionSettingsProxy>(*this, *storage, secrets.get());
    Load<ServerSettingsProxy>(*this, *storage, secrets.get());
    Load<TallywiseSettingsProxy>(*this, *storage, secrets.get());
    Load<MobileSettingsProxy>(*this, *storage, secrets.get());
}

void ParseCommonSettingsCommand::Execute(const RawSettings& raw) {
    auto proxy = Target<CommonSettingsProxy>(*this, raw, kRawDataIsNull);
    if (!proxy) return;
    auto& record = proxy->Data;
    CopyWhenPresent<CommonSettingsData>(record, *raw, kCommonFields);
    using ServerTime::ISyncronizedServerTimeService;
    if (auto clock = GetService<ISyncronizedServerTimeService, ISyncronizedServerTimeService>()) {
        // Runs after the copy, so the clock gets the time and offset from the updated record and
        // not from the raw dictionary. Without the service the record is still stored.
        clock->SetDate(record.ServerTime, record.ServerTimeOffset);
    }
    FlushSettings(*this, record);
}

void ParseServerSettingsCommand::Execute(const RawSettings& raw) {
    auto proxy = Target<ServerSettingsProxy>(*this, raw, kRawDataIsNull);
    if (!proxy) return;
    CopyWhenPresent<ServerSettingsData>(proxy->Data, *raw, kServerFields);
    FlushSettings(*this, proxy->Data);
}

void ParseVersionSettingsCommand::Execute(const RawSettings& raw) {
    auto proxy = Target<VersionSettingsProxy>(
        *this, raw, "Data is null or doesn't match IDictionary<string, object> type");
    if (!proxy) return;
    // A missing versions info is no error: the bounds stay, no audit is sent, and the plain
    // version texts below are still copied and stored.
    if (const auto* info = raw->if_contains(RawDataKey::VERSIONS_INFO)) {
        if (!info->is_object()) {
            Log::Error("The versions info is no dictionary, so the version bounds keep their values");
        } else {
            // All three bounds or none, as the client versions reply: a reply lacking one would
            // leave the audit comparing bounds of two different publications (a missing
            // "allowed" could force the update prompt for the whole run).
            const auto& object = info->get_object();
            // A key's position here is its index in bounds, and the setters below rely on that
            // order.
            const std::array<const char*, 3> keys{RawDataKey::minimum, RawDataKey::released,
                                                  RawDataKey::allowed};
            std::array<std::optional<Version>, 3> bounds;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (!object.contains(keys[i])) {
                    Log::Error(fmt::format(
                        "The versions info has no \"{0}\", so the version bounds keep their values",
                        keys[i]));
                    break;
                }
                // The value is converted to text with no check that it is a JSON string, and
                // TryParse decides whether the outcome is a version. The result holds numbers
                // only, so it may outlive this text.
                const std::string text = RawConvert::Text(object.at(keys[i]));
                bounds[i] = Version::TryParse(text);
                if (!bounds[i]) {
                    Log::Error(fmt::format(
                        "The versions info's \"{0}\" is no version, so the version bounds keep their values",
                        keys[i]));
                }
                if (!bounds[i]) break;
            }
            // A failed key ends the loop with its own bound unset, which is what fails this test:
            // with "1.2", "1.4" and "x" the third stays unset and no setter runs.
            if (bounds[0] && bounds[1] && bounds[2]) {
                proxy->SetMinimum(bounds[0]);
                proxy->SetReleased(bounds[1]);
                proxy->SetAllowed(bounds[2]);
                // Sent once the three setters have run, so a handler that reads the proxy finds
                // the bounds of one publication.
                SendNotice(ClientVersion::ClientVersionNoticeKey::Audit);
            }
        }
    }
    // Runs also when the bounds were refused, so a bad versions info does not hold back the other
    // version fields.
    CopyWhenPresent<VersionSettingsData>(proxy->Data, *raw, kVersionFields);
    FlushSettings(*this, proxy->Data);
}

void ParseStatisticSettingsCommand::Execute(const RawSettings& raw) {
    auto proxy = Target<TallywiseSettingsProxy>(*this, raw, kRawDataIsNull);
    if (!proxy) return;
    CopyWhenPresent<TallywiseSettingsData>(proxy->Data, *raw, kStatisticFields);
    FlushSettings(*this, proxy->Data);
}

void ParseMobileSettingsCommand::Execute(const RawSettings& raw) {
    auto proxy = Target<MobileSettingsProxy>(*this, raw, kRawDataIsNull);
    if (!proxy) return;
    for (const auto& entry : *raw) {
        // Entries that are no dictionaries are skipped without an error line, and the stores
        // around them are still read.
        if (!entry.value().is_object()) continue;
        const auto& store = entry.value().get_object();
        // A store's record is rebuilt whole: a key it lacks becomes the empty text.
        auto text = [&](const char* key) {
            const auto* value = store.if_contains(key);
            return value ? RawConvert::Text(*value) : std::string();
        };
        MobileSettingsVendorData record;
        record.AppId = text(RawDataKey::APP_ID_MOBILE);
        record.MarketUrl = text(RawDataKey::MARKET_URL);
        record.DepositsPrefix = text(RawDataKey::DEPOSITS_PREFIX);
        record.AppsFlyerDeveloperKey = text(RawDataKey::APPSFLYER_DEVELOPER_KEY);
        // The entry's key is the vendor name, passed as a view into raw. SetData drops a name it
        // has no slot for, so an unknown store changes nothing.
        proxy->SetData(std::string_view(entry.key().data(), entry.key().size()), std::move(record));
    }
    FlushSettings(*this, proxy->Data);
}

}  // namespace Engine::Settings
