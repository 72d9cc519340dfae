/*
 * Keeps the button matched to the device by reading its screen state every update.
 */
#include "Engine/FullScreen/Impl/View/FullScreenButton.h"

#include "Platform/Device/Device.h"

namespace Engine::FullScreen {

void FullScreenButton::Start() {
    SetIsOn(Platform::Device::DeviceSlot::Get()->Screen().fullScreen);
}

void FullScreenButton::Update() {
    const bool fullScreen = Platform::Device::DeviceSlot::Get()->Screen().fullScreen;
    // When both agree nothing is touched, so the hint changes only with a correction.
    if (IsOn() == fullScreen) return;
    SetIsOn(fullScreen);
    if (_hintAreaBehaviour) _hintAreaBehaviour->ChangeMessage(IsOn() ? FullScreenHint : NormalScreenHint);
}

}  // namespace Engine::FullScreen
