// The data the rewards tabs ask for: the level progress, the round summary, the new
// achievements, the quests, the collection progress, and the booster totals that run on from tab
// to tab.
#include "RewardsTestSupport.h"

#include "../Collections/CollectionsTestSupport.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameUI/API/UpdateCollectionsResultNotice.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Rewards/API/RewardsDataCommands.h"
#include "Project/Achievements/Impl/Controller/AchievementCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTabCommands.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace RewardsDataCommandsTest {

using namespace RewardsTesting;
using Project::Rewards::BoostersUpdatedNotice;
using Project::Rewards::LevelBounds;
using Project::Rewards::RewardsBoosterTotals;
using Project::UI::RewardsNoticeKey;
using ::testing::ElementsAre;
using ::testing::Pair;

using Entries = std::vector<std::pair<std::string, std::int32_t>>;
// Flattens the totals to pairs in their own iteration order, so comparing two results checks the
// order of the counters as well as their amounts.
Entries EntriesOf(const RewardsBoosterTotals& totals) {
    return {totals.begin(), totals.end()};
}

// Binds the data commands to their request keys and asks them through notices. A test stores an
// award under the rewards popup, sends a request and reads the answer from the facade's record of
// sent notices. The booster commands also write their running totals back to the popup's state, so
// the order of those requests is part of what is tested.
class RewardsDataCommandsTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        using namespace Project::Rewards;
        facade->BindCommand<RewardsUpdateRatingCommand>(RewardsNoticeKey::UpdateRating);
        facade->BindCommand<RewardsUpdateRoundInfoCommand>(RewardsNoticeKey::UpdateRoundInfo);
        facade->BindCommand<RewardsUpdateAchievementsCommand>(RewardsNoticeKey::UpdateAchievements);
        facade->BindCommand<RewardsUpdateQuestsCommand>(RewardsNoticeKey::UpdateQuests);
        facade->BindCommand<RewardsLevelUpUpdateBoostersCommand>(RewardsNoticeKey::LevelUpUpdateBoosters);
        facade->BindCommand<RewardsChestsUpdateBoostersCommand>(RewardsNoticeKey::ChestsUpdateBoosters);
        facade->BindCommand<RewardsQuestsUpdateBoostersCommand>(RewardsNoticeKey::QuestsUpdateBoosters);
        facade->BindCommand<RewardsAchievementsUpdateBoostersCommand>(RewardsNoticeKey::AchievementsUpdateBoosters);
        facade->BindCommand<RewardsStarTourneyUpdateBoostersCommand>(RewardsNoticeKey::StarTourneyUpdateBoosters);
    }
    // Sends one request and returns the payloads of its answers. The record is cleared first, so
    // answers to earlier requests don't count, and it is read straight after the send, so the
    // command has to answer before SendNotice returns. T is named by the caller while the
    // request's payload types are deduced. An empty result means that no answer came.
    template <class T, class... Request>
    std::vector<T> Ask(RewardsNoticeKey request, RewardsNoticeKey answer, Request... payload) {
        facade->sent.clear();
        facade->SendNotice(request, payload...);
        return Payloads<T>(answer);
    }
    // The flag decides how far the bounds reach: true walks on through the levels the gain passes,
    // false stops at the current level.
    std::vector<Project::Rewards::UpdateRatingResultNotice> Rating(bool isNewRating) {
        return Ask<Project::Rewards::UpdateRatingResultNotice>(RewardsNoticeKey::UpdateRating,
                                                                RewardsNoticeKey::UpdateRatingResult, isNewRating);
    }
    // Asking has a side effect: the gain is added to the totals stored for the popup, so a second
    // request starts from what the first one left.
    std::vector<BoostersUpdatedNotice> Boosters(RewardsNoticeKey request, RewardsNoticeKey answer) {
        facade->sent.clear();
        facade->SendNotice(request);
        return Payloads<BoostersUpdatedNotice>(answer);
    }
    // Reads the running totals from the popup's state, which is where one tab's command leaves
    // them for the next.
    Entries Totals() const {
        return EntriesOf(states->GetComponentState<RewardsBoosterTotals>(
            Popup(), Project::Rewards::RewardsStateName::BoosterData));
    }
    // Sets the rating and leaves the other fields at their defaults. The tests on boosters use it
    // as well, so that their award is not an entirely default one, which the round summary treats
    // as no award.
    static RoundAwardData Award(std::int32_t rating) {
        RoundAwardData award;
        award.Rating = rating;
        return award;
    }
};

TEST_F(RewardsDataCommandsTest, TheLevelBoundsRunOnThroughTheLevelsTheGainPasses) {
    struct Case {
        const char* what;
        std::int32_t level, rating, gain;
        bool isNewRating;
        LevelBounds bounds;
    };
    // In the first case the total is 1250. The bounds open with the level below, {4, 900}, then
    // take level 5 (1000) and level 6 (1200), which the total passes, and end at level 7 (1500),
    // which holds it. In the third case 950 + 50 is exactly 1000, and a limit that is reached
    // counts as passed, so level 6 joins. In the last case 1700 is beyond the 1500 of level 7, and
    // the walk ends there for want of a level 8.
    for (const Case& c : {
             Case{"950 + 300 at level 5", 5, 950, 300, true, {{4, 900}, {5, 1000}, {6, 1200}, {7, 1500}}},
             Case{"the same, current level only", 5, 950, 300, false, {{4, 900}, {5, 1000}}},
             Case{"a total exactly on the upper limit walks on", 5, 950, 50, true, {{4, 900}, {5, 1000}, {6, 1200}}},
             Case{"past the last level: no entry beyond it", 7, 1400, 300, true, {{6, 1200}, {7, 1500}}},
         }) {
        player->SetLevel(c.level);
        player->SetRating(c.rating);
        Store(Award(c.gain));
        const auto answers = Rating(c.isNewRating);
        // Fatal, since the checks below index the first answer.
        ASSERT_EQ(answers.size(), 1u) << c.what;
        EXPECT_EQ(answers[0].MaxValues, c.bounds) << c.what;
        EXPECT_EQ(answers[0].StartRating, c.rating) << c.what;
        EXPECT_EQ(answers[0].StartLevel, c.level) << c.what;
        EXPECT_EQ(answers[0].AddedRating, c.gain) << c.what;
        EXPECT_FALSE(answers[0].Is2xAll) << c.what;
    }
    // The cases above ran without these two boosters and read false; with both of them active the
    // flag turns true.
    Activate({BoosterType::DoubleDaub, BoosterType::DoublePayout});
    EXPECT_TRUE(Rating(false).at(0).Is2xAll);
    // The award lives in the popup's component state, so removing that state takes the award away
    // and the command stays silent instead of answering with zeros.
    states->RemoveComponentState(Popup());
    EXPECT_TRUE(Rating(true).empty()) << "no award, no answer";
}

TEST_F(RewardsDataCommandsTest, TheRoundSummaryCountsTheCardsAndNamesTheLeagues) {
    // Card 1 has a bingo and 3 right daubs, card 2 has no bingo and 4 right daubs. Both also have
    // a wrong daub at index 20, clear of the right ones at the front, which must not be counted.
    for (std::int64_t id = 1; id <= 2; ++id) {
        Project::BingoGame::CardData card;
        card.Id = id;
        card.Bingo = id == 1 ? 1 : 0;
        // Each card gets a vector of its own; the cells are held by shared pointer, so one vector
        // for both cards would mix their daubs.
        card.Cells = std::make_shared<std::vector<Project::BingoGame::CellData>>(25);
        for (std::size_t i = 0; i < static_cast<std::size_t>(id + 2); ++i)
            (*card.Cells)[i].Selected = Project::BingoGame::CellSelectedState::Right;
        (*card.Cells)[20].Selected = Project::BingoGame::CellSelectedState::Wrong;
        model->SetCard(id, card);
    }
    // The two scores come from different places in the award: the tournament score is its rating,
    // 40, and the star score is the amount of its leaderboard star item, 3.
    RoundAwardData award = Award(40);
    award.Items = Items({{BoosterType::LeaderboardStar, 3}});
    Store(award);
    const auto ask = [&] {
        return Ask<Project::Rewards::RoundInfoUpdatedNotice>(RewardsNoticeKey::UpdateRoundInfo,
                                                              RewardsNoticeKey::UpdateRoundInfoResult);
    };
    auto answers = ask();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Bingos, 1);
    EXPECT_EQ(answers[0].RightDaubs, 3 + 4);
    EXPECT_EQ(answers[0].TournamentScore, 40);
    EXPECT_EQ(answers[0].StarTourneyScore, 3);
    EXPECT_EQ(answers[0].TournamentLeagueCode, "") << "no tournament";
    EXPECT_EQ(answers[0].StarTourneyLeagueCode, "");

    // The award stays as it was, so this second request shows that the league codes are looked up
    // anew for each answer.
    UseTournament("gold");
    UseLeaderboard("place2");
    answers = ask();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].TournamentLeagueCode, "gold");
    EXPECT_EQ(answers[0].StarTourneyLeagueCode, "place2");

    // Overwrites the stored award with a default one. The state still exists, but the command
    // treats it like a missing award.
    Store(RoundAwardData{});
    EXPECT_TRUE(ask().empty()) << "an empty award is none";
}

TEST_F(RewardsDataCommandsTest, NewAchievementsGoAsFiveListsWithTheirGradeDropped) {
    const auto ask = [&] {
        return Ask<Project::Rewards::AchievementsUpdatedNotice>(RewardsNoticeKey::UpdateAchievements,
                                                                 RewardsNoticeKey::AchievementsUpdated);
    };
    // No list has been stored yet. Unlike the round summary without an award, this request is
    // still answered, with empty lists.
    auto answers = ask();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].Names.empty() && answers[0].Values.empty() && answers[0].IconAssetConfigs.empty());

    auto list = std::make_shared<Project::Achievements::AchievementDataArray>(3);
    (*list)[0].Code = "gold_rush_silver";
    (*list)[0].Value = 9;
    (*list)[0].Cond = ">";  // strict: the target is one past the value
    (*list)[0].Field = "Win gold";
    (*list)[1].Code = "two_in_a_row";
    (*list)[1].Value = 2;
    (*list)[1].Cond = ">";  // a run counts as it stands
    (*list)[2].Code = "bingo_gold";
    (*list)[2].Value = 4;
    (*list)[2].Cond = ">=";  // a threshold is the target
    states->SetComponentState(Popup(), Project::Rewards::RewardsStateName::NewAchievements, list);
    answers = ask();
    ASSERT_EQ(answers.size(), 1u);
    // The name drops a trailing grade, so gold_rush_silver becomes gold_rush, while two_in_a_row
    // has no grade and stays whole. The titles below keep the full code.
    EXPECT_THAT(answers[0].Names,
                ElementsAre("achievements/gold_rush", "achievements/two_in_a_row", "achievements/bingo"));
    EXPECT_THAT(answers[0].Titles, ElementsAre("gold_rush_silver", "two_in_a_row", "bingo_gold"));
    // The last two achievements have no Field set, which gives an empty text and not a shorter
    // list, so index i means the same achievement in all five lists.
    EXPECT_THAT(answers[0].Descriptions, ElementsAre("Win gold", "", ""));
    // The targets are 9 + 1 = 10 for the strict condition, 2 unchanged for the run although its
    // condition is strict too, and 4 for the threshold.
    EXPECT_THAT(answers[0].Values, ElementsAre(10, 2, 4));
    using Icons = Project::Assets::AchievementAssetConfig;
    // Icons are compared by address. gold_rush_silver has none and keeps its place with a null
    // pointer, so a reader of this list has to allow for null.
    EXPECT_THAT(answers[0].IconAssetConfigs, ElementsAre(nullptr, &Icons::TwoInARow(), &Icons::BingoGold()));
}

TEST_F(RewardsDataCommandsTest, TheTabAndTheProfileNameTheTargetTheServerTests) {
    // The served catalogue as the game reads it, and the conditions the server knows: after the
    // first bingo the server completes "bingo_bronze" (>= 1), and both screens read "Win 1 bingo".
    std::ifstream in(std::string(HEATHMOOR_SOURCE_DIR) + "/Server/Data/GameData.json");
    // Reads the whole file into memory before parsing. If the file can't be opened the text is
    // empty, and the parse throws, which fails the test.
    std::stringstream file;
    file << in.rdbuf();
    auto list = std::make_shared<Project::Achievements::AchievementDataArray>();
    const auto served = boost::json::parse(file.str());
    // An entry that ReadAchievement can't turn into a grade is left out of the list here; the size
    // check below keeps the test from passing on next to nothing.
    for (const auto& [key, raw] : served.at("achievements").as_object())
        if (auto grade = Project::Achievements::ParseAchievementsCommand::ReadAchievement(raw))
            list->push_back(*grade);
    // Adds one grade for each spelling of a condition, all with the value 5. The condition is part
    // of the code, which keeps the four codes apart in the map further down. The word "greater"
    // has to act like ">", giving 6.
    for (const auto& [cond, value, target] : std::vector<std::tuple<const char*, int, int>>{
             {">=", 5, 5}, {"=", 5, 5}, {">", 5, 6}, {"greater", 5, 6}})
        list->push_back({std::string("made_up_") + cond, 99, 0, std::string("winBingo"), std::string(cond), value,
                         nullptr, true});
    // Four of these were added by hand, so at least five must have been read from the catalogue.
    ASSERT_GE(list->size(), 9u);

    states->SetComponentState(Popup(), Project::Rewards::RewardsStateName::NewAchievements, list);
    const auto answers = Ask<Project::Rewards::AchievementsUpdatedNotice>(RewardsNoticeKey::UpdateAchievements,
                                                                           RewardsNoticeKey::AchievementsUpdated);
    ASSERT_EQ(answers.size(), 1u);
    // The loop below indexes the answer by positions in the list, so the two sizes have to agree
    // first.
    ASSERT_EQ(answers[0].Values.size(), list->size());
    std::map<std::string, std::int32_t> tab;
    // Keyed by code, so that the profile's target can be looked up by name whatever order its rows
    // come in.
    for (std::size_t i = 0; i < list->size(); ++i) tab[*(*list)[i].Code] = answers[0].Values[i];
    // Each grade goes to the profile in a catalogue of its own. That gives exactly one row per
    // call, with no other grades to group or sort it with, and its target must equal the one the
    // rewards tab gave.
    for (const auto& grade : *list) {
        Project::Achievements::AchievementListProxy::Dictionary catalogue;
        catalogue[*grade.Code] = grade;
        const auto rows = Project::UI::ProfileUpdateAchievementsCommand::Rows(catalogue, nullptr, nullptr);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].GeneralData.Value, tab.at(*grade.Code)) << *grade.Code;
    }
    EXPECT_EQ(tab.at("bingo_bronze"), 1);
    EXPECT_EQ(tab.at("level_bronze"), 2);  // "Reach level 2" once level 2 is reached
    EXPECT_EQ(tab.at("made_up_>="), 5);
    EXPECT_EQ(tab.at("made_up_="), 5);
    EXPECT_EQ(tab.at("made_up_>"), 6);
    EXPECT_EQ(tab.at("made_up_greater"), 6);
}

TEST_F(RewardsDataCommandsTest, TheQuestsAreACopyWithTheCompletedIds) {
    Project::Quests::QuestData quest;
    quest.Id = 12;
    quests->SetData(12, quest);
    // The arguments are a count and a value: one element, 12, not the two elements 1 and 12.
    player->SetCompletedQuests(std::make_shared<std::vector<std::int32_t>>(1, 12));
    const auto answers = Ask<Project::Quests::QuestsUpdatedNotice>(RewardsNoticeKey::UpdateQuests,
                                                                    RewardsNoticeKey::UpdateQuestsResult);
    ASSERT_EQ(answers.size(), 1u);
    // Both lists are shared pointers and are dereferenced below, so a null one has to stop the
    // test here.
    ASSERT_TRUE(answers[0].Quests && answers[0].CompletedQuests);
    EXPECT_TRUE(answers[0].Quests->contains(12));
    EXPECT_THAT(*answers[0].CompletedQuests, ElementsAre(12));
}

TEST_F(RewardsDataCommandsTest, TheTotalsRunOnFromTheLevelUpToTheChests) {
    RoundAwardData award = Award(10);
    // The level-up bonus and the award proper carry different amounts, so a command that reads the
    // wrong one shows up: 500 and 100 credits, two double daubs and one gift box.
    award.LevelUpBonus.Credits = 500;
    award.LevelUpBonus.Items = Items({{BoosterType::DoubleDaub, 2}});
    award.Credits = 100;
    award.Items = Items({{BoosterType::GiftBox, 1}});
    Store(award);
    // The start values list all seven counters in this order, including those at zero. The added
    // values hold just what was gained.
    const Entries zero{{"tickets", 0},  {"single_daub", 0},   {"gift_box", 0},   {"double_daub", 0},
                       {"double_xp", 0}, {"double_payout", 0}, {"instant_win", 0}};

    // Has to come before the chests, whose start values are the totals this request leaves behind.
    auto levelUp = Boosters(RewardsNoticeKey::LevelUpUpdateBoosters, RewardsNoticeKey::LevelUpBoostersUpdated);
    ASSERT_EQ(levelUp.size(), 1u);
    EXPECT_EQ(EntriesOf(levelUp[0].StartValues), zero);
    // The items come first and the credits follow as "tickets". The award's own 100 credits and
    // gift box are not part of this gain.
    EXPECT_EQ(EntriesOf(levelUp[0].AddedValues), (Entries{{"double_daub", 2}, {"tickets", 500}}));

    auto chests = Boosters(RewardsNoticeKey::ChestsUpdateBoosters, RewardsNoticeKey::ChestsBoostersUpdated);
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(EntriesOf(chests[0].StartValues),
              (Entries{{"tickets", 500}, {"single_daub", 0}, {"gift_box", 0}, {"double_daub", 2},
                       {"double_xp", 0}, {"double_payout", 0}, {"instant_win", 0}}));
    EXPECT_EQ(EntriesOf(chests[0].AddedValues), (Entries{{"gift_box", 1}, {"tickets", 100}}));
    // The stored totals already include the chests' gain: 500 + 100 tickets and 0 + 1 gift box.
    EXPECT_THAT(Totals(), testing::Contains(Pair("tickets", 600)));
    EXPECT_THAT(Totals(), testing::Contains(Pair("gift_box", 1)));
}

TEST_F(RewardsDataCommandsTest, TheTotalsStopAtTheLimitRatherThanWrap) {
    // A credit item and the credits of one gain, then a second tab counting the same items again.
    RoundAwardData award = Award(10);
    // The credits and the credit item add up to 5 more than an int32 can hold, so the limit has to
    // apply within a single gain, before it reaches the totals.
    award.Credits = INT32_MAX - 5;
    award.Items = Items({{BoosterType::CreditReward, 10}, {BoosterType::GiftBox, INT32_MAX}});
    Store(award);
    auto chests = Boosters(RewardsNoticeKey::ChestsUpdateBoosters, RewardsNoticeKey::ChestsBoostersUpdated);
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(EntriesOf(chests[0].AddedValues), (Entries{{"tickets", INT32_MAX}, {"gift_box", INT32_MAX}}));
    // The answer is not needed, just the effect on the totals. The quests add 10 tickets and
    // INT32_MAX gift boxes to counters that are already full, and both have to stay at the limit.
    Boosters(RewardsNoticeKey::QuestsUpdateBoosters, RewardsNoticeKey::QuestsBoostersUpdated);
    EXPECT_THAT(Totals(), testing::Contains(Pair("tickets", INT32_MAX)));
    EXPECT_THAT(Totals(), testing::Contains(Pair("gift_box", INT32_MAX)));
}

TEST_F(RewardsDataCommandsTest, EachGainTakesItsOwnSourceAndLeavesOutBoostersWithoutACodeName) {
    RoundAwardData award = Award(10);
    award.Credits = 100;
    // Star XP, rubies and leaderboard stars have no counter among the totals, so they must not
    // appear in the gains below. The single daub and the credit item do count.
    award.Items = Items({{BoosterType::StarXp, 5},
                         {BoosterType::Ruby, 2},
                         {BoosterType::LeaderboardStar, 3},
                         {BoosterType::SingleDaub, 1},
                         {BoosterType::CreditReward, 40}});
    award.StarTourneyBonus.Items = Items({{BoosterType::InstantWin, 1}});
    Store(award);
    // The credit item and the credits are one "tickets" counter.
    auto chests = Boosters(RewardsNoticeKey::ChestsUpdateBoosters, RewardsNoticeKey::ChestsBoostersUpdated);
    ASSERT_EQ(chests.size(), 1u);
    // The tickets are 40 from the credit item plus 100 from the credits.
    EXPECT_EQ(EntriesOf(chests[0].AddedValues), (Entries{{"single_daub", 1}, {"tickets", 140}}));
    // The quests count the same items again, without the credits.
    auto questsGain = Boosters(RewardsNoticeKey::QuestsUpdateBoosters, RewardsNoticeKey::QuestsBoostersUpdated);
    ASSERT_EQ(questsGain.size(), 1u);
    EXPECT_EQ(EntriesOf(questsGain[0].AddedValues), (Entries{{"single_daub", 1}, {"tickets", 40}}));
    auto star = Boosters(RewardsNoticeKey::StarTourneyUpdateBoosters, RewardsNoticeKey::StarTourneyBoostersUpdated);
    ASSERT_EQ(star.size(), 1u);
    // This gain is read from the star tourney bonus alone; the award's own items are not counted a
    // third time.
    EXPECT_EQ(EntriesOf(star[0].AddedValues), (Entries{{"instant_win", 1}}));
    // The achievements gain nothing and see the totals as they stand.
    const Entries before = Totals();
    auto achievements =
        Boosters(RewardsNoticeKey::AchievementsUpdateBoosters, RewardsNoticeKey::AchievementsBoostersUpdated);
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_TRUE(achievements[0].AddedValues.empty());
    EXPECT_EQ(EntriesOf(achievements[0].StartValues), before);
    // The chests gave 140 tickets and the quests 40, which makes 180. Both also counted the single
    // daub, hence 2.
    EXPECT_THAT(before, testing::Contains(Pair("tickets", 180)));
    EXPECT_THAT(before, testing::Contains(Pair("single_daub", 2)));
}

// No award is stored here, yet the level-up tab gets an answer: nothing added, and a full set of
// seven start values to show.
TEST_F(RewardsDataCommandsTest, WithoutAnAwardEveryTabStillGetsTheUnchangedTotals) {
    auto levelUp = Boosters(RewardsNoticeKey::LevelUpUpdateBoosters, RewardsNoticeKey::LevelUpBoostersUpdated);
    ASSERT_EQ(levelUp.size(), 1u);
    EXPECT_TRUE(levelUp[0].AddedValues.empty());
    EXPECT_EQ(levelUp[0].StartValues.size(), 7u);
}

// The collection step answers on the collections' own key, for the asking view, with the item the
// round brought.
class RewardsCollectionsTest : public CollectionsTesting::CollectionsFixture {
protected:
    // Builds on the collections fixture, so what the rewards command needs besides it, the player
    // and the UI state, is registered here. The parsed episode has no items of its own, so the
    // item id the test expects can come from the award alone.
    void SetUp() override {
        CollectionsFixture::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>(), states);
        facade->BindCommand<Project::Rewards::RewardsUpdateCollectionsCommand>(RewardsNoticeKey::UpdateCollections);
        ParseCollections(CollectionsTesting::Episode("a", 1, "farm_episode1", R"(,"id":4,"items":{})"));
    }
    // Asks on the rewards key and gathers the answers from the collections' key. The pointer form
    // of any_cast gives null for another payload type instead of throwing, so such a notice is
    // passed over.
    std::vector<Project::GameUI::UpdateCollectionsResultNotice> Ask() {
        facade->sent.clear();
        facade->SendNotice(RewardsNoticeKey::UpdateCollections,
                           Project::Collections::CollectionEpisodeProgressNotice(&asker, "farm_episode1"));
        std::vector<Project::GameUI::UpdateCollectionsResultNotice> found;
        for (const auto& notice : facade->sent)
            if (notice.key == Project::Collections::ProjectCollectionsNoticeKey::UpdateCollectionsResult)
                if (const auto* value = std::any_cast<Project::GameUI::UpdateCollectionsResultNotice>(&notice.payload))
                    found.push_back(*value);
        return found;
    }
    // Stands in for the view that asks. Its address is what matters: it goes out with the request
    // and has to come back in the answer. As a member it outlives the notices that point to it.
    struct Asker : Engine::UI::UIComponentConfigBase {
        Asker() : UIComponentConfigBase(std::nullopt) {}
    } asker;
    std::shared_ptr<Engine::UI::UIStateProxy> states = std::make_shared<Engine::UI::UIStateProxy>();
};

TEST_F(RewardsCollectionsTest, TheAnswerCarriesTheAskerAndTheRoundsItem) {
    // The episode is known at this point and only the award is lacking, so the silence is due to
    // the award.
    EXPECT_TRUE(Ask().empty()) << "no award";
    RoundAwardData award;
    award.CollectionItemId = 3;
    states->SetComponentState(Project::UI::TabbedPopupConfig::Rewards().AsPopup(),
                              Project::Rewards::RewardsStateName::InitialParameters, award);
    const auto answers = Ask();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Code(), "farm_episode1");
    EXPECT_EQ(answers[0].ActiveItemId(), 3);
    EXPECT_EQ(answers[0].ComponentConfig(), &asker);
}

}  // namespace RewardsDataCommandsTest
