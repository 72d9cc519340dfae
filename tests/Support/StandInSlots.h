#pragma once
// The platform stand-ins a whole game start needs, in their slots for one test: a device with the
// given id, the attribution, Firebase and social network SDKs and the URL opener. Making one also
// resets the program-wide console, log, timers and routines; destroying it resets them again and
// empties the slots, so the next test starts from nothing.
//
//     void SetUp() override { slots.emplace("device-1"); }
//     void TearDown() override { slots.reset(); }
//     std::optional<TestSupport::StandInSlots> slots;
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Console/Console.h"
#include "Platform/Device/Device.h"
#include "Platform/Firebase/Firebase.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/WebView/WebView.h"

#include <memory>
#include <string>

namespace TestSupport {

class StandInSlots {
public:
    explicit StandInSlots(std::string deviceId)
        : attribution(std::make_shared<Platform::Attribution::StandInAttributionSdk>()),
          firebase(std::make_shared<Platform::Firebase::StandInFirebaseSdk>()) {
        Platform::Console::Reset();
        Engine::Utils::Log::ResetForTests();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        Platform::Device::DeviceFacts facts;
        facts.uniqueDeviceId = std::move(deviceId);
        // A known language: the start-up then asks for no language choice, which would cover the
        // preloader's choice.
        facts.systemLanguage = Platform::Device::SystemLanguage::English;
        Platform::Device::DeviceSlot::Set(std::make_shared<Platform::Device::LocalDeviceInfo>(facts));
        Platform::Attribution::AttributionSlot::Set(attribution);
        Platform::Firebase::FirebaseSlot::Set(firebase);
        Platform::Social::SocialNetworkSlot::Set(
            std::make_shared<Platform::Social::StandInSocialNetworkSdk>());
        Platform::WebView::UrlOpenerSlot::Set(std::make_shared<Platform::WebView::StandInUrlOpener>());
    }
    ~StandInSlots() {
        firebase->JoinWorkers();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        Engine::Utils::Log::ResetForTests();
        Platform::Device::DeviceSlot::Reset();
        Platform::Attribution::AttributionSlot::Reset();
        Platform::Firebase::FirebaseSlot::Reset();
        Platform::Social::SocialNetworkSlot::Reset();
        Platform::WebView::UrlOpenerSlot::Reset();
    }
    StandInSlots(const StandInSlots&) = delete;
    StandInSlots& operator=(const StandInSlots&) = delete;

    // The attribution stand-in, for tests that read what it was asked.
    std::shared_ptr<Platform::Attribution::StandInAttributionSdk> attribution;
    // The Firebase stand-in, for tests that deliver links or tokens or read what it was asked.
    std::shared_ptr<Platform::Firebase::StandInFirebaseSdk> firebase;
};

}  // namespace TestSupport
