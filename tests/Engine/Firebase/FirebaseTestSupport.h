#pragma once
// The HTTP fixture with the attribution and Firebase stand-ins in their slots, the application
// options of a phone (Android unless told), the common settings and the device data: what the
// attribution, analytics and Firebase features read.
#include "Engine/UsersStorage/CallTestSupport.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Products/API/ProductData.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Firebase/Firebase.h"

#include <memory>
#include <string>

namespace FirebaseTesting {

using namespace CallTesting;

class FirebaseFixture : public CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        Platform::Attribution::AttributionSlot::Set(attribution);
        Platform::Firebase::FirebaseSlot::Set(firebase);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), common);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::DeviceInfoProxy>(), device);
        common->SetVendor("android");
        SetPlatform(true, false);
    }
    void TearDown() override {
        firebase->JoinWorkers();
        CallFixture::TearDown();
        Platform::Attribution::AttributionSlot::Reset();
        Platform::Firebase::FirebaseSlot::Reset();
    }
    // Registers (or replaces) the application options.
    void SetPlatform(bool android, bool ios) {
        const auto key = Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>();
        // SetUp has already registered options, so a test's own call replaces them. On the first
        // call there is nothing to remove.
        if (facade->HasProxy(key)) facade->RemoveProxy(key);
        Engine::App::ApplicationOptions options;
        options.IsAndroid = android;
        options.IsIos = ios;
        // Derived from the two flags, so SetPlatform(false, false) describes a platform that is
        // not mobile.
        options.IsMobilePlatform = android || ios;
        facade->RegisterProxy(key, std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
    }
    template <class T>
    void Install() {
        facade->InstallExtension(std::make_shared<T>());
    }
    static Engine::Products::ProductDataPtr Product(std::string code, float price,
                                                    std::string currency = "USD") {
        auto product = std::make_shared<Engine::Products::ProductData>();
        product->Code = std::move(code);
        product->Price = price;
        product->Currency = std::move(currency);
        return product;
    }

    // The members are created with the fixture object, and each test gets a new one, so no
    // recorded call or setting carries over.
    std::shared_ptr<Platform::Attribution::StandInAttributionSdk> attribution =
        std::make_shared<Platform::Attribution::StandInAttributionSdk>();
    std::shared_ptr<Platform::Firebase::StandInFirebaseSdk> firebase =
        std::make_shared<Platform::Firebase::StandInFirebaseSdk>();
    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common =
        std::make_shared<Engine::Settings::CommonSettingsProxy>();
    std::shared_ptr<Engine::App::DeviceInfoProxy> device = std::make_shared<Engine::App::DeviceInfoProxy>();
};

}  // namespace FirebaseTesting
