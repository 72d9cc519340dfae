// The layout test's Shop cases (PopupLayouts.h): the shop at its tabs, and the purchase's success
// and failure.
#include "Project/UI/Layout/PopupLayouts.h"

#include "Engine/Promo/API/PromoNotices.h"
#include "Project/UI/API/PurchaseSuccess.h"
#include "Project/UI/Popups/Shop/ShopTestSupport.h"

namespace LayoutTest {
namespace {

// Every offer check passes.
class AllOffersActive : public Quillon::Patterns::CustomCommand<std::shared_ptr<Engine::Promo::PromoConditionNotice>> {
public:
    void Execute(const std::shared_ptr<Engine::Promo::PromoConditionNotice>& query) override {
        query->ConditionsMask = query->CheckConditionsMask;
    }
};

// The shop at a tab, over a small catalogue; `firstTimeBuyer` answers the offer checks as active.
void ShowShop(Quillon::Patterns::Facade& f, const char* tab, bool firstTimeBuyer = false) {
    ShopTest::AddShopCatalogue(f);
    if (firstTimeBuyer) {
        ShopTest::AddTickets(f, "first_time_pack_1", "first_time_pack", 4.99f, 1000, 500);
        f.BindCommand<AllOffersActive>(Engine::Promo::PromoNoticeKey::CheckPromoConditions);
    }
    f.SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Shop().AsPopup(), tab});
}

// The success popup with its data (the billing feature binds its opener in the game).
void ShowSuccess(Quillon::Patterns::Facade& f, const Project::UI::PurchaseSuccessNotice& notice) {
    const auto key = Project::UI::PurchaseSuccessNoticeKey::ShowData;
    if (!f.IsCommandBound(key, Quillon::TypeKey::Of<Project::UI::PurchaseSuccessShowDataCommand>()))
        f.BindCommand<Project::UI::PurchaseSuccessShowDataCommand>(key);
    f.SendNotice(key, notice);
}

const PopupFamily kShop{"Shop", 3, {
    // The shop at both tabs, with six ticket packs and four (wide) booster packs.
    {"ShopTickets", "Shop", [](auto& f) { ShowShop(f, "Tickets"); }},
    {"ShopBoosters", "Shop", [](auto& f) { ShowShop(f, "Boosters"); }},
    {"ShopFirstTimeBuyer", "Shop", [](auto& f) { ShowShop(f, "Tickets", true); }},
    {"PurchaseSuccessBoosters", "PurchaseSuccess",
     [](auto& f) {
         ShowSuccess(f, Project::UI::PurchaseSuccessNotice{Project::UI::PurchaseSuccessStatus::Pack,
                                                         Project::UI::PurchaseGoods{{"single_daub", 10}, {"gift_box", 5},
                                                                                    {"double_xp", 2}, {"instant_win", 1},
                                                                                    {"tickets", 500}}});
     }},
    {"PurchaseSuccessTickets", "PurchaseSuccess",
     [](auto& f) {
         ShowSuccess(f, Project::UI::PurchaseSuccessNotice{Project::UI::PurchaseSuccessStatus::Credits,
                                                         Project::UI::PurchaseGoods{{"tickets", 123456}}});
     }},
    {"PurchaseFailed", "PurchaseFailed", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::PurchaseFailed().AsPopup()); }},
}};

}  // namespace
}  // namespace LayoutTest
