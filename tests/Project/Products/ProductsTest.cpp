// The product catalogue and its tiers from the products reply, the game's typed records, the
// refresh, and the catalogue file's name per vendor.
#include "Engine/Items/API/ItemListProxy.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Products/API/ProductsApiConfig.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UsersStorage/CallTestSupport.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/Products/ProjectProductsExtension.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace {

using Engine::Products::ProductDataPtr;
using Engine::Products::ProductListProxy;
using Engine::Products::ProductNoticeKey;
using Engine::Products::ProductsApiConfig;
using Engine::Products::TierListProxy;
using Project::Products::ProductBoostersData;
using Project::Products::ProductCreditsData;
using Project::Products::ProductPackData;

constexpr const char* kTiers = R"("tiers":{"a":{"tier":"t1","id":1,"USD":"0.99","EUR":"0.89"},
                                           "b":{"tier":"t2","id":2,"USD":"4.99"}})";

class ProductsTest : public CallTesting::CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        common->SetVendor(std::string("android"));
        common->SetCurrency(std::string("USD"));
        versions->SetDeposit(std::string("7"));
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), common);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::VersionSettingsProxy>(), versions);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Items::ItemListProxy>(), items);
        Engine::Items::ItemData pack;
        pack.Id = 11;
        pack.Code = "single_daub_pack";
        pack.SubCode = "single_daub";
        items->SetData(11, pack);
        facade->InstallExtension(std::make_shared<Project::Products::ProjectProductsExtension>());
        products = TestSupport::Retrieve<ProductListProxy>(*facade);
        tiers = TestSupport::Retrieve<TierListProxy>(*facade);
    }
    void Deliver(const std::string& body) {
        facade->SendNotice(ProductsApiConfig::GetProducts().ResponseNoticeKey(),
                           Engine::Http::HttpResponse::FromReply(body, 200, false));
    }
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const auto& [code, record] : products->GetList()) codes.push_back(code);
        return codes;
    }

    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common =
        std::make_shared<Engine::Settings::CommonSettingsProxy>();
    std::shared_ptr<Engine::Settings::VersionSettingsProxy> versions =
        std::make_shared<Engine::Settings::VersionSettingsProxy>();
    std::shared_ptr<Engine::Items::ItemListProxy> items = std::make_shared<Engine::Items::ItemListProxy>();
    std::shared_ptr<ProductListProxy> products;
    std::shared_ptr<TierListProxy> tiers;
};

TEST_F(ProductsTest, TheRequestSendsTheVersionsTheFlagsAndTheAuthKey) {
    facade->SendNotice(ProductsApiConfig::GetProducts().RequestNoticeKey());
    Frame();
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"v", "network", "lang", "vendor", "cpv", "action", "vd", "pv",
                                                      "simple_list", "force", "ak"}));
    EXPECT_EQ(Field("action"), "depositData");
    EXPECT_EQ(Field("vd"), "7");
    EXPECT_EQ(Field("simple_list"), "true");
    EXPECT_EQ(Field("force"), "true");
    EXPECT_EQ(Field("ak"), "key-1");
}

TEST_F(ProductsTest, AReplyRebuildsTheCatalogueInItsOrderAndKeepsFixedPrices) {
    auto stored = std::make_shared<Engine::Products::ProductData>();
    stored->Code = "b";
    stored->Group = "kassa";
    stored->Enabled = true;
    products->SetData("gone", std::make_shared<Engine::Products::ProductData>());
    products->SetData("b", stored);
    Deliver(std::string("{") + kTiers + R"(,"depositsList":{
        "x":{"code":"b","tier":"t1","type":"other","amount":"5","percents":"0.5"},
        "y":{"code":"a","tier":"t2","tierOld":"t1","group":"kassa","enabled":1,"ProductType":1},
        "z":{"code":"c","tier":"nope"},
        "bad":{"tier":"t1"}, "worse":3}})");

    EXPECT_EQ(Codes(), (std::vector<std::string>{"b", "a", "c"}));
    const auto b = products->GetData("b");
    EXPECT_EQ(b.get(), stored.get());           // the stored record, updated in place
    EXPECT_EQ(b->Group, "kassa");               // a missing "group" is kept
    EXPECT_FALSE(b->Enabled);                   // a missing "enabled" resets
    EXPECT_EQ(b->Amount, 5);
    EXPECT_FLOAT_EQ(b->Percents, 0.5f);
    EXPECT_FLOAT_EQ(b->Price, 0.99f);
    const auto a = products->GetData("a");
    EXPECT_FLOAT_EQ(a->Price, 4.99f);
    EXPECT_FLOAT_EQ(a->PriceOld, 0.99f);
    EXPECT_TRUE(a->Enabled);
    EXPECT_EQ(a->ProductType, Engine::Products::StoreProductType::NonConsumable);  // plain records keep theirs
    EXPECT_EQ(products->GetData("c")->Price, 0);  // no tier price: 0, in the current currency
    EXPECT_EQ(products->GetData("c")->Currency, "USD");
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "Value is null", "E"), 2u);
    EXPECT_FLOAT_EQ(tiers->GetPrice("t1", "EUR"), 0.89f);
    EXPECT_EQ(tiers->GetPrice("t1", "GBP"), 0);

    // New tier prices do not move a price once fixed; a reply without a catalogue updates tiers.
    Deliver(R"({"tiers":{"a":{"tier":"t1","USD":"1.99"},"c":{"tier":"t3","USD":"9.99"}},"depositsList":{
        "x":{"code":"b","tier":"t1"}}})");
    EXPECT_EQ(Codes(), (std::vector<std::string>{"b"}));
    EXPECT_FLOAT_EQ(products->GetData("b")->Price, 0.99f);
    Deliver(R"({"tiers":{"a":{"tier":"t4","USD":"2"}}})");
    EXPECT_EQ(Codes(), (std::vector<std::string>{"b"}));
    EXPECT_FLOAT_EQ(tiers->GetPrice("t4", "USD"), 2.0f);
    EXPECT_FLOAT_EQ(tiers->GetPrice("t3", "USD"), 9.99f);  // tiers merge, never removed
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "List is null", "E"), 1u);
}

TEST_F(ProductsTest, MalformedRepliesAreLoggedAndChangeNothing) {
    products->SetData("kept", std::make_shared<Engine::Products::ProductData>());
    facade->SendNotice(ProductNoticeKey::ParseProducts, Engine::Products::ProductsBody());
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "Raw data is null", "E"), 2u);
    Deliver("not json");
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "Response is null", "E"), 1u);
    Deliver(R"({"tiers":[],"depositsList":"no"})");
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "List is null", "E"), 2u);
    Deliver(R"({"error":{"code":"0111","message":"session"}})");
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "0111", "W"), 1u);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"kept"}));
}

TEST_F(ProductsTest, TheGameTypesTicketBoosterAndMixedPacks) {
    struct Tickets {
        int amount;
        const char* percents;
        int total;
    };
    for (const Tickets& t : {Tickets{1000, "0.25", 1250}, Tickets{999, "0.1", 1099}, Tickets{1000, "0.1", 1100},
                             Tickets{300, "0", 300}}) {
        SCOPED_TRACE(t.percents);
        Deliver(R"({"depositsList":{"p":{"code":"c","type":"credits","group":"kassa","amount":7,"total":7,
            "data":{"credits":{"amount":)" + std::to_string(t.amount) + R"(,"percents":)" + t.percents + "}}}}}");
        const auto credits = products->GetGroupOfType<ProductCreditsData>("kassa");
        ASSERT_EQ(credits.size(), 1u);
        EXPECT_EQ(credits[0]->Amount, t.amount);
        EXPECT_EQ(credits[0]->Total, t.total);
    }

    Deliver(R"({"depositsList":{
        "1":{"code":"boost","type":"boosters","group":"kassa","amount":9,"ProductType":1,
             "data":{"boosters":{"single_daub":"3","mystery":2}}},
        "2":{"code":"nogoods","type":"boosters","group":"kassa"},
        "3":{"code":"pack","type":"pack","group":"kassa","amount":4,"data":{"credits":{"amount":100}}},
        "4":{"code":"plain","type":"other","group":"kassa","amount":4}}})");
    EXPECT_EQ(Codes(), (std::vector<std::string>{"boost", "nogoods", "pack", "plain"}));
    EXPECT_EQ(products->GetData("nogoods"), nullptr);  // the code stays, without a record
    const auto boosters = products->GetGroupOfType<ProductBoostersData>("kassa");
    ASSERT_EQ(boosters.size(), 1u);
    EXPECT_EQ(boosters[0]->Amount, 9);  // only ticket packs take their amounts from the goods
    EXPECT_EQ(boosters[0]->ProductType, Engine::Products::StoreProductType::Consumable);
    EXPECT_EQ(boosters[0]->Boosters.Find("single_daub")->Id, 11);
    EXPECT_EQ(boosters[0]->Boosters.Find("single_daub")->Amount, 3);
    EXPECT_EQ(boosters[0]->Boosters.Find("mystery")->Id, 0);
    const auto packs = products->GetGroupOfType<ProductPackData>("kassa");
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->Amount, 0);
    ASSERT_TRUE(packs[0]->Credits);
    EXPECT_EQ(packs[0]->Credits->Amount, 100);
    EXPECT_FALSE(packs[0]->Boosters);
    EXPECT_EQ(products->GetGroup("kassa").size(), 3u);  // the record-less code is skipped
    EXPECT_TRUE(products->GetGroup("").empty());
}

TEST_F(ProductsTest, TheRefreshAsksAtEveryFiveMinutesOfTheServerClock) {
    const auto before = transport->Sent().size();
    facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EveryFiveMinutes, Platform::DateTime::UtcNow());
    Frame();
    ASSERT_EQ(transport->Sent().size(), before + 1);
    EXPECT_EQ(Field("action"), "depositData");
}

TEST_F(ProductsTest, OnlyAStoreVendorNamesTheCatalogueFile) {
    struct Case {
        const char* vendor;
        const char* file;
    };
    for (const Case& c : {Case{"android", "ProductList.android"}, Case{"web", "ProductList.web"},
                          Case{"../../etc/x", ""}, Case{"", ""}}) {
        common->SetVendor(std::string(c.vendor));
        EXPECT_EQ(products->FileName(), c.file) << c.vendor;
    }
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "is not a store vendor", "E"), 1u);  // logged once
}

}  // namespace
