/*
 * Finds a popup's tab buttons by numbered parts, hooks their clicks to one callback and draws one
 * of them as open. Wire has to run before Paint, since Paint walks the button list and uses the
 * two sprite names that Wire stores. Unwire drops the listeners, and Wire starts with it, so
 * wiring the row again does not make a button report its click twice.
 */
#include "Project/UI/Impl/View/Common/TabButtonRow.h"

#include "Project/GameUI/API/TextColorConfig.h"

namespace Project::UI {

namespace {
// The frame of the open tab; a template's own outline (another colour) is left as it is.
constexpr Platform::Color kOpenTabFrame{1.0f, 0.93f, 0.55f, 1.0f};
// Exact float comparison is enough here, because Paint copies the constant into the frame
// unchanged.
bool IsOpenTabFrame(const Platform::Color& c) {
    return c.r == kOpenTabFrame.r && c.g == kOpenTabFrame.g && c.b == kOpenTabFrame.b && c.a == kOpenTabFrame.a;
}
}  // namespace

void TabButtonRow::Wire(const Platform::UI::PartBinder& parts, std::function<void(const std::string&)> onClick,
                        bool ownImage) {
    Unwire();
    for (int i = 0;; ++i) {
        const std::string part = "tab" + std::to_string(i);
        auto object = parts.Object(part);
        // The first missing index ends the search: with tab0, tab1 and tab3, only two buttons are
        // taken.
        if (!object) break;
        TabButton button;
        button.Name = parts.Setting(part + ".name").value_or(std::string());
        button.Image = parts.Get<Platform::UI::Image>(part + ".image");
        if (!button.Image && ownImage) button.Image = object->GetComponent<Platform::UI::Image>();
        button.Text = parts.Get<Platform::UI::Text>(part + ".text");
        button.Button = object->GetComponent<Platform::UI::Button>();
        if (button.Button && onClick) {
            // The listener keeps its own copy of the name, as the button itself is moved into the
            // list below.
            const std::string name = button.Name;
            button.Listener = button.Button->AddClickListener([onClick, name] { onClick(name); });
        }
        _buttons.push_back(std::move(button));
    }
    _activeSprite = parts.Setting("activeSprite").value_or(std::string());
    _inactiveSprite = parts.Setting("inactiveSprite").value_or(std::string());
}

void TabButtonRow::Paint(const std::optional<std::string>& tabName) const {
    for (const TabButton& button : _buttons) {
        const bool active = tabName && button.Name == *tabName;
        if (button.Image) button.Image->SetSprite(active ? _activeSprite : _inactiveSprite);
        if (button.Text) {
            button.Text->SetColor(active ? TextColorConfig::TextWhite().Color() : TextColorConfig::TextTabBrown().Color());
            button.Text->SetBold(active);
        }
        // The open tab is marked by more than colours (which a colour-blind player or a dim
        // screen may not tell apart): a light frame round its button and a bold caption.
        if (button.Image && button.Image->Object()) {
            auto* object = button.Image->Object();
            auto frame = object->GetComponent<Platform::UI::Outline>();
            // A frame is added only when a tab without one opens, then switched on and off: going
            // from tab A to tab B disables A's frame and gives B its own.
            if (!frame && active) {
                frame = object->AddComponent<Platform::UI::Outline>();
                frame->EffectColor = kOpenTabFrame;
                frame->EffectDistance = {3, -3};
            }
            if (frame && IsOpenTabFrame(frame->EffectColor)) frame->SetEnabled(active);
        }
    }
}

void TabButtonRow::Unwire() {
    for (TabButton& button : _buttons)
        if (button.Button) button.Button->RemoveClickListener(button.Listener);
    _buttons.clear();
}

}  // namespace Project::UI
