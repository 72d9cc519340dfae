// A promotion completed by the purchase it offered, against heathmoor-server on the virtual clock:
// the buy-boosters offer, shown at the card choice, is completed by a booster pack bought through
// the client's store, reported once, and its completion command goes; a second pack completes it
// no more.
#include "Client/ClientRunner.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/IBillingProxy.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Store/Store.h"
#include "Project/ProjectFacade.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/Promo/API/PromoCompletion.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Support/InProcessGame.h"
#include "Support/NoticeSpy.h"
#include "Support/RequestRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PromoCompletionIntegrationTest {

using Engine::Billing::BillingNoticeKey;
using Engine::Billing::PurchaseDataPtr;
using Project::Promo::BuyBoostersPromoCompleteCommand;
using Project::Promo::PromoCompleteNoticeKey;
using TestSupport::RunUntil;

constexpr const char* kBoosterPack = "kassa_boosters_small";

// The served "buy_boosters" offer, open from the first level so that a new guest gets it.
constexpr const char* kBuyBoosters =
    R"({"buy_boosters": {"id": 6, "code": "buy_boosters", "type": "purchase", "place_to_show": "choose_cards",
        "priority": 40, "audienceExpression": "all", "weekdays": "all", "show_period": 12,
        "max_complete_count": -1, "active_interval": 1800, "event_banner": "Promos_banner_BoosterPack",
        "levels_interval": "[1,~]", "days_after_install": "[0,~]",
        "custom_settings": "{\"maxBoostersCount\":10}"}})";

class PromoCompletionIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    PromoCompletionIntegrationTest() : InProcessGameTest("completion-device") {}
    void TearDown() override {
        facade.reset();
        Quillon::Patterns::Facade::RemoveCore<Project::ProjectFacade>();
        scene.reset();
        EndGame();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        Platform::Store::StoreSlot::Reset();  // the store goes with the device's session
        InProcessGameTest::TearDown();
    }
    void Until(const std::function<bool()>& done) { RunUntil(*engine, done); }
    std::vector<std::string> Reported(const std::string& action) {
        std::vector<std::string> codes;
        for (const auto& request : Requests())
            if (request.action == action) codes.push_back(request.Field("promoCode"));
        return codes;
    }
    std::size_t Completions(const std::string& code) {
        const auto codes = Reported("promoForUserCompleted");
        return static_cast<std::size_t>(std::count(codes.begin(), codes.end(), code));
    }
    bool HasHistory(const std::string& code) {
        auto player = TestSupport::Get<Engine::Users::IPlayerProxy>();
        auto history = player ? player->GetPromosHistory() : nullptr;
        return history && history->Find(code);
    }
    bool CommandBound() {
        return facade->IsCommandBound(PromoCompleteNoticeKey::BuyBoostersPromoComplete,
                                      Quillon::TypeKey::Of<BuyBoostersPromoCompleteCommand>());
    }
    // Buys the pack through the store and waits for its result and what follows it.
    void BuyPack(std::size_t resultsBefore) {
        auto products = TestSupport::Get<Engine::Products::ProductListProxy>();
        ASSERT_TRUE(products && products->GetData(kBoosterPack));
        ASSERT_EQ(products->GetData(kBoosterPack)->Type, "boosters");
        facade->SendNotice(BillingNoticeKey::Purchase, products->GetData(kBoosterPack));
        Until([&] { return spy.On<PurchaseDataPtr>(BillingNoticeKey::PurchaseResult).size() > resultsBefore; });
        const auto results = spy.On<PurchaseDataPtr>(BillingNoticeKey::PurchaseResult);
        ASSERT_EQ(results.size(), resultsBefore + 1);
        ASSERT_EQ(results.back()->Status, "completed");
        TestSupport::RunUntilIdle(*engine);
        TestSupport::RunSeconds(*engine, 1);
        TestSupport::RunUntilIdle(*engine);
    }

    Platform::GameEngine* engine = &StartEngine();
    std::optional<Client::ClientScene> scene;
    std::shared_ptr<Project::ProjectFacade> facade;
    TestSupport::NoticeSpy spy;
};

TEST_F(PromoCompletionIntegrationTest, ABoosterPackCompletesTheShownBuyBoostersOfferOnce) {
    Post("_test/promos", {{"promos", kBuyBoosters}});
    scene = Client::BuildClientScene(*engine, 0, Client::PlayAsGuest());
    Until(TestSupport::InLobby);
    ASSERT_TRUE(TestSupport::InLobby());
    facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    ASSERT_TRUE(facade);
    spy.Bind<PurchaseDataPtr>(*facade, BillingNoticeKey::PurchaseResult);
    auto billing = TestSupport::Get<Engine::Billing::IBillingProxy>();
    Until([&] { return billing && billing->IsReady(); });
    ASSERT_TRUE(billing && billing->IsReady());
    EXPECT_FALSE(CommandBound()) << "nothing offered yet";

    // The card choice shows the offer: reported, its window opened by the server's history, and
    // its completion command bound.
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    Until([&] { return !Reported("promoForUserShowed").empty() && HasHistory("buy_boosters"); });
    ASSERT_EQ(Reported("promoForUserShowed"), std::vector<std::string>{"buy_boosters"});
    ASSERT_TRUE(HasHistory("buy_boosters"));
    EXPECT_TRUE(CommandBound());

    BuyPack(0);
    Until([&] { return Completions("buy_boosters") > 0; });
    EXPECT_EQ(Completions("buy_boosters"), 1u);
    EXPECT_FALSE(CommandBound()) << "the completion unbinds its command";

    // A second pack finds nothing bound to complete the offer with.
    BuyPack(1);
    EXPECT_EQ(Completions("buy_boosters"), 1u);
    EXPECT_EQ(Reported("promoForUserCompleted"), std::vector<std::string>{"buy_boosters"});

    scene->driver->AskToQuit();
    Until([&] { return engine->HasQuit(); });
    EXPECT_TRUE(engine->HasQuit());
}

}  // namespace PromoCompletionIntegrationTest
