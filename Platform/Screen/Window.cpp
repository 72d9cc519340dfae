#include "Platform/Screen/Window.h"

#include "Platform/Console/Console.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace Platform::Screen {

struct GameWindow::Impl {
    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    bool exposed = true;
    std::uint64_t shownDraws = ~0ull;
};

bool IsPortraitSize(int width, int height) {
    return height > width;
}

bool GameWindow::DisplayAvailable() {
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
    if (!std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    const auto& screen = UI::Screen::Of(engine);
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    screen.Width(), screen.Height(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // No vsync: presenting never holds up the engine's own frame pacing.
    impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    if (!impl->renderer) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    return std::unique_ptr<GameWindow>(new GameWindow(engine, std::move(impl)));
}

GameWindow::GameWindow(GameEngine& engine, std::unique_ptr<Impl> impl)
    : _engine(&engine), _impl(std::move(impl)), _input(engine) {
    _hook = engine.AddFrameHook(GameEngine::HookPhase::BeginFrame, [this] { Frame(); });
}

GameWindow::~GameWindow() {
    _engine->RemoveFrameHook(_hook);
    SDL_StopTextInput();
}

void GameWindow::Frame() {
    HandleEvents();
    const bool drew = Renderer::Of(*_engine).Render();
    Present(drew);
}

void GameWindow::Present(bool force) {
    auto& renderer = Renderer::Of(*_engine);
    if (!force && !_impl->exposed) return;
    if (!renderer.Data()) return;
    const int w = renderer.Width(), h = renderer.Height();
    if (!_impl->texture || _impl->textureWidth != w || _impl->textureHeight != h) {
        if (_impl->texture) SDL_DestroyTexture(_impl->texture);
        _impl->texture =
            SDL_CreateTexture(_impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        _impl->textureWidth = w, _impl->textureHeight = h;
        _impl->shownDraws = ~0ull;
        if (!_impl->texture) return;
    }
    if (_impl->shownDraws != renderer.DrawCount()) {
        SDL_UpdateTexture(_impl->texture, nullptr, renderer.Data(), renderer.Stride());
        _impl->shownDraws = renderer.DrawCount();
    }
    SDL_RenderClear(_impl->renderer);
    SDL_RenderCopy(_impl->renderer, _impl->texture, nullptr, nullptr);
    SDL_RenderPresent(_impl->renderer);
    _impl->exposed = false;
    ++_presents;
}

namespace {

std::optional<UI::MouseButton> ButtonOf(std::uint8_t sdl) {
    if (sdl == SDL_BUTTON_LEFT) return UI::MouseButton::Left;
    if (sdl == SDL_BUTTON_RIGHT) return UI::MouseButton::Right;
    if (sdl == SDL_BUTTON_MIDDLE) return UI::MouseButton::Middle;
    return std::nullopt;
}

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

std::shared_ptr<UI::InputField> FocusedField(UI::InputSystem& input) {
    auto focused = input.Focused();
    auto field = focused ? focused->GetComponent<UI::InputField>() : nullptr;
    return field && field->IsInteractableNow() ? field : nullptr;
}

void DropLastCodePoint(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) break;
    }
}

}  // namespace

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
    input.PointerMove(at);
    if (down)
        input.PointerDown(at, button);
    else
        input.PointerUp(at, button);
}

// The content of the scroll view under the point moves by the wheel's notches.
void WindowInput::Wheel(int x, int y, float dx, float dy) {
    auto hit = UI::InputSystem::Of(*_engine).HitTest(ToUI(x, y));
    for (SceneObject* o = hit.get(); o; o = o->Parent()) {
        auto scroll = o->GetComponent<UI::ScrollRect>();
        if (!scroll || !scroll->IsActiveAndEnabled()) continue;
        auto content = scroll->Content.lock();
        if (!content) return;
        auto position = content->AnchoredPosition();
        if (scroll->Horizontal) position.x += dx * kWheelStep;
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
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                _input.CloseRequested();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    _input.Resized(event.window.data1, event.window.data2);
                else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                    _impl->exposed = true;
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
