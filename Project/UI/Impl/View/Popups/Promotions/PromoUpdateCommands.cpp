/*
 * Answers the promotion popups' requests for data: each command reads the product list or the
 * player, shapes the values for a view and sends them back in a matching "updated" notice. The
 * mediators send these requests while they register and rely on the answer coming within that
 * send. The pack commands send nothing when there is no pack, while the two booster commands
 * answer even with nothing to offer.
 */
#include "Engine/Items/API/ItemListProxy.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/BingoGame/API/BoosterType.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/Promo/API/PromoPopupNotices.h"
#include "Project/UI/API/PromoPopupCommands.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace Project::UI {

namespace {

using BingoGame::BoosterGroup;
using Products::ProductGroup;
using Promo::GetBoostersPromoNoticeKey;
using Promo::ProjectPromoNoticeKey;

// All three group keys are present in the result, even for a null map, so a view can look each one
// up without a check.
std::map<std::string, float> Categories(const Users::BoosterMap* boosters) {
    BingoGame::BoosterGroupAmounts sums;
    if (boosters) sums = BingoGame::SumBoostersByGroup(*boosters);
    return {{std::string(BoosterGroup::Basic), static_cast<float>(sums.Basic)},
            {std::string(BoosterGroup::Advanced), static_cast<float>(sums.Advanced)},
            {std::string(BoosterGroup::Unique), static_cast<float>(sums.Unique)}};
}

// Only the first pack of the group is used; further ones are ignored. Null stands for both a
// missing product list and an empty group.
std::shared_ptr<Products::ProductPackData> FirstPack(const Quillon::Patterns::Communicator& command,
                                                     std::string_view group) {
    const auto products = Quillon::Patterns::Communicator::FindProxy<Engine::Products::ProductListProxy>(command);
    if (!products) return nullptr;
    auto packs = products->GetGroupOfType<Products::ProductPackData>(group);
    return packs.empty() ? nullptr : packs.front();
}

std::int32_t CreditsOf(const Products::ProductPackData& pack) { return pack.Credits ? pack.Credits->Amount : 0; }

// The amount before the bonus, by card position: halves round to even (the default rounding mode).
constexpr std::array<float, 5> kBonusDivisors{1.5f, 1.4f, 1.33f, 1.2f, 1.1f};

}  // namespace

// Without a pack no notice goes out, and the popup keeps the texts it already has.
void UpdateStarterPackPromoCommand::Execute() {
    const auto pack = FirstPack(*this, ProductGroup::StarterPack);
    if (!pack) return;
    const Users::BoosterMap* boosters = pack->Boosters ? &pack->Boosters->Boosters : nullptr;
    std::int32_t amount = 0;
    // Only codes that belong to a booster group count towards the total, so a booster of no group
    // does not raise the number shown.
    if (boosters)
        for (const auto& [code, booster] : *boosters)
            if (BoosterGroup::Of(code)) amount += booster.Amount;
    SendNotice(ProjectPromoNoticeKey::StarterPackUpdated,
               Promo::StarterPackNotice{pack->Price, pack->PriceOld, Categories(boosters), amount, pack->Currency,
                                        CreditsOf(*pack)});
}

// Unlike the starter pack, this sends the boosters one by one and not summed by group; a pack
// without boosters sends an empty map.
void UpdateLimitedTimeBundlePromoCommand::Execute() {
    const auto pack = FirstPack(*this, ProductGroup::LimitedTimeBundlePack);
    if (!pack) return;
    SendNotice(ProjectPromoNoticeKey::LimitedTimeBundlePackUpdated,
               Promo::LimitedTimeBundlePackNotice{pack->Price, pack->PriceOld,
                                                  pack->Boosters ? pack->Boosters->Boosters : Users::BoosterMap{},
                                                  pack->Currency, CreditsOf(*pack)});
}

// Gives the player a zero entry for each booster of the table not owned yet, then sends the
// amounts, so the popup has a counter for every booster in the table.
void GetBoostersPromoUpdateBoostersCommand::Execute() {
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    auto boosters = player ? player->GetBoosters() : nullptr;
    // Without a player the map lives only in this call: the zeros are still sent, but nothing is
    // stored.
    if (!boosters) boosters = std::make_shared<Users::BoosterMap>();
    const auto items = FindProxy<Engine::Items::ItemListProxy>();
    bool added = false;
    for (const auto& entry : BoosterGroup::Table) {
        const std::string code(entry.code);
        // An owned booster is left alone, so its amount and id survive.
        if (boosters->Find(code)) continue;
        // The id stays 0 when no item carries the code as its sub code; otherwise the first match
        // wins.
        std::int32_t id = 0;
        if (items)
            for (const auto& [itemId, item] : items->GetList())
                if (item.SubCode && *item.SubCode == code) {
                    id = item.Id;
                    break;
                }
        (*boosters)[code] = Users::PlayerBoosterData{id, code, 0};
        added = true;
    }
    // Written back only when an entry was added, so a plain refresh does not touch the player.
    if (added && player) player->SetBoosters(boosters);
    std::map<std::string, std::int32_t> amounts;
    for (const auto& [code, booster] : *boosters) amounts[code] = booster.Amount;
    SendNotice(GetBoostersPromoNoticeKey::BoostersUpdated, amounts);
}

// Sends the list even when it is empty; GetBoostersPromoMediator::OnBoosterProductsUpdated is
// where an empty one is turned away.
void GetBoostersPromoUpdateBoosterProductsCommand::Execute() {
    std::vector<std::shared_ptr<Products::ProductBoostersData>> products;
    if (const auto list = FindProxy<Engine::Products::ProductListProxy>())
        products = list->GetGroupOfType<Products::ProductBoostersData>(ProductGroup::FirstTimePackBoosters);
    // Dearest first. The order is more than looks, since the position picks the bonus divisor
    // below; the stable sort keeps equal prices in list order, so their bonuses do not swap
    // between refreshes.
    std::stable_sort(products.begin(), products.end(),
                     [](const auto& a, const auto& b) { return a->Price > b->Price; });
    BingoGame::BoosterOfferList cards;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const auto& product = *products[i];
        BingoGame::ShopUpdateBoosterProductsData card;
        card.Code = product.Code;
        card.Total = product.Total;
        // Total includes the bonus, and Amount is worked back from it. A total of 150 on the first
        // card gives 150 / 1.5 = 100; a total of 25 on the fourth gives 25 / 1.2 = 20.83, rounded
        // to 21. From the sixth card on there is no divisor, so both numbers are equal and no
        // bonus shows.
        card.Amount = i < kBonusDivisors.size()
                          ? static_cast<std::int32_t>(std::nearbyint(static_cast<float>(product.Total) / kBonusDivisors[i]))
                          : product.Total;
        card.Price = product.Price;
        card.Tag = BingoGame::ShopElementTagName::TagOf(product.Tag);
        card.Boosters = Categories(&product.Boosters);
        cards.push_back(std::move(card));
    }
    SendNotice(GetBoostersPromoNoticeKey::BoosterProductsUpdated, cards);
}

}  // namespace Project::UI
