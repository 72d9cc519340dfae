#pragma once
// Model participants. Proxy<TData> holds a data record: TData is a value record, a number or an
// enum held by copy, or std::shared_ptr<Record> for an object record. Service holds none. Both
// are registered in the model (as IProxy) and fetched with GetProxy / GetService.
//
//     class PlayerProxy : public Proxy<std::shared_ptr<UserData>>, public IPlayerProxy { ... };
//
// Hooks: OnRegister() (after the facade is taken; the proxy is already registered) and
// OnRemove() (still registered, still holding the facade). Destroy() then clears Data.
#include <utility>

#include "Framework/Patterns/Communicator.h"

namespace Quillon::Patterns {

template <class TData>
class Proxy : public Detail::RegisteredParticipant<Interfaces::IProxy> {
public:
    // The data record: absent (or zero) until set, and again after Destroy.
    TData Data{};

protected:
    Proxy() = default;
    explicit Proxy(TData data) : Data(std::move(data)) {}
    void ClearContent() override { Data = TData{}; }
};

class Service : public Detail::RegisteredParticipant<Interfaces::IProxy> {
protected:
    Service() = default;
};

}  // namespace Quillon::Patterns
