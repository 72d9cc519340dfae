/*
 * Prepares the settings records at start-up and later merges server values into the game's record.
 * The start-up step runs the engine's step first, loads the game's stored file, then writes build
 * and device values over the result. The game server's address comes from an in-process override
 * or, without one, from the project name and the build's domain; when it differs from the stored
 * address, addresses left by the other server are cleared. An override therefore has to be set
 * before the start-up step runs. The parser is separate: it copies the table's keys and then
 * flushes the record.
 */
#include "Project/Settings/Impl/Controller/ProjectSettingsCommands.h"

#include <fmt/format.h>

#include <array>
#include <mutex>

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Settings/API/SettingsFields.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Platform/Device/Device.h"
#include "Project/Http/ProjectRawDataKey.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"

namespace Project::Settings {

using Engine::Settings::AsInt;
using Engine::Settings::AsSwitch;
using Engine::Settings::AsText;
using Engine::Settings::SettingField;
using Engine::Utils::Log;
using Http::ProjectRawDataKey;

namespace {

// Each row ties a key to the member it fills and to the way its value is read. The size is written
// out, so a new row needs a larger number. APPLICATION fills ShareLink. DailyBonusInterval,
// CardsLayout, RateUsLink and StoreLink have no row, so the parser leaves them alone.
const std::array<SettingField<ProjectSettingsData>, 14> kProjectFields{{
    {ProjectRawDataKey::EVENT_CENTER_UPDATE_INTERVAL, AsInt(&ProjectSettingsData::EventCenterUpdateInterval)},
    {ProjectRawDataKey::NEW_ACHIEVEMENS_ENABLED, AsSwitch(&ProjectSettingsData::NewAchievementsEnabled)},
    {ProjectRawDataKey::SPOTTERS_ENABLED, AsSwitch(&ProjectSettingsData::SpottersEnabled)},
    {ProjectRawDataKey::TOURNAMENT_ENABLED, AsSwitch(&ProjectSettingsData::TournamentEnabled)},
    {ProjectRawDataKey::TOURNAMENT_MIN_LEVEL, AsInt(&ProjectSettingsData::TournamentMinLevel)},
    {ProjectRawDataKey::TUTORIAL_ENABLED, AsSwitch(&ProjectSettingsData::TutorialEnabled)},
    {ProjectRawDataKey::UNLOCK_LEVEL_SPOTTERS, AsInt(&ProjectSettingsData::UnlockLevelSpotters)},
    {ProjectRawDataKey::USE_COUNTRIES, AsSwitch(&ProjectSettingsData::UseCountries)},
    {ProjectRawDataKey::INVITE_FRIEND_BONUS, AsInt(&ProjectSettingsData::InviteFriendBonus)},
    {ProjectRawDataKey::INVITED_FRIEND_BONUS, AsInt(&ProjectSettingsData::InvitedFriendBonus)},
    {ProjectRawDataKey::INVITE_FRIEND_BONUS_CURRENCY,
     AsText(&ProjectSettingsData::InviteFriendBonusCurrency)},
    {ProjectRawDataKey::BROKER_ID, AsInt(&ProjectSettingsData::BrokerId)},
    {ProjectRawDataKey::CHAT_URL, AsText(&ProjectSettingsData::ChatUrl)},
    {ProjectRawDataKey::APPLICATION, AsText(&ProjectSettingsData::ShareLink)},
}};

// Function-local statics are built on first use, so the override can be set even while other
// global objects are still being constructed.
std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}
// Hold OverrideMutex for as long as the returned reference is used.
std::optional<GameServerAddress>& OverrideSlot() {
    static std::optional<GameServerAddress> address;
    return address;
}

// The addresses a game server's settings hand out (content, statistics, chat, links) belong to
// that server. When this start talks to another one, the stored ones would send the first
// requests of the start-up to a server that may be gone; they are dropped, as on a first start,
// until the new server's settings arrive.
void ForgetAnotherServersAddresses(const Quillon::Patterns::Communicator& command) {
    using namespace Engine::Settings;
    // Each record is looked up on its own, so an unregistered proxy skips its part and the others
    // are still cleared.
    if (auto server = command.GetProxy<ServerSettingsProxy>()) {
        auto& data = server->Data;
        for (auto* field : {&data.StaticServerApp, &data.StaticServerAppPath, &data.StaticServerSrc,
                            &data.StaticServerSrcPath, &data.StaticServerDeposits,
                            &data.StaticServerDepositsPath, &data.StaticServerEtc, &data.StaticServerEtcPath,
                            &data.StaticServerSrcAlt, &data.StaticServerSrcPathAlt})
            field->reset();
    }
    if (auto common = command.GetProxy<CommonSettingsProxy>()) {
        common->Data.Community.reset();
        common->Data.ShareLink.reset();
        common->Data.FaqUrl.reset();
    }
    if (auto statistics = command.GetProxy<TallywiseSettingsProxy>())
        statistics->Data.StatisticServerApi.reset();
    // Only the two addresses taken from the server go; bonuses, levels and switches stay as
    // stored.
    if (auto game = command.GetProxy<ProjectSettingsProxy>()) {
        game->Data.ChatUrl.reset();
        game->Data.ShareLink.reset();
    }
}

}  // namespace

// Passing nullopt removes the override. A change made after the start-up step has read the slot
// does not alter the address already written to the settings.
void SetGameServerOverride(std::optional<GameServerAddress> address) {
    std::lock_guard lock(OverrideMutex());
    OverrideSlot() = std::move(address);
}

// Returns a copy made under the lock, so the caller can use it after another thread replaces the
// slot.
std::optional<GameServerAddress> GameServerOverride() {
    std::lock_guard lock(OverrideMutex());
    return OverrideSlot();
}

void InitializeProjectSettingsCommand::Execute() {
    using namespace Engine::Settings;
    // The engine's step has to come first: the code below reads stored values such as Currency,
    // Network and HttpServer, and overwrites some of them.
    InitializeSettingsCommand::Execute();

    auto common = GetProxy<CommonSettingsProxy>();
    auto game = GetProxy<ProjectSettingsProxy>();
    if (auto storage =
            GetProxy<Engine::LocalStorage::ILocalStorageProxy, Engine::LocalStorage::ILocalStorageProxy>()) {
        // Without a record the game's proxy keeps the data it already has, and the clock is not
        // touched either.
        if (auto record = storage->InitializeDataFile<ProjectSettingsData>("ProjectSettingsData")) {
            if (game) game->SetData(record);
            // The clock follows the stored settings only when the game's own settings file exists.
            using Engine::ServerTime::ISyncronizedServerTimeService;
            auto clock = GetService<ISyncronizedServerTimeService, ISyncronizedServerTimeService>();
            if (clock && common) clock->SetDate(common->ServerTime(), common->ServerTimeOffset());
        }
    }

    auto device = Platform::Device::DeviceSlot::Get();
    if (auto version = GetProxy<VersionSettingsProxy>()) {
        version->SetDeposit(std::string(DefaultVersion::Deposit));
        version->SetProtocol(std::string(DefaultVersion::Protocol));
        version->SetGameData(std::string(DefaultVersion::GameData));
        version->SetTokens(std::string(DefaultVersion::Tokens));
        const std::string text = device->ApplicationVersion();
        // An empty version text is replaced before parsing, so it causes no warning; only a
        // non-empty text that fails to parse does, and then the build's default is used.
        auto current = Version::TryParse(text.empty() ? DefaultVersion::Application : text);
        if (!current) {
            Log::Warn("The application version \"{0}\" is no version; {1} stands for it", text,
                      DefaultVersion::Application);
            current = Version::TryParse(DefaultVersion::Application);
        }
        version->SetCurrent(current);
    }

    auto options = GetProxy<Engine::App::ApplicationOptionsProxy>();
    if (common) {
        common->SetPname(std::string(ProjectName::AppName));
        // Without the options proxy the vendor is cleared, so a stored vendor never outlives this
        // step.
        common->SetVendor(options ? std::optional<std::string>(options->Vendor()) : std::nullopt);
        // Currency and Network are only filled when absent, so a returning player keeps the stored
        // ones. The name, vendor and language around them are overwritten at each start.
        if (!common->Currency()) common->SetCurrency(std::string(ProjectBuildSettings::DefaultCurrency));
        if (!common->Network()) common->SetNetwork(std::string(Engine::App::NetworkName::Guest));
        using Engine::Localization::ILocalizationService;
        auto localization = GetService<ILocalizationService, ILocalizationService>();
        common->SetLanguage(localization ? localization->InitialLanguageCode() : std::nullopt);
    }

    if (auto server = GetProxy<ServerSettingsProxy>()) {
        auto address = GameServerOverride();
        if (!address) {
            const std::string pname =
                common && common->Pname() ? *common->Pname() : std::string(ProjectName::AppName);
            address = GameServerAddress{
                (options ? options->UriScheme() : std::string()) + "://",
                pname + "." + std::string(ProjectBuildSettings::ProductionApplicationDomain), "/"};
        }
        // The stored game server is the one the stored settings came from.
        if (server->HttpServer()) {
            // Read the stored address before the setters below replace it, otherwise there is
            // nothing left to compare. A missing scheme or path is taken as empty text; without a
            // stored host the comparison is skipped altogether.
            const GameServerAddress stored{server->Sheme().value_or(""), *server->HttpServer(),
                                           server->HttpServerPath().value_or("")};
            if (stored != *address) {
                Log::Info(
                    "The settings stored from {0}{1}{2} keep none of its addresses: this start talks to "
                    "{3}{4}{5}",
                    stored.Sheme, stored.HttpServer, stored.HttpServerPath, address->Sheme,
                    address->HttpServer, address->HttpServerPath);
                // This also clears the game's ChatUrl and ShareLink, so it has to come after the
                // stored file was put into the proxy, or the file would bring them back.
                ForgetAnotherServersAddresses(*this);
            }
        }
        // Written whether or not the address changed, so the next start compares against the
        // server used now if the record is saved.
        server->SetSheme(address->Sheme);
        server->SetHttpServer(address->HttpServer);
        server->SetHttpServerPath(address->HttpServerPath);
    }

    if (game) {
        // The format string comes from the build settings and is only checked at run time; the
        // application identifier is its one argument. Both links get the same text, replacing
        // stored ones.
        const std::string link =
            fmt::format(fmt::runtime(ProjectBuildSettings::StoreLinkFormat), device->ApplicationIdentifier());
        game->SetRateUsLink(link);
        game->SetStoreLink(link);
    }
}

// Null raw data or a missing proxy ends the command before anything is changed or flushed.
void ParseProjectSettingsCommand::Execute(const Engine::Settings::RawSettings& raw) {
    if (!raw) {
        Log::Error("Raw data is null");
        return;
    }
    auto game = GetProxy<ProjectSettingsProxy>();
    if (!game) {
        Log::Error("The ProjectSettingsProxy is not registered");
        return;
    }
    // The table decides which members may change. The flush follows the copy so that it works on
    // the updated record.
    Engine::Settings::CopyWhenPresent<ProjectSettingsData>(game->Data, *raw, kProjectFields);
    Engine::Settings::FlushSettings(*this, game->Data);
}

}  // namespace Project::Settings
