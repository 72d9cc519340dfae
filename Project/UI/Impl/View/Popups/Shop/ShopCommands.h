#pragma once
// The shop popup's commands: its two tab commands, the offer check, the buy request of a card,
// and the three list commands of its tabs (bound by the tab extensions while their tab is open).
// Each list command answers within the send of its request.
//
//     SendNotice(ShopNoticeKey::UpdateBoosterProducts);   // -> BoosterProductsUpdated, dearest first
#include "Project/GameUI/API/UICommands.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Project::UI {

// The shop's offer mask: the conditions that make an offer active in the shop, whatever its
// place, show frequency, period or the days since install.
inline constexpr std::int32_t kShopPromoMask = 1247;
inline constexpr const char* kFirstTimeBuyerPromo = "first_time_buyer_special";
inline constexpr const char* kHotDealPromo = "rewards_collect_first_buy";


// Booster code -> amount, as the boosters tab's rows show them.
using ShopBoosterAmounts = std::map<std::string, std::int32_t>;

// OpenTab: the base tab command, then TabOpened with the same notice, also when nothing changed.
class ShopOpenTabCommand final : public OpenTabCommand {
public:
    void Execute(const GameUI::TabActionNoticePtr& notice) override;

protected:
    void CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) override;
};

class ShopCloseTabCommand final : public CloseTabCommand {};

// The base of the commands that ask whether a shop offer is active.
class ShopOfferCommand : public Quillon::Patterns::SimpleCommand {
protected:
    // Asks the promotion conditions of `promoCode` under the shop's mask; active when all its
    // bits came back set (a promotion nobody knows passes nothing).
    bool IsOfferActive(std::string_view promoCode);
};

// CheckPromo: PromoChecked with the first-time-buyer and hot deal flags.
class ShopCheckPromoCommand final : public ShopOfferCommand {
public:
    void Execute() override;
};

// The shop's UI state that holds its PurchasesInFlight: the products whose purchase a card started
// and whose PurchaseResult has not come. It goes with the shop's other states when the shop closes.
inline constexpr const char* kShopPurchasesInFlight = "PurchasesInFlight";

// BuyProduct (a code): Purchase with the catalogue's record of it (none when the catalogue lacks
// it; the purchase flow ignores that). Refused, with an info line, while that product's purchase
// is in flight.
class ShopBuyProductCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& code) override;
};

// UpdateTicketProducts: the ticket packs of "first_time_pack" while the first-time-buyer offer
// is active, else of "kassa" (no fallback), dearest first, the dearest with the last picture.
class ShopUpdateTicketProductsCommand final : public ShopOfferCommand {
public:
    void Execute() override;
};

// UpdateBoosterProducts: the booster packs of "kassa_low" (low spender or non-payer), else
// "kassa_hi" (high spender), else "kassa"; an empty group falls back to "kassa". Dearest first,
// each with its boosters summed by group.
class ShopUpdateBoosterProductsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// UpdateBoosters: adds every shop booster code the player lacks at amount 0 (with the item id of
// its sub-code), stores them without a BoosterCountChanged (the total stays), and answers
// BoostersUpdated with every code's amount.
class ShopUpdateBoostersCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::UI
