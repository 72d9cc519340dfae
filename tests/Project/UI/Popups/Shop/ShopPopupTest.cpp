// The shop over the game's UI: the popup shell and its tabs, the product lists and their cards,
// the offer check, the booster rows and the buy request.
#include "Project/UI/ProjectUITestWorld.h"
#include "ShopTestSupport.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/PurchaseData.h"
#include "Engine/Items/API/ItemListProxy.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/GameUI/API/TextColorConfig.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopCommands.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopTabs/ShopTabsViews.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <gmock/gmock.h>

#include <array>

namespace ShopPopupTest {

using namespace ProjectUITest;
using Project::BingoGame::BoosterOfferList;
using Project::BingoGame::ShopElementTag;
using Project::BingoGame::TicketOfferList;
using Project::UI::ShopNoticeKey;
using Project::UI::ShopTabConfig;
using ::testing::ElementsAre;

// Answers every condition query by the code: the mask set for it (nothing for others).
struct Offers {
    // Keyed by promo code. It is static because the command is bound by type alone, leaving a test
    // no instance to configure. Static state outlives a test, so SetUp clears it.
    static inline std::map<std::string, std::int32_t> masks;
};
// Stands in for the promo conditions' evaluation. The answer goes into the shared notice itself,
// so the sender reads ConditionsMask from its own query once SendNotice returns.
class FakeConditions : public Quillon::Patterns::CustomCommand<std::shared_ptr<Engine::Promo::PromoConditionNotice>> {
public:
    void Execute(const std::shared_ptr<Engine::Promo::PromoConditionNotice>& query) override {
        // A code with no entry gets mask 0, meaning no condition passed, so an offer a test
        // doesn't mention stays inactive.
        const auto found = Offers::masks.find(query->PromoCode.value_or(""));
        query->ConditionsMask = found == Offers::masks.end() ? 0 : found->second;
    }
};

// A colour as its four bytes, to compare.
std::array<int, 4> Bytes(const Platform::Color& c) {
    // Adding a half before the cast rounds to the nearest byte. A channel stored as 197/255 can
    // multiply back to just under 197, and plain truncation would then give 196.
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), int(c.a * 255 + 0.5f)};
}
// The label colour of the open tab's button; kTabBrown is that of a button whose tab isn't open.
const std::array<int, 4> kWhite{255, 255, 255, 255};
const std::array<int, 4> kTabBrown{197, 161, 123, 255};

// Runs the real shop popup with a real player proxy, while promo conditions are faked and purchase
// and audio requests are recorded by the spy. Tests drive it through notices and button clicks and
// advance time with Frames, since showing, card creation and count-ups are spread over frames.
class ShopPopupTest : public World {
protected:
    // The base set-up comes first, as the lines after it register on the facade, the provider and
    // the spy. A test then adds products and masks before it opens a tab, because the lists are
    // built on opening.
    void SetUp() override {
        World::SetUp();
        Offers::masks.clear();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        // Registered under the interface's key and fetched by that same key as the concrete type,
        // so tests can call setters such as SetBoosters and SetPayerInfo on the very object the
        // shop reads.
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        // The starting balance that TheCountersStartAtOnceAndCountUpLater expects to read as
        // "1,500".
        player->SetCredits(1500);
        // The provider's sources are keyed by the address of the asset config, so each card
        // template has to be entered under the config object itself, not a copy of it.
        for (auto* card : {&Project::Assets::ShopTabAssetConfig::ShopTicketElement(),
                           &Project::Assets::ShopTabAssetConfig::ShopBoosterElement(),
                           &Project::Assets::ShopTabAssetConfig::ShopBoosterElementWide()})
            provider->sources[card] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*card));
        facade->BindCommand<FakeConditions>(Engine::Promo::PromoNoticeKey::CheckPromoConditions);
        // The spy records the order but yields no outcome; a test that needs one sends
        // PurchaseResult itself.
        spy.Bind<Engine::Products::ProductDataPtr>(*facade, Engine::Billing::BillingNoticeKey::Purchase);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
    }

    const Engine::UI::PopupConfigBase* Shop() const { return TabbedPopupConfig::Shop().AsPopup(); }
    // The frames cover the show animation, after which the tab opens, and then the cards, which
    // are made over several frames. Twenty are enough for the six ticket cards; a test that wants
    // to look in the middle sends the notice itself and runs fewer.
    void Open(const std::string& tab, int frames = 20) {
        facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{Shop(), tab});
        Frames(frames);
    }
    // Skips destroyed objects that the layer may still list, so a popup closed and reopened in one
    // test isn't mistaken for its predecessor. Null when the shop isn't there.
    std::shared_ptr<Platform::SceneObject> Root() const {
        for (const auto& child : Shop()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "Shop") return child;
        return nullptr;
    }
    // The path is relative to the shop's root. Null when the popup or the part is missing, so
    // callers check before use.
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        auto root = Root();
        return root ? root->Find(path) : nullptr;
    }
    // Invokes the handlers directly instead of going through pointer input. The path must name an
    // object with a Button. A failed ASSERT here leaves only this helper; the calling test carries
    // on.
    void Click(const std::string& path) {
        auto part = Part(path);
        ASSERT_TRUE(part) << path;
        part->GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    }
    bool TabShown(const Engine::UI::TabConfigBase& tab) const { return IsShown(tab); }
    // The names of the cards under the open tab's card root, in order.
    std::vector<std::string> Cards(const std::string& tab) const {
        std::vector<std::string> names;
        // Destroyed cards are left out, so a list can be checked as empty straight after a switch,
        // with no frame in between. A missing tab also gives an empty list.
        if (auto content = Part(tab + "/Cards/Viewport/Content"))
            for (const auto& card : content->Children())
                if (card->IsAlive()) names.push_back(card->Name());
        return names;
    }
    std::string TextOf(const std::string& path) const {
        auto part = Part(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    // Looks at the whole parent chain: a part that is itself switched on but sits under a hidden
    // panel counts as inactive, and so does a missing one.
    bool Active(const std::string& path) const {
        auto part = Part(path);
        return part && part->IsActiveInHierarchy();
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
};

// ---- the shell ----

TEST_F(ShopPopupTest, TheTabOpensOnlyOnceThePopupHasShownAndTheButtonsShowWhichIsOpen) {
    ShopTest::AddShopCatalogue(*facade);
    facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{Shop(), "Boosters"});
    // One frame creates the popup but leaves its show animation running, which is the moment the
    // next check needs.
    Frames(1);
    ASSERT_TRUE(Root());
    EXPECT_FALSE(TabShown(ShopTabConfig::ShopBoostersTab())) << "no tab before the show animation ends";
    Frames(10);
    EXPECT_TRUE(TabShown(ShopTabConfig::ShopBoostersTab()));
    // Looks the label up anew on each call, so it reports the colour at that moment.
    const auto colour = [&](const char* button) {
        return Bytes(Part(std::string(button) + "/Label")->GetComponent<Platform::UI::Text>()->GetColor());
    };
    EXPECT_EQ(colour("BtnTabBoosters"), kWhite);
    EXPECT_EQ(colour("BtnTabTickets"), kTabBrown);

    // The open tab's button: a click, the buttons again, the same tab.
    Frames(10);
    // Taken once all four cards exist; an earlier snapshot could differ from the later one merely
    // because cards were still being made.
    const auto cards = Cards("ShopBoostersTab");
    ASSERT_EQ(cards.size(), 4u);
    // Drops what opening recorded, so the count below belongs to the click alone.
    spy.Clear();
    Click("BtnTabBoosters");
    Frames(2);
    EXPECT_EQ(spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).size(), 1u);
    EXPECT_EQ(Cards("ShopBoostersTab"), cards) << "neither closed nor reopened";

    // Switching: the boosters tab and its cards go before the tickets tab shows.
    Click("BtnTabTickets");
    // No frames run between the click and these two checks: the old tab and its cards must go
    // within the click itself, while the new tab may take the frames that follow.
    EXPECT_FALSE(TabShown(ShopTabConfig::ShopBoostersTab()));
    EXPECT_TRUE(Cards("ShopBoostersTab").empty());
    Frames(15);
    EXPECT_TRUE(TabShown(ShopTabConfig::ShopTicketsTab()));
    EXPECT_EQ(colour("BtnTabTickets"), kWhite);
    EXPECT_EQ(colour("BtnTabBoosters"), kTabBrown);
}

TEST_F(ShopPopupTest, APlainShowOpensNoTabAndClosingForgetsTheTabSoTheNextOpenerChooses) {
    // ShowPopup carries no tab name, unlike ShowPopupAtTab, so nothing tells the shop which tab to
    // open.
    facade->SendNotice(UINoticeKey::ShowPopup, Shop());
    Frames(10);
    ASSERT_TRUE(Root());
    EXPECT_FALSE(TabShown(ShopTabConfig::ShopTicketsTab()));
    EXPECT_FALSE(TabShown(ShopTabConfig::ShopBoostersTab()));
    for (const char* button : {"BtnTabTickets", "BtnTabBoosters"})
        EXPECT_EQ(Bytes(Part(std::string(button) + "/Label")->GetComponent<Platform::UI::Text>()->GetColor()),
                  kTabBrown);
    // This close goes by notice and the next one by the shop's own button, so both ways out are
    // covered.
    facade->SendNotice(UINoticeKey::HideAllPopups, false);
    Frames(10);

    Open("Tickets");
    EXPECT_TRUE(TabShown(ShopTabConfig::ShopTicketsTab()));
    Click("BtnClose");
    Frames(10);
    EXPECT_FALSE(TabShown(ShopTabConfig::ShopTicketsTab())) << "the open tab closes with the popup";
    // Nothing may stay stored for the popup after closing. Reopening at the other tab then shows
    // it: a remembered "Tickets" would bring the tickets tab back.
    EXPECT_TRUE(states->GetComponentStates(Shop()).empty());
    Open("Boosters");
    EXPECT_TRUE(TabShown(ShopTabConfig::ShopBoostersTab()));
    EXPECT_FALSE(TabShown(ShopTabConfig::ShopTicketsTab()));
}

TEST_F(ShopPopupTest, OnlyATabOpenedOfTheShopItselfLightsAButton) {
    Open("Boosters");
    const auto colour = [&](const char* button) {
        return Bytes(Part(std::string(button) + "/Label")->GetComponent<Platform::UI::Text>()->GetColor());
    };
    ASSERT_EQ(colour("BtnTabBoosters"), kWhite);
    // Another popup's notice, or none, on the shop's key: the buttons stay as they are.
    facade->SendNotice(ShopNoticeKey::TabOpened, std::make_shared<Project::GameUI::TabActionNotice>(
                                                     "Tickets", TabbedPopupConfig::Profile().AsPopup()));
    // A null notice must be tolerated too, not only one that belongs to another popup.
    facade->SendNotice(ShopNoticeKey::TabOpened, Project::GameUI::TabActionNoticePtr());
    EXPECT_EQ(colour("BtnTabBoosters"), kWhite);
    EXPECT_EQ(colour("BtnTabTickets"), kTabBrown);
    // No tab is opened here. The buttons follow the notice alone, so Tickets lights up although
    // the boosters tab is the one on screen.
    facade->SendNotice(ShopNoticeKey::TabOpened,
                       std::make_shared<Project::GameUI::TabActionNotice>("Tickets", Shop()));
    EXPECT_EQ(colour("BtnTabTickets"), kWhite);
    EXPECT_EQ(colour("BtnTabBoosters"), kTabBrown);
}

TEST_F(ShopPopupTest, ACardsBuyButtonAsksForThePurchaseOfItsProduct) {
    ShopTest::AddShopCatalogue(*facade);
    Open("Tickets");
    spy.Clear();
    // A card is named "element_" plus its product's code, which is how the tests address a
    // particular product.
    Click("ShopTicketsTab/Cards/Viewport/Content/element_kassa_credits_2/BtnBuy");
    const auto purchases = spy.On<Engine::Products::ProductDataPtr>(Engine::Billing::BillingNoticeKey::Purchase);
    ASSERT_EQ(purchases.size(), 1u);
    ASSERT_TRUE(purchases[0]);
    EXPECT_EQ(purchases[0]->Code, "kassa_credits_2");
    EXPECT_EQ(spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).size(), 1u);

    // A code the catalogue lost in the meantime: the request goes without a product.
    facade->SendNotice(ShopNoticeKey::BuyProduct, std::string("gone"));
    // back() is the newest request. The notice still has to be sent, carrying null; were it
    // dropped, back() would return the earlier, valid product and the check would fail.
    EXPECT_FALSE(spy.On<Engine::Products::ProductDataPtr>(Engine::Billing::BillingNoticeKey::Purchase).back());
}

TEST_F(ShopPopupTest, ACardsSecondPressWaitsForItsPurchasesResult) {
    ShopTest::AddShopCatalogue(*facade);
    // Counts every order since the last Clear, so the expectations below are running totals, from
    // 1 up to 6.
    const auto purchases = [&] {
        return spy.On<Engine::Products::ProductDataPtr>(Engine::Billing::BillingNoticeKey::Purchase).size();
    };
    // A failed result is enough to free the card; no order has to succeed for a second try.
    const auto result = [&](std::optional<std::string> code) {
        auto purchase = std::make_shared<Engine::Billing::PurchaseData>();
        purchase->ProductCode = std::move(code);
        purchase->Status = Engine::Billing::PurchaseStatus::Failed;
        facade->SendNotice(Engine::Billing::BillingNoticeKey::PurchaseResult, purchase);
    };
    const std::string card = "ShopTicketsTab/Cards/Viewport/Content/element_kassa_credits_2/BtnBuy";
    Open("Tickets");
    spy.Clear();
    Click(card);
    Click(card);
    EXPECT_EQ(purchases(), 1u) << "two presses in one frame, one order";
    Click("ShopTicketsTab/Cards/Viewport/Content/element_kassa_credits_3/BtnBuy");
    EXPECT_EQ(purchases(), 2u) << "another product is not held back";

    // Product 0 was never ordered, so the hold on product 2 stays and the total remains 2.
    result("kassa_credits_0");
    Click(card);
    EXPECT_EQ(purchases(), 2u) << "another product's result frees nothing";
    result("kassa_credits_2");
    Click(card);
    EXPECT_EQ(purchases(), 3u);
    result(std::nullopt);  // tied to no product: it may be any card's
    Click(card);
    EXPECT_EQ(purchases(), 4u);

    // The hold outlives a tab switch but not the shop.
    Click("BtnTabBoosters");
    Frames(20);
    const std::string booster = "ShopBoostersTab/Cards/Viewport/Content/element_kassa_boosters_1/BtnBuy";
    // The fifth order, and no result is ever sent for it. Leaving the tab and coming back makes
    // new cards, yet the press at the end of the round trip adds nothing, so the hold can't live
    // in the card.
    Click(booster);
    Click("BtnTabTickets");
    Frames(20);
    Click("BtnTabBoosters");
    Frames(20);
    Click(booster);
    EXPECT_EQ(purchases(), 5u);
    Click("BtnClose");
    Frames(10);
    Open("Boosters");
    Click(booster);
    // Closing the shop dropped the hold, so the same booster goes through as the sixth order
    // without any result.
    EXPECT_EQ(purchases(), 6u);
}

// ---- the offer check ----

TEST_F(ShopPopupTest, AnOfferIsActiveOnlyWhenEveryBitOfTheShopsMaskPasses) {
    spy.Bind<Project::Promo::PromoCheckedNotice>(*facade, ShopNoticeKey::PromoChecked);
    // The popup stays closed in this test, so the command is bound by hand.
    facade->BindCommand<Project::UI::ShopCheckPromoCommand>(ShopNoticeKey::CheckPromo);
    // A promotion is active when mask & 1247 equals 1247. For 4095, which has all twelve low bits
    // set, the result is 1247 and it passes; 1247 - 1024 leaves 223, so one required bit is
    // missing and it fails. The two promotions are judged independently, hence the mixed rows.
    const struct {
        std::int32_t firstTimeBuyer, hotDeal;
        bool expectFirst, expectHot;
    } cases[] = {
        {1247, 1247, true, true},
        {4095, 0, true, false},    // more bits than asked for still pass
        {1247 - 1024, 1247, false, true},  // the weekdays bit failed
        {0, 0, false, false},      // no such promotion
    };
    for (const auto& c : cases) {
        // Replaces the whole map, so no mask from the previous row survives.
        Offers::masks = {{"first_time_buyer_special", c.firstTimeBuyer}, {"rewards_collect_first_buy", c.hotDeal}};
        spy.Clear();
        facade->SendNotice(ShopNoticeKey::CheckPromo);
        const auto checked = spy.On<Project::Promo::PromoCheckedNotice>(ShopNoticeKey::PromoChecked);
        ASSERT_EQ(checked.size(), 1u);
        EXPECT_EQ(checked[0].IsFirstTimeBuyerActive, c.expectFirst) << c.firstTimeBuyer;
        EXPECT_EQ(checked[0].IsHotDealActive, c.expectHot) << c.hotDeal;
    }
}

TEST_F(ShopPopupTest, TheFirstTimeBuyerPanelTakesTheCountersPlaceAndItsPacksAreListed) {
    ShopTest::AddShopCatalogue(*facade);
    ShopTest::AddTickets(*facade, "first_time_pack_1", "first_time_pack", 4.99f, 1000, 500);
    // Set before opening, since the tab asks for the offers as it opens.
    Offers::masks = {{"first_time_buyer_special", 1247}};
    Open("Tickets");
    EXPECT_TRUE(Active("ShopTicketsTab/FirstTimeBuyerPanel"));
    EXPECT_FALSE(Active("ShopTicketsTab/FirstTimeBuyerPanel/BtnShopHotDeal")) << "the hot deal is not active";
    EXPECT_FALSE(Active("ShopTicketsTab/Counters"));
    // The catalogue's usual ticket packs are there as well; the active offer hides them and leaves
    // just its own group.
    EXPECT_THAT(Cards("ShopTicketsTab"), ElementsAre("element_first_time_pack_1"));
    Click("BtnClose");
    Frames(10);

    // Takes effect because the popup was closed and is opened again, which repeats the check.
    Offers::masks = {{"first_time_buyer_special", 1247}, {"rewards_collect_first_buy", 1247}};
    Open("Tickets");
    EXPECT_TRUE(Active("ShopTicketsTab/FirstTimeBuyerPanel/BtnShopHotDeal"));
    spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::ShowPopup);
    spy.Clear();
    Click("ShopTicketsTab/FirstTimeBuyerPanel/BtnShopHotDeal");
    // Comparing the whole list demands exactly one request, and the pointer identifies the popup.
    EXPECT_EQ(spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::ShowPopup),
              std::vector<const Engine::UI::PopupConfigBase*>{PopupConfig::HotDealPromo().AsPopup()});
    EXPECT_EQ(spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).size(), 1u);
}

// ---- the lists ----

TEST_F(ShopPopupTest, TicketPacksAreListedDearestFirstWithTheLastPictureForTheDearest) {
    spy.Bind<TicketOfferList>(*facade, ShopNoticeKey::TicketProductsUpdated);
    facade->BindCommand<Project::UI::ShopUpdateTicketProductsCommand>(ShopNoticeKey::UpdateTicketProducts);
    // Added out of price order, so the expected order can only come from sorting. Product d
    // belongs to another group and must not appear.
    ShopTest::AddTickets(*facade, "a", "kassa", 9.99f, 1100, 1000, "most_popular");
    ShopTest::AddTickets(*facade, "b", "kassa", 4.99f, 500, 500);
    ShopTest::AddTickets(*facade, "c", "kassa", 19.99f, 3000, 2000, "best_deal");
    ShopTest::AddTickets(*facade, "d", "hump_day_sale", 1.99f, 100, 100);
    facade->SendNotice(ShopNoticeKey::UpdateTicketProducts);
    auto lists = spy.On<TicketOfferList>(ShopNoticeKey::TicketProductsUpdated);
    ASSERT_EQ(lists.size(), 1u);
    // Pictures count down from the dearest: of three offers the one at index 0 gets picture 2, the
    // next 1 and the cheapest 0. Prices are compared exactly, since they are passed through
    // without arithmetic.
    std::vector<std::tuple<std::string, float, int, ShopElementTag>> got;
    for (const auto& offer : lists[0]) got.emplace_back(*offer.Code, offer.Price, offer.IconId, offer.Tag);
    EXPECT_THAT(got, ElementsAre(std::make_tuple("c", 19.99f, 2, ShopElementTag::BestDeal),
                                 std::make_tuple("a", 9.99f, 1, ShopElementTag::MostPopular),
                                 std::make_tuple("b", 4.99f, 0, ShopElementTag::Default)));

    // While the offer is active only its own group counts, empty or not.
    Offers::masks = {{"first_time_buyer_special", 1247}};
    // No product is in the offer's group, and the usual packs don't step in, unlike an empty
    // booster group, which falls back to kassa.
    facade->SendNotice(ShopNoticeKey::UpdateTicketProducts);
    EXPECT_TRUE(spy.On<TicketOfferList>(ShopNoticeKey::TicketProductsUpdated).back().empty());
}

TEST_F(ShopPopupTest, BoosterPacksComeFromThePayersGroupWithTheirBoostersSummedByCategory) {
    spy.Bind<BoosterOfferList>(*facade, ShopNoticeKey::BoosterProductsUpdated);
    facade->BindCommand<Project::UI::ShopUpdateBoosterProductsCommand>(ShopNoticeKey::UpdateBoosterProducts);
    // Each group holds one product, so the code of the single listed offer tells which group was
    // chosen.
    ShopTest::AddBoosters(*facade, "shop", "kassa", 2.99f, {{"single_daub", 5}, {"gift_box", 3}, {"instant_win", 1}});
    ShopTest::AddBoosters(*facade, "low", "kassa_low", 0.99f, {{"double_xp", 2}});
    ShopTest::AddBoosters(*facade, "high", "kassa_hi", 19.99f, {{"double_payout", 4}, {"unknown", 9}});
    using Engine::Users::PayerStatus;
    // The low flag wins when both are set, the high flag counts only for a payer, and a payer with
    // neither flag gets the kassa group.
    const struct {
        PayerStatus status;
        bool low, high;
        const char* expected;
    } cases[] = {
        {PayerStatus::NotPayer, false, true, "low"},   // a non-payer, whatever the flags
        {PayerStatus::ActivePayer, true, true, "low"},
        {PayerStatus::ActivePayer, false, true, "high"},
        {PayerStatus::ActivePayer, false, false, "shop"},
    };
    for (const auto& c : cases) {
        Engine::Users::PayerInfoData info;
        info.Status = c.status;
        info.SpendLow = c.low;
        info.SpendHigh = c.high;
        player->SetPayerInfo(info);
        spy.Clear();
        facade->SendNotice(ShopNoticeKey::UpdateBoosterProducts);
        const auto lists = spy.On<BoosterOfferList>(ShopNoticeKey::BoosterProductsUpdated);
        ASSERT_EQ(lists.size(), 1u);
        ASSERT_EQ(lists[0].size(), 1u);
        EXPECT_EQ(lists[0][0].Code, c.expected);
    }
    auto products = ShopTest::Catalogue(*facade);
    // Empties the low spenders' group by removing its only product.
    products->RemoveData(std::string("low"));
    Engine::Users::PayerInfoData nonPayer;
    player->SetPayerInfo(nonPayer);
    spy.Clear();
    facade->SendNotice(ShopNoticeKey::UpdateBoosterProducts);
    const auto fallback = spy.On<BoosterOfferList>(ShopNoticeKey::BoosterProductsUpdated).at(0);
    ASSERT_EQ(fallback.size(), 1u) << "an empty group falls back to kassa";
    EXPECT_EQ(fallback[0].Code, "shop");
    // Basic is 5 single_daub plus 3 gift_box, 8 in all; Unique is the one instant_win. A category
    // without boosters is still listed, at 0.
    EXPECT_EQ(fallback[0].Boosters,
              (std::map<std::string, float>{{"Basic", 8}, {"Advanced", 0}, {"Unique", 1}}));
}

TEST_F(ShopPopupTest, FourBoosterPacksTakeTheWideCardAndAnyOtherCountTheNormalOne) {
    for (const int count : {3, 4, 5}) {
        SCOPED_TRACE(count);
        // Drops the previous round's products; the helper starts a new catalogue with the first
        // pack it adds. Without this the counts would pile up from round to round.
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::Products::ProductListProxy>());
        for (int i = 0; i < count; ++i)
            ShopTest::AddBoosters(*facade, "p" + std::to_string(i), "kassa", 1.0f + static_cast<float>(i),
                                  {{"single_daub", 1}});
        // A payer with neither spend flag is served from the kassa group, where the packs above
        // were put.
        Engine::Users::PayerInfoData payer;
        payer.Status = Engine::Users::PayerStatus::ActivePayer;
        player->SetPayerInfo(payer);
        Open("Boosters");
        auto content = Part("ShopBoostersTab/Cards/Viewport/Content");
        ASSERT_TRUE(content);
        ASSERT_EQ(content->ChildCount(), static_cast<std::size_t>(count));
        // 256 is the width of the wide card and 200 that of the normal one. Five packs go back to
        // the normal card, so the rule is exactly four, not four or more.
        for (const auto& card : content->Children())
            EXPECT_EQ(Platform::UI::RectOf(*card)->SizeDelta.x, count == 4 ? 256.f : 200.f) << card->Name();
        Click("BtnClose");
        Frames(10);
    }
}

TEST_F(ShopPopupTest, OpeningTheBoostersTabAddsTheMissingShopBoostersAtZeroWithoutACountChange) {
    // Two items, one of them without a sub-code. Only double_xp can be matched to a booster, so it
    // alone gets an item's id.
    auto items = std::make_shared<Engine::Items::ItemListProxy>();
    Engine::Items::ItemData plain, doubleXp;
    plain.Id = 7;
    doubleXp.Id = 42;
    doubleXp.SubCode = "double_xp";
    items->SetData(7, plain);
    items->SetData(42, doubleXp);
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Items::ItemListProxy>(), items);
    auto own = std::make_shared<Project::Users::BoosterMap>();
    (*own)["single_daub"] = Project::Users::PlayerBoosterData{3, "single_daub", 4};
    // Set before the spy is bound, so a notice from this call can't be taken for one caused by
    // opening the tab.
    player->SetBoosters(own);
    spy.Bind<Engine::Users::PlayerNotice<std::int32_t>>(*facade,
                                                         Project::Users::ProjectPlayerNoticeKey::BoosterCountChanged);
    Open("Boosters", 40);
    const auto boosters = player->GetBoosters();
    ASSERT_TRUE(boosters);
    // The player's one booster plus the five that were missing.
    EXPECT_EQ(boosters->size(), 6u);
    ASSERT_TRUE(boosters->Find("double_xp"));
    EXPECT_EQ(boosters->Find("double_xp")->Id, 42);
    EXPECT_EQ(boosters->Find("gift_box")->Id, 0) << "no item has its sub-code";
    // The booster the player already had keeps its amount; only missing entries are filled in.
    EXPECT_EQ(boosters->Find("single_daub")->Amount, 4);
    EXPECT_TRUE(spy.On<Engine::Users::PlayerNotice<std::int32_t>>(
                       Project::Users::ProjectPlayerNoticeKey::BoosterCountChanged)
                    .empty());
    // The rows start from the amounts at once, then count up one after another.
    EXPECT_EQ(TextOf("ShopBoostersTab/Rows/single_daub/Amount"), "x4");
    EXPECT_EQ(TextOf("ShopBoostersTab/Rows/gift_box/Amount"), "x0");
    // Names just two rows; the others keep their amounts, as the double_xp check at the end shows.
    facade->SendNotice(ShopNoticeKey::BoostersUpdated, Project::UI::ShopBoosterAmounts{{"single_daub", 1200}, {"gift_box", 2}});
    Frames(1);
    // After one frame the count is still on its way, which tells a count-up from a plain
    // overwrite.
    EXPECT_NE(TextOf("ShopBoostersTab/Rows/single_daub/Amount"), "x1,200");
    Frames(30);
    EXPECT_EQ(TextOf("ShopBoostersTab/Rows/single_daub/Amount"), "x1,200");
    EXPECT_EQ(TextOf("ShopBoostersTab/Rows/gift_box/Amount"), "x2");
    EXPECT_EQ(TextOf("ShopBoostersTab/Rows/double_xp/Amount"), "x0");
}

TEST_F(ShopPopupTest, TheCategoryHintsShowTheirTooltipAndHideIt) {
    spy.Bind<Project::GameUI::ShowHintNotice>(*facade, Project::UI::ProjectUINoticeKey::ShowHint);
    spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
    Open("Boosters");
    auto tab = Part("ShopBoostersTab");
    ASSERT_TRUE(tab);
    const auto areas = tab->GetComponentsInChildren<Project::UI::HintAreaBehaviour>(true);
    ASSERT_EQ(areas.size(), 3u);
    ASSERT_TRUE(areas[0]->PointerEnterAction && areas[0]->PointerExitAction);
    // The actions are called directly, in place of a pointer moving over the area.
    areas[0]->PointerEnterAction(Project::GameUI::ShowHintNotice());
    EXPECT_EQ(spy.On<Project::GameUI::ShowHintNotice>(Project::UI::ProjectUINoticeKey::ShowHint).size(), 1u);
    spy.Clear();
    areas[0]->PointerExitAction();
    EXPECT_THAT(spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::HideUIComponent),
                ::testing::Contains(&UIComponentConfig::Hint()));
    // Closing the tab forgets them.
    Click("BtnTabTickets");
    // The areas vector still holds the behaviour after its tab has closed, so the cleared action
    // can be checked. A handler left in place would keep pointing at a closed tab.
    EXPECT_FALSE(areas[0]->PointerEnterAction);
}

// ---- the tickets tab ----

TEST_F(ShopPopupTest, TheCountersStartAtOnceAndCountUpLater) {
    Open("Tickets");
    // The player's balance is there in full on opening, with no count-up from zero.
    EXPECT_EQ(TextOf("ShopTicketsTab/Counters/TxtTicketCount"), "1,500");
    EXPECT_EQ(TextOf("ShopTicketsTab/Counters/TxtBoosterCount"), "0");
    // Only the notice is sent and the proxy still holds 1500, so the counter has to take its
    // target from the notice.
    facade->SendNotice(Engine::Users::PlayerNoticeKey::CreditsChanged, Engine::Users::PlayerNotice<std::int32_t>(2105, {}));
    Frames(1);
    EXPECT_NE(TextOf("ShopTicketsTab/Counters/TxtTicketCount"), "2,105");
    Frames(15);
    EXPECT_EQ(TextOf("ShopTicketsTab/Counters/TxtTicketCount"), "2,105");
}

TEST_F(ShopPopupTest, ACurrencyChangeListsTheCardsAgainWithoutMixingTheOldList) {
    ShopTest::AddShopCatalogue(*facade);
    // Starts the shop in a known currency, so the later change to EUR is a real one.
    auto settings = std::make_shared<Engine::Settings::CommonSettingsProxy>();
    settings->SetCurrency(std::string("USD"));
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), settings);
    facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{Shop(), "Tickets"});
    Frames(5);  // shown, and two cards made
    ASSERT_TRUE(TabShown(ShopTabConfig::ShopTicketsTab()));
    const auto made = Cards("ShopTicketsTab").size();
    // The list must be only partly made here, one to five of its six cards. Otherwise the currency
    // change wouldn't interrupt a build, which is the case this test is about.
    ASSERT_GT(made, 0u);
    ASSERT_LT(made, 6u);
    facade->SendNotice(Engine::Billing::BillingNoticeKey::CurrencyChanged, std::string("EUR"));
    EXPECT_TRUE(Cards("ShopTicketsTab").empty()) << "the old cards go at once";
    Frames(20);
    // Each product once, dearest first. Had the interrupted build carried on beside the new one,
    // its remaining cards would show up as duplicates.
    EXPECT_THAT(Cards("ShopTicketsTab"),
                ElementsAre("element_kassa_credits_5", "element_kassa_credits_4", "element_kassa_credits_3",
                            "element_kassa_credits_2", "element_kassa_credits_1", "element_kassa_credits_0"));
    EXPECT_THAT(TextOf("ShopTicketsTab/TxtCurrency"), ::testing::HasSubstr("EUR"));
}

}  // namespace ShopPopupTest
