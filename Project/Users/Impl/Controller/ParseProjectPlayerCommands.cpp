/*
 * Turns the raw dictionaries of a server reply into stored user data, in one pass for the local
 * player and one for another user. Each entry command gets a record from its proxy, sends it
 * together with the raw data in a parse notice, and hands the record back to the proxy only if
 * nothing threw on the way. The parsers share nothing but that record and reach the game's fields
 * through its component. Most of them build a new table first and assign it once the whole
 * dictionary is read. A skipped entry costs only itself, while an exception discards the result of
 * every parser in the pass.
 */
#include "Project/Users/Impl/Controller/ParseProjectPlayerCommands.h"

#include "Engine/Http/API/RawDataKey.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/Text/Invariant.h"
#include "Project/Http/ProjectRawDataKey.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <fmt/format.h>

#include <string>

namespace Project::Users {

using Engine::Users::RawUserDataNotice;
using Engine::Users::UserData;
using Engine::Utils::Log;
using Engine::Utils::RawDataError;
namespace RawRead = Engine::Utils::RawRead;
namespace RawConvert = Engine::Utils::RawConvert;
namespace json = boost::json;
using Key = Engine::Http::RawDataKey;
using GameKey = Project::Http::ProjectRawDataKey;

namespace {

// The one use below passes hallId as {0} and code as {1}; a changed placeholder must still match
// those arguments.
constexpr const char MissingKeysFormat[] = "Value is null or doesn't contain keys named \"{0}\" or \"{1}\"";
// Serves two checks: an episode without its items key and an item without its id key.
constexpr const char MissingKeyFormat[] = "EpisodeData doesn't contain key named \"{0}\"";

// Runs the parse pass; false, after one error line naming the key of the value that ended it,
// when a parser raised. The caller then stores nothing.
template <class Pass>
bool RunParsePass(std::string_view whose, Pass&& pass, Log::Caller caller = Log::Caller::current()) {
    // The notice runs its parsers inside pass(), so their exceptions arrive here. RawDataError is
    // caught first because it carries the key and the reason for the log line; other standard
    // exceptions give only their what() text. Anything not derived from either type leaves this
    // function.
    try {
        pass();
        return true;
    } catch (const RawDataError& error) {
        Log::Error(fmt::format("{0} was not stored: the value of \"{1}\" cannot be read ({2})", whose,
                               error.Key(), error.Reason()),
                   caller);
    } catch (const std::exception& error) {
        Log::Error("{0} was not stored: {1}", whose, error.what(), caller);
    }
    return false;
}

}  // namespace

// ---- the entries ----

void ParseProjectPlayerCommand::Execute(const Engine::Users::RawDictionary& raw) {
    if (!raw) {
        Log::Error("Raw data is null");
        return;
    }
    const auto player = GetProxy<Engine::Users::IPlayerProxy, Engine::Users::IPlayerProxy>();
    if (!player) return;
    const auto copy = player->GetData();
    // The parsers have no return value to pass on: they write through the same record pointer that
    // is stored afterwards. This relies on SendNotice returning only after they have run.
    const bool parsed = RunParsePass("The player's data", [&] {
        SendNotice(Engine::Users::PlayerNoticeKey::ParsePlayer, RawUserDataNotice{raw, copy});
    });
    // Storing comes after the whole pass, so when the last parser throws, the fields that earlier
    // parsers wrote into the copy are dropped too.
    if (parsed) player->SetData(copy);
}

namespace {

// The rank parts present replace the current ones; code is read by the given text rule.
template <class TextRule>
void ReadRank(const json::object& rank, ProjectPlayerRankData& into, TextRule textRule) {
    // With a rank of {"id": 4}, Id becomes 4 while Code and BingoCount keep what the caller's
    // object held. The text rule is a parameter because the two callers differ: String for another
    // user, Text for the local player.
    RawRead::Int(rank, Key::id, into.Id);
    RawRead::Into(rank, Key::code, into.Code, textRule);
    RawRead::Int(rank, GameKey::bingoCount, into.BingoCount);
}

// Called directly by the entry command rather than bound to a notice. It fills
// ProjectAnotherPlayerDataComponent, a different component from the one the local player's parsers
// use.
void ReadAnotherPlayerFields(const json::object& raw, UserData& user) {
    auto& game = *user.GetOrAddComponent<ProjectAnotherPlayerDataComponent>();
    if (const auto* rank = RawRead::FindObject(raw, GameKey::rank)) {
        RawRead::Within(GameKey::rank, [&] { ReadRank(*rank, game.PlayerRank, RawConvert::String); });
    }
    RawRead::Int(raw, GameKey::currentDauber, game.CurrentDauber);
    RawRead::Int(raw, GameKey::hallId, game.HallId);
    if (const auto* room = RawRead::FindObject(raw, GameKey::roomData)) {
        RawRead::Within(GameKey::roomData, [&] {
            // Cleared before the read so that a room without an id counts as no room. With 12
            // held, an empty roomData object gives 0, while a reply with no roomData at all leaves
            // 12.
            game.RoomData.RoomId = 0;
            RawRead::Int(*room, GameKey::roomId, game.RoomData.RoomId);
        });
    }
    RawRead::Int(raw, GameKey::boughtCardsCount, game.BoughtCardsCount);
    RawRead::Int(raw, GameKey::bingoCount, game.BingoCount);
}

}  // namespace

void ParseProjectAnotherPlayerCommand::Execute(const Engine::Users::RawAnotherPlayerDataNotice& notice) {
    if (!notice.RawData) {
        Log::Error("Raw data is null");
        return;
    }
    // The pointer is tested before the text, since the second test dereferences it. The id is
    // needed for the record lookup, the log text and the final AddData.
    if (!notice.ExternalId || notice.ExternalId->empty()) {
        Log::Error("External id is null or empty");
        return;
    }
    const auto others = GetProxy<Engine::Users::IAnotherPlayerProxy, Engine::Users::IAnotherPlayerProxy>();
    if (!others) return;
    const auto record = others->GetDataOrNew(notice.ExternalId);
    // The notice's parsers and the game's own reader share one pass, so a failure in either skips
    // AddData. The game's reader runs second and sees what the notice's parsers wrote.
    const bool parsed = RunParsePass(fmt::format("The data of the user \"{0}\"", *notice.ExternalId), [&] {
        SendNotice(Engine::Users::AnotherPlayerNoticeKey::ParseAnotherPlayer,
                   RawUserDataNotice{notice.RawData, record});
        ReadAnotherPlayerFields(*notice.RawData, *record);
    });
    if (parsed) others->AddData(notice.ExternalId, record);
}

// ---- the game's parsers of the local player ----

void ParseProjectPlayerFieldsCommand::Parse(const json::object& raw, UserData& user) {
    // The component is added when the record has none yet, so the reads below always have a
    // target.
    auto& game = *user.GetOrAddComponent<ProjectPlayerDataComponent>();
    RawRead::Time(raw, GameKey::lastDailyBonusTime, game.LastDailyBonusTime);
    // The reply's key speaks of three hours, but the value lands in LastHourlyBonusTime.
    RawRead::Time(raw, GameKey::last3HoursBonusTime, game.LastHourlyBonusTime);
    RawRead::Int(raw, GameKey::playedRoundsCountPerDay, game.PlayedRoundsCountPerDay);
    RawRead::Code(raw, Key::chatFont, game.ChatFont);
    RawRead::Int(raw, GameKey::currentDauber, game.CurrentDauber);
    RawRead::Int(raw, GameKey::hallId, game.HallId);
    RawRead::Int(raw, GameKey::boughtCardsCount, game.BoughtCardsCount);
    RawRead::Int(raw, GameKey::bingoCount, game.BingoCount);
    RawRead::Int(raw, GameKey::stars, game.StarsCount);
    RawRead::LooseBool(raw, GameKey::showPatterns, game.ShowPatterns);
    RawRead::Int(raw, GameKey::noobRoundsCount, game.NoobRoundsCount);
    RawRead::Int(raw, GameKey::roundCount, game.RoundCount);
    RawRead::Int(raw, GameKey::usedBoostersCount, game.UsedBoostersCount);
    RawRead::LooseBool(raw, Key::needShowReturnPromo, game.NeedShowReturnPromo);
}

void ParseProjectPlayerRankCommand::Parse(const json::object& raw, UserData& user) {
    const auto* rank = RawRead::FindObject(raw, GameKey::rank);
    // Without a rank object the parser leaves before asking for the component, so it adds none to
    // the record.
    if (!rank) return;
    auto& game = *user.GetOrAddComponent<ProjectPlayerDataComponent>();
    // Reads go into a local copy that starts from the current rank, so absent parts carry over.
    // The assignment after the read replaces the rank as a whole, and a throwing read leaves it as
    // it was.
    auto next = game.PlayerRank;
    RawRead::Within(GameKey::rank, [&] { ReadRank(*rank, next, RawConvert::Text); });
    game.PlayerRank = next;
}

void ParseProjectPlayerBoostersCommand::Parse(const json::object& raw, UserData& user) {
    // "availablePowerUps" takes the place of "powerUps" whenever it is present, even when it is
    // no dictionary (then the boosters stay as they are).
    const std::string_view key =
        RawRead::Find(raw, GameKey::availablePowerUps) ? GameKey::availablePowerUps : Key::powerUps;
    auto table = std::make_shared<BoosterMap>();
    const bool read = RawRead::Table(raw, key, [&](std::string_view, const json::value& entry) {
        const auto* value = entry.if_object();
        // An entry that is no object or has no code is passed over without a log line, unlike a
        // broken episode in the collections parser.
        if (!value || !value->contains(Key::code)) return;
        PlayerBoosterData booster;
        RawRead::Int(*value, Key::id, booster.Id);
        RawRead::Text(*value, Key::code, booster.Code);
        RawRead::Int(*value, Key::amount, booster.Amount);
        // The table is keyed by the booster's own code; the entry's name in the dictionary is
        // ignored. For example, {"x": {"code": "B", "amount": 3}} is filed under "B".
        RawRead::AddUnique(*table, *booster.Code, booster, Key::code);
    });
    // The new table goes through SetBoosters instead of a plain field assignment, and the
    // component is requested only when a table was read.
    if (read) user.GetOrAddComponent<ProjectPlayerDataComponent>()->SetBoosters(table);
}

namespace {

ProjectPlayerCollectionItemData ReadCollectionItem(const json::object& raw) {
    ProjectPlayerCollectionItemData item;
    // Preset to an empty string, so an item whose reply has no code still holds a text value.
    item.Code = std::string();
    // The caller has already checked that id is present, so a missing id is logged and skipped
    // there and only the conversion can fail here.
    item.Id = RawRead::Require(raw, Key::id, RawConvert::Int);
    RawRead::String(raw, Key::code, item.Code);
    RawRead::Int(raw, GameKey::collectionId, item.CollectionId);
    RawRead::Int(raw, GameKey::idInCollection, item.IdInCollection);
    RawRead::Flag(raw, GameKey::isBuyable, item.IsBuyable);
    RawRead::Flag(raw, GameKey::isGiftable, item.IsGiftable);
    RawRead::Flag(raw, GameKey::isRequestable, item.IsRequestable);
    RawRead::Int(raw, Key::price, item.Price);
    RawRead::Int(raw, GameKey::count, item.Count);
    return item;
}

// The episode fields, the items aside.
ProjectPlayerEpisodeData ReadEpisode(const json::object& raw) {
    ProjectPlayerEpisodeData episode;
    episode.Code = RawRead::Require(raw, Key::code, RawConvert::String);
    // The code becomes the episode's key in the table and is dereferenced there, so null cannot be
    // let through. A null code therefore ends the whole pass, whereas an entry without the code
    // key is merely skipped by the caller.
    if (!episode.Code) throw RawDataError(Key::code, "the episode code is null");
    RawRead::Int(raw, GameKey::count, episode.Count);
    RawRead::Int(raw, Key::id, episode.Id);
    RawRead::Int(raw, GameKey::hallId, episode.HallId);
    RawRead::Int(raw, GameKey::award, episode.Award);
    RawRead::Int(raw, GameKey::exchangedCount, episode.ExchangedCount);
    // An explicit null is treated like an absent key: CompletionAwards keeps its initial value.
    if (const auto* awards = RawRead::Find(raw, GameKey::completionAward); awards && !awards->is_null()) {
        episode.CompletionAwards =
            RawRead::Take(*awards, GameKey::completionAward, [](const json::value& value) {
                // Copies the JSON object into shared, read-only storage, so the episode does not
                // depend on the lifetime of the raw reply.
                return std::make_shared<const json::object>(RawConvert::Object(value));
            });
    }
    // The default must be set before the read: an absent allowedCompletion gives 1, a value of 3
    // gives 3.
    episode.AllowedCompletion = 1;
    RawRead::Int(raw, GameKey::allowedCompletion, episode.AllowedCompletion);
    RawRead::Flag(raw, Key::enabled, episode.Enabled);
    RawRead::Int(raw, GameKey::openLevelOffset, episode.OpenLevelOffset);
    RawRead::Int(raw, GameKey::openFromLevel, episode.OpenFromLevel);
    return episode;
}

}  // namespace

void ParseProjectPlayerCollectionsCommand::Parse(const json::object& raw, UserData& user) {
    auto& game = *user.GetOrAddComponent<ProjectPlayerDataComponent>();
    // Written to the record at once, before the collections are looked at. If a collection then
    // throws, this value is lost with the rest, because the record is not stored.
    RawRead::Int(raw, GameKey::activeEpisode, game.ActiveEpisode);
    auto table = std::make_shared<CollectionMap>();
    const bool read =
        RawRead::Table(raw, GameKey::collections, [&](std::string_view, const json::value& entry) {
            const auto* value = entry.if_object();
            if (!value || !value->contains(GameKey::hallId) || !value->contains(Key::code)) {
                Log::Error(fmt::format(MissingKeysFormat, GameKey::hallId, Key::code));
                return;
            }
            // The episode's fields are read before items is looked for, so an unreadable field
            // ends the pass even for an entry that would be skipped for lacking items.
            auto episode = ReadEpisode(*value);
            const auto* items = RawRead::Find(*value, Key::items);
            if (!items) {
                Log::Error(fmt::format(MissingKeyFormat, Key::items));
                return;
            }
            // Created before the items are read, so an empty items dictionary gives an empty table
            // rather than a null pointer.
            episode.Items = std::make_shared<CollectionItemMap>();
            RawRead::Within(Key::items, [&] {
                RawRead::Entries(RawConvert::Object(*items),
                                 [&](std::string_view, const json::value& itemValue) {
                                     const auto& item = RawConvert::Object(itemValue);
                                     if (!item.contains(Key::id)) {
                                         Log::Error(fmt::format(MissingKeyFormat, Key::id));
                                         return;
                                     }
                                     auto itemRead = ReadCollectionItem(item);
                                     // Items are keyed by their numeric id, not by their name in
                                     // the dictionary: {"7": {"id": 12}} is filed under 12.
                                     RawRead::AddUnique(*episode.Items, itemRead.Id, itemRead, Key::id);
                                 });
            });
            RawRead::AddUnique(*table, *episode.Code, episode, Key::code);
        });
    if (read) game.Collections = table;
}

void ParseProjectPlayerQuestsCommand::Parse(const json::object& raw, UserData& user) {
    auto& game = *user.GetOrAddComponent<ProjectPlayerDataComponent>();
    auto history = std::make_shared<QuestShowHistoryMap>();
    const bool historyRead =
        RawRead::Table(raw, GameKey::questsShowHistory, [&](std::string_view key, const json::value& value) {
            // Here the dictionary's key is itself the quest id and the value is only a time: "15"
            // fills entry 15. The quests table below takes the id from inside each entry instead.
            const auto questId = Platform::Invariant::ParseInt32(key);
            if (!questId) throw std::invalid_argument("the quest id is no whole number");
            // Keys of a JSON object are unique as text, so a clash needs two different spellings
            // that parse to the same number. It raises an error instead of keeping either one
            // silently.
            if (!history->try_emplace(*questId, RawConvert::Time(value)).second) {
                throw std::invalid_argument("an earlier entry has the same value");
            }
        });
    if (historyRead) game.QuestsShowHistory = history;

    auto quests = std::make_shared<QuestMap>();
    const bool questsRead =
        RawRead::Table(raw, GameKey::quests, [&](std::string_view, const json::value& entry) {
            const auto* value = entry.if_object();
            if (!value || !value->contains(Key::idQuests)) return;
            ProjectPlayerQuestData quest;
            // Both dates start at the epoch, so a quest whose reply has no completedDate carries
            // the epoch there.
            quest.StartedDate = quest.CompletedDate = Engine::Utils::TimeUtil::Epoch();
            quest.QuestId = RawRead::Require(*value, Key::idQuests, RawConvert::Int);
            RawRead::Time(*value, GameKey::added, quest.StartedDate);
            RawRead::Int(*value, GameKey::count, quest.Value);
            RawRead::Flag(*value, GameKey::completed, quest.Completed);
            RawRead::Time(*value, GameKey::completedDate, quest.CompletedDate);
            RawRead::Flag(*value, GameKey::awarded, quest.Awarded);
            RawRead::Flag(*value, Key::expired, quest.Expired);
            (*quests)[quest.QuestId] = quest;  // a later entry with the same id wins
        });
    // The two tables are replaced independently: a reply with only quests leaves the show history
    // alone.
    if (questsRead) game.Quests = quests;
}

void ParseProjectPlayerAchievementsCommand::Parse(const json::object& raw, UserData& user) {
    auto& game = *user.GetOrAddComponent<ProjectPlayerDataComponent>();
    auto array = std::make_shared<AchievementArray>();
    const bool achievementsRead =
        RawRead::Table(raw, Key::achievements, [&](std::string_view, const json::value& entry) {
            const auto& value = RawConvert::Object(entry);
            ProjectPlayerAchievementData achievement;
            // Achievement dates are kept as text, not converted to times as quest dates are, and
            // are empty strings when the reply omits them.
            achievement.СompletedDate = achievement.AwardedDate = std::string();
            RawRead::Int(value, GameKey::idAchievements, achievement.Id);
            RawRead::Bool(value, GameKey::completed, achievement.Completed);
            RawRead::Bool(value, GameKey::notificated, achievement.Notificated);
            RawRead::Bool(value, GameKey::awarded, achievement.Awarded);
            RawRead::Text(value, GameKey::completedDate, achievement.СompletedDate);
            RawRead::Text(value, GameKey::awardedDate, achievement.AwardedDate);
            // Entries are appended in the order they are visited, and no check is made for a
            // repeated id.
            array->push_back(achievement);
        });
    if (achievementsRead) game.Achievements = array;

    // Merged: counters the reply does not name keep their entries. The copy's table is its own
    // (the copy was cloned), so a pass that fails later leaves the stored one untouched.
    auto counters =
        game.AchievementsCounters ? game.AchievementsCounters : std::make_shared<AchievementCounterMap>();
    // With a at 1 and b at 2 held, a reply naming only b with 5 leaves a at 1 and sets b to 5.
    const bool countersRead = RawRead::Table(
        raw, GameKey::achievementsCounters, [&](std::string_view name, const json::value& entry) {
            const auto& value = RawConvert::Object(entry);
            ProjectPlayerAchievementCounterData counter;
            // A named counter is replaced whole, not field by field: if its entry lacks
            // counterChanged, the time becomes the epoch rather than the earlier value.
            counter.CounterChanged = Engine::Utils::TimeUtil::Epoch();
            RawRead::Int(value, GameKey::counter, counter.Counter);
            RawRead::Time(value, GameKey::counterChanged, counter.CounterChanged);
            (*counters)[std::string(name)] = counter;
        });
    // This changes the pointer only when the record had no counters; otherwise the table was
    // edited in place. Without counters in the reply, a null pointer stays null.
    if (countersRead) game.AchievementsCounters = counters;
}

}  // namespace Project::Users
