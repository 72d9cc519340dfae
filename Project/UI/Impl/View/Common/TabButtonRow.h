#pragma once
// The tab buttons of a tabbed popup: each button has a tab name, a picture and a caption; the
// button of the current tab shows the active picture, a light frame and a bold white caption,
// every other one the inactive picture and the tab brown caption. A click reports the button's
// tab name.
//
// Template settings of the owning behaviour: the parts "tab{i}" (a button, i from 0), the settings
// "tab{i}.name", the parts "tab{i}.image" and "tab{i}.text", and "activeSprite", "inactiveSprite".
//
//     _tabs.Wire(parts, [this](const std::string& tab) { OpenTab(tab); });
//     _tabs.Paint("Messages");   // none paints every button inactive
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

class TabButtonRow {
public:
    struct TabButton {
        std::string Name;
        std::shared_ptr<Platform::UI::Image> Image;
        std::shared_ptr<Platform::UI::Text> Text;
        std::shared_ptr<Platform::UI::Button> Button;
        std::uint64_t Listener = 0;
    };

    // `ownImage`: a button without a "tab{i}.image" part takes the image on the button itself.
    void Wire(const Platform::UI::PartBinder& parts, std::function<void(const std::string&)> onClick,
              bool ownImage = false);
    void Paint(const std::optional<std::string>& tabName) const;
    // Drops the click listeners and the buttons.
    void Unwire();

    const std::vector<TabButton>& Buttons() const { return _buttons; }

private:
    std::vector<TabButton> _buttons;
    std::string _activeSprite, _inactiveSprite;
};

}  // namespace Project::UI
