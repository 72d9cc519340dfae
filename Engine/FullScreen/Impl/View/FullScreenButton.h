#pragma once
// The full-screen button follows the screen's mode, whoever changed it: a click flips its look
// at once, and the next frame sets it back to what the screen really is, changing the hint's
// term to "fullscreen_hint" or "normalScreen_hint".
#include "Engine/UI/API/UIControls.h"

#include <memory>

namespace Engine::FullScreen {

class FullScreenButton : public UI::ToggleButton {
public:
    static constexpr const char* FullScreenHint = "fullscreen_hint";
    static constexpr const char* NormalScreenHint = "normalScreen_hint";

    // The hint area describing the button (set by the button's template; may stay unset).
    void SetHintArea(std::shared_ptr<UI::HintAreaBehaviour> hintArea) {
        _hintAreaBehaviour = std::move(hintArea);
    }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<UI::HintAreaBehaviour> _hintAreaBehaviour;
};

}  // namespace Engine::FullScreen
