/*
 * Checks the application's device and options proxies and its login and quit commands against a
 * made-up local device. The fixture puts that device into the global slot before it creates the
 * facade, because the device proxy reads it on registration. Tests can hold back the device's
 * asynchronous answers and deliver them later, which separates the facts known at once from the
 * advertising identifier. A spy mediator records the notices the login command sends, in the order
 * they arrive.
 */
#include "Engine/App/API/ApplicationCommands.h"
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Platform/Device/Device.h"
#include "Platform/Engine/GameEngine.h"

#include "Framework/Quillon.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace AppModelTest {

using namespace Quillon::Patterns;
using Engine::App::ApplicationNoticeKey;
using Engine::App::ApplicationOptionsProxy;
using Engine::App::DeviceInfoProxy;

// Adds nothing; NewCore and RemoveCore take the facade's type, and this one keeps the core of
// these tests apart from others.
class ModelFacade : public Facade {};

// Records what the login start sends.
class SpyMediator : public Mediator<int> {
public:
    std::vector<std::string> seen;

protected:
    void OnRegister() override {
        // The handlers are bound when the mediator is registered, so it must be registered before
        // the notice under test is sent. One key is an enum value and the other a plain string.
        AddContextHandler(Engine::LoadingProgress::LoadingNoticeKey::SetLoadingProgress,
                          &SpyMediator::OnProgress);
        AddContextHandler("AuthRequest", &SpyMediator::OnAuthRequest);
    }
    void OnProgress(const Engine::LoadingProgress::LoadingProgressNotice& notice) {
        std::ostringstream text;
        // Default stream formatting drops trailing zeros, so 0 and 0.95f come out as "0" and
        // "0.95".
        text << "progress " << notice.Progress << " limit " << notice.ProgressLimit;
        seen.push_back(text.str());
    }
    void OnAuthRequest() { seen.push_back("AuthRequest"); }
};

class ApplicationModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Device::DeviceFacts facts;
        facts.uniqueDeviceId = "device-1";
        facts.model = "Pixel";
        facts.name = "desk";
        facts.type = Platform::Device::DeviceType::Handheld;
        facts.graphicsDeviceName = "Adreno";
        // An empty vendor is kept in the device text as an empty value, seen there as two spaces
        // before the bar.
        facts.graphicsDeviceVendor = "";  // unknown
        facts.graphicsDeviceVersion = "GL 3";
        facts.operatingSystem = "Android 11";
        facts.processorCount = 8;
        facts.processorType = "arm64";
        facts.systemMemorySize = 4096;
        facts.androidApiLevel = 30;
        facts.advertisingId = {"ad-42", true, ""};
        device = std::make_shared<Platform::Device::LocalDeviceInfo>(facts);
        Platform::Device::DeviceSlot::Set(device);
        facade = Facade::NewCore<ModelFacade>();
    }
    void TearDown() override {
        // The reverse of the set-up: the core and its proxies go while the device is still in the
        // slot.
        Facade::RemoveCore<ModelFacade>();
        Platform::Device::DeviceSlot::Reset();
    }

    // Kept by the fixture as the concrete type, so that a test can reach Answers() and decide when
    // the pending requests are met.
    std::shared_ptr<Platform::Device::LocalDeviceInfo> device;
    std::shared_ptr<ModelFacade> facade;
};

TEST_F(ApplicationModelTest, TheDeviceIsReadOnceAtRegistration) {
    // Set before the proxy is registered, because registration sends the request for the
    // advertising identifier. Set later, the answer could already be there and the empty state
    // could not be seen.
    device->Answers().SetHoldAnswers(true);
    facade->RegisterProxy(Quillon::TypeKey::Of<DeviceInfoProxy>(), std::make_shared<DeviceInfoProxy>());
    auto proxy = facade->RetrieveProxy<DeviceInfoProxy>(Quillon::TypeKey::Of<DeviceInfoProxy>());
    EXPECT_EQ(proxy->UniqueDeviceId(), std::optional<std::string>("device-1"));
    // On this device the native identifier is the same value as the unique one.
    EXPECT_EQ(proxy->NativeDeviceId(), proxy->UniqueDeviceId());
    EXPECT_EQ(proxy->Type(), std::optional<std::string>("Handheld"));
    EXPECT_EQ(proxy->APILevel(), 30);
    // Fields are joined by a space, a bar and a line break; the last field ends with the line
    // break only.
    EXPECT_EQ(proxy->DeviceInfo(), std::optional<std::string>(
                                       "Model: Pixel |\nName: desk |\nType: Handheld |\nGpuName: Adreno |\n"
                                       "GpuVendor:  |\nGpuVersion: GL 3 |\nOs: Android 11 |\nCpuCount: 8 |\n"
                                       "CpuType: arm64 |\nMemorySize: 4096\n"));
    // Requests made before the platform answers find no advertising identifier.
    EXPECT_EQ(proxy->AdvertisingId(), std::nullopt);
    EXPECT_EQ(proxy->PushTokenId(), std::nullopt);
    // The same proxy object picks up the answer, without being registered again or asked to
    // refresh.
    device->Answers().DeliverPending();
    EXPECT_EQ(proxy->AdvertisingId(), std::optional<std::string>("ad-42"));
    proxy->SetPushTokenId("push-1");
    EXPECT_EQ(proxy->PushTokenId(), std::optional<std::string>("push-1"));
}

TEST_F(ApplicationModelTest, AnAnswerAfterRemovalChangesNothing) {
    device->Answers().SetHoldAnswers(true);
    // The test keeps its own pointer, so the proxy outlives its removal and can still be examined
    // after the late answer.
    auto proxy = std::make_shared<DeviceInfoProxy>();
    facade->RegisterProxy(Quillon::TypeKey::Of<DeviceInfoProxy>(), proxy);
    // Removed while the request is still waiting, so the delivery on the next line reaches a proxy
    // that is no longer registered and must leave its identifier empty.
    facade->RemoveProxy(Quillon::TypeKey::Of<DeviceInfoProxy>());
    device->Answers().DeliverPending();
    EXPECT_EQ(proxy->AdvertisingId(), std::nullopt);
}

TEST_F(ApplicationModelTest, OnlyTheTwoRunTimeStatesChange) {
    Engine::App::ApplicationOptions options;
    options.Vendor = "android";
    // Used without a facade: reading and setting these states needs no registration.
    ApplicationOptionsProxy proxy(options);
    // Three states are told apart: not yet known, false and true. The activation flag below has
    // two and starts as false.
    EXPECT_EQ(proxy.IsAudioPlaybackValid(), std::nullopt);
    proxy.SetAudioPlaybackState(false);
    EXPECT_EQ(proxy.IsAudioPlaybackValid(), std::optional<bool>(false));
    proxy.SetAudioPlaybackState(true);
    EXPECT_EQ(proxy.IsAudioPlaybackValid(), std::optional<bool>(true));
    EXPECT_FALSE(proxy.IsApplicationActivated());
    proxy.SetApplicationAsActivated(true);
    EXPECT_TRUE(proxy.IsApplicationActivated());
    EXPECT_EQ(proxy.Vendor(), "android");
}

TEST_F(ApplicationModelTest, TheLoginStartRaisesTheLimitThenAsksForTheGuestLogin) {
    facade->BindCommand<Engine::App::AuthCommand>(ApplicationNoticeKey::Authorize);
    auto spy = std::make_shared<SpyMediator>();
    facade->RegisterMediator(Quillon::TypeKey::Of<SpyMediator>(), spy);
    facade->SendNotice(ApplicationNoticeKey::Authorize);
    // The order is part of the check. The limit of 0.95 must be announced before the login request
    // goes out, and the progress itself stays at 0.
    EXPECT_EQ(spy->seen, (std::vector<std::string>{"progress 0 limit 0.95", "AuthRequest"}));
}

TEST_F(ApplicationModelTest, QuitAsksTheEngineToQuit) {
    // Neither the facade nor the command is handed this engine; the command finds it by itself, so
    // the engine must exist before Quit is sent.
    Platform::GameEngine engine;
    facade->BindCommand<Engine::App::QuitCommand>(ApplicationNoticeKey::Quit);
    facade->SendNotice(ApplicationNoticeKey::Quit);
    EXPECT_TRUE(engine.IsQuitRequested());
}

}  // namespace AppModelTest
