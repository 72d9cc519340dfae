#pragma once
// The UI framework's configuration records and notice payloads. Configurations are static
// catalogue entries, made once and compared by identity: notices carry them by address.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/TypeKey.h"
#include "Framework/Patterns/Notice.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Engine::UI {

// One UI component: the extension that is installed exactly while the component is shown.
class UIComponentConfigBase {
public:
    virtual ~UIComponentConfigBase() = default;
    UIComponentConfigBase(const UIComponentConfigBase&) = delete;
    UIComponentConfigBase& operator=(const UIComponentConfigBase&) = delete;

    const std::optional<Quillon::TypeKey>& ExtensionType() const { return _extensionType; }
    // The text form of log lines: the extension class's name.
    std::string ToString() const { return _extensionType ? _extensionType->Name() : "UIComponentConfigBase"; }

protected:
    explicit UIComponentConfigBase(std::optional<Quillon::TypeKey> extensionType)
        : _extensionType(std::move(extensionType)) {}

private:
    std::optional<Quillon::TypeKey> _extensionType;
};
BOOST_DESCRIBE_STRUCT(UIComponentConfigBase, (), (ExtensionType))

// A popup: a component of the modal or the non-modal queue.
class PopupConfigBase : public UIComponentConfigBase {
public:
    virtual bool Modality() const { return _modality; }

protected:
    PopupConfigBase(std::optional<Quillon::TypeKey> extensionType, bool modality)
        : UIComponentConfigBase(std::move(extensionType)), _modality(modality) {}

private:
    bool _modality;
};
BOOST_DESCRIBE_STRUCT(PopupConfigBase, (UIComponentConfigBase), (Modality))

// A scene: a name and the components shown while it is current.
class SceneConfigBase {
public:
    virtual ~SceneConfigBase() = default;
    SceneConfigBase(const SceneConfigBase&) = delete;
    SceneConfigBase& operator=(const SceneConfigBase&) = delete;

    const std::string& Name() const { return _name; }
    // A fresh copy on each read.
    std::vector<const UIComponentConfigBase*> Components() const { return _components; }
    const std::string& ToString() const { return _name; }

protected:
    SceneConfigBase(std::string name, std::vector<const UIComponentConfigBase*> components)
        : _name(std::move(name)), _components(std::move(components)) {}

private:
    std::string _name;
    std::vector<const UIComponentConfigBase*> _components;
};
BOOST_DESCRIBE_STRUCT(SceneConfigBase, (), (Name, Components))

// ShowUIComponent, RegisterUIComponent: the component and the container it goes into (none: the
// container of its layer).
struct UIComponentNotice {
    const UIComponentConfigBase* Config = nullptr;
    std::shared_ptr<Platform::SceneObject> Container;
};
BOOST_DESCRIBE_STRUCT(UIComponentNotice, (), (Config, Container))

// SetComponentState: one named state of a component.
struct UIComponentStateNotice {
    const UIComponentConfigBase* Config = nullptr;
    std::string StateName;
    std::any StateValue;
};
BOOST_DESCRIBE_STRUCT(UIComponentStateNotice, (), (Config, StateName, StateValue))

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

// Payloads of the notice tracking.
ENGINE_TRACKED(UIComponentStateNotice)
ENGINE_TRACKED(UIComponentNotice)
ENGINE_TRACKED(SystemMessageData)
ENGINE_TRACKED(const UIComponentConfigBase*)
ENGINE_TRACKED(const PopupConfigBase*)
ENGINE_TRACKED(const SceneConfigBase*)

}  // namespace Engine::UI
