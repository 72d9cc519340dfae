#pragma once
// The game's fields of a user: the local player's component (boosters, achievements, collection
// episodes, counters, rank, quests, bonus times, room, tournament and leaderboard records, view
// flags) and the smaller component kept for another user, with the records they hold.
//
// Records are value records: copies share the tables, arrays and dictionaries they hold through
// std::shared_ptr (a null pointer is "none", distinct from an empty table). Tables the game
// calls sorted are std::map (ordinal text keys); the others keep insertion order. Components are
// plain data: they send nothing and check nothing; copying at the proxy boundary is the
// proxies' business.
//
//     auto game = std::make_shared<ProjectPlayerDataComponent>(true);
//     game->SetBoosters(std::make_shared<BoosterMap>());   // BoosterCount follows the amounts
//     user->SetComponent(game);
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/UserData.h"
#include "Framework/Core/OrderedMap.h"
#include "Platform/Time/DateTime.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Project::Users {

using Engine::Users::IUserDataComponent;
using Engine::Users::OptionalText;
// A dictionary as the server sent it (awards), shared and never changed once stored.
using RawDictionary = Engine::Users::RawDictionary;

// The rank codes of ProjectPlayerRankData::Code.
struct PlayerRankCode {
    static constexpr std::string_view Rookie = "rookie";
    static constexpr std::string_view Skilled = "skilled";
    static constexpr std::string_view Advanced = "advanced";
    static constexpr std::string_view Expert = "expert";
    static constexpr std::string_view Master = "master";
};

enum class ChatFontSize : std::int32_t { NormalSize = 0, BigSize = 1 };
BOOST_DESCRIBE_ENUM(ChatFontSize, NormalSize, BigSize)

// A booster the player owns; Code is also its key in the booster table.
struct PlayerBoosterData {
    std::int32_t Id = 0;
    OptionalText Code;
    std::int32_t Amount = 0;
    friend bool operator==(const PlayerBoosterData&, const PlayerBoosterData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerBoosterData, (), (Id, Code, Amount))

struct ProjectPlayerRankData {
    std::int32_t Id = 0;
    OptionalText Code;  // one of PlayerRankCode
    std::int32_t BingoCount = 0;
    friend bool operator==(const ProjectPlayerRankData&, const ProjectPlayerRankData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerRankData, (), (Id, Code, BingoCount))

struct ProjectPlayerRoomData {
    std::int32_t RoomId = 0;
    friend bool operator==(const ProjectPlayerRoomData&, const ProjectPlayerRoomData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerRoomData, (), (RoomId))

// Carries nothing; it is stored, copied and handed through the proxies all the same.
struct ProjectPlayerPulltabsResultData {
    friend bool operator==(const ProjectPlayerPulltabsResultData&,
                           const ProjectPlayerPulltabsResultData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerPulltabsResultData, (), ())

// A collection episode that has been shown.
struct PlayerEpisodeShownData {
    OptionalText Code;
    friend bool operator==(const PlayerEpisodeShownData&, const PlayerEpisodeShownData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerEpisodeShownData, (), (Code))

// The player's progress on one quest; the dates are the Unix epoch when the server gives none.
struct ProjectPlayerQuestData {
    std::int32_t QuestId = 0;
    std::int32_t Value = 0;
    bool Completed = false;
    Platform::DateTime StartedDate;
    Platform::DateTime CompletedDate;
    bool Awarded = false;
    bool Expired = false;
    friend bool operator==(const ProjectPlayerQuestData&, const ProjectPlayerQuestData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerQuestData, (),
                      (QuestId, Value, Completed, StartedDate, CompletedDate, Awarded, Expired))

// One achievement. The completion date's name begins with the Cyrillic capital Es (U+0421), as
// the records written by earlier clients spell it; the dates are the server's texts.
struct ProjectPlayerAchievementData {
    std::int32_t Id = 0;
    bool Completed = false;
    bool Notificated = false;
    bool Awarded = false;
    OptionalText СompletedDate;
    OptionalText AwardedDate;
    friend bool operator==(const ProjectPlayerAchievementData&,
                           const ProjectPlayerAchievementData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerAchievementData, (),
                      (Id, Completed, Notificated, Awarded, СompletedDate, AwardedDate))

// An achievement counter, held by its name.
struct ProjectPlayerAchievementCounterData {
    std::int32_t Counter = 0;
    Platform::DateTime CounterChanged;
    friend bool operator==(const ProjectPlayerAchievementCounterData&,
                           const ProjectPlayerAchievementCounterData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerAchievementCounterData, (), (Counter, CounterChanged))

// A collection item with the player's count.
struct ProjectPlayerCollectionItemData {
    std::int32_t Id = 0;
    OptionalText Code;
    std::int32_t CollectionId = 0;
    std::int32_t IdInCollection = 0;
    bool IsBuyable = false;
    bool IsGiftable = false;
    bool IsRequestable = false;
    std::int32_t Price = 0;
    std::int32_t Count = 0;
    friend bool operator==(const ProjectPlayerCollectionItemData&,
                           const ProjectPlayerCollectionItemData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerCollectionItemData, (),
                      (Id, Code, CollectionId, IdInCollection, IsBuyable, IsGiftable, IsRequestable, Price,
                       Count))

// An episode's items by item id, ascending.
using CollectionItemMap = std::map<std::int32_t, ProjectPlayerCollectionItemData>;

// The player's state of one collection episode. The award is open while the episode is
// completed (Count above 0) and ExchangedCount is below AllowedCompletion.
struct ProjectPlayerEpisodeData {
    std::int32_t Id = 0;
    std::int32_t Count = 0;  // completions; above 0: completed
    OptionalText Code;
    std::int32_t HallId = 0;
    std::int32_t Award = 0;
    std::int32_t ExchangedCount = 0;
    std::int32_t AllowedCompletion = 0;
    RawDictionary CompletionAwards;  // as the server sent it; none when absent
    bool Enabled = false;
    std::int32_t OpenLevelOffset = 0;
    std::int32_t OpenFromLevel = 0;
    std::shared_ptr<CollectionItemMap> Items;
    friend bool operator==(const ProjectPlayerEpisodeData&, const ProjectPlayerEpisodeData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerEpisodeData, (),
                      (Id, Count, Code, HallId, Award, ExchangedCount, AllowedCompletion, CompletionAwards,
                       Enabled, OpenLevelOffset, OpenFromLevel, Items))

// Placement counts in past tournaments, per league and per top place.
struct ProjectPlayerTournamentPlaces {
    std::int32_t Platinum = 0;
    std::int32_t Gold = 0;
    std::int32_t Silver = 0;
    std::int32_t Bronze = 0;
    std::int32_t Place1 = 0;
    std::int32_t Place2 = 0;
    std::int32_t Place3 = 0;
    std::int32_t Count = 0;
    friend bool operator==(const ProjectPlayerTournamentPlaces&,
                           const ProjectPlayerTournamentPlaces&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerTournamentPlaces, (),
                      (Platinum, Gold, Silver, Bronze, Place1, Place2, Place3, Count))

struct ProjectPlayerTournamentHistory {
    std::int32_t TournamentId = 0;
    OptionalText League;
    std::int32_t Place = 0;
    Platform::DateTime DateEnd;
    RawDictionary Award;
    friend bool operator==(const ProjectPlayerTournamentHistory&,
                           const ProjectPlayerTournamentHistory&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerTournamentHistory, (), (TournamentId, League, Place, DateEnd, Award))

struct ProjectPlayerTournamentInfo {
    ProjectPlayerTournamentPlaces Places;
    std::shared_ptr<std::vector<ProjectPlayerTournamentHistory>> History;  // shared by copies
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerTournamentInfo, (), (Places, History))

// The leaderboards' reply fills places up to Place3; Place4 and Place5 stay 0.
struct ProjectPlayerLeaderboardPlaces {
    std::int32_t Platinum = 0;
    std::int32_t Gold = 0;
    std::int32_t Silver = 0;
    std::int32_t Bronze = 0;
    std::int32_t Place1 = 0;
    std::int32_t Place2 = 0;
    std::int32_t Place3 = 0;
    std::int32_t Place4 = 0;
    std::int32_t Place5 = 0;
    std::int32_t Count = 0;
    friend bool operator==(const ProjectPlayerLeaderboardPlaces&,
                           const ProjectPlayerLeaderboardPlaces&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerLeaderboardPlaces, (),
                      (Platinum, Gold, Silver, Bronze, Place1, Place2, Place3, Place4, Place5, Count))

struct ProjectPlayerLeaderboardHistory {
    std::int32_t LeaderboardId = 0;
    OptionalText League;
    std::int32_t Place = 0;
    Platform::DateTime DateEnd;
    RawDictionary Award;
    friend bool operator==(const ProjectPlayerLeaderboardHistory&,
                           const ProjectPlayerLeaderboardHistory&) = default;
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerLeaderboardHistory, (), (LeaderboardId, League, Place, DateEnd, Award))

struct ProjectPlayerLeaderboardInfo {
    ProjectPlayerLeaderboardPlaces Places;
    std::shared_ptr<std::vector<ProjectPlayerLeaderboardHistory>> History;  // shared by copies
};
BOOST_DESCRIBE_STRUCT(ProjectPlayerLeaderboardInfo, (), (Places, History))

using BoosterMap = Quillon::OrderedMap<std::string, PlayerBoosterData>;  // by booster code
using AchievementArray = std::vector<ProjectPlayerAchievementData>;
using AchievementCounterMap =
    Quillon::OrderedMap<std::string, ProjectPlayerAchievementCounterData>;          // by name
using CollectionMap = std::map<std::string, ProjectPlayerEpisodeData>;              // by episode code, sorted
using EpisodeShownMap = Quillon::OrderedMap<std::string, PlayerEpisodeShownData>;   // by episode code
using QuestMap = Quillon::OrderedMap<std::int32_t, ProjectPlayerQuestData>;         // by quest id
using QuestShowHistoryMap = Quillon::OrderedMap<std::int32_t, Platform::DateTime>;  // by quest id
using CompletedQuestList = std::vector<std::int32_t>;

using BoosterMapPtr = std::shared_ptr<BoosterMap>;
using AchievementArrayPtr = std::shared_ptr<AchievementArray>;
using AchievementCounterMapPtr = std::shared_ptr<AchievementCounterMap>;
using CollectionMapPtr = std::shared_ptr<CollectionMap>;
using EpisodeShownMapPtr = std::shared_ptr<EpisodeShownMap>;
using QuestMapPtr = std::shared_ptr<QuestMap>;
using QuestShowHistoryMapPtr = std::shared_ptr<QuestShowHistoryMap>;
using CompletedQuestListPtr = std::shared_ptr<CompletedQuestList>;

// The rank every new player starts with.
ProjectPlayerRankData DefaultPlayerRank();

// The local player's game fields. Fields are public and plain, except the booster table, whose
// setter keeps BoosterCount (read only) at the sum of the amounts.
class ProjectPlayerDataComponent : public IUserDataComponent {
public:
    // true: every field its default (new empty tables, the rookie rank, the Unix epoch for the
    // bonus times, StarsCount -1, ShowPatterns true, no leaderboard history array); false: every
    // field zero, false or none (what Clone starts from).
    explicit ProjectPlayerDataComponent(bool setDefaultValues);
    // New tables, lists and arrays with the same entries (none stays none); the episodes' item
    // tables and awards, the tournament and leaderboard history arrays and SkippedQuestGroups are
    // shared with this component.
    std::shared_ptr<IUserDataComponent> Clone() const override;

    const BoosterMapPtr& GetBoosters() const { return _boosters; }
    // Stores the table itself; BoosterCount becomes the sum of its amounts, 0 for none.
    void SetBoosters(BoosterMapPtr boosters);
    std::int32_t GetBoosterCount() const { return _boosterCount; }

    AchievementArrayPtr Achievements;
    AchievementCounterMapPtr AchievementsCounters;
    std::int32_t ActiveEpisode = 0;  // the active collection episode's id
    std::int32_t BingoCount = 0;
    std::int32_t StarsCount = 0;          // -1 until first set
    std::int32_t PreviousStarsCount = 0;  // the stars before the last change
    std::int32_t BoughtCardsCount = 0;
    ChatFontSize ChatFont = ChatFontSize::NormalSize;
    CollectionMapPtr Collections;
    std::int32_t CurrentDauber = 0;
    EpisodeShownMapPtr EpisodesShown;
    std::int32_t HallId = 0;
    Platform::DateTime LastDailyBonusTime;
    Platform::DateTime LastHourlyBonusTime;  // the three-hourly bonus
    std::int32_t NoobRoundsCount = 0;
    std::int32_t PlayedRoundsCountPerDay = 0;
    ProjectPlayerRankData PlayerRank;
    ProjectPlayerPulltabsResultData PulltabsResult;
    QuestMapPtr Quests;
    QuestShowHistoryMapPtr QuestsShowHistory;
    CompletedQuestListPtr CompletedQuests;
    ProjectPlayerRoomData RoomData;
    std::int32_t RoundCount = 0;
    bool ShowPatterns = false;
    std::any SkippedQuestGroups;  // whatever the quest feature stores; copies share it
    ProjectPlayerTournamentInfo TournamentInfo;
    ProjectPlayerLeaderboardInfo LeaderboardInfo;
    std::int32_t UsedBoostersCount = 0;
    bool NeedShowReturnPromo = false;  // the custom condition of the promo "return"

    BOOST_DESCRIBE_CLASS(ProjectPlayerDataComponent, (),
                         (Achievements, AchievementsCounters, ActiveEpisode, BingoCount, StarsCount,
                          PreviousStarsCount, BoughtCardsCount, ChatFont, Collections, CurrentDauber,
                          EpisodesShown, HallId, LastDailyBonusTime, LastHourlyBonusTime, NoobRoundsCount,
                          PlayedRoundsCountPerDay, PlayerRank, PulltabsResult, Quests, QuestsShowHistory,
                          CompletedQuests, RoomData, RoundCount, ShowPatterns, TournamentInfo,
                          LeaderboardInfo, UsedBoostersCount, NeedShowReturnPromo),
                         (), (_boosters, _boosterCount))

private:
    BoosterMapPtr _boosters;
    std::int32_t _boosterCount = 0;
};

// The game's fields kept for another user.
class ProjectAnotherPlayerDataComponent : public IUserDataComponent {
public:
    explicit ProjectAnotherPlayerDataComponent(bool setDefaultValues);
    // Every field copied; Collections is a new table with the same entries (none stays none).
    std::shared_ptr<IUserDataComponent> Clone() const override;

    std::int32_t BingoCount = 0;
    std::int32_t BoughtCardsCount = 0;
    CollectionMapPtr Collections;
    std::int32_t CurrentDauber = 0;
    std::int32_t HallId = 0;
    ProjectPlayerRankData PlayerRank;
    ProjectPlayerPulltabsResultData PulltabsResult;
    ProjectPlayerRoomData RoomData;

    BOOST_DESCRIBE_CLASS(ProjectAnotherPlayerDataComponent, (),
                         (BingoCount, BoughtCardsCount, Collections, CurrentDauber, HallId, PlayerRank,
                          PulltabsResult, RoomData),
                         (), ())
};

// Payloads of the notice tracking.
ENGINE_TRACKED(ChatFontSize)
ENGINE_TRACKED(ProjectPlayerRankData)
ENGINE_TRACKED(Engine::Users::PlayerNotice<ProjectPlayerRankData>)
ENGINE_TRACKED(Engine::Users::PlayerNotice<Platform::DateTime>)
ENGINE_TRACKED(Engine::Users::PlayerNotice<AchievementArrayPtr>)

}  // namespace Project::Users
