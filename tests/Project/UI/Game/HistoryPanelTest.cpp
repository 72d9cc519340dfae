// The history panel on its shipped templates: the page kept between registrations, the marks of
// the called numbers, the boosters page and its buy button, and the phone board's fold.
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/UITestSupport.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/GameUI/API/TextColorConfig.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Platform/UI/Localize/Localize.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

namespace UITest {

using Engine::UI::ExtensionClass;
using Engine::UI::SceneLayerConfig;
using Project::Assets::GameAssetConfig;
using Project::BingoGame::BingoGameNoticeKey;
using Project::BingoGame::BoosterType;
using Project::BingoGame::RoomStateData;
using namespace Project::UI::Game;

// Each case opens the panel through Open, which pairs a mediator with one template, then drives it
// by clicks or by notices on the facade and reads the outcome from the scene object, the view and
// the spy. The config outlives Close, so a second opening registers the same component again
// instead of a new one. SetUp files both templates under their asset configs before a case can
// open either.
class HistoryPanelTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        // The tree is filed twice under the config's address, as itself in the provider and
        // wrapped in std::any in the store. The address is the key, so a case has to open the
        // panel with these same static configs and not with copies.
        for (auto* asset : {&GameAssetConfig::HistoryPanel(), &GameAssetConfig::HistoryPanelMobile()}) {
            auto tree = templates.Find("Game/" + asset->Name);
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs with a
            // null template.
            ASSERT_TRUE(tree) << asset->Name;
            provider->sources[asset] = tree;
            store->stored[asset] = std::any(tree);
        }
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        spy.Bind<std::string>(*facade, UINoticeKey::ShowScene);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
    }
    template <class TView>
    void Open(const Engine::Assets::AssetConfigBase& asset) {
        // Built on the first call and then reused. A case that switches to the other view class
        // has to reset it first, or Show would get the earlier mediator and asset whatever TView
        // says.
        if (!config)
            config = std::make_unique<TestComponentConfig>(
                ExtensionClass::Of<Engine::UI::UIComponentExtension<HistoryPanelMediator<TView>>>(), &asset,
                &SceneLayerConfig::Primary());
        Show(*config);
        object = Platform::UI::FindElement(engine, asset.Name).object;
        ASSERT_TRUE(object);
        // The member has the desktop view's type, to which the phone view converts. The phone
        // cases cast it back down to reach the row and fold methods.
        view = object->GetComponent<TView>();
        ASSERT_TRUE(view);
        Frames(3);
    }
    void OpenDesktop() { Open<HistoryPanelBehaviour>(GameAssetConfig::HistoryPanel()); }
    void OpenPhone() { Open<HistoryPanelMobileBehaviour>(GameAssetConfig::HistoryPanelMobile()); }
    void Close() {
        Hide(*config);
        Frames(5);
    }
    // Each call sends a whole new room state holding just this list, so it replaces the earlier
    // balls instead of adding to them. Sending {5, 47, 75} twice is therefore the same state
    // arriving twice.
    void Balls(std::vector<int> balls) {
        auto data = std::make_shared<RoomStateData>();
        *data->DroppedBalls = std::move(balls);
        facade->SendNotice(BingoGameNoticeKey::RoomStateUpdated, data);
    }
    void Click(const std::string& path) { object->Find(path)->GetComponent<Platform::UI::Button>()->Click(); }
    bool Shown(const std::string& path) const { return object->Find(path)->IsActiveSelf(); }
    // The number is used to build the tile's path, so n has to be one that the template has a tile
    // for; the lookup is dereferenced directly.
    Platform::Color NumberColour(int n) const {
        return object->Find("History/Number" + std::to_string(n) + "/Text")
            ->GetComponent<Platform::UI::Text>()
            ->GetColor();
    }
    // Counts sound requests of whatever kind since the last spy.Clear(), without looking at which
    // sound was asked for. Zero therefore means silence, not just no click sound.
    std::size_t Clicks() const {
        return spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).size();
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player =
        std::make_shared<Project::Users::ProjectPlayerProxy>();
    // Close needs it for Hide, and the boosters case compares its address with the one carried by
    // the hide notice.
    std::unique_ptr<TestComponentConfig> config;
    SceneObjectPtr object;
    std::shared_ptr<HistoryPanelBehaviour> view;
};

// The channels are compared exactly, with no tolerance, so an expected colour has to come from the
// same arithmetic, such as 232 / 255.0f and not 0.91f.
bool SameColour(Platform::Color a, Platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The toggle is on for the history page and off for the boosters page. Open fetches the object and
// the view anew the second time, so the choice has to outlive the closing of the panel.
TEST_F(HistoryPanelTest, TheFirstRegistrationShowsTheBoostersAndTheNextOneThePageLastChosen) {
    OpenDesktop();
    EXPECT_TRUE(Shown("BoostersInfo"));
    EXPECT_FALSE(Shown("History"));
    EXPECT_EQ(Clicks(), 0u);

    Click("HistoryToggle");
    EXPECT_TRUE(Shown("History"));
    EXPECT_FALSE(Shown("BoostersInfo"));
    EXPECT_TRUE(view->Toggle()->IsOn());
    EXPECT_EQ(Clicks(), 1u);

    Close();
    // Drops the sound of the click above, so that the zero below speaks for the second opening
    // alone.
    spy.Clear();
    OpenDesktop();
    EXPECT_TRUE(Shown("History"));
    EXPECT_FALSE(Shown("BoostersInfo"));
    EXPECT_TRUE(view->Toggle()->IsOn());
    EXPECT_EQ(Clicks(), 0u);  // restoring the page plays no sound

    Click("HistoryToggle");
    EXPECT_TRUE(Shown("BoostersInfo"));
    EXPECT_FALSE(view->Toggle()->IsOn());
}

// The toggle names the page it will show, on both screens; the phone's board, which opens over
// the cards, is opaque.
TEST_F(HistoryPanelTest, TheToggleNamesThePageItWillShowAndThePhoneBoardHidesTheCards) {
    const auto label = [&]() -> std::string {
        for (const char* state : {"HistoryToggle/ImgOn", "HistoryToggle/ImgOff"})
            if (object->Find(state)->IsActiveSelf())
                return object->Find(std::string(state) + "/Label")->GetComponent<Platform::UI::Localize>()->Term().value_or("");
        return "<none>";
    };
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        phone ? OpenPhone() : OpenDesktop();
        EXPECT_EQ(label(), "History");
        Click("HistoryToggle");
        // On the phone the board unfolds over time, so frames have to pass before its state and
        // label are read.
        Frames(10);
        ASSERT_TRUE(Shown("History"));
        EXPECT_EQ(label(), "Boosters");
        if (phone) {
            auto board = object->Find("History")->GetComponent<Platform::UI::Image>();
            ASSERT_TRUE(board);
            EXPECT_GE(board->GetColor().a, 0.99f);
        }
        // Goes back to the boosters page before closing, so the next round starts with the label
        // "History" whether or not the page choice carries over to the other screen.
        Click("HistoryToggle");
        Frames(10);
        EXPECT_EQ(label(), "History");
        Close();
        config.reset();  // the next view class has a component of its own
    }
}

// Marks are read both from the board's own state and from the text colour, which is white for a
// marked number and brown for a cleared one.
TEST_F(HistoryPanelTest, CalledNumbersAreMarkedOnceAndNumbersOffTheBoardAreIgnored) {
    OpenDesktop();
    auto* board = view->GetHistoryBehaviour();
    ASSERT_TRUE(board);
    EXPECT_EQ(object->Find("History/Number75/Text")->GetComponent<Platform::UI::Text>()->VisibleText(), "75");
    Balls({5, 47, 75});
    const auto white = Project::UI::TextColorConfig::TextWhite().Color();
    const auto brown = Project::UI::TextColorConfig::TextBrown().Color();
    for (int n : {5, 47, 75}) {
        EXPECT_TRUE(board->IsMarked(n)) << n;
        EXPECT_TRUE(SameColour(NumberColour(n), white)) << n;
    }
    // 6 sits right after the called 5, so this shows that a ball marks its own tile and not its
    // neighbour.
    EXPECT_FALSE(board->IsMarked(6));
    // The same balls again leave the board as it was; a changed entry would be redrawn.
    const auto before = engine.ChangeCount();
    Balls({5, 47, 75});
    EXPECT_EQ(engine.ChangeCount(), before);

    // Changes one tile directly, without a room state, and the text has to return to brown at
    // once.
    board->ChangeDaubState(47, false);
    EXPECT_TRUE(SameColour(NumberColour(47), brown));

    // 0 and 76 lie just outside the board's 1 to 75. 76 comes three times over the two lists, yet
    // one log line is expected, so the board has to remember a refused number between room states
    // as well as within a list. 12 comes last to show that a refused number does not stop the
    // rest.
    Balls({0, 76, 76, 12});
    Balls({0, 76, 12});
    EXPECT_TRUE(board->IsMarked(12));
    const auto lines = Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("76 is not on the history board") != std::string::npos;
                            }),
              1);
    EXPECT_TRUE(
        TestSupport::HasLine(lines, "The called number 0 is not on the history board and is ignored"));
}

TEST_F(HistoryPanelTest, TheBoostersPageShowsThePlayersStockAndItsButtonOpensThePacks) {
    // Two boosters are listed, one with 4 in stock and one with 0, and the other types are left
    // out. The page has to supply the zero itself for a type the player has no entry for.
    auto boosters = std::make_shared<Project::Users::BoosterMap>();
    (*boosters)["single_daub"] = {1, std::string("single_daub"), 4};
    (*boosters)["double_daub"] = {2, std::string("double_daub"), 0};
    player->SetBoosters(boosters);
    OpenDesktop();
    auto* page = view->GetBoostersInfoBehaviour();
    ASSERT_TRUE(page);
    // Keyed by type, so two entries of one type would fall together. A size of six thus proves six
    // different types, not just six widgets.
    std::map<BoosterType, std::shared_ptr<BoosterBehaviour>> byType;
    for (const auto& booster : page->Boosters()) byType[booster->GetBoosterType()] = booster;
    ASSERT_EQ(byType.size(), 6u);
    EXPECT_EQ(byType[BoosterType::SingleDaub]->AmountText()->VisibleText(), "x4");
    EXPECT_TRUE(SameColour(byType[BoosterType::SingleDaub]->AmountText()->GetColor(),
                           BoosterBehaviour::kAmountColor));
    for (auto type : {BoosterType::DoubleDaub, BoosterType::InstantWin}) {  // held at 0, or not at all
        EXPECT_EQ(byType[type]->AmountText()->VisibleText(), "x0");
        EXPECT_TRUE(SameColour(byType[type]->AmountText()->GetColor(), BoosterBehaviour::kNoneColor));
    }
    // The checks above compare the view with its own constants and would still pass if a constant
    // changed, so the channel values are pinned here.
    EXPECT_TRUE(SameColour(BoosterBehaviour::kNoneColor, {232 / 255.0f, 0, 0, 1}));
    EXPECT_TRUE(SameColour(BoosterBehaviour::kAmountColor, {77 / 255.0f, 88 / 255.0f, 104 / 255.0f, 1}));

    (*boosters)["double_daub"].Amount = 2;
    player->SetBoosters(boosters);  // the total changes, so the count notice goes out
    // Double daub goes from 0 to 2 and the total from 4 to 6. The open page has to redraw from the
    // notice, as the panel is not opened again.
    EXPECT_EQ(byType[BoosterType::DoubleDaub]->AmountText()->VisibleText(), "x2");

    spy.Clear();
    Click("BoostersInfo/BtnBuy");
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(spy.On<std::string>(UINoticeKey::ShowScene), std::vector<std::string>{"GameBuyBoosters"});
    // The panel asks for its own removal, so the notice has to carry the very config that it was
    // opened with.
    EXPECT_EQ(spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::HideUIComponent),
              std::vector<const Engine::UI::UIComponentConfigBase*>{config.get()});
}

// The order is sampled in small steps, noting a row the first time it is seen in its new state.
// The limit of 40 steps ends each loop if the fold stalls, and the short list then fails the
// comparison.
TEST_F(HistoryPanelTest, ThePhoneBoardRevealsRowsTopDownAndHidesThemBottomUp) {
    OpenPhone();
    auto* phone = static_cast<HistoryPanelMobileBehaviour*>(view.get());
    Frames(10);
    for (int row = 0; row <= 14; ++row)
        EXPECT_FALSE(phone->IsRowShown(row)) << row;  // the boosters page first
    EXPECT_TRUE(Shown("BoostersInfo"));

    Click("HistoryToggle");
    std::vector<int> revealed;
    for (int step = 0; step < 40 && revealed.size() < 15; ++step) {
        engine.Step(0.01);
        // Rows are scanned from 0 upwards, so two rows appearing within one step are still noted
        // top down.
        for (int row = 0; row <= 14; ++row)
            if (phone->IsRowShown(row) && std::find(revealed.begin(), revealed.end(), row) == revealed.end())
                revealed.push_back(row);
    }
    std::vector<int> order(15);
    for (int i = 0; i < 15; ++i) order[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(revealed, order);
    Frames(10);
    EXPECT_TRUE(Shown("BoostersInfo"));  // phones keep the boosters page

    Click("HistoryToggle");
    std::vector<int> hidden;
    for (int step = 0; step < 40 && hidden.size() < 15; ++step) {
        engine.Step(0.01);
        // Scanned from 14 downwards for the same reason: rows that vanish within one step have to
        // be noted bottom up, or the list would come out in the wrong order.
        for (int row = 14; row >= 0; --row)
            if (!phone->IsRowShown(row) && std::find(hidden.begin(), hidden.end(), row) == hidden.end())
                hidden.push_back(row);
    }
    std::vector<int> reverse(order.rbegin(), order.rend());
    EXPECT_EQ(hidden, reverse);
}

TEST_F(HistoryPanelTest, ASwitchWhileTheBoardFoldsShutUnfoldsFromRowZeroToAllRows) {
    OpenPhone();
    auto* phone = static_cast<HistoryPanelMobileBehaviour*>(view.get());
    Click("HistoryToggle");
    Frames(10);
    Click("HistoryToggle");  // folding shut
    // Sixty percent of the fold's duration leaves the board half shut, with row 14 gone and row 0
    // still there. The three assertions after it make sure of that state, without which the next
    // click would test an ordinary opening.
    engine.Step(phone->ScaleDuration() * 0.6);
    ASSERT_TRUE(phone->IsFolding());
    ASSERT_TRUE(phone->IsRowShown(0));
    ASSERT_FALSE(phone->IsRowShown(14));
    Click("HistoryToggle");
    engine.Step(0.01);
    EXPECT_TRUE(phone->IsRowShown(0));  // rows still shown stay shown
    Frames(10);
    for (int row = 0; row <= 14; ++row) EXPECT_TRUE(phone->IsRowShown(row)) << row;
    // The row flags alone would not show a board whose rows are all on but whose height stayed
    // folded, so the size is checked too.
    auto rect = Platform::UI::RectOf(*object->Find("History"));
    EXPECT_GT(rect->Size().y, 500);
}

}  // namespace UITest
