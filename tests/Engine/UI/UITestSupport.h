/*
 * Sets up a small working UI for each test and takes it down again. SetUp registers templates,
 * builds the start scene, hands a store and a provider to the facade and then installs the UI
 * extension, so the extension meets a finished environment. A test sends show or hide notices,
 * steps the engine by hand to move the fades on, and reads the result from the notice spy or the
 * recorded log lines. The provider writes into the same store that the facade serves, so a
 * finished load is visible there before its notice goes out. The facade core and the layer
 * configuration are static state, so TearDown has to clear both.
 */
#pragma once
// A small UI world for the framework's tests: an engine with the packaged start scene, a facade
// with the UI framework's extension and the application options, and a fake asset store and
// provider that load a template at once or when the test says so. Fixture components show a
// "Tests/Panel" view (half-second fade in and out) through TestExtension or OtherExtension.
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/Assets/API/IAssetsProviderService.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Engine/Assets/Impl/NoticeEquality.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/UI/UIExtension.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Framework/Quillon.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Support/NoticeSpy.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace UITest {

using Engine::UI::SceneObjectPtr;
using Engine::UI::UIComponentConfigBase;
using Engine::UI::UINoticeKey;
using Engine::UI::ViewTemplate;
using Quillon::Patterns::Notice;

// A type of its own gives these tests their own core: NewCore and RemoveCore both take it as the
// template argument and must name the same type.
class UIFacade : public Quillon::Patterns::Facade {};

// std::make_shared can only build a type whose constructor is public, so this subclass declares
// one.
class TestUIExtension : public Engine::UI::UIExtension {
public:
    TestUIExtension() = default;
};

// The asset store: what has loaded, by description.
class FakeAssetStore : public Quillon::Patterns::Service, public Engine::Assets::IAssetsProxy {
public:
    // The key is the address of the description, not its name: two descriptions with equal
    // contents are two entries.
    std::map<const Engine::Assets::AssetConfigBase*, std::any> stored;

    std::vector<Engine::Assets::AssetConfigBase*> GetList() const override { return {}; }
    // An asset that has not loaded gives an empty std::any, not an exception, so callers test
    // has_value or cast with care.
    std::any TryGetAsset(const Engine::Assets::AssetConfigBase* asset) const override {
        auto found = stored.find(asset);
        return found == stored.end() ? std::any() : found->second;
    }
    // The first value stored for an asset stays. A second add for the same address changes nothing
    // and returns false.
    bool TryAddAsset(Engine::Assets::AssetConfigBase* asset, std::any loaded) override {
        return stored.emplace(asset, std::move(loaded)).second;
    }
    bool TryRemoveAsset(Engine::Assets::AssetConfigBase* asset) override { return stored.erase(asset) > 0; }
};

// The provider: a load ends at once (loadAtOnce) or when Complete is called; pending notices go
// out in the order they came, and a cancel drops every equal one.
class FakeAssetProvider : public Quillon::Patterns::Service, public Engine::Assets::IAssetsProviderService {
public:
    explicit FakeAssetProvider(std::shared_ptr<FakeAssetStore> store) : _store(std::move(store)) {}
    // False holds back only requests that carry a notice. A request without one loads at once
    // either way, since nobody would be told of its end.
    bool loadAtOnce = true;
    // What loading an asset yields (its template).
    std::map<const Engine::Assets::AssetConfigBase*, ViewTemplate> sources;
    // The untyped key lets assets and groups share one map, with Cancel serving both.
    std::map<const void*, std::vector<Notice>> pending;

    void Request(Engine::Assets::AssetConfigBase* asset, bool, bool, bool) override { Load(asset); }
    void Request(Engine::Assets::AssetConfigBase* asset, const Notice& notice, bool, bool, bool) override {
        // A stored asset is answered at once even when loadAtOnce is false, so a test that delays
        // loads sees a wait only for the first one. The load comes before the notice because the
        // receiver may look in the store straight away.
        if (loadAtOnce || _store->stored.count(asset)) {
            Load(asset);
            SendNotice(notice.Key(), notice.Body());
            return;
        }
        pending[asset].push_back(notice);
    }
    void Request(Engine::Assets::AssetGroupConfigBase* group, bool, bool, bool) override {
        for (auto* member : group->Members) Load(member);
    }
    void Request(Engine::Assets::AssetGroupConfigBase* group, const Notice& notice, bool, bool,
                 bool) override {
        // Unlike the single asset case, a group waits whenever loadAtOnce is false, even if its
        // members are stored already.
        if (loadAtOnce) {
            for (auto* member : group->Members) Load(member);
            SendNotice(notice.Key(), notice.Body());
            return;
        }
        pending[group].push_back(notice);
    }
    void CancelSendingNoticeIfPending(const Engine::Assets::AssetConfigBase* asset,
                                      const Notice& notice) override {
        Cancel(asset, notice);
    }
    void CancelSendingNoticeIfPending(const Engine::Assets::AssetGroupConfigBase* group,
                                      const Notice& notice) override {
        Cancel(group, notice);
    }

    // Ends a waiting load: stores the asset and sends its pending notices in order.
    void Complete(Engine::Assets::AssetConfigBase* asset) {
        Load(asset);
        // The list is moved out and its entry erased before the first notice goes out. A receiver
        // may request or cancel the same asset while the loop runs, and changing the vector being
        // walked would invalidate its iterators. With nothing waiting, the lookup makes an empty
        // list and the call just loads.
        auto waiting = std::move(pending[asset]);
        pending.erase(asset);
        for (const auto& notice : waiting) SendNotice(notice.Key(), notice.Body());
    }

private:
    // An asset without an entry in sources stores nothing, yet its notice is still sent by the
    // callers. A test can therefore act out a load that yields no template by leaving the entry
    // out. Loading twice keeps the first stored value.
    void Load(Engine::Assets::AssetConfigBase* asset) {
        auto source = sources.find(asset);
        if (source != sources.end()) _store->stored.emplace(asset, std::any(source->second));
    }
    void Cancel(const void* key, const Notice& notice) {
        auto found = pending.find(key);
        if (found == pending.end()) return;
        // Equality is decided by NoticesEqual, so the caller may pass a rebuilt notice instead of
        // the one it queued. Notices for the same asset that differ keep their place in the order.
        std::erase_if(found->second,
                      [&](const Notice& n) { return Engine::Assets::NoticesEqual(n, notice); });
    }
    std::shared_ptr<FakeAssetStore> _store;
};

// ---- fixture components ----

class TestView : public Engine::UI::VeltraUIComponentBehaviour {};

// N is not used in the body. It only makes distinct types out of the same code, so that two
// extensions can exist side by side with mediators of different types.
template <int N>
class TestMediatorOf : public Engine::UI::UIComponentMediator<TestView> {
public:
    TestMediatorOf(const UIComponentConfigBase* config, const ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    TestMediatorOf(const UIComponentConfigBase* config, const ViewTemplate& view, SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}
    using UIComponentMediatorBase::Close;

protected:
    // The mediator shows its view as part of registering, so a test need not ask for it. The base
    // class finishes its own registration first.
    void OnRegister() override {
        UIComponentMediator::OnRegister();
        Show();
    }
};
using TestMediator = TestMediatorOf<0>;
using OtherMediator = TestMediatorOf<1>;

// The two extensions differ in type alone, which is what Installed uses to tell them apart.
class TestExtension : public Engine::UI::UIComponentExtension<TestMediator> {
public:
    using UIComponentExtension::UIComponentExtension;
};
class OtherExtension : public Engine::UI::UIComponentExtension<OtherMediator> {
public:
    using UIComponentExtension::UIComponentExtension;
};

class TestComponentConfig : public UIComponentConfigBase {
public:
    // The base takes the click before the layer, while here the click comes last so that it can
    // default to null.
    TestComponentConfig(Engine::UI::ExtensionClass extension, const Engine::Assets::INamedAssetConfig* asset,
                        const Engine::UI::SceneLayerConfig* layer,
                        const Engine::Audio::AudioConfigBase* click = nullptr)
        : UIComponentConfigBase(std::move(extension), asset, click, layer) {}
};

// The class name under "behaviours" must match the name SetUp registers for TestView. Each fade
// lasts 0.5 seconds, which is five default steps of Frames, so tests step six times to be past its
// end.
inline const char* kPanelTemplate = R"({ "name": "Panel", "rect": { "size": [200, 100] },
  "kit": { "name": "~Element Name~",
           "in": [{ "type": "Fade", "duration": 0.5 }], "out": [{ "type": "Fade", "duration": 0.5 }] },
  "behaviours": [{ "class": "TestView" }] })";
// This one has neither a kit nor a TestView, for tests that need a view template lacking both.
inline const char* kBareTemplate = R"({ "name": "Bare", "rect": { "size": [200, 100] } })";

class UIFixture : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        sink = InjectRecorder();
        // The behaviour is registered before any template that names it is instantiated.
        Platform::UI::BehaviourRegistry::Shared().Register<TestView>("TestView");
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        templates.RegisterJson("Tests/Panel", kPanelTemplate);
        templates.RegisterJson("Tests/Bare", kBareTemplate);
        // The size is fixed before the scene is built, and the layer tests expect rectangles of
        // exactly 800 by 600.
        Platform::UI::Screen::Of(engine).SetSize(800, 600);
        templates.InstantiateScene(engine, "UI/StartScene");
        // Find can only return templates registered above, so the sources are filled after
        // RegisterJson.
        provider->sources[&panelAsset] = templates.Find("Tests/Panel");
        provider->sources[&bareAsset] = templates.Find("Tests/Bare");
        facade = Quillon::Patterns::Facade::NewCore<UIFacade>();
        Engine::App::ApplicationOptions options;
        options.Type = applicationType;
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Assets::IAssetsProxy>(), store);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Assets::IAssetsProviderService>(), provider);
        // The extension goes in after the proxies and the scene. With installUI false the test
        // installs it itself and can act before that moment.
        if (installUI) facade->InstallExtension(std::make_shared<TestUIExtension>());
        // The spy is bound after the installation, so shown or hidden notices sent during it are
        // not recorded.
        for (auto key : {UINoticeKey::UIComponentShown, UINoticeKey::UIComponentHidden})
            spy.Bind<const UIComponentConfigBase*>(*facade, key);
    }
    void TearDown() override {
        // The core is removed while the engine still exists. The layers are reset after it, so
        // that the next test does not start with containers from this engine.
        Quillon::Patterns::Facade::RemoveCore<UIFacade>();
        Engine::UI::SceneLayerConfig::Reset();
        LogFixture::TearDown();
    }

    // Time moves only through this call: Frames(6) is 0.6 seconds, enough for a half-second fade.
    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) engine.Step(dt);
    }
    std::vector<std::string> Lines() { return LogTesting::KeptLines(*sink); }
    // The notice carries the address of the config, so the config has to outlive whatever the
    // notice starts.
    void Show(const UIComponentConfigBase& config, SceneObjectPtr container = nullptr) {
        facade->SendNotice(UINoticeKey::ShowUIComponent,
                           Engine::UI::UIComponentNotice{&config, std::move(container)});
    }
    void Hide(const UIComponentConfigBase& config) {
        facade->SendNotice(UINoticeKey::HideUIComponent, &config);
    }
    template <class TExtension>
    bool Installed() const {
        return facade->HasExtension(Quillon::TypeKey::Of<TExtension>());
    }
    // The keys of the shown and hidden notices so far.
    std::vector<std::string> Reports() const { return spy.Keys(); }

    // SetUp reads this and installUI, so a derived fixture must set them in its constructor; a
    // later change has no effect.
    Engine::App::ApplicationType applicationType = Engine::App::ApplicationType::Project;
    bool installUI = true;
    // Members are destroyed in reverse order, so the engine, declared ahead of the facade,
    // outlives the fixture's hold on it.
    Platform::GameEngine engine;
    std::shared_ptr<LogTesting::RecordingLogger> sink;
    TestSupport::NoticeSpy spy;
    std::shared_ptr<UIFacade> facade;
    // Must stay above provider, whose initializer copies this pointer. Swapped, the provider would
    // be built from a pointer not yet constructed.
    std::shared_ptr<FakeAssetStore> store = std::make_shared<FakeAssetStore>();
    std::shared_ptr<FakeAssetProvider> provider = std::make_shared<FakeAssetProvider>(store);
    // The provider looks templates up by the address of this member, so tests must pass this
    // object and not a copy.
    Engine::Assets::ObjectTemplateAssetConfigBase panelAsset{"Panel", {"tests"}, "Panel"};
    Engine::Assets::ObjectTemplateAssetConfigBase bareAsset{"Bare", {"tests"}, "Bare"};
};

}  // namespace UITest
