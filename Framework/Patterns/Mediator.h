#pragma once
// View participants. A Mediator<TViewComponent> controls one view component (set by whoever
// creates it) and reacts to notices through handlers bound to its own member functions. It
// declares them once, as (key, member function) rows of its handler table; registration adds
// them in table order (OnRegister, which a derived OnRegister calls first) and removal removes
// the same rows (OnRemove, which a derived OnRemove calls last):
//
//     void Handlers(HandlerTable& table) override {
//         table.Add(LobbyNoticeKey::Show, &LobbyMediator::OnShow)
//             .Add(LobbyNoticeKey::Hide, &LobbyMediator::OnHide);
//     }
//     void OnShow(const ShowNotice& notice);
//
// A handler is identified by (this mediator, member function), so removal presents the same
// pair again. A handler keeps the mediator alive while it is in the view or in a send's snapshot;
// one added by hand (AddContextHandler) and never removed stays and is still called.
#include <functional>
#include <stdexcept>
#include <vector>

#include "Framework/Patterns/Communicator.h"

namespace Quillon::Patterns {

// The (key, member function) rows of a mediator. A row makes its handler when it is added and
// again when it is removed (handlers are equal by (owner, member function)).
class HandlerTable {
public:
    struct Row {
        NoticeKey key;
        std::function<NoticeHandler()> make;
    };

    explicit HandlerTable(Communicator& owner) : _owner(&owner) {}

    // A row for (owner, method): method is a member function of the owner's class taking nothing
    // or one payload (by value or const reference).
    template <class M>
    HandlerTable& Add(const NoticeKey& key, M method) {
        Communicator* owner = _owner;
        _rows.push_back(Row{key, [owner, method] { return Make(*owner, method); }});
        return *this;
    }

    const std::vector<Row>& Rows() const { return _rows; }
    bool Empty() const { return _rows.empty(); }
    void Clear() { _rows.clear(); }

    // The handler for (owner, method). The owner must be owned by a std::shared_ptr (as every
    // registered mediator is).
    template <class M>
    static NoticeHandler Make(Communicator& owner, M method) {
        using C = typename Quillon::Detail::MethodTraits<M>::Class;
        auto typed = std::dynamic_pointer_cast<C>(owner.shared_from_this());
        if (!typed)
            throw std::invalid_argument("A context handler must be a member function of the mediator");
        return NoticeHandler::Bind(std::move(typed), method);
    }

private:
    Communicator* _owner;
    std::vector<Row> _rows;
};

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
        return HandlerTable::Make(*this, method);
    }

    // The handler table as added (empty before registration and after removal).
    const HandlerTable& InstalledHandlers() const { return _handlers; }

protected:
    Mediator() = default;
    void ClearContent() override { ViewComponent = TViewComponent{}; }

    // Writes the handler table (Handlers) and adds its rows in table order.
    void OnRegister() override {
        _handlers.Clear();
        Handlers(_handlers);
        for (const auto& row : _handlers.Rows()) RequireFacade().AddNoticeHandler(row.key, row.make());
    }
    // Removes the rows added, in table order.
    void OnRemove() override {
        for (const auto& row : _handlers.Rows()) RequireFacade().RemoveNoticeHandler(row.key, row.make());
        _handlers.Clear();
    }
    // The mediator's handlers; the base declares none.
    virtual void Handlers(HandlerTable& table) { (void)table; }

private:
    HandlerTable _handlers{*this};
};

}  // namespace Quillon::Patterns
