#pragma once
// The game's own settings record, kept in the data file "ProjectSettingsData", and the build's
// values the start-up step puts into the settings.
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Project::Settings {

enum class CardsLayout : std::int32_t { TwoCards = 0, FourCards = 1 };
BOOST_DESCRIBE_ENUM(CardsLayout, TwoCards, FourCards)

// A new record: texts unset, numbers 0, switches off, TwoCards, and a daily bonus every 20 hours.
struct ProjectSettingsData {
    std::optional<std::string> ChatUrl;
    std::int32_t BrokerId = 0;
    std::int32_t EventCenterUpdateInterval = 0;
    bool NewAchievementsEnabled = false;
    bool SpottersEnabled = false;
    bool TournamentEnabled = false;
    std::int32_t TournamentMinLevel = 0;
    bool TutorialEnabled = false;
    std::int32_t UnlockLevelSpotters = 0;
    bool UseCountries = false;
    std::int32_t InviteFriendBonus = 0;
    std::int32_t InvitedFriendBonus = 0;
    std::optional<std::string> InviteFriendBonusCurrency;
    std::optional<std::string> ShareLink;
    std::optional<std::string> RateUsLink;
    std::optional<std::string> StoreLink;
    std::int32_t DailyBonusInterval = 20;  // hours
    Project::Settings::CardsLayout CardsLayout = CardsLayout::TwoCards;

    friend bool operator==(const ProjectSettingsData&, const ProjectSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectSettingsData, (),
                      (ChatUrl, BrokerId, EventCenterUpdateInterval, NewAchievementsEnabled, SpottersEnabled,
                       TournamentEnabled, TournamentMinLevel, TutorialEnabled, UnlockLevelSpotters,
                       UseCountries, InviteFriendBonus, InvitedFriendBonus, InviteFriendBonusCurrency,
                       ShareLink, RateUsLink, StoreLink, DailyBonusInterval, CardsLayout))

// The versions the start-up step puts into the version settings.
struct DefaultVersion {
    static constexpr std::string_view Application = "0.0.1";
    static constexpr std::string_view Deposit = "1";
    static constexpr std::string_view Protocol = "2";
    static constexpr std::string_view GameData = "";
    static constexpr std::string_view Tokens = "tv001";
};

struct ProjectName {
    static constexpr std::string_view AppName = "heathmoor";
};

// The store tags by which a promotion popup picks a store link.
struct MobileMarketTag {
    static constexpr std::string_view Amazon = "amazon";
    static constexpr std::string_view GooglePlay = "googleplay";
    static constexpr std::string_view AppStore = "appstore";
};

struct ProjectBuildSettings {
    // The domain behind the project name in the default game-server host ("heathmoor.<domain>").
    static constexpr std::string_view ProductionApplicationDomain = "games.heathmoor.example";
    // The store page of the app, with its identifier in place of {0}.
    static constexpr std::string_view StoreLinkFormat = "market://details?id={0}";
    // The player's currency until the shop changes it.
    static constexpr std::string_view DefaultCurrency = "USD";
};

// A game-server address that replaces the build's default one (the client's --game-server):
// scheme with "://", host, and path.
struct GameServerAddress {
    std::string Sheme;  // "http://"
    std::string HttpServer;
    std::string HttpServerPath;  // "/"
    friend bool operator==(const GameServerAddress&, const GameServerAddress&) = default;
};

// Set before start-up (unset: the build's default address).
void SetGameServerOverride(std::optional<GameServerAddress> address);
std::optional<GameServerAddress> GameServerOverride();

}  // namespace Project::Settings
