// The game's player components and proxies: defaults, clones, the setters with rules, and the
// notices of a store.
#include "ProjectUsersTestSupport.h"

#include "Engine/Utils/API/TimeUtil.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "Project/Users/Impl/Controller/ParseProjectPlayerCommands.h"

#include <string>
#include <vector>

namespace {

using namespace ProjectUsersTesting;
using Engine::Utils::TimeUtil;
using Strings = std::vector<std::string>;

BoosterMapPtr Boosters(std::initializer_list<std::pair<const char*, std::int32_t>> amounts) {
    auto table = std::make_shared<BoosterMap>();
    // The code is both the key and a field of the record. Naming a code twice would keep the later
    // amount.
    for (const auto& [code, amount] : amounts) (*table)[code] = PlayerBoosterData{0, code, amount};
    return table;
}

// The order of the ids matters: the table remembers it, and SettersWithRules relies on {1, 2} and
// {2, 1} giving tables that compare as different.
QuestMapPtr Quests(std::initializer_list<std::int32_t> ids) {
    auto table = std::make_shared<QuestMap>();
    for (auto id : ids) (*table)[id] = ProjectPlayerQuestData{id, 0, false, {}, {}, false, false};
    return table;
}

TEST(ProjectPlayerDataTest, DefaultsBoosterCountAndWhatAClonesShares) {
    // The flag chooses between a blank component, with zeros and null tables, and one with the
    // game's defaults. The two differ in ways that matter: blank stars are 0, while the game's -1
    // means that none were stored yet.
    ProjectPlayerDataComponent empty(false);
    EXPECT_EQ(empty.StarsCount, 0);
    EXPECT_FALSE(empty.ShowPatterns);
    EXPECT_EQ(empty.Quests, nullptr);
    ProjectPlayerDataComponent game(true);
    EXPECT_EQ(game.StarsCount, -1);
    EXPECT_TRUE(game.ShowPatterns);
    EXPECT_EQ(game.PlayerRank, (ProjectPlayerRankData{1, "rookie", 0}));
    EXPECT_EQ(game.LastHourlyBonusTime, TimeUtil::Epoch());
    // The two histories do not start alike: the leaderboard's is null and has to be checked before
    // use, while the tournament's is an empty table.
    EXPECT_EQ(game.LeaderboardInfo.History, nullptr);
    ASSERT_NE(game.TournamentInfo.History, nullptr);
    EXPECT_TRUE(game.TournamentInfo.History->empty());

    game.SetBoosters(Boosters({{"a", 2}, {"b", 3}}));
    // The total is the sum of the amounts, 2 + 3, and not the number of codes.
    EXPECT_EQ(game.GetBoosterCount(), 5);

    // Kept in a variable of its own so that the test can see whether a write through the clone
    // reaches it.
    auto items = std::make_shared<CollectionItemMap>();
    (*game.Collections)["e"] = ProjectPlayerEpisodeData{};
    game.Collections->at("e").Items = items;
    game.Quests = Quests({1});
    const auto clone = std::static_pointer_cast<ProjectPlayerDataComponent>(game.Clone());
    EXPECT_EQ(clone->GetBoosterCount(), 5);
    // The clone's table can be changed freely, since its entries are not those of the original.
    clone->Quests->erase(1);
    EXPECT_TRUE(game.Quests->contains(1));  // a table of its own
    (*clone->Collections->at("e").Items)[4] = ProjectPlayerCollectionItemData{};
    // The clone copies the table of episodes but not the items each episode points to. To change
    // items in a clone, give the episode a new map; writing into the present one changes the
    // original as well.
    EXPECT_TRUE(items->contains(4));  // an episode's items stay shared
    EXPECT_EQ(clone->TournamentInfo.History, game.TournamentInfo.History);

    // The component accepts null and its total drops to 0. The player's own SetBoosters ignores
    // null instead, as SettersWithRules shows.
    game.SetBoosters(nullptr);
    EXPECT_EQ(game.GetBoosters(), nullptr);
    EXPECT_EQ(game.GetBoosterCount(), 0);

    ProjectAnotherPlayerDataComponent other(true);
    EXPECT_EQ(other.PlayerRank, DefaultPlayerRank());
    const auto otherClone = std::static_pointer_cast<ProjectAnotherPlayerDataComponent>(other.Clone());
    EXPECT_NE(otherClone->Collections, other.Collections);
}

using ProjectPlayerProxyTest = ProjectUsersFixture;

TEST_F(ProjectPlayerProxyTest, OneObjectUnderBothInterfacesWithItsComponentWhileRegistered) {
    // Asks under the engine's key but for the game's interface, so the engine's registration must
    // already hold the game's object.
    auto game = facade->RetrieveProxy<IProjectPlayerProxy>(Quillon::TypeKey::Of<IPlayerProxy>());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetPlayerRank(), DefaultPlayerRank());
    EXPECT_NE(facade->RetrieveProxy<IProjectAnotherPlayerProxy>(Quillon::TypeKey::Of<IAnotherPlayerProxy>()),
              nullptr);
    EXPECT_TRUE(player->GetData()->HasComponent<ProjectPlayerDataComponent>());
    facade->RemoveExtension(Quillon::TypeKey::Of<ProjectUsersExtension>());
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<IPlayerProxy>()));
    // The pointer taken above keeps the object alive after its removal, but its component is gone,
    // so reading a game field throws.
    EXPECT_THROW(game->GetHallId(), std::logic_error);
    EXPECT_FALSE(facade->IsCommandBound(PlayerNoticeKey::ParsePlayer,
                                        Quillon::TypeKey::Of<ParseProjectPlayerRankCommand>()));
    // The engine's own parse commands go together with the game's, so nothing is left to answer
    // ParsePlayer with no player registered.
    EXPECT_FALSE(facade->IsCommandBound(PlayerNoticeKey::ParsePlayer,
                                        Quillon::TypeKey::Of<Engine::Users::ParseUserFieldsCommand>()));
}

TEST_F(ProjectPlayerProxyTest, StarsKeepThePreviousCount) {
    const auto store = [&](std::int32_t stars) {
        // GetData hands out a copy, so the change takes effect when SetData stores it, which is
        // also where the previous count is worked out.
        auto data = player->GetData();
        data->GetComponent<ProjectPlayerDataComponent>()->StarsCount = stars;
        player->SetData(data);
    };
    store(12);
    EXPECT_EQ(player->GetStarsCount(), 12);
    // Before this store the count was the default -1. That is no real count, so the first 12
    // becomes the previous count too.
    EXPECT_EQ(player->GetPreviousStarsCount(), 12);
    store(15);
    EXPECT_EQ(player->GetPreviousStarsCount(), 12);
    store(15);
    EXPECT_EQ(player->GetStarsCount(), 15);
    // Storing 15 over 15 is no change. If the previous count were taken on each store, it would
    // now be 15 and the step from 12 would be lost.
    EXPECT_EQ(player->GetPreviousStarsCount(), 12);
    // PreviousStarsCount is not merged from the record.
    auto data = player->GetData();
    data->GetComponent<ProjectPlayerDataComponent>()->PreviousStarsCount = 1;
    player->SetData(data);
    EXPECT_EQ(player->GetPreviousStarsCount(), 12);
}

TEST_F(ProjectPlayerProxyTest, StoringTheSameDataTwiceRepeatsOnlyTheAlwaysNotices) {
    auto data = player->GetData();
    auto game = data->GetComponent<ProjectPlayerDataComponent>();
    game->ActiveEpisode = 3;
    game->SetBoosters(Boosters({{"a", 2}}));
    game->Quests = Quests({1});
    // These go out with every store, changed or not. The list is in sending order, and the first
    // expectation below slots the change notices in between by index.
    const Strings always{"ProjectPlayerNoticeKey.AchievementsUpdated",
                         "PlayerNoticeKey.LastDailyBonusChanged", "PlayerNoticeKey.LastHourlyBonusChanged",
                         "ProjectPlayerNoticeKey.PlayerRankChanged"};
    const auto gameKeys = [&] {
        Strings keys;
        // Keeps the game's notices and the two bonus ones, which have engine keys. Other engine
        // notices of a store, such as ItemsChanged, are left out.
        for (const auto& key : facade->Keys())
            if (key.starts_with("Project") || key.find("Bonus") != std::string::npos) keys.push_back(key);
        return keys;
    };
    player->SetData(data);
    EXPECT_EQ(gameKeys(), (Strings{always[0], "ProjectPlayerNoticeKey.ActiveEpisodeChanged",
                                   "ProjectPlayerNoticeKey.BoosterCountChanged", always[1], always[2],
                                   always[3], "ProjectPlayerNoticeKey.QuestsUpdated"}));
    facade->sent.clear();
    // Writes the player's own copy straight back. Tables are compared by content, as the copy's
    // tables are other objects with equal entries.
    player->SetData(player->GetData());
    EXPECT_EQ(gameKeys(), always);

    // The payloads.
    EXPECT_EQ(facade->Only<ProjectPlayerRankData>(ProjectPlayerNoticeKey::PlayerRankChanged),
              DefaultPlayerRank());
    EXPECT_EQ(facade->Only<Platform::DateTime>(PlayerNoticeKey::LastHourlyBonusChanged), TimeUtil::Epoch());
    EXPECT_EQ(facade->Only<PlayerNotice<Platform::DateTime>>(PlayerNoticeKey::LastDailyBonusChanged).Value,
              TimeUtil::Epoch());
}

TEST_F(ProjectPlayerProxyTest, SettersWithRules) {
    // Boosters: only a change of the total is announced; none is ignored.
    player->SetBoosters(Boosters({{"a", 2}, {"b", 3}}));
    EXPECT_EQ(facade->Only<PlayerNotice<std::int32_t>>(ProjectPlayerNoticeKey::BoosterCountChanged).Value, 5);
    facade->sent.clear();
    // The total is 5 before and after, so no notice goes out although the table itself is
    // replaced. A listener that needs the codes cannot rely on BoosterCountChanged.
    player->SetBoosters(Boosters({{"c", 5}}));
    player->SetBoosters(nullptr);
    EXPECT_TRUE(facade->sent.empty());
    EXPECT_TRUE(player->GetBoosters()->contains("c"));

    // Quests: the same entries in another order count as different.
    player->SetQuests(Quests({1, 2}));
    facade->sent.clear();
    player->SetQuests(Quests({1, 2}));
    EXPECT_TRUE(facade->sent.empty());
    player->SetQuests(Quests({2, 1}));
    EXPECT_EQ(facade->Keys(), (Strings{"ProjectPlayerNoticeKey.QuestsUpdated"}));
    // The notice carries no quests; a listener has to read them from the player.
    EXPECT_FALSE(facade->sent[0].payload.has_value());

    // Achievements: always announced with the array given; none ignored.
    facade->sent.clear();
    auto achievements = std::make_shared<AchievementArray>(1);
    // There is no comparison with the stored list here, unlike for boosters and quests. The null
    // on the next line is ignored and sends nothing, so a single notice is left to read.
    player->SetAchievements(achievements);
    player->SetAchievements(nullptr);
    EXPECT_EQ(
        facade->Only<PlayerNotice<AchievementArrayPtr>>(ProjectPlayerNoticeKey::AchievementsUpdated).Value,
        achievements);
    EXPECT_EQ(player->GetAchievements()->size(), 1u);

    // Reads are copies.
    player->GetQuests()->clear();
    player->GetBoosters()->clear();
    player->GetCollections()->emplace("x", ProjectPlayerEpisodeData{});
    EXPECT_EQ(player->GetQuests()->size(), 2u);
    EXPECT_EQ(player->GetBoosterCount(), 5);
    EXPECT_TRUE(player->GetCollections()->empty());
    player->SetCollections(nullptr);
    // Null is not taken over for the local player, so callers can use the result without a check.
    // Other users differ, as the last test shows.
    EXPECT_NE(player->GetCollections(), nullptr);
}

using ProjectAnotherPlayerProxyTest = ProjectUsersFixture;

TEST_F(ProjectAnotherPlayerProxyTest, OtherUsersCarryTheGameFields) {
    EXPECT_EQ(others->AllFriendsPeriod(), 7);
    ProjectPlayerEpisodeData episode;
    // Given a value on purpose, to show that a failed lookup resets the output to a default
    // episode instead of leaving the 5 in place.
    episode.Id = 5;
    EXPECT_FALSE(others->TryGetEpisode("nobody", "e", episode));
    EXPECT_EQ(episode.Id, 0);
    // A plain getter throws for an unknown user, while TryGetEpisode answers false.
    EXPECT_THROW(others->GetBingoCount("nobody"), UserNotFoundError);

    // Gives a record for a user not stored yet, with the game's component already attached. It is
    // known to the proxy only after AddData.
    auto data = others->GetDataOrNew("u1");
    auto game = data->GetComponent<ProjectAnotherPlayerDataComponent>();
    ASSERT_NE(game, nullptr);
    game->BingoCount = 40;
    (*game->Collections)["e"].Id = 9;
    game->PlayerRank.Code = "master";
    others->AddData("u1", data);
    EXPECT_EQ(others->GetBingoCount("u1"), 40);
    EXPECT_TRUE(others->TryGetEpisode("u1", "e", episode));
    EXPECT_EQ(episode.Id, 9);
    EXPECT_FALSE(others->TryGetEpisode("u1", "f", episode));
    // For another user the notice also carries the id, since the value alone would not tell whose
    // rank changed.
    const auto rank = facade->Only<PlayerNotice<ProjectPlayerRankData>>(
        ProjectAnotherPlayerNoticeKey::AnotherPlayerRankChanged);
    EXPECT_EQ(rank.Value.Code, "master");
    EXPECT_EQ(rank.ExternalId, "u1");

    others->SetCollections("u1", nullptr);
    // Null is stored as it is here, so a reader of another user's collections has to check for it.
    // TryGetEpisode does so and answers false.
    EXPECT_EQ(others->GetCollections("u1"), nullptr);
    EXPECT_FALSE(others->TryGetEpisode("u1", "e", episode));
}

}  // namespace
