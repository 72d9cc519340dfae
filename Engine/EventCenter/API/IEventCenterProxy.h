#pragma once
// The event centre model: the promotions whose banners rotate (head first), what a tap on each
// promotion's banner sends, whether the timed switch runs, when the banner on screen was switched
// to, and the promotion whose banner is shown or loading. Fetch it under IEventCenterProxy.
#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Engine/Promo/API/PromoData.h"
#include "Framework/Patterns/Notice.h"
#include "Platform/Time/DateTime.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::EventCenter {

// Promotions with the notice a tap on their banner sends, in order.
using BannerEntries = std::vector<std::pair<Promo::PromoData, Quillon::Patterns::Notice>>;

class IEventCenterProxy {
public:
    virtual ~IEventCenterProxy() = default;

    virtual bool AutoSwitch() const = 0;
    virtual void SetAutoSwitch(bool value) = 0;
    virtual Platform::DateTime BannerSwitchTime() const = 0;
    virtual void SetBannerSwitchTime(Platform::DateTime value) = 0;
    virtual Promo::PromoData CurrentPromoData() const = 0;
    virtual void SetCurrentPromoData(const Promo::PromoData& value) = 0;
    // 0 without a queue (before registration, after removal).
    virtual std::size_t GetQueueSize() const = 0;
    // The banner configuration of the code; null for a missing or unknown code.
    virtual const EventCenterComponentConfigBase* GetComponent(
        const std::optional<std::string>& code) const = 0;
    // None changes nothing. Otherwise the queue and the actions are rebuilt from the entries, in
    // order; a later entry's action replaces an earlier one of the same code.
    virtual void SetQueue(const std::optional<BannerEntries>& entries) = 0;
    // Ignores the empty record and a promotion already queued; else appends it.
    virtual void AddToQueue(const Promo::PromoData& promo) = 0;
    // Drops the promotion from the queue (the others keep their order) and, in every case, the
    // action of its code. True when it was queued.
    virtual bool RemoveFromQueue(const Promo::PromoData& promo) = 0;
    // The head, moved to the tail; the empty record for an empty queue.
    virtual Promo::PromoData GetNext() = 0;
    // Sends the notice stored for the code, if any.
    virtual void InvokeAction(const std::string& code) = 0;
};

}  // namespace Engine::EventCenter
