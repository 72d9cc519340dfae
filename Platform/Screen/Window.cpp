/*
 * Presents the renderer's picture in an SDL window and passes SDL's events on to the toolkit. Open
 * gathers facts about the display, lets them pick between a streaming texture and the window's own
 * surface, and hands the SDL objects to a GameWindow, which hooks Frame into the engine. Frame
 * takes the events before it renders, so a click or a resize is already known when that frame's
 * picture is drawn, and then presents. The event loop and Present share two flags: the loop raises
 * exposed and copyWhole, and Present lowers them.
 */
#include "Platform/Screen/Window.h"

#include "Platform/Console/Console.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace Platform::Screen {

// Owns the SDL objects and frees them in the order they depend on each other: texture, renderer,
// window, then the video subsystem. It is made only after SDL_InitSubSystem succeeded, so the quit
// here has an init to match.
struct GameWindow::Impl {
    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
    // Either a renderer with a streaming texture, or the window's own surface (surface == true).
    bool surface = false;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The size the texture was made with; Present compares it with the picture's size to tell when
    // a new texture is needed.
    int textureWidth = 0, textureHeight = 0;
    // The whole picture must show (first picture, expose, restore, resize), and must be copied
    // whole into the target first (first picture, resize).
    bool exposed = true;
    bool copyWhole = true;
    // Present's working list, cleared at each use; as a member it keeps its storage from frame to
    // frame.
    std::vector<SDL_Rect> rects;
    std::string presenter;
};

namespace {

// The picture is 32-bit ARGB words in native order; a window surface laid out the same (X11's
// usual 24-bit visual is the same words with the top byte unused) takes its rows as they are,
// which is a copy, where SDL's conversion goes pixel by pixel.
bool SameLayout(Uint32 format) {
    // SDL's RGB888 takes four bytes a pixel in spite of its name, so rows of width * 4 bytes fit
    // both formats.
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

bool HasRenderNode() {
    std::error_code error;
    // With the error code passed in, a missing /dev/dri gives an empty loop and the answer false,
    // not an exception. An entry such as renderD128 counts, card0 does not.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

// Whether the X display renders directly (DRI3 or DRI2); without it, its OpenGL is drawn by a
// software rasteriser in the client (as on a virtual frame buffer).
bool X11DirectRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the struct the caller was built with, so it
    // must be filled in before the query.
    SDL_VERSION(&info.version);
    // On Wayland, or when the query fails, nothing speaks against direct rendering, so the answer
    // leaves the renderer possible.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    int opcode = 0, event = 0, error = 0;
    Display* display = info.info.x11.display;
    // Only the presence of the extension matters; the three numbers are outputs the call requires
    // and are not used.
    return XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
           XQueryExtension(display, "DRI2", &opcode, &event, &error);
}

}  // namespace

// The order of the tests is the order of precedence: a driver asked for by name wins even without
// a GPU, and the renderer is otherwise chosen only when both other facts hold. A render node with
// no direct rendering, for example, gives the window surface.
PresenterChoice ChoosePresenter(const DisplayFacts& facts) {
    if (!facts.requestedDriver.empty())
        return {PresenterKind::Renderer, "SDL_RENDER_DRIVER asks for \"" + facts.requestedDriver + "\""};
    if (!facts.renderNode)
        return {PresenterKind::WindowSurface, "there is no GPU (no render node under /dev/dri)"};
    if (!facts.directRendering)
        return {PresenterKind::WindowSurface,
                "the display renders nothing directly (no DRI3 or DRI2), so its OpenGL would be a software "
                "rasteriser"};
    return {PresenterKind::Renderer, "a GPU renders for the display"};
}

// A square is not portrait: 800 by 800 gives false, and Resized then reports landscape.
bool IsPortraitSize(int width, int height) {
    return height > width;
}

bool GameWindow::DisplayAvailable() {
    // A variable that is set but empty counts as not set.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::unique_ptr<GameWindow> GameWindow::Open(GameEngine& engine, const std::string& title,
                                             std::string& error) {
    if (!DisplayAvailable()) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Only a real display will do: no falling back to an offscreen or console driver that shows
    // nothing (SDL_VIDEODRIVER, when set, still decides).
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // SDL picks its video driver during the init below, so the hint has to be given first. The
    // list is tried from the left: Wayland, then X11.
    if (!std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError();
        return nullptr;
    }
    // From here on a failure can simply return: dropping impl closes whatever was made so far and
    // quits the video subsystem.
    auto impl = std::make_unique<Impl>();
    const auto& screen = UI::Screen::Of(engine);
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    screen.Width(), screen.Height(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    const char* requested = std::getenv("SDL_RENDER_DRIVER");
    // The X11 check asks the window for its display connection, which is why the window is made
    // before the presenter is chosen.
    const DisplayFacts facts{requested ? requested : "", X11DirectRendering(impl->window), HasRenderNode()};
    auto choice = ChoosePresenter(facts);
    if (choice.kind == PresenterKind::Renderer) {
        // No vsync: presenting never holds up the engine's own frame pacing.
        impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
        if (!impl->renderer) {
            // Changing the choice here sends a failed renderer into the surface branch below,
            // which is therefore a separate if and not an else.
            choice = {PresenterKind::WindowSurface,
                      std::string("no renderer could be made (") + SDL_GetError() + ")"};
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(impl->renderer, &info);
            impl->presenter = std::string("drawing through SDL's \"") + (info.name ? info.name : "?") +
                              "\" renderer: " + choice.why;
        }
    }
    if (choice.kind == PresenterKind::WindowSurface) {
        // The window's own surface, updated by rects; never a texture through the 2D renderer,
        // which would bring the software GL back.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Asking for the surface now lets Open report a failure with its reason, and the hint
        // above must stand before this first request, when SDL sets the surface up.
        if (!SDL_GetWindowSurface(impl->window)) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return nullptr;
        }
        impl->surface = true;
        impl->presenter = "drawing into the window's surface by rects: " + choice.why;
    }
    // SDL sends SDL_TEXTINPUT events only while text input is on; the destructor turns it off
    // again.
    SDL_StartTextInput();
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<GameWindow>(new GameWindow(engine, std::move(impl)));
}

GameWindow::GameWindow(GameEngine& engine, std::unique_ptr<Impl> impl)
    : _engine(&engine), _impl(std::move(impl)), _input(engine) {
    // The hook holds a bare this, so the destructor has to remove it before the window goes away.
    _hook = engine.AddFrameHook(GameEngine::HookPhase::BeginFrame, [this] { Frame(); });
    // While the engine idles it sleeps in the window's event queue: a click or an expose wakes it.
    engine.SetIdleWait([](double seconds) {
        // Rounded up and kept between 1 ms and 1 s: 0.0163 s waits 17 ms, 0 s waits 1 ms and 5 s
        // waits 1000 ms.
        const int ms = std::clamp(static_cast<int>(std::ceil(seconds * 1000)), 1, 1000);
        // With no event passed in, SDL leaves the event that ended the wait in the queue, where
        // HandleEvents finds it on the next frame.
        return SDL_WaitEventTimeout(nullptr, ms) == 1;
    });
}

// The engine lets go of both callbacks first, while the window is still whole; _impl shuts SDL
// down after this body, when the members are destroyed.
GameWindow::~GameWindow() {
    _engine->SetIdleWait(nullptr);
    _engine->RemoveFrameHook(_hook);
    SDL_StopTextInput();
}

const std::string& GameWindow::Presenter() const {
    return _impl->presenter;
}

void GameWindow::Frame() {
    HandleEvents();
    const bool drew = Renderer::Of(*_engine).Render();
    Present(drew);
}

void GameWindow::Present(bool drew) {
    auto& renderer = Renderer::Of(*_engine);
    // Before the first picture there is nothing to show; the flags stay raised for the frame that
    // has one.
    if (!renderer.Data()) return;
    // The damage gathers since the last take, so a picture drawn outside Frame, by Redraw for
    // instance, is shown too although drew is false.
    auto damage = renderer.TakeDamage();
    if (!drew && damage.empty() && !_impl->exposed) return;
    const int w = renderer.Width(), h = renderer.Height();
    // Only a target that lost the picture (a new or resized one) takes the whole picture anew.
    auto& rects = _impl->rects;
    rects.clear();
    if (std::exchange(_impl->copyWhole, false)) {
        rects.push_back({0, 0, w, h});
    } else {
        for (const auto& r : damage) rects.push_back({r.x, r.y, r.width, r.height});
    }
    const auto* pixels = renderer.Data();
    const int stride = renderer.Stride();
    // Address of a rect's first pixel, at 4 bytes a pixel: x 10, y 2 with a stride of 3200 is 2 *
    // 3200 + 10 * 4 = 6440 bytes in.
    const auto at = [&](const SDL_Rect& r) { return pixels + static_cast<std::ptrdiff_t>(r.y) * stride + r.x * 4; };
    if (_impl->surface) {
        // Fetched anew for each present, because SDL drops the old surface when the window is
        // resized.
        SDL_Surface* target = SDL_GetWindowSurface(_impl->window);
        if (!target) return;
        // Picture and surface can differ in size around a resize. Clipping to the smaller of both
        // keeps the copy from reading past the one or writing past the other: at a surface width
        // of 640, a rect at x 600 and 100 wide is cut to 40.
        const SDL_Rect bounds{0, 0, std::min(w, target->w), std::min(h, target->h)};
        if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
        // The clipped rects are packed into the front of the same list, leaving out the empty
        // ones. The write position cannot pass the one being read, so no unread rect is
        // overwritten.
        std::size_t kept = 0;
        for (const auto& rect : rects) {
            SDL_Rect r;
            if (!SDL_IntersectRect(&rect, &bounds, &r)) continue;
            auto* into = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(r.y) * target->pitch +
                         r.x * target->format->BytesPerPixel;
            if (SameLayout(target->format->format)) {
                const auto* from = at(r);
                const auto bytes = static_cast<std::size_t>(r.w) * 4;
                for (int row = 0; row < r.h; ++row)
                    std::memcpy(into + static_cast<std::ptrdiff_t>(row) * target->pitch,
                                from + static_cast<std::ptrdiff_t>(row) * stride, bytes);
            } else {
                SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, at(r), stride, target->format->format, into,
                                  target->pitch);
            }
            // Counts bytes of the picture, 4 a pixel, whatever the format of the surface.
            _uploaded += static_cast<std::uint64_t>(r.w) * static_cast<std::uint64_t>(r.h) * 4;
            rects[kept++] = r;
        }
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        rects.resize(kept);
        if (_impl->exposed)  // an expose shows the whole window surface again
            SDL_UpdateWindowSurface(_impl->window);
        else if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(_impl->window, rects.data(), static_cast<int>(rects.size()));
    } else {
        // The texture keeps the picture between frames, so after an expose with no damage the loop
        // below uploads nothing and the old content is just shown again.
        if (!_impl->texture || _impl->textureWidth != w || _impl->textureHeight != h) {
            if (_impl->texture) SDL_DestroyTexture(_impl->texture);
            _impl->texture =
                SDL_CreateTexture(_impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            _impl->textureWidth = w, _impl->textureHeight = h;
            if (!_impl->texture) return;
            rects.assign(1, SDL_Rect{0, 0, w, h});  // a new texture holds nothing yet
        }
        for (const auto& r : rects) {
            SDL_UpdateTexture(_impl->texture, &r, at(r), stride);
            _uploaded += static_cast<std::uint64_t>(r.w) * static_cast<std::uint64_t>(r.h) * 4;
        }
        // What the back buffer holds after a present is undefined, so the whole texture is drawn
        // each time; the rects save only on the upload.
        SDL_RenderClear(_impl->renderer);
        SDL_RenderCopy(_impl->renderer, _impl->texture, nullptr, nullptr);
        SDL_RenderPresent(_impl->renderer);
    }
    // Lowered only here, so a return above for want of a surface or texture leaves it raised and
    // the next frame does not skip presenting.
    _impl->exposed = false;
    ++_presents;
}

namespace {

// Other buttons, such as the side ones, give none, and the event loop drops them.
std::optional<UI::MouseButton> ButtonOf(std::uint8_t sdl) {
    if (sdl == SDL_BUTTON_LEFT) return UI::MouseButton::Left;
    if (sdl == SDL_BUTTON_RIGHT) return UI::MouseButton::Right;
    if (sdl == SDL_BUTTON_MIDDLE) return UI::MouseButton::Middle;
    return std::nullopt;
}

// Both Enter keys become Return. Keys not listed give none and are dropped; typed characters
// arrive as SDL_TEXTINPUT events instead.
std::optional<UI::KeyCode> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return UI::KeyCode::Escape;
        case SDLK_LCTRL:
            return UI::KeyCode::LeftControl;
        case SDLK_BACKQUOTE:
            return UI::KeyCode::BackQuote;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return UI::KeyCode::Return;
        case SDLK_TAB:
            return UI::KeyCode::Tab;
        case SDLK_SPACE:
            return UI::KeyCode::Space;
        case SDLK_BACKSPACE:
            return UI::KeyCode::Backspace;
        default:
            return std::nullopt;
    }
}

// Null when nothing has the focus, when the focused object is no input field, or when the field
// cannot be used at the moment; typing and Backspace then change no text.
std::shared_ptr<UI::InputField> FocusedField(UI::InputSystem& input) {
    auto focused = input.Focused();
    auto field = focused ? focused->GetComponent<UI::InputField>() : nullptr;
    return field && field->IsInteractableNow() ? field : nullptr;
}

void DropLastCodePoint(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // UTF-8 continuation bytes have the form 10xxxxxx, so bytes are removed up to and
        // including the first that is not one. For "é" (C3 A9), A9 goes and the loop continues,
        // then C3 goes and it stops.
        if ((byte & 0xC0) != 0x80) break;
    }
}

}  // namespace

// Aims at the pixel's centre and turns y round: at a height of 600, y 0 becomes 599.5 and y 599
// becomes 0.5. The height is that of the screen facts, which Resized keeps equal to the window's.
UI::Vector2 WindowInput::ToUI(int x, int y) const {
    const auto& screen = UI::Screen::Of(*_engine);
    return {static_cast<float>(x) + 0.5f, static_cast<float>(screen.Height() - y) - 0.5f};
}

void WindowInput::MouseMove(int x, int y) {
    UI::InputSystem::Of(*_engine).PointerMove(ToUI(x, y));
}

void WindowInput::MouseButton(int x, int y, UI::MouseButton button, bool down) {
    auto& input = UI::InputSystem::Of(*_engine);
    const auto at = ToUI(x, y);
    // The move comes first, so the pointer is at the button's point even if no motion event led
    // there.
    input.PointerMove(at);
    if (down)
        input.PointerDown(at, button);
    else
        input.PointerUp(at, button);
}

// The content of the scroll view under the point moves by the wheel's notches.
void WindowInput::Wheel(int x, int y, float dx, float dy) {
    auto hit = UI::InputSystem::Of(*_engine).HitTest(ToUI(x, y));
    // Climbs from the object hit to the nearest active scroll view, so the inner one of two nested
    // views takes the wheel. A view without content ends the search too, and nothing moves.
    for (SceneObject* o = hit.get(); o; o = o->Parent()) {
        auto scroll = o->GetComponent<UI::ScrollRect>();
        if (!scroll || !scroll->IsActiveAndEnabled()) continue;
        auto content = scroll->Content.lock();
        if (!content) return;
        auto position = content->AnchoredPosition();
        if (scroll->Horizontal) position.x += dx * kWheelStep;
        // UI y points up, so a notch away from the user (dy 1) lowers the content by 40 and shows
        // what lies above.
        if (scroll->Vertical) position.y -= dy * kWheelStep;
        content->SetAnchoredPosition(position);
        return;
    }
}

void WindowInput::Key(UI::KeyCode key, bool down, bool repeat) {
    auto& input = UI::InputSystem::Of(*_engine);
    if (!down) {
        input.KeyUp(key);
        return;
    }
    // Handled before the test for repeats, so holding Backspace keeps deleting, while the input
    // system sees a held key go down once.
    if (key == UI::KeyCode::Backspace) {
        if (auto field = FocusedField(input)) {
            auto text = field->Text();
            DropLastCodePoint(text);
            field->SetText(std::move(text));
        }
    }
    if (repeat) return;
    input.KeyDown(key);
    if (key == UI::KeyCode::Escape && OnBack) OnBack();
}

void WindowInput::Text(std::string_view utf8) {
    if (auto field = FocusedField(UI::InputSystem::Of(*_engine)))
        field->SetText(field->Text() + std::string(utf8));
}

void WindowInput::Resized(int width, int height) {
    auto& screen = UI::Screen::Of(*_engine);
    // Changes a copy of the current facts, so those not set here, such as the dpi, stay as they
    // were.
    auto info = screen.Info();
    info.width = width, info.height = height;
    info.orientation = IsPortraitSize(width, height) ? Device::ScreenOrientation::Portrait
                                                     : Device::ScreenOrientation::LandscapeLeft;
    screen.Set(info);
}

void WindowInput::CloseRequested() {
    if (OnClose) OnClose();
}

void GameWindow::HandleEvents() {
    SDL_Event event;
    // Empties the queue, so several moves or resizes that piled up lead to one picture.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                _input.CloseRequested();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    _input.Resized(event.window.data1, event.window.data2);
                    // The resized target no longer holds the picture, so it must be both copied
                    // and shown whole; an expose needs only the showing.
                    _impl->exposed = _impl->copyWhole = true;
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           event.window.event == SDL_WINDOWEVENT_RESTORED ||
                           event.window.event == SDL_WINDOWEVENT_SHOWN) {
                    _impl->exposed = true;
                }
                else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    _input.CloseRequested();
                break;
            case SDL_MOUSEMOTION:
                _input.MouseMove(event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (auto button = ButtonOf(event.button.button))
                    _input.MouseButton(event.button.x, event.button.y, *button,
                                       event.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // With flipped ("natural") scrolling SDL reports the notches with the opposite
                // sign; this turns them back so that Wheel sees one convention.
                const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                _input.Wheel(x, y, sign * static_cast<float>(event.wheel.x),
                             sign * static_cast<float>(event.wheel.y));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (auto key = KeyOf(event.key.keysym.sym))
                    _input.Key(*key, event.type == SDL_KEYDOWN, event.key.repeat != 0);
                break;
            case SDL_TEXTINPUT:
                _input.Text(event.text.text);
                break;
            default:
                break;
        }
    }
}

}  // namespace Platform::Screen
