#pragma once
// The start-up calls' fixture: the HTTP fixture with the player, the settings records, the
// device facts and the build options registered, the setup extension installed, and spies that
// record every notice of chosen keys in one sequence (payloads copied).
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Setup/API/SetupCallSourcesProxy.h"
#include "Engine/UsersStorage/CallTestSupport.h"

#include <string>
#include <vector>

namespace SetupTesting {

using namespace CallTesting;

class SetupFixture : public CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        common = RegisterProxy<Engine::Settings::CommonSettingsProxy>();
        versions = RegisterProxy<Engine::Settings::VersionSettingsProxy>();
        device = RegisterProxy<Engine::App::DeviceInfoProxy>();
        device->Data.UniqueDeviceId = "dev-1";
        options = RegisterProxy<Engine::App::ApplicationOptionsProxy>();
        options->Data.IsMobilePlatform = true;
    }

    template <class TProxy>
    std::shared_ptr<TProxy> RegisterProxy() {
        auto proxy = std::make_shared<TProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<TProxy>(), proxy);
        return proxy;
    }

    // The notices without payload sent on `key` join the sequence.
    void SpySimple(const Quillon::NoticeKey& key) { spy.BindSimple(*facade, key); }
    // The keys of every spied notice, in send order.
    std::vector<std::string> Sequence() const { return spy.Keys(); }
    std::shared_ptr<Engine::Setup::SetupCallSourcesProxy> CallSources() {
        return TestSupport::Retrieve<Engine::Setup::SetupCallSourcesProxy>(*facade);
    }

    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common;
    std::shared_ptr<Engine::Settings::VersionSettingsProxy> versions;
    std::shared_ptr<Engine::App::DeviceInfoProxy> device;
    std::shared_ptr<Engine::App::ApplicationOptionsProxy> options;
};

}  // namespace SetupTesting
