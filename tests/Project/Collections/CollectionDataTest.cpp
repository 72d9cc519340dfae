// The catalogue's records through the data-file converter: what the packaged "CollectionList"
// holds reads back whole, and copies of a record share its maps.
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Project/Collections/API/CollectionData.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

namespace {

using namespace Project::Collections;
namespace json = boost::json;

// Each call builds new maps, so a test may change them without touching another. The ids and
// numbers mostly differ from one another, which makes a mix-up of fields show.
CollectionData OneEpisode() {
    CollectionItemData item{7, 1, "apple", true, false, true, 30};
    EpisodeData episode;
    episode.Id = 11;
    episode.Index = 1;
    episode.Code = "farm_episode1";
    episode.EpisodeCode = "episode1";
    episode.CollectionCode = "farm";
    episode.AllowedCompletion = 1;
    episode.Enabled = true;
    episode.OpenedUntil = Platform::DateTime::UnixEpoch();
    episode.CompletionAwards = std::make_shared<json::object>(json::object{{"credits", 100}});
    episode.Items = std::make_shared<CollectionItemMap>(CollectionItemMap{{1, item}});
    return {3, "farm", std::make_shared<EpisodeMap>(EpisodeMap{{1, episode}})};
}

TEST(CollectionDataTest, ARecordReadsBackFromItsFileForm) {
    const CollectionData written = OneEpisode();
    const json::value file = Engine::LocalStorage::ToJson(written);
    const auto back = Engine::LocalStorage::FromJson<CollectionData>(file);

    // Checked before the map is dereferenced, so a lost map fails the test instead of crashing it.
    ASSERT_TRUE(back.Episodes);
    const EpisodeData& episode = back.Episodes->at(1);
    EXPECT_EQ(episode.Code, "farm_episode1");
    EXPECT_EQ(episode.OpenedUntil, Platform::DateTime::UnixEpoch());
    ASSERT_TRUE(episode.Items && episode.CompletionAwards);
    // The record read back has maps of its own, so items and awards are compared by value;
    // comparing the awards pointers would fail even for equal contents.
    EXPECT_EQ(episode.Items->at(1), written.Episodes->at(1).Items->at(1));
    EXPECT_EQ(*episode.CompletionAwards, *written.Episodes->at(1).CompletionAwards);
}

TEST(CollectionDataTest, ACopySharesTheEpisodeAndItemMaps) {
    // The const covers the record and its pointers, not the maps behind them, so the copy below
    // can still change what this one shows.
    const CollectionData catalogue = OneEpisode();
    CollectionData copy = catalogue;
    (*copy.Episodes)[2] = EpisodeData{};
    copy.Episodes->at(1).Items->erase(1);

    // One original episode plus the one added through the copy.
    EXPECT_EQ(catalogue.Episodes->size(), 2u);
    EXPECT_TRUE(catalogue.Episodes->at(1).Items->empty());
}

}  // namespace
