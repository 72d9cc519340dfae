// Scripted input against UI elements: click through the hit test over two frames, type, drag,
// key, await and dump, and the one-line reports of what cannot be done.
#include "Client/ClientRunner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ScriptedUITest {

using namespace Platform;
using namespace Platform::UI;

// Builds small UI trees in a bare engine, plays a text script against them and compares what the
// elements and the script driver report. A test lays out elements with Panel, hooks its own
// counters or listeners to them, then calls Play, which parses the script, attaches a driver and
// steps frames until the actions are used up. Afterwards it checks the counters, the dump in `out`
// and the complaints in `err`. The layout must be complete before Play, since the frames run
// inside it. The last test uses the parsers alone, without an engine.
class ScriptedUI : public ::testing::Test {
protected:
    GameEngine engine;
    std::ostringstream out, err;
    std::shared_ptr<Client::ClientDriver> driver;

    // Positions count from the parent's centre: a 100x40 panel at (0,200) in the 1000x1000 root
    // has its centre at (500,700). The Image makes the panel a target of the hit test, so even a
    // plain panel can cover another or take a click.
    std::shared_ptr<SceneObject> Panel(SceneObject* parent, const std::string& name, Vector2 size,
                                       Vector2 at) {
        auto object = CreateElement(engine, parent, name);
        RectOf(*object)->SetSizeDelta(size);
        RectOf(*object)->SetAnchoredPosition(at);
        object->AddComponent<Image>();
        return object;
    }
    // The default 200 frames are 3.125 s of engine time, so waits in a script must fit in that or
    // the loop ends with actions unplayed. A script that does not parse fails here and returns
    // from Play only, before a driver is made.
    void Play(const std::string& text, int frames = 200) {
        std::vector<Client::ScriptAction> script;
        ASSERT_EQ(Client::ParseScript(text, script), std::nullopt);
        driver =
            engine.CreateObject("ClientDriver")->AddComponent<Client::ClientDriver>(0, script, &out, &err);
        // 1/64 is exact in binary, so summed frames carry no rounding: 0.25 s is 16 frames and 0.5
        // s is 32.
        for (int i = 0; i < frames && driver->Played() < script.size(); ++i) engine.Step(1.0 / 64);
        // One more frame lets the effects of the last action settle before the test looks.
        engine.Step(1.0 / 64);
    }
};

// Watches the left button the way a first-click watch does: by polling each frame.
struct PressWatch : Component {
    int downs = 0, ups = 0;
    void Update() override {
        auto& input = InputSystem::Of(*GetEngine());
        // Adds 0 or 1 per frame, so a press reported in two frames would count twice.
        downs += input.GetMouseButtonDown(MouseButton::Left);
        ups += input.GetMouseButtonUp(MouseButton::Left);
    }
};

TEST_F(ScriptedUI, ClickTypeDragKeyAndDump) {
    auto root = Panel(nullptr, "Root", {1000, 1000}, {500, 500});
    auto play = Panel(root.get(), "BtnPlay", {100, 40}, {0, 0});
    int clicks = 0;
    play->AddComponent<Button>()->AddClickListener([&] { ++clicks; });
    auto name = Panel(root.get(), "Name", {200, 40}, {0, 200});
    auto field = name->AddComponent<InputField>();
    std::vector<std::pair<std::string, bool>> ends;
    field->EndEdit.Add([&](const std::string& v, bool ret) { ends.emplace_back(v, ret); });
    auto list = Panel(root.get(), "List", {200, 200}, {0, -300});
    auto content = CreateElement(*list, "Content");
    // The content is 600 taller than its list, which leaves room for the drag of 120.
    RectOf(*content)->SetSizeDelta({200, 800});
    auto scroll = list->AddComponent<ScrollRect>();
    scroll->Content = RectOf(*content);
    auto watch = engine.CreateObject("Watch")->AddComponent<PressWatch>();

    Play(
        "click BtnPlay\ntype Root/Name Ada Lovelace\ndrag Root/List 0 120\nkey ctrl+backquote\ndump "
        "Root/Name\n");
    EXPECT_EQ(clicks, 1);
    // The whole text arrives as a single end of edit with the flag true, not one per character.
    EXPECT_EQ(ends, (std::vector<std::pair<std::string, bool>>{{"Ada Lovelace", true}}));
    EXPECT_EQ(RectOf(*content)->AnchoredPosition(), (Vector2{0, 120}));
    EXPECT_EQ(watch->downs, 2);  // the click's and the drag's press, each seen by polling
    EXPECT_EQ(watch->ups, 2);
    // The rect is the lower corner and the size: centre (500,700) less half of 200x40 gives
    // (400,680).
    EXPECT_EQ(out.str(), "Name rect=(400,680,200,40) input=\"Ada Lovelace\"\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptedUI, WhatCannotBeDoneIsOneLineAndTheScriptGoesOn) {
    auto root = Panel(nullptr, "Root", {1000, 1000}, {500, 500});
    auto off = Panel(root.get(), "Off", {100, 40}, {0, 0});
    off->AddComponent<Button>()->SetInteractable(false);
    auto under = Panel(root.get(), "Under", {100, 40}, {0, 200});
    under->AddComponent<Button>();
    // Created after Under and centred on the same point, so it lies on top.
    Panel(root.get(), "Cover", {300, 300}, {0, 200});
    auto hidden = Panel(root.get(), "Hidden", {10, 10}, {0, -200});
    hidden->SetActive(false);
    Panel(root.get(), "Twin", {10, 10}, {100, -200});
    Panel(root.get(), "Twin", {10, 10}, {200, -200});
    Play(
        "click No/Such/Element\nclick Off\nclick Root/Under\nclick Root/Hidden\nclick Twin\nawait Root/Off "
        "0.25\n"
        "type Root/Under text\nclick Nobody\n");
    EXPECT_EQ(err.str(),
              "heathmoor: --input: click \"No/Such/Element\": no element at this path\n"
              "heathmoor: --input: click \"Off\": the element is not interactable\n"
              "heathmoor: --input: click \"Root/Under\": another element covers it: \"Root/Cover\"\n"
              "heathmoor: --input: click \"Root/Hidden\": the element is inactive\n"
              "heathmoor: --input: click \"Twin\": 2 active elements have this name\n"
              "heathmoor: --input: await \"Root/Off\": not clickable after 0.25 s: the element is not "
              "interactable\n"
              "heathmoor: --input: type \"Root/Under\": the element is no text input\n"
              "heathmoor: --input: click \"Nobody\": no element of this name\n");
    // Actions that fail count as played too: all eight lines of the script, each with its report.
    EXPECT_EQ(driver->Played(), 8u);
    // The failing await uses up its whole 0.25 s before it is reported.
    EXPECT_GE(engine.Time(), 0.25);
}

// An offset click goes through the same hit test at the element's centre plus the offset: it reaches
// what lies there inside the element, and a point off the element is one line.
TEST_F(ScriptedUI, AClickWithAnOffsetHitsWhatLiesThereInsideTheElement) {
    auto root = Panel(nullptr, "Root", {1000, 1000}, {500, 500});
    auto row = Panel(root.get(), "Row", {300, 40}, {0, 0});
    int rowClicks = 0, nameClicks = 0;
    row->AddComponent<Button>()->AddClickListener([&] { ++rowClicks; });
    auto name = Panel(row.get(), "Name", {60, 40}, {-120, 0});  // the row's left end
    name->AddComponent<Button>()->AddClickListener([&] { ++nameClicks; });
    // Row spans x 350 to 650 and Name 350 to 410. Offset -120 lands at 380, on Name, and does not
    // count for Row as well; 0 and 100 land on Row itself; 400 lands at 900, where only Root lies.
    Play("click Root/Row -120 0\nclick Root/Row 0 0\nclick Root/Row 100 5\nclick Root/Row 400 0\n");
    EXPECT_EQ(nameClicks, 1);
    EXPECT_EQ(rowClicks, 2);
    EXPECT_EQ(err.str(), "heathmoor: --input: click \"Root/Row\": another element takes a click at that offset: \"Root\"\n");
    EXPECT_EQ(driver->Played(), 4u);
}

TEST_F(ScriptedUI, AwaitWaitsUntilAClickWouldReachTheElement) {
    auto root = Panel(nullptr, "Root", {1000, 1000}, {500, 500});
    auto later = Panel(root.get(), "Later", {100, 40}, {0, 0});
    later->AddComponent<Button>();
    later->SetActive(false);
    struct Shower : Component {
        std::shared_ptr<SceneObject> target;
        void Update() override {
            if (GetEngine()->Time() >= 0.5) target->SetActive(true);
        }
    };
    engine.CreateObject("Shower")->AddComponent<Shower>()->target = later;
    // The 2 s limit ends before Play's 3.125 s, so an await that never succeeded would show up in
    // `err`.
    Play("await Later 2\nquit\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_GE(engine.Time(), 0.5);
    // Leaves at most six frames after the element appears at frame 32, so the await must end
    // promptly rather than run to its limit.
    EXPECT_LT(engine.Time(), 0.6);
}

TEST(ScriptedUIParse, TheNewActionsAndTheirErrors) {
    std::vector<Client::ScriptAction> actions;
    ASSERT_EQ(
        Client::ParseScript(
            "type A/B hello there\ndrag My List -5 12.5\nkey escape\ndump\nawait X 3\nawait Y\n"
            "click A/B 4 -2.5\nclick A/B 4\n", actions),
        std::nullopt);
    ASSERT_EQ(actions.size(), 8u);
    EXPECT_EQ(actions[6].name, "A/B");
    EXPECT_FLOAT_EQ(actions[6].dx, 4);
    EXPECT_FLOAT_EQ(actions[6].dy, -2.5f);
    EXPECT_EQ(actions[7].name, "A/B 4");  // one number is part of the name
    EXPECT_FLOAT_EQ(actions[7].dx, 0);
    EXPECT_EQ(actions[0].text, "hello there");
    // The last two words are the distance, so the name before them may hold spaces.
    EXPECT_EQ(actions[1].name, "My List");
    EXPECT_FLOAT_EQ(actions[1].dx, -5);
    EXPECT_FLOAT_EQ(actions[1].dy, 12.5f);
    EXPECT_EQ(actions[4].seconds, 3);
    EXPECT_EQ(actions[5].seconds, Client::kDefaultAwaitSeconds);
    // In turn: no text, one number where two are needed, a word for a number, an unknown key, a
    // modifier without a key, and no element name.
    for (const char* bad : {"type A", "drag A 1", "drag A x 1", "key hyper", "key ctrl+", "await"}) {
        std::vector<Client::ScriptAction> ignored;
        EXPECT_NE(Client::ParseScript(bad, ignored), std::nullopt) << bad;
    }
    EXPECT_EQ(Client::ParseScreenSize("1280x720"), (std::optional<std::pair<int, int>>{{1280, 720}}));
    // Refused are a missing height, a zero width, a fraction, a missing width and a width that is
    // too large.
    for (const char* bad : {"1280", "0x5", "12.5x3", "x720", "99999x1"})
        EXPECT_EQ(Client::ParseScreenSize(bad), std::nullopt) << bad;
}

}  // namespace ScriptedUITest
