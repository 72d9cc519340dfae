// The window's events as the toolkit gets them, without a display: window pixels (y down) to the
// hit test's points, clicks, the wheel over a scroll view, typing into the focused text input,
// Escape as the back key, a resize as new screen facts, the close button, and how the window
// chooses to show its pictures.
#include "Platform/Screen/Window.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <gtest/gtest.h>

namespace WindowInputTest {

namespace UI = Platform::UI;
using Platform::Screen::WindowInput;
constexpr double kFrame = 1.0 / 64;

class WindowInputFixture : public ::testing::Test {
protected:
    Platform::GameEngine engine;
    WindowInput window{engine};

    WindowInputFixture() { UI::Screen::Of(engine).SetSize(400, 200); }
    // An element with a hit-taking image, centred at a UI point.
    std::shared_ptr<Platform::SceneObject> Panel(Platform::SceneObject* parent, const std::string& name,
                                                 UI::Vector2 centre, UI::Vector2 size) {
        auto o = UI::CreateElement(engine, parent, name);
        UI::RectOf(*o)->SetAnchoredPosition(centre);
        UI::RectOf(*o)->SetSizeDelta(size);
        o->AddComponent<UI::Image>();
        return o;
    }
    // Press and release at a window pixel, one frame each.
    void Click(int x, int y) {
        window.MouseButton(x, y, UI::MouseButton::Left, true);
        engine.Step(kFrame);
        window.MouseButton(x, y, UI::MouseButton::Left, false);
        engine.Step(kFrame);
    }
};

TEST_F(WindowInputFixture, ClicksAtWindowPixelsReachTheButtonUnderThem) {
    // UI y is up: the button centred at (50, 150) is 50 pixels below the window's top.
    auto ok = Panel(nullptr, "Ok", {50, 150}, {40, 20})->AddComponent<UI::Button>();
    int clicks = 0;
    ok->AddClickListener([&] { ++clicks; });
    std::vector<std::string> observed;
    UI::InputSystem::Of(engine).AnyButtonClicked = [&](const std::string& name) { observed.push_back(name); };
    Click(50, 50);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(observed, std::vector<std::string>{"Ok"});
    Click(50, 150);  // the same x, mirrored y: nothing there
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputFixture, WheelScrollsTheScrollViewUnderThePointer) {
    auto list = Panel(nullptr, "List", {200, 100}, {100, 100});
    auto content = Panel(list.get(), "Content", {0, 0}, {100, 400});
    auto scroll = list->AddComponent<UI::ScrollRect>();
    scroll->Content = UI::RectOf(*content);
    scroll->Horizontal = false;
    window.Wheel(200, 100, 0, 1);
    EXPECT_EQ(UI::RectOf(*content)->AnchoredPosition(), (UI::Vector2{0, -WindowInput::kWheelStep}));
    window.Wheel(200, 100, 3, -2);  // horizontal notches are ignored by a vertical view
    EXPECT_EQ(UI::RectOf(*content)->AnchoredPosition(), (UI::Vector2{0, WindowInput::kWheelStep}));
    window.Wheel(10, 10, 0, 1);  // not over the view
    EXPECT_EQ(UI::RectOf(*content)->AnchoredPosition(), (UI::Vector2{0, WindowInput::kWheelStep}));
}

TEST_F(WindowInputFixture, TypingGoesToTheFocusedFieldAndReturnEndsTheEditing) {
    auto field = Panel(nullptr, "Name", {200, 100}, {100, 30})->AddComponent<UI::InputField>();
    std::vector<std::pair<std::string, bool>> ends;
    field->EndEdit.Add(
        [&](const std::string& text, bool returnHeld) { ends.emplace_back(text, returnHeld); });
    window.Text("ignored");  // nothing focused yet
    Click(200, 100);
    window.Text("Zo\xC3\xAB");
    window.Text("!");
    EXPECT_EQ(field->Text(), "Zo\xC3\xAB!");
    window.Key(UI::KeyCode::Backspace, true);
    window.Key(UI::KeyCode::Backspace, true, true);  // a held key repeats its deletion
    EXPECT_EQ(field->Text(), "Zo");
    window.Key(UI::KeyCode::Return, true);
    engine.Step(kFrame);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], (std::pair<std::string, bool>{"Zo", true}));
    window.Text("x");
    EXPECT_EQ(field->Text(), "Zo");
}

TEST_F(WindowInputFixture, EscapeIsTheBackKeyAndTheConsoleKeysArePolled) {
    int backs = 0;
    window.OnBack = [&] { ++backs; };
    window.Key(UI::KeyCode::Escape, true);
    window.Key(UI::KeyCode::Escape, true, true);  // auto-repeat is not a second press
    window.Key(UI::KeyCode::LeftControl, true);
    window.Key(UI::KeyCode::BackQuote, true);
    engine.Step(kFrame);
    auto& input = UI::InputSystem::Of(engine);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(input.GetKeyDown(UI::KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(UI::KeyCode::LeftControl) && input.GetKeyDown(UI::KeyCode::BackQuote));
    window.Key(UI::KeyCode::LeftControl, false);
    engine.Step(kFrame);
    EXPECT_FALSE(input.GetKey(UI::KeyCode::LeftControl));
}

TEST_F(WindowInputFixture, ResizeChangesTheScreenFactsAndCloseTakesTheQuitPath) {
    auto& screen = UI::Screen::Of(engine);
    screen.SetDpi(460);
    int changes = 0;
    screen.AddChangedListener([&](const Platform::Device::ScreenInfo&) { ++changes; });
    window.Resized(390, 844);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(screen.Width(), 390);
    EXPECT_EQ(screen.Height(), 844);
    EXPECT_EQ(screen.Dpi(), 460);
    EXPECT_EQ(screen.Orientation(), Platform::Device::ScreenOrientation::Portrait);
    window.Resized(1280, 720);
    EXPECT_EQ(screen.Orientation(), Platform::Device::ScreenOrientation::LandscapeLeft);
    int closes = 0;
    window.CloseRequested();  // without a callback: nothing
    window.OnClose = [&] { ++closes; };
    window.CloseRequested();
    EXPECT_EQ(closes, 1);
}

// The window draws through SDL's renderer only where a GPU renders for the display; SDL_RENDER_DRIVER
// keeps SDL's own choice.
TEST(WindowPresenter, ASoftwareOnlyDisplayGetsTheWindowSurface) {
    using Platform::Screen::PresenterKind;
    struct Case {
        Platform::Screen::DisplayFacts facts;
        PresenterKind kind;
    };
    const Case cases[] = {
        {{"", true, true}, PresenterKind::Renderer},
        {{"", false, true}, PresenterKind::WindowSurface},  // a virtual frame buffer on a GPU machine
        {{"", true, false}, PresenterKind::WindowSurface},
        {{"software", false, false}, PresenterKind::Renderer},
    };
    for (const auto& c : cases) {
        const auto choice = Platform::Screen::ChoosePresenter(c.facts);
        EXPECT_EQ(choice.kind, c.kind) << choice.why;
        EXPECT_FALSE(choice.why.empty());
    }
}

}  // namespace WindowInputTest
