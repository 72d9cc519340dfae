#pragma once
// A quest definition of the quest catalogue (QuestData, keyed by Id) and the names of the round
// events a quest can count (QuestType).
//
//     QuestData quest = quests->GetData(12);            // all-default when absent
//     bool countsRounds = quest.TriggerType == QuestType::Rounds;
//
// A value record: a copy is independent except the award dictionary, which copies share and
// nobody changes. The level interval's fields stay 0 when the game data gives no interval, which
// no level satisfies; LevelTo 32767 stands for an open upper bound ("~").
#include "Engine/Users/API/PlayerNotice.h"

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boost::json {
class value;
}

namespace Engine::LocalStorage {
template <class T>
struct DataConverter;
// The interval brackets in data files: a one-character text ("" for none).
template <>
struct DataConverter<char16_t> {
    static boost::json::value ToJson(char16_t bracket);
    static void FromJson(const boost::json::value& json, char16_t& into);
};
}  // namespace Engine::LocalStorage

namespace Project::Quests {

using OptionalText = std::optional<std::string>;
using RawDictionary = Engine::Users::RawDictionary;
using LevelsIntervalList = std::vector<std::int32_t>;

struct QuestData {
    // The upper level bound that the interval's "~" stands for.
    static constexpr std::int32_t OpenLevelTo = 32767;

    std::int32_t Id = 0;
    OptionalText Code;
    std::int32_t TokenTitle = 0;  // never filled from the game data
    std::int32_t IdGroup = 0;
    // An empty list when the game data gives no interval, none when it does; nothing reads it.
    std::shared_ptr<LevelsIntervalList> LevelsInterval;
    std::int32_t Priority = 0;
    OptionalText Audience;
    std::vector<std::string> Weekdays;  // "0" Sunday ... "6" Saturday, or "all"; empty: every day
    std::int32_t ShowPeriod = 0;        // days between two offers
    OptionalText TriggerType;           // one of QuestType
    std::int32_t TriggerValue = 0;      // the count that completes the quest
    RawDictionary Award;                // none when "award" is not the JSON text of an object
    std::int32_t QuestTimeMinutes = 0;
    std::int32_t MaxBoostersCount = 0;
    std::int32_t MaxCreditsCount = 0;
    std::int32_t IdRooms = 0;
    bool Active = false;
    char16_t LeftBracket = 0;   // '[' inclusive, '(' exclusive
    char16_t RightBracket = 0;  // ']' inclusive, ')' exclusive
    std::int32_t LevelFrom = 0;
    std::int32_t LevelTo = 0;
};
BOOST_DESCRIBE_STRUCT(QuestData, (),
                      (Id, Code, TokenTitle, IdGroup, LevelsInterval, Priority, Audience, Weekdays,
                       ShowPeriod, TriggerType, TriggerValue, Award, QuestTimeMinutes, MaxBoostersCount,
                       MaxCreditsCount, IdRooms, Active, LeftBracket, RightBracket, LevelFrom, LevelTo))

// The trigger types the game counts after a round. "quests" is not counted from the round: a
// quest of that type counts the player's completed quests.
struct QuestType {
    static constexpr std::string_view Rounds = "rounds";
    static constexpr std::string_view Bingo = "bingo";
    static constexpr std::string_view BingoPerRound = "bingo_per_round";
    static constexpr std::string_view FirstPlace = "first_place";
    static constexpr std::string_view CollectionItems = "collection_items";
    static constexpr std::string_view Collection = "collection";
    static constexpr std::string_view UseBoosters = "use_boosters";
    static constexpr std::string_view UseSingleDaub = "use_single_daub";
    static constexpr std::string_view UseDoubleDaub = "use_double_daub";
    static constexpr std::string_view UseCoinReward = "use_coin_reward";
    static constexpr std::string_view UseCreditReward = "use_credit_reward";
    static constexpr std::string_view UseInstantWin = "use_instant_win";
    static constexpr std::string_view UseDoublePayout = "use_double_payout";
    static constexpr std::string_view Quests = "quests";

    // Every trigger type, in the order above (the quest sticker has a title term for each).
    static constexpr std::array<std::string_view, 14> All{
        Rounds,          Bingo,         BingoPerRound,   FirstPlace,    CollectionItems,
        Collection,      UseBoosters,   UseSingleDaub,   UseDoubleDaub, UseCoinReward,
        UseCreditReward, UseInstantWin, UseDoublePayout, Quests};
};

}  // namespace Project::Quests
