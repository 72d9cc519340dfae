/*
 * Carries promotions from a finished action to their recorded completion. PromosCompleteCommand
 * turns one general notice into the completion notices of the promotions concerned, and
 * PromoCompletion::Passes tests a purchase against a single promotion's rule.
 * CompleteIfActivePromoCommand then checks that the promotion is still within its active time,
 * reports it to the server, updates the player's history locally and drops its event banner. The
 * hot deal adds one step of its own, switching its popup to the collect state.
 */
#include "Project/Promo/API/PromoCompletion.h"

#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Promo/API/PromoApiConfig.h"
#include "Engine/Promo/API/PromoListProxy.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Promo/API/PromoPopupNotices.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::Promo {

namespace {

using Engine::Promo::PromoNoticeKey;
using Platform::DateTime;
using Platform::TimeSpan;
using Quillon::Patterns::Communicator;

// Prefers the synchronised server clock, so a wrong device clock does not shift the active window;
// the device's UTC time is used only when that service is absent.
DateTime Now(const Communicator& participant) {
    using Clock = Engine::ServerTime::ISyncronizedServerTimeService;
    const auto clock = Communicator::FindProxy<Clock>(participant);
    return clock ? clock->ServerDateTimeUTC() : DateTime::UtcNow();
}

// Keeps fractions of a second, and is negative when "to" lies before "from".
double SecondsBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>((to - from).TotalTicks()) / static_cast<double>(TimeSpan::TicksPerSecond);
}

// True for an entry equal to a freshly constructed one, which holds no real history for the code.
bool IsBlank(const Engine::Users::PlayerPromoHistoryElement& element) {
    const Engine::Users::PlayerPromoHistoryElement blank;
    return element.PromoCode == blank.PromoCode && element.CompleteCount == 0 && element.ShowCount == 0 &&
           !element.DontShowAgain && element.SkinsRotation == 0 && element.LastShownDate == blank.LastShownDate &&
           element.LastCompletedDate == blank.LastCompletedDate &&
           element.LastSkinChangedDate == blank.LastSkinChangedDate;
}

// Reports the completion, then counts it in the player's history at once, so a check made before
// the server's answer arrives sees it.
void MarkPromoAsCompleted(Quillon::Patterns::NoticeDispatcher& command, const std::string& code) {
    command.SendNotice(Engine::Promo::PromoApiConfig::PromoCompleted().RequestNoticeKey(), code);
    const auto player = Communicator::FindProxy<Engine::Users::IPlayerProxy>(command);
    if (!player) return;
    const auto history = player->GetPromosHistory();
    if (!history) return;
    auto* element = history->Find(code);
    // Without a real entry only the report goes out; no history is made up locally.
    if (!element || IsBlank(*element)) return;
    element->CompleteCount += 1;
    element->LastCompletedDate = Now(command);
    // The entry was edited through a pointer into this history, so the same object is handed back
    // to the player.
    player->SetPromosHistory(history);
}

}  // namespace

void PromosCompleteCommand::Execute(const CompleteNoticePtr& notice) {
    if (!notice) return;
    const std::string& code = notice->PromoCode;
    // One purchase is offered to every purchase-driven promotion below, in this order, with the
    // same data. The hot deal's completed popup is asked for first, and only when the payer's
    // count is exactly 1.
    if (code == "Purchase") {
        if (!notice->Data) return;
        const auto player = FindProxy<Engine::Users::IPlayerProxy>();
        if (player && player->GetPayerInfo().Count == 1) SendNotice(ProjectPromoNoticeKey::ShowHotDealCompletedPromo);
        using K = PromoCompleteNoticeKey;
        for (const K key : {K::BuyBoostersPromoComplete, K::HotDealPromoComplete, K::StarterPackPromoComplete,
                            K::LimitedTimeBundlePromoComplete, K::FirstTimeBuyerPromoComplete,
                            K::HumpDaySalePromoComplete, K::BoostersSuperPackPromoComplete,
                            K::GetBoostersPromoComplete})
            SendNotice(key, notice->Data);
    } else if (code == "MoreGames") {
        SendNotice(PromoCompleteNoticeKey::MoreGamesPromoComplete);
    } else if (code == "PlayMobile") {
        SendNotice(PromoCompleteNoticeKey::PlayMobilePromoComplete);
    }
}

void CompleteIfActivePromoCommand::Execute(const CompleteNoticePtr& notice) {
    if (!notice) return;
    const std::string& code = notice->PromoCode;
    const auto list = FindProxy<Engine::Promo::IPromoListProxy, Engine::Promo::PromoListProxy>();
    const Engine::Promo::PromoData promo = list ? list->GetData(code) : Engine::Promo::PromoData{};
    // An interval of -1 means no time limit, so the promotion completes without a look at the
    // history.
    if (promo.ActiveInterval == -1) {
        MarkPromoAsCompleted(*this, code);
    } else if (const auto player = FindProxy<Engine::Users::IPlayerProxy>()) {
        const auto history = player->GetPromosHistory();
        const auto* element = history ? history->Find(code) : nullptr;
        if (element) {
            const DateTime now = Now(*this);
            const double window = promo.ActiveInterval;
            // The promotion must have been shown within the window and not completed within it.
            // With a window of 3600 seconds, shown 600 and completed 7200 seconds ago, it counts
            // (3600 >= 600 and 3600 < 7200); completed 300 seconds ago, it does not, which stops a
            // second completion in the same window.
            if (window >= SecondsBetween(element->LastShownDate, now) &&
                window < SecondsBetween(element->LastCompletedDate, now))
                MarkPromoAsCompleted(*this, code);
        }
    }
    // Runs whether or not a completion was counted above, so the banner also goes when the window
    // has passed.
    if (promo.EventBanner && !promo.EventBanner->empty())
        SendNotice(Engine::EventCenter::EventCenterNoticeKey::RemoveBanner, promo);
}

bool PromoCompletion::Passes(const Communicator& participant, const PromoCompleteRule& rule,
                             const Engine::Billing::PurchaseData* purchase) {
    // A rule without a purchase test passes even when there is no purchase; every other test needs
    // one with the Completed status.
    if (rule.test == PurchaseTest::None) return true;
    if (!purchase || !purchase->HasStatus(Engine::Billing::PurchaseStatus::Completed)) return false;
    if (rule.test == PurchaseTest::Completed) return true;
    // The remaining tests depend on the product behind the purchase, so an unknown product or a
    // purchase without a code fails them.
    const auto products = Communicator::FindProxy<Engine::Products::ProductListProxy>(participant);
    if (!products || !purchase->ProductCode) return false;
    const Engine::Products::ProductDataPtr product = products->GetData(*purchase->ProductCode);
    if (!product) return false;
    switch (rule.test) {
        case PurchaseTest::Type:
            return product->Type == rule.value;
        case PurchaseTest::Code:
            return product->Code && *product->Code == rule.value;
        case PurchaseTest::Group:
            return product->Group == rule.value;
        // None and Completed have returned earlier, so only a value outside the listed tests gets
        // here, and it is refused.
        default:
            return false;
    }
}

void HotDealPromoCompleteCommand::BeforeComplete() {
    const auto& popup = UI::PopupConfig::HotDealPromo();
    // The state is set before the popup is shown, so that it opens offering the bonus to collect
    // rather than in its default state.
    SendNotice(Engine::UI::UINoticeKey::SetComponentState,
               Engine::UI::UIComponentStateNotice{&popup, Engine::UI::UIStateName::State, HotDealState::Collect});
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&popup));
}

}  // namespace Project::Promo
