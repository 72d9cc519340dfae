// The offer promotion popups over the game's UI: more games (banners from the settings, icons,
// the press with its address check), hump day sale and boosters super pack (slots from the
// groups, texts and prices, missing products, one buy an opening).
#include "Project/UI/ProjectUITestWorld.h"
#include "PromotionsTestSupport.h"

#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Platform/WebView/WebView.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/Promo/API/PromoCompletion.h"
#include "Project/UI/Impl/View/Popups/Promotions/OfferPromoMediators.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/LogLines.h"

#include <gmock/gmock.h>

namespace OfferPromoPopupsTest {

using namespace ProjectUITest;
using Engine::Billing::BillingNoticeKey;
using ::testing::ElementsAre;

// Drives the offer popups through the facade's notices and checks both the scene objects they
// build and the notices they send back. A test first adds a promotion, products or component
// state, then Open() shows the popup and runs frames, Part() finds its view in the layer, and
// Click() presses a button. The spy bound in SetUp() records the outgoing notices, which Clicks(),
// Completions() and Purchases() turn into plain values. Records pile up until spy.Clear(), so a
// test that opens a popup repeatedly must clear them or expect the earlier entries too.
class OfferPromoTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // The banner template is entered by hand under the address of its asset config, so the
        // provider has something to give when the more games popup builds its banners.
        provider->sources[&Project::Assets::PopupAssetConfig::MoreGamesItemElement()] =
            Platform::UI::TemplateRegistry::Shared().Find("Popups/MoreGamesItemElement");
        // The type named in a binding is the one that On() is later called with for the same
        // notice, so the two must be changed together.
        spy.Bind<Engine::Products::ProductDataPtr>(*facade, BillingNoticeKey::Purchase);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::RemoveComponentState);
        spy.Bind<Engine::Assets::AssetRequestNotice>(*facade, Engine::Assets::AssetNoticeKey::AssetRequest);
        spy.Bind<std::string>(*facade, Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl);
        spy.Bind<Project::Promo::CompleteNoticePtr>(*facade, Engine::Promo::PromoNoticeKey::CompleteActivePromos);
    }
    void TearDown() override {
        Platform::WebView::UrlOpenerSlot::Reset();
        World::TearDown();
    }

    // Ten frames are run to bring the popup up. A test that has to act before the first frame
    // sends ShowPopup itself, as the last play mobile test does.
    void Open(const PopupConfig& config, int frames = 10) {
        facade->SendNotice(UINoticeKey::ShowPopup, config.AsPopup());
        Frames(frames);
    }
    // An empty path gives the popup's root object. Dead children are skipped, so a popup that has
    // been closed and opened again is found by its new view. The first live match decides: if the
    // path is not under it, the result is null and no other child is tried.
    std::shared_ptr<Platform::SceneObject> Part(const PopupConfig& config, const std::string& path) const {
        for (const auto& child : config.AsPopup()->Layer()->Container()->Children())
            // The more games popup's asset is its group; its view keeps the popup's name.
            if (child->IsAlive() && (child->Name() == config.Asset()->GetName() || child->Name() == "MoreGamesPromo"))
                return path.empty() ? child : child->Find(path);
        return nullptr;
    }
    std::string TextOf(const PopupConfig& config, const std::string& path) const {
        auto part = Part(config, path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    // Activity is asked through the whole hierarchy, so a part under a hidden slot counts as
    // hidden. A part that is not found gives false as well.
    bool Active(const PopupConfig& config, const std::string& path) const {
        auto part = Part(config, path);
        return part && part->IsActiveInHierarchy();
    }
    // The button's event is invoked directly and not through Click(), so a press reaches the
    // popup's handler even while the popup is hiding. The tests for a second press depend on this.
    // ASSERT_TRUE leaves this helper alone when the part is missing, and the calling test goes on
    // with its next line.
    void Click(const PopupConfig& config, const std::string& path) {
        auto part = Part(config, path);
        ASSERT_TRUE(part) << path;
        part->GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    }
    // Sounds are told apart by the address of their config, so requests for other sounds do not
    // count.
    std::size_t Clicks() const {
        std::size_t n = 0;
        for (const auto& sound : spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request))
            if (sound.Config == &Project::Audio::SoundConfig::Click()) ++n;
        return n;
    }
    // A null notice is kept as "<null>" and not skipped, so it shows up as a mismatch in the
    // expected list.
    std::vector<std::string> Completions() const {
        std::vector<std::string> codes;
        for (const auto& notice :
             spy.On<Project::Promo::CompleteNoticePtr>(Engine::Promo::PromoNoticeKey::CompleteActivePromos))
            codes.push_back(notice ? notice->PromoCode : "<null>");
        return codes;
    }
    std::vector<std::string> Purchases() const {
        std::vector<std::string> codes;
        for (const auto& product : spy.On<Engine::Products::ProductDataPtr>(BillingNoticeKey::Purchase))
            codes.push_back(product && product->Code ? *product->Code : "<none>");
        return codes;
    }
    // The options proxy is replaced as a whole, the old one removed before the new one takes its
    // key. Nothing sets it back within a test, so cases for a phone have to come after the others.
    void RunOnMobile() {
        Engine::App::ApplicationOptions options;
        options.IsMobilePlatform = true;
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
    }
};

// ---- more games ----

class MoreGamesPromoTest : public OfferPromoTest {
protected:
    const PopupConfig& Config() const { return PopupConfig::MoreGamesPromo(); }
    // Gives the live children in scene order, so the result can be compared position by position
    // with the settings. It is empty when the popup or its banner root is not there.
    std::vector<std::shared_ptr<Platform::SceneObject>> BannerViews() const {
        std::vector<std::shared_ptr<Platform::SceneObject>> views;
        if (auto root = Part(Config(), "Window/Banners"))
            for (const auto& child : root->Children())
                if (child->IsAlive()) views.push_back(child);
        return views;
    }
    // The component is dereferenced without a check, so the view has to be a banner. The reference
    // is good for as long as the view keeps its component.
    static Project::UI::MoreGamesItemElementBehaviour& Banner(const std::shared_ptr<Platform::SceneObject>& view) {
        return *view->GetComponent<Project::UI::MoreGamesItemElementBehaviour>();
    }
    // Plays the asset loader's part by sending the icon's completed notice. The test thus decides
    // when an answer comes and what it holds, including something that is not a texture.
    void Arrive(Engine::Assets::AssetConfigBase& icon, std::any asset) {
        facade->SendNotice(icon.CompletedNoticeKey(), Engine::Assets::AssetResponseNotice{&icon, std::move(asset)});
    }
    static std::shared_ptr<Platform::Scene::Texture2D> Texture() {
        return std::make_shared<Platform::Scene::Texture2D>(4, 4);
    }
};

// Entries of the array keep their place even when they are unusable: null and an entry without
// "banner" each give a banner with an empty name, so four entries give four views. Settings whose
// "banners" is an object, or is missing, give no views.
TEST_F(MoreGamesPromoTest, TheBannersComeFromTheSettingsInOrderAndOddShapesGiveNone) {
    struct Case {
        const char* settings;
        std::vector<std::string> names;  // the banners' icon names, in order
    };
    const Case cases[] = {
        {"", {}},
        {R"({"other": 1})", {}},
        {R"({"banners": {"banner": "moor_farm.png"}})", {}},
        {R"({"banners": [{"banner": "moor_farm.png", "url": "https://a.example/"}, null, {"url": 7},
                         {"banner": "moor_slots.png"}]})",
         {"moor_farm.png", "", "", "moor_slots.png"}},
    };
    // One world serves all the cases, so each round closes its popup. The assertion at the end
    // stops the loop if the popup is still up, because the next round would otherwise read the old
    // banners.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        PromotionsTest::AddPromo(*facade, "more_games", c.settings);
        Open(Config());
        std::vector<std::string> names;
        for (const auto& view : BannerViews()) names.push_back(Banner(view).ElementName);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(TestSupport::CountLines(Lines(), "", "E"), 0u);
        facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(Config().AsPopup()));
        Frames(10);
        ASSERT_FALSE(IsShown(Config()));
    }
}

// Four banners lead to three requests. The unknown name has no icon to ask for, while the name
// used twice is asked for twice, although a single arrival then fills just the first of the two.
TEST_F(MoreGamesPromoTest, OnlyKnownIconsAreAskedForAndAnIconGoesToTheFirstBannerOfItsName) {
    PromotionsTest::AddPromo(*facade, "more_games", R"({"banners": [
        {"banner": "moor_farm.png", "url": "https://a.example/"}, {"banner": "unknown.png", "url": ""},
        {"banner": "moor_farm.png", "url": "https://b.example/"}, {"banner": "moor_slots.png"}]})");
    Open(Config());
    std::vector<std::string> asked;
    for (const auto& request : spy.On<Engine::Assets::AssetRequestNotice>(Engine::Assets::AssetNoticeKey::AssetRequest)) {
        // The popup may ask for other assets too, so the list keeps the .png names. Both flags are
        // part of the filter: an icon requested without saving or without the cache would drop
        // out, and the expected list would not match.
        if (request.Config && request.Config->Name.ends_with(".png") && request.NeedToSave && request.TryLoadFromCache)
            asked.push_back(request.Config->Name);
    }
    EXPECT_THAT(asked, ElementsAre("moor_farm.png", "moor_farm.png", "moor_slots.png"));
    const auto views = BannerViews();
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[0]->Name(), "MoreGamesItemElement");
    EXPECT_EQ(Banner(views[1]).ElementName, "unknown.png");
    Arrive(Project::Assets::MoreGamesAssetConfig::MoorFarm(), Texture());
    // The answer carries a string where a texture is expected, and the banner must stay without an
    // icon.
    Arrive(Project::Assets::MoreGamesAssetConfig::MoorSlots(), std::string("not a texture"));
    EXPECT_TRUE(Banner(views[0]).HasIcon());
    EXPECT_FALSE(Banner(views[1]).HasIcon());
    EXPECT_FALSE(Banner(views[2]).HasIcon());  // two of one name: the first only
    EXPECT_FALSE(Banner(views[3]).HasIcon());
    // Removal forgets the handlers: a late icon finds nobody, and the views are gone.
    facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(Config().AsPopup()));
    Frames(10);
    ASSERT_FALSE(IsShown(Config()));
    // `views` shares ownership of the scene objects, so they can still be asked whether they are
    // alive after the popup has removed them.
    for (const auto& view : views) EXPECT_FALSE(view->IsAlive());
    EXPECT_EQ(spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::RemoveComponentState).size(), 1u);
    Arrive(Project::Assets::MoreGamesAssetConfig::MoorFarm(), Texture());
}

// The two platforms differ in what an unusable address leads to. Off the phone, one OpenUrl notice
// goes out with an empty string, written {""} in the table. On the phone the opener is called
// directly, and a refused address leads to no call, written {}. The promotion is completed and the
// popup closes in all five cases.
TEST_F(MoreGamesPromoTest, APressOpensTheCheckedAddressCompletesOnceAndCloses) {
    struct Case {
        bool mobile;
        const char* url;
        std::vector<std::string> sent;    // OpenUrl notices
        std::vector<std::string> opened;  // the platform opener
    };
    const Case cases[] = {
        {false, "https://games.example/solitaire", {"https://games.example/solitaire"}, {}},
        {false, "", {""}, {}},                     // empty: passed on, the command logs it
        {false, "javascript:alert(1)", {""}, {}},  // refused: treated as empty
        // On a phone from here on.
        {true, "https://games.example/solitaire", {}, {"https://games.example/solitaire"}},
        {true, "intent://x#Intent;end", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The records of the round before must go, since each round expects exactly one completion
        // and one click sound.
        spy.Clear();
        // A new opener for each round starts with an empty list of opened addresses.
        auto opener = std::make_shared<Platform::WebView::StandInUrlOpener>();
        Platform::WebView::UrlOpenerSlot::Set(opener);
        if (c.mobile) RunOnMobile();
        // The address is pasted into the JSON text as it is, so the table's addresses must not
        // contain quotes or backslashes.
        PromotionsTest::AddPromo(*facade, "more_games",
                                 std::string(R"({"banners": [{"banner": "moor_farm.png", "url": ")") + c.url +
                                     R"("}, {"banner": "moor_slots.png", "url": "https://other.example/"}]})");
        Open(Config());
        const auto views = BannerViews();
        ASSERT_EQ(views.size(), 2u);
        Banner(views[0]).PlayClick();
        // The second banner has a valid address of its own, so a press that got through would show
        // up in the sent or opened list as well as in the two counts below.
        Banner(views[1]).PlayClick();  // while hiding: nothing more
        EXPECT_EQ(spy.On<std::string>(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl), c.sent);
        EXPECT_EQ(opener->OpenedUrls(), c.opened);
        EXPECT_THAT(Completions(), ElementsAre("MoreGames"));
        EXPECT_EQ(Clicks(), 1u);
        Frames(10);
        EXPECT_FALSE(IsShown(Config()));
    }
}

// ---- hump day sale and boosters super pack ----

// A product of `group` under its own code: a pack (tickets and boosters), or tickets alone.
void AddOffer(Quillon::Patterns::Facade& facade, const std::string& code, const std::string& group, float price,
              float priceOld, std::int32_t tickets, std::map<std::string, std::int32_t> boosters,
              const std::string& currency = "USD", bool creditsOnly = false) {
    // `plain` holds what the product and its parts have in common. The pack, its credits and its
    // boosters are all built from it, so fields have to be filled in before the first of them is
    // made.
    Engine::Products::ProductData plain;
    plain.Code = code;
    plain.Group = group;
    plain.Price = price;
    plain.PriceOld = priceOld;
    plain.Currency = currency;
    plain.Enabled = true;
    // A tickets product keeps its count in its own Amount and has no parts, so `boosters` is
    // ignored on this path.
    if (creditsOnly) {
        plain.Type = Project::Products::ProductType::Credits;
        plain.Amount = tickets;
        ShopTest::Catalogue(facade)->SetData(code, std::make_shared<Project::Products::ProductCreditsData>(plain));
        return;
    }
    plain.Type = Project::Products::ProductType::Pack;
    auto pack = std::make_shared<Project::Products::ProductPackData>(plain);
    // The pack's tickets are a product inside it, and the count goes into that inner product's
    // Amount, not into the pack's own.
    pack->Credits = std::make_shared<Project::Products::ProductCreditsData>(plain);
    pack->Credits->Amount = tickets;
    pack->Boosters = std::make_shared<Project::Products::ProductBoostersData>(plain);
    for (const auto& [booster, amount] : boosters)
        pack->Boosters->Boosters[booster] = Project::Users::PlayerBoosterData{0, booster, amount};
    ShopTest::Catalogue(facade)->SetData(code, pack);
}

class HumpDaySalePromoTest : public OfferPromoTest {
protected:
    const PopupConfig& Config() const { return PopupConfig::HumpDaySalePromo(); }
    std::string Slot(int i, const std::string& part) const {
        return TextOf(Config(), "Window/Slot" + std::to_string(i) + "/" + part);
    }
    // Reading the saving changes the open popup: the label keeps the test's term afterwards, so
    // its usual wording is gone until something sets it again.
    std::string Save(int i) const {
        auto part = Part(Config(), "Window/Slot" + std::to_string(i) + "/TxtSave");
        auto localize = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        if (!localize) return "<none>";
        // No terms are loaded here: a term of the two parameters shows what they hold.
        localize->SetTerm("{CURRENCY}|{AMOUNT}");
        return part->GetComponent<Platform::UI::Text>()->Content();
    }
};

TEST_F(HumpDaySalePromoTest, EachSlotShowsItsProductInCatalogueOrder) {
    AddOffer(*facade, "hds_a", "hump_day_sale", 4.99f, 9.99f, 500, {{"double_daub", 3}, {"instant_win", 2}});
    AddOffer(*facade, "hds_b", "hump_day_sale", 1.99f, 4.99f, 200, {{"single_daub", 4}});
    AddOffer(*facade, "hds_c", "hump_day_sale", 0.99f, 1.99f, 90, {}, "EUR", true);
    AddOffer(*facade, "other", "kassa", 0.5f, 1, 1, {{"double_daub", 99}});
    Open(Config());
    struct Row {
        const char *tickets, *doubleDaub, *instantWin, *price, *priceOld, *save;
    };
    const Row rows[] = {
        {"500", "3", "2", "USD 4.99", "USD 9.99", "USD|5"},
        {"200", "0", "0", "USD 1.99", "USD 4.99", "USD|3"},  // only single_daub: template texts; 3, not 2.9999998
        {"90", "0", "0", "EUR 0.99", "EUR 1.99", "EUR|1"},   // a tickets product is its own tickets
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i, "TxtTickets"), rows[i].tickets);
        EXPECT_EQ(Slot(i, "TxtDoubleDaub"), rows[i].doubleDaub);
        EXPECT_EQ(Slot(i, "TxtInstantWin"), rows[i].instantWin);
        // The slot's number appears twice in the path, in the slot's name and again in its
        // button's name.
        EXPECT_EQ(Slot(i, "BtnHumpDayBuy" + std::to_string(i) + "/TxtPrice"), rows[i].price);
        EXPECT_EQ(Slot(i, "TxtPriceOld"), rows[i].priceOld);
        EXPECT_EQ(Save(i), rows[i].save);
    }
}

// With two products for three slots, the last slot is hidden. The first press decides which
// product is bought, and the guard against a second one lasts for one opening, so the popup sells
// again after it is reopened.
TEST_F(HumpDaySalePromoTest, ABuyRunsOnceAnOpeningAndFewerProductsHideTheirSlots) {
    AddOffer(*facade, "hds_a", "hump_day_sale", 4.99f, 9.99f, 500, {});
    AddOffer(*facade, "hds_b", "hump_day_sale", 1.99f, 4.99f, 200, {});
    Open(Config());
    EXPECT_TRUE(Active(Config(), "Window/Slot1"));
    EXPECT_FALSE(Active(Config(), "Window/Slot2"));
    // Slot 1 is pressed first so that the expected code, hds_b, also shows that the button's own
    // slot was used and not simply the first product.
    Click(Config(), "Window/Slot1/BtnHumpDayBuy1");
    Click(Config(), "Window/Slot0/BtnHumpDayBuy0");  // pressed again while hiding
    EXPECT_THAT(Purchases(), ElementsAre("hds_b"));
    EXPECT_EQ(Clicks(), 1u);
    Frames(10);
    EXPECT_FALSE(IsShown(Config()));
    // The completion row stays bound for the purchase result.
    EXPECT_TRUE(facade->IsCommandBound(Project::Promo::PromoCompleteNoticeKey::HumpDaySalePromoComplete,
                                       Quillon::TypeKey::Of<Project::Promo::HumpDaySalePromoCompleteCommand>()));
    // Opened again: one buy again. An empty group hides every slot.
    spy.Clear();
    Open(Config());
    Click(Config(), "Window/Slot0/BtnHumpDayBuy0");
    EXPECT_THAT(Purchases(), ElementsAre("hds_a"));
    Frames(10);
    // The catalogue is emptied while the popup is closed, so the next opening has to read the
    // group afresh and not reuse the products it showed before.
    ShopTest::Catalogue(*facade)->PurgeList();
    Open(Config());
    for (const char* slot : {"Window/Slot0", "Window/Slot1", "Window/Slot2"}) EXPECT_FALSE(Active(Config(), slot));
}

class BoostersSuperPackPromoTest : public OfferPromoTest {
protected:
    const PopupConfig& Config() const { return PopupConfig::BoostersSuperPackPromo(); }
    std::string Slot(int i, const std::string& part) const {
        return TextOf(Config(), "Window/Slot" + std::to_string(i) + "/" + part);
    }
    // Works as Save() does, with a term made of the currency alone. If the popup has set no
    // currency, the placeholder itself comes back, which is what the test with an empty group
    // looks for.
    std::string Note() const {
        auto part = Part(Config(), "Window/TxtPriceNote");
        auto localize = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        if (!localize) return "<none>";
        localize->SetTerm("{CURRENCY}");
        return part->GetComponent<Platform::UI::Text>()->Content();
    }
};

// The ticket text "+1500" equals the sum of the amounts in bsp_a: 10 + 5 + 1485. The products have
// different currencies, so the note's "USD" can come from bsp_a, the first of them, but not from
// bsp_c.
TEST_F(BoostersSuperPackPromoTest, TheSlotsShowTheGroupsBoosterProductsAndTheFirstCurrency) {
    ShopTest::AddBoosters(*facade, "bsp_a", "boosters_super_pack", 19.99f, {{"double_daub", 10}, {"instant_win", 5},
                                                                            {"single_daub", 1485}});
    ShopTest::AddBoosters(*facade, "bsp_b", "boosters_super_pack", 9.99f, {{"single_daub", 20}});
    // This pack shares the group and is added before bsp_c. If it were given a slot, bsp_c would
    // no longer be in slot 2, and both the price and the purchase expected there would be wrong.
    AddOffer(*facade, "bsp_pack", "boosters_super_pack", 1, 2, 100, {});  // not a booster product
    ShopTest::AddBoosters(*facade, "bsp_c", "boosters_super_pack", 123456.78f, {{"double_daub", 1}});
    // AddBoosters is given no currency here, so the currency is set afterwards on the product that
    // the catalogue holds.
    ShopTest::Catalogue(*facade)->GetData("bsp_c")->Currency = "EUR";
    ShopTest::Catalogue(*facade)->GetData("bsp_a")->Currency = "USD";
    Open(Config());
    EXPECT_EQ(Slot(0, "TxtDoubleDaub"), "x10");
    EXPECT_EQ(Slot(0, "TxtInstantWin"), "x5");
    EXPECT_EQ(Slot(0, "TxtTickets"), "+1500");
    EXPECT_EQ(Slot(0, "BtnSuperPackBuy0/TxtPrice"), "19.99");
    EXPECT_EQ(Slot(1, "TxtDoubleDaub"), "0");  // no such booster: the template's text
    // The price is shown with seven significant digits: 123456.78 becomes 123456.8, while 19.99
    // above is short enough to keep both decimals.
    EXPECT_EQ(Slot(2, "BtnSuperPackBuy2/TxtPrice"), "123456.8");
    EXPECT_EQ(Note(), "USD");
    Click(Config(), "Window/Slot2/BtnSuperPackBuy2");
    Click(Config(), "Window/Slot2/BtnSuperPackBuy2");
    EXPECT_THAT(Purchases(), ElementsAre("bsp_c"));
}

// The two halves cover products missing at different times. With none at opening, the slot is
// hidden and the note keeps its placeholder. With the product gone between opening and press, the
// slot is still on screen, so the press sends a Purchase notice without a product and the popup
// closes as usual.
TEST_F(BoostersSuperPackPromoTest, AnEmptyGroupKeepsTheNoteAndABuyOfAVanishedProductSendsNone) {
    Open(Config());
    EXPECT_EQ(Note(), "{CURRENCY}");
    EXPECT_FALSE(Active(Config(), "Window/Slot0"));
    facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(Config().AsPopup()));
    Frames(10);
    ShopTest::AddBoosters(*facade, "bsp_a", "boosters_super_pack", 19.99f, {{"double_daub", 10}});
    Open(Config());
    // The purge comes after Open(), so the slot has already been filled when its product
    // disappears.
    ShopTest::Catalogue(*facade)->PurgeList();
    Click(Config(), "Window/Slot0/BtnSuperPackBuy0");
    EXPECT_THAT(Purchases(), ElementsAre("<none>"));
    Frames(10);
    EXPECT_FALSE(IsShown(Config()));
}

// ---- out of tickets ----

class OutOfTicketsTest : public OfferPromoTest {
protected:
    // The base's setup has to come first, since the routines object is created in the world's
    // engine and the two extra bindings need its facade and spy.
    void SetUp() override {
        OfferPromoTest::SetUp();
        // The popup put aside by the shop queues itself again on a timer, which runs on the routines.
        Engine::Utils::AsyncCall::Initialize(engine.CreateObject("Routines")->AddComponent<Platform::Component>());
        spy.Bind<std::int32_t>(*facade, Project::BingoGame::BingoGameNoticeKey::BuyCards);
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
    }
    const PopupConfig& Config() const { return PopupConfig::OutOfTickets(); }
    // The count is stored before the popup is shown because the popup reads it when it opens. No
    // value leaves the state unset, which is a different case from a stored 0, though both are
    // expected to show "0".
    void OpenWith(std::optional<std::int32_t> count) {
        if (count) states->SetComponentState(Config().AsPopup(), "BuyCardsCount", *count);
        Open(Config());
    }
    // Timers and routines are static and run on a component of this world's engine, so they are
    // reset before the base takes the world down.
    void TearDown() override {
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        OfferPromoTest::TearDown();
    }
    std::vector<std::int32_t> Bought() const {
        return spy.On<std::int32_t>(Project::BingoGame::BingoGameNoticeKey::BuyCards);
    }
};

// The number shown is the real count, while the card pictures stop at three. A count of 2 shows
// "2" with Card0 and Card1, and a count of 5 shows "5" with the same three cards as a count of 3.
// At 0 the whole play offer is hidden, together with the word that joins it to the shop's.
TEST_F(OutOfTicketsTest, TheCountShowsThePlayOfferAndUpToThreeCards) {
    struct Case {
        std::optional<std::int32_t> count;
        const char* shown;
        bool join, card1, card2, card3;
    };
    const Case cases[] = {
        {std::nullopt, "0", false, false, false, false}, {0, "0", false, false, false, false},
        {1, "1", true, true, false, false},              {2, "2", true, true, true, false},
        {3, "3", true, true, true, true},                {5, "5", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        OpenWith(c.count);
        EXPECT_EQ(TextOf(Config(), "Window/PlaySlot/TxtCardsCount"), c.shown);
        EXPECT_EQ(Active(Config(), "Window/TxtOr"), c.join);
        EXPECT_EQ(Active(Config(), "Window/PlaySlot"), c.join);
        EXPECT_EQ(Active(Config(), "Window/PlaySlot/Card0"), c.card1);
        EXPECT_EQ(Active(Config(), "Window/PlaySlot/Card1"), c.card2);
        EXPECT_EQ(Active(Config(), "Window/PlaySlot/Card2"), c.card3);
        Click(Config(), "Window/BtnOutOfTicketsClose");
        Frames(10);
        ASSERT_FALSE(IsShown(Config()));
        // The state is read once and dropped with the popup.
        EXPECT_EQ(states->GetComponentState<std::int32_t>(Config().AsPopup(), "BuyCardsCount"), 0);
    }
    // All the rounds closed the popup with its close button, including those with cards on offer,
    // so none of them may have asked for cards.
    EXPECT_TRUE(Bought().empty());
}

// The checks before and after the frames fix the order: the press alone sends nothing, and the
// request for 5 cards follows once the popup is off the screen.
TEST_F(OutOfTicketsTest, PlayAsksForTheCardsOnlyAfterThePopupHasGone) {
    OpenWith(5);
    Click(Config(), "Window/PlaySlot/BtnOutOfTicketsPlay");
    EXPECT_EQ(Clicks(), 2u);  // play's own, then the close action's
    EXPECT_TRUE(Bought().empty());  // still on screen, hiding
    Frames(10);
    EXPECT_FALSE(IsShown(Config()));
    EXPECT_THAT(Bought(), ElementsAre(5));
    // Opened again without playing: nothing more.
    OpenWith(2);
    Click(Config(), "Window/BtnOutOfTicketsClose");
    Frames(10);
    // The spy was not cleared, so the single 5 is still the one from the first opening. A play
    // request left over from it, or one for the 2 cards, would be a second entry.
    EXPECT_THAT(Bought(), ElementsAre(5));
}

TEST_F(OutOfTicketsTest, TheShopOpensOverThePopupAndClosingBothAsksForNothing) {
    OpenWith(3);
    Click(Config(), "Window/ShopSlot/BtnOutOfTicketsShop");
    const auto shop = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab);
    // The size is asserted because the next lines index the list, and an empty one must end the
    // test here.
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_EQ(shop[0].Config, TabbedPopupConfig::Shop().AsPopup());
    EXPECT_EQ(shop[0].TabName, "Tickets");
    EXPECT_EQ(Clicks(), 1u);
    Frames(10);
    // Put aside by the shop, the popup waits behind it with its count and comes back when the
    // shop closes; closing it then asks for no cards.
    EXPECT_FALSE(IsShown(Config()));
    facade->SendNotice(UINoticeKey::HideUIComponent,
                       static_cast<const Engine::UI::UIComponentConfigBase*>(TabbedPopupConfig::Shop().AsPopup()));
    Frames(10);
    ASSERT_TRUE(IsShown(Config()));
    // Being put aside is not the same as being closed: the count is still there when the popup
    // returns, whereas the close below resets it to 0.
    EXPECT_EQ(TextOf(Config(), "Window/PlaySlot/TxtCardsCount"), "3");
    Click(Config(), "Window/BtnOutOfTicketsClose");
    Frames(10);
    EXPECT_EQ(states->GetComponentState<std::int32_t>(Config().AsPopup(), "BuyCardsCount"), 0);
    EXPECT_FALSE(IsShown(Config()));
    EXPECT_TRUE(Bought().empty());
}

// ---- new quests ----

// Answers the condition query with the quests 1 to 3 allowed.
class ThreeAllowed : public Quillon::Patterns::CustomCommand<std::shared_ptr<Project::Quests::QuestConditionNotice>> {
public:
    // The answer is written into the query itself. The sender holds the same shared notice, so it
    // finds the quests in AllowedList once the command has run.
    void Execute(const std::shared_ptr<Project::Quests::QuestConditionNotice>& query) override {
        for (std::int32_t id : {1, 2, 3}) {
            Project::Quests::QuestData quest;
            quest.Id = id;
            query->AllowedList.push_back(quest);
        }
    }
};

class NewQuestsPromoTest : public OfferPromoTest {
protected:
    void SetUp() override {
        OfferPromoTest::SetUp();
        // The proxy is registered under the interface's key and fetched with that key as its
        // concrete type, because SetRecords() needs the setter of the concrete class.
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        spy.Bind<Project::Promo::CompleteNoticePtr>(*facade, Engine::Promo::PromoNoticeKey::CompleteIfActivePromo);
        // This binding also records the notice that Open() sends, so a test that looks at the
        // popups shown has to clear the spy after opening.
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::ShowPopup);
    }
    const PopupConfig& Config() const { return PopupConfig::NewQuestsPromo(); }
    // Records of quests by id: {awarded, expired}.
    void SetRecords(std::map<std::int32_t, std::pair<bool, bool>> records) {
        // A new map is built on each call and replaces the player's old one, so no record from an
        // earlier case stays behind.
        auto quests = std::make_shared<Project::Users::QuestMap>();
        for (const auto& [id, flags] : records) {
            Project::Users::ProjectPlayerQuestData record;
            record.QuestId = id;
            record.Awarded = flags.first;
            record.Expired = flags.second;
            quests->try_emplace(id, record);
        }
        player->SetQuests(quests);
    }
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
};

// In the third case quest 1 has no record and quest 2 expired without an award, so both count,
// while quest 3 is still running: the counter shows 2. In the fourth case quest 1 has expired too,
// but its award rules it out, and with quest 2 awarded and quest 3 running the counter shows 0.
TEST_F(NewQuestsPromoTest, TheCounterCountsAllowedQuestsWithoutARecordOrExpiredWithoutAward) {
    struct Case {
        const char* name;
        bool allowed;
        std::map<std::int32_t, std::pair<bool, bool>> records;
        const char* shown;
    };
    const Case cases[] = {
        {"none allowed", false, {}, "0"},
        {"none started", true, {}, "3"},
        {"new, expired, running", true, {{2, {false, true}}, {3, {false, false}}}, "2"},
        {"awarded and expired", true, {{1, {true, true}}, {2, {true, false}}, {3, {false, false}}}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this command nothing adds to the query's list, so the first case stands for a
        // player who is allowed no quests.
        if (c.allowed) facade->BindCommand<ThreeAllowed>(Project::Quests::QuestNoticeKey::CheckQuestConditions);
        SetRecords(c.records);
        Open(Config());
        EXPECT_EQ(TextOf(Config(), "Window/Counter/TxtCounter"), c.shown);
        Click(Config(), "Window/BtnNewQuestsClose");
        Frames(10);
        ASSERT_FALSE(IsShown(Config()));
        // The command is taken off after each round because the next round binds it again.
        facade->UnbindCommand(Project::Quests::QuestNoticeKey::CheckQuestConditions, Quillon::TypeKey::Of<ThreeAllowed>());
    }
}

TEST_F(NewQuestsPromoTest, GetStartedOpensTheAvailableQuestsAndCompletesEvenWithNoQuests) {
    Open(Config());
    EXPECT_EQ(TextOf(Config(), "Window/Counter/TxtCounter"), "0");
    // Drops the ShowPopup notice of the opening itself, so that the list below holds just what the
    // button sent.
    spy.Clear();
    Click(Config(), "Window/BtnNewQuestsGetStarted");
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::ShowPopup),
              std::vector<const Engine::UI::PopupConfigBase*>{PopupConfig::AvailableQuests().AsPopup()});
    const auto completed = spy.On<Project::Promo::CompleteNoticePtr>(Engine::Promo::PromoNoticeKey::CompleteIfActivePromo);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]->PromoCode, "new_quests_available");
    Frames(10);
    EXPECT_FALSE(IsShown(Config()));
}

// ---- buy boosters ----

class BuyBoostersPromoTest : public OfferPromoTest {
protected:
    void SetUp() override {
        OfferPromoTest::SetUp();
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
    }
    const PopupConfig& Config() const { return PopupConfig::BuyBoostersPromo(); }
    // Asks for one exact pair of notice and command. The pair has to outlive the popup, as the
    // purchase is made later in the shop.
    bool CompletionBound() const {
        return facade->IsCommandBound(Project::Promo::PromoCompleteNoticeKey::BuyBoostersPromoComplete,
                                      Quillon::TypeKey::Of<Project::Promo::BuyBoostersPromoCompleteCommand>());
    }
};

// The second round starts with the shop already open at another tab. The refill must still send
// its own notice for "Boosters" and hide the popup, and not take the open shop as a reason to do
// nothing.
TEST_F(BuyBoostersPromoTest, RefillOpensTheShopAtBoostersAndHidesEvenOverAnOpenShop) {
    for (bool shopOpen : {false, true}) {
        SCOPED_TRACE(shopOpen);
        spy.Clear();
        if (shopOpen) {
            facade->SendNotice(UINoticeKey::ShowPopupAtTab,
                               Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Shop().AsPopup(), "Tickets"});
            Frames(10);
            // The notice that the test has just sent to open the shop is recorded like the popup's
            // own. Without this second clearing the list would hold two entries.
            spy.Clear();
        }
        Open(Config());
        Click(Config(), "Window/BtnBuyBoostersRefill");
        const auto shop = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab);
        ASSERT_EQ(shop.size(), 1u);
        EXPECT_EQ(shop[0].Config, TabbedPopupConfig::Shop().AsPopup());
        EXPECT_EQ(shop[0].TabName, "Boosters");
        EXPECT_EQ(Clicks(), 1u);
        Frames(10);
        EXPECT_FALSE(IsShown(Config()));
        EXPECT_TRUE(CompletionBound());
    }
}

TEST_F(BuyBoostersPromoTest, ClosingWithoutRefillKeepsTheCompletionBound) {
    Open(Config());
    Click(Config(), "Window/BtnBuyBoostersClose");
    Frames(10);
    EXPECT_FALSE(IsShown(Config()));
    EXPECT_TRUE(spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab).empty());
    EXPECT_TRUE(CompletionBound());
}

// ---- play mobile ----

class PlayMobilePromoTest : public OfferPromoTest {
protected:
    const PopupConfig& Config() const { return PopupConfig::PlayMobilePromo(); }
    std::vector<std::string> Opened() const {
        return spy.On<std::string>(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl);
    }
};

// The buttons are named after platforms, the settings after stores: "android" reads "googleplay",
// "ios" reads "appstore" and "amazon" reads the key of the same name. A missing key, missing
// settings or a refused address still sends one notice, with an empty address, and the promotion
// is completed as usual.
TEST_F(PlayMobilePromoTest, EachStoreButtonOpensItsSettingsKeyCompletesAndHidesWithoutAClick) {
    struct Case {
        const char* button;
        const char* settings;
        const char* opened;
    };
    const Case cases[] = {
        {"android", R"({"googleplay": "https://play.example/h", "appstore": "https://apps.example/h"})",
         "https://play.example/h"},
        {"ios", R"({"googleplay": "https://play.example/h", "appstore": "itms-apps://apps.example/h"})",
         "itms-apps://apps.example/h"},
        {"amazon", R"({"amazon": "amzn://apps/android?p=h"})", "amzn://apps/android?p=h"},
        {"android", R"({"appstore": "https://apps.example/h"})", ""},  // the key is missing
        {"android", "", ""},                                            // no settings
        {"android", R"j({"googleplay": "javascript:alert(1)"})j", ""},   // refused: sent as empty
        {"ios", R"({"appstore": "file:///etc/passwd"})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.settings);
        spy.Clear();
        PromotionsTest::AddPromo(*facade, "play_mobile", c.settings);
        Open(Config());
        Click(Config(), std::string("Window/Stores/") + c.button);
        EXPECT_THAT(Opened(), ElementsAre(c.opened));
        EXPECT_THAT(Completions(), ElementsAre("PlayMobile"));
        // These buttons make no click sound, unlike those of the other popups tested here.
        EXPECT_EQ(Clicks(), 0u);
        Frames(10);
        EXPECT_FALSE(IsShown(Config()));
    }
}

// A press that leads nowhere must not use up the popup. Without the promotion it stays open until
// its close button is pressed, and after two unknown store names it still accepts a known one.
TEST_F(PlayMobilePromoTest, AnUnknownButtonOrAMissingPromotionDoesNothingAndLeavesItOpen) {
    Open(Config());  // "play_mobile" is not in the list
    Click(Config(), "Window/Stores/android");
    Frames(10);
    EXPECT_TRUE(IsShown(Config()));
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(Completions().empty());
    Click(Config(), "Window/BtnPlayMobileClose");
    Frames(10);
    ASSERT_FALSE(IsShown(Config()));
    PromotionsTest::AddPromo(*facade, "play_mobile", R"({"googleplay": "https://play.example/h"})");
    // The notice is sent without Open(), because the settings have to change before the first
    // frame has run.
    facade->SendNotice(UINoticeKey::ShowPopup, Config().AsPopup());
    // The settings were copied at registration: a later change does not reach the open popup.
    PromotionsTest::AddPromo(*facade, "play_mobile", R"({"googleplay": "https://other.example/"})");
    Frames(10);
    // The scene keeps the component alive, so the plain pointer is good while the popup is open.
    // The view is called directly because the names tried below are not among the store buttons
    // used by these tests.
    auto* view = Part(Config(), "")->GetComponent<Project::UI::PlayMobileBehaviour>().get();
    ASSERT_TRUE(view);
    view->OnClickBtnStore("windows");
    view->OnClickBtnStore("");
    EXPECT_TRUE(Opened().empty());
    view->OnClickBtnStore("android");
    // The address is the one from the settings in place when the popup was shown. The single entry
    // also shows that the two unknown names sent nothing.
    EXPECT_THAT(Opened(), ElementsAre("https://play.example/h"));
}

}  // namespace OfferPromoPopupsTest
