#pragma once
// What every participant sees of the facade: the model (proxies and services by type key), the
// view (mediators by type key, handlers by notice key), the controller (command types by notice
// key, and the sends) and the registry (extensions by type key).
//
// Public operations that have template forms are non-virtual and funnel into one protected
// virtual each (Do...), so a class deriving from the facade overrides those and never hides the
// public names.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "Framework/Core/CommandType.h"
#include "Framework/Core/NoticeHandler.h"
#include "Framework/Core/NoticeKey.h"
#include "Framework/Core/Payload.h"
#include "Framework/Core/TypeKey.h"
#include "Framework/Exceptions/Exceptions.h"
#include "Framework/Interfaces/IParticipants.h"

namespace Quillon::Interfaces {

class IModel {
public:
    virtual ~IModel() = default;

    // Registers proxy under key (DuplicateKeyException "proxy" when taken), then initialises it.
    void RegisterProxy(const TypeKey& key, std::shared_ptr<IProxy> proxy) {
        DoRegisterProxy(key, std::move(proxy), nullptr);
    }
    // The same under TKey, after checking that proxy is a TKey (IncompatibleKeyException).
    template <class TKey>
    void RegisterProxy(std::shared_ptr<IProxy> proxy) {
        DoRegisterProxy(TypeKey::Of<TKey>(), std::move(proxy), &IsA<TKey>);
    }
    // The proxy under key, or null.
    std::shared_ptr<IProxy> RetrieveProxy(const TypeKey& key) const { return DoRetrieveProxy(key); }
    // The proxy under key as a TProxy; null when none is registered; InvalidCastError when the
    // participant there is not a TProxy.
    template <class TProxy>
    std::shared_ptr<TProxy> RetrieveProxy(const TypeKey& key) const {
        std::shared_ptr<IProxy> found = DoRetrieveProxy(key);
        if (!found) return nullptr;
        auto typed = std::dynamic_pointer_cast<TProxy>(found);
        if (!typed) {
            throw Exceptions::InvalidCastError("Unable to cast the participant registered under \"" +
                                               key.Name() + "\" to \"" + TypeName<TProxy>() + "\"");
        }
        return typed;
    }
    virtual void RemoveProxy(const TypeKey& key) = 0;
    virtual bool HasProxy(const TypeKey& key) const = 0;

    using ProxyTest = bool (*)(const IProxy&);

protected:
    // isA: when present, the proxy must pass it (else IncompatibleKeyException).
    virtual void DoRegisterProxy(const TypeKey& key, std::shared_ptr<IProxy> proxy, ProxyTest isA) = 0;
    virtual std::shared_ptr<IProxy> DoRetrieveProxy(const TypeKey& key) const = 0;

    template <class TKey>
    static bool IsA(const IProxy& proxy) {
        return dynamic_cast<const TKey*>(&proxy) != nullptr;
    }
};

class IView {
public:
    virtual ~IView() = default;
    // Adds handler for key (an absent handler is ignored). RegisterActionException when its type
    // differs from the key's handler type; DuplicateHandlerException when an equal one is there.
    virtual void AddNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) = 0;
    virtual bool HasNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) const = 0;
    // Answers whether a handler was removed.
    virtual bool RemoveNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) = 0;
    // Registers mediator under key (DuplicateKeyException "mediator"), then initialises it.
    virtual void RegisterMediator(const TypeKey& key, std::shared_ptr<IMediator> mediator) = 0;
    virtual void RemoveMediator(const TypeKey& key) = 0;
    virtual bool HasMediator(const TypeKey& key) const = 0;
};

class INoticeSender {
public:
    virtual ~INoticeSender() = default;

    // A notice without payload.
    void SendNotice(const NoticeKey& key) { SendPayload(key, Payload::None()); }
    // A typed notice: commands need ICustomCommand<T>, handlers must take exactly a T. Text
    // literals travel as std::string; a std::any travels untyped.
    template <class T>
    void SendNotice(const NoticeKey& key, const T& notice) {
        if constexpr (std::is_same_v<T, std::any>) {
            SendPayload(key, Payload::Untyped(notice));
        } else if constexpr (std::is_array_v<T> || std::is_same_v<std::decay_t<T>, const char*> ||
                             std::is_same_v<std::decay_t<T>, char*>) {
            const std::string text(notice);
            SendPayload(key, Payload::Typed(text));
        } else {
            SendPayload(key, Payload::Typed(notice));
        }
    }
    // An untyped notice (an empty std::any carries no payload).
    void SendNotice(const NoticeKey& key, const std::any& notice) {
        SendPayload(key, Payload::Untyped(notice));
    }

    // The one send every form goes through.
    virtual void SendPayload(const NoticeKey& key, const Payload& payload) = 0;
};

// What BindCommand<TNotice>(key, commandType) requires of the type.
struct CommandRequirement {
    TypeKey payloadType;       // TNotice
    TypeKey commandInterface;  // ICustomCommand<TNotice>
};

class IController : public INoticeSender {
public:
    // Adds the command type to the key's set (bind order; a type already there is ignored).
    template <CommandClass TCommand>
    void BindCommand(const NoticeKey& key) {
        DoBindCommand(key, CommandType::Of<TCommand>(), std::nullopt);
    }
    // The same; TNotice names the payload the command takes and is not checked.
    template <CommandClass TCommand, class TNotice>
    void BindCommand(const NoticeKey& key) {
        DoBindCommand(key, CommandType::Of<TCommand>(), std::nullopt);
    }
    // Binds a command type given at run time; NoCommandInterfaceException (nothing bound) unless
    // it implements ICustomCommand<TNotice>.
    template <class TNotice>
    void BindCommand(const NoticeKey& key, const CommandType& commandType) {
        DoBindCommand(key, commandType,
                      CommandRequirement{TypeKey::Of<TNotice>(), TypeKey::Of<ICustomCommand<TNotice>>()});
    }
    // Removes the type from the key's set (the key goes when its set empties); a CommandType
    // converts to its TypeKey.
    virtual void UnbindCommand(const NoticeKey& key, const TypeKey& commandType) = 0;
    virtual bool IsCommandBound(const NoticeKey& key, const TypeKey& commandType) const = 0;

protected:
    virtual void DoBindCommand(const NoticeKey& key, const CommandType& commandType,
                               const std::optional<CommandRequirement>& requirement) = 0;
};

class IRegistry {
public:
    virtual ~IRegistry() = default;
    // Installs extension under key (DuplicateKeyException "extension"), then initialises it.
    void InstallExtension(const TypeKey& key, std::shared_ptr<IExtension> extension) {
        DoInstallExtension(key, std::move(extension));
    }
    void RemoveExtension(const TypeKey& key) { DoRemoveExtension(key); }
    virtual bool HasExtension(const TypeKey& key) const = 0;

protected:
    virtual void DoInstallExtension(const TypeKey& key, std::shared_ptr<IExtension> extension) = 0;
    virtual void DoRemoveExtension(const TypeKey& key) = 0;
};

class ICacheableNoticeSender {
public:
    virtual ~ICacheableNoticeSender() = default;
};

// The controller side comes first so that sends reach the facade without a this-adjustment.
class IFacade : public IController,
                public IModel,
                public IView,
                public IRegistry,
                public ICacheableNoticeSender {};

}  // namespace Quillon::Interfaces
