#pragma once
// Feature modules. An extension's Extend() calls the base hook first, then installs its groups
// of work (nested extensions, commands, proxies, mediators); CleanUp() undoes the same groups in
// the same order and calls the base hook last. An extension keeps no record of what it
// installed: what CleanUp forgets stays.
//
//     class LobbyExtension : public Extension {
//     protected:
//         void Extend() override {
//             Extension::Extend();
//             BindCommand<ShowLobbyCommand>(LobbyNoticeKey::Show);
//             AddProxy<ILobbyProxy, LobbyProxy>();
//             AddMediator<LobbyMediator>();
//         }
//         void CleanUp() override {
//             UnbindCommand<ShowLobbyCommand>(LobbyNoticeKey::Show);
//             RemoveProxy<ILobbyProxy>();
//             RemoveMediator<LobbyMediator>();
//             Extension::CleanUp();
//         }
//     };
#include <memory>
#include <stdexcept>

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

protected:
    Extension() = default;
    virtual void Extend() {}
    virtual void CleanUp() {}
};

}  // namespace Quillon::Patterns
