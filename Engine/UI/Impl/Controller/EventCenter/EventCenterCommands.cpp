/*
 * Rotates the promotion banners of the event center, with the queue and the current promotion kept
 * in its proxy. The update command rebuilds the queue from the promotions that pass their
 * conditions; the next-banner command takes one from it and sends ShowBanner, or HideAllBanners
 * when there is none. Showing a banner makes its promotion the current one and sends BannerReady
 * once the banner's asset is there. Removing the current promotion clears it, refills an empty
 * queue and asks for the next banner.
 */
#include "Engine/UI/API/EventCenterCommands.h"

#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/Assets/API/IAssetsProviderService.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Engine/EventCenter/API/IEventCenterProxy.h"
#include "Engine/Promo/API/PromoModels.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Utils/API/Log.h"

#include <memory>

namespace Engine::UI {

using EventCenter::EventCenterNoticeKey;
using EventCenter::IEventCenterProxy;
using Promo::PromoCondition;
using Promo::PromoData;

namespace {

// The conditions a banner needs: every one but the show frequency, the place and the days since
// installation, so a banner rotates wherever the lobby is and however often it was shown.
constexpr std::int32_t kBannerConditions =
    PromoCondition::Audience | PromoCondition::Compatibility | PromoCondition::CompleteCount |
    PromoCondition::Custom | PromoCondition::DontShowAgain | PromoCondition::CompleteFrequency |
    PromoCondition::Level | PromoCondition::Periodic | PromoCondition::Weekdays;
// Pins the mask, so that a changed flag value stops the build instead of quietly changing which
// promotions pass.
static_assert(kBannerConditions == 1503);

constexpr const char* kDefaultPromo = "The default promoData has been received";

}  // namespace

void UpdateEventCenterCommand::Execute() {
    auto eventCenter = FindProxy<IEventCenterProxy>();
    if (!eventCenter) return;
    auto promos = FindProxy<Promo::IPromoListProxy>();
    auto promoModel = FindProxy<Promo::IPromoProxy>();
    EventCenter::BannerEntries result;
    if (promos && promoModel) {
        const std::string place = promoModel->CurrentPlace();
        for (const auto& [code, promo] : promos->GetList()) {
            const Promo::PromoConfigBase* config = promoModel->GetPromoConfig(code);
            if (!config) continue;
            // The check answers in this same shared object: its mask and time left are read right
            // after the send, so they must be filled in before the send returns.
            auto query = std::make_shared<Promo::PromoConditionNotice>();
            query->PromoCode = code;
            query->PlaceToShow = place;
            query->CheckConditionsMask = kBannerConditions;
            SendNotice(Promo::PromoNoticeKey::CheckPromoConditions, query);
            // All the bits are needed and others are ignored: a result of 1502 lacks the lowest
            // bit and is skipped, while 2047 & 1503 gives 1503 and passes.
            if ((query->ConditionsMask & kBannerConditions) != kBannerConditions) continue;
            if (!promo.EventBanner || promo.EventBanner->empty()) continue;
            const bool timed = query->ActiveTimeLeft != Platform::TimeSpan{};
            // The banners collected earlier go as well: after two ordinary entries, a timed third
            // leaves a queue of one.
            if (timed) result.clear();
            result.emplace_back(promo, Quillon::Patterns::Notice(config->ShowNoticeKey(), config));
            // A promotion in its timed period is the only banner: the rest are not looked at.
            if (timed) break;
        }
    }
    // Handed over even when nothing passed or the promotion proxies are missing, so no entry of
    // the former queue stays.
    eventCenter->SetQueue(result);
}

void ShowNextBannerCommand::Execute() {
    auto eventCenter = FindProxy<IEventCenterProxy>();
    PromoData next;
    if (eventCenter) {
        auto clock = FindProxy<ServerTime::ISyncronizedServerTimeService>();
        // The switch time is set even if no banner follows; without the time service the device's
        // own UTC clock stands in.
        eventCenter->SetBannerSwitchTime(clock ? clock->ServerDateTimeUTC() : Platform::DateTime::UtcNow());
        next = eventCenter->GetNext();
    }
    // Empty both when the queue gives nothing and when there is no event center.
    if (next.IsEmpty())
        SendNotice(EventCenterNoticeKey::HideAllBanners);
    else
        SendNotice(EventCenterNoticeKey::ShowBanner, next);
}

void ShowBannerCommand::Execute(const PromoData& promo) {
    if (promo.IsEmpty()) {
        Utils::Log::Warn(kDefaultPromo);
        return;
    }
    auto eventCenter = FindProxy<IEventCenterProxy>();
    if (!eventCenter) {
        Utils::Log::Warn("The EventCenterProxy is null");
        return;
    }
    const EventCenter::EventCenterComponentConfigBase* banner = eventCenter->GetComponent(promo.EventBanner);
    if (!banner) {
        Utils::Log::Warn("A component with the code \"{0}\" does not exist in the EventCenterProxy",
                         promo.EventBanner.value_or(""));
        return;
    }
    // Set before the asset is there, so a removal during the load already finds this promotion as
    // the current one.
    eventCenter->SetCurrentPromoData(promo);
    const EventCenter::BannerNotice ready{banner, promo.Code.value_or("")};
    auto assets = FindProxy<Assets::IAssetsProxy>();
    // An asset already in the store needs no request; otherwise the same notice goes to the
    // provider as the pending one of the load.
    if (assets && banner->Asset() && assets->ContainsAsset(banner->Asset())) {
        SendNotice(EventCenterNoticeKey::BannerReady, ready);
        return;
    }
    auto provider = FindProxy<Assets::IAssetsProviderService>();
    if (!provider || !banner->Asset()) return;
    provider->Request(banner->Asset(), Quillon::Patterns::Notice(EventCenterNoticeKey::BannerReady, ready),
                      true, true, true);
}

void RemoveBannerCommand::Execute(const PromoData& promo) {
    if (promo.IsEmpty()) {
        Utils::Log::Warn(kDefaultPromo);
        return;
    }
    auto eventCenter = FindProxy<IEventCenterProxy>();
    if (!eventCenter) return;
    // A promotion that was not queued changes nothing, and one that was queued but is not the
    // current one leaves the banner on screen alone.
    if (!eventCenter->RemoveFromQueue(promo)) return;
    if (promo.Code != eventCenter->CurrentPromoData().Code) return;
    eventCenter->SetCurrentPromoData({});
    // The refill comes before the request for the next banner: when the last entry has just gone,
    // ShowNextBanner would otherwise find an empty queue and hide all banners.
    if (eventCenter->GetQueueSize() == 0) SendNotice(EventCenterNoticeKey::UpdateEventCenter);
    SendNotice(EventCenterNoticeKey::ShowNextBanner);
}

void InvokeBannerActionCommand::Execute(const std::string& promoCode) {
    if (promoCode.empty()) {
        Utils::Log::Warn("Promo code is null or empty");
        return;
    }
    if (auto eventCenter = FindProxy<IEventCenterProxy>()) eventCenter->InvokeAction(promoCode);
}

void SetAutoSwitchStateCommand::Execute(const bool& autoSwitch) {
    if (auto eventCenter = FindProxy<IEventCenterProxy>()) eventCenter->SetAutoSwitch(autoSwitch);
}

}  // namespace Engine::UI
