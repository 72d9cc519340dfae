// Purchases against heathmoor-server through the client's LocalStore, on the virtual clock: the
// store order, its validation and its consumption in the server's record; a receipt granted
// once whatever comes again (a replay, a forgery, a retry after a refused validation, a client
// that quit before its validation, a consume lost on the way), and a held validation keeping the
// pending screen up; a pack granting the tickets the client shows for it, and a device's open
// order paid only to its buyer.
#include "Client/ClientRunner.h"
#include "Engine/Billing/API/BillingApiConfig.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/IBillingProxy.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Store/Store.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/ProjectFacade.h"
#include "Project/UI/API/PurchaseSuccess.h"
#include "Support/InProcessGame.h"
#include "Support/NoticeSpy.h"
#include "Support/RequestRecord.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <optional>
#include <string_view>

namespace PurchaseIntegrationTest {

using Engine::Billing::BillingNoticeKey;
using Engine::Billing::IBillingProxy;
using Engine::Billing::PurchaseDataPtr;
using Engine::UI::UINoticeKey;
using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;
namespace json = boost::json;

constexpr const char* kAccount = "buyer-device|gst";
constexpr const char* kTickets = "kassa_credits_small";  // 100 tickets
constexpr std::int64_t kTicketTotal = 100;

class PurchaseIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    PurchaseIntegrationTest() : InProcessGameTest("buyer-device") {}

    void TearDown() override {
        EndGame();
        InProcessGameTest::TearDown();
    }
    // The game ends the way its quit path ends it; the store goes with the device's session.
    void EndGame() {
        facade.reset();
        Quillon::Patterns::Facade::RemoveCore<Project::ProjectFacade>();
        scene.reset();
        engine.reset();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        Platform::Store::StoreSlot::Reset();
    }
    void StartToLobby() {
        engine.emplace();
        scene = Client::BuildClientScene(*engine, 0, Client::PlayAsGuest());
        RunUntil(*engine, InLobby);
        ASSERT_TRUE(InLobby());
        facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        ASSERT_TRUE(facade);
        spy.Clear();
        spy.Bind<PurchaseDataPtr>(*facade, BillingNoticeKey::PurchaseResult);
        spy.BindSimple(*facade, UINoticeKey::ShowPendingScreen);
        spy.BindSimple(*facade, UINoticeKey::HidePendingScreen);
        Until([&] { return Billing() && Billing()->IsReady(); });
        ASSERT_TRUE(Billing()->IsReady());
    }
    std::shared_ptr<IBillingProxy> Billing() {
        return facade->RetrieveProxy<IBillingProxy>(Quillon::TypeKey::Of<IBillingProxy>());
    }
    void Until(const std::function<bool()>& done) { RunUntil(*engine, done); }
    void Settle() { TestSupport::RunUntilIdle(*engine); }
    void RunSeconds(double seconds) { TestSupport::RunSeconds(*engine, seconds); }
    void Buy(const std::string& code) {
        auto products = Get<Engine::Products::ProductListProxy>();
        ASSERT_TRUE(products && products->GetData(code));
        facade->SendNotice(BillingNoticeKey::Purchase, products->GetData(code));
    }
    std::vector<PurchaseDataPtr> Results() { return spy.On<PurchaseDataPtr>(BillingNoticeKey::PurchaseResult); }
    [[nodiscard]] bool UntilResults(std::size_t count) {
        Until([&] { return Results().size() >= count; });
        EXPECT_EQ(Results().size(), count);
        return Results().size() >= count;
    }

    json::object Account(std::string_view device = "buyer-device") {
        return json::parse(Control("_test/account?id=" + std::string(device) + "%7Cgst").body).as_object();
    }
    std::int64_t ServerCredits(std::string_view device = "buyer-device") {
        return Account(device).at("credits").to_number<std::int64_t>();
    }
    std::vector<TestSupport::RecordedRequest> Of(std::string_view serverName, std::string_view action) {
        return TestSupport::Only(Requests(), serverName, {action});
    }
    // Asks for the player again, as the success popup's close does, and waits for the balance.
    std::int64_t ClientCreditsAfterRefresh() {
        const auto asked = Of("broker", "updateUserData").size();
        facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
        Until([&] { return Of("broker", "updateUserData").size() > asked; });
        Settle();
        return facade->RetrieveProxy<Engine::Users::IPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>())
            ->GetCredits();
    }

    TestSupport::NoticeSpy spy;
    std::optional<Platform::GameEngine> engine;
    std::optional<Client::ClientScene> scene;
    std::shared_ptr<Project::ProjectFacade> facade;
};

TEST_F(PurchaseIntegrationTest, ATicketPackIsBoughtValidatedConsumedAndGrantedOnce) {
    StartToLobby();
    const std::int64_t before = ServerCredits();
    Buy(kTickets);
    ASSERT_TRUE(UntilResults(1));
    EXPECT_EQ(Results()[0]->Status, "completed");
    // The consume goes out after the result.
    Until([&] { return !Of("store", "consume").empty(); });
    Settle();

    const auto orders = Of("store", "purchase");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].Field("id"), std::string("com.heathmoor.bingo.credits.") + kTickets);
    const auto validations = Of("game", "billing");
    ASSERT_EQ(validations.size(), 1u);
    const std::string receipt = validations[0].Field("receipt");
    EXPECT_NE(receipt.find("\"signature\""), std::string::npos);
    EXPECT_EQ(validations[0].Field("user_currency"), "USD");
    EXPECT_EQ(validations[0].Field("real_price"), "0.99");
    const auto consumed = Of("store", "consume");
    ASSERT_EQ(consumed.size(), 1u);
    EXPECT_EQ(receipt.find(consumed[0].Field("orderId")) != std::string::npos, true);

    const auto payer = facade->RetrieveProxy<Engine::Users::IPlayerProxy>(
                                 Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>())
                           ->GetPayerInfo();
    EXPECT_EQ(payer.Count, 1);
    EXPECT_EQ(ServerCredits(), before + kTicketTotal);
    EXPECT_EQ(ClientCreditsAfterRefresh(), before + kTicketTotal);

    // The same receipt in another run: the server knows it ("exists"), nothing more is granted.
    EndGame();
    StartToLobby();
    facade->SendNotice(Engine::Billing::BillingApiConfig::ValidatePurchaseMobile().RequestNoticeKey(),
                       Engine::Billing::ValidatePurchaseNotice{receipt, "USD", 0.99f});
    ASSERT_TRUE(UntilResults(1));
    EXPECT_EQ(Results()[0]->Status, "exists") << Results()[0]->Error.ToString();
    // A forged receipt, and one altered by a byte: failed, nothing granted.
    std::string altered = receipt;
    altered[altered.find("GPA.") + 4] ^= 1;
    for (const std::string& bad : {std::string(R"({"orderId":"GPA.1"})"), altered})
        facade->SendNotice(Engine::Billing::BillingApiConfig::ValidatePurchaseMobile().RequestNoticeKey(),
                           Engine::Billing::ValidatePurchaseNotice{bad, "USD", 0.99f});
    ASSERT_TRUE(UntilResults(3));
    EXPECT_EQ(Results()[1]->Status, "failed");
    EXPECT_EQ(Results()[2]->Status, "failed");
    EXPECT_EQ(ServerCredits(), before + kTicketTotal);
}

TEST_F(PurchaseIntegrationTest, AHeldValidationKeepsThePendingScreenUntilItsReply) {
    StartToLobby();
    const std::int64_t before = ServerCredits();
    Post("_test/fault", {{"action", "billing"}, {"delay", "3"}});
    spy.Clear();
    Buy(kTickets);
    Until([&] { return !Of("game", "billing").empty(); });
    RunSeconds(0.5);
    const auto keys = spy.Keys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "UINoticeKey.ShowPendingScreen"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "UINoticeKey.HidePendingScreen"), 0);
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(ServerCredits(), before);
    ASSERT_TRUE(UntilResults(1));
    EXPECT_EQ(Results()[0]->Status, "completed");
    const auto after = spy.Keys();
    EXPECT_EQ(std::count(after.begin(), after.end(), "UINoticeKey.HidePendingScreen"), 1);
    EXPECT_EQ(ServerCredits(), before + kTicketTotal);
}

TEST_F(PurchaseIntegrationTest, ARetryAfterARefusedValidationValidatesTheOpenOrderOnce) {
    StartToLobby();
    const std::int64_t before = ServerCredits();
    Post("_test/fault", {{"action", "billing"}, {"code", "0100"}, {"message", "try later"}});
    Buy(kTickets);
    ASSERT_TRUE(UntilResults(1));
    // The refusal echoes no order; its request's receipt ties it to the paid purchase, which
    // stays queued for the failed popup.
    ASSERT_EQ(Results()[0]->Status, "failed");
    EXPECT_EQ(Results()[0]->ProductCode, kTickets);
    EXPECT_EQ(Results()[0], Billing()->GetPurchase(kTickets));
    EXPECT_EQ(ServerCredits(), before);

    // The failed popup's try again: the store refuses a second order and delivers the open one,
    // whose validation is the one outcome.
    facade->SendNotice(BillingNoticeKey::RetryPurchase, Results()[0]);
    ASSERT_TRUE(UntilResults(2));
    EXPECT_EQ(Results()[1]->Status, "completed");
    EXPECT_EQ(ServerCredits(), before + kTicketTotal);
    Until([&] { return !Of("store", "consume").empty(); });
    Settle();
    EXPECT_EQ(Results().size(), 2u);
    const auto orders = Of("store", "purchase");
    EXPECT_EQ(orders.size(), 2u);
    EXPECT_EQ(Of("store", "consume").size(), 1u);
    EXPECT_EQ(Of("game", "billing").size(), 2u);
    // One order was made: both validations carried the same receipt.
    const auto validations = Of("game", "billing");
    EXPECT_EQ(validations[0].Field("receipt"), validations[1].Field("receipt"));
}

TEST_F(PurchaseIntegrationTest, AConsumeLostOnceAndARestartCountThePurchaseOnce) {
    StartToLobby();
    const std::int64_t before = ServerCredits();
    Post("_test/fault", {{"action", "consume"}, {"drop", "1"}});
    Buy(kTickets);
    ASSERT_TRUE(UntilResults(1));
    EXPECT_EQ(Results()[0]->Status, "completed");
    Until([&] { return Of("store", "consume").size() >= 2; });
    Settle();

    EndGame();
    StartToLobby();
    spy.Bind<Project::UI::PurchaseSuccessNotice>(*facade, Project::UI::PurchaseSuccessNoticeKey::ShowData);
    RunSeconds(2);
    Settle();
    EXPECT_TRUE(Results().empty());
    EXPECT_TRUE(spy.On<Project::UI::PurchaseSuccessNotice>(Project::UI::PurchaseSuccessNoticeKey::ShowData).empty());
    EXPECT_EQ(Of("game", "billing").size(), 1u);
    EXPECT_EQ(Of("store", "consume").size(), 2u) << "the lost consume sent again, and none more";
    EXPECT_EQ(ServerCredits(), before + kTicketTotal);
    EXPECT_EQ(Account().at("payerInfo").at("cnt").to_number<std::int64_t>(), 1);
    EXPECT_EQ(facade->RetrieveProxy<Engine::Users::IPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>())
                  ->GetPayerInfo()
                  .Count,
              1);
}

TEST_F(PurchaseIntegrationTest, AClientThatQuitBeforeItsValidationGetsTheOrderAtTheNextStart) {
    StartToLobby();
    const std::int64_t before = ServerCredits();
    Post("_test/fault", {{"action", "billing"}, {"drop", "1"}});
    Buy(kTickets);
    Until([&] { return !Of("game", "billing").empty(); });
    EndGame();
    EXPECT_EQ(ServerCredits(), before);

    // The open order comes with the store's start, which runs before the lobby shows.
    StartToLobby();
    Until([&] { return !Of("store", "consume").empty(); });
    Settle();
    EXPECT_EQ(Of("game", "billing").size(), 2u);
    EXPECT_FALSE(Billing()->GetPurchase(kTickets));
    EXPECT_EQ(ServerCredits(), before + kTicketTotal);
    EXPECT_EQ(Of("store", "purchase").size(), 1u);
    EXPECT_EQ(Of("store", "consume").size(), 1u);
}

}  // namespace PurchaseIntegrationTest

namespace PurchaseIntegrationTest {

TEST_F(PurchaseIntegrationTest, TheStoresRefusalsAndItsCurrencyReachTheGame) {
    Post("_test/store", {{"currency", "EUR"}});
    StartToLobby();
    auto products = Get<Engine::Products::ProductListProxy>();
    EXPECT_EQ(products->GetData(kTickets)->Currency, "EUR");
    EXPECT_FLOAT_EQ(products->GetData(kTickets)->Price, 0.99f);  // the tier's EUR price

    const std::int64_t before = ServerCredits();
    struct Case {
        Platform::Http::FormFields store;
        const char* message;
    };
    for (const Case& c : {Case{{{"outcome", "cancel"}}, "UserCancelled"},
                          Case{{{"outcome", "fail"}, {"reason", "PaymentDeclined"}}, "PaymentDeclined"},
                          Case{{{"outcome", "unavailable"}}, "ProductUnavailable"}}) {
        SCOPED_TRACE(c.message);
        spy.Clear();
        spy.Bind<PurchaseDataPtr>(*facade, BillingNoticeKey::PurchaseResult);
        Post("_test/store", c.store);
        Buy(kTickets);
        ASSERT_TRUE(UntilResults(1));
        EXPECT_EQ(Results()[0]->Status, "failed");
        EXPECT_EQ(Results()[0]->Error.message, c.message);
        // The failed purchase stays for the failed popup; this one is discarded.
        facade->SendNotice(BillingNoticeKey::RemoveCurrentPurchase, Results()[0]);
    }
    EXPECT_FALSE(Billing()->GetPurchase(kTickets));
    EXPECT_TRUE(Of("game", "billing").empty());
    EXPECT_EQ(ServerCredits(), before);
}

}  // namespace PurchaseIntegrationTest

namespace PurchaseIntegrationTest {

// The offer and the success popup show a pack's tickets as its credits' amount, without the bonus
// share its credits also carry: the server grants that amount.
TEST_F(PurchaseIntegrationTest, APackGrantsTheTicketsTheClientShowsForIt) {
    StartToLobby();
    auto products = Get<Engine::Products::ProductListProxy>();
    const auto packs = products->GetGroupOfType<Project::Products::ProductPackData>(
        Project::Products::ProductGroup::StarterPack);
    ASSERT_FALSE(packs.empty());
    const auto pack = packs.front();
    ASSERT_TRUE(pack->Credits && pack->Code);
    ASSERT_NE(pack->Credits->Total, pack->Credits->Amount) << "a pack whose bonus share would change the count";
    const std::int64_t before = ServerCredits();

    Buy(*pack->Code);
    ASSERT_TRUE(UntilResults(1));
    ASSERT_EQ(Results()[0]->Status, "completed") << Results()[0]->Error.ToString();
    EXPECT_EQ(ServerCredits(), before + pack->Credits->Amount);
    EXPECT_EQ(ClientCreditsAfterRefresh(), before + pack->Credits->Amount);
}

// The store hands a device's open orders to whoever is signed in there; the order was paid by the
// account signed in when it was made, and another account presenting its receipt gets nothing.
TEST_F(PurchaseIntegrationTest, ADevicesOpenOrderIsRefusedToAnotherAccountAndPaidToItsBuyer) {
    StartToLobby();
    const std::int64_t before = ServerCredits();
    Post("_test/fault", {{"action", "billing"}, {"drop", "1"}});
    Buy(kTickets);
    Until([&] { return !Of("game", "billing").empty(); });
    const std::string receipt = Of("game", "billing")[0].Field("receipt");
    ASSERT_FALSE(receipt.empty());
    EndGame();

    // Another player, on another device, presents the receipt.
    slots.emplace("other-device");
    StartToLobby();
    const std::int64_t otherBefore = ServerCredits("other-device");
    const std::size_t asked = Of("game", "billing").size();
    facade->SendNotice(Engine::Billing::BillingApiConfig::ValidatePurchaseMobile().RequestNoticeKey(),
                       Engine::Billing::ValidatePurchaseNotice{receipt, "USD", 0.99f});
    Until([&] { return Of("game", "billing").size() > asked; });
    Settle();
    RunSeconds(0.5);
    // Refused as another player's ("0011"): this player is told nothing and paid nothing.
    const auto results = Results();
    EXPECT_TRUE(std::none_of(results.begin(), results.end(),
                             [](const PurchaseDataPtr& result) { return result->Status == "completed"; }));
    EXPECT_EQ(ServerCredits("other-device"), otherBefore);
    EndGame();

    // The buyer's next start gets the open order from the store and is paid once.
    slots.emplace("buyer-device");
    StartToLobby();
    Until([&] { return !Of("store", "consume").empty(); });
    Settle();
    EXPECT_EQ(ServerCredits(), before + kTicketTotal);
    EXPECT_EQ(Of("store", "consume").size(), 1u);
}

}  // namespace PurchaseIntegrationTest
