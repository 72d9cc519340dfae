#include "Engine/UI/API/SceneLayerConfig.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <gtest/gtest.h>

#include <set>

namespace ProjectUITest {

using Engine::UI::SceneLayerConfig;
using Project::UI::PopupConfig;
using Project::UI::SceneConfig;
using Project::UI::SceneMobileConfig;
using Project::UI::TabbedPopupConfig;
using Project::UI::UIComponentConfig;

TEST(UICataloguesTest, ThePopupTablesHoldTheirEntriesInOrderWithLayersSoundsAndScales) {
    const auto popups = PopupConfig::GetList();
    ASSERT_EQ(popups.size(), 36u);
    EXPECT_EQ(popups.front(), &PopupConfig::SystemMessage());
    EXPECT_EQ(popups[8], &PopupConfig::OutOfTickets());
    EXPECT_EQ(popups.back(), &PopupConfig::StarTourneyPanel());
    int modal = 0;
    std::set<std::string> kitScaled;
    for (const auto* popup : popups) {
        modal += popup->Modality() ? 1 : 0;
        EXPECT_EQ(popup->Layer(),
                  popup->Modality() ? &SceneLayerConfig::ModalPopups() : &SceneLayerConfig::Popups());
        EXPECT_EQ(popup->SoundClick(), &Project::Audio::SoundConfig::Click());
        EXPECT_EQ(popup->SoundShow(), &Project::Audio::SoundConfig::UsualPopupOpen());
        EXPECT_EQ(popup->SoundHide(), &Project::Audio::SoundConfig::UsualPopupOpen());
        EXPECT_EQ(popup->ScaleMobile(), (Platform::Scene::Vector3{0, 0, 0}));
        if (popup->ScaleDefault() == Platform::Scene::Vector3{0, 0, 0})
            kitScaled.insert(popup->Asset()->GetName());
        else
            EXPECT_EQ(popup->ScaleDefault(), (Platform::Scene::Vector3{0.8f, 0.8f, 1}));
    }
    EXPECT_EQ(modal, 15);
    EXPECT_EQ(kitScaled, (std::set<std::string>{"DailyWheel", "AvailableQuestsGroup", "StarTourneyPanel"}));
    // Each entry is its own popup: 42 distinct extension classes, tabbed ones first in the model.
    const auto all = TabbedPopupConfig::AllPopups();
    ASSERT_EQ(all.size(), 42u);
    EXPECT_EQ(all.front(), &TabbedPopupConfig::Support());
    EXPECT_EQ(all[6], &PopupConfig::SystemMessage());
    std::set<std::string> classes;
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
    auto copy = Project::UI::GiftCenterTabConfig::GetList();
    copy.erase("Send");
    EXPECT_EQ(Project::UI::GiftCenterTabConfig::GetList().size(), 3u);
    EXPECT_EQ(TabbedPopupConfig::GiftCenter().Tabs().at("Send"),
              &Project::UI::GiftCenterTabConfig::GiftCenterSendTab());
    EXPECT_EQ(Project::UI::GiftCenterTabConfig::GiftCenterSendTab().Layer(), nullptr);
    auto popups = PopupConfig::GetList();
    popups.clear();
    EXPECT_EQ(PopupConfig::GetList().size(), 36u);
}

TEST(UICataloguesTest, ComponentsAndScenesFollowTheirTables) {
    const auto all = UIComponentConfig::All();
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
    EXPECT_EQ(*UIComponentConfig::StatusBar().ExtensionType(),
              *UIComponentConfig::StatusBarMobile().ExtensionType());
    EXPECT_NE(*UIComponentConfig::ShadedScreen().ExtensionType(),
              *UIComponentConfig::ShadedScreenModal().ExtensionType());
    EXPECT_EQ(UIComponentConfig::ShadedScreen().Asset(), UIComponentConfig::ShadedScreenModal().Asset());
    EXPECT_NE(*UIComponentConfig::HistoryPanel().ExtensionType(),
              *UIComponentConfig::HistoryPanelMobile().ExtensionType());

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
    EXPECT_EQ(SceneConfig::SceneGameBuyBoosters().Assets(), SceneConfig::SceneGame().Assets());
    auto map = SceneConfig::GetMap();
    EXPECT_EQ(map.size(), 5u);
    map.erase("Game");
    EXPECT_EQ(SceneConfig::GetMap().size(), 5u);
    EXPECT_EQ(SceneConfig::GetMap().find("Game")->second, &SceneConfig::SceneGame());
    EXPECT_NE(SceneMobileConfig::GetMap().find("Lobby")->second, SceneConfig::GetMap().find("Lobby")->second);
}

}  // namespace ProjectUITest
