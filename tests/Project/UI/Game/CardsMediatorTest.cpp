// The desktop cards mediator over the shipped templates: creation one card a frame in id order,
// updates, the bingos-left pop-up, taps to daubs, the cell marks and the bingo button, booster
// flights and targets, placements, the puzzle and star overlays, the round-end steps (each ends
// with exactly one StartNextAnimation, also when its effect cannot be made) and removal.
#include "CardsMediatorTestSupport.h"
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/Boosters/API/BoosterConfig.h"
#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"
#include "Project/Collections/API/ICollectionListProxy.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <gtest/gtest.h>

namespace CardsMediatorTesting {

using Project::Assets::GameAssetConfig;
using Project::Audio::SoundConfig;
using Project::BingoGame::BingoType;
using Project::BingoGame::BoosterType;
using Project::BingoGame::CellSelectedState;
using Project::BingoGame::RoomStateData;
using Project::GameUI::ActivateBoosterNotice;
using Project::GameUI::ApplyBoosterNotice;
using Project::GameUI::UpdateCellNotice;
using Project::Utils::TransformData;
using TestSupport::CountLines;
using TestSupport::HasLine;

// World positions after a round trip through the layer agree to a thousandth of a pixel.
void ExpectAt(const Platform::Scene::Vector3& at, const Platform::Scene::Vector3& expected) {
    // Just x and y are compared, so a position may differ in z and still pass.
    EXPECT_NEAR(at.x, expected.x, 1e-3);
    EXPECT_NEAR(at.y, expected.y, 1e-3);
}

// The helpers send input as notices or pointer events and read the result from what the spy
// recorded or from the live effects. Daubs, Steps and the counts cover everything since the last
// spy.Clear(), so a test clears the spy right before the action it measures, and where it clears
// decides which notices are counted.
class CardsMediatorTest : public CardsFixture {
protected:
    // Card `id` whose first cell shows `id` (so a slot's card can be told by its first number).
    static CardData Marked(std::int64_t id, int bingo = 0) {
        // The cell list is shared data reached through a pointer, and it must exist with at least
        // one cell before the number is written.
        auto card = Card(id, bingo);
        (*card.Cells)[0].Value = static_cast<int>(id);
        return card;
    }
    // An empty answer means the card has no cell 0, as with a card built on an empty cell list.
    static std::string FirstNumber(const CardBehaviour& card) {
        return card.GetCell(0) ? card.GetCell(0)->NumberText()->VisibleText() : "";
    }
    // A tap released at (u, v) of the slot's cell rectangle (v from the top), pressed `drag` px
    // to the left of it.
    void Tap(int slot, float u, float v, float drag = 0) {
        // World y grows upwards while v counts from the top, so v is subtracted from the upper
        // edge: v = 0.01 lands just under the top of the cells, v = 1 exactly on the bottom edge.
        const auto rect = Platform::UI::RectOf(*CardIn(slot)->CellRect())->WorldRect();
        Platform::UI::PointerEventData data;
        data.position = {rect.x + u * rect.width, rect.YMax() - v * rect.height};
        // The press lies `drag` px to the left at the same height, so the distance between press
        // and release is exactly `drag`.
        data.pressPosition = {data.position.x - drag, data.position.y};
        view->OnPointerClick(data);
    }
    // Pairs of card id and cell id in the order sent, so a test can check both which cards took a
    // tap and which came first.
    std::vector<std::pair<std::int64_t, int>> Daubs() const {
        std::vector<std::pair<std::int64_t, int>> daubs;
        for (const auto& n : spy.On<UpdateCellNotice>(BingoGameNoticeKey::CellClicked))
            daubs.emplace_back(n.CardId(), n.CellId());
        return daubs;
    }
    // The number of bingos left is stop minus claimed: Room(3, 1) leaves 2.
    void Room(int stop, int claimed) {
        auto data = std::make_shared<RoomStateData>();
        data->BingoCountToStopRound = stop;
        data->BingoCount = claimed;
        facade->SendNotice(BingoGameNoticeKey::RoomStateUpdated, data);
    }
    // The query is shared with the handler, which writes its answer into the same object. The
    // callers read it as soon as this returns, so the answer has to be given during SendNotice.
    // With an unknown card or cell the transform data stays empty.
    std::shared_ptr<TransformDataNotice> Query(TutorialNoticeKey key, std::int64_t card, int cell = 0) {
        auto query = std::make_shared<TransformDataNotice>(card, cell);
        facade->SendNotice(key, query);
        return query;
    }
    std::string TermOf(const Engine::UI::SceneObjectPtr& effect) const {
        auto localize = effect->GetComponentInChildren<Platform::UI::Localize>(true);
        return localize && localize->Term() ? *localize->Term() : "<none>";
    }
    // Keeps the steps of the round-end chain and the award request, in the order sent.
    // StartNextAnimation is left out here; the tests count it separately to check that each step
    // ends once.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& notice : spy.Notices())
            if (notice.key.starts_with("PreRewardsNoticeKey.Show") ||
                notice.key == kAwardRequest.ToString() || notice.key == "PreRewardsNoticeKey.ScaleCards")
                steps.push_back(notice.key);
        return steps;
    }
    // Call this before EndRound: a step sent before its key is bound to the spy would be absent
    // from Steps().
    void SpySteps() {
        for (auto key : {PreRewardsNoticeKey::ShowRoundOver, PreRewardsNoticeKey::ShowJackpot,
                         PreRewardsNoticeKey::ShowMisses, PreRewardsNoticeKey::ShowBingoChest,
                         PreRewardsNoticeKey::ShowScore})
            spy.BindSimple(*facade, key);
    }
    // This is the UI key that sets the chain going, not the PreRewardsNoticeKey of the same name,
    // which is the chain's first step.
    void EndRound() { facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowRoundOver); }
};

TEST_F(CardsMediatorTest, CardsAreMadeOneAFrameInIdOrderAndALineLightsItsButton) {
    // Set before the cards are made, because the button of card 20 must be lit by the check done
    // at its creation; no CheckBingoLines notice is sent in this test.
    CompleteLines::cards = {20};
    // The ids are given out of order, so the slots below can come out as 10, 20, 30 only if
    // creation follows the ids.
    model->SetCards({{30, Marked(30)}, {10, Marked(10)}, {20, Marked(20)}});
    Show(Project::UI::UIComponentConfig::Cards());
    view = Platform::UI::FindElement(engine, "Cards").object->GetComponent<CardsBehaviour>();
    ASSERT_TRUE(view);
    // Stops on the very frame the first card appears, at most 20 frames in. One step more would
    // already make the second card and spoil the checks on each frame below.
    for (int frame = 0; frame < 20 && !CardIn(0); ++frame) engine.Step(0.05);
    const std::vector<std::string> order{"10", "20", "30"};
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(CardIn(slot)) << slot;
        EXPECT_EQ(FirstNumber(*CardIn(slot)), order[static_cast<std::size_t>(slot)]);
        // The next slot must still be empty on this frame. For slot 2 the left side is false, so
        // no fourth slot is looked at.
        EXPECT_FALSE(slot < 2 && CardIn(slot + 1)) << "one card a frame";
        // Creation is not reported even on the frame that makes the last card; it takes the one
        // further step at the end of the loop before Created() is true.
        EXPECT_FALSE(Created());
        engine.Step(0.05);
    }
    EXPECT_TRUE(Created());
    EXPECT_FALSE(CardIn(0)->BingoButton()->Interactable());
    EXPECT_TRUE(CardIn(1)->BingoButton()->Interactable()) << "its line was complete when it was made";
    EXPECT_FALSE(CardIn(2)->BingoButton()->Interactable());
}

TEST_F(CardsMediatorTest, ASingleCardTakesSlotFourAndNoCardsStillWireTheHintAreas) {
    Open({7});
    EXPECT_TRUE(CardIn(4));
    EXPECT_FALSE(CardIn(0));
    // The first screen has to be gone completely, with its mediator, before a second one with no
    // cards is shown.
    Hide(Project::UI::UIComponentConfig::Cards());
    Run(1);
    ASSERT_FALSE(facade->HasExtension(*Project::UI::UIComponentConfig::Cards().ExtensionType()));

    // No cards: nothing is made, the areas are wired and the tutorial is told, nothing asked.
    spy.Clear();
    // Bound so that the later count of zero means something: with no cards there is no puzzle
    // piece to fetch pictures for.
    spy.Bind<Engine::Assets::AssetGroupRequestNotice>(*facade,
                                                      Engine::Assets::AssetNoticeKey::AssetGroupRequest);
    spy.Bind<Project::GameUI::ShowHintNotice>(*facade, Project::UI::ProjectUINoticeKey::ShowHint);
    spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, Engine::UI::UINoticeKey::HideUIComponent);
    model->SetCards({});
    Show(Project::UI::UIComponentConfig::Cards());
    auto object = Platform::UI::FindElement(engine, "Cards").object;
    // The area is added after the view exists but before the frames that finish creation, so that
    // it is there when the hint areas are wired.
    auto area = Platform::UI::CreateElement(*object, "Area")->AddComponent<Project::UI::HintAreaBehaviour>();
    Run(0.5);
    ASSERT_TRUE(Created());
    EXPECT_EQ(Count(Engine::Assets::AssetNoticeKey::AssetGroupRequest), 0u);
    ASSERT_TRUE(area->PointerEnterAction && area->PointerExitAction);
    area->PointerEnterAction(
        Project::GameUI::ShowHintNotice("", "UnlockFromLevel2", {1, 1}, {}, 1, 0, false));
    // Leaving the area hides the hint; the check below takes the last hide request and expects the
    // hint's own config.
    area->PointerExitAction();
    EXPECT_EQ(
        spy.On<Project::GameUI::ShowHintNotice>(Project::UI::ProjectUINoticeKey::ShowHint).at(0).Message(),
        "UnlockFromLevel2");
    EXPECT_EQ(
        spy.On<const Engine::UI::UIComponentConfigBase*>(Engine::UI::UINoticeKey::HideUIComponent).back(),
        &Project::UI::UIComponentConfig::Hint());
    // The shared pointer `area` outlives the screen, which lets the test look at its callbacks
    // after the removal.
    Hide(Project::UI::UIComponentConfig::Cards());
    Run(1);
    EXPECT_FALSE(area->PointerEnterAction || area->PointerExitAction)
        << "removal clears the areas' callbacks";
}

TEST_F(CardsMediatorTest, UpdatesGoOneCardAFrameAndUnknownIdsTakeNoFrame) {
    Open({10, 20});
    // Each updated card has cell 3 daubed, so the daub on the view shows whether that card's
    // update has been applied yet.
    auto update = [](std::int64_t id) {
        auto card = Card(id);
        (*card.Cells)[3].Selected = CellSelectedState::Right;
        return card;
    };
    facade->SendNotice(BingoGameNoticeKey::CardsUpdated,
                       CardList{{10, update(10)}, {15, update(15)}, {20, update(20)}});
    // The first update is applied while the notice is being sent, before any frame runs. Id 20
    // waits for one step; if the unknown id 15 between them cost a frame, 20 would need two.
    EXPECT_TRUE(CardIn(0)->GetCell(3)->Daub());
    EXPECT_FALSE(CardIn(1)->GetCell(3)->Daub());
    engine.Step(0.05);
    EXPECT_TRUE(CardIn(1)->GetCell(3)->Daub()) << "id 15 has no card and costs no frame";
}

TEST_F(CardsMediatorTest, BingosLeftShowsAPopupAndASoundOnEachChangeButTheFirst) {
    Open({10});
    const struct {
        int left;
        std::size_t popups, sounds;
    } rows[] = {{3, 0, 0}, {2, 1, 1}, {2, 1, 1}, {1, 2, 2}, {0, 2, 3}};
    // The expected counts are running totals, as neither the spy nor the effects are cleared
    // between rows. 3 left comes first and is silent, 2 gives a pop-up and a sound, 2 again gives
    // nothing, 1 gives both, and 0 gives a sound but no pop-up, hence 2 pop-ups and 3 sounds at
    // the end.
    for (const auto& row : rows) {
        Room(3, 3 - row.left);
        EXPECT_EQ(Effects("PopupText").size(), row.popups) << row.left;
        EXPECT_EQ(Played(SoundConfig::BingosLeft()), row.sounds) << row.left;
    }
    EXPECT_EQ(TermOf(Effects("PopupText").back()), "bingosLeft");
}

TEST_F(CardsMediatorTest, TapsBecomeDaubsOfEveryCardUnderThePoint) {
    Open({10, 20, 30});
    const struct {
        float u, v, drag;
        int cell;  // -1: no request
    } rows[] = {{0.01f, 0.01f, 0, 0}, {0.99f, 0.99f, 0, 24}, {0.5f, 0.5f, 0, 12},
                {0.5f, 1.0f, 0, -1},  {0.5f, 0.5f, 30, 12},  {0.5f, 0.5f, 31, -1}};
    // Cells count row by row from the top left, five to a row: the middle is row 2, column 2, so 2
    // * 5 + 2 = 12, and the bottom right corner is 4 * 5 + 4 = 24. The bottom edge itself (v = 1)
    // is already outside. A release 30 px from the press still counts as a tap, 31 px does not.
    for (const auto& row : rows) {
        spy.Clear();
        Tap(0, row.u, row.v, row.drag);
        const auto expected = row.cell < 0 ? std::vector<std::pair<std::int64_t, int>>{}
                                           : std::vector<std::pair<std::int64_t, int>>{{10, row.cell}};
        EXPECT_EQ(Daubs(), expected) << row.u << "," << row.v << " drag " << row.drag;
        if (row.cell >= 0) {
            // The click sound is requested before the daub, and a tap that hits no cell requests
            // neither.
            EXPECT_EQ(spy.Keys(),
                      (std::vector<std::string>{"AudioNoticeKey.Request", "BingoGameNoticeKey.CellClicked"}));
        }
    }
    spy.Clear();
    // A tap on the third card checks the rest of the request: the index follows the card's place
    // (2 for id 30), and a tap by hand carries automark 0 and no card states.
    Tap(2, 0.5f, 0.5f);
    ASSERT_EQ(spy.On<UpdateCellNotice>(BingoGameNoticeKey::CellClicked).size(), 1u);
    const auto third = spy.On<UpdateCellNotice>(BingoGameNoticeKey::CellClicked)[0];
    EXPECT_EQ(third.CardIndex(), 2);
    EXPECT_EQ(third.Automark(), 0);
    EXPECT_TRUE(third.CardsStates().empty());
    EXPECT_EQ(Sounds(), std::vector<const Engine::Audio::AudioConfigBase*>{&SoundConfig::Click()});

    // A daubed cell is closed; overlapping cards both take the tap.
    facade->SendNotice(BingoGameNoticeKey::ShowCellClick, UpdateCellNotice(0, 20, 12, {}, 0));
    // Card 30 is moved exactly onto card 10, so one point lies in the cells of both. The tap then
    // sends two requests, in slot order.
    Platform::UI::RectOf(*CardIn(2)->Object())
        ->SetPosition(Platform::UI::RectOf(*CardIn(0)->Object())->Position());
    spy.Clear();
    // Cell 12 of card 20 was daubed by the notice above, so the same tap that works on an open
    // cell sends nothing here.
    Tap(1, 0.5f, 0.5f);
    EXPECT_TRUE(Daubs().empty());
    Tap(0, 0.5f, 0.5f);
    EXPECT_EQ(Daubs(), (std::vector<std::pair<std::int64_t, int>>{{10, 12}, {30, 12}}));
}

TEST_F(CardsMediatorTest, CellMarksTheBingoButtonAndTheBingoSound) {
    Open({10, 20});
    auto& cell = *CardIn(0)->GetCell(3);
    // Three marks go to three different cells of card 10: a daub on 3, a wrong mark on 4 and an XP
    // pop-up on 5, so each can be checked without the others.
    facade->SendNotice(BingoGameNoticeKey::ShowCellClick, UpdateCellNotice(0, 10, 3, {}, 0));
    facade->SendNotice(BingoGameNoticeKey::ShowWrongCellClick, UpdateCellNotice(0, 10, 4, {}, 0));
    auto xp = std::make_shared<Project::GameUI::ShowCellXpData>();
    xp->CardId = 10;
    xp->CellId = 5;
    xp->Xp = 10;
    facade->SendNotice(BingoGameNoticeKey::ShowCellXp, xp);
    // Unknown cards and cells are ignored.
    facade->SendNotice(BingoGameNoticeKey::ShowCellClick, UpdateCellNotice(0, 99, 3, {}, 0));
    // Cells run from 0 to 24, which makes 25 the first id out of range.
    facade->SendNotice(BingoGameNoticeKey::ShowWrongCellClick, UpdateCellNotice(0, 10, 25, {}, 0));
    EXPECT_TRUE(cell.Daub());
    EXPECT_TRUE(CardIn(0)->GetCell(4)->WrongDaubMark());
    EXPECT_EQ(CardIn(0)->GetCell(5)->XpPopupCount(), 1u);
    Run(2.1);
    EXPECT_FALSE(CardIn(0)->GetCell(4)->WrongDaubMark()) << "the wrong mark lasts 2 s";

    const auto check = [&](std::int64_t id, BingoType type) {
        facade->SendNotice(BingoGameNoticeKey::CheckBingoLines, std::make_shared<CheckBingoNotice>(id, type));
    };
    // Both cards have a complete line here, so card 20 staying dark comes from the InstantWin type
    // and not from a missing line.
    CompleteLines::cards = {10, 20};
    check(20, BingoType::InstantWin);
    check(10, BingoType::Default);
    // The second check of card 10 now finds no line. The button was lit by the first one and must
    // stay lit.
    CompleteLines::cards.clear();
    check(10, BingoType::Default);
    EXPECT_TRUE(CardIn(0)->BingoButton()->Interactable()) << "a later no leaves it lit";
    EXPECT_FALSE(CardIn(1)->BingoButton()->Interactable()) << "an instant win lights nothing";

    spy.Clear();
    // The button is called directly. As with a daub, the sound goes out before the claim, and the
    // claim carries the card's id with the default type.
    CardIn(0)->OnClickBingo();
    EXPECT_EQ(spy.Keys(),
              (std::vector<std::string>{"AudioNoticeKey.Request", "BingoGameNoticeKey.BingoClicked"}));
    const auto claim = spy.On<std::shared_ptr<CheckBingoNotice>>(BingoGameNoticeKey::BingoClicked).at(0);
    EXPECT_EQ(claim->CardId(), 10);
    EXPECT_EQ(claim->GetBingoType(), BingoType::Default);

    // A new bingo plays the drawn one of five sounds.
    std::pair<int, int> range{-1, -1};
    // The draw is replaced so that the sound is known. Its upper bound is exclusive: five sounds
    // give the range 0 to 5, and a draw of 3 picks the fourth, Bingo4.
    CardsMediator<CardsBehaviour>::BingoSoundDraw = [&](std::int32_t min, std::int32_t max) {
        range = {min, max};
        return 3;
    };
    spy.Clear();
    // The update brings card 20 with one bingo, which it did not have before; that rise is what
    // triggers the sound.
    facade->SendNotice(BingoGameNoticeKey::CardsUpdated, CardList{{20, Card(20, 1)}});
    EXPECT_EQ(range, (std::pair<int, int>{0, 5}));
    EXPECT_EQ(Sounds(), std::vector<const Engine::Audio::AudioConfigBase*>{&SoundConfig::Bingo4()});
}

TEST_F(CardsMediatorTest, CollectedBoostersFlyToTheirTargetAndUsedOnesGetTheirCellsPlaces) {
    Open({10, 20});
    TransformData target;
    target.Position = {100, 600, 0};
    const struct {
        BoosterType type;
        const char* effect;
        bool ruby;
    } rows[] = {{BoosterType::GiftBox, "GiftBoxFly", false}, {BoosterType::Ruby, "RubyFly", true}};
    // The target gets its notices when the flight lands, not when it starts: right after the
    // request the effect exists and the spy is still empty, and after one second the effect is
    // gone and both notices are there.
    for (const auto& row : rows) {
        spy.Clear();
        facade->SendNotice(BingoGameNoticeKey::ShowActivateBoosterAnimationResult,
                           std::make_shared<ActivateBoosterNotice>(10, 6, row.type, target));
        ASSERT_EQ(Effects(row.effect).size(), 1u) << row.effect;
        EXPECT_TRUE(spy.Empty());
        Run(1);
        EXPECT_TRUE(Effects(row.effect).empty()) << row.effect;
        EXPECT_EQ(Played(SoundConfig::RubyPick()), row.ruby ? 1u : 0u);
        std::vector<std::string> keys;
        // Audio requests are dropped from the comparison because the ruby adds a pick-up sound and
        // the gift box does not; the remaining keys must be the same for both, with the round info
        // before the refresh.
        for (const auto& key : spy.Keys())
            if (key != "AudioNoticeKey.Request") keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"BingoGameNoticeKey.ShowBoosterInRoundInfo",
                                                  "BingoGameNoticeKey.UpdateCards"}));
    }
    // No flight without a template: the cards are refreshed at once.
    store->stored.erase(&GameAssetConfig::GiftBoxFly());
    // Without a flight the ShowBoosterInRoundInfo notice is not sent either; the refresh of the
    // cards is the single notice and comes at once.
    for (auto type : {BoosterType::GiftBox, BoosterType::Jackpot}) {
        spy.Clear();
        facade->SendNotice(BingoGameNoticeKey::ShowActivateBoosterAnimationResult,
                           std::make_shared<ActivateBoosterNotice>(10, 6, type, target));
        EXPECT_EQ(spy.Keys(), std::vector<std::string>{"BingoGameNoticeKey.UpdateCards"});
    }

    // A used booster: the places of the cells the view has, in the order asked.
    auto targets = std::make_shared<const Project::GameUI::TargetCellMap>(
        Project::GameUI::TargetCellMap{{10, {0, 25}}, {20, {3}}, {99, {1}}});
    // Four cells are asked for and two are answered: card 10 has no cell 25 and there is no card
    // 99, so the places of cell 0 on card 10 and cell 3 on card 20 remain.
    facade->SendNotice(BingoGameNoticeKey::ShowUseBoosterAnimation,
                       ApplyBoosterNotice(BoosterType::DoubleDaub, targets));
    const auto result = spy.On<ApplyBoosterNotice>(BingoGameNoticeKey::ShowUseBoosterAnimationResult);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].GetBoosterType(), BoosterType::DoubleDaub);
    // The map of targets is handed back as it came, with the unknown card and cell still in it.
    // The list of places can therefore be shorter than the map, and the two must not be matched up
    // by position.
    EXPECT_EQ(result[0].TargetCells(), targets);
    ASSERT_TRUE(result[0].TargetTransformDataList());
    // The expected places are asked for through the tutorial queries, so both ways of locating a
    // cell have to agree.
    EXPECT_EQ(*result[0].TargetTransformDataList(),
              (std::vector<TransformData>{
                  *Query(TutorialNoticeKey::GetCellTransformData, 10, 0)->TargetTransformData(),
                  *Query(TutorialNoticeKey::GetCellTransformData, 20, 3)->TargetTransformData()}));

    // The name pop-up: the booster's title term, or empty text.
    for (auto [type, term] : {std::pair{BoosterType::GiftBox, std::string("powerup_gift_box_title")},
                              std::pair{BoosterType::Jackpot, std::string()}}) {
        facade->SendNotice(BingoGameNoticeKey::ShowUseBoosterAnimationFinished, type);
        EXPECT_EQ(TermOf(Effects("PopupText").back()), term);
    }
}

TEST_F(CardsMediatorTest, PlacementsOfCardsAndCellsAtTheScaleTheCardIsShown) {
    Open({10, 20});
    // The scales multiply down the hierarchy: 0.5 on the slot and 0.8 on the view show the card at
    // 0.5 * 0.8 = 0.4. The answer carries that in x and y, with z at 0.
    Platform::UI::RectOf(*view->Positioners()[1])->SetLocalScale({0.5f, 0.5f, 1});
    Platform::UI::RectOf(*view->Object())->SetLocalScale({0.8f, 0.8f, 1});
    // A cell out of range, a cell on an unknown card and an unknown card itself are each left
    // without an answer rather than given a default place.
    EXPECT_FALSE(Query(TutorialNoticeKey::GetCellTransformData, 20, 25)->TargetTransformData());
    EXPECT_FALSE(Query(TutorialNoticeKey::GetCellTransformData, 99, 0)->TargetTransformData());
    EXPECT_FALSE(Query(TutorialNoticeKey::GetCardTransformData, 99)->TargetTransformData());
    const auto cell = Query(TutorialNoticeKey::GetCellTransformData, 20, 7)->TargetTransformData();
    ASSERT_TRUE(cell);
    EXPECT_FLOAT_EQ(cell->LocalScale.x, 0.4f);
    EXPECT_FLOAT_EQ(cell->LocalScale.y, 0.4f);
    EXPECT_FLOAT_EQ(cell->LocalScale.z, 0);
    EXPECT_EQ(cell->Position, Platform::UI::RectOf(*CardIn(1)->GetCell(7)->Object())->Position());
    const auto card = Query(TutorialNoticeKey::GetCardTransformData, 20)->TargetTransformData();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Position, Platform::UI::RectOf(*CardIn(1)->Object())->Position());
}

// The fake episodes of the puzzle: id 1 and 2 of the "meadow" collection.
class Episodes : public Quillon::Patterns::Service, public Project::Collections::ICollectionListProxy {
public:
    // The code built here, such as "meadow_episode1", is the name under which the picture groups
    // are looked up in the puzzle test, so the two must stay in step.
    static Project::Collections::EpisodeData Of(int id) {
        Project::Collections::EpisodeData episode;
        episode.Id = id;
        episode.Index = id;
        episode.CollectionCode = "meadow";
        episode.Code = "meadow_episode" + std::to_string(id);
        return episode;
    }
    // The one lookup that can succeed. For an id other than 1 or 2 it returns false and leaves the
    // caller's episode untouched.
    bool TryGetEpisode(std::int32_t id, Project::Collections::EpisodeData& episode) const override {
        if (id != 1 && id != 2) return false;
        episode = Of(id);
        return true;
    }
    // This and the remaining lookups refuse, so the puzzle test passes as long as the mediator
    // finds the episode by its id alone. A change that looks it up by code or through its
    // collection needs an answer added here.
    bool TryGetEpisode(std::string_view, Project::Collections::EpisodeData&) const override { return false; }
    bool TryGetEpisode(std::int32_t, Project::Collections::EpisodeData&,
                       Project::Collections::CollectionData&) const override {
        return false;
    }
    bool TryGetCollection(std::string_view, Project::Collections::CollectionData&) const override {
        return false;
    }
    bool TryGetCollection(std::int32_t, Project::Collections::CollectionData&) const override {
        return false;
    }
    bool HasAllowedEpisode(std::string_view, std::int32_t) const override { return false; }
    bool HasEpisodeEnable() const override { return false; }
    void UpdateOpenedUntilOnEpisodes(std::int32_t, std::int64_t) override {}
    bool IsCollectionCompleted(std::int32_t, const Project::Users::CollectionMap*) const override {
        return false;
    }
    std::vector<Project::Collections::CollectionData> Collections() const override { return {}; }
};

TEST_F(CardsMediatorTest, ThePuzzleTakesOnlyTheGroupItAskedForAndTheStarFlies) {
    auto pictures = std::make_shared<Project::Collections::CollectionAssetGroupConfigProxy>();
    facade->RegisterProxy(Quillon::TypeKey::Of<Project::Collections::CollectionAssetGroupConfigProxy>(),
                          pictures);
    // Both episodes get their groups, so that a reply for the wrong episode can be sent as well as
    // one for the right one.
    for (int id : {1, 2}) pictures->Register(Episodes::Of(id));
    facade->RegisterProxy(Quillon::TypeKey::Of<Project::Collections::ICollectionListProxy>(),
                          std::make_shared<Episodes>());
    auto player = std::make_shared<Project::Users::ProjectPlayerProxy>();
    facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
    // The active episode decides which group is asked for; episode 1 makes that `mine`.
    player->SetActiveEpisode(1);
    spy.Bind<Engine::Assets::AssetGroupRequestNotice>(*facade,
                                                      Engine::Assets::AssetNoticeKey::AssetGroupRequest);
    using Project::Assets::CollectionAssetGroupCategory;
    auto* mine =
        pictures->GetAssetGroupConfigByType("meadow_episode1", CollectionAssetGroupCategory::Fullsize);
    auto* other =
        pictures->GetAssetGroupConfigByType("meadow_episode2", CollectionAssetGroupCategory::Fullsize);
    auto* thumbnail =
        pictures->GetAssetGroupConfigByType("meadow_episode1", CollectionAssetGroupCategory::Thumbnail);
    ASSERT_TRUE(mine && other && thumbnail);
    // std::any gives its value back only as the exact type stored, so the picture must go in as a
    // shared pointer to Texture2D. The same picture serves as both of the pair.
    const std::any texture = std::make_shared<Platform::Scene::Texture2D>(6, 4);
    // Each reply goes out under the completion key of its own group and also names that group in
    // the body.
    const auto reply = [&](Engine::Assets::AssetGroupConfigBase* group, std::vector<std::any> assets) {
        facade->SendNotice(group->CompletedNoticeKey(),
                           Engine::Assets::AssetGroupResponseNotice{group, std::move(assets)});
    };
    // Card 10 carries a collection item and card 20 the star. Only the first needs pictures, hence
    // the single request below, while the star is already active when the cards are open.
    auto card = Marked(10);
    card.CollectionItemId = 7;
    auto star = Marked(20);
    star.LeaderboardStar = true;
    Open(CardList{{10, card}, {20, star}});
    const auto requests =
        spy.On<Engine::Assets::AssetGroupRequestNotice>(Engine::Assets::AssetNoticeKey::AssetGroupRequest);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Config, mine);
    auto piece = view->Object()->Find("PuzzleItem");
    EXPECT_TRUE(view->Object()->Find("Star")->IsActiveSelf()) << "the star flies to its card";

    // Another episode's or size's pictures change nothing; the requested group's two pictures fly the piece.
    reply(other, {texture, texture});
    reply(thumbnail, {texture, texture});
    EXPECT_FALSE(piece->IsActiveSelf());
    reply(mine, {texture, texture});
    EXPECT_TRUE(piece->IsActiveSelf());
    Run(1);
    EXPECT_FALSE(piece->IsActiveSelf());
    // The wait ended with the flight, so a repeated reply for the right group must not start a
    // second one.
    reply(mine, {texture, texture});
    EXPECT_FALSE(piece->IsActiveSelf()) << "the piece flies once";

    // A reply without two pictures ends the wait without a flight.
    Hide(Project::UI::UIComponentConfig::Cards());
    Run(1);
    Open(CardList{{10, card}});
    // Opening again makes a new view, so the piece has to be looked up afresh.
    piece = view->Object()->Find("PuzzleItem");
    // One picture is too few for a flight but still ends the wait, which is why the complete reply
    // right after it no longer has an effect.
    reply(mine, {texture});
    reply(mine, {texture, texture});
    EXPECT_FALSE(piece->IsActiveSelf());
}

TEST_F(CardsMediatorTest, OneCardWithoutBingoOrMissesGoesRoundOverScoresThenTheAward) {
    SpySteps();
    CompleteLines::cards = {10};
    Open({10});
    // The button is lit first; otherwise finding it dark after the round end would prove nothing.
    facade->SendNotice(BingoGameNoticeKey::CheckBingoLines,
                       std::make_shared<CheckBingoNotice>(10, BingoType::Default));
    ASSERT_TRUE(CardIn(4)->BingoButton()->Interactable());
    spy.Clear();
    EndRound();
    // The first step runs while EndRound is still sending its notice, with no frame in between.
    EXPECT_EQ(Steps(), std::vector<std::string>{"PreRewardsNoticeKey.ShowRoundOver"});
    ASSERT_EQ(Effects("TopText").size(), 1u);
    EXPECT_EQ(TermOf(Effects("TopText")[0]), "roundOver");
    {
        // It stands over the cards, centred on them.
        const auto text = Platform::UI::RectOf(*Effects("TopText")[0])->WorldRect();
        const auto cards = Platform::UI::RectOf(*view->Object())->WorldRect();
        EXPECT_NEAR(text.x + text.width / 2, cards.x + cards.width / 2, 0.5);
        EXPECT_NEAR(text.y + text.height / 2, cards.y + cards.height / 2, 0.5);
    }
    // From the first step on every button is dark and taps send nothing.
    EXPECT_FALSE(CardIn(4)->BingoButton()->Interactable());
    // The calls below go straight to the card's handlers, so it is the handling of the input that
    // is closed, not just the look of the button. This clear also drops the start of the chain
    // from the counts that follow.
    spy.Clear();
    CardIn(4)->OnClickBingo();
    CardIn(4)->OnClickCell(3);
    EXPECT_TRUE(spy.Empty());

    // The round-over step lasts between 1.4 and 1.6 s: nothing has followed after 1.4 s, and the
    // scores have come after another 0.2 s.
    Run(1.4);
    EXPECT_TRUE(Steps().empty());
    Run(0.2);
    EXPECT_EQ(Steps(), std::vector<std::string>{"PreRewardsNoticeKey.ShowScore"});
    Run(10);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"PreRewardsNoticeKey.ShowScore", kAwardRequest.ToString()}));
    // Two steps ended after the last clear, round over and scores. The notice that started the
    // chain came earlier and is not in this count.
    EXPECT_EQ(Count(PreRewardsNoticeKey::StartNextAnimation), 2u) << "one per step";
    EXPECT_FALSE(HasLine(Lines(), "The notice's key is null"));
    // One more call on the empty queue logs the error exactly once. This shows that the absence of
    // that line above really means no step ended twice.
    facade->SendNotice(PreRewardsNoticeKey::StartNextAnimation);
    EXPECT_EQ(CountLines(Lines(), "The notice's key is null", "E"), 1u);
}

TEST_F(CardsMediatorTest, RoundEndStepsRunInQueueOrderEachEndingOnce) {
    SpySteps();
    const struct {
        const char* name;
        std::vector<int> bingos;  // per card
        int bet;
        std::vector<std::string> steps;
    } rows[] = {
        {"four bingos at bet 2",
         {1, 1, 1, 1},
         2,
         {"ShowRoundOver", "ShowJackpot", "ShowBingoChest", "ShowScore", "award"}},
        {"four bingos at bet 1", {1, 1, 1, 1}, 1, {"ShowRoundOver", "ShowBingoChest", "ShowScore", "award"}},
        {"two cards with misses", {0, 0}, 1, {"ShowRoundOver", "ShowMisses", "ShowScore", "award"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CardList cards;
        for (std::size_t i = 0; i < row.bingos.size(); ++i) {
            const auto id = static_cast<std::int64_t>(10 * (i + 1));
            cards[id] = Card(id, row.bingos[i]);
            // A card with a bingo gets an empty cell list here, so it has no drawn, undaubed cells
            // and the rows with bingos have no misses step.
            if (row.bingos[i] > 0) cards[id].Cells = std::make_shared<std::vector<CellData>>();
        }
        // The bet separates the first two rows: four bingos bring the jackpot at bet 2 but not at
        // bet 1.
        model->SetBet(row.bet);
        // Three drawn numbers, on cells 0, 1 and 2 of every card, none daubed.
        model->SetDroppedBalls(
            std::make_shared<Project::BingoGame::NumberArray>(Project::BingoGame::NumberArray{1, 16, 31}));
        Open(cards);
        spy.Clear();
        EndRound();
        Run(1.6);
        std::vector<std::shared_ptr<CardBehaviour>> open;
        // Picks the cards that have cells, wherever they sit among the first four slots. In the
        // misses row these are both cards; in the bingo rows there are none.
        for (int slot = 0; slot < 4; ++slot)
            if (auto card = CardIn(slot); card && card->GetCell(0)) open.push_back(card);
        // The literal is made a std::string so that the text is compared and not two pointers.
        if (row.name == std::string("two cards with misses")) {
            ASSERT_EQ(open.size(), 2u);
            for (const auto& card : open)
                for (int cell : {0, 1, 2}) EXPECT_TRUE(card->GetCell(cell)->WrongDaubMark()) << cell;
            EXPECT_EQ(TermOf(Effects("TopText").at(0)), "Missed_a_few");
            // The misses began at most 0.2 s before the end of the first 1.6 s, so after 2.8 s
            // more they have shown for 3.0 s at most and the scores must not have come. Another
            // 0.3 s puts them past 3 s in any case, and the marks have to be gone as the next step
            // begins.
            Run(2.8);
            EXPECT_EQ(Count(PreRewardsNoticeKey::ShowScore), 0u) << "the misses show for 3 s";
            Run(0.3);
            ASSERT_EQ(Count(PreRewardsNoticeKey::ShowScore), 1u);
            for (const auto& card : open)
                for (int cell : {0, 1, 2}) EXPECT_FALSE(card->GetCell(cell)->WrongDaubMark()) << cell;
        }
        Run(20);
        std::vector<std::string> steps;
        for (const auto& step : Steps())
            steps.push_back(step == kAwardRequest.ToString()
                                ? "award"
                                : step.substr(std::string("PreRewardsNoticeKey.").size()));
        EXPECT_EQ(steps, row.steps);
        // The sizes match because the award stands in the list in place of the start: the first
        // row has four steps that each end once, plus the start, which makes 5, the length of its
        // list.
        EXPECT_EQ(Count(PreRewardsNoticeKey::StartNextAnimation), row.steps.size())
            << "the command's start and one per step";
        EXPECT_EQ(Played(SoundConfig::Jackpot()), row.steps[1] == "ShowJackpot" ? 1u : 0u);
        // The screen is removed after each row, so the next one opens with a new set of cards and
        // its own round end.
        Hide(Project::UI::UIComponentConfig::Cards());
        Run(1);
    }
    EXPECT_FALSE(HasLine(Lines(), "The notice's key is null"));
}

TEST_F(CardsMediatorTest, TheRubyScoreGoesToItsTargetAndDoubleExperienceFliesItsPicture) {
    Open({10});
    ScoreTargets::ruby.Position = {300, 200, 0};
    ScoreTargets::doubleXp.Position = {500, 650, 0};
    // The result notice is sent directly, without the chain before it, so this covers the score
    // step alone, first without and then with the double experience picture.
    for (bool doubleXp : {false, true}) {
        SCOPED_TRACE(doubleXp);
        facade->SendNotice(
            PreRewardsNoticeKey::ScoreShownResult,
            PreRewardsScoreShownNotice(doubleXp, false, true, {{-1, 5}, {10, 42}}, {{-1, 0}, {10, 3}},
                                       ScoreTargets::doubleXp, ScoreTargets::ruby));
        const auto scores = Effects("ScoreText");
        // Two entries give two texts: the one under -1 is the ruby's and the one under 10 belongs
        // to the card.
        ASSERT_EQ(scores.size(), 2u);
        ExpectAt(Platform::UI::RectOf(*scores[0])->Position(),
                 ScoreTargets::ruby.Position);  // the ruby's, made first
        EXPECT_EQ(Effects("ScoreTextTotal").size(), 1u);
        const auto pictures = Effects("DoubleXpFly");
        ASSERT_EQ(pictures.size(), doubleXp ? 1u : 0u);
        if (doubleXp)
            ExpectAt(Platform::UI::RectOf(*pictures[0])->Position(), ScoreTargets::doubleXp.Position);
        Run(10);
        // The spy is not cleared between the passes, so the total goes from 1 to 2, one end for
        // each pass. The flying picture must not add an end of its own.
        EXPECT_EQ(Count(PreRewardsNoticeKey::StartNextAnimation), doubleXp ? 2u : 1u);
        EXPECT_TRUE(Effects("ScoreText").empty() && Effects("ScoreTextTotal").empty() &&
                    Effects("DoubleXpFly").empty());
    }
}

// A step whose effect cannot be made logs one error naming the template and ends at once.
struct MissingTemplate {
    const char* name;
    Engine::Assets::AssetConfigBase* asset;
    int bingos;          // cards with a bingo, of four
    std::size_t errors;  // the steps that need the template
};
class CardsStepFailureTest : public CardsMediatorTest,
                             public ::testing::WithParamInterface<MissingTemplate> {};

// Every case plays the whole chain on four cards with one template missing. The broken step has to
// hand over to the next one itself, or the award would not be requested.
TEST_P(CardsStepFailureTest, TheChainStillReachesTheAward) {
    const auto& row = GetParam();
    SpySteps();
    CardList cards;
    for (int i = 0; i < 4; ++i) {
        const std::int64_t id = 10 * (i + 1);
        cards[id] = Card(id, i < row.bingos ? 1 : 0);
    }
    // Bet 2 lets the case with four bingos reach the jackpot step, which bet 1 would leave out.
    model->SetBet(2);
    Open(cards);
    // Erased after the cards are open and before the round ends, so the cards themselves are made
    // normally and the failure falls on the round-end steps.
    store->stored.erase(row.asset);
    spy.Clear();
    EndRound();
    Run(20);
    EXPECT_EQ(Count(kAwardRequest), 1u);
    // The name is searched for with its quotes, so that "ScoreText" does not also match a line
    // about a longer name that begins the same way.
    EXPECT_EQ(CountLines(Lines(), "\"" + row.asset->Name + "\"", "E"), row.errors);
    EXPECT_FALSE(HasLine(Lines(), "The notice's key is null"));
}

// The number of bingos in each case is chosen so that the step using the template takes place:
// four for the jackpot, one for the chest, none for the others. TopText expects two errors, one
// from round over and one from the scores. The names passed at the end become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Steps, CardsStepFailureTest,
    // Without misses the scores' no-misses text needs TopText too.
    ::testing::Values(MissingTemplate{"TopText", &GameAssetConfig::TopText(), 0, 2},
                      MissingTemplate{"Jackpot", &GameAssetConfig::JackpotText(), 4, 1},
                      MissingTemplate{"Chest", &GameAssetConfig::BingoChestGame(), 1, 1},
                      MissingTemplate{"ScoreText", &GameAssetConfig::ScoreText(), 0, 1},
                      MissingTemplate{"ScoreTotal", &GameAssetConfig::ScoreTextTotal(), 0, 1}),
    [](const ::testing::TestParamInfo<MissingTemplate>& test) { return std::string(test.param.name); });

TEST_F(CardsMediatorTest, RemovalTakesEveryCardEffectAndHandlerAndTheNextScreenStartsFresh) {
    // Taken before the screen is opened, as the level that handlers and commands must return to
    // once it is removed.
    const auto before = facade->TakeCensus();
    Open({10, 20});
    namespace Game = Project::BingoGame;
    const std::vector<std::pair<Quillon::NoticeKey, Quillon::TypeKey>> bound{
        {BingoGameNoticeKey::UpdateCards, Quillon::TypeKey::Of<Game::UpdateCardsCommand>()},
        {PreRewardsNoticeKey::StartNextAnimation,
         Quillon::TypeKey::Of<Game::PreRewardsStartNextAnimationCommand>()},
        {PreRewardsNoticeKey::ShowMisses, Quillon::TypeKey::Of<Game::PreRewardsShowMissesCommand>()},
        {PreRewardsNoticeKey::ShowBingoChest, Quillon::TypeKey::Of<Game::PreRewardsShowBingoChestCommand>()},
        {PreRewardsNoticeKey::ShowScore, Quillon::TypeKey::Of<Game::PreRewardsShowScoreCommand>()}};
    // Checked while the screen is open, so that finding the same pairs unbound at the end shows
    // that the removal unbound them.
    for (const auto& [key, command] : bound)
        EXPECT_TRUE(facade->IsCommandBound(key, command)) << key.ToString();
    // The first value is silent and the second makes the pop-up, which leaves a live effect for
    // the removal to take away.
    Room(3, 0);
    Room(3, 1);
    ASSERT_EQ(Effects("PopupText").size(), 1u);
    // This pointer keeps the card object reachable after the screen is gone, so the test can ask
    // whether it is still alive.
    auto card = CardIn(0);
    // The screen is hidden while the round-over step is still running, so its text and the rest of
    // the chain are cut off midway.
    EndRound();
    Hide(Project::UI::UIComponentConfig::Cards());
    Run(1);
    EXPECT_FALSE(facade->HasExtension(*Project::UI::UIComponentConfig::Cards().ExtensionType()));
    EXPECT_TRUE(Effects("PopupText").empty() && Effects("TopText").empty());
    EXPECT_FALSE(card->IsAlive());
    const auto after = facade->TakeCensus();
    EXPECT_EQ(after.handlers, before.handlers);
    EXPECT_EQ(after.commands, before.commands);
    for (const auto& [key, command] : bound)
        EXPECT_FALSE(facade->IsCommandBound(key, command)) << key.ToString();

    // A fresh mediator: input open, and the first bingos-left value silent again.
    Open({10});
    spy.Clear();
    Room(3, 1);
    // A single card sits in slot 4. The round end closed the input of the previous mediator, so
    // the daub of cell 12 shows that the new one starts with its input open.
    Tap(4, 0.5f, 0.5f);
    EXPECT_TRUE(Effects("PopupText").empty());
    EXPECT_EQ(Daubs(), (std::vector<std::pair<std::int64_t, int>>{{10, 12}}));
}

}  // namespace CardsMediatorTesting
