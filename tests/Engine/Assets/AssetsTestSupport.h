/*
 * Gives asset tests a ready environment in which they can swap settings, step time by hand and
 * read back what was announced. SetUp builds on the storage fixture, starts AsyncCall on the
 * engine's root object, and then registers the options, settings and storage with the facade,
 * filling the settings with fixed values. Tests act on the facade, advance the engine with
 * `Frames`, and inspect the facade's list of sent notices by key and payload type. TearDown resets
 * AsyncCall before the storage fixture is taken down.
 */
#pragma once
// The asset tests' fixture: the storage fixture's facade with the settings, options and local
// storage the asset names read, a game engine whose root hosts AsyncCall, and helpers to find
// the notices sent.
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/LocalStorage/Impl/Model/LocalStorageProxy.h"
#include "Engine/LocalStorage/StorageTestSupport.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Engine/RootComponent.h"

namespace AssetTesting {

using namespace Engine::Assets;

class AssetsFixture : public StorageTesting::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // AsyncCall is shared state, so whatever an earlier test left is dropped before it is tied
        // to this fixture's root.
        Engine::Utils::AsyncCall::ResetForTests();
        Engine::Utils::AsyncCall::Initialize(root);
        Engine::App::ApplicationOptions appOptions;
        appOptions.IsAssetsCacheEnabled = true;
        // The scheduling tests count on this limit: with 2, the third request is the first one to
        // wait.
        appOptions.MaxRunningAssetProviders = 2;
        this->options = std::make_shared<Engine::App::ApplicationOptionsProxy>(appOptions);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(), this->options);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), common);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::ServerSettingsProxy>(), server);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::VersionSettingsProxy>(), versions);
        facade->RegisterProxy<Engine::LocalStorage::ILocalStorageProxy>(
            std::make_shared<Engine::LocalStorage::LocalStorageProxy>());
        storage = facade->RetrieveProxy<Engine::LocalStorage::ILocalStorageProxy>(
            Quillon::TypeKey::Of<Engine::LocalStorage::ILocalStorageProxy>());
        common->SetLanguage("en");
        server->SetSheme("http://");
        server->SetStaticServerSrc("content.test");
        server->SetStaticServerSrcPath("/content/");
        // This value also names the folder inside the assets cache where files are stored.
        versions->SetSrc("7");
    }
    void TearDown() override {
        Engine::Utils::AsyncCall::ResetForTests();
        StorageFixture::TearDown();
    }
    void Frames(int count) { engine.StepFrames(count, 1.0 / 60); }

    // The notices sent under `key`, in order, as their payload type.
    template <class T>
    std::vector<T> Sent(const std::string& key) const {
        std::vector<T> found;
        for (const auto& notice : facade->sent)
            if (notice.key == Quillon::NoticeKey(key))
                if (const auto* value = std::any_cast<T>(&notice.payload)) found.push_back(*value);
        return found;
    }
    // The text keys of the notices sent, in order, leaving out the ones that start with `skip`.
    std::vector<std::string> TextKeys() const {
        std::vector<std::string> keys;
        for (const auto& notice : facade->sent)
            if (notice.key.IsText()) keys.push_back(notice.key.ToString());
        return keys;
    }

    // Must stay declared before `root`: members are initialized in order of declaration, and the
    // root component is created from the engine.
    Platform::GameEngine engine;
    std::shared_ptr<Platform::RootComponent> root =
        engine.CreateObject("Main")->AddComponent<Platform::RootComponent>();
    std::shared_ptr<Engine::App::ApplicationOptionsProxy> options;
    // The settings objects are held here as well as registered, so a test can change a value in
    // the middle of a run and the feature sees it.
    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common =
        std::make_shared<Engine::Settings::CommonSettingsProxy>();
    std::shared_ptr<Engine::Settings::ServerSettingsProxy> server =
        std::make_shared<Engine::Settings::ServerSettingsProxy>();
    std::shared_ptr<Engine::Settings::VersionSettingsProxy> versions =
        std::make_shared<Engine::Settings::VersionSettingsProxy>();
    std::shared_ptr<Engine::LocalStorage::ILocalStorageProxy> storage;
};

}  // namespace AssetTesting
