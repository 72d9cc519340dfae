#pragma once
// The game client's scene and run: the root component that starts the game, the scene object of
// the input trigger, and a driver component that plays the scripted input and quits the game
// through its own quit path (the Quit notice) when the time is up or a signal asked for it.
//
// Scripted input, one action a line (blank lines and lines starting with "#" are skipped):
//   wait N      wait N seconds of game time before the next action (N >= 0, "0.5" allowed)
//   back        press the back key (the Android back button)
//   click NAME  report a click of the button NAME to the input trigger (until the UI exists, no
//               element is pressed: only the click is reported)
//   quit        quit through the game's own quit path
// Header-only, so that the client and the tests share it.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/InputTrigger/Impl/View/InputTriggerView.h"
#include "Platform/CommandLine/CommandLine.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Text/Invariant.h"
#include "Project/ProjectFacade.h"
#include "Project/ProjectMain.h"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Client {

struct ScriptAction {
    enum class Kind { Wait, Back, Click, Quit };
    Kind kind = Kind::Wait;
    double seconds = 0;  // Wait
    std::string name;    // Click
    bool operator==(const ScriptAction&) const = default;
};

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
            return "line " + std::to_string(number) + ": " + std::string(why) + ": " + Platform::QuoteValue(line);
        };
        if (verb == "wait") {
            const auto seconds = Platform::Invariant::ParseDouble(argument);
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0) return bad("wait takes a number of seconds >= 0");
            actions.push_back({ScriptAction::Kind::Wait, *seconds, {}});
        } else if (verb == "back" || verb == "quit") {
            if (!argument.empty()) return bad(verb + " takes no argument");
            actions.push_back({verb == "back" ? ScriptAction::Kind::Back : ScriptAction::Kind::Quit, 0, {}});
        } else if (verb == "click") {
            if (argument.empty()) return bad("click takes a button name");
            actions.push_back({ScriptAction::Kind::Click, 0, argument});
        } else {
            return bad("unknown action");
        }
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
    ClientDriver(double quitAfterSeconds, std::vector<ScriptAction> script)
        : _quitAfter(quitAfterSeconds), _script(std::move(script)) {}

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
            } else if (auto trigger = InputTrigger()) {
                if (action.kind == ScriptAction::Kind::Back) {
                    // The key is seen by the input trigger's update in this frame; what follows
                    // waits for the next frame, so the actions keep their order.
                    trigger->PressBackKey();
                    ++_next;
                    return;
                }
                trigger->OnAnyButtonClicked(action.name);
            }
            ++_next;
        }
    }

private:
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
};

// The first scene of the game.
struct ClientScene {
    std::shared_ptr<Project::ProjectMain> main;
    std::shared_ptr<Engine::InputTrigger::InputTriggerBehaviour> inputTrigger;
    std::shared_ptr<ClientDriver> driver;
};

inline ClientScene BuildClientScene(Platform::GameEngine& engine, double quitAfterSeconds,
                                    std::vector<ScriptAction> script) {
    ClientScene scene;
    // Updated in this order: the driver's input reaches the input trigger in the same frame.
    scene.main = engine.CreateObject("Main")->AddComponent<Project::ProjectMain>();
    scene.driver = engine.CreateObject("ClientDriver")->AddComponent<ClientDriver>(quitAfterSeconds, std::move(script));
    scene.inputTrigger = engine.CreateObject(Engine::InputTrigger::InputTriggerMediator::ObjectName)
                             ->AddComponent<Engine::InputTrigger::InputTriggerBehaviour>();
    return scene;
}

}  // namespace Client
