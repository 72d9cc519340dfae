// The episode progress queries: each view takes only the answer carrying its own configuration,
// the episode query's mask, counts, flags and awards, and the page query's walk.
#include "CollectionsTestSupport.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/Collections/API/ProjectGetEpisodePlayerProgressCommand.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/NoticeSpy.h"

#include <gmock/gmock.h>

namespace EpisodeProgressTest {

using namespace CollectionsTesting;
using namespace Project::Collections;
using Key = ProjectCollectionsNoticeKey;
using Project::Users::CollectionItemMap;
using Project::Users::ProjectPlayerEpisodeData;
using ::testing::ElementsAre;

// Runs the episode progress queries through a real facade: a test parses a JSON catalogue, sets
// the player's active episode and records, sends a query notice and compares the answer notices it
// gets back. The fixture's Ask and Page clear the spy, send one query and read what was recorded,
// so they depend on the commands answering before SendNotice returns. Ask covers the query for a
// single episode and Page the walk over the whole catalogue. The player proxy is shared by the
// test and the commands, so a record changed between two queries shows in the second answer.
struct ViewConfig : Engine::UI::UIComponentConfigBase {
    ViewConfig() : UIComponentConfigBase(std::nullopt) {}
};

// A view listening to the answer key: it keeps only the answers that carry its configuration.
class ProgressView : public Quillon::Patterns::Mediator<int> {
public:
    explicit ProgressView(const ViewConfig* config) : _config(config) {}
    std::vector<CollectionEpisodeProgressResultNotice> taken;

protected:
    // The answer key is shared by the listening views, so an answer meant for one view arrives at
    // the others too. The filtering has to happen in OnProgress.
    void Handlers(Quillon::Patterns::HandlerTable& table) override {
        table.Add(Key::CollectionEpisodeProgressReceived, &ProgressView::OnProgress);
    }
    void OnProgress(const CollectionEpisodeProgressResultNotice& answer) {
        // Compares addresses, not contents: two ViewConfig objects are built alike, and only their
        // identity tells whose query is being answered.
        if (answer.ComponentConfig == _config) taken.push_back(answer);
    }

private:
    // Not owned and never dereferenced here, only compared with the pointer in the answer.
    const ViewConfig* _config;
};

// Answers elsewhere, as the rewards popup's collection step does.
class AnswerElsewhereCommand final : public ProjectGetEpisodePlayerProgressCommand {
protected:
    // Overrides just the sending step, so the result is still worked out by the base command and
    // only the key it travels on changes.
    void TrySendResult(const CollectionEpisodeProgressResultNotice& result) override {
        SendNotice("ElsewhereAnswer", result);
    }
};

class EpisodeProgressTest : public CollectionsFixture {
protected:
    void SetUp() override {
        CollectionsFixture::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        spy.Bind<CollectionEpisodeProgressResultNotice>(*facade, Key::CollectionEpisodeProgressReceived);
        spy.Bind<CollectionEpisodeSegmentResultNotice>(*facade,
                                                       Key::CollectionSegmentEpisodeProgressReceived);
    }
    // An episode of `count` items numbered 1 to count, item ids 100 + number.
    static std::string WithItems(int count, const std::string& rest = "") {
        // The text starts with a comma and has to follow fields already written. WithItems(2)
        // gives ,"items":{"1":{"id":101,"idInCollection":1},"2":{"id":102,"idInCollection":2}},
        // and rest goes in front of it, so rest needs a leading comma of its own.
        std::string items;
        for (int i = 1; i <= count; ++i)
            items += (i > 1 ? "," : "") + std::string("\"") + std::to_string(i) +
                     "\":{\"id\":" + std::to_string(100 + i) + ",\"idInCollection\":" + std::to_string(i) +
                     "}";
        return rest + R"(,"items":{)" + items + "}";
    }
    // The player's record of the episode, holding the items of these ids.
    void Holds(const std::string& code, std::vector<int> ids, int count = 0, int exchanged = 0,
               int allowed = 1) {
        // The record under this code is replaced whole, so a second call for the same episode
        // forgets the earlier items and counts. Records of other episodes stay, which the page
        // test needs for its two episodes.
        auto held = player->GetCollections();
        ProjectPlayerEpisodeData record;
        record.Count = count;
        record.ExchangedCount = exchanged;
        record.AllowedCompletion = allowed;
        record.Items = std::make_shared<CollectionItemMap>();
        for (int id : ids) (*record.Items)[id].Count = 1;
        (*held)[code] = record;
        player->SetCollections(held);
    }
    // Returns a list rather than one answer, so that a query left unanswered shows as an empty
    // result instead of failing here.
    std::vector<CollectionEpisodeProgressResultNotice> Ask(const std::optional<std::string>& code) {
        spy.Clear();
        facade->SendNotice(Key::GetCollectionEpisodeProgress, CollectionEpisodeProgressNotice(&view, code));
        return spy.On<CollectionEpisodeProgressResultNotice>(Key::CollectionEpisodeProgressReceived);
    }
    CollectionEpisodeSegmentResultNotice Page(int offset, int count) {
        spy.Clear();
        facade->SendNotice(Key::GetCollectionSegmentEpisodeProgress,
                           Project::GameUI::OffsetNotice(offset, count));
        const auto pages =
            spy.On<CollectionEpisodeSegmentResultNotice>(Key::CollectionSegmentEpisodeProgressReceived);
        // A gtest ASSERT cannot be used in a function that returns a value, so the check goes on
        // after a failure and the next line must cope with an empty list.
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? CollectionEpisodeSegmentResultNotice{} : pages.front();
    }

    TestSupport::NoticeSpy spy;
    ViewConfig view;
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player =
        std::make_shared<Project::Users::ProjectPlayerProxy>();
};

TEST_F(EpisodeProgressTest, EachViewTakesOnlyTheAnswerThatCarriesItsConfiguration) {
    ParseCollections(Episode("a", 1, "farm_episode1", WithItems(2, R"(,"id":4)")));
    // The active episode is set by the "id" in the JSON, not by the code, so 4 leads to
    // farm_episode1 when a query names no code.
    player->SetActiveEpisode(4);
    ViewConfig lobby, profile;
    auto lobbyView = std::make_shared<ProgressView>(&lobby);
    auto profileView = std::make_shared<ProgressView>(&profile);
    facade->RegisterMediator(Quillon::TypeKey::Of<ProgressView>(), lobbyView);
    // Both views are of one class, so the second is registered under its base type's key to let
    // the two stand side by side.
    facade->RegisterMediator(Quillon::TypeKey::Of<Quillon::Patterns::Mediator<int>>(), profileView);
    facade->SendNotice(Key::GetCollectionEpisodeProgress, CollectionEpisodeProgressNotice(&lobby));
    facade->SendNotice(Key::GetCollectionEpisodeProgress,
                       CollectionEpisodeProgressNotice(&profile, "farm_episode1"));
    // Two answers went out and both views listen to the key, so one taken answer in each view
    // shows that the other was refused.
    ASSERT_EQ(lobbyView->taken.size(), 1u);  // within the query's send
    ASSERT_EQ(profileView->taken.size(), 1u);
    EXPECT_EQ(lobbyView->taken[0].Code, "farm_episode1");
    EXPECT_EQ(profileView->taken[0].ComponentConfig, &profile);

    // A subclass answers on its own key instead.
    facade->UnbindCommand(Key::GetCollectionEpisodeProgress,
                          Quillon::TypeKey::Of<ProjectGetEpisodePlayerProgressCommand>());
    // The standard command was unbound first; with both bound, the query would also be answered on
    // the usual key and the check on the spy's keys would fail.
    facade->BindCommand<AnswerElsewhereCommand>(Key::GetCollectionEpisodeProgress);
    spy.Bind<CollectionEpisodeProgressResultNotice>(*facade, "ElsewhereAnswer");
    spy.Clear();
    facade->SendNotice(Key::GetCollectionEpisodeProgress, CollectionEpisodeProgressNotice(&lobby));
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"ElsewhereAnswer"}));
    // Still the one answer from before: the view does not listen to the other key, even though the
    // answer carries its configuration.
    EXPECT_EQ(lobbyView->taken.size(), 1u);
}

TEST_F(EpisodeProgressTest, TheAnswerHoldsTheItemsTheFlagsTheAwardsAndTheWindow) {
    ParseCollections(Episode("a", 1, "farm_episode1", WithItems(9, R"(,"id":4,"openedUntil":1800000000,
        "completionAwards":{"1":{"credits":100,"chest":{"small":1,"big":"1"}},"2":{"credits":"100","chest":{"a":1,"b":1}},
                            "3":[5],"4":{"chest":7,"gems":3}})")) +
                     "," + Episode("b", 1, "farm_episode2", R"(,"id":5,"items":{})"));
    player->SetActiveEpisode(4);
    Holds("farm_episode1", {101, 102, 109, 999});
    auto answers = Ask(std::nullopt);
    ASSERT_EQ(answers.size(), 1u);
    const auto& answer = answers[0];
    // Items 1, 2 and 9 set bits 0, 1 and 8: 1 + 2 + 256 = 259 = 0x103. Id 999 is not in the
    // episode and adds neither a bit nor a count.
    EXPECT_EQ(answer.CollectedItemsMask, 0x103);
    EXPECT_EQ(answer.CollectedItemsCount, 3);
    EXPECT_EQ(answer.TotalItemsCount, 9);
    // Awards are summed over the entries, with numbers and numeric strings alike: 100 + "100" =
    // 200. The array under "3" adds nothing.
    EXPECT_EQ(answer.CreditsAmount, 200);
    // The kinds inside each chest object are summed: 1 + "1" from the first entry and 1 + 1 from
    // the second. The bare 7 under "4" is not an object and is left out.
    EXPECT_EQ(answer.ChestsAmount, 4);
    // This is openedUntil as written in the JSON, with no current time subtracted.
    EXPECT_EQ(answer.TimeLeft, 1'800'000'000);
    EXPECT_EQ(answer.AssetGroupConfig,
              pictures->GetAssetGroupConfigByType("farm_episode1", CollectionAssetGroupCategory::Fullsize));
    EXPECT_EQ(answer.ComponentConfig, &view);

    struct Case {
        int count, exchanged, allowed;
        bool completed, available;
    };
    // Two completions with both exchanged leave no award to claim, two with one exchanged leave
    // one, and no completion gives neither flag.
    for (const Case& c :
         {Case{2, 2, 2, true, false}, Case{2, 1, 2, true, true}, Case{0, 0, 1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.exchanged));
        Holds("farm_episode1", {}, c.count, c.exchanged, c.allowed);
        // An empty code asks for the active episode, just as a missing one does.
        answers = Ask(std::string());
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].IsCompleted, c.completed);
        EXPECT_EQ(answers[0].AreAwardsAvailable, c.available);
    }

    // Without awards, a window or a player record.
    answers = Ask("farm_episode2");
    ASSERT_EQ(answers.size(), 1u);
    // Episode 4 is still active, so a code in the query takes precedence over it. The asset group
    // is taken from the answer itself and is therefore not checked by this comparison.
    EXPECT_EQ(answers[0], (CollectionEpisodeProgressResultNotice("farm_episode2", 0, 0, 0, false, false, 0, 0,
                                                                 0, answers[0].AssetGroupConfig, &view)));
}

TEST_F(EpisodeProgressTest, AnEpisodeTheCatalogueLacksGetsNoAnswer) {
    ParseCollections(Episode("a", 1, "farm_episode1", WithItems(1, R"(,"id":4)")));
    player->SetActiveEpisode(9);
    // Neither an active id nor a code that matches no episode leads to an answer with zeros; the
    // command stays silent, so a view must not wait for one.
    EXPECT_TRUE(Ask(std::nullopt).empty());
    EXPECT_TRUE(Ask("farm_episode9").empty());
}

TEST_F(EpisodeProgressTest, ItemNumbersWrapIntoThirtyTwoBitsAndTheHighBitMakesTheMaskNegative) {
    ParseCollections(Episode("a", 1, "farm_episode1", R"(,"id":4,"items":{"a":{"id":1,"idInCollection":32},
        "b":{"id":2,"idInCollection":33},"c":{"id":3,"idInCollection":0}})"));
    player->SetActiveEpisode(4);
    Holds("farm_episode1", {1});
    // Item number n sets bit n - 1, so 32 sets bit 31. That is the sign bit of a 32-bit value,
    // which widens to -2147483648 in the 64-bit mask.
    EXPECT_EQ(Ask(std::nullopt).at(0).CollectedItemsMask, -2147483648LL);
    Holds("farm_episode1", {2});
    // Number 33 would be bit 32, which wraps to bit 0, the same bit as item number 1.
    EXPECT_EQ(Ask(std::nullopt).at(0).CollectedItemsMask, 1);
    Holds("farm_episode1", {3});
    EXPECT_EQ(Ask(std::nullopt).at(0).CollectedItemsMask, -2147483648LL);  // number 0 wraps to bit 31
}

TEST_F(EpisodeProgressTest, ThePageWalksEveryEpisodeInCatalogueOrder) {
    // The text puts sea_episode2 before sea_episode1, yet the walk expects them the other way
    // round. The sea group still comes before farm, as in the text, and the disabled hill episode
    // is listed as well.
    ParseCollections(Episode("a", 2, "sea_episode2", WithItems(2, R"(,"id":22)")) + "," +
                     Episode("b", 2, "sea_episode1", WithItems(1, R"(,"id":21)")) + "," +
                     Episode("c", 1, "farm_episode1", R"(,"id":11,"items":{})") + "," +
                     Episode("d", 1, "farm_episode2", WithItems(2, R"(,"id":12)")) + "," +
                     Episode("e", 3, "hill_episode1", WithItems(1, R"(,"id":31,"enabled":0)")));
    player->SetActiveEpisode(12);
    Holds("sea_episode1", {101});
    Holds("farm_episode2", {101});
    struct Case {
        int offset, count;
        std::vector<std::string> codes;
        bool hasNext, hasPrevious;
    };
    // A count of 0 asks for the whole list. Offset 3 with count 2 ends exactly at the fifth
    // episode, so nothing follows, and offset 9 lies past the end: an empty page that still has a
    // previous one.
    const Case cases[] = {
        {0, 2, {"sea_episode1", "sea_episode2"}, true, false},
        {4, 2, {"hill_episode1"}, false, true},
        {0,
         0,
         {"sea_episode1", "sea_episode2", "farm_episode1", "farm_episode2", "hill_episode1"},
         false,
         false},
        {3, 2, {"farm_episode2", "hill_episode1"}, false, true},
        {9, 2, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.count));
        const auto page = Page(c.offset, c.count);
        std::vector<std::string> codes;
        for (const auto& row : page.Statuses) codes.push_back(row.Code);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(page.HasNext, c.hasNext);
        EXPECT_EQ(page.HasPrevious, c.hasPrevious);
        // Offset and count repeat the request even when the page holds fewer rows, as with 4+2,
        // which returns one.
        EXPECT_EQ(page.Offset, c.offset);
        EXPECT_EQ(page.Count, c.count);
    }
    const auto rows = Page(0, 0).Statuses;
    ASSERT_EQ(rows.size(), 5u);
    // The one item of sea_episode1 is held, so it is complete, but it is not the active episode.
    // Pages carry the thumbnail pictures, while the single answer carries the full-size ones.
    EXPECT_EQ(rows[0],
              (CollectionEpisodeStatusData{"sea_episode1", "sea", false, true,
                                           pictures->GetAssetGroupConfigByType(
                                               "sea_episode1", CollectionAssetGroupCategory::Thumbnail)}));
    EXPECT_FALSE(rows[1].Complete);
    EXPECT_TRUE(rows[2].Complete);  // no items: complete even without a record
    // Its id is 12, the active one; of its two items just 101 is held, so it is not complete.
    EXPECT_TRUE(rows[3].Active);
    EXPECT_FALSE(rows[3].Complete);
}

}  // namespace EpisodeProgressTest
