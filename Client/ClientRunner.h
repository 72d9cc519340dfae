#pragma once
// The game client's scene and run: the root component that starts the game, the scene object of
// the input trigger, and a driver component that plays the scripted input and quits the game
// through its own quit path (the Quit notice) when the time is up or a signal asked for it.
//
// Scripted input, one action a line (blank lines and lines starting with "#" are skipped):
//   wait N             wait N seconds of game time before the next action (N >= 0, "0.5" allowed)
//   back               press the back key (the Android back button)
//   click PATH         press the left button over the element's centre in one frame and release
//                      it in the next, through the hit test (PATH: docs/UI.md; a bare name finds
//                      the one active element of that name)
//   type PATH TEXT     set a text input's text and end the editing as with Return
//   drag PATH DX DY    press at the element's centre, move by DX, DY pixels, release (3 frames)
//   key NAME           press keys for one frame: "escape", "ctrl+backquote", "return", ...
//   dump [PATH]        write the active UI tree (or that subtree) to standard output
//   shot FILE          write the current frame as a PNG picture (drawn offscreen, window or not)
//   await PATH [S]     wait in game time (at most S seconds, 10 by default) until a click would
//                      reach the element
//   quit               quit through the game's own quit path
//   maybe ACTION       the action, for a screen that shows only on some devices: when its
//                      element is missing or cannot be clicked it is skipped without a line
// An action whose element is missing, inactive, not interactable or covered writes one line
// (the action, the quoted path and why) to standard error, and the script goes on.
// Header-only, so that the client and the tests share it.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/InputTrigger/API/InputTriggerView.h"
#include "Platform/CommandLine/CommandLine.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Dump/Dump.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/ProjectFacade.h"
#include "Project/ProjectMain.h"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Client {

struct ScriptAction {
    enum class Kind { Wait, Back, Click, Quit, Type, Drag, Key, Dump, Await, Shot };
    ScriptAction(Kind k = Kind::Wait, double s = 0, std::string n = {})
        : kind(k), seconds(s), name(std::move(n)) {}
    Kind kind = Kind::Wait;
    double seconds = 0;  // Wait, Await (the limit)
    std::string
        name;  // the path of Click, Type, Drag, Dump (empty: all), Await; the keys of Key; Shot's file
    std::string text;      // Type
    float dx = 0, dy = 0;  // Drag's move; Click's offset from the element's centre (screen pixels, y up)
    bool optional = false;  // "maybe": a miss is skipped without a line
    bool operator==(const ScriptAction&) const = default;
};

inline constexpr double kDefaultAwaitSeconds = 10;

// The preloader's play-as-guest button: the start-up waits there for the player's choice.
inline constexpr std::string_view kPlayAsGuestPath =
    "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnPlayAsGuest";

// A run that plays as guest: waits (at most `seconds` of game time) for the guest-or-connect
// choice, presses play as guest, then goes on with `then`.
inline std::vector<ScriptAction> PlayAsGuest(std::vector<ScriptAction> then = {}, double seconds = 30) {
    std::vector<ScriptAction> script{{ScriptAction::Kind::Await, seconds, std::string(kPlayAsGuestPath)},
                                     {ScriptAction::Kind::Click, 0, std::string(kPlayAsGuestPath)}};
    script.insert(script.end(), std::make_move_iterator(then.begin()), std::make_move_iterator(then.end()));
    return script;
}

// "ctrl+backquote" as its keys; empty for a name with an unknown key.
inline std::vector<Platform::UI::KeyCode> ParseKeys(std::string_view name) {
    std::vector<Platform::UI::KeyCode> keys;
    for (;;) {
        const auto plus = name.find('+');
        auto key = Platform::UI::KeyCodeFromName(name.substr(0, plus));
        if (!key) return {};
        keys.push_back(*key);
        if (plus == std::string_view::npos) return keys;
        name = name.substr(plus + 1);
    }
}

// "1280x720" as a width and height (each 1 to 16384); none otherwise.
inline std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = Platform::Invariant::ParseDouble(text.substr(0, x));
    const auto h = Platform::Invariant::ParseDouble(text.substr(x + 1));
    if (!w || !h || *w != std::floor(*w) || *h != std::floor(*h) || *w < 1 || *h < 1 || *w > 16384 ||
        *h > 16384)
        return std::nullopt;
    return std::pair<int, int>{static_cast<int>(*w), static_cast<int>(*h)};
}

// "PATH DX DY": the two numbers after a non-empty path, and where the path ends; none when the
// last two words are not both numbers.
struct TrailingNumbers {
    std::size_t at = 0;
    double dx = 0, dy = 0;
};
inline std::optional<TrailingNumbers> TrailingPair(std::string_view argument) {
    const auto last = argument.rfind(' ');
    if (last == std::string_view::npos || last == 0) return std::nullopt;
    const auto middle = argument.rfind(' ', last - 1);
    if (middle == std::string_view::npos || middle == 0) return std::nullopt;
    const auto dx = Platform::Invariant::ParseDouble(argument.substr(middle + 1, last - middle - 1));
    const auto dy = Platform::Invariant::ParseDouble(argument.substr(last + 1));
    if (!dx || !dy) return std::nullopt;
    const auto end = argument.find_last_not_of(' ', middle);
    if (end == std::string_view::npos) return std::nullopt;
    return TrailingNumbers{end + 1, *dx, *dy};
}

// The actions of a script text; a one-line error (naming the line) for anything else.
inline std::optional<std::string> ParseScript(std::string_view text, std::vector<ScriptAction>& actions) {
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#') continue;
        std::string argument;
        std::getline(words >> std::ws, argument);
        while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t')) argument.pop_back();
        const auto bad = [&](std::string_view why) {
            return "line " + std::to_string(number) + ": " + std::string(why) + ": " +
                   Platform::QuoteValue(line);
        };
        const bool optional = verb == "maybe";
        if (optional) {
            std::istringstream rest(argument);
            if (!(rest >> verb) || verb == "maybe") return bad("maybe takes an action");
            // A bare "maybe click" leaves the stream at its end, where getline keeps the old text.
            argument.clear();
            std::getline(rest >> std::ws, argument);
        }
        const auto count = actions.size();
        if (verb == "wait") {
            const auto seconds = Platform::Invariant::ParseDouble(argument);
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
                return bad("wait takes a number of seconds >= 0");
            actions.push_back({ScriptAction::Kind::Wait, *seconds, {}});
        } else if (verb == "back" || verb == "quit") {
            if (!argument.empty()) return bad(verb + " takes no argument");
            actions.push_back({verb == "back" ? ScriptAction::Kind::Back : ScriptAction::Kind::Quit, 0, {}});
        } else if (verb == "click") {
            if (argument.empty()) return bad("click takes a button name");
            // "click PATH DX DY": two numbers after the path are an offset from its centre.
            ScriptAction action{ScriptAction::Kind::Click, 0, argument};
            if (const auto offset = TrailingPair(argument)) {
                if (!std::isfinite(offset->dx) || !std::isfinite(offset->dy))
                    return bad("click takes a path and, optionally, two numbers");
                action.name = argument.substr(0, offset->at);
                action.dx = static_cast<float>(offset->dx), action.dy = static_cast<float>(offset->dy);
            }
            actions.push_back(std::move(action));
        } else if (verb == "type") {
            const auto space = argument.find(' ');
            if (argument.empty() || space == std::string::npos) return bad("type takes a path and a text");
            ScriptAction action{ScriptAction::Kind::Type, 0, argument.substr(0, space)};
            action.text = argument.substr(argument.find_first_not_of(' ', space));
            actions.push_back(std::move(action));
        } else if (verb == "drag") {
            const auto move = TrailingPair(argument);
            if (!move || !std::isfinite(move->dx) || !std::isfinite(move->dy))
                return bad("drag takes a path and two numbers");
            ScriptAction action{ScriptAction::Kind::Drag, 0, argument.substr(0, move->at)};
            action.dx = static_cast<float>(move->dx), action.dy = static_cast<float>(move->dy);
            actions.push_back(std::move(action));
        } else if (verb == "key") {
            if (argument.empty() || ParseKeys(argument).empty())
                return bad("key takes key names joined by +");
            actions.push_back({ScriptAction::Kind::Key, 0, argument});
        } else if (verb == "dump") {
            actions.push_back({ScriptAction::Kind::Dump, 0, argument});
        } else if (verb == "shot") {
            if (argument.empty()) return bad("shot takes a file name");
            actions.push_back({ScriptAction::Kind::Shot, 0, argument});
        } else if (verb == "await") {
            if (argument.empty()) return bad("await takes a path and a number of seconds");
            double limit = kDefaultAwaitSeconds;
            std::string path = argument;
            if (const auto space = argument.rfind(' '); space != std::string::npos) {
                if (auto seconds = Platform::Invariant::ParseDouble(argument.substr(space + 1))) {
                    if (!std::isfinite(*seconds) || *seconds < 0)
                        return bad("await takes a path and a number of seconds");
                    limit = *seconds;
                    path = argument.substr(0, argument.find_last_not_of(' ', space) + 1);
                }
            }
            actions.push_back({ScriptAction::Kind::Await, limit, path});
        } else {
            return bad("unknown action");
        }
        if (optional && actions.size() > count) actions.back().optional = true;
    }
    return std::nullopt;
}

// Set from a signal handler (SIGINT, SIGTERM): the driver quits at the next frame.
inline std::atomic<bool>& QuitSignalled() {
    static std::atomic<bool> signalled{false};
    return signalled;
}

// Plays the script and quits the game when asked to: at `quitAfterSeconds` of game time (0: never),
// on a signal, or by the script.
class ClientDriver : public Platform::Component {
public:
    ClientDriver(double quitAfterSeconds, std::vector<ScriptAction> script, std::ostream* out = &std::cout,
                 std::ostream* err = &std::cerr)
        : _quitAfter(quitAfterSeconds), _script(std::move(script)), _out(out), _err(err) {}

    // Why a click at the element's centre would not reach it, or nothing when it would.
    static std::optional<std::string> WhyNotClickable(Platform::GameEngine& engine, const std::string& path,
                                                      std::shared_ptr<Platform::SceneObject>* found = nullptr,
                                                      Platform::UI::Vector2* point = nullptr,
                                                      Platform::UI::Vector2 offset = {}) {
        namespace UI = Platform::UI;
        auto result = UI::FindElement(engine, path);
        if (!result.object) return result.error;
        auto& object = *result.object;
        if (!object.IsActiveInHierarchy()) return std::string("the element is inactive");
        auto rect = UI::RectOf(object);
        if (!rect) return std::string("the element has no rect");
        for (const auto& c : object.Components())
            if (auto* selectable = dynamic_cast<const UI::Selectable*>(c.get());
                selectable && !selectable->IsInteractableNow())
                return std::string("the element is not interactable");
        auto& input = UI::InputSystem::Of(engine);
        if (!input.IsEventSystemEnabled()) return std::string("the pointer event system is off");
        const auto camera = UI::MainCamera(engine);
        auto centre = UI::ScreenCenterOf(*rect, camera.get());
        const bool offCentre = offset.x != 0 || offset.y != 0;
        centre = {centre.x + offset.x, centre.y + offset.y};
        const auto hit = input.HitTest(centre);
        if (!hit) return std::string(offCentre ? "nothing takes a click at that offset" : "nothing takes a click at its centre");
        if (hit.get() != &object && !hit->IsChildOf(object))
            return (offCentre ? "another element takes a click at that offset: \"" : "another element covers it: \"") +
                   hit->Path() + "\"";
        if (found) *found = result.object;
        if (point) *point = centre;
        return std::nullopt;
    }

    // How many actions have been played.
    std::size_t Played() const { return _next; }
    bool HasAskedToQuit() const { return _quitAsked; }

    // The game's own quit path: the Quit notice, whose command asks the engine to quit; without a
    // game facade the engine is asked directly.
    void AskToQuit() {
        if (_quitAsked) return;
        _quitAsked = true;
        if (auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>()) {
            facade->SendNotice(Engine::App::ApplicationNoticeKey::Quit);
        }
        if (auto* engine = GetEngine(); engine && !engine->IsQuitRequested()) engine->Quit();
    }

protected:
    void Update() override {
        auto* engine = GetEngine();
        if (!engine || _quitAsked) return;
        if (QuitSignalled().load() || (_quitAfter > 0 && engine->Time() >= _quitAfter)) {
            AskToQuit();
            return;
        }
        while (_next < _script.size() && !_quitAsked) {
            const ScriptAction& action = _script[_next];
            if (action.kind == ScriptAction::Kind::Wait) {
                if (!_waitUntil) _waitUntil = engine->Time() + action.seconds;
                if (engine->Time() < *_waitUntil) return;
                _waitUntil.reset();
            } else if (action.kind == ScriptAction::Kind::Quit) {
                ++_next;
                AskToQuit();
                return;
            } else if (action.kind != ScriptAction::Kind::Back) {
                if (!PlayUIAction(*engine, action)) return;  // goes on in the next frame
            } else if (auto trigger = InputTrigger()) {
                if (action.kind == ScriptAction::Kind::Back) {
                    // The key is seen by the input trigger's update in this frame; what follows
                    // waits for the next frame, so the actions keep their order.
                    trigger->PressBackKey();
                    ++_next;
                    return;
                }
            }
            ++_next;
        }
    }

private:
    const char* Verb(ScriptAction::Kind kind) const {
        switch (kind) {
            case ScriptAction::Kind::Click:
                return "click";
            case ScriptAction::Kind::Type:
                return "type";
            case ScriptAction::Kind::Drag:
                return "drag";
            case ScriptAction::Kind::Key:
                return "key";
            case ScriptAction::Kind::Dump:
                return "dump";
            case ScriptAction::Kind::Await:
                return "await";
            case ScriptAction::Kind::Shot:
                return "shot";
            default:
                return "action";
        }
    }
    void Fail(const ScriptAction& action, const std::string& why) {
        if (_err && !action.optional)
            *_err << "heathmoor: --input: " << Verb(action.kind) << " " << Platform::UI::QuoteCut(action.name)
                  << ": " << why << "\n";
    }

    // Plays one frame of a UI action; true when it is done (the next action may run at once).
    bool PlayUIAction(Platform::GameEngine& engine, const ScriptAction& action) {
        namespace UI = Platform::UI;
        auto& input = UI::InputSystem::Of(engine);
        switch (action.kind) {
            case ScriptAction::Kind::Dump: {
                if (action.name.empty()) {
                    if (_out) *_out << UI::DumpTree(engine) << std::flush;
                    return true;
                }
                auto found = UI::FindElement(engine, action.name);
                if (!found.object)
                    Fail(action, found.error);
                else if (_out)
                    *_out << UI::DumpTree(engine, found.object.get()) << std::flush;
                return true;
            }
            case ScriptAction::Kind::Shot: {
                auto& renderer = Platform::Screen::Renderer::Of(engine);
                renderer.Render();
                std::string error;
                if (!renderer.WritePng(action.name, &error)) Fail(action, error);
                return true;
            }
            case ScriptAction::Kind::Key: {
                const auto keys = ParseKeys(action.name);
                if (_stage == 0) {
                    for (auto key : keys) input.KeyDown(key);
                    for (auto key : keys)
                        if (key == UI::KeyCode::Escape || key == UI::KeyCode::Back)
                            if (auto trigger = InputTrigger()) trigger->PressBackKey();
                    _stage = 1;
                    return false;
                }
                for (auto key : keys) input.KeyUp(key);
                _stage = 0;
                return true;
            }
            case ScriptAction::Kind::Await: {
                if (!_waitUntil) _waitUntil = engine.Time() + action.seconds;
                auto why = WhyNotClickable(engine, action.name);
                if (!why) {
                    _waitUntil.reset();
                    return true;
                }
                if (engine.Time() < *_waitUntil) return false;
                _waitUntil.reset();
                Fail(action,
                     "not clickable after " + Platform::Invariant::ToString(action.seconds) + " s: " + *why);
                return true;
            }
            case ScriptAction::Kind::Type: {
                auto found = UI::FindElement(engine, action.name);
                auto field = found.object ? found.object->GetComponent<UI::InputField>() : nullptr;
                if (!found.object)
                    Fail(action, found.error);
                else if (!field)
                    Fail(action, "the element is no text input");
                else if (!field->IsInteractableNow())
                    Fail(action, "the element is not interactable");
                else {
                    field->Focus();
                    field->SetText(action.text);
                    field->EndEditing(true);
                }
                return true;
            }
            case ScriptAction::Kind::Click:
            case ScriptAction::Kind::Drag: {
                if (_stage == 0) {
                    const Platform::UI::Vector2 offset =
                        action.kind == ScriptAction::Kind::Click ? Platform::UI::Vector2{action.dx, action.dy}
                                                                 : Platform::UI::Vector2{};
                    if (auto why = WhyNotClickable(engine, action.name, nullptr, &_point, offset)) {
                        Fail(action, *why);
                        return true;
                    }
                    input.PointerMove(_point);
                    input.PointerDown(_point);
                    _stage = 1;
                    return false;
                }
                if (action.kind == ScriptAction::Kind::Drag && _stage == 1) {
                    _point = {_point.x + action.dx, _point.y + action.dy};
                    input.PointerMove(_point);
                    _stage = 2;
                    return false;
                }
                input.PointerUp(_point);
                _stage = 0;
                return true;
            }
            default:
                return true;
        }
    }

    std::shared_ptr<Engine::InputTrigger::InputTriggerBehaviour> InputTrigger() const {
        auto* engine = GetEngine();
        auto object = engine ? engine->Find(Engine::InputTrigger::InputTriggerMediator::ObjectName) : nullptr;
        return object ? object->GetComponent<Engine::InputTrigger::InputTriggerBehaviour>() : nullptr;
    }

    double _quitAfter;
    std::vector<ScriptAction> _script;
    std::size_t _next = 0;
    std::optional<double> _waitUntil;
    bool _quitAsked = false;
    std::ostream* _out;
    std::ostream* _err;
    int _stage = 0;
    Platform::UI::Vector2 _point;
};

// Writes the last frame the player saw as a PNG picture when the quit begins, before the game
// tears its screens down: with a window the picture it showed last, headless the scene as it stands.
class QuitPicture : public Platform::Component {
public:
    QuitPicture(std::string path, bool windowShows, std::ostream* err = &std::cerr)
        : _path(std::move(path)), _windowShows(windowShows), _err(err) {}

protected:
    void Awake() override {
        auto* engine = GetEngine();
        _hook = engine->AddFrameHook(Platform::GameEngine::HookPhase::Quit, [this, engine] { Write(*engine); });
    }
    void OnDestroy() override {
        if (auto* engine = GetEngine()) engine->RemoveFrameHook(_hook);
    }

private:
    void Write(Platform::GameEngine& engine) {
        auto& renderer = Platform::Screen::Renderer::Of(engine);
        if (!_windowShows || renderer.DrawCount() == 0) renderer.Render();
        std::string error;
        if (!renderer.WritePng(_path, &error) && _err) *_err << "heathmoor: --screenshot: " << error << "\n";
    }
    std::string _path;
    bool _windowShows;
    std::ostream* _err;
    std::uint64_t _hook = 0;
};

// The first scene of the game.
struct ClientScene {
    std::shared_ptr<Project::ProjectMain> main;
    std::shared_ptr<Engine::InputTrigger::InputTriggerBehaviour> inputTrigger;
    std::shared_ptr<ClientDriver> driver;
};

// The packaged start scene: "MainCamera", "VeltraUI" with the kit's root and its splash picture,
// and the other fixed objects that exist at start.
inline constexpr std::string_view kStartSceneTemplate = "UI/StartScene";

inline ClientScene BuildClientScene(Platform::GameEngine& engine, double quitAfterSeconds,
                                    std::vector<ScriptAction> script, std::ostream* out = &std::cout,
                                    std::ostream* err = &std::cerr) {
    ClientScene scene;
    Platform::UI::TemplateRegistry::Shared().InstantiateScene(engine, kStartSceneTemplate);
    // Updated in this order: the driver's input reaches the input trigger in the same frame.
    scene.main = engine.CreateObject("Main")->AddComponent<Project::ProjectMain>();
    scene.driver = engine.CreateObject("ClientDriver")
                       ->AddComponent<ClientDriver>(quitAfterSeconds, std::move(script), out, err);
    scene.inputTrigger = engine.CreateObject(Engine::InputTrigger::InputTriggerMediator::ObjectName)
                             ->AddComponent<Engine::InputTrigger::InputTriggerBehaviour>();
    // Every button click reaches the input trigger with the button's name.
    std::weak_ptr<Engine::InputTrigger::InputTriggerBehaviour> trigger = scene.inputTrigger;
    Platform::UI::InputSystem::Of(engine).AnyButtonClicked = [trigger](const std::string& name) {
        if (auto t = trigger.lock(); t && t->IsAlive()) t->OnAnyButtonClicked(name);
    };
    return scene;
}

}  // namespace Client
