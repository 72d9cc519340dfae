// The buy-boosters panel over the product list: the two packs after the best deal on their
// cards, buying, the currency refresh, and the ways back to "Game".
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/UITestSupport.h"
#include "Platform/Storage/Resources.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/Products/Impl/Controller/ProductsCommands.h"
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"
#include "Project/UI/Impl/View/Common/IdleAnimationsBehaviour.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

namespace UITest {

using Engine::UI::ExtensionClass;
using Engine::UI::SceneLayerConfig;
using Project::Assets::GameAssetConfig;
using Project::BingoGame::BuyBoostersNoticeKey;
using Engine::Billing::BillingNoticeKey;
using Engine::Products::ProductDataPtr;
using namespace Project::UI::Game;

// Opens the buy panel over a real product list and the proxy that picks its packs. Tests fill the
// list, press buttons or send notices, then read the texts on the cards and what the spy caught.
class BuyBoostersTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        for (auto* asset : {&GameAssetConfig::BuyBoosters(), &GameAssetConfig::BuyBoostersMobile()}) {
            auto tree = Platform::UI::TemplateRegistry::Shared().Find("Game/" + asset->Name);
            ASSERT_TRUE(tree) << asset->Name;
            provider->sources[asset] = tree;
            store->stored[asset] = std::any(tree);
        }
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Products::ProductListProxy>(), products);
        facade->RegisterProxy<Project::BingoGame::IBoosterProductsProxy>(
            std::make_shared<Project::Products::BoosterProductsProxy>());
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        spy.Bind<std::string>(*facade, UINoticeKey::ShowScene);
        spy.Bind<ProductDataPtr>(*facade, BillingNoticeKey::Purchase);
    }
    // Unlike a plain show, this waits three frames so the cards are filled. It does not clear the
    // spy, so a test that counts notices has to do that after opening.
    void Open(const Engine::Assets::AssetConfigBase& asset = GameAssetConfig::BuyBoosters()) {
        config = std::make_unique<TestComponentConfig>(ExtensionClass::Of<BuyBoostersExtension>(), &asset,
                                                       &SceneLayerConfig::Primary());
        Show(*config);
        object = Platform::UI::FindElement(engine, asset.Name).object;
        ASSERT_TRUE(object);
        view = object->GetComponent<BuyBoostersBehaviour>();
        ASSERT_TRUE(view);
        Frames(3);
    }
    // Adds a pack, or replaces the one with the same code, which is how a price change is played.
    // Total and amount are both 8, so the cards have no old amount to strike out.
    void Pack(const std::string& code, double price, boost::json::object boosters) {
        Engine::Products::ProductData plain;
        plain.Code = code;
        plain.Total = plain.Amount = 8;
        plain.Type = "boosters";
        plain.Group = "kassa";
        plain.Price = static_cast<float>(price);
        plain.Currency = "USD";
        auto pack = std::make_shared<Project::Products::ProductBoostersData>(plain);
        // The counts come from JSON, where a number may be held as an integer or a double;
        // to_number takes either and throws for anything else.
        for (const auto& [booster, count] : boosters)
            pack->Boosters[std::string(booster)] = {0, std::string(booster), static_cast<std::int32_t>(count.to_number<double>())};
        products->SetData(code, pack);
    }
    std::string TextOf(const std::string& path) const {
        return object->Find(path)->GetComponent<Platform::UI::Text>()->VisibleText();
    }
    bool Shown(const std::string& path) const { return object->Find(path)->IsActiveSelf(); }
    // Tells whether the command that updates the booster products is bound, which should hold only
    // while the panel is open.
    bool Bound() const {
        return facade->IsCommandBound(
            BuyBoostersNoticeKey::UpdateBoosterProducts,
            Quillon::TypeKey::Of<Project::BingoGame::BuyBoostersUpdateBoosterProductsCommand>());
    }

    std::shared_ptr<Engine::Products::ProductListProxy> products =
        std::make_shared<Engine::Products::ProductListProxy>();
    std::unique_ptr<TestComponentConfig> config;
    SceneObjectPtr object;
    std::shared_ptr<BuyBoostersBehaviour> view;
};

TEST_F(BuyBoostersTest, TheCardsShowTheSecondAndThirdCheapestPacksWithTheirCategories) {
    // Added out of price order, so the order on the cards must come from sorting: a 0.99, b 2.99,
    // c 4.99, d 9.99. The cheapest is the best deal shown elsewhere, which leaves b and c for the
    // two cards.
    Pack("d", 9.99, {{"instant_win", 2}});
    Pack("b", 2.99, {{"single_daub", 5}, {"gift_box", 2}, {"double_xp", 1}});
    Pack("a", 0.99, {{"single_daub", 1}});
    Pack("c", 4.99, {{"double_daub", 3}});
    EXPECT_FALSE(Bound());
    Open();
    EXPECT_TRUE(Bound());
    EXPECT_EQ(TextOf("Card0/TxtPrice"), "2.99");
    EXPECT_EQ(TextOf("Card1/TxtPrice"), "4.99");
    EXPECT_EQ(TextOf("Card0/TxtNewAmount"), "+8");
    // Pack b holds 5 single daubs and 2 gift boxes, 7 in the basic row, and 1 double XP in the
    // advanced row. Nothing in it is unique, so that row is hidden.
    EXPECT_EQ(TextOf("Card0/RowBasic/Amount"), "+7");
    EXPECT_EQ(TextOf("Card0/RowAdvanced/Amount"), "+1");
    EXPECT_FALSE(Shown("Card0/RowUnique"));
    EXPECT_FALSE(Shown("Card0/OldAmountLine"));  // total and amount agree
    EXPECT_EQ(view->IdleAnimations()->ListAnimations.size(), 2u);

    // Removing the panel has to take its command binding along; otherwise the command would still
    // run for a panel that is gone.
    Hide(*config);
    Frames(5);
    EXPECT_FALSE(Bound());
}

TEST_F(BuyBoostersTest, ACardBuysItsProductAndACurrencyChangeRefillsTheCards) {
    Pack("a", 0.99, {{"single_daub", 1}});
    Pack("b", 2.99, {{"single_daub", 5}});
    Pack("c", 4.99, {{"double_daub", 3}});
    Open();
    spy.Clear();
    // Card1 holds the third cheapest pack, so the purchase must carry code "c".
    object->Find("Card1/BtnBuy")->GetComponent<Platform::UI::Button>()->Click();
    const auto bought = spy.On<ProductDataPtr>(BillingNoticeKey::Purchase);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]->Code, "c");
    EXPECT_EQ(spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).size(), 1u);
    EXPECT_TRUE(spy.On<std::string>(UINoticeKey::ShowScene).empty());  // the panel stays

    // Changing the list alone is not what refills the cards; the currency notice after it makes
    // them read the new price. The order by price stays the same, so c is still on the second
    // card.
    Pack("c", 5.49, {{"double_daub", 3}});
    facade->SendNotice(BillingNoticeKey::CurrencyChanged, std::string("EUR"));
    EXPECT_EQ(TextOf("Card1/TxtPrice"), "5.49");

    // Fewer than three packs: the cards keep what they show.
    products->PurgeList();
    // One pack cannot supply a second and a third, so the refill leaves the earlier 2.99 in place
    // instead of emptying the card.
    Pack("a", 0.99, {{"single_daub", 1}});
    facade->SendNotice(BillingNoticeKey::CurrencyChanged, std::string("USD"));
    EXPECT_EQ(TextOf("Card0/TxtPrice"), "2.99");
}

TEST_F(BuyBoostersTest, TheCloseButtonAndTheRoundOverBringBackTheGame) {
    Open(GameAssetConfig::BuyBoostersMobile());
    spy.Clear();
    object->Find("BtnClose")->GetComponent<Platform::UI::Button>()->Click();
    // Sent while the panel is still open, since the close button only asks for the scene. Each way
    // back asks for "Game" once, but only the button makes a click sound.
    facade->SendNotice(Project::BingoGame::PreRewardsNoticeKey::ShowRoundOver);
    EXPECT_EQ(spy.On<std::string>(UINoticeKey::ShowScene), (std::vector<std::string>{"Game", "Game"}));
    const auto sounds = spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Config, &Project::Audio::SoundConfig::Click());
}

TEST_F(BuyBoostersTest, ThePackagedCatalogueOffersItsKassaPacks) {
    const Platform::Storage::ResourceLoader resources;
    const auto text = resources.LoadText("Data/ProductList.android/ProductList.android");
    ASSERT_TRUE(text);
    products->AddToList(
        Engine::LocalStorage::FromJson<Engine::Products::ProductListProxy::Dictionary>(boost::json::parse(*text)));
    // The file holds plain records; the typed parse of a products reply makes the packs.
    facade->BindCommand<Project::Products::ParseProjectProductsCommand>(
        Engine::Products::ProductNoticeKey::ParseProducts);
    // The body is empty, so the command has nothing new to add and works on the records already in
    // the list.
    facade->SendNotice(Engine::Products::ProductNoticeKey::ParseProducts, Engine::Products::ProductsBody());
    // The typed query returns a pack only if the parse turned its plain record into a booster
    // pack, so the count of four also proves the conversion.
    const auto packs = products->GetGroupOfType<Project::Products::ProductBoostersData>("kassa");
    ASSERT_EQ(packs.size(), 4u);
    EXPECT_EQ(packs[0]->Currency, "USD");
    EXPECT_EQ(products->GetData("no_such_code"), nullptr);
    Open();
    EXPECT_EQ(TextOf("Card0/TxtPrice"), "2.99");
    EXPECT_EQ(TextOf("Card0/RowBasic/Amount"), "+7");
    EXPECT_EQ(TextOf("Card1/TxtPrice"), "4.99");
}

}  // namespace UITest
