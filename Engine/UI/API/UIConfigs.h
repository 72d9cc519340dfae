#pragma once
// The UI framework's configuration records and notice payloads. Configurations are static
// catalogue entries, made once and compared by identity: notices, the installed extensions, the
// state store and the popup queues all key on the record's address, so two records with equal
// contents are two components.
//
// A component configuration names the extension class that shows it through a typed factory
// (ExtensionClass::Of<T>()), which only compiles for an extension that can be built from (config,
// template) or (config, template, container). Stand-ins of components whose views are not built
// yet name a default-constructible extension: such a component has no template and is installed
// and hidden at once (HasView() is false).
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/TypeKey.h"
#include "Framework/Interfaces/IParticipants.h"
#include "Framework/Patterns/Notice.h"
#include "Platform/Scene/Transform.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <any>
#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
struct TemplateNode;
}
}  // namespace Platform

namespace Engine::Assets {
class INamedAssetConfig;
struct AssetGroupConfigBase;
}  // namespace Engine::Assets

namespace Engine::Audio {
class AudioConfigBase;
}

namespace Engine::UI {

class SceneLayerConfig;
class UIComponentConfigBase;

using ViewTemplate = std::shared_ptr<const Platform::UI::TemplateNode>;
using SceneObjectPtr = std::shared_ptr<Platform::SceneObject>;

// The extension class of a component and how to make one for a shown component.
class ExtensionClass {
public:
    using Factory = std::shared_ptr<Quillon::Interfaces::IExtension> (*)(const UIComponentConfigBase&,
                                                                         const ViewTemplate&,
                                                                         const SceneObjectPtr&);

    template <class T>
    requires std::derived_from<T, Quillon::Interfaces::IExtension> &&
        (std::constructible_from<T, const UIComponentConfigBase*, ViewTemplate, SceneObjectPtr> ||
         std::default_initializable<T>)static ExtensionClass Of() {
        constexpr bool takesView =
            std::constructible_from<T, const UIComponentConfigBase*, ViewTemplate, SceneObjectPtr>;
        return ExtensionClass(Quillon::TypeKey::Of<T>(), &Make<T, takesView>, takesView);
    }

    const Quillon::TypeKey& Type() const { return _type; }
    // Whether the extension is built with a view template.
    bool TakesView() const { return _takesView; }
    std::shared_ptr<Quillon::Interfaces::IExtension> New(const UIComponentConfigBase& config,
                                                         const ViewTemplate& view,
                                                         const SceneObjectPtr& container) const {
        return _make ? _make(config, view, container) : nullptr;
    }

private:
    ExtensionClass(Quillon::TypeKey type, Factory make, bool takesView)
        : _type(std::move(type)), _make(make), _takesView(takesView) {}
    template <class T, bool TakesView>
    static std::shared_ptr<Quillon::Interfaces::IExtension> Make(const UIComponentConfigBase& config,
                                                                 const ViewTemplate& view,
                                                                 const SceneObjectPtr& container) {
        if constexpr (TakesView) {
            return std::make_shared<T>(&config, view, container);
        } else {
            (void)config, (void)view, (void)container;
            return std::make_shared<T>();
        }
    }

    Quillon::TypeKey _type;
    Factory _make;
    bool _takesView;
};

// One UI component: the extension that is installed exactly while the component is shown, its
// view template (an asset, or a group whose first member is the template), the sound of its
// close action, and the layer whose container receives the view when no container is given.
class UIComponentConfigBase {
public:
    virtual ~UIComponentConfigBase() = default;
    UIComponentConfigBase(const UIComponentConfigBase&) = delete;
    UIComponentConfigBase& operator=(const UIComponentConfigBase&) = delete;

    const std::optional<Quillon::TypeKey>& ExtensionType() const { return _extensionType; }
    const Assets::INamedAssetConfig* Asset() const { return _asset; }
    const Audio::AudioConfigBase* SoundClick() const { return _soundClick; }
    const SceneLayerConfig* Layer() const { return _layer; }
    // False for a stand-in whose extension takes no view template.
    bool HasView() const { return _extension && _extension->TakesView(); }
    // A new extension of ExtensionType for this component; null when it names none.
    std::shared_ptr<Quillon::Interfaces::IExtension> NewExtension(
        const ViewTemplate& view = nullptr, const SceneObjectPtr& container = nullptr) const {
        return _extension ? _extension->New(*this, view, container) : nullptr;
    }
    // The text form of log lines: the extension class's name.
    std::string ToString() const { return _extensionType ? _extensionType->Name() : "UIComponentConfigBase"; }
    // The asset's name, or "null" without one (error texts).
    std::string AssetName() const;

protected:
    UIComponentConfigBase(ExtensionClass extension, const Assets::INamedAssetConfig* asset,
                          const Audio::AudioConfigBase* soundClick, const SceneLayerConfig* layer)
        : _extensionType(extension.Type()),
          _extension(std::move(extension)),
          _asset(asset),
          _soundClick(soundClick),
          _layer(layer) {}
    // A record that names no extension, or only its class (stand-ins of catalogues not built).
    explicit UIComponentConfigBase(std::optional<Quillon::TypeKey> extensionType)
        : _extensionType(std::move(extensionType)) {}

private:
    std::optional<Quillon::TypeKey> _extensionType;
    std::optional<ExtensionClass> _extension;
    const Assets::INamedAssetConfig* _asset = nullptr;
    const Audio::AudioConfigBase* _soundClick = nullptr;
    const SceneLayerConfig* _layer = nullptr;
};
BOOST_DESCRIBE_STRUCT(UIComponentConfigBase, (), (ExtensionType))

// The popup properties, shared by plain and tabbed popups.
class ITabbedPopupConfig {
public:
    virtual ~ITabbedPopupConfig() = default;
    virtual bool Modality() const = 0;
    virtual const Audio::AudioConfigBase* SoundShow() const = 0;
    virtual const Audio::AudioConfigBase* SoundHide() const = 0;
    // Start scales of the show animation; (0, 0, 0) keeps the animation kit's own.
    virtual Platform::Scene::Vector3 ScaleDefault() const = 0;
    virtual Platform::Scene::Vector3 ScaleMobile() const = 0;
};

// A popup: a component of the modal or the non-modal queue.
class PopupConfigBase : public UIComponentConfigBase {
public:
    virtual bool Modality() const { return _modality; }
    virtual const Audio::AudioConfigBase* SoundShow() const { return _soundShow; }
    virtual const Audio::AudioConfigBase* SoundHide() const { return _soundHide; }
    virtual Platform::Scene::Vector3 ScaleDefault() const { return _scaleDefault; }
    virtual Platform::Scene::Vector3 ScaleMobile() const { return _scaleMobile; }

protected:
    PopupConfigBase(ExtensionClass extension, const Assets::INamedAssetConfig* asset,
                    const SceneLayerConfig* layer, bool modality, const Audio::AudioConfigBase* soundClick,
                    const Audio::AudioConfigBase* soundShow, const Audio::AudioConfigBase* soundHide,
                    Platform::Scene::Vector3 scaleDefault, Platform::Scene::Vector3 scaleMobile)
        : UIComponentConfigBase(std::move(extension), asset, soundClick, layer),
          _modality(modality),
          _soundShow(soundShow),
          _soundHide(soundHide),
          _scaleDefault(scaleDefault),
          _scaleMobile(scaleMobile) {}
    PopupConfigBase(std::optional<Quillon::TypeKey> extensionType, bool modality)
        : UIComponentConfigBase(std::move(extensionType)), _modality(modality) {}

private:
    bool _modality;
    const Audio::AudioConfigBase* _soundShow = nullptr;
    const Audio::AudioConfigBase* _soundHide = nullptr;
    Platform::Scene::Vector3 _scaleDefault{0, 0, 0};
    Platform::Scene::Vector3 _scaleMobile{0, 0, 0};
};
BOOST_DESCRIBE_STRUCT(PopupConfigBase, (UIComponentConfigBase), (Modality))

// One tab of a tabbed popup: shown inside the container its popup supplies, so it has no layer.
class TabConfigBase : public UIComponentConfigBase {
protected:
    TabConfigBase(ExtensionClass extension, const Assets::INamedAssetConfig* asset,
                  const Audio::AudioConfigBase* soundClick)
        : UIComponentConfigBase(std::move(extension), asset, soundClick, nullptr) {}
};

// A component made of tabs: the tabs by name, sorted by name, and the tab opened by default.
class ITabbedComponentConfig {
public:
    virtual ~ITabbedComponentConfig() = default;
    virtual std::map<std::string, const TabConfigBase*> Tabs() const = 0;
    virtual std::string DefaultTabName() const = 0;
};

// A scene: a name, the components shown while it is current, and its asset group.
class SceneConfigBase {
public:
    virtual ~SceneConfigBase() = default;
    SceneConfigBase(const SceneConfigBase&) = delete;
    SceneConfigBase& operator=(const SceneConfigBase&) = delete;

    const std::string& Name() const { return _name; }
    // A fresh copy on each read: callers may change it.
    std::vector<const UIComponentConfigBase*> Components() const { return _components; }
    const Assets::AssetGroupConfigBase* Assets() const { return _assets; }
    const std::string& ToString() const { return _name; }

protected:
    SceneConfigBase(std::string name, std::vector<const UIComponentConfigBase*> components,
                    const Assets::AssetGroupConfigBase* assets = nullptr)
        : _name(std::move(name)), _components(std::move(components)), _assets(assets) {}

private:
    std::string _name;
    std::vector<const UIComponentConfigBase*> _components;
    const Assets::AssetGroupConfigBase* _assets;
};
BOOST_DESCRIBE_STRUCT(SceneConfigBase, (), (Name, Components))

enum class ScreenType : std::int32_t { Landscape = 0, Portrait = 1, LandscapeMobile = 2, PortraitMobile = 3 };
BOOST_DESCRIBE_ENUM(ScreenType, Landscape, Portrait, LandscapeMobile, PortraitMobile)

// ShowUIComponent, RegisterUIComponent: the component and the container it goes into (none: the
// container of its layer). Equal when both name the same record and the same container object,
// which the asset provider's cancelling of a pending registration relies on.
struct UIComponentNotice {
    const UIComponentConfigBase* Config = nullptr;
    SceneObjectPtr Container;
    bool operator==(const UIComponentNotice& other) const {
        return Config == other.Config && Container == other.Container;
    }
};
BOOST_DESCRIBE_STRUCT(UIComponentNotice, (), (Config, Container))

// SetComponentState: one named state of a component.
struct UIComponentStateNotice {
    const UIComponentConfigBase* Config = nullptr;
    std::string StateName;
    std::any StateValue;
};
BOOST_DESCRIBE_STRUCT(UIComponentStateNotice, (), (Config, StateName, StateValue))

// ShowPopupAtTab, PushPopupAtTab: a popup and the tab it opens at.
struct UIComponentTabNotice {
    const PopupConfigBase* Config = nullptr;
    std::string TabName;
};
BOOST_DESCRIBE_STRUCT(UIComponentTabNotice, (), (Config, TabName))

// A page request of a scroll list's owner: how many entries, the search text, and whether the
// list starts again from its top.
struct UIComponentScrollListNotice {
    const UIComponentConfigBase* Config = nullptr;
    std::int32_t Amount = 0;
    std::optional<std::string> SearchTarget;
    bool MoveToStart = false;
};
BOOST_DESCRIBE_STRUCT(UIComponentScrollListNotice, (), (Config, Amount, SearchTarget, MoveToStart))

enum class SystemMessageType : std::int32_t { Message = 0, MessageYesNo = 1 };
BOOST_DESCRIBE_ENUM(SystemMessageType, Message, MessageYesNo)

// The parameters of the system message popup; each remembered notice is sent after the popup
// has hidden, when the player chose that button.
struct SystemMessageData {
    SystemMessageType Type = SystemMessageType::Message;
    std::optional<std::string> TitleTerm;
    std::optional<std::string> MessageTerm;
    std::optional<std::map<std::string, std::string>> MessageParams;
    std::optional<std::string> YesTerm;
    std::optional<std::string> NoTerm;
    std::optional<Quillon::Patterns::Notice> YesNotice;
    std::optional<Quillon::Patterns::Notice> NoNotice;
    std::optional<Quillon::Patterns::Notice> CloseNotice;
    bool CloseButtonVisible = true;
};
// A record of plain fields: the notice tracking writes it "{}".
BOOST_DESCRIBE_STRUCT(SystemMessageData, (), ())

// Trigger names the views' animators share.
struct AnimatorTriggerName {
    static constexpr const char* Activate = "Activate";
    static constexpr const char* Reset = "Reset";
    static constexpr const char* Step1 = "Step1";
    static constexpr const char* Step2 = "Step2";
    static constexpr const char* Step3 = "Step3";
    static constexpr const char* Step4 = "Step4";
    static constexpr const char* Step5 = "Step5";
    static constexpr const char* Step6 = "Step6";
    static constexpr const char* Step7 = "Step7";
    static constexpr const char* Step8 = "Step8";
    static constexpr const char* Step9 = "Step9";
};

// Payloads of the notice tracking.
ENGINE_TRACKED(UIComponentStateNotice)
ENGINE_TRACKED(UIComponentNotice)
ENGINE_TRACKED(UIComponentTabNotice)
ENGINE_TRACKED(UIComponentScrollListNotice)
ENGINE_TRACKED(SystemMessageData)
ENGINE_TRACKED(ScreenType)
ENGINE_TRACKED(const UIComponentConfigBase*)
ENGINE_TRACKED(const PopupConfigBase*)
ENGINE_TRACKED(const SceneConfigBase*)

}  // namespace Engine::UI
