/*
 * Builds the game's catalogues of popups, tabs, tabbed popups, components and scenes, and defines
 * the public accessors and lists that read them. The row lists are macros that get expanded
 * several times, into a table member, an address in a list and an accessor, so the three stay in
 * step. An accessor reaches its table through a function holding a static, which builds the whole
 * table on first use. Tabbed popups pull in the tab tables and scenes pull in the component table;
 * nothing here refers back the other way, which keeps first use free of cycles. Entries are handed
 * out by address or reference and live in these static tables.
 */
#include "Project/GameUI/API/UICatalogues.h"

#include "Engine/UI/API/FrameworkComponents.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Assets/API/ObjectTemplateAssetGroupConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/UI/Impl/Family/FamilyExtensions.h"
#include "Project/UI/Impl/View/Chat/ChatBlackListViews.h"
#include "Project/UI/Impl/View/Chat/ChatFullScreenViews.h"
#include "Project/UI/Impl/View/Chat/ChatPickerViews.h"
#include "Project/UI/Impl/View/Components/ChooseCardsViews.h"
#include "Project/UI/Impl/View/Components/HintComponent.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanel.h"
#include "Project/UI/Impl/View/Components/LobbyPanels.h"
#include "Project/UI/Impl/View/Components/ScreenComponents.h"
#include "Project/UI/Impl/View/Components/StatusBarViews.h"
#include "Project/UI/Impl/View/Components/TournamentPanel.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"
#include "Project/UI/Impl/View/Game/CardsMobileMediator.h"
#include "Project/UI/Impl/View/Game/RoundInfoPanelViews.h"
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
#include "Project/UI/Impl/View/SystemMessageViews.h"

namespace Project::UI {

namespace {

using Engine::UI::SceneLayerConfig;

// The rows' names for a popup's modality and scale (UICatalogueRows.h).
constexpr bool Modal = true;
// Picks the layer as well as the flag: the PopupConfig constructor puts a modal popup on
// ModalPopups and a modeless one on Popups.
constexpr bool Modeless = false;
// Tabbed popups get this default scale from their entry macro; plain popups take the scale named
// in their row.
constexpr Vector3 PopupScale{0.8f, 0.8f, 1.0f};
// Passed as the mobile scale of both plain and tabbed popups.
constexpr Vector3 KitScale{0, 0, 0};

// The one click sound shared by popups, tabs and components. Being a function, it fetches the
// sound when an entry is built, not during static start-up.
const Engine::Audio::AudioConfigBase* Click() {
    return &Audio::SoundConfig::Click();
}

// Each catalogue holds its entries as members named after their rows, made together in table
// order on first use; the accessors read them by name, and the lists follow the table.
#define PROJECT_UI_ADDRESS(Name, ...) &Name,

// ---- popups ----

struct PopupTable {
// Turns a row into a const member named after it. The row's modality and scale are bare words that
// resolve to the constants above, and its asset word becomes a call on Assets.
#define PROJECT_UI_POPUP_ENTRY(Name, asset, modality, scale, member)                                         \
    const PopupConfig Name{ExtensionClass::Of<PROJECT_UI_POPUP_CLASS(member)>(), &Assets::asset(), modality, \
                           scale, KitScale};
    // Members are initialised in declaration order, so the entries exist before the list below
    // them takes their addresses.
    PROJECT_UI_POPUPS(PROJECT_UI_POPUP_ENTRY)
#undef PROJECT_UI_POPUP_ENTRY
    const std::vector<const PopupConfig*> list{PROJECT_UI_POPUPS(PROJECT_UI_ADDRESS)};
};

// The table stays in this static and is returned by reference. A copy would have its own entries
// while its list still pointed at the originals.
const PopupTable& Popups() {
    static const PopupTable table;
    return table;
}

// ---- tabs ----

#define PROJECT_UI_TAB_TABLE(Table, ROWS, ...)           \
    struct Table##Entries {                              \
        using Self = Table;                              \
        ROWS(PROJECT_UI_TAB_ENTRY)                       \
        const TabList list{ROWS(PROJECT_UI_TAB_LISTED)}; \
    };                                                   \
    const Table##Entries& Table##s() {                   \
        static const Table##Entries table;               \
        return table;                                    \
    }
// Self is the alias set in the enclosing entries struct, which lets one macro build members of
// whichever tab class the table is for.
#define PROJECT_UI_TAB_ENTRY(Name, tab, asset, member) \
    const Self Name{ExtensionClass::Of<PROJECT_UI_COMPONENT_CLASS(member)>(), &Assets::asset()};
// Pairs the tab's name with its entry, forming the key that At() and the default tab use.
#define PROJECT_UI_TAB_LISTED(Name, tab, ...) {tab, &Name},
// The table macro names the two row macros in its body, and they are looked up only when it is
// expanded here. That is why they may be defined after it but must not be undefined before this
// line.
PROJECT_UI_TAB_TABLES(PROJECT_UI_TAB_TABLE)
#undef PROJECT_UI_TAB_LISTED
#undef PROJECT_UI_TAB_ENTRY
#undef PROJECT_UI_TAB_TABLE

// ---- tabbed popups ----

struct TabbedPopupTable {
// Calling GetList() on the tab class builds that tab table first if needed. The popup receives its
// own copy of the list, whose pointers still lead to the shared tab entries.
#define PROJECT_UI_TABBED_ENTRY(Name, asset, modality, tabs, member)                   \
    const TabbedPopupConfig Name{ExtensionClass::Of<PROJECT_UI_POPUP_CLASS(member)>(), \
                                 &Assets::asset(),                                     \
                                 modality,                                             \
                                 tabs::GetList(),                                      \
                                 PopupScale,                                           \
                                 KitScale};
    // Tabbed popups live apart from the plain ones, so PopupConfig::GetList() does not include
    // them; AllPopups() joins the two.
    PROJECT_UI_TABBED_POPUPS(PROJECT_UI_TABBED_ENTRY)
#undef PROJECT_UI_TABBED_ENTRY
    const std::vector<const TabbedPopupConfig*> list{PROJECT_UI_TABBED_POPUPS(PROJECT_UI_ADDRESS)};
};

const TabbedPopupTable& TabbedPopups() {
    static const TabbedPopupTable table;
    return table;
}

// ---- components ----

struct ComponentTable {
// The layer word in the row becomes a SceneLayerConfig accessor, so a component's layer is chosen
// in its row, not by the scene that shows it.
#define PROJECT_UI_COMPONENT_ENTRY(Name, asset, layer, member)                                               \
    const UIComponentConfig Name{ExtensionClass::Of<PROJECT_UI_COMPONENT_CLASS(member)>(), &Assets::asset(), \
                                 &SceneLayerConfig::layer()};
    // The list made from these rows is complete and in row order, unlike the selection in
    // UIComponentConfig::GetList().
    PROJECT_UI_COMPONENTS(PROJECT_UI_COMPONENT_ENTRY)
#undef PROJECT_UI_COMPONENT_ENTRY
    const std::vector<const UIComponentConfig*> all{PROJECT_UI_COMPONENTS(PROJECT_UI_ADDRESS)};

    // The framework's back key names two of these, and the web view reads its address by its entry.
    ComponentTable() {
        // Runs after the members are built, so the framework receives finished entries, and it
        // happens at the first use of Components(), not at program start. The members are named
        // directly because UIComponentConfig::WebView() would call Components() again while its
        // static is still being initialised.
        Engine::UI::FrameworkComponents::Set({&PendingScreen, &ChatFullScreen, &WebView});
    }
};

const ComponentTable& Components() {
    static const ComponentTable table;
    return table;
}

// ---- scenes ----

using C = UIComponentConfig;
using S = Assets::ScenesAssetGroupConfig;

// The scene type is given explicitly by the callers, because it cannot be deduced from a braced
// list of addresses.
template <class TScene>
SceneMap MapOf(std::vector<const TScene*> scenes) {
    // Keys a scene by its own Name(), so names must be distinct within a table. The desktop and
    // mobile tables use the same names and therefore need separate maps.
    SceneMap map;
    for (const TScene* scene : scenes) map.insert({scene->Name(), scene});
    return map;
}

// The scenes' component lists are written by hand, since they differ per scene; the accessors and
// the map still come from the scene rows. Naming components here builds the component table first.
// The names "ChooseCards", "Game" and "GameBuyBoosters" are the ones IsRoundScene compares
// against, so renaming one must be done in both places.
struct DesktopSceneTable {
    const SceneConfig ScenePreloader{
        "Preloader", {&C::Background(), &C::Preloader()}, &S::ScenePreloaderAssets()};
    const SceneConfig SceneLobby{"Lobby",
                                 {&C::Background(), &C::StatusBar(), &C::LobbyCollectionPanel(),
                                  &C::LobbyTournamentPanel(), &C::LobbyButtonsPanel()},
                                 &S::SceneLobbyAssets()};
    const SceneConfig SceneChooseCards{"ChooseCards",
                                       {&C::Background(), &C::StatusBar(), &C::RoundInfoPanel(),
                                        &C::ChatPanel(), &C::TournamentPanel(), &C::ChooseCards()},
                                       &S::SceneChooseCardsAssets()};
    const SceneConfig SceneGame{"Game",
                                {&C::Background(), &C::StatusBar(), &C::RoundInfoPanel(), &C::ChatPanel(),
                                 &C::HistoryPanel(), &C::BoostersPanel(), &C::Balls(), &C::Cards()},
                                &S::SceneGameAssets()};
    // The same components as SceneGame in the same order, with BuyBoosters in place of
    // HistoryPanel. It also uses the same asset group as the game scene.
    const SceneConfig SceneGameBuyBoosters{
        "GameBuyBoosters",
        {&C::Background(), &C::StatusBar(), &C::RoundInfoPanel(), &C::ChatPanel(), &C::BuyBoosters(),
         &C::BoostersPanel(), &C::Balls(), &C::Cards()},
        &S::SceneGameAssets()};
    // Must stay below the scenes, because it reads their names while the table is being built. A
    // scene row without a member of that name fails to compile, while a member without a row
    // compiles but is missing from the map.
    const SceneMap map = MapOf<SceneConfig>({PROJECT_UI_SCENES(PROJECT_UI_ADDRESS)});
};

// The mobile counterparts, under the same five scene names. Background and the lobby's collection
// and tournament panels are shared with the desktop scenes; none of these scenes lists ChatPanel.
struct MobileSceneTable {
    const SceneMobileConfig ScenePreloader{
        "Preloader", {&C::Background(), &C::Preloader()}, &S::ScenePreloaderAssets()};
    const SceneMobileConfig SceneLobby{"Lobby",
                                       {&C::Background(), &C::StatusBarMobile(), &C::LobbyCollectionPanel(),
                                        &C::LobbyTournamentPanel(), &C::LobbyButtonsPanelMobile()},
                                       &S::SceneLobbyMobileAssets()};
    const SceneMobileConfig SceneChooseCards{
        "ChooseCards",
        {&C::Background(), &C::StatusBarMobile(), &C::RoundInfoPanelMobile(), &C::TournamentPanelMobile(),
         &C::ChooseCardsMobile()},
        &S::SceneChooseCardsMobileAssets()};
    // In the game the status bar and round info panel use their MobileGame entries, not the Mobile
    // ones of the choosing scene.
    const SceneMobileConfig SceneGame{
        "Game",
        {&C::Background(), &C::CardsMobile(), &C::HistoryPanelMobile(), &C::StatusBarMobileGame(),
         &C::RoundInfoPanelMobileGame(), &C::BallsMobile(), &C::BoostersPanelMobile()},
        &S::SceneGameMobileAssets()};
    // Compared with the mobile SceneGame, BuyBoostersMobile replaces HistoryPanelMobile and the
    // round info panel is dropped. The asset group is the same.
    const SceneMobileConfig SceneGameBuyBoosters{
        "GameBuyBoosters",
        {&C::Background(), &C::CardsMobile(), &C::BuyBoostersMobile(), &C::StatusBarMobileGame(),
         &C::BallsMobile(), &C::BoostersPanelMobile()},
        &S::SceneGameMobileAssets()};
    const SceneMap map = MapOf<SceneMobileConfig>({PROJECT_UI_SCENES(PROJECT_UI_ADDRESS)});
};

// Desktop and mobile scenes have separate statics, so asking for one set does not build the other.
const DesktopSceneTable& DesktopScenes() {
    static const DesktopSceneTable table;
    return table;
}

const MobileSceneTable& MobileScenes() {
    static const MobileSceneTable table;
    return table;
}

#undef PROJECT_UI_ADDRESS

}  // namespace

// ---- the classes ----

PopupConfig::PopupConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                         bool modality, Vector3 scaleDefault, Vector3 scaleMobile)
    : PopupConfigBase(std::move(extension), view,
                      modality ? &SceneLayerConfig::ModalPopups() : &SceneLayerConfig::Popups(), modality,
                      Click(), &Audio::SoundConfig::UsualPopupOpen(), &Audio::SoundConfig::UsualPopupOpen(),
                      scaleDefault, scaleMobile) {}

// Returns a reference into the static table, so callers may keep its address and compare entries
// by it.
#define PROJECT_UI_POPUP_ACCESSOR(Name, ...) \
    const PopupConfig& PopupConfig::Name() { \
        return Popups().Name;                \
    }
PROJECT_UI_POPUPS(PROJECT_UI_POPUP_ACCESSOR)
#undef PROJECT_UI_POPUP_ACCESSOR

std::vector<const PopupConfig*> PopupConfig::GetList() {
    // Returns a copy of the pointer list, which a caller may reorder or filter without touching
    // the catalogue.
    return Popups().list;
}

TabbedPopupConfig::TabbedPopupConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                                     bool modality, TabList tabs, Vector3 scaleDefault, Vector3 scaleMobile)
    : PopupConfig(std::move(extension), view, modality, scaleDefault, scaleMobile), _tabs(std::move(tabs)) {
    // The default tab is the first one in the list's own iteration order. The member is read, not
    // the parameter, which has already been moved from. With no tabs the default name is left as
    // it was declared.
    if (!_tabs.empty()) _defaultTabName = _tabs.begin()->first;
}

#define PROJECT_UI_TABBED_ACCESSOR(Name, ...)            \
    const TabbedPopupConfig& TabbedPopupConfig::Name() { \
        return TabbedPopups().Name;                      \
    }
PROJECT_UI_TABBED_POPUPS(PROJECT_UI_TABBED_ACCESSOR)
#undef PROJECT_UI_TABBED_ACCESSOR

std::vector<const TabbedPopupConfig*> TabbedPopupConfig::GetList() {
    return TabbedPopups().list;
}

// Tabbed popups come first, then plain ones, as base pointers, so code that handles both kinds can
// walk one list. The call builds both tables if they are not built yet.
std::vector<const Engine::UI::PopupConfigBase*> TabbedPopupConfig::AllPopups() {
    std::vector<const Engine::UI::PopupConfigBase*> all;
    for (const auto* popup : GetList()) all.push_back(popup);
    for (const auto* popup : PopupConfig::GetList()) all.push_back(popup);
    return all;
}

TabConfig::TabConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view)
    : TabConfigBase(std::move(extension), view, Click()) {}

// GetList() gives a copy, while At() reads the table's own list. At() has no fallback, so the name
// must be one of that table's tabs. The downcast holds because the list was filled with entries of
// this same class.
#define PROJECT_UI_TAB_ACCESSORS(Table, ...)                        \
    TabList Table::GetList() {                                      \
        return Table##s().list;                                     \
    }                                                               \
    const Table& Table::At(const std::string& tab) {                \
        return static_cast<const Table&>(*Table##s().list.at(tab)); \
    }
PROJECT_UI_TAB_TABLES(PROJECT_UI_TAB_ACCESSORS)
#undef PROJECT_UI_TAB_ACCESSORS

UIComponentConfig::UIComponentConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                                     const Engine::UI::SceneLayerConfig* layer)
    : UIComponentConfigBase(std::move(extension), view, Click(), layer) {}

#define PROJECT_UI_COMPONENT_ACCESSOR(Name, ...)         \
    const UIComponentConfig& UIComponentConfig::Name() { \
        return Components().Name;                        \
    }
// The scene tables reach their components through these accessors, so the first scene lookup also
// builds the component table and registers the framework's three components.
PROJECT_UI_COMPONENTS(PROJECT_UI_COMPONENT_ACCESSOR)
#undef PROJECT_UI_COMPONENT_ACCESSOR

std::vector<const UIComponentConfig*> UIComponentConfig::GetList() {
    // A selection kept by hand, in its own order: PendingScreen, WebView, Preloader, CardsMobile,
    // BallsMobile and BoostersPanelMobile are among the entries left out. A new component row
    // reaches All() by itself but appears here only when it is added by hand.
    const ComponentTable& c = Components();
    return {&c.ChatFullScreen,
            &c.Background,
            &c.TrayNotification,
            &c.Hint,
            &c.StatusBar,
            &c.StatusBarMobile,
            &c.StatusBarMobileGame,
            &c.LobbyButtonsPanel,
            &c.LobbyButtonsPanelMobile,
            &c.LobbyTournamentPanel,
            &c.LobbyCollectionPanel,
            &c.RoundInfoPanel,
            &c.RoundInfoPanelMobile,
            &c.RoundInfoPanelMobileGame,
            &c.ChatPanel,
            &c.Tutorial,
            &c.TutorialMobile,
            &c.TournamentPanel,
            &c.TournamentPanelMobile,
            &c.ChooseCards,
            &c.ChooseCardsMobile,
            &c.HistoryPanel,
            &c.HistoryPanelMobile,
            &c.BoostersPanel,
            &c.Balls,
            &c.Cards,
            &c.BuyBoosters,
            &c.BuyBoostersMobile};
}

std::vector<const UIComponentConfig*> UIComponentConfig::All() {
    return Components().all;
}

SceneConfig::SceneConfig(std::string name, std::vector<const Engine::UI::UIComponentConfigBase*> components,
                         const Engine::Assets::AssetGroupConfigBase* assets)
    : SceneConfigBase(std::move(name), std::move(components), assets) {}
SceneMobileConfig::SceneMobileConfig(std::string name,
                                     std::vector<const Engine::UI::UIComponentConfigBase*> components,
                                     const Engine::Assets::AssetGroupConfigBase* assets)
    : SceneConfigBase(std::move(name), std::move(components), assets) {}

// One scene row defines the desktop and the mobile accessor together, so a scene has to exist in
// both tables.
#define PROJECT_UI_SCENE_ACCESSOR(Name)                  \
    const SceneConfig& SceneConfig::Name() {             \
        return DesktopScenes().Name;                     \
    }                                                    \
    const SceneMobileConfig& SceneMobileConfig::Name() { \
        return MobileScenes().Name;                      \
    }
PROJECT_UI_SCENES(PROJECT_UI_SCENE_ACCESSOR)
#undef PROJECT_UI_SCENE_ACCESSOR

SceneMap SceneConfig::GetMap() {
    // Hands out a copy of the map; the scene pointers in it still lead to the static table.
    return DesktopScenes().map;
}
SceneMap SceneMobileConfig::GetMap() {
    return MobileScenes().map;
}

}  // namespace Project::UI
