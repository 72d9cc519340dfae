/*
 * Collects console output in a small buffer and shows it in an overlay panel. The listener set up
 * in Awake writes to the shared Lines under its lock, and Update copies them to the text widget
 * when they have changed and the panel is open. ConsoleMediator creates the view when it is
 * registered and destroys it when it is removed.
 */
#include "Engine/UI/Impl/View/Console.h"

#include "Engine/UI/API/ConsoleCommands.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Console/Console.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Kit/AnimationKit.h"

namespace Engine::UI {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<ConsoleBehaviour>(ConsoleBehaviour::ClassName);
    return true;
}();
}  // namespace

void InitializeConsoleCommand::Execute() {
    // A repeated command leaves the installed console as it is.
    if (HasExtension<ConsoleExtension>()) return;
    InstallExtension<ConsoleExtension>();
}

// ---- the view ----

void ConsoleBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _panel = parts.Object("panel");
    _text = parts.Get<Platform::UI::Text>("lines");
}

void ConsoleBehaviour::Awake() {
    // An action assigned before Awake is kept; the built-in toggle is only the default.
    if (!ToggleAction) ToggleAction = [this] { Toggle(); };
    // Console lines may come from any thread; the view takes them over in its update.
    std::weak_ptr<Lines> lines = _lines;
    // Captures the buffer weakly and not the view, so a call that arrives after the view has gone
    // finds nothing to write to.
    _listener = Platform::Console::AddListener([lines](Platform::ConsoleKind, const std::string& text) {
        auto shared = lines.lock();
        if (!shared) return;
        std::lock_guard guard(shared->lock);
        // The buffer keeps the newest MaxLines entries: with 20 held, the 21st pushes out the
        // oldest.
        shared->lines.push_back(text);
        while (shared->lines.size() > MaxLines) shared->lines.pop_front();
        shared->changed = true;
    });
}

void ConsoleBehaviour::Update() {
    auto& input = Platform::UI::InputSystem::Of(*GetEngine());
    if (input.GetKey(Platform::UI::KeyCode::LeftControl) &&
        input.GetKeyDown(Platform::UI::KeyCode::BackQuote) && ToggleAction)
        ToggleAction();
    // Returning before the flag is read leaves it set, so lines that arrive while the panel is
    // closed are not lost to the display.
    if (!_text || !IsOpen()) return;
    std::string shown;
    {
        // The lock covers only the copying; SetText runs after it is released, so threads that
        // write to the console do not wait for the widget.
        std::lock_guard guard(_lines->lock);
        if (!_lines->changed) return;
        _lines->changed = false;
        for (const auto& line : _lines->lines) shown += line + "\n";
    }
    _text->SetText(std::move(shown));
}

bool ConsoleBehaviour::IsOpen() const {
    return _panel && _panel->IsActiveSelf();
}

void ConsoleBehaviour::Toggle() {
    if (!_panel) return;
    _panel->SetActive(!_panel->IsActiveSelf());
    if (_panel->IsActiveSelf()) {
        std::lock_guard guard(_lines->lock);
        // Forces a refill on the next update after opening, even if no line has arrived since.
        _lines->changed = true;
    }
}

void ConsoleBehaviour::OnDestroy() {
    Platform::Console::RemoveListener(_listener);
    ToggleAction = nullptr;
    _panel = nullptr;
    _text = nullptr;
}

// ---- the mediator ----

void ConsoleMediator::OnRegister() {
    Mediator::OnRegister();
    Platform::GameEngine* engine = Platform::GameEngine::Current();
    auto& templates = Platform::UI::TemplateRegistry::Shared();
    const auto tree = templates.Find(TemplateName);
    if (!engine || !tree) {
        Utils::Log::Error("The object template \"{0}\" has not been found", SceneObjectName::Console);
        return;
    }
    auto root = Platform::UI::AnimationKit::Of(*engine).RootContainer();
    ViewComponent = Platform::UI::Instantiate(*engine, tree, root.get());
}

void ConsoleMediator::OnRemove() {
    // The view may already have been destroyed elsewhere, hence the IsAlive test.
    if (ViewComponent && ViewComponent->IsAlive()) ViewComponent->DestroyImmediate();
    ViewComponent = nullptr;
    Mediator::OnRemove();
}

}  // namespace Engine::UI
