#pragma once
// The game's UI catalogues: the 36 plain popups (PopupConfig), the six tabbed popups
// (TabbedPopupConfig) with their tab catalogues, the 42 non-popup components (UIComponentConfig)
// and the five scenes of the desktop and the mobile set (SceneConfig, SceneMobileConfig). Every
// feature names its popups, components and scenes by these entries. An entry is built once, on
// first use of its catalogue, never changes and is compared by identity; GetList and GetMap
// return copies the caller may change.
//
//     SendNotice(UINoticeKey::ShowPopup, PopupConfig::Settings().AsPopup());
//     auto tabs = TabbedPopupConfig::Profile().Tabs();        // a copy; "Achievements" first
//     scenes->SetData(&SceneMobileConfig::GetMap(), type);
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UIConfigs.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::UI {
class SceneLayerConfig;
}

namespace Project::UI {

using Engine::UI::ExtensionClass;
using Engine::UI::SceneMap;
using Vector3 = Platform::Scene::Vector3;
using TabList = std::map<std::string, const Engine::UI::TabConfigBase*>;

// clang-format off
// X(Entry)
#define PROJECT_UI_POPUPS(X)                                                                         \
    X(SystemMessage) X(ProvideYourEmail) X(RoundInProgress) X(PurchaseSuccess) X(PurchaseFailed)      \
    X(Settings) X(ChooseLanguage) X(SelectFriends) X(OutOfTickets) X(ActiveCollection) X(BeSocial)    \
    X(LikeUsPromo) X(NewQuestsPromo) X(PlayMobilePromo) X(MoreGamesPromo) X(BuyBoostersPromo)         \
    X(TournamentEndReward) X(StarTourneyEndReward) X(ReturnPromo) X(StarterPackPromo)                \
    X(LimitedTimeBundlePromo) X(BingoChestReward) X(HotDealPromo) X(DailyBonus) X(HourlyBonus)       \
    X(UpdateGame) X(UpdateApplication) X(DailyWheel) X(MergeAccounts) X(AvailableQuests)             \
    X(RateUsPromo) X(BoostersSuperPackPromo) X(HumpDaySalePromo) X(GetBoostersPromo) X(Permissions)   \
    X(StarTourneyPanel)
#define PROJECT_UI_TABBED_POPUPS(X) X(Support) X(GiftCenter) X(Shop) X(Profile) X(Rewards) X(Patterns)
#define PROJECT_UI_COMPONENTS(X)                                                                     \
    X(WebView) X(Preloader) X(PendingScreen) X(ShadedScreen) X(ShadedScreenModal) X(Background)      \
    X(TrayNotification) X(Hint) X(StatusBar) X(StatusBarMobile) X(StatusBarMobileGame)               \
    X(LobbyButtonsPanel) X(LobbyButtonsPanelMobile) X(LobbyTournamentPanel) X(LobbyCollectionPanel)  \
    X(RoundInfoPanel) X(RoundInfoPanelMobile) X(RoundInfoPanelMobileGame) X(ChatPanel)               \
    X(ChatFullScreen) X(ChatFastMessages) X(ChatSettings) X(ChatSmiles) X(ChatFullScreenSmiles)      \
    X(ChatFullScreenFastMessages) X(ChatBlackList) X(Tutorial) X(TutorialMobile) X(TournamentPanel)  \
    X(TournamentPanelMobile) X(ChooseCards) X(ChooseCardsMobile) X(HistoryPanel)                     \
    X(HistoryPanelMobile) X(BoostersPanel) X(BoostersPanelMobile) X(Balls) X(BallsMobile) X(Cards)   \
    X(CardsMobile) X(BuyBoosters) X(BuyBoostersMobile)
#define PROJECT_UI_SCENES(X) X(ScenePreloader) X(SceneLobby) X(SceneChooseCards) X(SceneGame) X(SceneGameBuyBoosters)
// X(Entry, "tab name")
#define PROJECT_UI_GIFT_CENTER_TABS(X) \
    X(GiftCenterAcceptTab, "Accept") X(GiftCenterAcceptEmptyTab, "AcceptEmpty") X(GiftCenterSendTab, "Send")
#define PROJECT_UI_PATTERNS_TABS(X)                                                                  \
    X(PatternsMainTab, "0") X(PatternsBoostersTab, "1") X(PatternsRewardsTab, "2")                   \
    X(PatternsRubyTab, "3") X(PatternsStarTourneyTab, "4")
#define PROJECT_UI_PROFILE_TABS(X)                                                                   \
    X(ProfileAchievementsTab, "Achievements") X(ProfileCollectionsTab, "Collections")                \
    X(ProfileMainTab, "Main") X(ProfileMyFriendsTab, "MyFriends")
#define PROJECT_UI_REWARDS_TABS(X)                                                                   \
    X(RewardsAchievementsTab, "Achievements") X(RewardsChestsTab, "Chests")                          \
    X(RewardsCollectionsTab, "Collections") X(RewardsLevelUpTab, "LevelUp")                          \
    X(RewardsQuestsTab, "Quests") X(RewardsStarTourneyTab, "StarTourney")                            \
    X(RewardsTourneyPlacementTab, "TourneyPlacements") X(RewardsTourneyPointsTab, "TourneyPoints")
#define PROJECT_UI_SHOP_TABS(X) X(ShopBoostersTab, "Boosters") X(ShopTicketsTab, "Tickets")
#define PROJECT_UI_SUPPORT_TABS(X)                                                                   \
    X(SupportMessages, "Messages") X(SupportMessageContent, "MessagesOpened")                        \
    X(SupportForm, "Support") X(SupportNoMessages, "NoMessages")
// clang-format on

#define PROJECT_UI_ACCESSOR(Entry, ...) static const Self& Entry();

// A plain popup: modal ones on the ModalPopups layer, the others on Popups; the click sound is
// Click, the show and hide sounds UsualPopupOpen.
class PopupConfig : public Engine::UI::PopupConfigBase {
public:
    using Self = PopupConfig;
    PopupConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view, bool modality,
                Vector3 scaleDefault, Vector3 scaleMobile);

    const Engine::UI::PopupConfigBase* AsPopup() const { return this; }

    PROJECT_UI_POPUPS(PROJECT_UI_ACCESSOR)
    // The 36 in table order (a copy).
    static std::vector<const PopupConfig*> GetList();
};

// A popup of tabs: its own copy of its tab catalogue's list; the default tab is the first name in
// the list's (ordinal) order.
class TabbedPopupConfig final : public PopupConfig,
                                public Engine::UI::ITabbedPopupConfig,
                                public Engine::UI::ITabbedComponentConfig {
public:
    using Self = TabbedPopupConfig;
    TabbedPopupConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view, bool modality,
                      TabList tabs, Vector3 scaleDefault, Vector3 scaleMobile);

    bool Modality() const override { return PopupConfig::Modality(); }
    const Engine::Audio::AudioConfigBase* SoundShow() const override { return PopupConfig::SoundShow(); }
    const Engine::Audio::AudioConfigBase* SoundHide() const override { return PopupConfig::SoundHide(); }
    Vector3 ScaleDefault() const override { return PopupConfig::ScaleDefault(); }
    Vector3 ScaleMobile() const override { return PopupConfig::ScaleMobile(); }
    TabList Tabs() const override { return _tabs; }
    std::string DefaultTabName() const override { return _defaultTabName; }

    PROJECT_UI_TABBED_POPUPS(PROJECT_UI_ACCESSOR)
    // The six in table order (a copy).
    static std::vector<const TabbedPopupConfig*> GetList();
    // The six tabbed popups, then the 36 plain ones: the popup model's table.
    static std::vector<const Engine::UI::PopupConfigBase*> AllPopups();

private:
    TabList _tabs;
    std::string _defaultTabName;
};

// A tab: shown in its popup's container, so it has no layer; the click sound is Click.
class TabConfig : public Engine::UI::TabConfigBase {
public:
    TabConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view);
};

#define PROJECT_UI_TAB_CATALOGUE(Table, ROWS) \
    class Table final : public TabConfig {    \
    public:                                   \
        using Self = Table;                   \
        using TabConfig::TabConfig;           \
        ROWS(PROJECT_UI_ACCESSOR)             \
        /* The tabs by name (a copy). */      \
        static TabList GetList();             \
    };
PROJECT_UI_TAB_CATALOGUE(GiftCenterTabConfig, PROJECT_UI_GIFT_CENTER_TABS)
PROJECT_UI_TAB_CATALOGUE(PatternsTabConfig, PROJECT_UI_PATTERNS_TABS)
PROJECT_UI_TAB_CATALOGUE(ProfileTabConfig, PROJECT_UI_PROFILE_TABS)
PROJECT_UI_TAB_CATALOGUE(RewardsTabConfig, PROJECT_UI_REWARDS_TABS)
PROJECT_UI_TAB_CATALOGUE(ShopTabConfig, PROJECT_UI_SHOP_TABS)
PROJECT_UI_TAB_CATALOGUE(SupportTabConfig, PROJECT_UI_SUPPORT_TABS)
#undef PROJECT_UI_TAB_CATALOGUE

// A non-popup component; the click sound is Click.
class UIComponentConfig final : public Engine::UI::UIComponentConfigBase {
public:
    using Self = UIComponentConfig;
    UIComponentConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                      const Engine::UI::SceneLayerConfig* layer);

    PROJECT_UI_COMPONENTS(PROJECT_UI_ACCESSOR)
    // The 28 of the List (a copy).
    static std::vector<const UIComponentConfig*> GetList();
    // All 42 in table order (a copy).
    static std::vector<const UIComponentConfig*> All();
};

// The desktop scenes (Landscape, Portrait).
class SceneConfig final : public Engine::UI::SceneConfigBase {
public:
    using Self = SceneConfig;
    SceneConfig(std::string name, std::vector<const Engine::UI::UIComponentConfigBase*> components,
                const Engine::Assets::AssetGroupConfigBase* assets);
    PROJECT_UI_SCENES(PROJECT_UI_ACCESSOR)
    // Scene name to scene (a copy).
    static SceneMap GetMap();
};

// The mobile scenes (LandscapeMobile, PortraitMobile).
class SceneMobileConfig final : public Engine::UI::SceneConfigBase {
public:
    using Self = SceneMobileConfig;
    SceneMobileConfig(std::string name, std::vector<const Engine::UI::UIComponentConfigBase*> components,
                      const Engine::Assets::AssetGroupConfigBase* assets);
    PROJECT_UI_SCENES(PROJECT_UI_ACCESSOR)
    static SceneMap GetMap();
};

#undef PROJECT_UI_ACCESSOR

}  // namespace Project::UI
