#include "Project/GameUI/API/UICatalogues.h"

#include "Engine/UI/API/FrameworkComponents.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Assets/API/ObjectTemplateAssetGroupConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/UI/Impl/Family/FamilyExtensions.h"
#include "Project/UI/Impl/View/Game/RoundInfoPanelViews.h"
#include "Project/UI/Impl/View/Chat/ChatBlackListViews.h"
#include "Project/UI/Impl/View/Chat/ChatFullScreenViews.h"
#include "Project/UI/Impl/View/Chat/ChatPickerViews.h"
#include "Project/UI/Impl/View/Components/HintComponent.h"
#include "Project/UI/Impl/View/Components/StatusBarViews.h"
#include "Project/UI/Impl/View/Game/CardsMobileMediator.h"
#include "Project/UI/Impl/View/Components/ScreenComponents.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanel.h"
#include "Project/UI/Impl/View/Components/LobbyPanels.h"
#include "Project/UI/Impl/View/Components/TournamentPanel.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"
#include "Project/UI/Impl/View/SystemMessageViews.h"
#include "Project/UI/Impl/View/Components/ChooseCardsViews.h"
#include "Project/UI/Impl/View/Game/TutorialViews.h"
#include "Project/UI/Impl/View/Popups/Bonus/BingoChestRewardViews.h"
#include "Project/UI/Impl/View/Popups/Bonus/TimeBonusPopups.h"
#include "Project/UI/Impl/View/Popups/EndRewards/ActiveCollectionViews.h"
#include "Project/UI/Impl/View/Popups/EndRewards/EndRewardViews.h"
#include "Project/UI/Impl/View/Popups/EndRewards/StarTourneyPanelViews.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileCollectionsTab.h"
#include "Project/UI/Impl/View/Popups/Quests/AvailableQuestsViews.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTourneyPointsTab.h"
#include "Project/UI/Impl/View/Popups/Settings/ChooseLanguageViews.h"
#include "Project/UI/Impl/View/Popups/Settings/MergeAccountsViews.h"
#include "Project/UI/Impl/View/Popups/Settings/SettingsViews.h"
#include "Project/UI/Impl/View/Popups/Settings/UpdatePopupsViews.h"
#include "Project/UI/Impl/View/Popups/Shop/PurchaseViews.h"
#include "Project/UI/Impl/View/Popups/Social/SocialPopupsViews.h"
#include "Project/UI/Impl/View/Popups/Support/SupportTabsViews.h"
#include "Project/UI/Impl/View/Popups/Support/SupportViews.h"

#include <deque>

namespace Project::UI {

namespace {

namespace A = Project::Assets;
using Engine::UI::SceneLayerConfig;
using Engine::UI::UIComponentExtension;
using Engine::UI::UIPopupExtension;

constexpr Vector3 kPopupScale{0.8f, 0.8f, 1.0f};
constexpr Vector3 kKitScale{0, 0, 0};

const Engine::Audio::AudioConfigBase* Click() {
    return &Audio::SoundConfig::Click();
}

template <class T>
ExtensionClass Of() {
    return ExtensionClass::Of<T>();
}

// A catalogue's entries, made together in table order on first use; a deque keeps addresses.
template <class T>
struct Entries {
    std::deque<T> made;
    std::vector<const T*> order;
    template <class... TArgs>
    const T* Add(TArgs&&... args) {
        const T* entry = &made.emplace_back(std::forward<TArgs>(args)...);
        order.push_back(entry);
        return entry;
    }
};

// ---- popups ----

enum class PopupRow {
#define ROW(Entry) Entry,
    PROJECT_UI_POPUPS(ROW)
#undef ROW
};

const Entries<PopupConfig>& Popups() {
    static const Entries<PopupConfig> table = [] {
        Entries<PopupConfig> t;
        const auto add = [&](ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                             bool modal, Vector3 scale = kPopupScale) {
            t.Add(std::move(extension), view, modal, scale, kKitScale);
        };
        add(Of<UIPopupExtension<SystemMessageMediator>>(), &A::PopupAssetConfig::SystemMessage(), true);
        add(Of<UIPopupExtension<ProvideYourEmailMediator>>(), &A::PopupAssetConfig::ProvideYourEmail(),
            true);
        add(Of<UIPopupExtension<RoundInProgressMediator>>(), &A::PopupAssetConfig::RoundInProgress(),
            true);
        add(Of<PurchaseSuccessExtension>(), &A::PopupAssetConfig::PurchaseSuccess(), true);
        add(Of<UIPopupExtension<PurchaseFailedMediator>>(), &A::PopupAssetConfig::PurchaseFailed(), true);
        add(Of<UIPopupExtension<SettingsMediator>>(), &A::PopupAssetConfig::Settings(), false);
        add(Of<UIPopupExtension<ChooseLanguageMediator>>(),
            &A::PopupAssetGroupConfig::ChooseLanguageAssetGroup(), true);
        add(Of<SelectFriendsExtension>(), &A::PopupAssetGroupConfig::SelectFriendsAssetGroup(), true);
        add(Of<UIPopupExtension<Project::UI::OutOfTicketsMediator>>(), &A::PopupAssetConfig::OutOfTickets(), false);
        add(Of<UIPopupExtension<ActiveCollectionMediator>>(), &A::PopupAssetConfig::ActiveCollection(),
            true);
        add(Of<UIPopupExtension<BeSocialMediator>>(), &A::PopupAssetConfig::BeSocial(), true);
        add(Of<UIPopupExtension<LikeUsPromoMediator>>(), &A::PopupAssetConfig::LikeUsPromo(), false);
        add(Of<UIPopupExtension<Project::UI::NewQuestsPromoMediator>>(), &A::PopupAssetConfig::NewQuestsPromo(), false);
        add(Of<PlayMobilePromoExtension>(), &A::PopupAssetConfig::PlayMobilePromo(), false);
        add(Of<MoreGamesPromoExtension>(), &A::PopupAssetGroupConfig::MoreGamesAssetGroup(), false);
        add(Of<BuyBoostersPromoExtension>(), &A::PopupAssetConfig::BuyBoostersPromo(), false);
        add(Of<UIPopupExtension<TournamentEndRewardMediator>>(),
            &A::PopupAssetConfig::TournamentEndReward(), false);
        add(Of<UIPopupExtension<StarTourneyEndRewardMediator>>(),
            &A::PopupAssetConfig::StarTourneyEndReward(), false);
        add(Of<UIPopupExtension<ReturnPromoMediator>>(), &A::PopupAssetConfig::ReturnPromo(), false);
        add(Of<StarterPackPromoExtension>(), &A::PopupAssetConfig::StarterPackPromo(), false);
        add(Of<LimitedTimeBundlePromoExtension>(), &A::PopupAssetConfig::LimitedTimeBundlePromo(), false);
        add(Of<UIPopupExtension<BingoChestRewardMediator>>(), &A::PopupAssetConfig::BingoChestReward(),
            false);
        add(Of<UIPopupExtension<HotDealPromoMediator>>(), &A::PopupAssetConfig::HotDealPromo(), false);
        add(Of<UIPopupExtension<DailyBonusMediator>>(), &A::PopupAssetConfig::DailyBonus(), false);
        add(Of<UIPopupExtension<HourlyBonusMediator>>(), &A::PopupAssetConfig::HourlyBonus(), false);
        add(Of<UIPopupExtension<UpdateGameMediator>>(), &A::PopupAssetConfig::UpdateGame(), true);
        add(Of<UIPopupExtension<UpdateApplicationMediator>>(), &A::PopupAssetConfig::UpdateApplication(),
            true);
        add(Of<DailyWheelExtension>(), &A::PopupAssetConfig::DailyWheel(), true, kKitScale);
        add(Of<UIPopupExtension<MergeAccountsMediator>>(), &A::PopupAssetConfig::MergeAccounts(), true);
        add(Of<UIPopupExtension<AvailableQuestsMediator>>(),
            &A::PopupAssetGroupConfig::AvailableQuestsGroup(), false, kKitScale);
        add(Of<RateUsPromoExtension>(), &A::PopupAssetConfig::RateUsPromo(), false);
        add(Of<BoostersSuperPackPromoExtension>(), &A::PopupAssetConfig::BoostersSuperPackPromo(), false);
        add(Of<HumpDaySalePromoExtension>(), &A::PopupAssetConfig::HumpDaySalePromo(), false);
        add(Of<GetBoostersPromoExtension>(), &A::PopupAssetGroupConfig::GetBoostersPromoAssetGroup(), false);
        add(Of<UIPopupExtension<PermissionsMediator>>(), &A::PopupAssetConfig::Permissions(), true);
        add(Of<UIPopupExtension<StarTourneyPanelMediator>>(), &A::PopupAssetConfig::StarTourneyPanel(),
            true, kKitScale);
        return t;
    }();
    return table;
}

// ---- tabs ----

template <class T>
struct TabEntries {
    std::deque<T> made;
    TabList list;
    void Add(const std::string& name, ExtensionClass extension,
             const Engine::Assets::INamedAssetConfig* view) {
        list.emplace(name, &made.emplace_back(std::move(extension), view));
    }
    const T& At(const std::string& name) const { return static_cast<const T&>(*list.at(name)); }
};

const TabEntries<GiftCenterTabConfig>& GiftCenterTabs() {
    static const TabEntries<GiftCenterTabConfig> t = [] {
        TabEntries<GiftCenterTabConfig> e;
        e.Add("Accept", Of<GiftCenterAcceptTabExtension>(),
              &A::GiftCenterTabAssetConfig::GiftCenterAcceptTab());
        e.Add("AcceptEmpty", Of<UIComponentExtension<GiftCenterAcceptEmptyTabMediator>>(),
              &A::GiftCenterTabAssetConfig::GiftCenterAcceptEmptyTab());
        e.Add("Send", Of<UIComponentExtension<GiftCenterSendTabMediator>>(),
              &A::GiftCenterTabAssetConfig::GiftCenterSendTab());
        return e;
    }();
    return t;
}

const TabEntries<PatternsTabConfig>& PatternsTabs() {
    static const TabEntries<PatternsTabConfig> t = [] {
        TabEntries<PatternsTabConfig> e;
        e.Add("0", Of<UIComponentExtension<PatternsMainTabMediator>>(),
              &A::PatternAssetConfig::PatternsMainTab());
        e.Add("1", Of<UIComponentExtension<PatternsBoostersTabMediator>>(),
              &A::PatternAssetConfig::PatternsBoostersTab());
        e.Add("2", Of<UIComponentExtension<PatternsRewardsTabMediator>>(),
              &A::PatternAssetConfig::PatternsRewardsTab());
        e.Add("3", Of<UIComponentExtension<PatternsRubyTabMediator>>(),
              &A::PatternAssetConfig::PatternsRubyTab());
        e.Add("4", Of<UIComponentExtension<PatternsStarTourneyTabMediator>>(),
              &A::PatternAssetConfig::PatternsStarTourneyTab());
        return e;
    }();
    return t;
}

const TabEntries<ProfileTabConfig>& ProfileTabs() {
    static const TabEntries<ProfileTabConfig> t = [] {
        TabEntries<ProfileTabConfig> e;
        // Added in the table's order of the original catalogue; the list sorts them.
        e.Add("Main", Of<ProfileMainTabExtension>(), &A::ProfileAssetConfig::ProfileMainTab());
        e.Add("Achievements", Of<ProfileAchievementsTabExtension>(),
              &A::ProfileAssetConfig::ProfileAchievementsTab());
        e.Add("Collections", Of<UIComponentExtension<ProfileCollectionsTabMediator>>(),
              &A::ProfileAssetConfig::ProfileCollectionsTab());
        e.Add("MyFriends", Of<ProfileMyFriendsTabExtension>(), &A::ProfileAssetConfig::ProfileMyFriendsTab());
        return e;
    }();
    return t;
}

const TabEntries<RewardsTabConfig>& RewardsTabs() {
    static const TabEntries<RewardsTabConfig> t = [] {
        TabEntries<RewardsTabConfig> e;
        e.Add("TourneyPoints", Of<UIComponentExtension<RewardsTourneyPointsTabMediator>>(),
              &A::RewardsAssetConfig::RewardsTourneyPointsTab());
        e.Add("Achievements", Of<RewardsAchievementsTabExtension>(),
              &A::RewardsAssetConfig::RewardsAchievementsTab());
        e.Add("Chests", Of<RewardsChestsTabExtension>(), &A::RewardsAssetConfig::RewardsChestsTab());
        e.Add("Collections", Of<RewardsCollectionsTabExtension>(),
              &A::RewardsAssetConfig::RewardsCollectionsTab());
        e.Add("LevelUp", Of<RewardsLevelUpTabExtension>(), &A::RewardsAssetConfig::RewardsLevelUpTab());
        e.Add("Quests", Of<RewardsQuestsTabExtension>(), &A::RewardsAssetConfig::RewardsQuestsTab());
        e.Add("StarTourney", Of<RewardsStarTourneyTabExtension>(),
              &A::RewardsAssetConfig::RewardsStarTourneyTab());
        e.Add("TourneyPlacements", Of<RewardsTourneyPlacementTabExtension>(),
              &A::RewardsAssetConfig::RewardsTourneyPlacementTab());
        return e;
    }();
    return t;
}

const TabEntries<ShopTabConfig>& ShopTabs() {
    static const TabEntries<ShopTabConfig> t = [] {
        TabEntries<ShopTabConfig> e;
        e.Add("Boosters", Of<ShopBoostersTabExtension>(), &A::ShopTabAssetConfig::ShopBoostersTab());
        e.Add("Tickets", Of<ShopTicketsTabExtension>(), &A::ShopTabAssetConfig::ShopTicketsTab());
        return e;
    }();
    return t;
}

const TabEntries<SupportTabConfig>& SupportTabs() {
    static const TabEntries<SupportTabConfig> t = [] {
        TabEntries<SupportTabConfig> e;
        e.Add("Messages", Of<SupportMessagesExtension>(), &A::SupportTabAssetConfig::SupportMessages());
        e.Add("MessagesOpened", Of<UIComponentExtension<SupportMessageContentMediator>>(),
              &A::SupportTabAssetConfig::SupportMessageContent());
        e.Add("Support", Of<UIComponentExtension<SupportFormMediator>>(), &A::SupportTabAssetConfig::SupportForm());
        e.Add("NoMessages", Of<UIComponentExtension<SupportNoMessagesMediator>>(),
              &A::SupportTabAssetConfig::SupportNoMessages());
        return e;
    }();
    return t;
}

enum class TabbedRow { Support, GiftCenter, Shop, Profile, Rewards, Patterns };

const Entries<TabbedPopupConfig>& TabbedPopups() {
    static const Entries<TabbedPopupConfig> table = [] {
        Entries<TabbedPopupConfig> t;
        const auto add = [&](ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                             bool modal, TabList tabs) {
            t.Add(std::move(extension), view, modal, std::move(tabs), kPopupScale, kKitScale);
        };
        add(Of<ProjectSupportExtension>(), &A::PopupAssetGroupConfig::SupportAssetGroup(), true,
            SupportTabConfig::GetList());
        add(Of<GiftCenterExtension>(), &A::PopupAssetGroupConfig::GiftCenterAssetGroup(), false,
            GiftCenterTabConfig::GetList());
        add(Of<ShopExtension>(), &A::PopupAssetGroupConfig::ShopAssetGroup(), false,
            ShopTabConfig::GetList());
        // Modal: it opens in front of the rewards popup (its get-reward button) and leaves it shown.
        add(Of<ProfileExtension>(), &A::PopupAssetGroupConfig::ProfileAssetGroup(), true,
            ProfileTabConfig::GetList());
        add(Of<RewardsExtension>(), &A::PopupAssetGroupConfig::RewardsAssetGroup(), false,
            RewardsTabConfig::GetList());
        add(Of<PatternsExtension>(), &A::PopupAssetGroupConfig::PatternsAssetGroup(), false,
            PatternsTabConfig::GetList());
        return t;
    }();
    return table;
}

// ---- components ----

enum class ComponentRow {
#define ROW(Entry) Entry,
    PROJECT_UI_COMPONENTS(ROW)
#undef ROW
};

const Entries<UIComponentConfig>& Components() {
    static const Entries<UIComponentConfig> table = [] {
        Entries<UIComponentConfig> t;
        const auto add = [&](ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                             const SceneLayerConfig& layer) { t.Add(std::move(extension), view, &layer); };
        using L = SceneLayerConfig;
        using U = A::UIComponentAssetConfig;
        using G = A::GameAssetConfig;
        using C = A::ChatPanelComponentAssetConfig;
        add(Of<UIComponentExtension<WebViewMediator>>(), &U::WebView(), L::Overall());
        add(Of<UIComponentExtension<PreloaderMediator>>(), &U::Preloader(), L::Primary());
        add(Of<UIComponentExtension<PendingScreenMediator>>(), &U::PendingScreen(), L::Overall());
        add(Of<UIComponentExtension<ShadedScreenMediator>>(), &U::ShadedScreen(), L::PrimaryOver());
        add(Of<UIComponentExtension<ShadedScreenModalMediator>>(), &U::ShadedScreen(), L::PopupsOver());
        add(Of<UIComponentExtension<BackgroundMediator>>(), &U::Background(), L::Background());
        add(Of<UIComponentExtension<TrayNotificationMediator>>(), &U::TrayNotification(),
            L::ModalPopupsOver());
        add(Of<HintExtension>(), &U::Hint(), L::ModalPopupsOver());
        add(Of<UIComponentExtension<StatusBarMediator>>(), &U::StatusBar(), L::AnimationsPrimary());
        add(Of<UIComponentExtension<StatusBarMediator>>(), &U::StatusBarMobile(), L::PrimaryOver());
        add(Of<StatusBarMobileGameExtension>(), &U::StatusBarMobileGame(), L::Primary());
        add(Of<LobbyButtonsPanelExtension>(), &U::LobbyButtonsPanel(), L::Primary());
        add(Of<LobbyButtonsPanelExtension>(), &U::LobbyButtonsPanelMobile(), L::Primary());
        add(Of<UIComponentExtension<LobbyTournamentPanelMediator>>(), &U::LobbyTournamentPanel(),
            L::Primary());
        add(Of<UIComponentExtension<LobbyCollectionPanelMediator>>(), &U::LobbyCollectionPanel(),
            L::Primary());
        add(Of<UIComponentExtension<Game::RoundInfoPanelMediator<>>>(), &U::RoundInfoPanel(), L::Primary());
        add(Of<UIComponentExtension<Game::RoundInfoPanelMobileMediator>>(), &U::RoundInfoPanelMobile(),
            L::Primary());
        add(Of<UIComponentExtension<Game::RoundInfoPanelMobileGameMediator>>(),
            &U::RoundInfoPanelMobileGame(), L::Primary());
        add(Of<ChatPanelExtension>(), &A::ChatPanelAssetGroupConfig::ChatPanelAssetGroup(), L::Primary());
        add(Of<ChatFullScreenExtension>(), &A::ChatPanelAssetGroupConfig::ChatFullScreenAssetGroup(),
            L::PrimaryOver());
        add(Of<UIComponentExtension<ChatFastMessagesMediator>>(), &C::ChatFastMessages(),
            L::PrimaryOver());
        add(Of<UIComponentExtension<ChatSettingsMediator>>(), &C::ChatSettings(), L::PrimaryOver());
        add(Of<UIComponentExtension<ChatSmilesMediator>>(), &C::ChatSmiles(), L::PrimaryOver());
        add(Of<UIComponentExtension<ChatFullScreenSmilesMediator>>(), &C::ChatFullScreenSmiles(),
            L::PrimaryOver());
        add(Of<UIComponentExtension<ChatFullScreenFastMessagesMediator>>(),
            &C::ChatFullScreenFastMessages(), L::PrimaryOver());
        add(Of<UIComponentExtension<ChatBlackListMediator>>(), &C::ChatBlackList(), L::PrimaryOver());
        add(Of<Game::TutorialExtension<Game::TutorialBehaviour>>(), &U::Tutorial(), L::PrimaryOver());
        add(Of<Game::TutorialExtension<Game::TutorialBehaviour>>(), &U::TutorialMobile(), L::PrimaryOver());
        add(Of<UIComponentExtension<TournamentPanelMediator>>(),
            &A::TournamentPanelAssetGroupConfig::TournamentPanelAssetGroup(), L::Primary());
        add(Of<UIComponentExtension<TournamentPanelMediator>>(),
            &A::TournamentPanelAssetGroupConfig::TournamentPanelMobileAssetGroup(), L::Primary());
        add(Of<UIComponentExtension<ChooseCardsMediator>>(), &U::ChooseCards(), L::Primary());
        add(Of<UIComponentExtension<ChooseCardsMediator>>(), &U::ChooseCardsMobile(), L::Primary());
        add(Of<UIComponentExtension<Game::HistoryPanelMediator<Game::HistoryPanelBehaviour>>>(), &G::HistoryPanel(),
            L::Primary());
        add(Of<UIComponentExtension<Game::HistoryPanelMediator<Game::HistoryPanelMobileBehaviour>>>(),
            &G::HistoryPanelMobile(), L::Primary());
        add(Of<UIComponentExtension<Game::BoostersPanelMediator>>(), &G::BoostersPanel(), L::Primary());
        add(Of<UIComponentExtension<Game::BoostersPanelMediator>>(), &G::BoostersPanelMobile(), L::Primary());
        add(Of<UIComponentExtension<Game::BallsMediator>>(), &G::Balls(), L::Primary());
        add(Of<UIComponentExtension<Game::BallsMediator>>(), &G::BallsMobile(), L::Primary());
        add(Of<Game::CardsExtension>(), &G::Cards(), L::Primary());
        add(Of<Game::CardsMobileExtension>(), &G::CardsMobile(), L::Primary());
        add(Of<Game::BuyBoostersExtension>(), &G::BuyBoosters(), L::Primary());
        add(Of<Game::BuyBoostersExtension>(), &G::BuyBoostersMobile(), L::Primary());
        // The framework's back key names two of these, and the web view reads its address by its entry.
        using R = ComponentRow;
        const auto at = [&](R row) { return t.order[static_cast<std::size_t>(row)]; };
        Engine::UI::FrameworkComponents::Set({at(R::PendingScreen), at(R::ChatFullScreen), at(R::WebView)});
        return t;
    }();
    return table;
}

const UIComponentConfig& Component(ComponentRow row) {
    return *Components().order[static_cast<std::size_t>(row)];
}

// ---- scenes ----

enum class SceneRow { ScenePreloader, SceneLobby, SceneChooseCards, SceneGame, SceneGameBuyBoosters };

template <class TScene>
struct SceneEntries {
    std::deque<TScene> made;
    SceneMap map;
    std::vector<const TScene*> order;
    void Add(const std::string& name, std::vector<const Engine::UI::UIComponentConfigBase*> components,
             const Engine::Assets::AssetGroupConfigBase& group) {
        const TScene* scene = &made.emplace_back(name, std::move(components), &group);
        order.push_back(scene);
        map.insert({name, scene});
    }
};

using C = UIComponentConfig;
using S = A::ScenesAssetGroupConfig;

const SceneEntries<SceneConfig>& DesktopScenes() {
    static const SceneEntries<SceneConfig> t = [] {
        SceneEntries<SceneConfig> e;
        e.Add("Preloader", {&C::Background(), &C::Preloader()}, S::ScenePreloaderAssets());
        e.Add("Lobby",
              {&C::Background(), &C::StatusBar(), &C::LobbyCollectionPanel(), &C::LobbyTournamentPanel(),
               &C::LobbyButtonsPanel()},
              S::SceneLobbyAssets());
        e.Add("ChooseCards",
              {&C::Background(), &C::StatusBar(), &C::RoundInfoPanel(), &C::ChatPanel(),
               &C::TournamentPanel(), &C::ChooseCards()},
              S::SceneChooseCardsAssets());
        e.Add("Game",
              {&C::Background(), &C::StatusBar(), &C::RoundInfoPanel(), &C::ChatPanel(), &C::HistoryPanel(),
               &C::BoostersPanel(), &C::Balls(), &C::Cards()},
              S::SceneGameAssets());
        e.Add("GameBuyBoosters",
              {&C::Background(), &C::StatusBar(), &C::RoundInfoPanel(), &C::ChatPanel(), &C::BuyBoosters(),
               &C::BoostersPanel(), &C::Balls(), &C::Cards()},
              S::SceneGameAssets());
        return e;
    }();
    return t;
}

const SceneEntries<SceneMobileConfig>& MobileScenes() {
    static const SceneEntries<SceneMobileConfig> t = [] {
        SceneEntries<SceneMobileConfig> e;
        e.Add("Preloader", {&C::Background(), &C::Preloader()}, S::ScenePreloaderAssets());
        e.Add("Lobby",
              {&C::Background(), &C::StatusBarMobile(), &C::LobbyCollectionPanel(),
               &C::LobbyTournamentPanel(), &C::LobbyButtonsPanelMobile()},
              S::SceneLobbyMobileAssets());
        e.Add("ChooseCards",
              {&C::Background(), &C::StatusBarMobile(), &C::RoundInfoPanelMobile(),
               &C::TournamentPanelMobile(), &C::ChooseCardsMobile()},
              S::SceneChooseCardsMobileAssets());
        e.Add("Game",
              {&C::Background(), &C::CardsMobile(), &C::HistoryPanelMobile(), &C::StatusBarMobileGame(),
               &C::RoundInfoPanelMobileGame(), &C::BallsMobile(), &C::BoostersPanelMobile()},
              S::SceneGameMobileAssets());
        e.Add("GameBuyBoosters",
              {&C::Background(), &C::CardsMobile(), &C::BuyBoostersMobile(), &C::StatusBarMobileGame(),
               &C::BallsMobile(), &C::BoostersPanelMobile()},
              S::SceneGameMobileAssets());
        return e;
    }();
    return t;
}

}  // namespace

// ---- the classes ----

PopupConfig::PopupConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                         bool modality, Vector3 scaleDefault, Vector3 scaleMobile)
    : PopupConfigBase(std::move(extension), view,
                      modality ? &SceneLayerConfig::ModalPopups() : &SceneLayerConfig::Popups(), modality,
                      Click(), &Audio::SoundConfig::UsualPopupOpen(), &Audio::SoundConfig::UsualPopupOpen(),
                      scaleDefault, scaleMobile) {}

#define PROJECT_UI_POPUP_ACCESSOR(Entry)                                   \
    const PopupConfig& PopupConfig::Entry() {                              \
        return *Popups().order[static_cast<std::size_t>(PopupRow::Entry)]; \
    }
PROJECT_UI_POPUPS(PROJECT_UI_POPUP_ACCESSOR)
#undef PROJECT_UI_POPUP_ACCESSOR

std::vector<const PopupConfig*> PopupConfig::GetList() {
    return Popups().order;
}

TabbedPopupConfig::TabbedPopupConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                                     bool modality, TabList tabs, Vector3 scaleDefault, Vector3 scaleMobile)
    : PopupConfig(std::move(extension), view, modality, scaleDefault, scaleMobile), _tabs(std::move(tabs)) {
    if (!_tabs.empty()) _defaultTabName = _tabs.begin()->first;
}

#define PROJECT_UI_TABBED_ACCESSOR(Entry)                                         \
    const TabbedPopupConfig& TabbedPopupConfig::Entry() {                         \
        return *TabbedPopups().order[static_cast<std::size_t>(TabbedRow::Entry)]; \
    }
PROJECT_UI_TABBED_POPUPS(PROJECT_UI_TABBED_ACCESSOR)
#undef PROJECT_UI_TABBED_ACCESSOR

std::vector<const TabbedPopupConfig*> TabbedPopupConfig::GetList() {
    return TabbedPopups().order;
}

std::vector<const Engine::UI::PopupConfigBase*> TabbedPopupConfig::AllPopups() {
    std::vector<const Engine::UI::PopupConfigBase*> all;
    for (const auto* popup : GetList()) all.push_back(popup);
    for (const auto* popup : PopupConfig::GetList()) all.push_back(popup);
    return all;
}

TabConfig::TabConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view)
    : TabConfigBase(std::move(extension), view, Click()) {}

#define PROJECT_UI_TAB_ACCESSOR(Table, Tabs) \
    TabList Table::GetList() {               \
        return Tabs().list;                  \
    }
PROJECT_UI_TAB_ACCESSOR(GiftCenterTabConfig, GiftCenterTabs)
PROJECT_UI_TAB_ACCESSOR(PatternsTabConfig, PatternsTabs)
PROJECT_UI_TAB_ACCESSOR(ProfileTabConfig, ProfileTabs)
PROJECT_UI_TAB_ACCESSOR(RewardsTabConfig, RewardsTabs)
PROJECT_UI_TAB_ACCESSOR(ShopTabConfig, ShopTabs)
PROJECT_UI_TAB_ACCESSOR(SupportTabConfig, SupportTabs)
#undef PROJECT_UI_TAB_ACCESSOR

#define PROJECT_UI_TAB_GETTER(Table, Tabs, Entry, name) \
    const Table& Table::Entry() {                       \
        return Tabs().At(name);                         \
    }
#define GIFT(Entry, name) PROJECT_UI_TAB_GETTER(GiftCenterTabConfig, GiftCenterTabs, Entry, name)
#define PATTERNS(Entry, name) PROJECT_UI_TAB_GETTER(PatternsTabConfig, PatternsTabs, Entry, name)
#define PROFILE(Entry, name) PROJECT_UI_TAB_GETTER(ProfileTabConfig, ProfileTabs, Entry, name)
#define REWARDS(Entry, name) PROJECT_UI_TAB_GETTER(RewardsTabConfig, RewardsTabs, Entry, name)
#define SHOP(Entry, name) PROJECT_UI_TAB_GETTER(ShopTabConfig, ShopTabs, Entry, name)
#define SUPPORT(Entry, name) PROJECT_UI_TAB_GETTER(SupportTabConfig, SupportTabs, Entry, name)
PROJECT_UI_GIFT_CENTER_TABS(GIFT)
PROJECT_UI_PATTERNS_TABS(PATTERNS)
PROJECT_UI_PROFILE_TABS(PROFILE)
PROJECT_UI_REWARDS_TABS(REWARDS)
PROJECT_UI_SHOP_TABS(SHOP)
PROJECT_UI_SUPPORT_TABS(SUPPORT)
#undef GIFT
#undef PATTERNS
#undef PROFILE
#undef REWARDS
#undef SHOP
#undef SUPPORT
#undef PROJECT_UI_TAB_GETTER

UIComponentConfig::UIComponentConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                                     const Engine::UI::SceneLayerConfig* layer)
    : UIComponentConfigBase(std::move(extension), view, Click(), layer) {}

#define PROJECT_UI_COMPONENT_ACCESSOR(Entry)              \
    const UIComponentConfig& UIComponentConfig::Entry() { \
        return Component(ComponentRow::Entry);            \
    }
PROJECT_UI_COMPONENTS(PROJECT_UI_COMPONENT_ACCESSOR)
#undef PROJECT_UI_COMPONENT_ACCESSOR

std::vector<const UIComponentConfig*> UIComponentConfig::GetList() {
    using R = ComponentRow;
    std::vector<const UIComponentConfig*> list;
    for (R row : {R::ChatFullScreen,
                  R::Background,
                  R::TrayNotification,
                  R::Hint,
                  R::StatusBar,
                  R::StatusBarMobile,
                  R::StatusBarMobileGame,
                  R::LobbyButtonsPanel,
                  R::LobbyButtonsPanelMobile,
                  R::LobbyTournamentPanel,
                  R::LobbyCollectionPanel,
                  R::RoundInfoPanel,
                  R::RoundInfoPanelMobile,
                  R::RoundInfoPanelMobileGame,
                  R::ChatPanel,
                  R::Tutorial,
                  R::TutorialMobile,
                  R::TournamentPanel,
                  R::TournamentPanelMobile,
                  R::ChooseCards,
                  R::ChooseCardsMobile,
                  R::HistoryPanel,
                  R::HistoryPanelMobile,
                  R::BoostersPanel,
                  R::Balls,
                  R::Cards,
                  R::BuyBoosters,
                  R::BuyBoostersMobile})
        list.push_back(&Component(row));
    return list;
}

std::vector<const UIComponentConfig*> UIComponentConfig::All() {
    return Components().order;
}

SceneConfig::SceneConfig(std::string name, std::vector<const Engine::UI::UIComponentConfigBase*> components,
                         const Engine::Assets::AssetGroupConfigBase* assets)
    : SceneConfigBase(std::move(name), std::move(components), assets) {}
SceneMobileConfig::SceneMobileConfig(std::string name,
                                     std::vector<const Engine::UI::UIComponentConfigBase*> components,
                                     const Engine::Assets::AssetGroupConfigBase* assets)
    : SceneConfigBase(std::move(name), std::move(components), assets) {}

#define PROJECT_UI_SCENE_ACCESSOR(Entry)                                          \
    const SceneConfig& SceneConfig::Entry() {                                     \
        return *DesktopScenes().order[static_cast<std::size_t>(SceneRow::Entry)]; \
    }                                                                             \
    const SceneMobileConfig& SceneMobileConfig::Entry() {                         \
        return *MobileScenes().order[static_cast<std::size_t>(SceneRow::Entry)];  \
    }
PROJECT_UI_SCENES(PROJECT_UI_SCENE_ACCESSOR)
#undef PROJECT_UI_SCENE_ACCESSOR

SceneMap SceneConfig::GetMap() {
    return DesktopScenes().map;
}
SceneMap SceneMobileConfig::GetMap() {
    return MobileScenes().map;
}

}  // namespace Project::UI
