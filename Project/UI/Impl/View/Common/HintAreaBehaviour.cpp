/*
 * Shows a hint for an area of the UI by handing a filled ShowHintNotice to PointerEnterAction. The
 * hint's settings come from the template in WireParts or from code through Configure, and the
 * later call wins. Show starts a routine that may wait first; at most one is kept as pending, and
 * a new Show or the pointer leaving cancels it.
 */
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Core/UI.h"

namespace Project::UI {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<HintAreaBehaviour>(HintAreaBehaviour::ClassName);
    return true;
}();

// A missing setting gives the fallback silently; one that doesn't parse gives it with a warning.
float FloatSetting(const Platform::UI::PartBinder& parts, const char* name, float fallback) {
    const auto text = parts.Setting(name);
    if (!text) return fallback;
    if (const auto value = Platform::Invariant::ParseSingle(*text)) return *value;
    Engine::Utils::Log::Warn("The hint area setting {0} is not a number: {1}", name, *text);
    return fallback;
}
bool BoolSetting(const Platform::UI::PartBinder& parts, const char* name) {
    // Just the exact text "true" counts: "True" or "1" reads as false.
    return parts.Setting(name).value_or("false") == "true";
}
}  // namespace

void HintAreaBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    if (auto text = parts.Setting("hintText")) ChangeMessage(*text);
    _hintTitle = parts.Setting("hintTitle").value_or("");
    _hintLifetime = FloatSetting(parts, "hintLifetime", 5);
    _size = {FloatSetting(parts, "width", 400), FloatSetting(parts, "height", 120)};
    _isTailTop = BoolSetting(parts, "isTailTop");
    _isClickAllowed = BoolSetting(parts, "isClickAllowed");
}

void HintAreaBehaviour::Configure(std::string title, float lifetime, Platform::Scene::Vector2 size,
                                  bool isTailTop, bool isClickAllowed) {
    _hintTitle = std::move(title);
    _hintLifetime = lifetime;
    _size = size;
    _isTailTop = isTailTop;
    _isClickAllowed = isClickAllowed;
}

void HintAreaBehaviour::OnPointerDown(const Platform::UI::PointerEventData&) {
    if (_isClickAllowed) Show(0);
}

void HintAreaBehaviour::OnPointerExit(const Platform::UI::PointerEventData&) {
    CancelPending();
    if (PointerExitAction) PointerExitAction();
}

void HintAreaBehaviour::CancelPending() {
    if (_pending.IsRunning()) StopRoutine(_pending);
    _pending = {};
}

void HintAreaBehaviour::Show(float delay) {
    if (!_isEnabled) return;
    CancelPending();
    auto started = StartRoutine(DelayedShow(delay));
    // A show without a delay has already run to its end here.
    if (started.IsRunning()) _pending = started;
}

Platform::Routine HintAreaBehaviour::DelayedShow(float delay) {
    if (delay > 0) co_await Platform::WaitSeconds{delay};
    // Cleared before the action runs, so a CancelPending called from inside it doesn't stop this
    // very routine.
    _pending = {};
    if (!PointerEnterAction) co_return;
    auto rect = Object() ? Platform::UI::RectOf(*Object()) : nullptr;
    const Platform::Scene::Vector3 position = rect ? rect->Position() : Platform::Scene::Vector3{};
    // Half the area's height, the distance from its middle to its edge: an area 40 high gives 20.
    const float offset = rect ? rect->Size().y * 0.5f : 0.0f;
    PointerEnterAction(GameUI::ShowHintNotice(_hintTitle, MessageTerm(), _size, position, _hintLifetime,
                                              offset, _isTailTop));
}

}  // namespace Project::UI
