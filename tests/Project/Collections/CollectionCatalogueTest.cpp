// The collections catalogue: the "collections" parse with its rules and error lines, merging, the
// picture groups, the look-ups, the opening rule and the stored list.
#include "CollectionsTestSupport.h"
#include "Project/Collections/Impl/Controller/CollectionCommands.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

#include <limits>

namespace CollectionCatalogueTest {

using namespace CollectionsTesting;
using namespace Project::Collections;
using Engine::Utils::TimeUtil;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Short readers over the catalogue. They go through the public look-ups, so a test sees what a
// caller of the catalogue would see.
class CollectionCatalogueTest : public CollectionsFixture {
protected:
    // A miss fails the test and names the code, but does not stop it: the caller goes on with
    // whatever the look-up left in the record.
    EpisodeData ByCode(const std::string& code) {
        EpisodeData episode;
        EXPECT_TRUE(collections->TryGetEpisode(std::string_view(code), episode)) << code;
        return episode;
    }
    // An unknown hall and a collection without an episode map both give an empty list.
    std::vector<int> Numbers(int hall) {
        std::vector<int> numbers;
        CollectionData collection;
        if (collections->TryGetCollection(hall, collection) && collection.Episodes)
            for (const auto& [number, episode] : *collection.Episodes) numbers.push_back(number);
        return numbers;
    }
};

TEST_F(CollectionCatalogueTest, AnEpisodeReadsItsCodeAndFieldsAsTheServerSendsThem) {
    struct Case {
        const char* rest;  // the entry's keys after hallId and code
        bool enabled;
        // Reads as 1 when the key is absent, unlike the level, which falls back to 0.
        int allowedCompletion;
        int allowedLevel;
        std::int64_t openedUntil;  // unix seconds
    };
    // Numbers may come as text, so "3" reads as 3. The flag is true for 1, true and "1" but false
    // for 2, so it is not a plain non-zero test. The level is allowedLevel plus openLevelOffset, 4
    // + 2 = 6, and stays 0 when the offset is absent.
    const Case cases[] = {
        {"", false, 1, 0, 0},
        {R"(,"enabled":1,"allowedCompletion":"3")", true, 3, 0, 0},
        {R"(,"enabled":true,"allowedLevel":4)", true, 1, 0, 0},  // the sum needs both keys
        {R"(,"enabled":2,"allowedLevel":4,"openLevelOffset":"2")", false, 1, 6, 0},
        {R"(,"enabled":"1","openedUntil":1700000001)", true, 1, 0, 1700000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        // An empty items dictionary is appended to every case because an entry without that key
        // logs an error line, and the test ends by expecting none.
        ParseCollections(Episode("e", 3, "farm_episode12", c.rest + std::string(R"(,"items":{})")));
        const EpisodeData episode = ByCode("farm_episode12");
        // The code is split at "_episode": "farm_episode12" gives the collection "farm", the
        // episode "episode12" and the number 12.
        EXPECT_EQ(episode.CollectionCode, "farm");
        EXPECT_EQ(episode.EpisodeCode, "episode12");
        EXPECT_EQ(episode.Index, 12);
        EXPECT_EQ(episode.Enabled, c.enabled);
        EXPECT_EQ(episode.AllowedCompletion, c.allowedCompletion);
        EXPECT_EQ(episode.AllowedLevel, c.allowedLevel);
        EXPECT_EQ(TimeUtil::ToUnixTimestamp(episode.OpenedUntil), c.openedUntil);
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CollectionCatalogueTest, ItemsAwardsAndNumbersAreTakenAsSent) {
    // The items are sent with number 2 before number 1, and the second one leaves out most keys,
    // so both ordering and defaults are exercised.
    ParseCollections(Episode("e", 3, "farm_episode1", R"(,"id":"7","award":50,
        "completionAwards":{"1":{"credits":100}},
        "items":{"a":{"id":11,"idInCollection":2,"code":"pear","isBuyable":1,"isGiftable":true,"price":"5"},
                 "b":{"id":10,"idInCollection":1}})"));
    const EpisodeData episode = ByCode("farm_episode1");
    EXPECT_EQ(episode.Id, 7);
    EXPECT_EQ(episode.Award, 50);
    ASSERT_TRUE(episode.CompletionAwards);
    EXPECT_EQ(boost::json::serialize(*episode.CompletionAwards), R"({"1":{"credits":100}})");
    ASSERT_TRUE(episode.Items);
    ASSERT_EQ(episode.Items->size(), 2u);
    // Item "b" was sent last, but its idInCollection of 1 puts it first in the map.
    EXPECT_EQ(episode.Items->begin()->second.Id, 10);  // by number
    // The map key is idInCollection, not id. The false is the one flag the entry did not send, and
    // the price sent as "5" is read as a number.
    EXPECT_EQ(episode.Items->at(2), (CollectionItemData{11, 2, "pear", true, true, false, 5}));

    // An awards value that is not a dictionary counts as none.
    ParseCollections(Episode("e", 3, "farm_episode1", R"(,"completionAwards":[1],"items":{})"));
    // The second parse sends the same hall and episode number, so it replaces the whole record;
    // the awards of the first one do not linger.
    EXPECT_FALSE(ByCode("farm_episode1").CompletionAwards);
    EXPECT_THAT(Errors(), IsEmpty());
}

// The faults come in two kinds. A bad entry or item is dropped, while an episode that merely lacks
// "items" is reported and still kept.
TEST_F(CollectionCatalogueTest, EachFaultyEntryOrItemIsSkippedWithOneLineAndTheRestIsRead) {
    // The first three calls fail before any entry is read: no data at all, no "collections" key,
    // and a "collections" value that is an array. The last two share the same message.
    ParseCollectionsCommand::Parse(nullptr, *collections, pictures.get());
    ParseGameData(R"({"halls":{}})");
    ParseGameData(R"({"collections":[1]})");
    // "n" is null and "x" has no hallId, so both give the general entry error. The next three fail
    // on the code or on a field's type. Of the items, "a" has no id, "b" is an array, "c" has a
    // number for its code, "e" repeats the number of "d", and "f" has an id that is not a number.
    ParseCollections(R"("n":null,"x":{"code":"farm_episode1"},)" + Episode("nomark", 3, "farm1") + "," +
                     Episode("word", 3, "farm_episodeX") + "," +
                     Episode("typed", 3, "farm_episode2", R"(,"enabled":[1])") + "," +
                     Episode("noitems", 3, "farm_episode3") + "," +
                     Episode("items", 3, "farm_episode4",
                             R"(,"items":{"a":{"idInCollection":1},"b":[2],"c":{"id":5,"code":7},
            "d":{"id":6,"idInCollection":1},"e":{"id":8,"idInCollection":1},"f":{"id":"w"}})"));
    const std::string source = "ParseCollectionsCommand::Execute - ";
    const std::string badEntry =
        source +
        "EpisodeData is null or doesn't match IDictionary<string, object> type or doesn't contain keys named "
        "\"hallId\" or/and \"code\"";
    // ElementsAre fixes the order and the count as well as the text, so a second line for the same
    // fault would fail here. The lines follow the order in which the entries were sent.
    EXPECT_THAT(
        Errors(),
        ElementsAre(
            source + "Raw data is null", source + "List is null", source + "List is null", badEntry, badEntry,
            source + "The episode \"nomark\" is skipped: \"code\" the code has no \"_episode\"",
            source + "The episode \"word\" is skipped: \"code\" the episode number is not a decimal integer",
            ::testing::StartsWith(source + "The episode \"typed\" is skipped: \"enabled\" "),
            source + "EpisodeData doesn't contain the key named \"items\"",
            source + "EpisodeData doesn't contain the key named \"id\"",
            source + "The item \"b\" of the episode \"farm_episode4\" is not a dictionary, so it is skipped",
            ::testing::StartsWith(source +
                                  "The item \"c\" of the episode \"farm_episode4\" is skipped: \"code\""),
            source + "The item \"e\" of the episode \"farm_episode4\" repeats the idInCollection 1, so it "
                     "is skipped",
            ::testing::StartsWith(source +
                                  "The item \"f\" of the episode \"farm_episode4\" is skipped: \"id\"")));
    // Only the episodes without and with faulty items remain; number 2 had an unreadable "enabled"
    // and was dropped whole.
    EXPECT_EQ(Numbers(3), (std::vector<int>{3, 4}));
    // Missing items leave an empty map rather than a null pointer, so a reader can walk it without
    // a check.
    EXPECT_TRUE(ByCode("farm_episode3").Items->empty());
    // The shared pointer is copied out because the episode returned by ByCode is a temporary; the
    // copy keeps the map alive for the checks below.
    const auto items = ByCode("farm_episode4").Items;
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ(items->at(1).Id, 6);  // the first of the repeated numbers
}

TEST_F(CollectionCatalogueTest, RepliesMergeByHallAndNumber) {
    // Hall 2 is sent before hall 1, so that arrival order and numeric order differ.
    ParseCollections(Episode("a", 2, "sea_episode1", R"(,"items":{})") + "," +
                     Episode("b", 1, "farm_episode1", R"(,"award":1,"items":{})") + "," +
                     Episode("c", 1, "farm_episode2", R"(,"items":{})"));
    // This reply touches hall 1 only at number 2 and adds hall 3. Episode 1 of hall 1 is not
    // mentioned and has to survive.
    ParseCollections(Episode("d", 1, "barn_episode2", R"(,"award":2,"items":{})") + "," +
                     Episode("e", 3, "hill_episode1", R"(,"items":{})"));
    EXPECT_EQ(Numbers(1), (std::vector<int>{1, 2}));
    // Collections keep the order in which their halls first arrived: 2, 1, 3. Hall 1 keeps its
    // place although its code changes from "farm" to "barn".
    std::vector<std::string> order;
    for (const auto& collection : collections->Collections()) order.push_back(collection.Code);
    EXPECT_EQ(order, (std::vector<std::string>{"sea", "barn", "hill"}));  // the last episode's code
    EXPECT_EQ(ByCode("farm_episode1").Award, 1);
    EXPECT_EQ(ByCode("barn_episode2").Award, 2);
    EpisodeData gone;
    EXPECT_FALSE(collections->TryGetEpisode(std::string_view("farm_episode2"), gone));  // replaced by number
}

TEST_F(CollectionCatalogueTest, CopiesShareTheirMapsWithTheCatalogue) {
    ParseCollections(Episode("a", 1, "farm_episode1", R"(,"completionAwards":{},"items":{"i":{"id":4}})"));
    CollectionData copy;
    ASSERT_TRUE(collections->TryGetCollection(1, copy));
    EpisodeData episode;
    ASSERT_TRUE(collections->TryGetEpisode(std::string_view("farm_episode1"), episode));
    // These compare shared pointers, so they pass only if both copies point to the same map, not
    // merely to equal ones.
    EXPECT_EQ(episode.Items, copy.Episodes->at(1).Items);
    EXPECT_EQ(episode.CompletionAwards, copy.Episodes->at(1).CompletionAwards);
    // Clearing the map through a copy empties it in the catalogue too. Code that wants to change a
    // record privately has to copy the map itself.
    copy.Episodes->at(1).Items->clear();
    EXPECT_TRUE(ByCode("farm_episode1").Items->empty());
}

TEST_F(CollectionCatalogueTest, EachNewEpisodeRegistersItsTwoPictureGroupsOnce) {
    // The collection code has a capital inside it, which shows where names keep the spelling and
    // where the folder turns it into "fruit_basket".
    ParseCollections(Episode("a", 1, "fruitBasket_episode3", R"(,"items":{})"));
    ASSERT_EQ(pictures->GetList().size(), 2u);
    auto* full =
        pictures->GetAssetGroupConfigByType("fruitBasket_episode3", CollectionAssetGroupCategory::Fullsize);
    auto* thumb =
        pictures->GetAssetGroupConfigByType("fruitBasket_episode3", CollectionAssetGroupCategory::Thumbnail);
    ASSERT_TRUE(full && thumb);
    EXPECT_EQ(full->Name, "fruitBasket_episode3");
    EXPECT_EQ(thumb->Name, "fruitBasket_episode3Thumbnail");
    struct Picture {
        std::string name, file;
    };
    const auto pictureOf = [](const Engine::Assets::AssetConfigBase* asset) {
        // These checks run for all four pictures, since each one passes through this lambda; both
        // sizes share one folder.
        EXPECT_EQ(asset->Folders, (std::vector<std::string>{"collection", "fruit_basket"}));
        EXPECT_EQ(asset->Extension, ".jpg");
        return asset->Name + " " + asset->FileName;
    };
    // The sizes are asserted first because the checks below index the members.
    ASSERT_EQ(full->Members.size(), 2u);
    ASSERT_EQ(thumb->Members.size(), 2u);
    // The asset name keeps the full episode code, while the file name drops the collection part
    // that the folder already carries. The second picture of a group adds "B" to the name and "_b"
    // to the file.
    EXPECT_EQ(pictureOf(full->Members[0]), "fruitBasket_episode3 episode3");
    EXPECT_EQ(pictureOf(full->Members[1]), "fruitBasket_episode3B episode3_b");
    EXPECT_EQ(pictureOf(thumb->Members[0]), "fruitBasket_episode3Thumbnail episode3_thumbnail");
    EXPECT_EQ(pictureOf(thumb->Members[1]), "fruitBasket_episode3ThumbnailB episode3_thumbnail_b");

    // The same episode arrives again with a different award. The group count stays at two and the
    // pointer is unchanged, so a group config obtained earlier is still the current one.
    ParseCollections(Episode("a", 1, "fruitBasket_episode3", R"(,"award":9,"items":{})"));
    EXPECT_EQ(pictures->GetList().size(), 2u);
    EXPECT_EQ(
        pictures->GetAssetGroupConfigByType("fruitBasket_episode3", CollectionAssetGroupCategory::Fullsize),
        full);
    // An episode that was never parsed has no group, and the look-up answers with null.
    EXPECT_EQ(pictures->GetAssetGroupConfigByType("other_episode1", CollectionAssetGroupCategory::Fullsize),
              nullptr);
}

TEST_F(CollectionCatalogueTest, LookUpsWalkCollectionsInOrderAndEpisodesByNumber) {
    // Two episodes in different halls share the id 5, and one has no id. Hall 2 comes first in
    // arrival order though not in number, so the answer to id 5 reveals the order of the walk.
    ParseCollections(Episode("a", 2, "sea_episode2", R"(,"id":5,"items":{})") + "," +
                     Episode("b", 2, "sea_episode1", R"(,"items":{})") + "," +
                     Episode("c", 1, "farm_episode1", R"(,"id":5,"items":{})"));
    using Find = std::function<bool(EpisodeData&, CollectionData&)>;
    struct Case {
        const char* what;
        Find find;
        bool found;
        // No value means the record is not checked, because that overload does not fill it. An
        // empty string means the look-up must have reset it.
        std::optional<std::string> episode, collection;  // the codes left in the out records
    };
    const auto none = std::nullopt;
    const Case cases[] = {
        {"by id", [&](EpisodeData& e, CollectionData&) { return collections->TryGetEpisode(5, e); }, true,
         "sea_episode2", none},
        {"id 0: the first without an id",
         [&](EpisodeData& e, CollectionData&) { return collections->TryGetEpisode(0, e); }, true,
         "sea_episode1", none},
        {"unknown id", [&](EpisodeData& e, CollectionData&) { return collections->TryGetEpisode(9, e); },
         false, "", none},
        {"by id with its collection",
         [&](EpisodeData& e, CollectionData& c) { return collections->TryGetEpisode(5, e, c); }, true,
         "sea_episode2", "sea"},
        {"unknown id with its collection",
         [&](EpisodeData& e, CollectionData& c) { return collections->TryGetEpisode(9, e, c); }, false, "",
         ""},
        {"by code",
         [&](EpisodeData& e, CollectionData&) {
             return collections->TryGetEpisode(std::string_view("farm_episode1"), e);
         },
         true, "farm_episode1", none},
        {"codes compare ordinally",
         [&](EpisodeData& e, CollectionData&) {
             return collections->TryGetEpisode(std::string_view("Farm_episode1"), e);
         },
         false, "", none},
        {"collection by code",
         [&](EpisodeData&, CollectionData& c) {
             return collections->TryGetCollection(std::string_view("farm"), c);
         },
         true, none, "farm"},
        {"empty collection code",
         [&](EpisodeData&, CollectionData& c) {
             // An empty code is an ordinary miss: it matches no collection and clears the record.
             return collections->TryGetCollection(std::string_view(""), c);
         },
         false, none, ""},
        {"collection by hall",
         [&](EpisodeData&, CollectionData& c) { return collections->TryGetCollection(2, c); }, true, none,
         "sea"},
        {"unknown hall", [&](EpisodeData&, CollectionData& c) { return collections->TryGetCollection(7, c); },
         false, none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EpisodeData episode;
        // Both records start with a leftover code, so a failed look-up has to clear its out record
        // to pass; one that merely left it alone would be caught.
        episode.Code = "stale";
        CollectionData collection;
        collection.Code = "stale";
        EXPECT_EQ(c.find(episode, collection), c.found);
        if (c.episode) {
            EXPECT_EQ(episode.Code, *c.episode);
        }
        if (c.collection) {
            EXPECT_EQ(collection.Code, *c.collection);
        }
    }
}

TEST_F(CollectionCatalogueTest, TheOpeningRuleReadsTheServerClock) {
    // Read once and used as the base for every window below, so the cases do not depend on the
    // real time.
    const std::int64_t now = clock->ServerUnixTime();
    // The first episode needs level 5 + 0 = 5 and is open for one more second. The zero offset has
    // to be sent, since the level counts only when both keys are there. The third has a long
    // window but is disabled.
    ParseCollections(
        Episode("a", 1, "farm_episode1",
                R"(,"enabled":1,"allowedLevel":5,"openLevelOffset":0,"items":{},"openedUntil":)" +
                    std::to_string(now + 1)) +
        "," + Episode("b", 1, "farm_episode2", R"(,"enabled":1,"items":{})") + "," +
        Episode("c", 1, "farm_episode3",
                R"(,"enabled":0,"items":{},"openedUntil":)" + std::to_string(now + 100)));
    // The level bound is inclusive: 5 passes and 4 does not.
    EXPECT_TRUE(collections->HasAllowedEpisode("farm_episode1", 5));
    EXPECT_FALSE(collections->HasAllowedEpisode("farm_episode1", 4));
    EXPECT_FALSE(collections->HasAllowedEpisode("farm_episode2", 9));  // no window: the epoch is past
    EXPECT_FALSE(collections->HasAllowedEpisode("farm_episode3", 9));  // disabled
    // An unknown code counts as not allowed.
    EXPECT_FALSE(collections->HasAllowedEpisode("farm_episode9", 9));
    // Holds although the third episode is disabled, so not every episode has to be enabled.
    EXPECT_TRUE(collections->HasEpisodeEnable());

    // The clock now equals openedUntil exactly, so the end of the window is exclusive.
    clock->now = clock->now.AddSeconds(1);
    EXPECT_FALSE(collections->HasAllowedEpisode("farm_episode1", 5));  // the window has ended

    // The zero date-time never ends.
    CollectionData farm = collections->GetData(1);
    // The write reaches the catalogue because the copied collection shares its episode map. The
    // minimum date differs from the Unix epoch, which an episode without openedUntil gets and
    // which counts as already past. Level 0 is enough, as this episode sent no level.
    farm.Episodes->at(2).OpenedUntil = Platform::DateTime::MinValue();
    EXPECT_TRUE(collections->HasAllowedEpisode("farm_episode2", 0));
}

TEST_F(CollectionCatalogueTest, OpeningOneEpisodeClosesAllOthers) {
    ParseCollections(Episode("a", 1, "farm_episode1", R"(,"id":1,"items":{},"openedUntil":500)") + "," +
                     Episode("b", 2, "sea_episode1", R"(,"id":2,"items":{},"openedUntil":600)"));
    // The first argument is the episode's id, not its hall or number. Both episodes start with a
    // time of their own, so the reset of the other one is visible.
    collections->UpdateOpenedUntilOnEpisodes(2, 1'800'000'000);
    // Closing means setting the time to the epoch, even for an episode in another hall.
    EXPECT_EQ(ByCode("farm_episode1").OpenedUntil, TimeUtil::Epoch());
    EXPECT_EQ(TimeUtil::ToUnixTimestamp(ByCode("sea_episode1").OpenedUntil), 1'800'000'000);

    // A time past the calendar's end changes nothing.
    collections->UpdateOpenedUntilOnEpisodes(1, std::numeric_limits<std::int64_t>::max());
    // Episode 1 was the one to be opened, and it stays closed; the refused time leaves a single
    // error line.
    EXPECT_EQ(ByCode("farm_episode1").OpenedUntil, TimeUtil::Epoch());
    EXPECT_THAT(Errors(), ElementsAre(::testing::HasSubstr("beyond the calendar")));
}

TEST_F(CollectionCatalogueTest, TheWonItemCompletesTheActiveEpisodeWhenItIsTheLastOneMissing) {
    // Two episodes are needed: one with three items, to count what is missing, and one with a
    // single item, for a player who owns nothing.
    ParseCollections(
        Episode("a", 1, "farm_episode1", R"(,"id":8,"items":{"x":{"id":1,"idInCollection":1},
        "y":{"id":2,"idInCollection":2},"z":{"id":3,"idInCollection":3}})") +
        "," + Episode("b", 1, "farm_episode2", R"(,"id":9,"items":{"x":{"id":4,"idInCollection":1}})"));
    using Project::Users::CollectionItemMap;
    Project::Users::CollectionMap player;
    // The player's item map is held by pointer, so it is created before the lines below
    // dereference it.
    player["farm_episode1"].Items = std::make_shared<CollectionItemMap>();
    (*player["farm_episode1"].Items)[1].Count = 1;
    // Only item 1 is owned, so 2 and 3 are missing. The item just won can fill one gap, not two.
    EXPECT_FALSE(collections->IsCollectionCompleted(8, &player));
    (*player["farm_episode1"].Items)[3].Count = 2;
    (*player["farm_episode1"].Items)[2].Count = 0;
    // An entry with count 0 is not owned, so item 2 is still missing; it is the only gap, and the
    // won item fills it.
    EXPECT_TRUE(collections->IsCollectionCompleted(8, &player));
    // A null player map is accepted and counts as owning nothing.
    EXPECT_TRUE(collections->IsCollectionCompleted(9, nullptr));  // one item: the won one
    // An id that no episode has is never completed.
    EXPECT_FALSE(collections->IsCollectionCompleted(7, &player));
}

TEST_F(CollectionCatalogueTest, TheStoredListIsReadAtInitializeAndNeverWritten) {
    Package("Data/CollectionList/CollectionList",
            R"({"4":{"HallId":4,"Code":"farm","Episodes":{"1":{"Id":3,"Index":1,"Code":"farm_episode1",
                "EpisodeCode":"episode1","CollectionCode":"farm","AllowedCompletion":1,"Enabled":true,
                "OpenedUntil":"1970-01-01T00:00:00.0000000Z","Items":{"1":{"Id":2,"Index":1,"Code":"a"}}}}}})");
    // The packaged file has to be in place before this call, because the list is read here.
    Initialize();
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(ByCode("farm_episode1").Id, 3);
    ParseCollections(Episode("a", 4, "farm_episode2", R"(,"items":{})"));
    // The parsed episode joins the stored one in hall 4 instead of replacing the stored
    // collection.
    EXPECT_EQ(Numbers(4), (std::vector<int>{1, 2}));
    // The merge stays in memory: the stored text still lacks the episode added by the reply.
    EXPECT_THAT(Stored("CollectionList"), ::testing::Not(::testing::HasSubstr("farm_episode2")));
}

}  // namespace CollectionCatalogueTest
