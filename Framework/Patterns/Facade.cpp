/*
 * Forwards facade operations to the model, view, controller or registry, and manages the lifetime
 * of those four and of the facade itself. Live facades sit in one map keyed by class: Construct
 * enters an object, Remove takes it out and tears it down. A null container pointer means not yet
 * built or already torn down, so the forwarding methods test it first and then do nothing.
 * Operations that may run participant code hold a Busy guard. While a guard is open, torn-down
 * containers wait in _retired and a removed facade in _keepAlive; the last guard to close frees
 * them.
 */
#include "Framework/Patterns/Facade.h"

#include <fmt/format.h>

#include "Framework/Core/Controller.h"
#include "Framework/Core/Model.h"
#include "Framework/Core/Registry.h"
#include "Framework/Core/View.h"

namespace Quillon::Patterns {

namespace {

// The one live instance of each facade class. Made once and never freed: it lives for the whole
// process, and facades still registered at exit are not torn down behind the program's back.
std::unordered_map<TypeKey, std::shared_ptr<Facade>>& InstanceMap() {
    static auto* map = new std::unordered_map<TypeKey, std::shared_ptr<Facade>>();
    return *map;
}

}  // namespace

// Both are defined here because the header only forward-declares the containers, and destroying
// the unique_ptr members needs their complete types.
Facade::Facade() = default;
Facade::~Facade() = default;

// Guards nest. A command that removes its facade during a send takes _busy from 1 to 2 in
// DestroyCore and back to 1, so nothing is freed until Dispatch's own guard reaches 0.
// ReleaseRetired may free the facade, so _facade must not be used after it.
Facade::Busy::~Busy() {
    if (--_facade._busy == 0 && (_facade._keepAlive || !_facade._retired.empty())) _facade.ReleaseRetired();
}

std::shared_ptr<Facade> Facade::Find(const TypeKey& key) {
    auto& map = InstanceMap();
    auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

void Facade::ThrowIfConstructed(const TypeKey& key) {
    // Must run before Construct, whose emplace would silently keep the existing entry.
    if (InstanceMap().contains(key)) {
        throw std::runtime_error(
            fmt::format("The facade with the type \"{0}\" has already been constructed", key.Name()));
    }
}

bool Facade::Remove(const TypeKey& key) {
    auto& map = InstanceMap();
    auto found = map.find(key);
    if (found == map.end()) return false;
    // The entry leaves the map before teardown, so a destroy hook that looks the class up finds
    // nothing and a nested Remove returns false. This local keeps the object alive meanwhile.
    std::shared_ptr<Facade> facade = std::move(found->second);
    map.erase(found);
    facade->DestroyCore();
    // With no guard open, the moved pointer is simply dropped when the call ends.
    facade->ReleaseWhenIdle(std::move(facade));
    return true;
}

void Facade::Construct(const TypeKey& key, std::shared_ptr<Facade> self) {
    // Registered first, so the hooks can already find this facade. During OnPreInitialize the
    // containers are still null and forwarded operations do nothing.
    InstanceMap().emplace(key, std::move(self));
    Busy busy(*this);
    OnPreInitialize();
    _model = std::make_unique<Core::Model>(this);
    _view = std::make_unique<Core::View>(this);
    _controller = std::make_unique<Core::Controller>(this);
    _registry = std::make_unique<Core::Registry>(this);
    OnPostInitialize();
}

template <class T>
void Facade::Retire(std::unique_ptr<T>& container) {
    // Emptying the member first makes later operations on this container do nothing, even while
    // the object itself waits in _retired.
    std::unique_ptr<T> gone = std::move(container);
    if (_busy > 0) _retired.push_back(std::move(gone));
}

void Facade::DestroyCore() {
    Busy busy(*this);
    OnPreDestroy();
    if (_model) {
        _model->Destroy();
        Retire(_model);
    }
    if (_view) {
        _view->Destroy();
        Retire(_view);
    }
    if (_controller) {
        _controller->Destroy();
        Retire(_controller);
    }
    // The registry goes last: proxy, mediator or command calls made on the facade during its
    // Destroy meet null containers and have no effect.
    if (_registry) {
        _registry->Destroy();
        Retire(_registry);
    }
    OnPostDestroy();
}

void Facade::ReleaseWhenIdle(std::shared_ptr<Facade> self) {
    if (_busy > 0) _keepAlive = std::move(self);
}

void Facade::ReleaseRetired() {
    // Both are taken out before either goes: releasing self may free this object.
    auto retired = std::move(_retired);
    auto self = std::move(_keepAlive);
}

// ---- model ----

void Facade::DoRegisterProxy(const TypeKey& key, std::shared_ptr<Interfaces::IProxy> proxy, ProxyTest isA) {
    if (!_model) return;
    Busy busy(*this);
    _model->DoRegisterProxy(key, std::move(proxy), isA);
}

std::shared_ptr<Interfaces::IProxy> Facade::DoRetrieveProxy(const TypeKey& key) const {
    return _model ? _model->DoRetrieveProxy(key) : nullptr;
}

void Facade::RemoveProxy(const TypeKey& key) {
    if (!_model) return;
    Busy busy(*this);
    _model->RemoveProxy(key);
}

bool Facade::HasProxy(const TypeKey& key) const {
    return _model && _model->HasProxy(key);
}

// ---- view ----

void Facade::AddNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) {
    if (_view) _view->AddNoticeHandler(key, handler);
}

bool Facade::HasNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) const {
    return _view && _view->HasNoticeHandler(key, handler);
}

bool Facade::RemoveNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) {
    if (!_view) return false;
    Busy busy(*this);  // dropping the last handler of an owner may free the owner
    return _view->RemoveNoticeHandler(key, handler);
}

void Facade::RegisterMediator(const TypeKey& key, std::shared_ptr<Interfaces::IMediator> mediator) {
    if (!_view) return;
    Busy busy(*this);
    _view->RegisterMediator(key, std::move(mediator));
}

void Facade::RemoveMediator(const TypeKey& key) {
    if (!_view) return;
    Busy busy(*this);
    _view->RemoveMediator(key);
}

bool Facade::HasMediator(const TypeKey& key) const {
    return _view && _view->HasMediator(key);
}

// ---- controller ----

void Facade::DoBindCommand(const NoticeKey& key, const CommandType& commandType,
                           const std::optional<Interfaces::CommandRequirement>& requirement) {
    if (_controller) _controller->DoBindCommand(key, commandType, requirement);
}

void Facade::UnbindCommand(const NoticeKey& key, const TypeKey& commandType) {
    if (_controller) _controller->UnbindCommand(key, commandType);
}

bool Facade::IsCommandBound(const NoticeKey& key, const TypeKey& commandType) const {
    return _controller && _controller->IsCommandBound(key, commandType);
}

// ---- registry ----

void Facade::DoInstallOwnExtension(std::shared_ptr<Interfaces::IExtension> extension) {
    // Comes before any registry test, so a null extension throws even on a destroyed facade.
    if (!extension) throw std::invalid_argument("An absent extension cannot be installed");
    TypeKey key = TypeKey::OfDynamic(typeid(*extension));
    DoInstallExtension(key, std::move(extension));
}

void Facade::DoInstallExtensionAs(const TypeKey& key, std::shared_ptr<Interfaces::IExtension> extension,
                                  ExtensionTest isA) {
    if (!_registry) return;
    Busy busy(*this);
    // Goes straight to the registry, so an override of DoInstallExtension does not see this form.
    _registry->Install(key, std::move(extension), isA);
}

void Facade::DoInstallExtension(const TypeKey& key, std::shared_ptr<Interfaces::IExtension> extension) {
    if (!_registry) return;
    Busy busy(*this);
    _registry->DoInstallExtension(key, std::move(extension));
}

void Facade::DoRemoveExtension(const TypeKey& key) {
    if (!_registry) return;
    Busy busy(*this);
    _registry->DoRemoveExtension(key);
}

bool Facade::HasExtension(const TypeKey& key) const {
    return _registry && _registry->HasExtension(key);
}

// ---- census ----

FacadeCensus Facade::TakeCensus() const {
    // Containers are tested one by one because teardown retires them in turn; a census taken
    // midway lists what remains.
    FacadeCensus census;
    if (_registry) census.extensions = _registry->Keys();
    if (_model) census.proxies = _model->Keys();
    if (_view) {
        census.mediators = _view->MediatorKeys();
        _view->CountHandlers(census.handlers);
    }
    if (_controller) _controller->CountCommands(census.commands);
    return census;
}

// ---- sends ----

void Facade::Dispatch(const NoticeKey& key, const Payload& payload) {
    Busy busy(*this);
    if (_controller) _controller->SendPayload(key, payload);
    // Tested only after the commands have run, since one of them may have removed the facade; the
    // handlers are then skipped.
    if (_view) _view->SendPayload(key, payload);
}

void Facade::SendPayload(const NoticeKey& key, const Payload& payload) {
    Dispatch(key, payload);
}

void Facade::SendAndCachePayload(const NoticeKey& key, const Payload& payload) {
    // Calls Dispatch rather than SendPayload, so an override of SendPayload does not see these
    // sends.
    Dispatch(key, payload);
}

}  // namespace Quillon::Patterns
