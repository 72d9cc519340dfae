// The product cards on the buy-boosters panel's shipped card: amounts and bonus, category rows,
// top labels, the price form and the appearance.
#include "Platform/UI/Core/UI.h"
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"
#include "Project/UI/Game/GameViewsTestSupport.h"

#include <gtest/gtest.h>

namespace ShopTest {

using Project::Shop::ShopBoosterElementBehaviour;
using Project::Shop::ShopElementTag;
using Project::Shop::ShopNumberFormat;

// Drives one product card taken from the instantiated Game/BuyBoosters panel and reads back the
// texts, visibility, alpha and scale of its parts. SetUp registers the element views, builds the
// panel and keeps the behaviour of Card0; the tests then call its setters and look parts up by
// path below that card. Several tests call the same setter twice or more on one card, so they also
// check that a new state fully replaces the one before.
class ShopElementViewsTest : public GameViewsTest::GameViewsFixture {
protected:
    void SetUp() override {
        GameViewsFixture::SetUp();
        Project::Shop::RegisterShopElementViews();
        panel = Platform::UI::TemplateRegistry::Shared().Instantiate(engine, "Game/BuyBoosters", root.get());
        // Fatal, because the lines after it dereference the panel.
        ASSERT_TRUE(panel);
        panel->SetActive(true);  // the panel's kit element starts hidden
        card = panel->Find("Card0")->GetComponent<ShopBoosterElementBehaviour>();
        ASSERT_TRUE(card);
    }
    // TextOf and Shown dereference the result without a check, so a path has to name a part the
    // template really has.
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        return panel->Find("Card0/" + path);
    }
    std::string TextOf(const std::string& path) const {
        return Part(path)->GetComponent<Platform::UI::Text>()->VisibleText();
    }
    bool Shown(const std::string& path) const { return Part(path)->IsActiveSelf(); }

    std::shared_ptr<Platform::SceneObject> panel;
    std::shared_ptr<ShopBoosterElementBehaviour> card;
};

TEST_F(ShopElementViewsTest, AmountsShowTheBonusOnlyWhenTheBaseDiffers) {
    struct Case {
        int total, amount;
        const char* shownTotal;
        bool bonus;
        const char* old;
        const char* percent;
    };
    // The percentage is total * 100 / amount in whole numbers, less 100: 150 over 100 gives 50%,
    // 90 over 100 gives -10%, and 1001 over 1000 gives 100 - 100 = 0% with the bonus parts still
    // shown. A base of 0 counts as no bonus, though it differs from the total.
    const Case cases[] = {
        {150, 100, "+150", true, "+100", "50%"},
        {100, 100, "+100", false, "", ""},
        {100, 0, "+100", false, "", ""},
        {90, 100, "+90", true, "+100", "-10%"},
        {1001, 1000, "+1,001", true, "+1,000", "0%"},  // the integer quotient is 100
        {12000, 10000, "+12,000", true, "+10,000", "20%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << ", " << c.amount);
        card->SetAmount(c.total, c.amount);
        EXPECT_EQ(TextOf("TxtNewAmount"), c.shownTotal);
        EXPECT_EQ(Shown("TxtOldAmount"), c.bonus);
        EXPECT_EQ(Shown("OldAmountLine"), c.bonus);
        EXPECT_EQ(Shown("PercentageBadge"), c.bonus);
        if (c.bonus) {
            EXPECT_EQ(TextOf("TxtOldAmount"), c.old);
            EXPECT_EQ(TextOf("PercentageBadge/TxtPercentage"), c.percent);
        }
    }
}

TEST_F(ShopElementViewsTest, CategoryRowsShowTheWholePartAndHideNoneOrMissing) {
    // The fraction is cut off, not rounded: 2.9 shows as +2.
    card->SetBoosters({{"Basic", 2.9f}, {"Advanced", 1}, {"Unique", 0}});
    EXPECT_TRUE(Shown("RowBasic"));
    EXPECT_EQ(TextOf("RowBasic/Amount"), "+2");
    EXPECT_EQ(TextOf("RowAdvanced/Amount"), "+1");
    EXPECT_FALSE(Shown("RowUnique"));

    card->SetBoosters({{"Basic", 0.5f}});  // a part below 1, and two categories missing
    EXPECT_FALSE(Shown("RowBasic"));
    EXPECT_FALSE(Shown("RowAdvanced"));
    EXPECT_FALSE(Shown("RowUnique"));
}

TEST_F(ShopElementViewsTest, ATopLabelShowsOnlyItsOwnLabel) {
    card->SetTopLabel(ShopElementTag::MostPopular);
    EXPECT_FALSE(Shown("TopLabel0"));
    EXPECT_FALSE(Shown("TopLabel1"));
    EXPECT_TRUE(Shown("TopLabel2"));
    // TopLabel2 is still up from the call before, so an index without a label must clear the old
    // one too.
    card->SetTopLabel(static_cast<ShopElementTag>(7));  // no label at that index
    EXPECT_FALSE(Shown("TopLabel2"));
}

TEST_F(ShopElementViewsTest, PricesUseTheInvariantNumberFormat) {
    card->SetPrice(1234.5f);
    EXPECT_EQ(TextOf("TxtPrice"), "1,234.50");
    // As a double, 0.995 lies just below the half, so printing its exact binary value to two
    // places would give 0.99.
    EXPECT_EQ(ShopNumberFormat::N(0.995), "1.00");  // halves away from zero
    EXPECT_EQ(ShopNumberFormat::N(1234567.891), "1,234,567.89");
    EXPECT_EQ(ShopNumberFormat::Grouped(12500), "12,500");
    EXPECT_EQ(ShopNumberFormat::Grouped(-1000), "-1,000");
    EXPECT_EQ(ShopNumberFormat::Plain(1.99f), "1.99");
}

TEST_F(ShopElementViewsTest, ShowEndsWithEveryGraphicOpaqueAndTheCardAtItsScale) {
    auto price = Part("TxtPrice")->GetComponent<Platform::UI::Text>();
    price->SetAlpha(0.5f);
    auto rect = Platform::UI::RectOf(*card->Object());
    card->Object()->SetActive(false);
    card->Show();
    EXPECT_TRUE(card->Object()->IsActiveSelf());
    // The alpha is 0 before a frame has run, so the card cannot flash up at full strength.
    EXPECT_FLOAT_EQ(price->Alpha(), 0);
    // A short first step catches the scale while it is still small, which shows that the card
    // grows instead of jumping to 1.
    engine.Step(0.01);
    EXPECT_LT(rect->LocalScale.x, 0.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(price->Alpha(), 1);
    EXPECT_FLOAT_EQ(rect->LocalScale.x, 1);
    const auto background = card->Object()->GetComponent<Platform::UI::Image>();
    EXPECT_FLOAT_EQ(background->Alpha(), 1);
}

TEST_F(ShopElementViewsTest, TheBuyButtonReportsTheCodeOnlyWhenAnActionIsSet) {
    std::vector<std::string> bought;
    card->Code = "kassa_boosters_basic";
    card->OnBuy();  // no action: nothing
    card->BuyAction = [&](const std::string& code) { bought.push_back(code); };
    // Clicking the part instead of calling OnBuy also checks that the button is wired to the card.
    Part("BtnBuy")->GetComponent<Platform::UI::Button>()->Click();
    EXPECT_EQ(bought, std::vector<std::string>{"kassa_boosters_basic"});
}

}  // namespace ShopTest
