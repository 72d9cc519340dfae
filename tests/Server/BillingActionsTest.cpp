// The products call and the billing script's receipt validation: each store order granted once,
// to the account that validated it first; forged, altered and foreign receipts refused.
#include "GameServerTest.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Store/StoreState.h"

#include "Platform/Storage/FileSystem.h"

#include <unistd.h>

#include <filesystem>
#include <set>

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;
using Server::Game::IntOf;
using Server::Store::StoreState;

// Runs the products call and the billing script in process and checks what they leave on the
// account. The fixture signs in on "dev", opens store orders in StoreState, turns them into
// receipt text and posts that text under a session; outcomes are read from the reply's error code
// and from the player object in the account store. The last test starts two servers in turn on one
// folder to see what the state file carries over. The constant here goes before a product code to
// make the store's product id.
constexpr const char* kPrefix = "com.heathmoor.bingo.credits.";

struct BillingActionsTest : GameServerTest {
    void SetUp() override { key = Login("dev"); }
    // Every call opens a fresh order, so two receipts for one code can both be granted. Nothing is
    // paid here; the order stays open until it is validated.
    std::string Receipt(const std::string& device, const std::string& code) {
        auto& store = state.Part<StoreState>();
        return store.Receipt(store.NewOrder(device, kPrefix + code));
    }
    // Posts with an empty action and a price of 4.99 whatever the product is; the grant test
    // relies on that to tell the tier's dollars from the form's.
    boost::json::object Validate(const std::string& receipt, const std::string& session) {
        return Call(Script::kBilling, "", {{"receipt", receipt}, {"user_currency", "USD"}, {"real_price", "4.99"}},
                    session);
    }
    // A reference into the store, so a later read sees what the server has written since. The
    // account has to be signed in before this is called.
    boost::json::object& Player(const std::string& id = "dev|gst") { return Store().Find(id)->player; }
    std::int64_t Credits() { return IntOf(Player().at("credits")); }
    std::string key;
};

TEST_F(BillingActionsTest, TheProductsCallAnswersTiersAndEveryGroupTheGameAsksFor) {
    const auto body = Call(Script::kGame, "depositData",
                           {{"vd", "1"}, {"pv", "1"}, {"simple_list", "true"}, {"force", "true"}}, key);
    ASSERT_EQ(ErrorCodeOf(body), "");
    const auto& tier = body.at("tiers").as_object().begin()->value().as_object();
    for (const char* currency : {"USD", "EUR", "GBP"}) EXPECT_TRUE(tier.at(currency).is_string()) << currency;
    // The sets fold repeats, since several products can share a group or a type. Groups are
    // checked by presence and types by equality: a new group passes, a new type fails.
    std::set<std::string> groups, types;
    for (const auto& [k, product] : body.at("depositsList").as_object()) {
        groups.insert(std::string(product.at("group").as_string()));
        types.insert(std::string(product.at("type").as_string()));
    }
    for (const char* group : {"kassa", "kassa_hi", "kassa_low", "first_time_pack", "first_time_pack_boosters",
                              "exclusive_starter_pack", "limited_time_bundle_pack", "hump_day_sale",
                              "boosters_super_pack"})
        EXPECT_TRUE(groups.contains(group)) << group;
    EXPECT_EQ(types, (std::set<std::string>{"boosters", "credits", "pack"}));
    // Without a session nothing is answered.
    EXPECT_EQ(ErrorCodeOf(Call(Script::kGame, "depositData",
                               {{"vd", "1"}, {"pv", "1"}, {"simple_list", "true"}, {"force", "true"}}, "nope")),
              "0111");
}

TEST_F(BillingActionsTest, AReceiptIsGrantedOnceAndCountsTheTierDollars) {
    const auto receipt = Receipt("dev", "kassa_credits_large");  // 1000 tickets at 0.25, tier_4
    const auto before = Credits();
    const auto first = Validate(receipt, key);
    ASSERT_EQ(ErrorCodeOf(first), "") << boost::json::serialize(first);
    EXPECT_EQ(first.at("status"), "success");
    EXPECT_EQ(first.at("productCode"), "kassa_credits_large");
    EXPECT_EQ(first.at("quantity"), 1);
    const std::string order(first.at("transactionId").as_string());
    // 1000 tickets and a quarter more: 1000 + 1000 * 0.25 = 1250.
    EXPECT_EQ(Credits(), before + 1250);
    const auto& payer = Player().at("payerInfo").as_object();
    EXPECT_EQ(IntOf(payer.at("cnt")), 1);
    // tier_4 counts as 9.99 although the form said 4.99.
    EXPECT_DOUBLE_EQ(payer.at("sum").to_number<double>(), 9.99);
    EXPECT_EQ(Player().at("payerStatus"), "active_payer");

    // A repeat by the same account is an error, 106, but it still names the order and product of
    // the grant, and the credits stay where the first call left them.
    const auto again = Validate(receipt, key);
    EXPECT_EQ(ErrorCodeOf(again), "106");
    EXPECT_EQ(again.at("transactionId").as_string(), order);
    EXPECT_EQ(again.at("productCode"), "kassa_credits_large");
    EXPECT_EQ(Credits(), before + 1250);

    const auto other = Login("other");
    EXPECT_EQ(ErrorCodeOf(Validate(receipt, other)), "0011");
}

TEST_F(BillingActionsTest, ABoosterPackGoesToThePowerUpsAndAPackGrantsBoth) {
    // Taken before both purchases: the booster pack has to leave the credits alone for the sum
    // after the second purchase to be 500 more.
    const auto before = Credits();
    ASSERT_EQ(ErrorCodeOf(Validate(Receipt("dev", "kassa_boosters_small"), key)), "");
    EXPECT_EQ(IntOf(Player().at("powerUps").at("1").at("amount")), 3 + 3);  // single_daub, 3 held before
    ASSERT_EQ(ErrorCodeOf(Validate(Receipt("dev", "exclusive_starter_pack"), key)), "");
    EXPECT_EQ(Credits(), before + 500) << "a pack's tickets are its credits' amount, as its offer shows";
    // 6 are held after the first purchase (3 + 3) and the pack adds 5, which makes 11.
    EXPECT_EQ(IntOf(Player().at("powerUps").at("1").at("amount")), 6 + 5);
}

TEST_F(BillingActionsTest, EveryPackGrantsTheTicketsItsOfferShows) {
    // The client shows a pack's credits' "amount" and a ticket pack's amount with its percents.
    std::size_t packs = 0;
    for (const auto& [code, product] : state.Part<StoreState>().Deposits()) {
        const auto& item = product.as_object();
        if (item.at("type") != "pack") continue;
        SCOPED_TRACE(std::string(code));
        ++packs;
        const auto shown = IntOf(item.at("data").at("credits").at("amount"));
        const auto before = Credits();
        ASSERT_EQ(ErrorCodeOf(Validate(Receipt("dev", std::string(code)), key)), "");
        EXPECT_EQ(Credits(), before + shown);
    }
    // Without this the loop could pass with no pack in the catalogue.
    EXPECT_GE(packs, 2u);
}

TEST_F(BillingActionsTest, AnOpenOrderIsPaidOnlyToTheAccountThatBoughtIt) {
    const auto receipt = Receipt("dev", "kassa_credits_small");         // "dev|gst" signed in on "dev"
    const auto unowned = Receipt("nobody-yet", "kassa_credits_small");  // nobody signed in there
    // Signed in after both orders were opened, so neither can have been bought by this account.
    const auto other = Login("other");
    const auto credits = [&](const std::string& id) {
        const auto* held = Player(id).if_contains("credits");
        return held ? IntOf(*held) : 0;
    };
    const auto before = credits("other|gst");
    const auto refused = Validate(receipt, other);
    EXPECT_EQ(ErrorCodeOf(refused), "0011");
    EXPECT_EQ(refused.at("transactionId"), boost::json::parse(receipt).at("orderId"));
    EXPECT_EQ(ErrorCodeOf(Validate(unowned, other)), "0011")
        << "an order without a buyer stays on its device";
    EXPECT_EQ(credits("other|gst"), before);
    EXPECT_EQ(IntOf(Player("other|gst").at("payerInfo").at("cnt")), 0);
    // A refusal must leave the order open, or its buyer could not be paid below. The order on
    // "nobody-yet" is not in this list.
    EXPECT_EQ(state.Part<StoreState>().OpenOrders("dev").size(), 1u) << "the store still delivers it";

    const auto mine = credits("dev|gst");
    ASSERT_EQ(ErrorCodeOf(Validate(receipt, key)), "");
    EXPECT_EQ(credits("dev|gst"), mine + 100);
}

TEST_F(BillingActionsTest, ForgedAlteredAndForeignFormsAreRefusedWithoutAGrant) {
    const auto good = Receipt("dev", "kassa_credits_small");
    std::string altered = good;
    // Flipping the lowest bit turns a digit into its neighbour, '4' into '5', so the text still
    // parses as JSON and the refusal comes from the signature (0002), not from the form (0003).
    altered[altered.find("GPA.") + 4] ^= 1;  // one byte of the order id
    auto parsed = boost::json::parse(good).as_object();
    parsed["productId"] = std::string(kPrefix) + "kassa_credits_huge";
    const std::string forged = boost::json::serialize(parsed);
    auto& store = state.Part<StoreState>();
    boost::json::object unknown{{"orderId", "GPA.9999"}, {"productId", std::string(kPrefix) + "kassa_credits_small"},
                                {"purchaseTime", 1}, {"purchaseToken", "t"}};
    // The right side runs first, so the object is signed without a signature member. With a
    // signature from the store itself the receipt gets past that check, and the missing order is
    // what refuses it (0030).
    unknown["signature"] = store.Signature(unknown);

    const auto before = Credits();
    struct Case {
        const char* name;
        std::string receipt;
        const char* code;
    };
    for (const Case& c : {Case{"not json", "receipt", "0003"}, Case{"no signature", "{\"orderId\":\"GPA.1\"}", "0003"},
                          Case{"altered", altered, "0002"}, Case{"forged", forged, "0002"},
                          Case{"no such order", boost::json::serialize(unknown), "0030"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorCodeOf(Validate(c.receipt, key)), c.code);
    }
    // These two forms carry no receipt at all and get a code of their own, 0010.
    const auto facebook = Call(Script::kBilling, "", {{"signed_request", "x.y"}}, key);
    EXPECT_EQ(ErrorCodeOf(facebook), "0010");
    const auto test = Call(Script::kBilling, "", {{"product_id", "101"}, {"quantity", "1"}, {"transaction_id", "t"}}, key);
    EXPECT_EQ(ErrorCodeOf(test), "0010");
    // One check after all seven calls: none of them may have paid or counted a payment.
    EXPECT_EQ(Credits(), before);
    EXPECT_EQ(IntOf(Player().at("payerInfo").at("cnt")), 0);
}

}  // namespace

namespace {

TEST(StoreStateTest, TheStateFileKeepsOrdersAndMarksButNoReceipt) {
    const auto folder = std::filesystem::temp_directory_path() / ("heathmoor-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);  // the server makes it when it starts
    std::string orderId, receipt;
    {
        // The block ends the first server before the file is read and before a second one opens
        // the same folder.
        ServerTests::InProcessGameServer server(ServerTests::OptionsWith(5, folder));
        auto& store = server.state.Part<StoreState>();
        auto& order = store.NewOrder("dev", std::string(kPrefix) + "kassa_credits_small");
        // NewOrder gives a reference to the stored order, so this edit is part of what Save
        // writes.
        order.grantedTo = "dev|gst";
        store.Save();
        orderId = order.orderId;
        receipt = store.Receipt(order);
    }
    const auto text = Platform::Storage::ReadFile(folder / StoreState::kFileName);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(orderId), std::string::npos);
    const auto signed_ = boost::json::parse(receipt).as_object();
    EXPECT_EQ(text->find(std::string(signed_.at("signature").as_string())), std::string::npos);
    EXPECT_EQ(text->find(std::string(signed_.at("purchaseToken").as_string())), std::string::npos);
    // The mask leaves the three bits for other users, and all of them must be clear. The group's
    // bits are not looked at.
    EXPECT_EQ(std::filesystem::status(folder / StoreState::kFileName).permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    {
        ServerTests::InProcessGameServer again(ServerTests::OptionsWith(5, folder));
        auto* order = again.state.Part<StoreState>().Find(orderId);
        ASSERT_TRUE(order);
        EXPECT_EQ(order->grantedTo, "dev|gst");
        EXPECT_EQ(again.state.Part<StoreState>().Receipt(*order), receipt);  // the same seed signs alike
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
