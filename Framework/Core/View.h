#pragma once
// The view: mediators under type keys, and the notice handlers grouped by notice key. The first
// handler added for a key fixes the key's handler type until its last handler is removed.
#include "Framework/Core/Census.h"
#include "Framework/Core/OrderedMap.h"
#include "Framework/Core/ParticipantMap.h"
#include "Framework/Core/SharedSet.h"
#include "Framework/Interfaces/IFacade.h"

namespace Quillon::Core {

class View final : public Interfaces::IView,
                   public Interfaces::INoticeSender,
                   public Interfaces::IDestroyable {
public:
    explicit View(Interfaces::IFacade* core) : _mediatorsMap(core, "mediator") {}

    void AddNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) override;
    bool HasNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) const override;
    bool RemoveNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) override;
    void RegisterMediator(const TypeKey& key, std::shared_ptr<Interfaces::IMediator> mediator) override {
        _mediatorsMap.Register(key, std::move(mediator));
    }
    void RemoveMediator(const TypeKey& key) override { _mediatorsMap.Remove(key); }
    bool HasMediator(const TypeKey& key) const override { return _mediatorsMap.Has(key); }

    // For the census: the mediators' keys and each key's handlers, in order.
    std::vector<TypeKey> MediatorKeys() const { return _mediatorsMap.Keys(); }
    void CountHandlers(std::vector<FacadeCensus::Handlers>& into) const {
        for (const auto& [key, set] : _handlersMap)
            into.push_back({key, set->value.type->handlerType, set->value.handlers.size()});
    }

    // The view step of a send: the key's handlers as they are now, each called in order.
    void SendPayload(const NoticeKey& key, const Payload& payload) override;

    // Destroys the mediators; the remaining handlers are dropped without being called.
    void Destroy() override;

private:
    struct HandlerSet {
        const HandlerTypeInfo* type;
        OrderedSet<NoticeHandler> handlers;
    };

    ParticipantMap<Interfaces::IMediator> _mediatorsMap;
    OrderedMap<NoticeKey, SharedPtr<HandlerSet>> _handlersMap;
};

}  // namespace Quillon::Core
