// The end of a purchase in the game: the result command's goods and popups, the success popup's
// data and close, the failed popup's retry and discard of the purchase that failed, and the
// success popup's booster rows.
#include "Project/UI/ProjectUITestWorld.h"
#include "ShopTestSupport.h"

#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/BillingProxy.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Billing/ProjectPurchaseResultCommand.h"
#include "Project/UI/API/PurchaseSuccess.h"
#include "Project/UI/Impl/View/Popups/Shop/Behaviours/PurchaseBoostersBehaviour.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace PurchasePopupsTest {

using namespace ProjectUITest;
using Engine::Billing::BillingNoticeKey;
using Engine::Billing::PurchaseData;
using Engine::Billing::PurchaseDataPtr;
using Project::UI::PurchaseGoods;
using Project::UI::PurchaseSuccessNotice;
using Project::UI::PurchaseSuccessNoticeKey;
using Project::UI::PurchaseSuccessStatus;
using ::testing::ElementsAre;

// The tests send purchase results through the real result command and look at what comes out: the
// notices and their order, the states stored for the two popups, and the parts on screen. Two
// products are on sale, "tickets" and "boosters", and the numbers expected below come from them.
class PurchasePopupsTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        facade->BindCommand<Project::Billing::ProjectPurchaseResultCommand>(BillingNoticeKey::PurchaseResult);
        // ShowData has both this command and a spy, so a test can check the notice itself as well
        // as the popup that follows it.
        facade->BindCommand<Project::UI::PurchaseSuccessShowDataCommand>(PurchaseSuccessNoticeKey::ShowData);
        spy.Bind<std::shared_ptr<Engine::Promo::CompleteActivePromoNotice>>(*facade, Engine::Promo::PromoNoticeKey::CompleteActivePromos);
        spy.Bind<PurchaseSuccessNotice>(*facade, PurchaseSuccessNoticeKey::ShowData);
        spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);
        spy.Bind<PurchaseDataPtr>(*facade, BillingNoticeKey::RetryPurchase);
        spy.Bind<PurchaseDataPtr>(*facade, BillingNoticeKey::RemoveCurrentPurchase);
        // The two amounts differ on purpose in what they feed: 605 is the total shown when tickets
        // are bought alone, 550 the amount counted when they are part of a pack.
        ShopTest::AddTickets(*facade, "tickets", "kassa", 4.99f, 605, 550);
        ShopTest::AddBoosters(*facade, "boosters", "kassa", 2.99f, {{"single_daub", 2}, {"gift_box", 1}});
    }
    // Builds a purchase that is known by its product code alone and has not passed through a
    // billing queue. The failed-popup test relies on that for its last part.
    static PurchaseDataPtr Result(const std::string& code, const char* status) {
        auto purchase = std::make_shared<PurchaseData>();
        purchase->ProductCode = code;
        purchase->Quantity = 1;
        purchase->Status = std::string(status);
        return purchase;
    }
    // Looks for a live root of that name in the layers of both popups. Null means the popup is not
    // on screen, which is how the tests check that one has closed.
    std::shared_ptr<Platform::SceneObject> Root(const char* name) const {
        for (const auto* popup : {PopupConfig::PurchaseSuccess().AsPopup(), PopupConfig::PurchaseFailed().AsPopup()})
            for (const auto& child : popup->Layer()->Container()->Children())
                if (child->IsAlive() && child->Name() == name) return child;
        return nullptr;
    }
    void Click(const char* popup, const std::string& path) {
        // A popup or part that is not there fails with its name before the button is touched.
        auto root = Root(popup);
        ASSERT_TRUE(root) << popup;
        auto part = root->Find(path);
        ASSERT_TRUE(part) << path;
        part->GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    }
    std::string TextOf(const char* popup, const std::string& path) const {
        auto root = Root(popup);
        auto part = root ? root->Find(path) : nullptr;
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    bool Active(const char* popup, const std::string& path) const {
        auto root = Root(popup);
        auto part = root ? root->Find(path) : nullptr;
        // Takes the parents into account, so a part inside a hidden tab counts as inactive.
        return part && part->IsActiveInHierarchy();
    }
    // The spied keys of the result's own notices, in order.
    std::vector<std::string> Sent() const {
        std::vector<std::string> keys;
        // Drops keys such as "UINoticeKey.RemoveComponentState", which come from showing and
        // hiding popups, and keeps the promotion, purchase and player keys in the order sent.
        for (const auto& key : spy.Keys())
            if (key.find("UINoticeKey") == std::string::npos) keys.push_back(key);
        return keys;
    }
};

// Calls the command's conversion directly, without popups. It shows that the type string picks the
// kind of goods, while the amounts also need a record of the matching class.
TEST_F(PurchasePopupsTest, TheGoodsFollowTheProductsType) {
    using Project::Billing::ProjectPurchaseResultCommand;
    const auto products = ShopTest::Catalogue(*facade);
    // These are plain records. The first two carry the type string of boosters or a pack but none
    // of their contents, so they give the right kind with no goods.
    Engine::Products::ProductData plainBoosters, plainPack, other;
    plainBoosters.Type = "boosters";
    plainPack.Type = "pack";
    other.Type = "currency";
    // A type that is neither boosters nor a pack is counted as credits: the total of 70 arrives
    // under the "tickets" key.
    other.Total = 70;
    Engine::Products::ProductData packPlain;
    packPlain.Type = "pack";
    Project::Products::ProductPackData pack(packPlain);
    // The casts are unchecked. They hold because the set-up added "boosters" as a boosters product
    // and "tickets" as a credits product.
    pack.Boosters = std::static_pointer_cast<Project::Products::ProductBoostersData>(products->GetData("boosters"));
    pack.Credits = std::static_pointer_cast<Project::Products::ProductCreditsData>(products->GetData("tickets"));
    // The cases hold raw pointers, so the records they point to have to outlive the loop.
    const struct {
        const char* name;
        const Engine::Products::ProductData* product;
        PurchaseSuccessStatus kind;
        PurchaseGoods goods;
    } cases[] = {
        {"tickets: the total, bonus included", products->GetData("tickets").get(), PurchaseSuccessStatus::Credits,
         {{"tickets", 605}}},
        {"boosters", products->GetData("boosters").get(), PurchaseSuccessStatus::Boosters,
         {{"single_daub", 2}, {"gift_box", 1}}},
        {"a pack: its boosters and its credits' amount", &pack, PurchaseSuccessStatus::Pack,
         {{"single_daub", 2}, {"gift_box", 1}, {"tickets", 550}}},
        {"an untyped boosters record", &plainBoosters, PurchaseSuccessStatus::Boosters, {}},
        {"an untyped pack", &plainPack, PurchaseSuccessStatus::Pack, {}},
        {"another type", &other, PurchaseSuccessStatus::Credits, {{"tickets", 70}}},
    };
    for (const auto& c : cases) {
        const auto notice = ProjectPurchaseResultCommand::GoodsOf(*c.product);
        EXPECT_EQ(notice.ProductType, c.kind) << c.name;
        // The wrapped value is present even when the map is empty, so the untyped records must
        // yield an empty set of goods and not a missing one.
        EXPECT_EQ(notice.ProductAmounts, std::optional<PurchaseGoods>(c.goods)) << c.name;
    }
}

// "completed" and "exists" both count as paid and must behave alike, from the promotions to the
// closing of the popup.
TEST_F(PurchasePopupsTest, ACountedPurchaseCompletesThePromotionsThenShowsWhatArrived) {
    for (const char* status : {"completed", "exists"}) {
        SCOPED_TRACE(status);
        spy.Clear();
        const auto purchase = Result("tickets", status);
        facade->SendNotice(BillingNoticeKey::PurchaseResult, purchase);
        // Checked before a frame has run, so both notices have to go out while the result is being
        // handled. The match is exact: another notice or the reverse order fails.
        EXPECT_THAT(Sent(), ElementsAre("PromoNoticeKey.CompleteActivePromos", "PurchaseSuccessNoticeKey.ShowData"));
        const auto promos = spy.On<std::shared_ptr<Engine::Promo::CompleteActivePromoNotice>>(Engine::Promo::PromoNoticeKey::CompleteActivePromos);
        ASSERT_EQ(promos.size(), 1u);
        ASSERT_TRUE(promos[0]);
        EXPECT_EQ(promos[0]->PromoCode, "Purchase");
        // Compares pointers, so the promotion notice must carry the very purchase that was sent
        // in.
        EXPECT_EQ(promos[0]->Data, purchase);
        Frames(10);
        EXPECT_TRUE(Active("PurchaseSuccess", "Window/TabTickets"));
        EXPECT_FALSE(Active("PurchaseSuccess", "Window/TabBoosters"));
        EXPECT_EQ(TextOf("PurchaseSuccess", "Window/TabTickets/TxtTickets"), "+605");

        // From here the spy holds just what closing the popup sends.
        spy.Clear();
        Click("PurchaseSuccess", "Window/BtnContinue");
        Frames(10);
        EXPECT_FALSE(Root("PurchaseSuccess"));
        EXPECT_THAT(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), ElementsAre(false));
        const auto keys = spy.Keys();
        // If no refresh was sent, this search stops at the end of the list and the comparison
        // below fails.
        const auto update = std::find(keys.begin(), keys.end(), "PlayerNoticeKey.UpdatePlayer");
        const auto drop = std::find(keys.begin(), keys.end(), "UINoticeKey.RemoveComponentState");
        EXPECT_LT(update, drop) << "the refresh first, then the states go";
        // With the states gone, the next purchase starts counting from nothing.
        EXPECT_TRUE(states->GetComponentStates(PopupConfig::PurchaseSuccess().AsPopup()).empty());
    }
}

TEST_F(PurchasePopupsTest, TheBoostersOfAPurchaseShowInTheBoostersViewAndItsCloseButtonClosesToo) {
    facade->SendNotice(BillingNoticeKey::PurchaseResult, Result("boosters", "completed"));
    Frames(10);
    EXPECT_TRUE(Active("PurchaseSuccess", "Window/TabBoosters"));
    // The path leads through Row0 because the view moves the entries it shows into its rows.
    EXPECT_EQ(TextOf("PurchaseSuccess", "Window/TabBoosters/Row0/single_daub/Amount"), "+2");
    EXPECT_EQ(TextOf("PurchaseSuccess", "Window/TabBoosters/Row0/gift_box/Amount"), "+1");
    EXPECT_FALSE(Active("PurchaseSuccess", "Window/TabBoosters/Row1")) << "two entries fill one row";
    Click("PurchaseSuccess", "Window/BtnClose");
    Frames(10);
    EXPECT_FALSE(Root("PurchaseSuccess"));
    // Closing by this button must refresh the player just as the continue button does, and once.
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size(), 1u);
}

TEST_F(PurchasePopupsTest, OpenedWithoutDataTheSuccessPopupShowsTheBoostersViewEmpty) {
    facade->SendNotice(UINoticeKey::ShowPopup, PopupConfig::PurchaseSuccess().AsPopup());
    Frames(10);
    EXPECT_TRUE(Active("PurchaseSuccess", "Window/TabBoosters"));
    EXPECT_EQ(TextOf("PurchaseSuccess", "Window/TabBoosters/Row0/single_daub/Amount"), "");
}

TEST_F(PurchasePopupsTest, TwoPurchasesCountedBeforeThePopupShowsAreBothShown) {
    facade->SendNotice(BillingNoticeKey::PurchaseResult, Result("tickets", "completed"));
    // No frame runs between the two results, so the second arrives before the popup is up. The
    // amounts add up: 605 + 605 = 1210.
    facade->SendNotice(BillingNoticeKey::PurchaseResult, Result("tickets", "exists"));
    Frames(10);
    EXPECT_TRUE(Active("PurchaseSuccess", "Window/TabTickets"));
    EXPECT_EQ(TextOf("PurchaseSuccess", "Window/TabTickets/TxtTickets"), "+1210");
    // Boosters counted while it is open join it: the boosters view, with the tickets entry.
    facade->SendNotice(BillingNoticeKey::PurchaseResult, Result("boosters", "completed"));
    Frames(10);
    EXPECT_TRUE(Active("PurchaseSuccess", "Window/TabBoosters"));
    // The kind now follows the boosters purchase, but the tickets already counted are kept as an
    // entry of their own. With the two boosters that makes three entries, which fit in the first
    // row.
    EXPECT_EQ(TextOf("PurchaseSuccess", "Window/TabBoosters/Row0/tickets/Amount"), "+1210");
    EXPECT_EQ(TextOf("PurchaseSuccess", "Window/TabBoosters/Row0/single_daub/Amount"), "+2");
    EXPECT_EQ(TextOf("PurchaseSuccess", "Window/TabBoosters/Row0/gift_box/Amount"), "+1");
    Click("PurchaseSuccess", "Window/BtnContinue");
    Frames(10);
    EXPECT_FALSE(Root("PurchaseSuccess"));
    // Three purchases were shown in one popup, so closing it refreshes the player once and not
    // three times.
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size(), 1u);
    // The next purchase opens a popup of its own.
    facade->SendNotice(BillingNoticeKey::PurchaseResult, Result("tickets", "completed"));
    Frames(10);
    // Closing dropped the stored amounts. Had they stayed, this would read +1815, from 1210 + 605.
    EXPECT_EQ(TextOf("PurchaseSuccess", "Window/TabTickets/TxtTickets"), "+605");
}

// The first round presses the retry button and the second the close button. The notice sent must
// carry the failed purchase, so the test compares pointers and not product codes.
TEST_F(PurchasePopupsTest, TheFailedPopupRetriesOrDiscardsThePurchaseThatFailed) {
    auto billing = std::make_shared<Engine::Billing::BillingProxyTest>();
    facade->RegisterProxy<Engine::Billing::IBillingProxy>(billing);
    billing->InitializeProducts({});
    for (const bool tryAgain : {true, false}) {
        SCOPED_TRACE(tryAgain);
        spy.Clear();
        // This purchase goes through the billing queue, unlike those made by Result, and the test
        // then marks the queued object as failed by hand.
        billing->PurchaseProduct(ShopTest::Catalogue(*facade)->GetData("tickets"), 1);
        const auto purchase = billing->CurrentPurchase();
        purchase->Status = std::string("failed");
        facade->SendNotice(BillingNoticeKey::PurchaseResult, purchase);
        EXPECT_TRUE(spy.On<PurchaseSuccessNotice>(PurchaseSuccessNoticeKey::ShowData).empty());
        EXPECT_EQ(states->GetComponentState<PurchaseDataPtr>(PopupConfig::PurchaseFailed().AsPopup(), "PurchaseData"),
                  purchase)
            << "the queued object itself";
        Frames(10);
        EXPECT_TRUE(Active("PurchaseFailed", "Window/BtnTryAgain"));
        Click("PurchaseFailed", tryAgain ? "Window/BtnTryAgain" : "Window/BtnClose");
        Frames(10);
        EXPECT_FALSE(Root("PurchaseFailed"));
        const auto retried = spy.On<PurchaseDataPtr>(BillingNoticeKey::RetryPurchase);
        const auto removed = spy.On<PurchaseDataPtr>(BillingNoticeKey::RemoveCurrentPurchase);
        // Together these two checks demand one notice of the chosen kind and none of the other.
        EXPECT_EQ(retried, tryAgain ? std::vector<PurchaseDataPtr>{purchase} : std::vector<PurchaseDataPtr>{});
        EXPECT_EQ(removed, tryAgain ? std::vector<PurchaseDataPtr>{} : std::vector<PurchaseDataPtr>{purchase});
        EXPECT_TRUE(states->GetComponentStates(PopupConfig::PurchaseFailed().AsPopup()).empty());
        // The test empties the queue itself, so that the next round's current purchase is a new
        // one and the last failure below finds none waiting.
        billing->RemovePurchase(purchase);
    }
    // A failure that never queued its purchase (the store not ready) has nothing to try again.
    facade->SendNotice(BillingNoticeKey::PurchaseResult, Result("tickets", "failed"));
    Frames(10);
    // Active is also false when the popup is missing, so the hidden retry button means something
    // only once the popup is known to be there.
    ASSERT_TRUE(Root("PurchaseFailed"));
    EXPECT_FALSE(Active("PurchaseFailed", "Window/BtnTryAgain"));
    EXPECT_TRUE(Active("PurchaseFailed", "Window/BtnClose"));
}

// The product "gone" is not in the catalogue, so there are no goods to show. A paid status must
// still refresh the player, because the purchase went through; a failed or dismissed one must not.
TEST_F(PurchasePopupsTest, APaidProductTheCatalogueLostStillRefreshesThePlayer) {
    const struct {
        const char* code;
        const char* status;
        std::size_t refreshes;
    } cases[] = {{"gone", "completed", 1}, {"gone", "exists", 1}, {"gone", "failed", 0}, {"tickets", "dismissed", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.status);
        spy.Clear();
        facade->SendNotice(BillingNoticeKey::PurchaseResult, Result(c.code, c.status));
        Frames(5);
        EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size(), c.refreshes);
        // None of the four cases may open a popup, not even the failed one, though a failure of a
        // product in the catalogue does.
        EXPECT_TRUE(spy.On<PurchaseSuccessNotice>(PurchaseSuccessNoticeKey::ShowData).empty());
        EXPECT_FALSE(Root("PurchaseFailed"));
        EXPECT_FALSE(Root("PurchaseSuccess"));
    }
}

// ---- the rows of the boosters view ----

class PurchaseBoostersLayoutTest : public World {
protected:
    // A view of `configured` entries (b0, b1, ...) waiting in a pool, and `rows` empty rows.
    std::shared_ptr<Project::UI::PurchaseBoostersBehaviour> View(int configured, int rows) {
        // The template is put together from three pieces of JSON: the bindings of the behaviour's
        // parts, the pool's entries and the row nodes.
        std::string parts, entries, rowNodes;
        for (int i = 0; i < configured; ++i) {
            // For i = 1 this binds booster1 to "Pool/b1", its name to "b1" and its amount to
            // "Pool/b1/Amount". The leading comma is right for the first one too, since txtTickets
            // stands before it in the list.
            parts += fmt::format(R"(,"booster{0}":"Pool/b{0}","booster{0}.name":"b{0}","booster{0}.amount":"Pool/b{0}/Amount")", i);
            // The entries open their own list, so the first takes no comma. Doubled braces are how
            // fmt writes a literal brace.
            entries += fmt::format(R"({}{{"name":"b{}","children":[{{"name":"Amount","text":{{"text":""}}}}]}})", i ? "," : "", i);
        }
        for (int r = 0; r < rows; ++r) {
            parts += fmt::format(R"(,"row{0}":"Row{0}")", r);
            // The rows follow the Pool node in the list of children, hence the leading comma on
            // the first as well.
            rowNodes += fmt::format(R"(,{{"name":"Row{}","layout":{{"kind":"Horizontal"}}}})", r);
        }
        // The registry is shared, so both counts go into the name, as in
        // "Tests/PurchaseBoosters6x3", and layouts of different size do not replace one another.
        const std::string name = fmt::format("Tests/PurchaseBoosters{}x{}", configured, rows);
        Platform::UI::TemplateRegistry::Shared().RegisterJson(
            name, fmt::format(R"({{"name":"View","behaviours":[{{"class":"PurchaseBoostersBehaviour","parts":{{"txtTickets":"T"{}}}}}],
                              "children":[{{"name":"Pool","children":[{}]}}{}]}})",
                              parts, entries, rowNodes));
        // Held in the fixture so that a test can look into the tree and destroy it. A new call
        // overwrites the pointer, so the old view has to be destroyed first.
        view = Platform::UI::TemplateRegistry::Shared().Instantiate(engine, name, nullptr);
        return view ? view->GetComponent<Project::UI::PurchaseBoostersBehaviour>() : nullptr;
    }
    std::shared_ptr<Platform::SceneObject> view;
};

// Up to three entries go into a row before the next is used, so four give 3 and 1. Seven do not
// fit two rows that way and are spread as 4 and 3. In these cases a row controls the width of its
// children just when it holds more than three.
TEST_F(PurchaseBoostersLayoutTest, FewEntriesFillRowsOfThreeAndManySpreadOverTheRows) {
    const struct {
        int shown, configured, rows;
        std::vector<std::size_t> perRow;
        std::vector<bool> active, controlWidth;
    } cases[] = {
        {2, 6, 3, {2, 0, 0}, {true, false, false}, {false, false, false}},
        {4, 6, 3, {3, 1, 0}, {true, true, false}, {false, false, false}},
        {7, 9, 3, {3, 3, 1}, {true, true, true}, {false, false, false}},
        {7, 8, 2, {4, 3}, {true, true}, {true, false}},
        // More entries than the rows hold: the last row takes the rest.
        {5, 6, 1, {5}, {true}, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} of {} over {} rows", c.shown, c.configured, c.rows));
        auto behaviour = View(c.configured, c.rows);
        ASSERT_TRUE(behaviour);
        PurchaseGoods goods;
        // Entry b0 gets 1, b1 gets 2 and so on, so the amount checked at the end of the case is
        // "+1".
        for (int i = 0; i < c.shown; ++i) goods["b" + std::to_string(i)] = i + 1;
        behaviour->SetBoosters(goods);
        for (int r = 0; r < c.rows; ++r) {
            const auto& row = behaviour->Rows[static_cast<std::size_t>(r)];
            // The rows start without children, so the count is the number of entries placed. A row
            // left empty must be switched off.
            EXPECT_EQ(row->ChildCount(), c.perRow[static_cast<std::size_t>(r)]) << "row " << r;
            EXPECT_EQ(row->IsActiveSelf(), c.active[static_cast<std::size_t>(r)]) << "row " << r;
            EXPECT_EQ(row->GetComponent<Platform::UI::LayoutGroup>()->ControlChildWidth,
                      c.controlWidth[static_cast<std::size_t>(r)])
                << "row " << r;
        }
        EXPECT_EQ(behaviour->Boosters[0].TxtAmount->Content(), "+1");
        // Destroyed before the next case overwrites the pointer, with a frame to let the removal
        // finish.
        view->Destroy();
        Frames(1);
    }
}

// Having no row to move to, the entries stay in the pool, but they are still updated: b0 and b2
// get their amounts, and b1, which is not among the goods, is switched off.
TEST_F(PurchaseBoostersLayoutTest, WithoutRowsNothingIsPlaced) {
    auto behaviour = View(3, 0);
    ASSERT_TRUE(behaviour);
    behaviour->SetBoosters(PurchaseGoods{{"b0", 1}, {"b2", 4}});
    // All three configured entries are still in the pool, the hidden one included.
    EXPECT_EQ(view->Find("Pool")->ChildCount(), 3u);
    EXPECT_FALSE(behaviour->Boosters[1].ObjRoot->IsActiveSelf()) << "not received";
    EXPECT_EQ(behaviour->Boosters[2].TxtAmount->Content(), "+4");
}

}  // namespace PurchasePopupsTest
