/*
 * Holds the rotation state behind IEventCenterProxy: a queue of promotions, a map from promotion
 * code to the notice to send, and plain values for the timed switch and the current promotion.
 * SetQueue fills the queue and the map together, GetNext rotates the queue, and InvokeAction looks
 * only at the map. The banner table goes to the Proxy base, where GetComponent looks codes up.
 */
#pragma once
// The event centre model over the game's banner table (banner code to configuration). The queue
// and the actions exist from registration to removal.
#include "Engine/EventCenter/API/IEventCenterProxy.h"
#include "Framework/Core/OrderedMap.h"
#include "Framework/Patterns/Proxy.h"

#include <deque>
#include <map>
#include <optional>

namespace Engine::EventCenter {

using BannerTable = Quillon::OrderedMap<std::string, const EventCenterComponentConfigBase*>;

class EventCenterProxy : public Quillon::Patterns::Proxy<BannerTable>, public IEventCenterProxy {
public:
    EventCenterProxy() = default;
    explicit EventCenterProxy(BannerTable banners) : Proxy(std::move(banners)) {}

    bool AutoSwitch() const override { return _autoSwitch; }
    void SetAutoSwitch(bool value) override { _autoSwitch = value; }
    Platform::DateTime BannerSwitchTime() const override { return _bannerSwitchTime; }
    void SetBannerSwitchTime(Platform::DateTime value) override { _bannerSwitchTime = value; }
    Promo::PromoData CurrentPromoData() const override { return _currentPromoData; }
    void SetCurrentPromoData(const Promo::PromoData& value) override { _currentPromoData = value; }
    std::size_t GetQueueSize() const override { return _queue ? _queue->size() : 0; }
    const EventCenterComponentConfigBase* GetComponent(const std::optional<std::string>& code) const override;
    void SetQueue(const std::optional<BannerEntries>& entries) override;
    void AddToQueue(const Promo::PromoData& promo) override;
    bool RemoveFromQueue(const Promo::PromoData& promo) override;
    Promo::PromoData GetNext() override;
    void InvokeAction(const std::string& code) override;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    // No value differs from an empty queue: without a value, SetQueue and AddToQueue do nothing.
    std::optional<std::deque<Promo::PromoData>> _queue;
    // Keyed by promotion code; a missing code is stored under the empty string, so promotions
    // without a code share one action.
    std::optional<std::map<std::string, Quillon::Patterns::Notice>> _actions;
    // Registration and removal leave this and the two fields below unchanged.
    bool _autoSwitch = false;
    Platform::DateTime _bannerSwitchTime = Platform::DateTime::MinValue();
    Promo::PromoData _currentPromoData;
};

}  // namespace Engine::EventCenter
