#pragma once
// View participants. A Mediator<TViewComponent> controls one view component (set by whoever
// creates it) and reacts to notices through handlers bound to its own member functions:
//
//     void OnRegister() override { AddContextHandler(LobbyNoticeKey::Show, &LobbyMediator::OnShow); }
//     void OnRemove() override { RemoveContextHandler(LobbyNoticeKey::Show, &LobbyMediator::OnShow); }
//     void OnShow(const ShowNotice& notice);
//
// A handler is identified by (this mediator, member function), so removal presents the same
// pair again. A handler keeps the mediator alive while it is in the view or in a send's snapshot;
// one the mediator forgets to remove stays and is still called.
#include <stdexcept>

#include "Framework/Patterns/Communicator.h"

namespace Quillon::Patterns {

template <class TViewComponent>
class Mediator : public Detail::RegisteredParticipant<Interfaces::IMediator> {
public:
    // The controlled view component; cleared by Destroy.
    TViewComponent ViewComponent{};

    // The facade's AddNoticeHandler(key, handler for (this, method)). method is a member function
    // of this mediator's class taking nothing or one payload (by value or const reference).
    template <class M>
    void AddContextHandler(const NoticeKey& key, M method) {
        RequireFacade().AddNoticeHandler(key, MakeHandler(method));
    }
    template <class M>
    bool HasContextHandler(const NoticeKey& key, M method) {
        return RequireFacade().HasNoticeHandler(key, MakeHandler(method));
    }
    // Answers whether a handler was removed.
    template <class M>
    bool RemoveContextHandler(const NoticeKey& key, M method) {
        return RequireFacade().RemoveNoticeHandler(key, MakeHandler(method));
    }

    // The handler for (this, method). The mediator must be owned by a std::shared_ptr (as every
    // registered mediator is).
    template <class M>
    NoticeHandler MakeHandler(M method) {
        using C = typename Quillon::Detail::MethodTraits<M>::Class;
        auto owner = std::dynamic_pointer_cast<C>(shared_from_this());
        if (!owner)
            throw std::invalid_argument("A context handler must be a member function of the mediator");
        return NoticeHandler::Bind(std::move(owner), method);
    }

protected:
    Mediator() = default;
    void ClearContent() override { ViewComponent = TViewComponent{}; }
};

}  // namespace Quillon::Patterns
