/*
 * Checks full-screen mode from both ends: notices sent through a facade must change the device's
 * screen, and a button component must take its look from that screen on each engine step. The
 * tests share one local device, put in the global slot before each test, and read or change the
 * mode on that same object. The notice test needs a facade but no engine, the button test an
 * engine but no facade.
 */
#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Engine/FullScreen/FullScreenExtension.h"
#include "Engine/FullScreen/Impl/View/FullScreenButton.h"
#include "Platform/Device/Device.h"
#include "Platform/Engine/GameEngine.h"

#include "Framework/Quillon.h"

#include <gtest/gtest.h>

namespace FullScreenTest {

using namespace Quillon::Patterns;
using Engine::FullScreen::FullScreenNoticeKey;

// Adds nothing to Facade; the type itself identifies the core that NewCore makes and RemoveCore
// takes away.
class ScreenFacade : public Facade {};

class FullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = std::make_shared<Platform::Device::LocalDeviceInfo>(Platform::Device::DeviceFacts{});
        Platform::Device::DeviceSlot::Set(device);
    }
    void TearDown() override {
        // Runs after the button test too, which makes no core. The core goes before the slot is
        // emptied, so the device is still there while the extension is released.
        Facade::RemoveCore<ScreenFacade>();
        Platform::Device::DeviceSlot::Reset();
    }
    bool FullScreen() const { return device->Screen().fullScreen; }

    std::shared_ptr<Platform::Device::LocalDeviceInfo> device;
};

TEST_F(FullScreenTest, TheNoticesSwitchTheScreenMode) {
    auto facade = Facade::NewCore<ScreenFacade>();
    facade->InstallExtension(std::make_shared<Engine::FullScreen::FullScreenExtension>());
    facade->SendNotice(FullScreenNoticeKey::ToggleFullScreenMode);
    EXPECT_TRUE(FullScreen());
    facade->SendNotice(FullScreenNoticeKey::ToggleFullScreenMode);
    EXPECT_FALSE(FullScreen());
    facade->SendNotice(FullScreenNoticeKey::SetFullScreenMode, true);
    EXPECT_TRUE(FullScreen());
    facade->RemoveExtension(Quillon::TypeKey::Of<Engine::FullScreen::FullScreenExtension>());
    // The extension is gone, so the notice finds no handler and the screen stays full.
    facade->SendNotice(FullScreenNoticeKey::SetFullScreenMode, false);
    EXPECT_TRUE(FullScreen());
}

TEST_F(FullScreenTest, TheButtonFollowsTheScreenWhoeverChangedIt) {
    Platform::GameEngine engine;
    auto object = engine.CreateObject("FullScreenButton");
    auto hint = object->AddComponent<Engine::UI::HintAreaBehaviour>();
    auto button = object->AddComponent<Engine::FullScreen::FullScreenButton>();
    button->SetHintArea(hint);
    // Changed before the button's first step, so the button starts as on and does not treat this
    // as a switch: the hint stays empty.
    device->SetFullScreen(true);
    engine.Step(0.016);
    EXPECT_TRUE(button->IsOn());
    EXPECT_EQ(hint->MessageTerm(), "");  // started in step with the screen
    // A click that does not change the mode flips the look for one frame only.
    button->Click();
    EXPECT_FALSE(button->IsOn());
    engine.Step(0.016);
    EXPECT_TRUE(button->IsOn());
    // The step compares the flipped look with the unchanged screen and puts it back. That
    // correction counts as a switch, so it writes the hint.
    EXPECT_EQ(hint->MessageTerm(), "fullscreen_hint");
    // Changed on the device without a click; the next step must still turn the button off and
    // change the hint.
    device->SetFullScreen(false);
    engine.Step(0.016);
    EXPECT_FALSE(button->IsOn());
    EXPECT_EQ(hint->MessageTerm(), "normalScreen_hint");
}

}  // namespace FullScreenTest
