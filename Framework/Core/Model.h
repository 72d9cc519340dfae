/*
 * Forwards every call to a single map, which is its only state, so the handling of repeated or
 * missing keys is decided there.
 */
#pragma once
// The model: proxies and services, each under a type key, in registration order.
#include "Framework/Core/ParticipantMap.h"
#include "Framework/Interfaces/IFacade.h"

namespace Quillon::Core {

class Model final : public Interfaces::IModel, public Interfaces::IDestroyable {
public:
    explicit Model(Interfaces::IFacade* core) : _proxiesMap(core, "proxy") {}

    // The proxy arrives by value and is moved on, so the map takes over the caller's reference;
    // isA goes with it unexamined.
    void DoRegisterProxy(const TypeKey& key, std::shared_ptr<Interfaces::IProxy> proxy,
                         ProxyTest isA) override {
        _proxiesMap.Register(key, std::move(proxy), isA);
    }
    std::shared_ptr<Interfaces::IProxy> DoRetrieveProxy(const TypeKey& key) const override {
        return _proxiesMap.Find(key);
    }
    void RemoveProxy(const TypeKey& key) override { _proxiesMap.Remove(key); }
    bool HasProxy(const TypeKey& key) const override { return _proxiesMap.Has(key); }
    void Destroy() override { _proxiesMap.DestroyAll(); }
    // Returned by value, so later registrations do not alter a list already taken.
    std::vector<TypeKey> Keys() const { return _proxiesMap.Keys(); }

private:
    ParticipantMap<Interfaces::IProxy> _proxiesMap;
};

}  // namespace Quillon::Core
