/*
 * Answers the shop's requests by reading the proxies and sending one result notice back. The
 * product commands pick a catalogue group, sort it dearest first and copy each product into an
 * offer that the tabs turn into cards, so the order made here is the order on screen. The offer
 * check is shared through a base command and decides both the ticket group and the promo flags.
 * Buying passes through a per-product guard kept in the shop's UI state, so the commands
 * themselves hold no state between calls. A missing list proxy leads to an empty list, which is
 * still sent.
 */
#include "Project/UI/Impl/View/Popups/Shop/ShopCommands.h"

#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Items/API/ItemListProxy.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/BingoGame/API/BoosterType.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/Promo/API/PromoCheckedNotice.h"
#include "Project/UI/Impl/View/Common/PurchasesInFlight.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopNoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Project::UI {

using BingoGame::BoosterCode;
using BingoGame::ShopElementTagName;
using Engine::Utils::Log;
using Products::ProductGroup;

namespace {

// Dearest first; equal prices keep their catalogue order.
template <class T>
void SortDearestFirst(std::vector<std::shared_ptr<T>>& products) {
    // The comparison has to stay strict: with >= two equal prices would each come before the
    // other, which breaks the ordering std::stable_sort requires.
    std::stable_sort(products.begin(), products.end(),
                     [](const auto& a, const auto& b) { return a->Price > b->Price; });
}

// The codes that UpdateBoosters makes sure are present, so each has an entry in its answer even
// when the player owns none.
constexpr std::string_view kShopBoosterCodes[] = {BoosterCode::SingleDaub, BoosterCode::GiftBox,
                                                   BoosterCode::DoubleDaub, BoosterCode::DoubleXp,
                                                   BoosterCode::DoublePayout, BoosterCode::InstantWin};

}  // namespace

bool ShopOfferCommand::IsOfferActive(std::string_view promoCode) {
    // The query is shared with whoever handles the notice: the answer is written into this same
    // object during the send, so it can be read right after it.
    auto query = std::make_shared<Engine::Promo::PromoConditionNotice>();
    query->PromoCode = std::string(promoCode);
    query->CheckConditionsMask = kShopPromoMask;
    SendNotice(Engine::Promo::PromoNoticeKey::CheckPromoConditions, query);
    // Every bit of the mask must be set, and bits outside it don't count. With a mask of 5, a
    // result of 1 fails (1 & 5 is 1), while 15 passes (15 & 5 is 5).
    return (query->ConditionsMask & kShopPromoMask) == kShopPromoMask;
}

void ShopOpenTabCommand::Execute(const GameUI::TabActionNoticePtr& notice) {
    // The base command runs first, so whoever handles TabOpened meets the tabs as the command left
    // them.
    OpenTabCommand::Execute(notice);
    SendNotice(ShopNoticeKey::TabOpened, notice);
}

// Gives the closing of a tab the shop's own notice key, with the tab and its popup packed in one
// notice.
void ShopOpenTabCommand::CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) {
    SendNotice(ShopNoticeKey::CloseTab, std::make_shared<GameUI::TabActionNotice>(tab, popup));
}

void ShopCheckPromoCommand::Execute() {
    // The two offers are asked independently, but the tickets tab uses the hot deal flag only when
    // the first-time-buyer flag is set too.
    const bool firstTimeBuyer = IsOfferActive(kFirstTimeBuyerPromo);
    const bool hotDeal = IsOfferActive(kHotDealPromo);
    SendNotice(ShopNoticeKey::PromoChecked, Promo::PromoCheckedNotice(firstTimeBuyer, hotDeal));
}

void ShopBuyProductCommand::Execute(const std::string& code) {
    const auto products = FindProxy<Engine::Products::ProductListProxy>();
    Engine::Products::ProductDataPtr product = products ? products->GetData(code) : nullptr;
    const auto states = FindProxy<Engine::UI::UIStateProxy>();
    const Engine::UI::UIComponentConfigBase* shop = TabbedPopupConfig::Shop().AsPopup();
    // The guard needs both a known product and the state proxy; without either it is skipped and
    // Purchase still goes out below.
    if (product && states) {
        // A second press before the first one's result would open a second store order.
        auto inFlight = states->GetComponentState<PurchasesInFlight>(shop, kShopPurchasesInFlight);
        if (!inFlight.TryBegin(code)) {
            Log::Info("The purchase of {0} is still in flight; the press is ignored", code);
            return;
        }
        // inFlight is a local value, so without this the next press would find the code missing.
        // It is stored before Purchase is sent, so a result that comes back during the send finds
        // it recorded.
        states->SetComponentState(shop, kShopPurchasesInFlight, inFlight);
    }
    SendNotice(Engine::Billing::BillingNoticeKey::Purchase, product);
}

void ShopUpdateTicketProductsCommand::Execute() {
    // Asks the offer itself instead of relying on an earlier CheckPromo, so the two requests can
    // come in either order.
    const bool firstTimeBuyer = IsOfferActive(kFirstTimeBuyerPromo);
    std::vector<std::shared_ptr<Products::ProductCreditsData>> products;
    if (const auto list = FindProxy<Engine::Products::ProductListProxy>())
        products = list->GetGroupOfType<Products::ProductCreditsData>(firstTimeBuyer ? ProductGroup::FirstTimePack
                                                                                    : ProductGroup::Shop);
    SortDearestFirst(products);
    BingoGame::TicketOfferList offers;
    const auto count = static_cast<std::int32_t>(products.size());
    for (std::int32_t k = 0; k < count; ++k) {
        const auto& product = *products[static_cast<std::size_t>(k)];
        BingoGame::ShopUpdateTicketProductsData offer;
        offer.Code = product.Code;
        offer.Total = product.Total;
        offer.Amount = product.Amount;
        offer.Price = product.Price;
        offer.Tag = ShopElementTagName::TagOf(product.Tag);
        // The picture follows the place in the sorted list, not the product. With 4 packs, k = 0
        // (the dearest) gets 3 and k = 3 (the cheapest) gets 0, so another sort order would also
        // move the pictures.
        offer.IconId = count - 1 - k;
        offers.push_back(std::move(offer));
    }
    SendNotice(ShopNoticeKey::TicketProductsUpdated, offers);
}

void ShopUpdateBoosterProductsCommand::Execute() {
    Engine::Users::PayerInfoData payer;
    if (const auto player = FindProxy<Engine::Users::IPlayerProxy>()) payer = player->GetPayerInfo();
    const char* group = ProductGroup::Shop;
    // Tested first, so it wins when both spend flags are set. A payer with neither flag stays in
    // the plain shop group.
    if (payer.SpendLow || payer.Status == Engine::Users::PayerStatus::NotPayer)
        group = ProductGroup::ShopLow;
    else if (payer.SpendHigh)
        group = ProductGroup::ShopHigh;
    std::vector<std::shared_ptr<Products::ProductBoostersData>> products;
    if (const auto list = FindProxy<Engine::Products::ProductListProxy>()) {
        products = list->GetGroupOfType<Products::ProductBoostersData>(group);
        // A spender group without booster packs must not leave the tab empty, so the plain group
        // takes its place.
        if (products.empty()) products = list->GetGroupOfType<Products::ProductBoostersData>(ProductGroup::Shop);
    }
    SortDearestFirst(products);
    BingoGame::BoosterOfferList offers;
    for (const auto& product : products) {
        BingoGame::ShopUpdateBoosterProductsData offer;
        offer.Code = product->Code;
        offer.Total = product->Total;
        offer.Amount = product->Amount;
        offer.Price = product->Price;
        offer.Tag = ShopElementTagName::TagOf(product->Tag);
        const auto sums = BingoGame::SumBoostersByGroup(product->Boosters);
        // All three groups are always listed: a pack with only basic boosters still carries the
        // other two at 0.
        offer.Boosters = {{std::string(BingoGame::BoosterGroup::Basic), static_cast<float>(sums.Basic)},
                          {std::string(BingoGame::BoosterGroup::Advanced), static_cast<float>(sums.Advanced)},
                          {std::string(BingoGame::BoosterGroup::Unique), static_cast<float>(sums.Unique)}};
        offers.push_back(std::move(offer));
    }
    SendNotice(ShopNoticeKey::BoosterProductsUpdated, offers);
}

void ShopUpdateBoostersCommand::Execute() {
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    const auto own = player ? player->GetBoosters() : nullptr;
    // Works on a copy, so the player's own map changes only through SetBoosters below. Without a
    // player or a map it starts empty and the answer still lists the shop codes.
    Users::BoosterMap boosters = own ? Users::BoosterMap(*own) : Users::BoosterMap();
    std::vector<Engine::Items::ItemData> items;
    if (const auto list = FindProxy<Engine::Items::ItemListProxy>())
        for (const auto& [id, item] : list->GetList()) items.push_back(item);
    bool added = false;
    for (const std::string_view code : kShopBoosterCodes) {
        const std::string key(code);
        // An owned booster keeps its entry: an amount of 3 stays 3 and is not reset to 0.
        if (boosters.Find(key)) continue;
        Users::PlayerBoosterData entry;
        const auto item = std::find_if(items.begin(), items.end(), [&](const Engine::Items::ItemData& i) {
            // SubCode may be unset, so it is tested before it is read.
            return i.SubCode && *i.SubCode == key;
        });
        // The entry is added even when no item has this sub-code; its id is then 0.
        entry.Id = item == items.end() ? 0 : item->Id;
        entry.Code = key;
        entry.Amount = 0;
        boosters[key] = entry;
        added = true;
    }
    // The added entries are all 0, so the total and its notice stay as they were.
    if (added && player) player->SetBoosters(std::make_shared<Users::BoosterMap>(boosters));
    ShopBoosterAmounts amounts;
    // Covers the whole map, so boosters the player owns beyond the shop's codes are sent as well.
    for (const auto& [code, booster] : boosters) amounts[code] = booster.Amount;
    SendNotice(ShopNoticeKey::BoostersUpdated, amounts);
}

}  // namespace Project::UI
