#pragma once
// The game's packaged view templates: 182 entries in 15 tables. A table fixes the directories of
// its entries; an entry's name is its accessor's name and its file name is that name in
// snake_case (five entries have file names of their own). Each template is packaged, so its path
// is the table's directories in CamelCase and then the entry's name:
//
//     Engine::Assets::AssetConfigBase& card = CardAssetConfig::Card();   // Game/Card/Card
//     auto icons = RewardsIconsAssetConfig::GetAssetsByLeague();         // "gold" -> RewardsIconGold
//
// A table's entries are made together, in table order, the first time any of them is used, and
// live for the whole run; they are compared by identity (the asset feature keys its maps by the
// description object). Only their loading progress changes.
//
// Each row list below is an X-macro: every X(Name) makes the static accessor Name() of its table
// (so Ball() of GameAssetConfig comes from X(Ball) in PROJECT_ASSETS_GAME_TEMPLATES).
#include "Engine/Assets/API/AssetConfigs.h"
#include "Framework/Core/OrderedMap.h"

#include <string>
#include <string_view>
#include <vector>

// clang-format off
#define PROJECT_ASSETS_CARD_TEMPLATES(X) X(Card) X(Bingo) X(BingoRuby) X(BadBingo)
#define PROJECT_ASSETS_CELL_TEMPLATES(X)                                                                 \
    X(Cell) X(CellDaub) X(CellDoubleAll) X(CellDoubleXp) X(CellGiftBox) X(CellInstantWin) X(CellStar)    \
    X(CellRuby) X(CellWrongDaub) X(CellXp) X(CellTooltipHelp)
#define PROJECT_ASSETS_GAME_TEMPLATES(X)                                                                 \
    X(Ball) X(Balls) X(BallsMobile) X(BoostersPanel) X(BoostersPanelMobile) X(DaubFly) X(InstantFly)     \
    X(DoublePayoutFly) X(DoubleXpFly) X(GiftBoxFly) X(StarFly) X(RubyFly) X(Cards) X(CardsMobile)        \
    X(ScoreText) X(ScoreTextTotal) X(TopText) X(PopupText) X(JackpotText) X(BingoChestGame)              \
    X(HistoryPanel) X(HistoryPanelMobile) X(BuyBoosters) X(BuyBoostersMobile)
#define PROJECT_ASSETS_GIFT_CENTER_TAB_TEMPLATES(X)                                                      \
    X(GiftCenterAcceptEmptyTab) X(GiftCenterAcceptTab) X(GiftCenterRequestElement) X(GiftCenterSendTab)
#define PROJECT_ASSETS_PATTERN_TEMPLATES(X)                                                              \
    X(PatternsBoostersTab) X(PatternsMainTab) X(PatternsRewardsTab) X(PatternsRubyTab)                   \
    X(PatternsStarTourneyTab)
#define PROJECT_ASSETS_POPUP_TEMPLATES(X)                                                                \
    X(ActiveCollection) X(GiftCenter) X(SelectFriends) X(SelectFriendsFriendElement) X(InviteFriends)    \
    X(InviteFriendsFriendElement) X(OutOfTickets) X(Patterns) X(Profile) X(PurchaseFailed)               \
    X(PurchaseSuccess) X(Rewards) X(TournamentEndReward) X(StarTourneyEndReward) X(Settings) X(Shop)     \
    X(Support) X(ProvideYourEmail) X(SystemMessage) X(RoundInProgress) X(BuyBoostersPromo)               \
    X(ChooseLanguage) X(ChooseLanguageElement) X(BeSocial) X(LikeUsPromo) X(NewQuestsPromo)              \
    X(PlayMobilePromo) X(MoreGamesPromo) X(MoreGamesItemElement) X(ReturnPromo) X(StarterPackPromo)      \
    X(LimitedTimeBundlePromo) X(BingoChestReward) X(HotDealPromo) X(DailyBonus) X(HourlyBonus)           \
    X(UpdateGame) X(UpdateApplication) X(DailyWheel) X(MergeAccounts) X(AvailableQuests)                 \
    X(AvailableQuestElement) X(RateUsPromo) X(BoostersSuperPackPromo) X(HumpDaySalePromo)                \
    X(GetBoostersPromo) X(GetBoostersPromoElement) X(Permissions) X(StarTourneyPanel)
#define PROJECT_ASSETS_PROFILE_TEMPLATES(X)                                                              \
    X(ProfileAchievementElement) X(ProfileAchievementsTab) X(ProfileCollectionsTab)                      \
    X(ProfileFriendElement) X(ProfileHistoryElement) X(ProfileMainTab) X(ProfileMyFriendsTab)
#define PROJECT_ASSETS_REWARDS_TEMPLATES(X)                                                              \
    X(RewardsTourneyPointsTab) X(RewardsLevelUpTab) X(RewardsTourneyPlacementTab)                        \
    X(RewardsCollectionsTab) X(RewardsStarTourneyTab) X(RewardsChestsTab) X(RewardsQuestsTab)            \
    X(RewardsAchievementsTab) X(RewardsTournamentElement)
// The league icons also name their league in TournamentPlayerLeagueConfig: X(Name, League).
#define PROJECT_ASSETS_REWARDS_ICON_TEMPLATES(X)                                                         \
    X(RewardsIconOther, Other) X(RewardsIconBronze, Bronze) X(RewardsIconSilver, Silver)                 \
    X(RewardsIconGold, Gold) X(RewardsIconPlatinum, Platinum) X(RewardsIconPlace3, Place3)               \
    X(RewardsIconPlace2, Place2) X(RewardsIconPlace1, Place1)
#define PROJECT_ASSETS_SHOP_TAB_TEMPLATES(X)                                                             \
    X(ShopBoosterElementWide) X(ShopBoosterElement) X(ShopBoostersTab) X(ShopTicketElement)              \
    X(ShopTicketsTab)
#define PROJECT_ASSETS_SUPPORT_TAB_TEMPLATES(X)                                                          \
    X(SupportRequestElement) X(SupportMessages) X(SupportMessageContent) X(SupportForm)                  \
    X(SupportNoMessages)
#define PROJECT_ASSETS_CHAT_PANEL_TEMPLATES(X)                                                           \
    X(ChatPanel) X(ChatFastMessages) X(ChatSettings) X(ChatSmiles) X(ChatBlackList)                      \
    X(ChatBlackListElement) X(ChatMessageElement) X(ChatFullScreen) X(ChatFullScreenMessageElement)      \
    X(ChatFullScreenSmiles) X(ChatFullScreenFastMessages)
#define PROJECT_ASSETS_EVENT_CENTER_TEMPLATES(X)                                                         \
    X(EventBannerTimer) X(BoosterPackBanner) X(ComboOffersBanner) X(ConnectToFbBanner)                   \
    X(ExclusiveStarterPackBanner) X(FanPageBanner) X(FirstTimeBuyerSpecialBanner) X(FreeGiftBanner)      \
    X(HotDealBanner) X(LikeUsBanner) X(PlayMobileBanner) X(RateUsBanner) X(SaleBanner)                   \
    X(SurpriseSaleBonusBanner) X(UnlimitedBoostersBanner)
#define PROJECT_ASSETS_TOURNAMENT_TEMPLATES(X) X(TournamentPlayerPanelGame) X(TournamentTimerGame)
#define PROJECT_ASSETS_UI_COMPONENT_TEMPLATES(X)                                                         \
    X(WebView) X(Preloader) X(PendingScreen) X(ShadedScreen) X(ChooseCards) X(ChooseCardsMobile)         \
    X(Background) X(Hint) X(LobbyButtonsPanel) X(LobbyButtonsPanelMobile) X(LobbyCollectionPanel)        \
    X(LobbyTournamentPanel) X(RoundInfoPanel) X(RoundInfoPanelMobile) X(RoundInfoPanelMobileGame)        \
    X(StatusBar) X(StatusBarMobile) X(StatusBarMobileGame) X(TournamentPanel) X(TournamentPanelMobile)   \
    X(TrayNotification) X(Tutorial) X(TutorialMobile)
// clang-format on

// What each table declares: a row index per entry and the accessor of each entry.
#define PROJECT_ASSETS_TEMPLATE_ROW(Name, ...) Name,
#define PROJECT_ASSETS_TEMPLATE_ACCESSOR(Name, ...) \
    static Self& Name() {                           \
        return Entry(Row::Name);                    \
    }

namespace Project::Assets {

// The file name of an entry: its name in snake_case ("CellDoubleXp" is "cell_double_xp",
// "RewardsIconPlace3" "rewards_icon_place3"), or the entry's own file name for the five that
// have one ("ReturnPromo" is "return").
std::string TemplateFileName(std::string_view name);

#define PROJECT_ASSETS_TEMPLATE_TABLE(Table, ROWS)                                        \
    class Table final : public Engine::Assets::ObjectTemplateAssetConfigBase {            \
    public:                                                                               \
        using Self = Table;                                                               \
        Table(std::string name, std::string fileName);                                    \
        Table(const Table&) = delete;                                                     \
        Table& operator=(const Table&) = delete;                                          \
        /* The table's directories, snake_case. */                                        \
        static const std::vector<std::string>& TableDirectories();                        \
        /* Every entry of the table, in creation order (a copy the caller may change). */ \
        static std::vector<Table*> GetEntries();                                          \
        ROWS(PROJECT_ASSETS_TEMPLATE_ACCESSOR)                                            \
                                                                                          \
    private:                                                                              \
        enum class Row { ROWS(PROJECT_ASSETS_TEMPLATE_ROW) };                             \
        static Table& Entry(Row row);                                                     \
    };

PROJECT_ASSETS_TEMPLATE_TABLE(CardAssetConfig, PROJECT_ASSETS_CARD_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(CellAssetConfig, PROJECT_ASSETS_CELL_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(GameAssetConfig, PROJECT_ASSETS_GAME_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(GiftCenterTabAssetConfig, PROJECT_ASSETS_GIFT_CENTER_TAB_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(PatternAssetConfig, PROJECT_ASSETS_PATTERN_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(PopupAssetConfig, PROJECT_ASSETS_POPUP_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(ProfileAssetConfig, PROJECT_ASSETS_PROFILE_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(RewardsAssetConfig, PROJECT_ASSETS_REWARDS_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(ShopTabAssetConfig, PROJECT_ASSETS_SHOP_TAB_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(SupportTabAssetConfig, PROJECT_ASSETS_SUPPORT_TAB_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(ChatPanelComponentAssetConfig, PROJECT_ASSETS_CHAT_PANEL_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(EventCenterComponentAssetConfig, PROJECT_ASSETS_EVENT_CENTER_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(TournamentComponentAssetConfig, PROJECT_ASSETS_TOURNAMENT_TEMPLATES)
PROJECT_ASSETS_TEMPLATE_TABLE(UIComponentAssetConfig, PROJECT_ASSETS_UI_COMPONENT_TEMPLATES)

#undef PROJECT_ASSETS_TEMPLATE_TABLE

// The tournament league icons. Each registers itself, as it is made, in the table's map from
// league code to icon; a second icon for a code is refused (std::invalid_argument) and stays out
// of the map.
class RewardsIconsAssetConfig final : public Engine::Assets::ObjectTemplateAssetConfigBase {
public:
    using Self = RewardsIconsAssetConfig;
    using LeagueMap = Quillon::OrderedMap<std::string, RewardsIconsAssetConfig*>;

    RewardsIconsAssetConfig(std::string name, std::string fileName, std::string leagueCode);
    RewardsIconsAssetConfig(const RewardsIconsAssetConfig&) = delete;
    RewardsIconsAssetConfig& operator=(const RewardsIconsAssetConfig&) = delete;
    ~RewardsIconsAssetConfig() override;

    static const std::vector<std::string>& TableDirectories();
    static std::vector<RewardsIconsAssetConfig*> GetEntries();
    PROJECT_ASSETS_REWARDS_ICON_TEMPLATES(PROJECT_ASSETS_TEMPLATE_ACCESSOR)

    // The code of the league this icon shows (a code of TournamentPlayerLeagueConfig).
    const std::string& LeagueCode() const { return _leagueCode; }
    // A copy of the league map, in the icons' order (Other, Bronze, ... Place1).
    static LeagueMap GetAssetsByLeague();

private:
    enum class Row { PROJECT_ASSETS_REWARDS_ICON_TEMPLATES(PROJECT_ASSETS_TEMPLATE_ROW) };
    static RewardsIconsAssetConfig& Entry(Row row);
    static LeagueMap& Map();

    std::string _leagueCode;
};

}  // namespace Project::Assets

#undef PROJECT_ASSETS_TEMPLATE_ACCESSOR
#undef PROJECT_ASSETS_TEMPLATE_ROW
