/*
 * Gives a test the game's UI installed and told its screen type, ready for scenes to be shown by
 * name. The set-up gathers the popup, component and tab configs, finds a template for each one's
 * asset and hands these to the provider before the extension goes in; only then can the proxies be
 * fetched from the facade. Tests then send a scene notice, let frames run and ask what is shown,
 * which is read from the extensions the facade holds at that moment.
 */
#pragma once
// The game's UI over the UI framework's test world: the game's UI extension with its catalogues,
// whose packaged templates (data/Popups/, data/Components/, data/Game/) the fake provider loads
// at once or when the test says so; their views fade in and out over 0.2 s.
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/UI/UITestSupport.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/ProjectUIExtension.h"

namespace ProjectUITest {

using Engine::UI::UINoticeKey;
using Project::UI::PopupConfig;
using Project::UI::SceneConfig;
using Project::UI::SceneMobileConfig;
using Project::UI::TabbedPopupConfig;
using Project::UI::UIComponentConfig;

class World : public UITest::UIFixture {
protected:
    void SetUp() override {
        installUI = false;
        UIFixture::SetUp();
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        std::vector<const Engine::UI::UIComponentConfigBase*> all;
        for (const auto* c : UIComponentConfig::All()) all.push_back(c);
        for (const auto* p : TabbedPopupConfig::AllPopups()) all.push_back(p);
        // The tabs are components with assets of their own, so they are gathered one by one
        // besides the popups that contain them.
        for (const auto* t : TabbedPopupConfig::GetList())
            for (const auto& [name, tab] : t->Tabs()) all.push_back(tab);
        for (const auto* config : all) {
            // Null for a config without a usable asset; such a config gets no source.
            auto* asset = TemplateOf(*config);
            if (asset) provider->sources[asset] = templates.Find(PathOf(*asset));
        }
        facade->InstallExtension(std::make_shared<Project::UI::ProjectUIExtension>());
        // Sent after the install, so that what the extension has bound can receive it.
        facade->SendNotice(UINoticeKey::UpdateScene, screenType);
        scenes =
            facade->RetrieveProxy<Engine::UI::SceneProxy>(Quillon::TypeKey::Of<Engine::UI::SceneProxy>());
        popups =
            facade->RetrieveProxy<Engine::UI::PopupProxy>(Quillon::TypeKey::Of<Engine::UI::PopupProxy>());
        states =
            facade->RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    }

    // The provider's sources are keyed by the asset's address, so the config's own object is
    // returned, hence the const_cast. A group is represented by its first member: one holding A
    // and B gives A. A null asset fails both casts and ends as null.
    static Engine::Assets::AssetConfigBase* TemplateOf(const Engine::UI::UIComponentConfigBase& config) {
        auto* named = const_cast<Engine::Assets::INamedAssetConfig*>(config.Asset());
        if (auto* asset = dynamic_cast<Engine::Assets::AssetConfigBase*>(named)) return asset;
        if (auto* group = dynamic_cast<Engine::Assets::AssetGroupConfigBase*>(named))
            return group->Members.empty() ? nullptr : group->Members.front();
        return nullptr;
    }
    // Each folder is converted and followed by a slash, while the name is added unchanged; without
    // folders the path is the name alone.
    static std::string PathOf(const Engine::Assets::AssetConfigBase& asset) {
        std::string path;
        if (asset.Folders)
            for (const auto& f : *asset.Folders) path += Engine::Utils::ConvertUtil::SnakeToCamel(f) + "/";
        return path + asset.Name;
    }

    // A component counts as shown while its extension is installed. The config must have an
    // extension type, as the pointer is dereferenced unchecked.
    bool IsShown(const Engine::UI::UIComponentConfigBase& config) const {
        return facade->HasExtension(*config.ExtensionType());
    }
    void ShowScene(const std::string& name, int frames = 10) {
        facade->SendNotice(UINoticeKey::ShowScene, name);
        Frames(frames);
    }
    // The components of `configs` that are shown now.
    std::vector<const Engine::UI::UIComponentConfigBase*> ShownOf(
        const std::vector<const Engine::UI::UIComponentConfigBase*>& configs) const {
        // Keeps the order of `configs`, so the result can be compared with an ordered list.
        std::vector<const Engine::UI::UIComponentConfigBase*> shown;
        for (const auto* c : configs)
            if (IsShown(*c)) shown.push_back(c);
        return shown;
    }

    // Read once, during SetUp; a fixture wanting another type must set it before that runs.
    Engine::UI::ScreenType screenType = Engine::UI::ScreenType::Landscape;
    std::shared_ptr<Engine::UI::SceneProxy> scenes;
    std::shared_ptr<Engine::UI::PopupProxy> popups;
    std::shared_ptr<Engine::UI::UIStateProxy> states;
};

}  // namespace ProjectUITest
