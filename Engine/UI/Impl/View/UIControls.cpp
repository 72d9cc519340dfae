/*
 * Provides a button that switches between two images and a text field that adapts its height to
 * its text. Both subscribe to an event in Awake with a weak pointer to themselves, so an event
 * that arrives after the control has gone has no effect.
 */
#include "Engine/UI/API/UIControls.h"

namespace Engine::UI {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<ToggleButton>("ToggleButton");
    return true;
}();
}  // namespace

void ToggleButton::WireParts(const Platform::UI::PartBinder& parts) {
    _imgOn = parts.Object("imgOn");
    _imgOff = parts.Object("imgOff");
}

void ToggleButton::Awake() {
    _button = Object()->GetComponent<Platform::UI::Button>();
    // Without a Button on the same object the toggle does not react to clicks.
    if (!_button) return;
    std::weak_ptr<ToggleButton> self = std::static_pointer_cast<ToggleButton>(shared_from_this());
    _listener = _button->OnClick.Add([self] {
        if (auto toggle = self.lock(); toggle && toggle->IsAlive()) toggle->Click();
    });
}

void ToggleButton::OnDestroy() {
    // The listener must be removed while _button is still held.
    if (_button) _button->OnClick.Remove(_listener);
    _button = nullptr;
    _imgOn = nullptr;
    _imgOff = nullptr;
}

void ToggleButton::Render() {
    // The images are set to opposite states, so one is active at a time when both are wired.
    if (_imgOn) _imgOn->SetActive(_isOn);
    if (_imgOff) _imgOff->SetActive(!_isOn);
}

void ResizableTextField::Awake() {
    std::weak_ptr<ResizableTextField> self = std::static_pointer_cast<ResizableTextField>(shared_from_this());
    _listener = TextChanged.Add([self](const std::string&) {
        if (auto field = self.lock(); field && field->IsAlive()) field->Resize();
    });
}

void ResizableTextField::Resize() {
    auto rect = Rect();
    if (!rect) return;
    const auto size = rect->Size();
    // The width stays and only the height follows the text: a 200 x 40 field whose text needs 65
    // at width 200 becomes 200 x 65.
    rect->SetSize({size.x, PreferredHeight(size.x)});
}

}  // namespace Engine::UI
