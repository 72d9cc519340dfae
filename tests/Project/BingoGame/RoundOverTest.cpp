// The round-over chain: the queue the round-over command writes, the step runner that takes it
// apart, the misses, bingo chest and score steps; and the buy-boosters panel's offers.
#include "RoundCommandsTestSupport.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Framework/Patterns/Mediator.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/Rewards/API/RoundOverCommands.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <gmock/gmock.h>

namespace RoundOverTest {

using namespace RoundCommandsTesting;
using Project::Rewards::PreRewardsTabOrder;
using Project::Rewards::RoundOverQueue;
using Project::UI::UIComponentConfig;
using ::testing::ElementsAre;
using ::testing::Pair;

// Built from a plain string, so its text has no "PreRewardsNoticeKey." prefix as the enum keys
// have. The expected step lists spell it accordingly.
const Quillon::NoticeKey kAwardRequest(std::string("GetUserAwardRequest"));

// Asks for the next step again at once whenever one is announced: it must get the following one.
class EagerStepper : public Quillon::Patterns::Mediator<int> {
public:
    // The announced steps as text, in order of arrival; "null" marks an announcement without a
    // step.
    std::vector<std::string> seen;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override {
        table.Add(PreRewardsNoticeKey::NextAnimationStarted, &EagerStepper::OnStarted);
    }

private:
    // The request is sent from inside the handler, so the step runner is entered again before its
    // own announcement has returned. A null step sends nothing, which is what ends the recursion.
    void OnStarted(const PreRewardsStep& step) {
        seen.push_back(step ? step->ToString() : "null");
        if (step) SendNotice(PreRewardsNoticeKey::StartNextAnimation);
    }
};

// Binds the command that writes the queue, the runner that takes steps from it, and three of the
// step commands. The runner announces a step without carrying it out, so tests of a single step
// send that step's notice themselves.
class RoundOverTest : public RoundCommandsFixture {
protected:
    void SetUp() override {
        RoundCommandsFixture::SetUp();
        Bind<Project::Rewards::ShowRoundOverCommand>(Project::UI::ProjectUINoticeKey::ShowRoundOver);
        Bind<PreRewardsStartNextAnimationCommand>(PreRewardsNoticeKey::StartNextAnimation);
        Bind<PreRewardsShowMissesCommand>(PreRewardsNoticeKey::ShowMisses);
        Bind<PreRewardsShowBingoChestCommand>(PreRewardsNoticeKey::ShowBingoChest);
        Bind<PreRewardsShowScoreCommand>(PreRewardsNoticeKey::ShowScore);
    }
    // The queue is stored as UI state under the Cards component. The two template types must match
    // those the command stored, since a queue of other types reads as empty.
    RoundOverQueue Queue() const {
        return states->GetComponentStateQueue<PreRewardsTabOrder, Quillon::NoticeKey>(
            &UIComponentConfig::Cards());
    }
    // The queue's values in order, written as keys.
    std::vector<std::string> QueuedSteps() const {
        std::vector<std::string> steps;
        for (const auto& [order, key] : Queue()) steps.push_back(key.ToString());
        return steps;
    }
    // The "dauber" entry with 50 comes first on purpose: a lookup that took the first item, or
    // ignored the subcode, would read 50 instead of the chest's amount. SetItems replaces the
    // whole list, so repeated calls do not add up.
    void GiveChest(std::int32_t amount) {
        auto items = std::make_shared<Engine::Users::PlayerItemList>();
        Engine::Users::PlayerItemData item;
        item.Subcode = "dauber";
        item.Amount = 50;
        items->push_back(item);
        item.Subcode = "chest";
        item.Amount = amount;
        items->push_back(item);
        player->SetItems(items);
    }
    // Sends ShowRoundOver; `written` is the queue as the command stored it (before the runner
    // takes the first step).
    void RoundOver() {
        facade->sent.clear();
        written.clear();
        // The hook sees a notice before the command bound to it runs, which is why the snapshot
        // still contains the first step.
        facade->onSend = [&](const Quillon::NoticeKey& key) {
            // The test for an empty snapshot keeps the first one. With a mediator that keeps
            // asking, the same key comes again for each later step, when the queue is already
            // shorter.
            if (key == PreRewardsNoticeKey::StartNextAnimation && written.empty()) written = QueuedSteps();
        };
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowRoundOver);
        // The hook refers to this fixture, so it is taken off again before notices are sent
        // outside this helper.
        facade->onSend = nullptr;
    }
    std::vector<std::string> written;
};

// The cases pin down the optional steps. The jackpot needs four bingos and a bet above 1; the
// chest step needs a bingo and a chest below 10; the misses step needs a missed number on a card
// without a bingo.
TEST_F(RoundOverTest, TheQueueHoldsTheStepsTheRoundCallsFor) {
    struct Case {
        const char* what;
        std::int32_t bingos;  // cards 1.. with a bingo, of four
        std::int32_t bet;
        // Nullopt gives the player a null item list, which still allows the chest step, as the
        // second case shows. A value puts a chest item with that amount into the list.
        std::optional<std::int32_t> chest;
        bool missed;  // a drawn number left on a card without a bingo
        std::vector<std::string> steps;
    };
    const std::string over = "PreRewardsNoticeKey.ShowRoundOver", jackpot = "PreRewardsNoticeKey.ShowJackpot",
                      misses = "PreRewardsNoticeKey.ShowMisses", chest = "PreRewardsNoticeKey.ShowBingoChest",
                      score = "PreRewardsNoticeKey.ShowScore", award = "GetUserAwardRequest";
    // Neighbouring cases differ around the limits. Four bingos at bet 1 have no jackpot although
    // bet 2 has one, and three bingos at bet 5 have none either; a chest of 9 is shown while one
    // of 10 is left out.
    for (const Case& c : {
             Case{"the smallest queue", 0, 1, std::nullopt, false, {over, score, award}},
             Case{"four bingos at bet 2, no chest item",
                  4,
                  2,
                  std::nullopt,
                  false,
                  {over, jackpot, chest, score, award}},
             Case{"four bingos at bet 1", 4, 1, 9, false, {over, chest, score, award}},
             Case{"three bingos at bet 5, a full chest", 3, 5, 10, true, {over, misses, score, award}},
             Case{"misses only on cards without a bingo", 0, 1, 0, true, {over, misses, score, award}},
         }) {
        // The cases share one model. Reset removes the cards of the previous case but keeps its
        // bet, so the bet has to be set anew each time.
        model->Reset();
        model->SetBet(c.bet);
        // In these tests the cell at index p holds the number p + 1, so the drawn 2 is at index 1,
        // the cell that the loop daubs or leaves open.
        Draw({2});
        for (std::int64_t id = 1; id <= 4; ++id) {
            HoldCard(id);
            // Every card but the last has the drawn 2 daubed; a card with a bingo is never looked at.
            if (id < 4 || !c.missed) Cell(id, 1).Selected = CellSelectedState::Right;
            if (id <= c.bingos) {
                // GetCard returns a copy, so the changed Bingo has to be stored back with SetCard.
                // Cells are shared, so Cell can write to them directly.
                auto card = model->GetCard(id);
                card.Bingo = 1;
                model->SetCard(id, card);
                // Takes the daub off again on a card with a bingo. With four bingos all cards have
                // an open drawn number, and a misses step in the queue would mean that such cards
                // had been examined.
                Cell(id, 1).Selected = CellSelectedState::None;
            }
        }
        if (c.chest)
            GiveChest(*c.chest);
        else
            player->SetItems(nullptr);
        RoundOver();
        // Compares the snapshot and not the current queue, from which the runner has already taken
        // the first step.
        EXPECT_EQ(written, c.steps) << c.what;
    }
}

TEST_F(RoundOverTest, TheCommandWritesTheQueueHidesThePanelsAndStartsTheChain) {
    HoldCard(1);
    RoundOver();
    // The runner took the first step; the rest stays under its order keys.
    EXPECT_THAT(Queue(), ElementsAre(Pair(PreRewardsTabOrder::Scores,
                                          Quillon::NoticeKey(PreRewardsNoticeKey::ShowScore)),
                                     Pair(PreRewardsTabOrder::Rewards, kAwardRequest)));
    // The list stops at one announcement because no one here asks for the next step. The panels
    // have to be hidden before the chain is started.
    EXPECT_THAT(Keys(), ElementsAre("ProjectUINoticeKey.ShowRoundOver", "UINoticeKey.HideUIComponent",
                                    "UINoticeKey.HideUIComponent", "UINoticeKey.HideUIComponent",
                                    "PreRewardsNoticeKey.StartNextAnimation",
                                    "PreRewardsNoticeKey.NextAnimationStarted"));
    // The payloads are pointers to the component configurations, so this compares identities as
    // well as their order.
    EXPECT_EQ(Payloads<const Engine::UI::UIComponentConfigBase*>(Engine::UI::UINoticeKey::HideUIComponent),
              (std::vector<const Engine::UI::UIComponentConfigBase*>{
                  &UIComponentConfig::Balls(), &UIComponentConfig::BallsMobile(),
                  &UIComponentConfig::BoostersPanelMobile()}));
    const auto first = Payloads<PreRewardsStep>(PreRewardsNoticeKey::NextAnimationStarted);
    ASSERT_EQ(first.size(), 1u);
    // The step travels as a pointer that is null once the queue is exhausted; it has to be checked
    // before the next line reads it.
    ASSERT_NE(first[0], nullptr);
    EXPECT_EQ(*first[0], Quillon::NoticeKey(PreRewardsNoticeKey::ShowRoundOver));
}

TEST_F(RoundOverTest, EachStepIsStoredBackBeforeItIsAnnouncedAndAnEmptyQueueAnnouncesNull) {
    HoldCard(1);
    auto stepper = std::make_shared<EagerStepper>();
    // Registered before RoundOver, so that it hears the first announcement, which is sent while
    // the round-over command is still running.
    facade->RegisterMediator(Quillon::TypeKey::Of<EagerStepper>(), stepper);
    RoundOver();
    // If the runner announced a step before storing the shortened queue, the nested request would
    // read the old queue and get the same step again, without end.
    EXPECT_THAT(stepper->seen, ElementsAre("PreRewardsNoticeKey.ShowRoundOver",
                                           "PreRewardsNoticeKey.ShowScore", "GetUserAwardRequest", "null"));
    EXPECT_TRUE(Queue().empty());

    // A queue stored with other types reads as empty.
    states->SetComponentStateQueue(
        &UIComponentConfig::Cards(),
        std::make_shared<std::map<std::int32_t, Quillon::NoticeKey>>(
            std::map<std::int32_t, Quillon::NoticeKey>{{0, PreRewardsNoticeKey::ShowScore}}));
    stepper->seen.clear();
    facade->SendNotice(PreRewardsNoticeKey::StartNextAnimation);
    // The stored map has integer keys where the runner expects PreRewardsTabOrder. Its ShowScore
    // is not found, and the runner answers as for an empty queue.
    EXPECT_THAT(stepper->seen, ElementsAre("null"));
}

// The two steps split the cards between them: those without a bingo go to the misses, those with
// one to the chest.
TEST_F(RoundOverTest, TheMissesAndTheChestSteps) {
    Draw({2, 3, 4});
    HoldCard(5);  // misses 2 (Wrong) and 4; 3 is daubed
    Cell(5, 1).Selected = CellSelectedState::Wrong;
    Cell(5, 2).Selected = CellSelectedState::Right;
    HoldCard(3);  // a bingo: never looked at
    auto card = model->GetCard(3);
    card.Bingo = 1;
    model->SetCard(3, card);
    HoldCard(9);  // no drawn number left: an empty list
    for (std::size_t p : {1u, 2u, 3u}) Cell(9, p).Selected = CellSelectedState::Right;
    HoldCard(1);
    card = model->GetCard(1);
    // Two bingos on one card; the chest step still lists the card once.
    card.Bingo = 2;
    model->SetCard(1, card);
    GiveChest(4);

    facade->SendNotice(PreRewardsNoticeKey::ShowMisses);
    const auto missed = Payloads<MissedCellsMap>(PreRewardsNoticeKey::MissesShown);
    ASSERT_EQ(missed.size(), 1u);
    // The lists hold cell indices, not numbers: 1 and 3 are the cells of 2 and 4. A Wrong mark
    // counts as a miss, and card 9 keeps an entry although it missed nothing.
    EXPECT_EQ(missed[0], (MissedCellsMap{{5, {1, 3}}, {9, {}}}));

    facade->SendNotice(PreRewardsNoticeKey::ShowBingoChest);
    // The ids come in ascending order although card 3 was added before card 1. The 4 is the chest
    // amount, from which the progress starts.
    const PreRewardsBingoChestShownNotice expected{{1, 3}, 4};
    EXPECT_EQ(Payloads<PreRewardsBingoChestShownNotice>(PreRewardsNoticeKey::BingoChestShown),
              std::vector<PreRewardsBingoChestShownNotice>{expected});
    // Without an item list the step is still announced, with progress 0.
    player->SetItems(nullptr);
    facade->SendNotice(PreRewardsNoticeKey::ShowBingoChest);
    EXPECT_EQ(
        Payloads<PreRewardsBingoChestShownNotice>(PreRewardsNoticeKey::BingoChestShown).back().StartProgress,
        0);
}

TEST_F(RoundOverTest, TheScoresAreShownInTheirPositions) {
    // Clears the record first, so that exactly one notice per call can be checked. If none came, a
    // default notice is returned, and the expectations fail instead of reading an empty vector.
    const auto Score = [&] {
        facade->sent.clear();
        facade->SendNotice(PreRewardsNoticeKey::ShowScore);
        const auto shown = Payloads<PreRewardsScoreShownNotice>(PreRewardsNoticeKey::ScoreShown);
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? PreRewardsScoreShownNotice{} : shown[0];
    };
    HoldCard(40);
    auto card = model->GetCard(40);
    // The two ratings are added up for the score: 12 + 30 = 42.
    card.Award.Rating = 12;
    card.Award.RatingForPlace = 30;
    model->SetCard(40, card);
    model->SetRubyPayoff(5);
    Draw({2});
    Cell(40, 1).Selected = CellSelectedState::Wrong;  // a Wrong mark is no miss here
    auto one = Score();
    EXPECT_TRUE(one.IsSingleCard);
    EXPECT_TRUE(one.IsNoMisses);
    EXPECT_FALSE(one.IsDoubleXp);
    // The entry under -1 is the ruby payoff and shares the map with the cards, so -1 must not be
    // used as a card id.
    EXPECT_EQ(one.Scores, (std::map<std::int64_t, std::int32_t>{{-1, 5}, {40, 42}}));
    // The ruby entry takes position 0. A single card takes 3, the same position as the first of
    // several cards.
    EXPECT_EQ(one.Order, (std::map<std::int64_t, std::int32_t>{{-1, 0}, {40, 3}}));
    EXPECT_EQ(one.DoubleXPTargetTransformData, Project::Utils::TransformData{});
    EXPECT_EQ(one.RubyTargetTransformData, Project::Utils::TransformData{});

    // Five cards: the first four take 3, 4, 1, 2, the fifth 5; no payoff, no ruby entry.
    for (std::int64_t id : {10, 20, 30, 50}) HoldCard(id);
    // Only a payoff other than 0 creates the -1 entry, which is why it is missing from the order
    // below.
    model->SetRubyPayoff(0);
    model->ActivatedBoosters()->push_back(BoosterType::DoubleXp);
    auto five = Score();
    // Positions follow the card ids, not the order of adding: 40 was held first but is fourth by
    // id and takes position 2.
    EXPECT_EQ(five.Order,
              (std::map<std::int64_t, std::int32_t>{{10, 3}, {20, 4}, {30, 1}, {40, 2}, {50, 5}}));
    EXPECT_FALSE(five.IsNoMisses);  // cards 10 to 50 left the drawn 2 undaubed
    EXPECT_FALSE(five.IsSingleCard);
    EXPECT_TRUE(five.IsDoubleXp);
}

// ---- booster offers ----

class TestBoosterProducts : public Quillon::Patterns::Proxy<int>, public IBoosterProductsProxy {
public:
    std::vector<ProductBoostersData> products;
    // Answers for "kassa" alone, so a command that asked for another group would find no products
    // and the expected offers would be missing.
    std::vector<ProductBoostersData> GetBoosterProductsOfGroup(const std::string& group) const override {
        return group == "kassa" ? products : std::vector<ProductBoostersData>{};
    }
};

// Total is 7 for all products, so that the offers' Total and Amount can be recognised. The
// boosters carry 0 as their leading number, which leaves the code as the means to find their
// group.
ProductBoostersData Product(const char* code, float price,
                            std::initializer_list<std::pair<const char*, int>> boosters) {
    ProductBoostersData product;
    product.Code = code;
    product.Total = 7;
    product.Price = price;
    product.Boosters = std::make_shared<Project::Users::BoosterMap>();
    for (const auto& [booster, amount] : boosters)
        (*product.Boosters)[booster] = {0, std::string(booster), amount};
    return product;
}

TEST_F(RoundOverTest, TheOffersAreTheSecondAndThirdCheapestKassaProducts) {
    auto source = std::make_shared<TestBoosterProducts>();
    // Registered under the interface, so the command works with this list instead of a real
    // product catalogue.
    facade->RegisterProxy<IBoosterProductsProxy>(source);
    Bind<BuyBoostersUpdateBoosterProductsCommand>(BuyBoostersNoticeKey::UpdateBoosterProducts);
    const auto Offers = [&] {
        facade->sent.clear();
        facade->SendNotice(BuyBoostersNoticeKey::UpdateBoosterProducts);
        const auto sent = Payloads<BoosterOfferList>(BuyBoostersNoticeKey::BoosterProductsUpdated);
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? BoosterOfferList{} : sent[0];
    };
    // Given out of price order on purpose. Sorted, they are small, mid, big, tie; the cheapest is
    // dropped, the next two become the offers, and "tie" is cut off.
    source->products = {Product("big", 9.99f, {{"single_daub", 1}}),
                        Product("mid", 4.99f, {{"double_daub", 3}, {"double_xp", 2}}),
                        Product("tie", 9.99f, {}), Product("small", 0.99f, {})};
    const auto offers = Offers();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].Code, "mid");
    // The amounts are added by group, 3 + 2 = 5 for Advanced, and groups without boosters are
    // listed with 0 rather than left out.
    EXPECT_EQ(offers[0].Boosters,
              (std::map<std::string, float>{{"Advanced", 5}, {"Basic", 0}, {"Unique", 0}}));
    EXPECT_EQ(offers[0].Total, 7);
    EXPECT_EQ(offers[0].Amount, 7);
    EXPECT_EQ(offers[0].Tag, ShopElementTag::Default);
    EXPECT_EQ(offers[1].Code, "big");  // the sort keeps the catalogue order of equal prices

    // Fewer than three products: what exists after the cheapest; a booster without a group is
    // left out with a warning.
    source->products = {Product("small", 0.99f, {}), Product("odd", 2.0f, {{"mystery", 4}, {"gift_box", 1}})};
    const auto few = Offers();
    ASSERT_EQ(few.size(), 1u);
    // The 4 of "mystery" appears in no group, while the gift box beside it is still counted.
    EXPECT_EQ(few[0].Boosters, (std::map<std::string, float>{{"Advanced", 0}, {"Basic", 1}, {"Unique", 0}}));
    EXPECT_TRUE(Logged("mystery"));
    source->products.resize(1);
    // The one remaining product is the cheapest and is dropped. The helper has checked that the
    // notice was sent all the same, so a panel can clear its old offers.
    EXPECT_TRUE(Offers().empty());
}

}  // namespace RoundOverTest
