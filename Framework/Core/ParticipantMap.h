#pragma once
// The type key -> participant map shared by the model (proxies), the view (mediators) and the
// registry (extensions): registration stores before initialising, removal destroys before
// removing, and destruction of the whole container removes each entry before destroying it.
#include <memory>
#include <string>
#include <vector>

#include "Framework/Core/OrderedMap.h"
#include "Framework/Core/TypeKey.h"
#include "Framework/Exceptions/Exceptions.h"

namespace Quillon::Interfaces {
class IFacade;
}

namespace Quillon::Core {

template <class TParticipant>
class ParticipantMap {
public:
    using Test = bool (*)(const TParticipant&);

    ParticipantMap(Interfaces::IFacade* core, const char* context) : _core(core), _context(context) {}

    void Register(const TypeKey& key, std::shared_ptr<TParticipant> participant, Test isA = nullptr) {
        if (!participant) {
            throw std::invalid_argument("An absent " + std::string(_context) + " cannot be registered");
        }
        // The checked forms test the participant's kind before the key.
        if (isA && !isA(*participant)) {
            TypeKey own = TypeKey::OfDynamic(typeid(*participant));
            throw Exceptions::IncompatibleKeyException(key, own, _context);
        }
        if (_map.contains(key)) throw Exceptions::DuplicateKeyException(key, _context);
        _map.try_emplace(key, participant);
        participant->Initialize(_core);
    }

    void Remove(const TypeKey& key) {
        auto* found = _map.Find(key);
        if (!found) return;
        std::shared_ptr<TParticipant> participant = *found;  // alive through its own Destroy
        participant->Destroy();
        // Its OnRemove may have replaced the entry; remove only the participant destroyed here.
        found = _map.Find(key);
        if (found && *found == participant) _map.erase(key);
    }

    bool Has(const TypeKey& key) const { return _map.contains(key); }

    // The keys, in the map's order.
    std::vector<TypeKey> Keys() const {
        std::vector<TypeKey> keys;
        keys.reserve(_map.size());
        for (const auto& entry : _map) keys.push_back(entry.first);
        return keys;
    }

    std::shared_ptr<TParticipant> Find(const TypeKey& key) const {
        auto* found = _map.Find(key);
        return found ? *found : nullptr;
    }

    // First entry first: take it out of the map, then destroy it.
    void DestroyAll() {
        while (!_map.empty()) {
            auto first = _map.begin();
            TypeKey key = first->first;
            std::shared_ptr<TParticipant> participant = std::move(first->second);
            _map.erase(key);
            participant->Destroy();
        }
        _map.clear();
        _core = nullptr;
    }

private:
    Interfaces::IFacade* _core;
    const char* _context;
    OrderedMap<TypeKey, std::shared_ptr<TParticipant>> _map;
};

}  // namespace Quillon::Core
