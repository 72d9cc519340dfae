// The promotion popups over the game's UI: get boosters (counters, cards, buy, currency), hot deal
// (bonus, its two states, the back key), starter pack and limited time bundle (texts, buy once,
// timer), rate us and like us, and the return gift's animation and collect.
#include "Project/UI/ProjectUITestWorld.h"
#include "PromotionsTestSupport.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Engine/LocalStorage/API/StorageSlots.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Promo/API/PromoTimeLeftNotice.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Platform/Storage/Preferences.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Platform/WebView/WebView.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/Promo/API/ProjectPromoApiConfig.h"
#include "Project/Promo/API/PromoCompletion.h"
#include "Project/Promo/API/PromoPopupNotices.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/API/PromoPopupCommands.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Popups/Promotions/PromotionMediators.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/LogLines.h"

#include <gmock/gmock.h>

namespace PromotionPopupsTest {

using namespace ProjectUITest;
using Engine::Billing::BillingNoticeKey;
using Project::Promo::ProjectPromoApiConfig;
using ::testing::ElementsAre;

// Common ground for the popup fixtures below. Tests send notices through the facade, step frames,
// then read two things back: the popup's scene objects, found by path, and the notices the spy
// recorded. A key must be bound in SetUp, or in the test itself, before its notices can be
// counted.
class PromotionPopupsTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // The proxy is registered under the interface's key, and then fetched by that same key as
        // the concrete type. `player` is therefore the registered object itself, and SetBoosters
        // on it acts on what the popups show.
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        // The card template comes from the shared registry and is stored under the address of its
        // asset config. The tests that expect cards under Window/Cards build on this entry.
        provider->sources[&Project::Assets::PopupAssetConfig::GetBoostersPromoElement()] =
            Platform::UI::TemplateRegistry::Shared().Find("Popups/GetBoostersPromoElement");
        // Each binding names its payload type, and reading back with spy.On must use the same
        // type. The two collect requests are bound with BindSimple, without a payload, so tests
        // just count them.
        spy.Bind<Engine::Products::ProductDataPtr>(*facade, BillingNoticeKey::Purchase);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::RemoveComponentState);
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
        spy.BindSimple(*facade, ProjectPromoApiConfig::CollectHotDealAward().RequestNoticeKey());
        spy.BindSimple(*facade, ProjectPromoApiConfig::CollectReturnPromoAward().RequestNoticeKey());
        auto common = std::make_shared<Engine::Settings::CommonSettingsProxy>();
        common->SetCurrency(std::string("USD"));
        // Registered only if no settings proxy is there yet; one that is already present stays,
        // together with its currency.
        if (!facade->HasProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>()))
            facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), common);
    }
    void TearDown() override {
        // Both slots are static and outlive the fixture. They are cleared here for all derived
        // fixtures, so the fakes that RateUsPromoTest puts in cannot reach the next test.
        Engine::LocalStorage::PreferencesSlot::Reset();
        Platform::WebView::StoreReviewSlot::Reset();
        World::TearDown();
    }

    // Gives the pointer the base type used as the payload of ShowPopup, the same type the return
    // test binds for PopupShown.
    static const Engine::UI::PopupConfigBase* Popup(const PopupConfig& config) {
        return static_cast<const Engine::UI::PopupConfigBase*>(&config);
    }
    void Open(const PopupConfig& config, int frames = 10) {
        facade->SendNotice(UINoticeKey::ShowPopup, Popup(config));
        Frames(frames);
    }
    // Looks through the live children of the popup's layer for one named like the config's asset,
    // or named GetBoostersPromo. An empty path gives the popup object itself. The result is null
    // when the popup is not there or the path leads nowhere, and the readers below handle that
    // null.
    std::shared_ptr<Platform::SceneObject> Part(const PopupConfig& config, const std::string& path) const {
        for (const auto& child : Popup(config)->Layer()->Container()->Children())
            if (child->IsAlive() && (child->Name() == config.Asset()->GetName() || child->Name() == "GetBoostersPromo"))
                return path.empty() ? child : child->Find(path);
        return nullptr;
    }
    std::string TextOf(const PopupConfig& config, const std::string& path) const {
        auto part = Part(config, path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    std::string TermOf(const PopupConfig& config, const std::string& path) const {
        auto part = Part(config, path);
        auto localize = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        return localize && localize->Term() ? *localize->Term() : std::string("<none>");
    }
    // Asks about the whole hierarchy, so a part under an inactive parent counts as inactive. A
    // path that finds nothing also gives false.
    bool Active(const PopupConfig& config, const std::string& path) const {
        auto part = Part(config, path);
        return part && part->IsActiveInHierarchy();
    }
    // Invokes the button's event directly, without pointer input, so a second click on a hiding
    // popup still reaches its handler; the tests for double presses rely on this. The ASSERT
    // leaves only this helper: the test is marked failed but runs on.
    void Click(const PopupConfig& config, const std::string& path) {
        auto part = Part(config, path);
        ASSERT_TRUE(part) << path;
        part->GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    }
    // Compares keys by their text, so it works for notices of any payload type, including those
    // without one.
    std::size_t Count(const Quillon::NoticeKey& key) const {
        std::size_t n = 0;
        for (const auto& notice : spy.Notices())
            if (notice.key == key.ToString()) ++n;
        return n;
    }
    // The click sounds (the show and hide sounds apart).
    std::size_t Clicks() const {
        // Sounds are told apart by the address of their config, so the popup's own show and hide
        // sounds do not count.
        std::size_t n = 0;
        for (const auto& sound : spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request))
            if (sound.Config == &Project::Audio::SoundConfig::Click()) ++n;
        return n;
    }
    // Counts how often the stored state of this one component was dropped, comparing configs by
    // address.
    std::size_t Removals(const Engine::UI::UIComponentConfigBase* config) const {
        std::size_t n = 0;
        for (const auto* removed : spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::RemoveComponentState))
            if (removed == config) ++n;
        return n;
    }
    // Replaces the whole set instead of changing single amounts: a booster left out of the list is
    // gone afterwards and its counter reads as 0. If a code is given twice, the later amount wins.
    // With the popup open, the call also starts its counter update.
    void SetBoosters(std::initializer_list<std::pair<const char*, std::int32_t>> amounts) {
        auto own = std::make_shared<Project::Users::BoosterMap>();
        for (const auto& [code, amount] : amounts) (*own)[code] = Project::Users::PlayerBoosterData{0, code, amount};
        player->SetBoosters(own);
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
};

// ---- get boosters ----

class GetBoostersPromoTest : public PromotionPopupsTest {
protected:
    const PopupConfig& Config() const { return PopupConfig::GetBoostersPromo(); }
    // Names in child order, which is the order the cards were added. Dead children are skipped, so
    // cards thrown away by a rebuild do not show up. The list is also empty when the popup is not
    // open.
    std::vector<std::string> Cards() const {
        std::vector<std::string> names;
        if (auto root = Part(Config(), "Window/Cards"))
            for (const auto& card : root->Children())
                if (card->IsAlive()) names.push_back(card->Name());
        return names;
    }
    std::string Counter(const std::string& code) const { return TextOf(Config(), "Window/Counters/" + code + "/Amount"); }
};

// Separates what happens inside the show notice from what needs frames: the counters are checked
// before any step, the cards while stepping by hand.
TEST_F(GetBoostersPromoTest, OpeningFillsTheCountersAtOnceThenShowsOneCardAFrameAfterTheDelay) {
    PromotionsTest::AddGetBoostersPacks(*facade);
    SetBoosters({{"single_daub", 3}, {"double_xp", 1250}});
    facade->SendNotice(UINoticeKey::ShowPopup, Popup(Config()));
    // Within the registration: "x" and the amount, no animation; a missing booster shows x0.
    EXPECT_EQ(Counter("single_daub"), "x3");
    // The opening writes plain digits, "x1250". The animated count in the next test ends with a
    // separator instead, as in "x1,300".
    EXPECT_EQ(Counter("double_xp"), "x1250");
    EXPECT_EQ(Counter("instant_win"), "x0");
    EXPECT_THAT(TextOf(Config(), "Window/TxtAllValuesIn"), ::testing::HasSubstr("USD"));
    EXPECT_TRUE(Cards().empty());
    // The delay (0.3 s), then one card a frame, the dearest first.
    double waited = 0;
    // The limit of 2 seconds makes a list that never appears fail the checks below instead of
    // looping forever.
    while (Cards().empty() && waited < 2) {
        engine.Step(0.02);
        waited += 0.02;
    }
    // Steps of 0.02 s pass the 0.3 s delay at the fifteenth or sixteenth step, depending on
    // rounding, so 0.30 and 0.32 are both within the tolerance.
    EXPECT_NEAR(waited, 0.32, 0.03);
    EXPECT_THAT(Cards(), ElementsAre("element_ftpb_big"));
    // One step must add exactly one card. Two cards in a single frame, or an empty frame between
    // them, would break these lists.
    engine.Step(0.02);
    EXPECT_THAT(Cards(), ElementsAre("element_ftpb_big", "element_ftpb_mid"));
    engine.Step(0.02);
    EXPECT_THAT(Cards(), ElementsAre("element_ftpb_big", "element_ftpb_mid", "element_ftpb_small"));
    EXPECT_EQ(TextOf(Config(), "Window/Cards/element_ftpb_big/TxtPrice"), "9.99");
    // Every hint area shows and hides the hint.
    auto area = Part(Config(), "Window/Counters/HintBasic")->GetComponent<Project::UI::HintAreaBehaviour>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->PointerEnterAction && area->PointerExitAction);
}

// The start value is taken from the text on screen, not from the player's earlier amount. To show
// it, the test overwrites both texts by hand after opening, when the player still owns one of
// each.
TEST_F(GetBoostersPromoTest, ALaterChangeCountsTheCountersUpOneAfterAnotherFromWhatTheyShow) {
    SetBoosters({{"single_daub", 1}, {"gift_box", 1}});
    Open(Config());
    // A counter that shows separators counts from its value; one that shows no number from 0.
    Part(Config(), "Window/Counters/single_daub/Amount")->GetComponent<Platform::UI::Text>()->SetText("x1,250");
    // A text without a number makes the count start from 0 and logs one warning, which is checked
    // at the end.
    Part(Config(), "Window/Counters/gift_box/Amount")->GetComponent<Platform::UI::Text>()->SetText("x?");
    SetBoosters({{"single_daub", 1300}, {"gift_box", 4}});  // BoosterCountChanged -> UpdateBoosters
    // Six counters share 1.2 s: 0.2 s each, in the list's order.
    engine.Step(0.1);
    // At 0.1 s the first counter is halfway through its 0.2 s share, so it has left its start
    // value, while gift_box still waits with its old text.
    const auto first = Counter("single_daub");
    EXPECT_NE(first, "x1,250");
    EXPECT_EQ(Counter("gift_box"), "x?");
    // 0.21 s in total: just past the first counter's share, so its final amount must stand.
    engine.Step(0.11);
    EXPECT_EQ(Counter("single_daub"), "x1,300");
    // 0.41 s in total: the second share runs from 0.2 to 0.4 s, and gift_box has finished.
    engine.Step(0.2);
    EXPECT_EQ(Counter("gift_box"), "x4");
    EXPECT_EQ(TestSupport::CountLines(Lines(), "shows no number", "W"), 1u);
    Frames(20);
    // Without a buy the popup stays.
    EXPECT_TRUE(IsShown(Config()));
}

// The refusal covers the whole popup, not just the card pressed: with ftpb_mid on order, a press
// on ftpb_big sends nothing and makes no click sound. A result for the purchase lifts it, and a
// booster change after a buy closes the popup.
TEST_F(GetBoostersPromoTest, ACardsBuyIsRefusedWhileItsPurchaseIsInFlightAndTheNextBoosterChangeCloses) {
    PromotionsTest::AddGetBoostersPacks(*facade);
    Open(Config());
    Click(Config(), "Window/Cards/element_ftpb_mid/BtnBuy");
    Click(Config(), "Window/Cards/element_ftpb_big/BtnBuy");  // in flight: refused
    const auto bought = spy.On<Engine::Products::ProductDataPtr>(BillingNoticeKey::Purchase);
    ASSERT_EQ(bought.size(), 1u);
    ASSERT_TRUE(bought[0]);
    EXPECT_EQ(bought[0]->Code, "ftpb_mid");
    EXPECT_EQ(Clicks(), 1u);
    // A cancelled purchase leaves it open and its buttons work again.
    auto cancelled = std::make_shared<Engine::Billing::PurchaseData>();
    // The result names the product that was ordered. Its Dismissed status ends the purchase
    // without closing the popup.
    cancelled->ProductCode = "ftpb_mid";
    cancelled->Status = Engine::Billing::PurchaseStatus::Dismissed;
    facade->SendNotice(BillingNoticeKey::PurchaseResult, cancelled);
    Click(Config(), "Window/Cards/element_ftpb_big/BtnBuy");
    // Two in total: ftpb_mid from before and now ftpb_big. This second order gets no result in the
    // test; the booster change alone starts the closing.
    EXPECT_EQ(spy.On<Engine::Products::ProductDataPtr>(BillingNoticeKey::Purchase).size(), 2u);
    // The boosters arrive: the counters count up, and the popup hides 1.5 s later.
    SetBoosters({{"single_daub", 20}});
    // Fourteen frames must fall short of the 1.5 s and twenty must go past it. Changing the frame
    // step or the delay means choosing both numbers anew.
    Frames(14);
    EXPECT_TRUE(IsShown(Config()));
    Frames(6);
    EXPECT_FALSE(IsShown(Config()));
}

// The currency changes while cards are still being added one a frame. If the first routine ran on
// beside the second, cards would appear twice or in a mixed order.
TEST_F(GetBoostersPromoTest, ACurrencyChangeDuringTheAppearanceRebuildsTheCardsOnceWithTheNewPrices) {
    PromotionsTest::AddGetBoostersPacks(*facade);
    facade->SendNotice(UINoticeKey::ShowPopup, Popup(Config()));
    Frames(4);  // the first list is half shown
    ASSERT_FALSE(Cards().empty());
    // Guards the premise: with all three cards already there, the test would no longer catch the
    // routine halfway.
    ASSERT_LT(Cards().size(), 3u);
    // The prices are raised before the notice goes out, since the rebuild it starts reads them
    // from the catalogue. Each goes up by 100, so the order by price stays the same and 9.99
    // becomes 109.99.
    for (const char* code : {"ftpb_small", "ftpb_mid", "ftpb_big"})
        ShopTest::Catalogue(*facade)->GetData(code)->Price += 100;
    facade->SendNotice(BillingNoticeKey::CurrencyChanged, std::string("EUR"));
    // Long enough for the new list to finish its delay and add its three cards.
    Frames(20);
    // The earlier routine was stopped: three cards, not a mix of both lists.
    EXPECT_THAT(Cards(), ElementsAre("element_ftpb_big", "element_ftpb_mid", "element_ftpb_small"));
    EXPECT_EQ(TextOf(Config(), "Window/Cards/element_ftpb_big/TxtPrice"), "109.99");
    EXPECT_THAT(TextOf(Config(), "Window/TxtAllValuesIn"), ::testing::HasSubstr("EUR"));
}

// No packs are added here, so opening has no products to list: that gives one logged error and no
// cards, yet the popup opens and can be closed.
TEST_F(GetBoostersPromoTest, AnEmptyListIsAnErrorAndRemovalLeavesOnlyTheCompletionCommandBound) {
    Open(Config());
    EXPECT_EQ(TestSupport::CountLines(Lines(), "The list of messages is not valid", "E"), 1u);
    EXPECT_TRUE(Cards().empty());
    Click(Config(), "Window/BtnGetBoostersClose");
    Frames(10);
    EXPECT_FALSE(IsShown(Config()));
    using Project::Promo::GetBoostersPromoNoticeKey;
    EXPECT_TRUE(facade->IsCommandBound(Project::Promo::PromoCompleteNoticeKey::GetBoostersPromoComplete,
                                       Quillon::TypeKey::Of<Project::Promo::GetBoostersPromoCompleteCommand>()));
    // With the two update commands unbound, a booster or product change after closing no longer
    // runs them. The completion command has to survive the removal.
    EXPECT_FALSE(facade->IsCommandBound(GetBoostersPromoNoticeKey::UpdateBoosters,
                                        Quillon::TypeKey::Of<Project::UI::GetBoostersPromoUpdateBoostersCommand>()));
    EXPECT_FALSE(
        facade->IsCommandBound(GetBoostersPromoNoticeKey::UpdateBoosterProducts,
                               Quillon::TypeKey::Of<Project::UI::GetBoostersPromoUpdateBoosterProductsCommand>()));
}

// ---- hot deal ----

class HotDealPromoTest : public PromotionPopupsTest {
protected:
    const PopupConfig& Config() const { return PopupConfig::HotDealPromo(); }
    // The state is stored before the show notice, because the popup chooses its caption and its
    // buttons' behaviour from the state it finds on opening.
    void OpenIn(Project::Promo::HotDealState state) {
        states->SetComponentState(AsComponent(), Engine::UI::UIStateName::State, state);
        Open(Config());
    }
    // State and removal are addressed by this base pointer, so storing, hiding and counting must
    // all use it.
    const Engine::UI::UIComponentConfigBase* AsComponent() const { return Popup(Config()); }
    // Counts the requests sent for the award, not any answers to them.
    std::size_t Collects() const { return Count(ProjectPromoApiConfig::CollectHotDealAward().RequestNoticeKey()); }
};

// The default bonus of 11 and 10 steps in when there is no promotion, no settings or no "bonus"
// object. It is not mixed into a bonus that is only partly given: with credits alone, the boosters
// text keeps the template's empty string.
TEST_F(HotDealPromoTest, TheBonusComesFromThePromotionsSettingsOrTheDefault) {
    struct Case {
        bool promo;
        const char* settings;
        const char* tickets;
        const char* boosters;
    };
    const Case cases[] = {
        {false, "", "11", "10"},
        {true, "", "11", "10"},
        {true, R"({"other": 1})", "11", "10"},
        {true, R"({"bonus": {"credits": 50, "boosters": 5}})", "50", "5"},
        {true, R"({"bonus": {"credits": 50}})", "50", ""},  // the template's text stays
    };
    // The order matters: the case without a promotion has to come first, because the promotions
    // added by later cases stay in the same world.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        if (c.promo) PromotionsTest::AddPromo(*facade, "rewards_collect_first_buy", c.settings);
        Open(Config());
        EXPECT_EQ(TextOf(Config(), "Window/Bonus/Tickets/Amount"), c.tickets);
        EXPECT_EQ(TextOf(Config(), "Window/Bonus/Boosters/Amount"), c.boosters);
        // The popup must be gone before the next case, so that a fresh opening writes the texts
        // again instead of leaving those of the case before.
        facade->SendNotice(UINoticeKey::HideUIComponent, AsComponent());
        Frames(10);
        ASSERT_FALSE(IsShown(Config()));
    }
}

// In the Default state the main button leads to the shop and hides the popup, while the close
// button does nothing but hide. Neither one asks for the award.
TEST_F(HotDealPromoTest, DefaultBuysAtTheShopsTicketsAndItsCloseOnlyHides) {
    Open(Config());
    EXPECT_EQ(TermOf(Config(), "Window/BtnHotDeal/Caption"), "BUY");
    EXPECT_EQ(TermOf(Config(), "Window/TxtDescription"), "buy_any_tickets");
    Click(Config(), "Window/BtnHotDeal");
    const auto shop = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab);
    ASSERT_EQ(shop.size(), 1u);
    // The shop is recognised by the address of its config, and the tab by name.
    EXPECT_EQ(shop[0].Config, TabbedPopupConfig::Shop().AsPopup());
    EXPECT_EQ(shop[0].TabName, "Tickets");
    EXPECT_EQ(Clicks(), 1u);
    Frames(10);
    EXPECT_FALSE(IsShown(Config()));
    // Forgets the first round, so the counts below, including the single removal, belong to the
    // close button's round alone.
    spy.Clear();
    Open(Config());
    Click(Config(), "Window/BtnHotDealClose");
    Frames(10);
    EXPECT_FALSE(IsShown(Config()));
    EXPECT_EQ(Collects(), 0u);
    EXPECT_TRUE(spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab).empty());
    // Removal drops the state, so the next opening reads Default.
    EXPECT_EQ(Removals(AsComponent()), 1u);
}

// In the Collect state the close button collects too, unlike in Default. There are three ways to
// the award, main button, close button and plain removal, and together they may send one request
// per opening.
TEST_F(HotDealPromoTest, CollectCollectsOnceFromEitherControlAndFromTheBackKey) {
    for (const char* control : {"Window/BtnHotDeal", "Window/BtnHotDealClose"}) {
        SCOPED_TRACE(control);
        spy.Clear();
        // The state has to be set again in each round, since the removal at the end of the
        // previous one has put it back to Default.
        OpenIn(Project::Promo::HotDealState::Collect);
        EXPECT_EQ(TermOf(Config(), "Window/BtnHotDeal/Caption"), "COLLECT");
        EXPECT_EQ(TermOf(Config(), "Window/TxtDescription"), "buy_any_tickets");
        Click(Config(), control);
        Click(Config(), control);  // while it hides
        EXPECT_EQ(Collects(), 1u);
        EXPECT_EQ(Clicks(), 1u);
        Frames(10);
        EXPECT_FALSE(IsShown(Config()));
        // Counted again after the popup has gone: removal collects as well, so it must notice that
        // the press has already done so.
        EXPECT_EQ(Collects(), 1u);
        EXPECT_EQ(states->GetComponentState<Project::Promo::HotDealState>(AsComponent()),
                  Project::Promo::HotDealState::Default);
    }
    // The back key hides the front popup without its controls: the removal collects.
    spy.Clear();
    OpenIn(Project::Promo::HotDealState::Collect);
    // Hides the popup by notice, with no button involved, so the one request can come only from
    // the removal.
    facade->SendNotice(UINoticeKey::HideUIComponent, AsComponent());
    Frames(10);
    EXPECT_FALSE(IsShown(Config()));
    EXPECT_EQ(Collects(), 1u);
}

// ---- starter pack and limited time bundle ----

class PackPromoTest : public PromotionPopupsTest {};

// The boosters show both as a sum and by category: 5 single_daub and 2 double_xp give "+7", with 5
// under Basic, 2 under Advanced and nothing under Unique. The price carries the currency code,
// while the comparison value is a bare number.
TEST_F(PackPromoTest, TheStarterPackShowsItsPackInTheInvariantFormAndBuysOnceWithoutASound) {
    PromotionsTest::AddPack(*facade, "exclusive_starter_pack", 4.99f, 9.99f, 500,
                            {{"single_daub", 5}, {"double_xp", 2}});
    const auto& config = PopupConfig::StarterPackPromo();
    Open(config);
    EXPECT_EQ(TextOf(config, "Window/Prices/Price"), "4.99 USD");
    EXPECT_EQ(TextOf(config, "Window/Prices/TxtValue"), "9.99");
    EXPECT_EQ(TextOf(config, "Window/Goods/Tickets/Amount"), "+500");
    EXPECT_EQ(TextOf(config, "Window/Goods/Boosters/Amount"), "+7");
    EXPECT_EQ(TextOf(config, "Window/Goods/Categories/Basic/Amount"), "5");
    EXPECT_EQ(TextOf(config, "Window/Goods/Categories/Advanced/Amount"), "2");
    EXPECT_EQ(TextOf(config, "Window/Goods/Categories/Unique/Amount"), "0");
    spy.Clear();
    Click(config, "Window/BtnStarterPackBuy");
    Click(config, "Window/BtnStarterPackBuy");
    const auto bought = spy.On<Engine::Products::ProductDataPtr>(BillingNoticeKey::Purchase);
    ASSERT_EQ(bought.size(), 1u);
    ASSERT_TRUE(bought[0]);
    EXPECT_EQ(bought[0]->Code, "exclusive_starter_pack");
    // Unlike the get boosters and hot deal buttons, this buy requests no click sound.
    EXPECT_EQ(Clicks(), 0u);
    // The popup hides on the press itself; no purchase result is sent in this test.
    Frames(10);
    EXPECT_FALSE(IsShown(config));
}

// With no pack in the catalogue the buy still sends its Purchase notice, but with a null product,
// so whoever handles that notice must expect null.
TEST_F(PackPromoTest, WithoutAPackTheTemplateTextsStayAndTheBuySendsNoProduct) {
    const auto& config = PopupConfig::StarterPackPromo();
    Open(config);
    EXPECT_EQ(TextOf(config, "Window/Goods/Tickets/Amount"), "+0");
    EXPECT_EQ(TextOf(config, "Window/Prices/Price"), "");
    Click(config, "Window/BtnStarterPackBuy");
    const auto bought = spy.On<Engine::Products::ProductDataPtr>(BillingNoticeKey::Purchase);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_FALSE(bought[0]);
}

// Each booster fills the part named after its code, and a part whose booster is not in the pack
// keeps the template's "0". Here tickets are written without the plus sign the starter pack uses.
TEST_F(PackPromoTest, TheBundleShowsItsBoostersButNotTheSingleDaubAndBuysOnce) {
    PromotionsTest::AddPack(*facade, "limited_time_bundle_pack", 19.99f, 39.99f, 1500,
                            {{"double_daub", 5}, {"double_payout", 3}, {"single_daub", 9}});
    const auto& config = PopupConfig::LimitedTimeBundlePromo();
    Open(config);
    EXPECT_EQ(TextOf(config, "Window/Prices/TxtPrice"), "19.99 USD");
    EXPECT_EQ(TextOf(config, "Window/Prices/TxtPriceOld"), "39.99");
    EXPECT_EQ(TextOf(config, "Window/Tickets/Amount"), "1500");
    EXPECT_EQ(TextOf(config, "Window/Boosters/double_daub/Amount"), "5");
    EXPECT_EQ(TextOf(config, "Window/Boosters/double_payout/Amount"), "3");
    EXPECT_EQ(TextOf(config, "Window/Boosters/gift_box/Amount"), "0");  // the template's
    // The timer stays hidden until a first time-left notice for this promotion arrives.
    EXPECT_FALSE(Active(config, "Window/Timer"));
    Click(config, "Window/BtnBundleBuy");
    Click(config, "Window/BtnBundleBuy");
    const auto bought = spy.On<Engine::Products::ProductDataPtr>(BillingNoticeKey::Purchase);
    ASSERT_EQ(bought.size(), 1u);
    ASSERT_TRUE(bought[0]);
    EXPECT_EQ(bought[0]->Code, "limited_time_bundle_pack");
}

// Three ranges are told apart: one whole second or more shows the time, less than one whole second
// hides the popup, and a negative time hides just the timer.
TEST_F(PackPromoTest, TheBundlesTimerFollowsItsOwnPromotionAndHidesThePopupAtZeroWholeSeconds) {
    const auto& config = PopupConfig::LimitedTimeBundlePromo();
    Open(config);
    // The code defaults to the bundle's own promotion; passing another one plays a notice that the
    // popup must ignore.
    const auto send = [&](double seconds, const char* code = "limited_time_bundle") {
        facade->SendNotice(Engine::Promo::PromoNoticeKey::TimeLeftChanged,
                           Engine::Promo::PromoTimeLeftNotice{Platform::TimeSpan::FromSeconds(seconds), code});
    };
    struct Case {
        double seconds;
        const char* shown;
    };
    // Minutes and seconds only, with fractions cut off: 3723 s is 1 h 2 min 3 s and shows "02:03"
    // because the hour is dropped, and 59.9 s shows "00:59" instead of rounding up to a minute.
    for (const auto& c : {Case{65, "01:05"}, Case{3723, "02:03"}, Case{59.9, "00:59"}}) {
        send(c.seconds);
        EXPECT_TRUE(Active(config, "Window/Timer"));
        EXPECT_EQ(TextOf(config, "Window/Timer/TxtTimer"), c.shown) << c.seconds;
    }
    send(10, "rate_us");  // another promotion's
    EXPECT_EQ(TextOf(config, "Window/Timer/TxtTimer"), "00:59");
    // A negative time counts as no window to show, not as one that has ended, so the popup stays
    // open.
    send(-5);
    EXPECT_FALSE(Active(config, "Window/Timer"));
    EXPECT_TRUE(IsShown(config));
    // 0.6 s has zero whole seconds, which counts as the end although some time is left.
    send(0.6);
    Frames(10);
    EXPECT_FALSE(IsShown(config));
}

// ---- rate us and like us ----

class RateUsPromoTest : public PromotionPopupsTest {
protected:
    // The base SetUp has to run first, since it prepares the facade and the spy used here. The
    // fakes go into static slots that the base TearDown clears again. Version 1.4.2 and the market
    // link are the values the tests expect to find stored and opened.
    void SetUp() override {
        PromotionPopupsTest::SetUp();
        preferences = std::make_shared<Platform::Storage::FakePreferences>();
        Engine::LocalStorage::PreferencesSlot::Set(preferences);
        review = std::make_shared<Platform::WebView::StandInStoreReview>();
        Platform::WebView::StoreReviewSlot::Set(review);
        auto versions = std::make_shared<Engine::Settings::VersionSettingsProxy>();
        versions->SetCurrent(Engine::Settings::Version(1, 4, 2));
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::VersionSettingsProxy>(), versions);
        auto settings = std::make_shared<Project::Settings::ProjectSettingsProxy>();
        settings->SetRateUsLink(std::string("market://details?id=heathmoor"));
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Settings::ProjectSettingsProxy>(), settings);
        spy.Bind<std::string>(*facade, Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl);
        spy.Bind<Project::Promo::CompleteNoticePtr>(*facade, Engine::Promo::PromoNoticeKey::CompleteIfActivePromo);
        spy.BindSimple(*facade, Engine::Analytics::AnalyticsNoticeKey::RateUs);
    }
    // Replaces the platform options already registered, hence the removal first. The tests call it
    // before opening the popup. Passing false gives a mobile platform other than iOS.
    void RunOn(bool ios) {
        Engine::App::ApplicationOptions options;
        options.IsMobilePlatform = true;
        options.IsIos = ios;
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
    }
    void Rate() {
        Open(PopupConfig::RateUsPromo());
        // Cleared after the opening, so the record starts with the press. After several calls,
        // Opened() and the counts therefore speak of the last rating alone, while the review's
        // request count keeps adding up.
        spy.Clear();
        Click(PopupConfig::RateUsPromo(), "Window/BtnRateUs");
        Frames(10);
        EXPECT_FALSE(IsShown(PopupConfig::RateUsPromo()));
    }
    std::vector<std::string> Opened() const {
        return spy.On<std::string>(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl);
    }

    std::shared_ptr<Platform::Storage::FakePreferences> preferences;
    std::shared_ptr<Platform::WebView::StandInStoreReview> review;
};

// The order is read from the spy, which sees just the bound keys. The stored version is no notice,
// so it is checked by its value afterwards.
TEST_F(RateUsPromoTest, RatingCompletesReportsStoresTheVersionAndOpensTheStoreInThatOrder) {
    RunOn(false);
    Rate();
    const auto keys = spy.Keys();
    const std::vector<std::string> expected{
        Quillon::NoticeKey(Engine::Audio::AudioNoticeKey::Request).ToString(),
        Quillon::NoticeKey(Engine::Promo::PromoNoticeKey::CompleteIfActivePromo).ToString(),
        Quillon::NoticeKey(Engine::Analytics::AnalyticsNoticeKey::RateUs).ToString(),
        Quillon::NoticeKey(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl).ToString()};
    // Has to be an ASSERT: the next line takes the first four keys and would read past the end of
    // a shorter list. Notices after the fourth are allowed.
    ASSERT_GE(keys.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4), expected);
    EXPECT_EQ(spy.On<Project::Promo::CompleteNoticePtr>(Engine::Promo::PromoNoticeKey::CompleteIfActivePromo)[0]->PromoCode,
              "rate_us");
    EXPECT_EQ(preferences->GetString("RateUsLatestVersion"), "1.4.2");
    EXPECT_THAT(Opened(), ElementsAre("market://details?id=heathmoor"));
    EXPECT_EQ(review->Requests(), 0);
}

// Both ratings share one preferences fake, so the second one finds the version stored by the
// first. Asking for the review prompt replaces opening the store page; the two do not happen
// together.
TEST_F(RateUsPromoTest, TheFirstRatingOnIosAsksForTheReviewPromptAndALaterOneOpensTheStore) {
    RunOn(true);
    Rate();
    EXPECT_EQ(review->Requests(), 1);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(preferences->GetString("RateUsLatestVersion"), "1.4.2");
    Rate();
    // Still 1, counted since the start of the test: the second rating asked for no further prompt.
    EXPECT_EQ(review->Requests(), 1);
    EXPECT_THAT(Opened(), ElementsAre("market://details?id=heathmoor"));
}

// The guard lasts for one opening. It must cover the link, the analytics and the completion alike,
// and a new opening must start without it.
TEST_F(RateUsPromoTest, ASecondPressBeforeThePopupHasGoneRatesNothingMore) {
    RunOn(false);
    Open(PopupConfig::RateUsPromo());
    spy.Clear();
    Click(PopupConfig::RateUsPromo(), "Window/BtnRateUs");
    Click(PopupConfig::RateUsPromo(), "Window/BtnRateUs");  // the hide animation is still running
    Frames(10);
    EXPECT_THAT(Opened(), ElementsAre("market://details?id=heathmoor"));
    EXPECT_EQ(Count(Engine::Analytics::AnalyticsNoticeKey::RateUs), 1u);
    EXPECT_EQ(Count(Engine::Promo::PromoNoticeKey::CompleteIfActivePromo), 1u);
    // Rate() clears the spy, so the single link found afterwards comes from this new opening.
    Rate();  // a new opening rates again
    EXPECT_THAT(Opened(), ElementsAre("market://details?id=heathmoor"));
}

TEST_F(RateUsPromoTest, ClosingWithoutRatingStoresNothing) {
    RunOn(false);
    Open(PopupConfig::RateUsPromo());
    Click(PopupConfig::RateUsPromo(), "Window/BtnRateUsClose");
    Frames(10);
    EXPECT_FALSE(IsShown(PopupConfig::RateUsPromo()));
    // Checks that the key is absent, which is stricter than an empty value: closing must not write
    // at all.
    EXPECT_FALSE(preferences->HasKey("RateUsLatestVersion"));
    EXPECT_TRUE(Opened().empty());
}

// Records the like control's calls; the rest does nothing.
class RecordingHost final : public Quillon::Patterns::Proxy<int>,
                            public Engine::ExternalInterface::IExternalInterfaceService {
public:
    // The proxy base lets the facade register this host, and the interface is the key it is found
    // under. These answers are neutral ones, so the like calls are all that leaves a trace.
    std::optional<std::string> GetUserAgent() override { return std::nullopt; }
    boost::json::object GetInitialData() override { return {}; }
    void OpenUrl(const std::string&, const std::string&) override {}
    void SocialNetworkInitialized() override {}
    void Reload() override {}
    void LikeShow() override { calls.push_back("LikeShow"); }
    void LikeHide() override { calls.push_back("LikeHide"); }
    bool ValidateAudio(const std::string&) override { return false; }
    void SetLoadingProgress(float) override {}
    bool IsDoubleWindow() override { return false; }
    void SetLanguage(const std::string&) override {}
    // Keeps the calls in order, so a hide before its show would be noticed.
    std::vector<std::string> calls;
};

TEST_F(PromotionPopupsTest, LikeUsLeavesFullScreenAndShowsTheHostsLikeControlWhileOpenWhenThereIsAHost) {
    spy.Bind<bool>(*facade, Engine::FullScreen::FullScreenNoticeKey::SetFullScreenMode);
    const auto& config = PopupConfig::LikeUsPromo();
    // No host bridge: it opens and closes without one.
    Open(config);
    // This round has to come before the host is registered, as it covers the popup with no service
    // to ask for.
    EXPECT_TRUE(IsShown(config));
    Click(config, "Window/BtnLikeUsClose");
    Frames(10);
    EXPECT_FALSE(IsShown(config));
    auto host = std::make_shared<RecordingHost>();
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::ExternalInterface::IExternalInterfaceService>(), host);
    Open(config);
    EXPECT_THAT(host->calls, ElementsAre("LikeShow"));
    Click(config, "Window/BtnLikeUsClose");
    Frames(10);
    EXPECT_THAT(host->calls, ElementsAre("LikeShow", "LikeHide"));
    // Two openings, two requests, both false: closing the popup does not ask for full screen
    // again.
    EXPECT_EQ(spy.On<bool>(Engine::FullScreen::FullScreenNoticeKey::SetFullScreenMode), (std::vector<bool>{false, false}));
}

// ---- return ----

class ReturnPromoTest : public PromotionPopupsTest {
protected:
    const PopupConfig& Config() const { return PopupConfig::ReturnPromo(); }
    std::string Icon() const {
        auto part = Part(Config(), "Window/Gift/Boosters/Icon");
        return part ? part->GetComponent<Platform::UI::Image>()->Sprite() : "<none>";
    }
};

// "tickets" goes to its own text. Any other member of the reward is taken as a booster and
// overwrites the one before: double_xp 3 followed by gift_box 2 shows 2 with the gift_box icon.
// Without a reward nothing is written, so the template's icon stays.
TEST_F(ReturnPromoTest, TheGiftsTextsComeFromTheRewardInItsOrder) {
    struct Case {
        const char* settings;
        const char* tickets;
        const char* booster;
        const char* icon;
    };
    const Case cases[] = {
        {R"({"reward": {"tickets": 100, "double_xp": 3}})", "100", "3", "double_xp"},
        {R"({"reward": {"tickets": 100, "double_xp": 3, "gift_box": 2}})", "100", "2", "gift_box"},  // the last wins
        {R"({"reward": {"mystery": 4}})", "", "4", ""},  // no icon of that name: no picture
        {R"({"other": 1})", "", "", "double_xp"},        // nothing written: the template's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        PromotionsTest::AddPromo(*facade, "return", c.settings);
        // One frame is enough, because the texts are written on opening. The gift's parts are
        // still inactive then, but TextOf reads inactive parts too.
        Open(Config(), 1);
        EXPECT_EQ(TextOf(Config(), "Window/Gift/Tickets/Amount"), c.tickets);
        EXPECT_EQ(TextOf(Config(), "Window/Gift/Boosters/Amount"), c.booster);
        EXPECT_EQ(Icon(), c.icon);
        facade->SendNotice(UINoticeKey::HideUIComponent,
                           static_cast<const Engine::UI::UIComponentConfigBase*>(Popup(Config())));
        Frames(10);
        ASSERT_FALSE(IsShown(Config()));
    }
}

// Follows the animation on its own clock, which starts when PopupShown arrives and not with the
// request to show. Most moments are checked from both sides, shortly before and shortly after.
TEST_F(ReturnPromoTest, TheGiftFliesOutAfterTheShowAndOkCollectsOnceAndCloses) {
    PromotionsTest::AddPromo(*facade, "return", R"({"reward": {"tickets": 100, "double_xp": 3}})");
    spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::PopupShown);
    facade->SendNotice(UINoticeKey::ShowPopup, Popup(Config()));
    EXPECT_FALSE(Active(Config(), "Window/Gift/Tickets"));
    EXPECT_FALSE(Active(Config(), "Window/Gift/Boosters"));
    EXPECT_FALSE(Active(Config(), "Window/BtnReturnOk"));
    while (spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::PopupShown).empty()) engine.Step(0.01);
    // Stepped from the end of the show: tickets start at 1.0 s, the booster at 1.4 s, the chest
    // goes at 2.7 s and OK shows with it.
    double at = 0;
    // Steps to an absolute time on that clock, not by an amount. The small margin absorbs the
    // rounding of repeated additions: a sum just under 0.98 would otherwise take one step too
    // many.
    const auto stepTo = [&](double until) {
        while (at < until - 1e-9) {
            engine.Step(0.01);
            at += 0.01;
        }
    };
    stepTo(0.98);
    EXPECT_FALSE(Active(Config(), "Window/Gift/Tickets"));
    stepTo(1.02);
    EXPECT_TRUE(Active(Config(), "Window/Gift/Tickets"));
    // The tickets appear first without their number; by 1.42 s the amount has joined them.
    EXPECT_FALSE(Active(Config(), "Window/Gift/Tickets/Amount"));
    stepTo(1.42);
    EXPECT_TRUE(Active(Config(), "Window/Gift/Tickets/Amount"));
    EXPECT_TRUE(Active(Config(), "Window/Gift/Boosters"));
    stepTo(2.6);
    EXPECT_FALSE(Active(Config(), "Window/BtnReturnOk"));
    EXPECT_TRUE(Active(Config(), "Window/Gift/Chest"));
    stepTo(2.7);
    // One step beyond 2.7 s, so that rounding in the summed time cannot leave the change just
    // ahead.
    engine.Step(0.01);
    EXPECT_TRUE(Active(Config(), "Window/BtnReturnOk"));
    EXPECT_FALSE(Active(Config(), "Window/Gift/Chest"));
    spy.Clear();
    Click(Config(), "Window/BtnReturnOk");
    Click(Config(), "Window/BtnReturnOk");
    // The second press comes while the popup is hiding and must not ask for the gift again.
    EXPECT_EQ(Count(ProjectPromoApiConfig::CollectReturnPromoAward().RequestNoticeKey()), 1u);
    Frames(10);
    EXPECT_FALSE(IsShown(Config()));
    // The popup's stored state is dropped once, although OK was pressed twice.
    EXPECT_EQ(Removals(Popup(Config())), 1u);
}

}  // namespace PromotionPopupsTest
