#pragma once
// Small pieces the promotion popups share: the promotion record, and an action bound weakly to
// its mediator (a view's action that outlives its mediator does nothing).
//
//     view->BuyAction = WeakAction(*this, [](MyMediator& self) { self.Buy(); });
#include "Engine/Promo/API/PromoData.h"
#include "Framework/Patterns/Communicator.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Project::UI {

// The promotion of `code` from the list; none when the list or the promotion is missing.
std::optional<Engine::Promo::PromoData> PromoRecord(const Quillon::Patterns::Communicator& mediator,
                                                    const std::string& code);

template <class TMediator, class F>
std::function<void()> WeakAction(TMediator& mediator, F&& call) {
    std::weak_ptr<Quillon::Patterns::Communicator> self = mediator.weak_from_this();
    return [self, call = std::forward<F>(call)] {
        if (auto alive = std::static_pointer_cast<TMediator>(self.lock()); alive && alive->Facade()) call(*alive);
    };
}

}  // namespace Project::UI
