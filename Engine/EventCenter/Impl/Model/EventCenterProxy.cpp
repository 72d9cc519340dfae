/*
 * OnRegister creates the queue and the action map and OnRemove destroys them; the methods that use
 * them check that they exist, so calls outside that span change neither. A queued promotion need
 * not have an action: AddToQueue touches only the queue, and InvokeAction sends nothing for a code
 * it does not find.
 */
#include "Engine/EventCenter/API/EventCenterProxy.h"

#include <algorithm>

namespace Engine::EventCenter {

using Promo::PromoData;

void EventCenterProxy::OnRegister() {
    Proxy::OnRegister();
    _queue.emplace();
    _actions.emplace();
}

void EventCenterProxy::OnRemove() {
    _queue.reset();
    _actions.reset();
    Proxy::OnRemove();
}

const EventCenterComponentConfigBase* EventCenterProxy::GetComponent(
    const std::optional<std::string>& code) const {
    if (!code) return nullptr;
    const auto* found = Data.Find(*code);
    return found ? *found : nullptr;
}

void EventCenterProxy::SetQueue(const std::optional<BannerEntries>& entries) {
    if (!entries || !_queue || !_actions) return;
    _queue->clear();
    _actions->clear();
    for (const auto& [promo, notice] : *entries) {
        // Stored before AddToQueue runs its checks, so an entry that the queue refuses still
        // leaves its notice here.
        _actions->insert_or_assign(promo.Code.value_or(""), notice);
        AddToQueue(promo);
    }
}

void EventCenterProxy::AddToQueue(const PromoData& promo) {
    if (!_queue || promo.IsEmpty()) return;
    if (std::find(_queue->begin(), _queue->end(), promo) != _queue->end()) return;
    _queue->push_back(promo);
}

bool EventCenterProxy::RemoveFromQueue(const PromoData& promo) {
    if (_actions) _actions->erase(promo.Code.value_or(""));
    if (!_queue) return false;
    auto found = std::find(_queue->begin(), _queue->end(), promo);
    if (found == _queue->end()) return false;
    _queue->erase(found);
    return true;
}

// With A, B, C queued, this returns A and leaves B, C, A; a lone promotion comes back on every
// call.
PromoData EventCenterProxy::GetNext() {
    if (!_queue || _queue->empty()) return {};
    PromoData next = _queue->front();
    _queue->pop_front();
    _queue->push_back(next);
    return next;
}

void EventCenterProxy::InvokeAction(const std::string& code) {
    if (!_actions) return;
    auto found = _actions->find(code);
    if (found == _actions->end()) return;
    // A copy: the notice's handler may change the actions.
    const Quillon::Patterns::Notice notice = found->second;
    SendNotice(notice.Key(), notice.Body());
}

}  // namespace Engine::EventCenter
