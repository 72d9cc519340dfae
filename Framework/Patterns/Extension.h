#pragma once
// Feature modules. An extension declares what it installs in one binding table (BindingTable.h):
// nested extensions, proxies and services, mediators, and command types on notice keys, in the
// order they are installed. Extend() (the base hook, which a derived Extend calls first) writes
// the table through Bindings() and installs it; CleanUp() (called last by a derived CleanUp)
// undoes exactly what was installed, from the same table, so nothing is written twice and
// nothing can be forgotten.
//
//     class LobbyExtension : public Extension {
//     protected:
//         void Bindings(BindingTable& table) override {
//             table.BindCommand<ShowLobbyCommand>(LobbyNoticeKey::Show)
//                 .AddProxy<ILobbyProxy, LobbyProxy>()
//                 .AddMediator<LobbyMediator>();
//         }
//     };
//
// A subclass that adds to its base's table calls the base's Bindings (or the base's group hooks)
// first. The single operations below (AddProxy, BindCommand, ...) remain for participants that
// are added and removed at other times than the extension's own install and removal.
#include <memory>
#include <stdexcept>

#include "Framework/Patterns/BindingTable.h"
#include "Framework/Patterns/Communicator.h"

namespace Quillon::Patterns {

class Extension : public Communicator, public Interfaces::IExtension {
public:
    // As Communicator::Initialize, then Extend().
    void Initialize(Interfaces::IFacade* core) override {
        Communicator::Initialize(core);
        Extend();
    }
    // CleanUp(), then the facade is dropped.
    void Destroy() override {
        CleanUp();
        Communicator::Destroy();
    }

    // ---- extensions (through the registry's keyed form) ----
    void InstallExtension(std::shared_ptr<Interfaces::IExtension> extension) {
        if (!extension) throw std::invalid_argument("An absent extension cannot be installed");
        TypeKey key = TypeKey::OfDynamic(typeid(*extension));
        RequireFacade().InstallExtension(key, std::move(extension));
    }
    template <class TExtension>
    void InstallExtension() {
        RequireFacade().InstallExtension(TypeKey::Of<TExtension>(), std::make_shared<TExtension>());
    }
    template <class TKey>
    void RemoveExtension() {
        RequireFacade().RemoveExtension(TypeKey::Of<TKey>());
    }

    // ---- commands ----
    template <class TCommand>
    void BindCommand(const NoticeKey& key) {
        RequireFacade().template BindCommand<TCommand>(key);
    }
    // TNotice names the payload the command takes; nothing checks it when binding.
    template <class TCommand, class TNotice>
    void BindCommand(const NoticeKey& key) {
        RequireFacade().template BindCommand<TCommand, TNotice>(key);
    }
    template <class TCommand>
    void UnbindCommand(const NoticeKey& key) {
        RequireFacade().UnbindCommand(key, TypeKey::Of<TCommand>());
    }

    // ---- proxies and services ----
    // Under the proxy's own (most derived) class.
    void AddProxy(std::shared_ptr<Interfaces::IProxy> proxy) {
        if (!proxy) throw std::invalid_argument("An absent proxy cannot be registered");
        TypeKey key = TypeKey::OfDynamic(typeid(*proxy));
        RequireFacade().RegisterProxy(key, std::move(proxy));
    }
    // A new TProxy under TProxy.
    template <class TProxy>
    void AddProxy() {
        RequireFacade().RegisterProxy(TypeKey::Of<TProxy>(), std::make_shared<TProxy>());
    }
    // A new TProxy under TKey (as a rule an interface); nothing checks that TProxy is a TKey.
    template <class TKey, class TProxy>
    void AddProxy() {
        RequireFacade().RegisterProxy(TypeKey::Of<TKey>(), std::make_shared<TProxy>());
    }
    // proxy under TKey; IncompatibleKeyException when it is not a TKey.
    template <class TKey>
    void AddProxy(std::shared_ptr<Interfaces::IProxy> proxy) {
        RequireFacade().template RegisterProxy<TKey>(std::move(proxy));
    }
    template <class TKey>
    void RemoveProxy() {
        RequireFacade().RemoveProxy(TypeKey::Of<TKey>());
    }

    // ---- mediators ----
    void AddMediator(std::shared_ptr<Interfaces::IMediator> mediator) {
        if (!mediator) throw std::invalid_argument("An absent mediator cannot be registered");
        TypeKey key = TypeKey::OfDynamic(typeid(*mediator));
        RequireFacade().RegisterMediator(key, std::move(mediator));
    }
    template <class TMediator>
    void AddMediator() {
        RequireFacade().RegisterMediator(TypeKey::Of<TMediator>(), std::make_shared<TMediator>());
    }
    void RemoveMediator(const TypeKey& key) { RequireFacade().RemoveMediator(key); }
    template <class TKey>
    void RemoveMediator() {
        RemoveMediator(TypeKey::Of<TKey>());
    }

    // The table as installed (empty before Extend and after CleanUp).
    const BindingTable& InstalledBindings() const { return _bindings; }

protected:
    Extension() = default;
    // Writes the table (Bindings) and installs it.
    virtual void Extend() {
        _bindings.Clear();
        Bindings(_bindings);
        _bindings.Install(RequireFacade());
    }
    // Undoes what the table installed.
    virtual void CleanUp() {
        _bindings.Remove(RequireFacade());
        _bindings.Clear();
    }
    // The extension's table; the base declares nothing.
    virtual void Bindings(BindingTable& table) { (void)table; }

private:
    BindingTable _bindings;
};

}  // namespace Quillon::Patterns
