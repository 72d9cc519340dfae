// The phone cards mediator: the layout stored and chosen at registration, the two-card page after
// creation, the third and fourth headers, layout changes, the sideways shift, the scaling step
// (at once with one card, after the four-card view otherwise, after a running page move too) and
// the visible-half rule of cell placements.
#include "CardsMediatorTestSupport.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/Impl/View/Game/CardsNoticeKey.h"

#include <gtest/gtest.h>

namespace CardsMediatorTesting {

using Project::GameUI::ApplyBoosterNotice;
using Project::Settings::ProjectSettingsProxy;

// The settings proxy is registered in SetUp, before a test calls Open, so a test can store a
// layout first and then read back what opening the cards made of it.
class CardsMobileMediatorTest : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        facade->RegisterProxy(Quillon::TypeKey::Of<ProjectSettingsProxy>(), settings);
    }
    // The cast is unchecked, so it holds only once Open has put up the phone view. The tests here
    // pass true as Open's second argument for that reason.
    CardsMobileBehaviour& Phone() const { return static_cast<CardsMobileBehaviour&>(*view); }
    // Answers false both for a missing header and for an inactive one. The slot counts from zero
    // and must hold a card, because CardIn's result is used without a check.
    bool HeaderShown(int slot) const {
        auto header = CardIn(slot)->Object()->Find("Header");
        return header && header->IsActiveSelf();
    }
    // Runs the scaling step as the chain does and answers how many steps followed.
    void Scale() {
        // The key of the step travels as the body of the notice, in a shared pointer. Tests read
        // the outcome from the StartNextAnimation notices that the spy counts.
        facade->SendNotice(PreRewardsNoticeKey::NextAnimationStarted,
                           std::make_shared<const Quillon::NoticeKey>(PreRewardsNoticeKey::ScaleCards));
    }

    std::shared_ptr<ProjectSettingsProxy> settings = std::make_shared<ProjectSettingsProxy>();
};

TEST_F(CardsMobileMediatorTest, TwoCardsStoreTwoCardsAndTheirPageComesAfterCreation) {
    // Storing the other layout first means that the TwoCards read below can only come from opening
    // the cards.
    settings->SetCardsLayout(CardsLayout::FourCards);
    Open({10, 20}, true);
    EXPECT_EQ(settings->CardsLayout(), CardsLayout::TwoCards);
    EXPECT_TRUE(Phone().IsPageMoving()) << "the page waits 1.4 s, then moves";
    // 1.3 s still lies inside the 1.4 s wait, and IsPageMoving already answers true there. The
    // next second brings the clock to 2.3 s, past both the wait and the move.
    Run(1.3);
    EXPECT_TRUE(Phone().IsPageMoving());
    Run(1.0);
    EXPECT_FALSE(Phone().IsPageMoving());
    EXPECT_EQ(Phone().Layout(), CardsLayout::TwoCards);
}

TEST_F(CardsMobileMediatorTest, FourCardsWithFourCardsStoredShowNoPageAndHideTheLowerHeaders) {
    settings->SetCardsLayout(CardsLayout::FourCards);
    Open({10, 20, 30, 40}, true);
    // Two seconds is past the 1.4 s wait, so a page change would have begun by now. The layout and
    // header checks below would also show one that had already ended.
    Run(2);
    EXPECT_FALSE(Phone().IsPageMoving());
    EXPECT_EQ(settings->CardsLayout(), CardsLayout::FourCards);
    EXPECT_TRUE(HeaderShown(0) && HeaderShown(1));
    EXPECT_FALSE(HeaderShown(2) || HeaderShown(3));
}

TEST_F(CardsMobileMediatorTest, LayoutChangesRearrangeAThreeCardRound) {
    Open({10, 20, 30}, true);
    Run(2.5);
    ASSERT_TRUE(HeaderShown(2)) << "the two-card page shows the third header";
    facade->SendNotice(Project::UI::CardsNoticeKey::ChangeLayout, CardsLayout::FourCards);
    // Checked with no Run in between: the lower header hides within the send itself. The way back
    // differs, as the header returns only after the move.
    EXPECT_FALSE(HeaderShown(2));
    EXPECT_EQ(Phone().Layout(), CardsLayout::FourCards);
    Run(1);
    facade->SendNotice(Project::UI::CardsNoticeKey::ChangeLayout, CardsLayout::TwoCards);
    EXPECT_FALSE(HeaderShown(2)) << "shown again once the move is over";
    Run(1);
    EXPECT_TRUE(HeaderShown(2));
    EXPECT_EQ(settings->CardsLayout(), CardsLayout::TwoCards) << "the change does not store the layout";
}

TEST_F(CardsMobileMediatorTest, TheBuyBoostersSceneMovesTheCardsAsideAndAnyOtherBack) {
    Open({10, 20}, true);
    Run(2.5);
    const auto at = [&] { return Platform::UI::RectOf(*Phone().CardsRect())->AnchoredPosition().x; };
    const float game = at();
    ASSERT_FLOAT_EQ(game, Phone().GetXByPosition(CardsPosition::Game));
    // Bound after the opening page has settled, so the count of one below belongs to the ShowScene
    // notice.
    spy.BindSimple(*facade, BingoGameNoticeKey::CancelAnimations);
    facade->SendNotice(Engine::UI::UINoticeKey::ShowScene, std::string("GameBuyBoosters"));
    EXPECT_EQ(Count(BingoGameNoticeKey::CancelAnimations), 1u) << "the move clears the effects first";
    Run(1);
    EXPECT_FLOAT_EQ(at(), Phone().GetXByPosition(CardsPosition::GameBuyBoosters));
    facade->SendNotice(Engine::UI::UINoticeKey::ShowScene, std::string("Lobby"));
    Run(1);
    EXPECT_FLOAT_EQ(at(), game);
}

TEST_F(CardsMobileMediatorTest, TheScalingStepEndsAtOnceWithOneCardAndAfterTheFourCardViewOtherwise) {
    Open({10}, true);
    // Drops whatever was recorded while opening, so the count below belongs to the scaling step.
    spy.Clear();
    Scale();
    EXPECT_EQ(Count(PreRewardsNoticeKey::StartNextAnimation), 1u) << "within the send";
    // The one-card view is closed and given a second to go before the same fixture opens a
    // three-card round.
    Hide(Project::UI::UIComponentConfig::CardsMobile());
    Run(1);

    Open({10, 20, 30}, true);
    Run(2.5);
    ASSERT_TRUE(HeaderShown(2));
    // A page move still runs when the step comes: the step waits for it, then shows four cards.
    Phone().MoveVertical();
    ASSERT_TRUE(Phone().IsPageMoving());
    spy.Clear();
    Scale();
    EXPECT_EQ(Count(PreRewardsNoticeKey::StartNextAnimation), 0u);
    // 0.3 s is too short for the rest of the page move and the four-card view after it, so the
    // chain must still be waiting. The further 1.5 s covers both.
    Run(0.3);
    EXPECT_EQ(Count(PreRewardsNoticeKey::StartNextAnimation), 0u);
    Run(1.5);
    EXPECT_EQ(Count(PreRewardsNoticeKey::StartNextAnimation), 1u);
    EXPECT_EQ(Phone().Layout(), CardsLayout::FourCards);
    // MoveVertical had turned the page away from the top, so showing four cards also resets the
    // page to its upper half.
    EXPECT_TRUE(Phone().IsTop());
    EXPECT_FALSE(HeaderShown(2));
}

TEST_F(CardsMobileMediatorTest, AUsedBoosterGetsPlacesOnlyOnTheHalfOnScreen) {
    Open({10, 20, 30}, true);
    Run(2.5);
    ASSERT_TRUE(Phone().IsTop());
    // The cell counts tell the halves apart. Card 10 sits in slot 0 on the upper half with one
    // cell, and card 30 in slot 2 on the lower half with two. The top page therefore gives 1
    // placement and the turned page 2, where both halves together would give 3.
    auto targets = std::make_shared<const Project::GameUI::TargetCellMap>(
        Project::GameUI::TargetCellMap{{10, {0}}, {30, {1, 2}}});
    facade->SendNotice(BingoGameNoticeKey::ShowUseBoosterAnimation,
                       ApplyBoosterNotice(Project::BingoGame::BoosterType::ColumnDaub, targets));
    const auto result = spy.On<ApplyBoosterNotice>(BingoGameNoticeKey::ShowUseBoosterAnimationResult);
    ASSERT_EQ(result.size(), 1u);
    ASSERT_TRUE(result[0].TargetTransformDataList());
    EXPECT_EQ(result[0].TargetTransformDataList()->size(), 1u) << "the third card is on the lower half";

    Phone().MoveVertical();
    Run(1);
    ASSERT_FALSE(Phone().IsTop());
    // Without this, at(0) below would read the result recorded for the upper half.
    spy.Clear();
    facade->SendNotice(BingoGameNoticeKey::ShowUseBoosterAnimation,
                       ApplyBoosterNotice(Project::BingoGame::BoosterType::ColumnDaub, targets));
    EXPECT_EQ(spy.On<ApplyBoosterNotice>(BingoGameNoticeKey::ShowUseBoosterAnimationResult)
                  .at(0)
                  .TargetTransformDataList()
                  ->size(),
              2u);
}

TEST_F(CardsMobileMediatorTest, TheRoundOverStepStopsThePageSlides) {
    Open({10, 20, 30}, true);
    Run(2.5);
    // Proves that the page could slide before the notice, so the refusal below is the notice's
    // doing.
    ASSERT_TRUE(Phone().IsCanMoveVertically());
    facade->SendNotice(PreRewardsNoticeKey::ShowRoundOver);
    EXPECT_FALSE(Phone().IsCanMoveVertically());
    Phone().MoveVertical();
    EXPECT_FALSE(Phone().IsPageMoving());
}

}  // namespace CardsMediatorTesting
