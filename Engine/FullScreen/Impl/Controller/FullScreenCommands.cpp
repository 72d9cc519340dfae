/*
 * Turns a toggle into a set: the first command reads the device's state and sends its opposite
 * (windowed sends true), and the second changes the device.
 */
#include "Engine/FullScreen/Impl/Controller/FullScreenCommands.h"

#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Platform/Device/Device.h"

namespace Engine::FullScreen {

void ToggleFullScreenModeCommand::Execute() {
    const bool fullScreen = Platform::Device::DeviceSlot::Get()->Screen().fullScreen;
    SendNotice(FullScreenNoticeKey::SetFullScreenMode, !fullScreen);
}

void SetFullScreenModeCommand::Execute(const bool& fullScreen) {
    Platform::Device::DeviceSlot::Get()->SetFullScreen(fullScreen);
}

}  // namespace Engine::FullScreen
