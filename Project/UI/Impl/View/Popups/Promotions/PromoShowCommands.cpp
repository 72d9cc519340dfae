/*
 * Runs when a promotion is due and turns it into something on screen: a popup, a shop tab or an
 * outside page. The popup commands refuse a null row, prepare what the popup or its completion
 * will need, send the notice that opens it and report the promotion as shown. The hot deal's state
 * is handed over through the component state, which its mediator reads once while it registers, so
 * it has to be set before the popup is opened.
 */
#include "Project/UI/API/PromoPopupCommands.h"

#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Promo/API/PromoApiConfig.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Promo/API/OutsideAddress.h"
#include "Project/Promo/API/PromoCompletion.h"
#include "Project/Promo/API/PromoPopupNotices.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::UI {

namespace {

using Engine::UI::UINoticeKey;
using Engine::Utils::Log;
using Promo::HotDealState;
using Promo::PromoCompleteNoticeKey;

// These show commands can run many times under one facade; the check keeps a completion command
// from being bound again at each show.
template <class TCommand>
void BindOnce(Quillon::Patterns::Command& command, PromoCompleteNoticeKey key) {
    if (!command.IsCommandBound<TCommand>(key)) command.Facade()->BindCommand<TCommand>(key);
}

void SetHotDealState(Quillon::Patterns::NoticeDispatcher& command, HotDealState state) {
    command.SendNotice(UINoticeKey::SetComponentState,
                       Engine::UI::UIComponentStateNotice{&PopupConfig::HotDealPromo(), Engine::UI::UIStateName::State,
                                                          state});
}

// The return type turns the concrete config into a PopupConfigBase pointer, the same payload type
// that the rate us command reaches with a cast.
const Engine::UI::PopupConfigBase* HotDealPopup() { return &PopupConfig::HotDealPromo(); }

void ReportShown(Quillon::Patterns::NoticeDispatcher& command, PromoRow row) {
    command.SendNotice(Engine::Promo::PromoApiConfig::PromoShown().RequestNoticeKey(), std::string(row->Code()));
}

}  // namespace

void ShowFirstTimeBuyerPromoCommand::Execute(const PromoRow& row) {
    if (!row) {
        Log::Warn("The promoConfig is null");
        return;
    }
    // Bound before the popup opens, so the completion command is in place for whatever the player
    // does there.
    BindOnce<Promo::FirstTimeBuyerPromoCompleteCommand>(*this, PromoCompleteNoticeKey::FirstTimeBuyerPromoComplete);
    SendNotice(UINoticeKey::PushPopupAtTab, Engine::UI::UIComponentTabNotice{&TabbedPopupConfig::Shop(), "Tickets"});
    ReportShown(*this, row);
}

void ShowHotDealCommand::Execute(const PromoRow& row) {
    if (!row) {
        Log::Warn("The promoConfig is null");
        return;
    }
    BindOnce<Promo::HotDealPromoCompleteCommand>(*this, PromoCompleteNoticeKey::HotDealPromoComplete);
    // Must precede the push: HotDealPromoMediator::OnRegister reads the state once, and a Collect
    // left from earlier would open the wrong variant.
    SetHotDealState(*this, HotDealState::Default);
    SendNotice(UINoticeKey::PushPopup, HotDealPopup());
    ReportShown(*this, row);
}

void ShowHotDealCompletedCommand::Execute() {
    using Engine::Promo::PromoCondition;
    // The show frequency, period, place and days after install do not matter here.
    constexpr std::int32_t kBits = PromoCondition::Audience | PromoCondition::Compatibility |
                                   PromoCondition::CompleteCount | PromoCondition::Custom |
                                   PromoCondition::DontShowAgain | PromoCondition::CompleteFrequency |
                                   PromoCondition::Level | PromoCondition::Weekdays;
    // Stops the build when a flag is renumbered or the set above changes unnoticed.
    static_assert(kBits == 1247);
    auto query = std::make_shared<Engine::Promo::PromoConditionNotice>();
    query->PromoCode = Promo::ProjectPromoName::HotDeal;
    SendNotice(Engine::Promo::PromoNoticeKey::CheckPromoConditions, query);
    // The query is shared, so the mask is read back right after the send. Every listed bit is
    // needed and others are ignored: 1279 passes (1279 & 1247 = 1247), 1246 fails because its
    // lowest bit is missing.
    if ((query->ConditionsMask & kBits) == kBits) {
        SetHotDealState(*this, HotDealState::Collect);
        SendNotice(UINoticeKey::ShowPopup, HotDealPopup());
    }
    // Unbinds whether or not the popup was shown, so one binding gives one check.
    Unbind();
}

void ShowRateUsPromoCommand::Execute(const PromoRow& row) {
    if (!row) {
        Log::Warn("The PromoConfig is null");
        return;
    }
    ReportShown(*this, row);
    SendNotice(UINoticeKey::PushPopup, static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::RateUsPromo()));
}

// Opens no popup and ignores the row, so a null one is fine here.
void ShowCommunityCommand::Execute(const PromoRow&) {
    const auto settings = FindProxy<Engine::Settings::CommonSettingsProxy>();
    const std::string url = settings ? settings->Community().value_or("") : std::string();
    if (!Promo::IsOpenableAddress(url, Promo::ProjectPromoName::Community)) return;
    SendNotice(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl, url);
}

}  // namespace Project::UI
