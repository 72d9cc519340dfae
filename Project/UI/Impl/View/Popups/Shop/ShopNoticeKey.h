#pragma once
// The shop popup's notice keys: its tabs, the tabs' product lists and offer check, the player's
// booster rows and the buy request of a product card. Only the shop's own classes send and
// handle them; the list and check commands answer during the send of their request.
//
//     SendNotice(ShopNoticeKey::UpdateTicketProducts);         // -> TicketProductsUpdated
//     SendNotice(ShopNoticeKey::BuyProduct, std::string("kassa_credits_1"));
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::UI {

enum class ShopNoticeKey : std::int32_t {
    OpenTab = 0,                 // TabActionNoticePtr
    TabOpened = 1,               // TabActionNoticePtr
    CloseTab = 2,                // TabActionNoticePtr
    UpdateTicketProducts = 3,    // none
    TicketProductsUpdated = 4,   // BingoGame::TicketOfferList
    CheckPromo = 5,              // none
    PromoChecked = 6,            // Promo::PromoCheckedNotice
    UpdateBoosterProducts = 7,   // none
    BoosterProductsUpdated = 8,  // BingoGame::BoosterOfferList
    UpdateBoosters = 9,          // none
    BoostersUpdated = 10,        // ShopBoosterAmounts
    BuyProduct = 11,             // std::string: the product code
};
BOOST_DESCRIBE_ENUM(ShopNoticeKey, OpenTab, TabOpened, CloseTab, UpdateTicketProducts, TicketProductsUpdated,
                    CheckPromo, PromoChecked, UpdateBoosterProducts, BoosterProductsUpdated, UpdateBoosters,
                    BoostersUpdated, BuyProduct)

}  // namespace Project::UI
