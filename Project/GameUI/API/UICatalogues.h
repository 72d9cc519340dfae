#pragma once
// The game's UI catalogues: the 36 plain popups (PopupConfig), the six tabbed popups
// (TabbedPopupConfig) with their tab catalogues, the 42 non-popup components (UIComponentConfig)
// and the five scenes of the desktop and the mobile set (SceneConfig, SceneMobileConfig). Every
// feature names its popups, components and scenes by these entries. An entry is built once, on
// first use of its catalogue, never changes and is compared by identity; GetList and GetMap
// return copies the caller may change. Each accessor is made from its row in UICatalogueRows.h
// (PopupConfig::Settings() from X(Settings, ...) of PROJECT_UI_POPUPS) and returns the entry made
// under its own name.
//
//     SendNotice(UINoticeKey::ShowPopup, PopupConfig::Settings().AsPopup());
//     auto tabs = TabbedPopupConfig::Profile().Tabs();        // a copy; "Achievements" first
//     scenes->SetData(&SceneMobileConfig::GetMap(), type);
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Project/GameUI/API/UICatalogueRows.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::UI {
class SceneLayerConfig;
}

namespace Project::UI {

using Engine::UI::ExtensionClass;
using Engine::UI::SceneMap;
using Vector3 = Platform::Scene::Vector3;
using TabList = std::map<std::string, const Engine::UI::TabConfigBase*>;

// Every row makes the accessor of its entry.
#define PROJECT_UI_ACCESSOR(Entry, ...) static const Self& Entry();

// A plain popup: modal ones on the ModalPopups layer, the others on Popups; the click sound is
// Click, the show and hide sounds UsualPopupOpen.
class PopupConfig : public Engine::UI::PopupConfigBase {
public:
    using Self = PopupConfig;
    PopupConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view, bool modality,
                Vector3 scaleDefault, Vector3 scaleMobile);

    const Engine::UI::PopupConfigBase* AsPopup() const { return this; }

    PROJECT_UI_POPUPS(PROJECT_UI_ACCESSOR)
    // The 36 in table order (a copy).
    static std::vector<const PopupConfig*> GetList();
};

// A popup of tabs: its own copy of its tab catalogue's list; the default tab is the first name in
// the list's (ordinal) order.
class TabbedPopupConfig final : public PopupConfig,
                                public Engine::UI::ITabbedPopupConfig,
                                public Engine::UI::ITabbedComponentConfig {
public:
    using Self = TabbedPopupConfig;
    TabbedPopupConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view, bool modality,
                      TabList tabs, Vector3 scaleDefault, Vector3 scaleMobile);

    bool Modality() const override { return PopupConfig::Modality(); }
    const Engine::Audio::AudioConfigBase* SoundShow() const override { return PopupConfig::SoundShow(); }
    const Engine::Audio::AudioConfigBase* SoundHide() const override { return PopupConfig::SoundHide(); }
    Vector3 ScaleDefault() const override { return PopupConfig::ScaleDefault(); }
    Vector3 ScaleMobile() const override { return PopupConfig::ScaleMobile(); }
    TabList Tabs() const override { return _tabs; }
    std::string DefaultTabName() const override { return _defaultTabName; }

    PROJECT_UI_TABBED_POPUPS(PROJECT_UI_ACCESSOR)
    // The six in table order (a copy).
    static std::vector<const TabbedPopupConfig*> GetList();
    // The six tabbed popups, then the 36 plain ones: the popup model's table.
    static std::vector<const Engine::UI::PopupConfigBase*> AllPopups();

private:
    TabList _tabs;
    std::string _defaultTabName;
};

// A tab: shown in its popup's container, so it has no layer; the click sound is Click.
class TabConfig : public Engine::UI::TabConfigBase {
public:
    TabConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view);
};

// A tab catalogue of PROJECT_UI_TAB_TABLES; each of its rows makes the accessor of its tab, which
// looks the tab up by its name.
#define PROJECT_UI_TAB_ACCESSOR(Entry, tab, ...) \
    static const Self& Entry() {                 \
        return At(tab);                          \
    }
#define PROJECT_UI_TAB_CATALOGUE(Table, ROWS, ...)                                     \
    class Table final : public TabConfig {                                             \
    public:                                                                            \
        using Self = Table;                                                            \
        using TabConfig::TabConfig;                                                    \
        ROWS(PROJECT_UI_TAB_ACCESSOR)                                                  \
        /* The tabs by name (a copy). */                                               \
        static TabList GetList();                                                      \
        /* The tab of that name; std::out_of_range for a name the table lacks. */      \
        static const Self& At(const std::string& tab);                                 \
    };
PROJECT_UI_TAB_TABLES(PROJECT_UI_TAB_CATALOGUE)
#undef PROJECT_UI_TAB_CATALOGUE
#undef PROJECT_UI_TAB_ACCESSOR

// A non-popup component; the click sound is Click.
class UIComponentConfig final : public Engine::UI::UIComponentConfigBase {
public:
    using Self = UIComponentConfig;
    UIComponentConfig(ExtensionClass extension, const Engine::Assets::INamedAssetConfig* view,
                      const Engine::UI::SceneLayerConfig* layer);

    PROJECT_UI_COMPONENTS(PROJECT_UI_ACCESSOR)
    // The 28 of the List (a copy).
    static std::vector<const UIComponentConfig*> GetList();
    // All 42 in table order (a copy).
    static std::vector<const UIComponentConfig*> All();
};

// The desktop scenes (Landscape, Portrait).
class SceneConfig final : public Engine::UI::SceneConfigBase {
public:
    using Self = SceneConfig;
    SceneConfig(std::string name, std::vector<const Engine::UI::UIComponentConfigBase*> components,
                const Engine::Assets::AssetGroupConfigBase* assets);
    PROJECT_UI_SCENES(PROJECT_UI_ACCESSOR)
    // Scene name to scene (a copy).
    static SceneMap GetMap();
};

// The mobile scenes (LandscapeMobile, PortraitMobile).
class SceneMobileConfig final : public Engine::UI::SceneConfigBase {
public:
    using Self = SceneMobileConfig;
    SceneMobileConfig(std::string name, std::vector<const Engine::UI::UIComponentConfigBase*> components,
                      const Engine::Assets::AssetGroupConfigBase* assets);
    PROJECT_UI_SCENES(PROJECT_UI_ACCESSOR)
    static SceneMap GetMap();
};

#undef PROJECT_UI_ACCESSOR

}  // namespace Project::UI
