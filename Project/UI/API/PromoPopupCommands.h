#pragma once
// The game's promotion show commands, between the promotion choice (or a tap on the promotion's
// event banner) and the promotion popups. Each takes the promotion's row:
// - ShowFirstTimeBuyerPromoCommand: binds the first-time buyer completion (once), queues the shop
//   at its "Tickets" tab and reports the showing;
// - ShowHotDealCommand: binds the hot deal completion (once), sets the popup's "State" to
//   Default, queues the popup and reports the showing;
// - ShowHotDealCompletedCommand (no payload, after the first purchase): opens the hot deal popup
//   at once in Collect when the hot deal passes the conditions 1247, and unbinds itself always;
// - ShowRateUsPromoCommand: reports the showing, then queues the popup;
// - ShowCommunityCommand: opens the settings' community link (checked first), reports nothing.
// A missing row is a warning and nothing else.
//
// The update commands, bound by their popups' extensions while the popup is open, build what the
// starter pack, limited time bundle and get boosters popups show from the catalogue and the
// player's boosters (no pack product: nothing is sent).
#include "Engine/Promo/API/PromoModels.h"
#include "Framework/Patterns/Command.h"

namespace Project::UI {

using PromoRow = const Engine::Promo::PromoConfigBase*;

class ShowFirstTimeBuyerPromoCommand final : public Quillon::Patterns::CustomCommand<PromoRow> {
public:
    void Execute(const PromoRow& row) override;
};

class ShowHotDealCommand final : public Quillon::Patterns::CustomCommand<PromoRow> {
public:
    void Execute(const PromoRow& row) override;
};

class ShowHotDealCompletedCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ShowRateUsPromoCommand final : public Quillon::Patterns::CustomCommand<PromoRow> {
public:
    void Execute(const PromoRow& row) override;
};

class ShowCommunityCommand final : public Quillon::Patterns::CustomCommand<PromoRow> {
public:
    void Execute(const PromoRow& row) override;
};

class UpdateStarterPackPromoCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class UpdateLimitedTimeBundlePromoCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// Adds every one of the six booster codes the player lacks, at 0 with its item's id, then sends
// the amounts.
class GetBoostersPromoUpdateBoostersCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// The get boosters cards, dearest first, with the bonus shown as the amount before it.
class GetBoostersPromoUpdateBoosterProductsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::UI
