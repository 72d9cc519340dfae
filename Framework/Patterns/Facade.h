#pragma once
// The facade: one object per facade class, owning the model, view, controller and registry, and
// the way every participant reaches every other one.
//
// A facade class derives from Facade and is made only through NewCore<T>() or GetOrNewCore<T>():
// construction registers the object under its class, runs OnPreInitialize, creates the four
// containers and runs OnPostInitialize. RemoveCore<T>() takes it out of the registry of facades
// and destroys it; from then on every operation does nothing and every query answers
// false or null. A facade is never freed while one of its operations is still running (a
// command may remove the facade it runs in).
//
// Overridable, for derived facades: the four hooks, DoInstallOwnExtension (InstallExtension(ext)),
// DoInstallExtensionAs (InstallExtension<TKey>(ext)), DoInstallExtension (the registry's keyed
// form), DoRemoveExtension (every removal), SendPayload (every SendNotice form) and
// SendAndCachePayload (every SendAndCacheNotice form).
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "Framework/Core/Census.h"
#include "Framework/Interfaces/IFacade.h"

namespace Quillon::Core {
class Model;
class View;
class Controller;
class Registry;
}  // namespace Quillon::Core

namespace Quillon::Patterns {

class Facade : public Interfaces::IFacade {
public:
    using ExtensionTest = bool (*)(const Interfaces::IExtension&);

    ~Facade() override;
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // ---- the registry of facades ----
    // The instance registered under exactly TFacade, or null.
    template <class TFacade>
    static std::shared_ptr<TFacade> GetCore() {
        std::shared_ptr<Facade> found = Find(TypeKey::Of<TFacade>());
        return std::static_pointer_cast<TFacade>(found);
    }
    // GetCore<TFacade>(), or a newly constructed TFacade.
    template <class TFacade>
    static std::shared_ptr<TFacade> GetOrNewCore() {
        if (auto found = GetCore<TFacade>()) return found;
        return NewCore<TFacade>();
    }
    // Constructs a TFacade; a general error "The facade with the type "{0}" has already been
    // constructed" when one is registered.
    template <class TFacade>
    static std::shared_ptr<TFacade> NewCore() {
        static_assert(std::is_base_of_v<Facade, TFacade>, "a facade class derives from Facade");
        TypeKey key = TypeKey::Of<TFacade>();
        ThrowIfConstructed(key);
        auto facade = std::make_shared<TFacade>();
        facade->Construct(key, facade);
        return facade;
    }
    // False when no TFacade is registered; else removes it from the registry, destroys it, true.
    template <class TFacade>
    static bool RemoveCore() {
        return Remove(TypeKey::Of<TFacade>());
    }

    // What the facade holds now (all lists empty once it is destroyed).
    FacadeCensus TakeCensus() const;

    // Whether the facade has been destroyed (or was never constructed through NewCore).
    bool IsDestroyed() const { return !_model && !_view && !_controller && !_registry; }

    // ---- model ----
    void RemoveProxy(const TypeKey& key) override;
    bool HasProxy(const TypeKey& key) const override;

    // ---- view ----
    void AddNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) override;
    bool HasNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) const override;
    bool RemoveNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) override;
    void RegisterMediator(const TypeKey& key, std::shared_ptr<Interfaces::IMediator> mediator) override;
    void RemoveMediator(const TypeKey& key) override;
    bool HasMediator(const TypeKey& key) const override;

    // ---- controller ----
    void UnbindCommand(const NoticeKey& key, const TypeKey& commandType) override;
    bool IsCommandBound(const NoticeKey& key, const TypeKey& commandType) const override;

    // ---- registry ----
    using IRegistry::InstallExtension;
    using IRegistry::RemoveExtension;
    // Installs the extension under its own (most derived) class.
    void InstallExtension(std::shared_ptr<Interfaces::IExtension> extension) {
        DoInstallOwnExtension(std::move(extension));
    }
    // Installs it under TKey, after checking that it is a TKey (IncompatibleKeyException).
    template <class TKey>
    void InstallExtension(std::shared_ptr<Interfaces::IExtension> extension) {
        DoInstallExtensionAs(TypeKey::Of<TKey>(), std::move(extension), &IsExtensionA<TKey>);
    }
    template <class TKey>
    void RemoveExtension() {
        DoRemoveExtension(TypeKey::Of<TKey>());
    }
    bool HasExtension(const TypeKey& key) const override;

    // ---- sends ----
    // Commands first (each made, run, destroyed), then the view handlers.
    void SendPayload(const NoticeKey& key, const Payload& payload) override;
    // The same as SendNotice; the framework keeps no cache.
    void SendAndCacheNotice(const NoticeKey& key) { SendAndCachePayload(key, Payload::None()); }
    template <class T>
    void SendAndCacheNotice(const NoticeKey& key, const T& notice) {
        if constexpr (std::is_same_v<T, std::any>) {
            SendAndCachePayload(key, Payload::Untyped(notice));
        } else {
            SendAndCachePayload(key, Payload::Typed(notice));
        }
    }
    void SendAndCacheNotice(const NoticeKey& key, const std::any& notice) {
        SendAndCachePayload(key, Payload::Untyped(notice));
    }

protected:
    Facade();

    virtual void OnPreInitialize() {}
    virtual void OnPostInitialize() {}
    virtual void OnPreDestroy() {}
    virtual void OnPostDestroy() {}

    virtual void DoInstallOwnExtension(std::shared_ptr<Interfaces::IExtension> extension);
    virtual void DoInstallExtensionAs(const TypeKey& key, std::shared_ptr<Interfaces::IExtension> extension,
                                      ExtensionTest isA);
    void DoInstallExtension(const TypeKey& key, std::shared_ptr<Interfaces::IExtension> extension) override;
    void DoRemoveExtension(const TypeKey& key) override;
    virtual void SendAndCachePayload(const NoticeKey& key, const Payload& payload);

    void DoRegisterProxy(const TypeKey& key, std::shared_ptr<Interfaces::IProxy> proxy,
                         ProxyTest isA) override;
    std::shared_ptr<Interfaces::IProxy> DoRetrieveProxy(const TypeKey& key) const override;
    void DoBindCommand(const NoticeKey& key, const CommandType& commandType,
                       const std::optional<Interfaces::CommandRequirement>& requirement) override;

    // The dispatch itself (commands, then handlers); what SendPayload does in this class.
    void Dispatch(const NoticeKey& key, const Payload& payload);

private:
    // Marks the facade busy for the length of an operation that may run participant code, so a
    // participant that removes the facade frees nothing still in use.
    class Busy {
    public:
        explicit Busy(const Facade& facade) : _facade(const_cast<Facade&>(facade)) { ++_facade._busy; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Facade& _facade;
    };

    template <class TKey>
    static bool IsExtensionA(const Interfaces::IExtension& extension) {
        return dynamic_cast<const TKey*>(&extension) != nullptr;
    }

    static std::shared_ptr<Facade> Find(const TypeKey& key);
    static void ThrowIfConstructed(const TypeKey& key);
    static bool Remove(const TypeKey& key);
    void Construct(const TypeKey& key, std::shared_ptr<Facade> self);
    void DestroyCore();
    void ReleaseWhenIdle(std::shared_ptr<Facade> self);
    void ReleaseRetired();
    template <class T>
    void Retire(std::unique_ptr<T>& container);

    std::unique_ptr<Core::Model> _model;
    std::unique_ptr<Core::View> _view;
    std::unique_ptr<Core::Controller> _controller;
    std::unique_ptr<Core::Registry> _registry;

    int _busy = 0;
    std::vector<std::unique_ptr<Interfaces::IDestroyable>> _retired;
    std::shared_ptr<Facade> _keepAlive;
};

}  // namespace Quillon::Patterns
