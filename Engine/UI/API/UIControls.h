#pragma once
// Small shared controls of the views: the two-state ToggleButton, the hint area's term holder,
// and ResizableTextField, a text whose height follows its content.
#include "Platform/Engine/SceneObject.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::UI {

// A two-state button: the on image is active exactly while IsOn, the off image while not. A click
// of the button on the same object flips the state. The images are not redrawn at creation: until
// the first write of IsOn or the first click they show as the template has them.
class ToggleButton : public Platform::UI::ViewBehaviour {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) {
        _isOn = on;
        Render();
    }
    // What a click of its button does.
    void Click() {
        _isOn = !_isOn;
        Render();
    }
    void SetImages(std::shared_ptr<Platform::SceneObject> on, std::shared_ptr<Platform::SceneObject> off) {
        _imgOn = std::move(on);
        _imgOff = std::move(off);
    }

    // Parts "imgOn" and "imgOff".
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Render();
    std::shared_ptr<Platform::SceneObject> _imgOn;
    std::shared_ptr<Platform::SceneObject> _imgOff;
    bool _isOn = false;
    std::shared_ptr<Platform::UI::Button> _button;
    std::uint64_t _listener = 0;
};

// An area that shows a hint; ChangeMessage sets the hint's localization term. The game's hint area
// derives from it and sends the tooltip.
class HintAreaBehaviour : public Platform::UI::ViewBehaviour {
public:
    void ChangeMessage(std::string term) { _term = std::move(term); }
    const std::string& MessageTerm() const { return _term; }

private:
    std::string _term;
};

// A text field whose height follows its text: Resize (and every change of the text) sets the
// rect's height to the text's preferred height for its current width, by the toolkit's text
// measurement rule; the width stays.
class ResizableTextField : public Platform::UI::Text {
public:
    void Resize();

protected:
    void Awake() override;

private:
    std::uint64_t _listener = 0;
};

}  // namespace Engine::UI
