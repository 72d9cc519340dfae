#pragma once
// The game's window: shows the renderer's pictures and turns the window's mouse, wheel and key
// events into the toolkit's input.
//
// Each frame (a begin-frame hook of the engine) it takes the window's events, draws what changed
// (Renderer::Render) and copies and presents only those parts; a frame with no change presents
// nothing, and an expose, a restore or a resize shows the whole picture at once. Presenting never
// waits for the display, so the engine's real-time loop keeps the pace; while the engine idles it
// waits on the window's events (GameEngine::SetIdleWait). Mouse presses, moves and releases go to the input
// system at their window position turned to UI coordinates (y up), so they take the same hit test
// as scripted input; the wheel moves the content of the scroll view under the pointer; Escape is
// the back key (OnBack); typed text goes to the focused text input, Backspace removes its last
// character, Return ends the editing; left control and back-quote reach the input system as keys.
// A resize changes the screen facts (size and orientation; the dpi stays), which raises the
// toolkit's screen-change event. The close button calls OnClose (the game's quit path).
//
//     std::string error;
//     auto window = Platform::Screen::GameWindow::Open(engine, "Heathmoor", error);
//     if (!window) { std::cerr << error; return 2; }
//     window->Input().OnClose = [] { quitSignalled = true; };
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Input/Input.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform::Screen {

// The window's events as the toolkit takes them, apart from the window library so that they can
// be tested without a display. Positions are window pixels (origin top-left, y down).
class WindowInput {
public:
    explicit WindowInput(GameEngine& engine) : _engine(&engine) {}
    void MouseMove(int x, int y);
    void MouseButton(int x, int y, UI::MouseButton button, bool down);
    // Wheel notches (y > 0: away from the user) over the window point.
    void Wheel(int x, int y, float dx, float dy);
    void Key(UI::KeyCode key, bool down, bool repeat = false);
    void Text(std::string_view utf8);
    void Resized(int width, int height);
    void CloseRequested();

    std::function<void()> OnClose;
    std::function<void()> OnBack;
    // Scroll distance of one wheel notch, in pixels.
    static constexpr float kWheelStep = 40;

private:
    UI::Vector2 ToUI(int x, int y) const;
    GameEngine* _engine;
};

// How the window shows the pictures: through SDL's 2D renderer (a streaming texture updated by
// the changed rects, accelerated where there is a GPU), or straight into the window's own surface,
// updated and shown by the changed rects (where the only OpenGL is a software rasteriser, as on a
// virtual frame buffer, which would spend more on the copy than the picture costs to draw, and
// start a thread pool of its own).
enum class PresenterKind { Renderer, WindowSurface };
struct DisplayFacts {
    std::string requestedDriver;  // SDL_RENDER_DRIVER, when set: SDL's choice is kept
    bool directRendering = true;  // the display renders directly (DRI3 or DRI2 on X11)
    bool renderNode = true;       // a GPU render node is there (/dev/dri/renderD*)
};
struct PresenterChoice {
    PresenterKind kind;
    std::string why;  // for the log's one line
};
PresenterChoice ChoosePresenter(const DisplayFacts& facts);

class GameWindow {
public:
    // Whether a display can be reached (DISPLAY or WAYLAND_DISPLAY set).
    static bool DisplayAvailable();
    // A window the size of the screen facts, or null and a one-line reason.
    static std::unique_ptr<GameWindow> Open(GameEngine& engine, const std::string& title, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The quit and back callbacks live here (OnClose, OnBack).
    WindowInput& Input() { return _input; }
    // Pictures presented so far, and the bytes of picture copied to the display for them.
    std::uint64_t PresentCount() const { return _presents; }
    std::uint64_t UploadedBytes() const { return _uploaded; }
    // How the pictures are shown and why that way, for the log's one line.
    const std::string& Presenter() const;
    // Takes the pending events, draws when changed and presents (also run by the frame hook).
    void Frame();

private:
    struct Impl;
    GameWindow(GameEngine& engine, std::unique_ptr<Impl> impl);
    void HandleEvents();
    void Present(bool drew);
    GameEngine* _engine;
    std::unique_ptr<Impl> _impl;
    WindowInput _input;
    std::uint64_t _hook = 0;
    std::uint64_t _presents = 0;
    std::uint64_t _uploaded = 0;
};

// Screen orientation from a size: portrait when taller than wide.
bool IsPortraitSize(int width, int height);

}  // namespace Platform::Screen
