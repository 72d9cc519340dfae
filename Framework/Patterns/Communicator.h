#pragma once
// The roots of every participant: Communicator holds the facade from Initialize to Destroy and
// fetches proxies; NoticeDispatcher adds the sends. Participants are owned through
// std::shared_ptr by the container they are registered in (commands by the controller).
#include <memory>
#include <stdexcept>

#include "Framework/Interfaces/IFacade.h"

namespace Quillon::Patterns {

class Communicator : public std::enable_shared_from_this<Communicator> {
public:
    virtual ~Communicator() = default;

    // Keeps core. General errors: "An attempt was made to initialize more than once" when a
    // facade is already held, "An attempt was made to initialize with null reference of a core"
    // when core is null.
    virtual void Initialize(Interfaces::IFacade* core) {
        if (_facade || !core) ThrowInitializeError(_facade != nullptr);
        _facade = core;
    }
    // Drops the facade.
    virtual void Destroy() { _facade = nullptr; }

    // The facade held, or null (before Initialize, after Destroy). Not an owning reference.
    Interfaces::IFacade* Facade() const { return _facade; }

    // The participant registered under its own class TProxy, or null.
    template <class TProxy>
    std::shared_ptr<TProxy> GetProxy() const {
        return RequireFacade().template RetrieveProxy<TProxy>(TypeKey::Of<TProxy>());
    }
    // The participant registered under TKey, as a TProxy (InvalidCastError when it is not one).
    template <class TKey, class TProxy>
    std::shared_ptr<TProxy> GetProxy() const {
        return RequireFacade().template RetrieveProxy<TProxy>(TypeKey::Of<TKey>());
    }
    // Services live in the model like proxies; these read better at the call site.
    template <class TService>
    std::shared_ptr<TService> GetService() const {
        return GetProxy<TService>();
    }
    template <class TKey, class TService>
    std::shared_ptr<TService> GetService() const {
        return GetProxy<TKey, TService>();
    }
    template <class TKey>
    bool HasProxy() const {
        return RequireFacade().HasProxy(TypeKey::Of<TKey>());
    }
    // The participant registered under TKey, as a TAs, or null when no facade is held or nothing is
    // registered under TKey (InvalidCastError when it is not a TAs).
    template <class TKey, class TAs = TKey>
    std::shared_ptr<TAs> FindProxy() const {
        if (!_facade || !_facade->HasProxy(TypeKey::Of<TKey>())) return nullptr;
        return _facade->template RetrieveProxy<TAs>(TypeKey::Of<TKey>());
    }
    // The same lookup through the participant given: keeps the helpers that are handed a
    // participant (FindProxy<T>(*this)) resolving inside members, where this name hides theirs.
    template <class TKey, class TAs = TKey>
    static std::shared_ptr<TAs> FindProxy(const Communicator& participant) {
        return participant.FindProxy<TKey, TAs>();
    }
    bool IsCommandBound(const NoticeKey& key, const TypeKey& commandType) const {
        return RequireFacade().IsCommandBound(key, commandType);
    }
    template <class TCommand>
    bool IsCommandBound(const NoticeKey& key) const {
        return RequireFacade().IsCommandBound(key, TypeKey::Of<TCommand>());
    }

protected:
    Communicator() = default;
    // The facade; a general error when none is held.
    Interfaces::IFacade& RequireFacade() const;

private:
    [[noreturn]] static void ThrowInitializeError(bool twice);

    Interfaces::IFacade* _facade = nullptr;
};

class NoticeDispatcher : public Communicator {
public:
    void SendNotice(const NoticeKey& key) { RequireFacade().SendNotice(key); }
    // A value payload is passed by copy, an object payload (std::shared_ptr<T>) shared.
    template <class T>
    void SendNotice(const NoticeKey& key, const T& notice) {
        RequireFacade().SendNotice(key, notice);
    }
    void SendNotice(const NoticeKey& key, const std::any& notice) { RequireFacade().SendNotice(key, notice); }

protected:
    NoticeDispatcher() = default;
};

namespace Detail {

// The part proxies, services and mediators share: Initialize runs OnRegister after taking the
// facade; Destroy runs OnRemove, clears the participant's content, then drops the facade.
template <class TInterface>
class RegisteredParticipant : public NoticeDispatcher, public TInterface {
public:
    void Initialize(Interfaces::IFacade* core) override {
        Communicator::Initialize(core);
        OnRegister();
    }
    void Destroy() override {
        OnRemove();
        ClearContent();
        Communicator::Destroy();
    }

protected:
    virtual void OnRegister() {}
    virtual void OnRemove() {}
    virtual void ClearContent() {}
};

}  // namespace Detail

}  // namespace Quillon::Patterns
