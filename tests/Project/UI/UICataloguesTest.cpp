// The catalogues against their rows: every accessor answers the entry of its own name, drawn by
// the template of that name, the lists follow the tables, and the layers, sounds and scales.
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace ProjectUITest {

using Engine::UI::SceneLayerConfig;
using Project::UI::PopupConfig;
using Project::UI::SceneConfig;
using Project::UI::SceneMobileConfig;
using Project::UI::TabbedPopupConfig;
using Project::UI::UIComponentConfig;

// Pairs a table row's name with the entry its accessor returned. The entry belongs to the
// catalogue, and the tests compare it by address.
struct Named {
    std::string name;
    const Engine::UI::UIComponentConfigBase* entry;
};

// Turns a row into one list element: UpdateGame of PopupConfig becomes Named{"UpdateGame",
// &PopupConfig::UpdateGame()}, and the trailing comma lets the rows follow each other inside
// braces. The wrappers below take the row's other columns as variadic arguments and drop them.
#define ACCESSOR(Table, Name) Named{#Name, &Table::Name()},
#define POPUP(Name, ...) ACCESSOR(PopupConfig, Name)
#define TABBED(Name, ...) ACCESSOR(TabbedPopupConfig, Name)
#define COMPONENT(Name, ...) ACCESSOR(UIComponentConfig, Name)
// The rows are expanded from the catalogue's own table macro, so a new row joins the name and
// order checks by itself. The fixed counts and name sets further down have to be changed by hand.
std::vector<Named> PopupRows() {
    return {PROJECT_UI_POPUPS(POPUP)};
}
std::vector<Named> TabbedRows() {
    return {PROJECT_UI_TABBED_POPUPS(TABBED)};
}
std::vector<Named> ComponentRows() {
    return {PROJECT_UI_COMPONENTS(COMPONENT)};
}
#undef COMPONENT
#undef TABBED
#undef POPUP

// Every tab with its table's list and the template table of its entries. A tab's accessor is
// the lookup of its tab's name (UICatalogues.h).
struct NamedTab : Named {
    // The key in the table's list, as against the inherited accessor name: "Send" is the tab of
    // GiftCenterSendTab.
    std::string tab;
    Project::UI::TabList list;
    std::vector<const Engine::Assets::INamedAssetConfig*> templates;
};
// Copies a table's entries as base pointers, so that tables with different entry types can be
// joined and searched alike.
template <class TTemplates>
std::vector<const Engine::Assets::INamedAssetConfig*> TemplatesOf() {
    std::vector<const Engine::Assets::INamedAssetConfig*> out;
    for (const auto* entry : TTemplates::GetEntries()) out.push_back(entry);
    return out;
}
template <class TTable, class TTemplates>
void AddTabs(std::vector<NamedTab>& out, const std::vector<std::pair<std::string, std::string>>& rows) {
    // Each row carries its own copy of the list and the templates, so a test can check a tab
    // without knowing which table it came from.
    for (const auto& [name, tab] : rows)
        out.push_back(NamedTab{{name, &TTable::At(tab)}, tab, TTable::GetList(), TemplatesOf<TTemplates>()});
}
// Name is turned into a string while tab passes through as written, so the tab column itself has
// to convert to a string.
#define TAB_ROW(Name, tab, ...) {#Name, tab},
// Appends to a variable that must be called out where the macro is expanded. ROWS arrives as a
// macro name and is applied to TAB_ROW here, giving one AddTabs call per table.
#define TAB_TABLE(Table, ROWS, Templates) \
    AddTabs<Project::UI::Table, Project::Assets::Templates>(out, {ROWS(TAB_ROW)});
std::vector<NamedTab> Tabs() {
    std::vector<NamedTab> out;
    PROJECT_UI_TAB_TABLES(TAB_TABLE)
    return out;
}
#undef TAB_TABLE
#undef TAB_ROW
#undef ACCESSOR

// The template that draws an entry: its asset, or its group's first member.
const Engine::Assets::INamedAssetConfig* TemplateOf(const Engine::UI::UIComponentConfigBase& entry) {
    // The cast gives null for a single asset, which is then returned as it is. An empty group
    // gives null too, and the callers that assert on the result report it. Of a group with several
    // members only the first is looked at.
    if (const auto* group = dynamic_cast<const Engine::Assets::AssetGroupConfigBase*>(entry.Asset()))
        return group->Members.empty() ? nullptr : group->Members.front();
    return entry.Asset();
}

std::vector<const Engine::Assets::INamedAssetConfig*> Templates(
    std::initializer_list<std::vector<const Engine::Assets::INamedAssetConfig*>> tables) {
    std::vector<const Engine::Assets::INamedAssetConfig*> all;
    for (const auto& table : tables) all.insert(all.end(), table.begin(), table.end());
    return all;
}

bool Holds(const std::vector<const Engine::Assets::INamedAssetConfig*>& templates,
           const Engine::Assets::INamedAssetConfig* one) {
    // Compares addresses, so a template of the right name from another table does not pass.
    return std::find(templates.begin(), templates.end(), one) != templates.end();
}

// Each accessor's entry is drawn by the template of its own name, from the template table of its
// kind (the modal shaded screen shares the plain one's).
TEST(UICataloguesTest, EveryAccessorAnswersTheEntryDrawnByTheTemplateOfItsName) {
    using namespace Project::Assets;
    const auto popupTemplates = TemplatesOf<PopupAssetConfig>();
    for (const auto& rows : {PopupRows(), TabbedRows()}) {
        for (const Named& row : rows) {
            const auto* drawn = TemplateOf(*row.entry);
            // Stops the test before the null pointer would be dereferenced for its name.
            ASSERT_NE(drawn, nullptr) << row.name;
            EXPECT_EQ(drawn->GetName(), row.name);
            EXPECT_TRUE(Holds(popupTemplates, drawn)) << row.name;
        }
    }
    // Component templates are spread over three tables. The joined list shows that a template is
    // in one of them, not in which one.
    const auto componentTemplates =
        Templates({TemplatesOf<UIComponentAssetConfig>(), TemplatesOf<GameAssetConfig>(),
                   TemplatesOf<ChatPanelComponentAssetConfig>()});
    for (const Named& row : ComponentRows()) {
        const auto* drawn = TemplateOf(*row.entry);
        ASSERT_NE(drawn, nullptr) << row.name;
        EXPECT_EQ(drawn->GetName(), row.name == "ShadedScreenModal" ? "ShadedScreen" : row.name);
        EXPECT_TRUE(Holds(componentTemplates, drawn)) << row.name;
    }
    for (const NamedTab& row : Tabs()) {
        EXPECT_EQ(row.entry->Asset()->GetName(), row.name);
        // A tab is held to the templates of its own table, not to a joined list.
        EXPECT_TRUE(Holds(row.templates, row.entry->Asset())) << row.name;
        // Its table lists it under its tab's name.
        ASSERT_TRUE(row.list.contains(row.tab)) << row.name;
        // The entry was fetched through At, so this shows that At and GetList lead to the same
        // object. The assertion before it keeps at from throwing on a missing key.
        EXPECT_EQ(row.list.at(row.tab), row.entry) << row.name;
    }
}

// The lists hold every entry once, in table order: the popup model's order.
TEST(UICataloguesTest, TheListsHoldEveryEntryOnceInTableOrder) {
    // Drops the names, so that comparing two vectors checks addresses, order and length in one
    // step.
    const auto addresses = [](const std::vector<Named>& rows) {
        std::vector<const Engine::UI::UIComponentConfigBase*> out;
        for (const Named& row : rows) out.push_back(row.entry);
        return out;
    };
    const auto popups = PopupConfig::GetList();
    // Vectors of different pointer types do not compare, so the list is rebuilt as base pointers
    // first.
    EXPECT_EQ(std::vector<const Engine::UI::UIComponentConfigBase*>(popups.begin(), popups.end()),
              addresses(PopupRows()));
    const auto tabbed = TabbedPopupConfig::GetList();
    EXPECT_EQ(std::vector<const Engine::UI::UIComponentConfigBase*>(tabbed.begin(), tabbed.end()),
              addresses(TabbedRows()));
    // Uses All because the components' GetList is only a part of the table: 28 of the 42 entries.
    const auto components = UIComponentConfig::All();
    EXPECT_EQ(std::vector<const Engine::UI::UIComponentConfigBase*>(components.begin(), components.end()),
              addresses(ComponentRows()));
    // One set spans the three tables, so an entry returned by two accessors fails its second
    // insert, even when they stand in different tables.
    std::set<const Engine::UI::UIComponentConfigBase*> distinct;
    for (const auto& rows : {PopupRows(), TabbedRows(), ComponentRows()})
        for (const Named& row : rows) EXPECT_TRUE(distinct.insert(row.entry).second) << row.name;
    std::size_t tabs = 0;
    // Adds up the tabs as the popups see them, to be matched with the rows of the tab tables. With
    // the counts listed in the tabbed popup test this is 4 + 3 + 2 + 4 + 8 + 5 = 26.
    for (const auto* popup : TabbedPopupConfig::GetList()) tabs += popup->Tabs().size();
    EXPECT_EQ(tabs, Tabs().size());
}

TEST(UICataloguesTest, ThePopupTablesHoldTheirEntriesWithLayersSoundsAndScales) {
    const auto popups = PopupConfig::GetList();
    ASSERT_EQ(popups.size(), 36u);
    std::set<std::string> modalNames;
    // The downcast holds because PopupRows is filled from PopupConfig accessors alone.
    for (const Named& row : PopupRows())
        if (static_cast<const PopupConfig*>(row.entry)->Modality()) modalNames.insert(row.name);
    EXPECT_EQ(modalNames,
              (std::set<std::string>{"SystemMessage", "ProvideYourEmail", "RoundInProgress",
                                     "PurchaseSuccess", "PurchaseFailed", "ChooseLanguage", "SelectFriends",
                                     "ActiveCollection", "BeSocial", "UpdateGame", "UpdateApplication",
                                     "DailyWheel", "MergeAccounts", "Permissions", "StarTourneyPanel"}));
    // Counted over GetList, while the names above come from the rows; both have to reach 15.
    int modal = 0;
    std::set<std::string> kitScaled;
    for (const auto* popup : popups) {
        modal += popup->Modality() ? 1 : 0;
        // Modality alone decides the layer, so a popup that changes one has to change the other.
        EXPECT_EQ(popup->Layer(),
                  popup->Modality() ? &SceneLayerConfig::ModalPopups() : &SceneLayerConfig::Popups());
        EXPECT_EQ(popup->SoundClick(), &Project::Audio::SoundConfig::Click());
        EXPECT_EQ(popup->SoundShow(), &Project::Audio::SoundConfig::UsualPopupOpen());
        EXPECT_EQ(popup->SoundHide(), &Project::Audio::SoundConfig::UsualPopupOpen());
        EXPECT_EQ(popup->ScaleMobile(), (Platform::Scene::Vector3{0, 0, 0}));
        // A popup has one of two default scales: zero, gathered here for the check below, or 0.8
        // by 0.8 by 1. The names are read from Asset directly, without TemplateOf, so a group
        // would appear under its own name and not its first member's.
        if (popup->ScaleDefault() == Platform::Scene::Vector3{0, 0, 0})
            kitScaled.insert(popup->Asset()->GetName());
        else
            EXPECT_EQ(popup->ScaleDefault(), (Platform::Scene::Vector3{0.8f, 0.8f, 1}));
    }
    EXPECT_EQ(modal, 15);
    EXPECT_EQ(kitScaled, (std::set<std::string>{"DailyWheel", "AvailableQuestsGroup", "StarTourneyPanel"}));
    // Each entry is its own popup: 42 distinct extension classes, tabbed ones first in the model.
    const auto all = TabbedPopupConfig::AllPopups();
    // The 6 tabbed popups and the 36 plain ones. The assertion also guards the index below.
    ASSERT_EQ(all.size(), 42u);
    EXPECT_EQ(all.front(), &TabbedPopupConfig::Support());
    // Indexes 0 to 5 are the tabbed popups, so 6 is the first plain one.
    EXPECT_EQ(all[6], &PopupConfig::SystemMessage());
    std::set<std::string> classes;
    // A class shared by two popups would collapse into one name and leave the set short of 42.
    for (const auto* popup : all) classes.insert(popup->ExtensionType()->Name());
    EXPECT_EQ(classes.size(), 42u);
}

TEST(UICataloguesTest, TabbedPopupsOpenAtTheFirstTabByNameAndHandOutCopies) {
    struct Case {
        const TabbedPopupConfig* popup;
        const char* defaultTab;
        std::size_t tabs;
        bool modal;
    };
    // The default is the tab whose name sorts first, not the first row of the table: in the gift
    // center "Accept" comes before "Send".
    for (const Case& c : {Case{&TabbedPopupConfig::Support(), "Messages", 4, true},
                          Case{&TabbedPopupConfig::GiftCenter(), "Accept", 3, false},
                          Case{&TabbedPopupConfig::Shop(), "Boosters", 2, false},
                          Case{&TabbedPopupConfig::Profile(), "Achievements", 4, true},
                          Case{&TabbedPopupConfig::Rewards(), "Achievements", 8, false},
                          Case{&TabbedPopupConfig::Patterns(), "0", 5, false}}) {
        SCOPED_TRACE(c.defaultTab);
        EXPECT_EQ(c.popup->DefaultTabName(), c.defaultTab);
        EXPECT_EQ(c.popup->Tabs().size(), c.tabs);
        EXPECT_EQ(c.popup->Modality(), c.modal);
    }
    // GetList hands out a copy, so erasing "Send" must leave both the table and the popup's own
    // tabs as they were.
    auto copy = Project::UI::GiftCenterTabConfig::GetList();
    copy.erase("Send");
    EXPECT_EQ(Project::UI::GiftCenterTabConfig::GetList().size(), 3u);
    EXPECT_EQ(TabbedPopupConfig::GiftCenter().Tabs().at("Send"),
              &Project::UI::GiftCenterTabConfig::GiftCenterSendTab());
    // A tab has no layer of its own.
    EXPECT_EQ(Project::UI::GiftCenterTabConfig::GiftCenterSendTab().Layer(), nullptr);
    auto popups = PopupConfig::GetList();
    popups.clear();
    EXPECT_EQ(PopupConfig::GetList().size(), 36u);
}

TEST(UICataloguesTest, ComponentsAndScenesFollowTheirTables) {
    const auto all = UIComponentConfig::All();
    // All 42 components; the equal number of popups is a coincidence, and either count may change
    // alone.
    ASSERT_EQ(all.size(), 42u);
    const auto list = UIComponentConfig::GetList();
    ASSERT_EQ(list.size(), 28u);
    EXPECT_EQ(list.front(), &UIComponentConfig::ChatFullScreen());
    EXPECT_EQ(list.back(), &UIComponentConfig::BuyBoostersMobile());
    // Layers of a few, and the sharing of one extension class by two entries.
    EXPECT_EQ(UIComponentConfig::StatusBar().Layer(), &SceneLayerConfig::AnimationsPrimary());
    EXPECT_EQ(UIComponentConfig::StatusBarMobile().Layer(), &SceneLayerConfig::PrimaryOver());
    EXPECT_EQ(UIComponentConfig::ShadedScreenModal().Layer(), &SceneLayerConfig::PopupsOver());
    EXPECT_EQ(UIComponentConfig::WebView().Layer(), &SceneLayerConfig::Overall());
    // The types are dereferenced, so the classes are compared and not the pointers to them.
    EXPECT_EQ(*UIComponentConfig::StatusBar().ExtensionType(),
              *UIComponentConfig::StatusBarMobile().ExtensionType());
    EXPECT_NE(*UIComponentConfig::ShadedScreen().ExtensionType(),
              *UIComponentConfig::ShadedScreenModal().ExtensionType());
    // Both shaded screens use one asset but differ in class and layer, which is why the name test
    // maps ShadedScreenModal to ShadedScreen.
    EXPECT_EQ(UIComponentConfig::ShadedScreen().Asset(), UIComponentConfig::ShadedScreenModal().Asset());
    EXPECT_NE(*UIComponentConfig::HistoryPanel().ExtensionType(),
              *UIComponentConfig::HistoryPanelMobile().ExtensionType());

    // Lists the asset names in component order, so the expected vectors below fix the order of a
    // scene's components as well as the set.
    const auto names = [](const Engine::UI::SceneConfigBase& scene) {
        std::vector<std::string> out;
        for (const auto* c : scene.Components()) out.push_back(c->Asset()->GetName());
        return out;
    };
    EXPECT_EQ(names(SceneConfig::SceneLobby()),
              (std::vector<std::string>{"Background", "StatusBar", "LobbyCollectionPanel",
                                        "LobbyTournamentPanel", "LobbyButtonsPanel"}));
    EXPECT_EQ(
        names(SceneMobileConfig::SceneGame()),
        (std::vector<std::string>{"Background", "CardsMobile", "HistoryPanelMobile", "StatusBarMobileGame",
                                  "RoundInfoPanelMobileGame", "BallsMobile", "BoostersPanelMobile"}));
    // Buying boosters needs the same assets as the game scene, although it is an entry of its own.
    EXPECT_EQ(SceneConfig::SceneGameBuyBoosters().Assets(), SceneConfig::SceneGame().Assets());
    auto map = SceneConfig::GetMap();
    EXPECT_EQ(map.size(), 5u);
    // The map is a copy too: after the erase a fresh one still has 5 scenes, and "Game" still
    // leads to the same object.
    map.erase("Game");
    EXPECT_EQ(SceneConfig::GetMap().size(), 5u);
    EXPECT_EQ(SceneConfig::GetMap().find("Game")->second, &SceneConfig::SceneGame());
    // Desktop and mobile use the same scene names for different objects, so a name alone does not
    // identify a scene.
    EXPECT_NE(SceneMobileConfig::GetMap().find("Lobby")->second, SceneConfig::GetMap().find("Lobby")->second);
}

}  // namespace ProjectUITest
