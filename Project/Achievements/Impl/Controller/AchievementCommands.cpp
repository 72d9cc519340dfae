/*
 * Carries achievements from the game data to the rewards popup. Parsing fills
 * AchievementListProxy; after a round, CalculateAchievementsCommand derives counter values and
 * sends them by notice to UpdateAchievementsCommand, which merges them into the player's counters,
 * stores them and sends the request notice. The request command reads the stored counters back and
 * passes them to the service, and the response command saves the account's achievements and
 * announces the new ones. The commands hold no state of their own: the player proxy carries it
 * from step to step, so storing has to come before notifying.
 */
#include "Project/Achievements/Impl/Controller/AchievementCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Project/Achievements/API/AchievementsApiConfig.h"
#include "Project/Achievements/API/ProjectAchievementNoticeKey.h"
#include "Project/Achievements/Impl/Model/AchievementsApiService.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <boost/json.hpp>

namespace Project::Achievements {

namespace {

namespace json = boost::json;
using Engine::DataLists::GameDataSection;
using Engine::Users::IPlayerProxy;
using Engine::Utils::Log;
using Engine::Utils::RawDataError;
using Users::IProjectPlayerProxy;
namespace Convert = Engine::DataLists::CatalogueConvert;
namespace RawConvert = Engine::Utils::RawConvert;
namespace RawRead = Engine::Utils::RawRead;

// The same names decide whether the catalogue is purged and which section is parsed, so the two
// steps cannot look at different sections.
const GameDataSection::Names kNames{"ParseAchievementsCommand", "achievements", "code"};

// These strings are keys in the player's stored counters and in the JSON sent to the server.
// Changing one makes the lookup miss the stored counter, and counting starts afresh under the new
// name.
struct Counter {
    static constexpr const char* CompleteCollections = "completeCollections";
    static constexpr const char* ConsecutiveDays = "consecutiveDays";
    static constexpr const char* ReachLevel = "reachLevel";
    static constexpr const char* WinBingo = "winBingo";
    static constexpr const char* WinBingoOn = "winBingoOn";
};

// The proxy is registered under IPlayerProxy and handed back as IProjectPlayerProxy. Null means no
// player is registered, so callers test the result before use.
std::shared_ptr<IProjectPlayerProxy> Player(const Quillon::Patterns::Command& command) {
    if (!command.HasProxy<IPlayerProxy>()) return nullptr;
    return command.GetProxy<IPlayerProxy, IProjectPlayerProxy>();
}

Platform::DateTime Now(const Quillon::Patterns::Command& command) {
    using Engine::ServerTime::ISyncronizedServerTimeService;
    if (command.HasProxy<ISyncronizedServerTimeService>())
        if (auto clock = command.GetService<ISyncronizedServerTimeService, ISyncronizedServerTimeService>())
            return clock->ServerDateTimeUTC();
    // Without a server clock the time is the epoch. A counter changed at or after the epoch then
    // shows no elapsed day, so consecutiveDays does not grow on an unknown time.
    return Engine::Utils::TimeUtil::Epoch();
}

std::shared_ptr<AchievementsApiService> Service(const Quillon::Patterns::Command& command) {
    if (!command.HasProxy<AchievementsApiService>()) return nullptr;
    return command.GetService<AchievementsApiService>();
}

// "enabled" counts when it converts to the integer 1 ("1" and 1.0 too).
bool IsOne(const json::value& value) {
    // A failed conversion counts as not enabled. Letting the exception out would cost the whole
    // achievement instead of this one flag.
    try {
        return RawConvert::Int(value) == 1;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<AchievementData> ParseAchievementsCommand::ReadAchievement(const json::value& value) {
    const auto* raw = value.if_object();
    if (!raw || !raw->contains("code")) return std::nullopt;
    AchievementData achievement;
    RawRead::Text(*raw, "code", achievement.Code);
    RawRead::Int(*raw, "id", achievement.Id);
    RawRead::Int(*raw, "order_id", achievement.OrderId);
    RawRead::Text(*raw, "field", achievement.Field);
    RawRead::Text(*raw, "cond", achievement.Cond);
    RawRead::Int(*raw, "value", achievement.Value);
    // The award arrives as JSON text inside a string, so it needs a second decoding. If it is not
    // a string, does not decode or decodes to something other than an object, Award keeps its
    // default and the achievement is still returned.
    if (const auto* award = raw->if_contains("award"); award && award->is_string()) {
        if (auto decoded = Convert::DecodeJson(award->get_string()); decoded && decoded->is_object())
            achievement.Award = std::make_shared<const json::object>(std::move(decoded->get_object()));
    }
    if (const auto* enabled = raw->if_contains("enabled")) achievement.Enabled = IsOne(*enabled);
    return achievement;
}

void ParseAchievementsCommand::Execute(const Engine::App::GameData& rawData) {
    if (auto achievements = GetProxy<AchievementListProxy>()) Parse(&rawData, *achievements);
}

void ParseAchievementsCommand::Parse(const Engine::App::GameData* rawData,
                                     AchievementListProxy& achievements) {
    // The purge waits until the section is known to be present as an object. Game data without it
    // leaves the current catalogue in place, while an empty section clears it.
    if (rawData && RawRead::FindObject(*rawData, kNames.section)) achievements.PurgeList();
    GameDataSection::Parse(
        rawData, kNames, GameDataSection::OnMissingKey::Skip, [&](const json::object& entry) {
            // The try block sits inside the loop body, so one bad entry is logged and the
            // remaining ones are still stored. Reading "code" in the handler cannot miss:
            // ReadAchievement returns before its first conversion when that key is absent.
            try {
                if (auto achievement = ReadAchievement(entry)) {
                    // The code is copied out first because the next line moves the whole
                    // achievement away.
                    const std::string code = achievement->Code.value_or("");
                    achievements.SetData(code, std::move(*achievement));
                }
            } catch (const RawDataError& error) {
                GameDataSection::Error(
                    kNames, fmt::format("The achievement {0} is skipped: \"{1}\" cannot be taken ({2})",
                                        RawConvert::Text(entry.at("code")), error.Key(), error.Reason()));
            }
        });
}

// Works out the values as they stand after the round by adding the award to the player's present
// figures. It therefore has to run while the player does not yet include the award, or the rating
// and bingos would count twice.
void CalculateAchievementsCommand::Execute(const BingoGame::RoundAwardData& award) {
    auto player = Player(*this);
    if (!player) return;
    const auto base = GetProxy<IPlayerProxy>();
    // The level is looked up for the new rating: 950 with an award of 100 asks for the level at
    // 1050. Without a level list the value stays 0.
    std::int32_t levelId = 0;
    if (HasProxy<Engine::Levels::LevelListProxy>())
        if (auto levels = GetProxy<Engine::Levels::LevelListProxy>())
            levelId = levels->GetLevelByRating(base->GetRating() + award.Rating).Id;

    // Collections held at least once are counted, then one more for a collection named by the
    // award. Counts of 2, 0 and 1 give 2, and a non-empty CollectionCode makes it 3.
    std::int32_t completedEpisodes = 0;
    if (const auto collections = player->GetCollections())
        for (const auto& [code, episode] : *collections)
            if (episode.Count > 0) ++completedEpisodes;
    if (award.CollectionCode && !award.CollectionCode->empty()) ++completedEpisodes;

    // An award without places counts no bingo (the server may leave "places" out).
    const auto places = static_cast<std::int32_t>(award.Places ? award.Places->size() : 0);
    // WinBingo is the running total and WinBingoOn this round alone: 12 earlier bingos and 2
    // places give 14 and 2. The 1 for ConsecutiveDays only makes the name present, since the
    // update decides itself whether a day is added.
    auto values = std::make_shared<AchievementCounterValues>();
    (*values)[Counter::ConsecutiveDays] = 1;
    (*values)[Counter::ReachLevel] = levelId;
    (*values)[Counter::WinBingo] = player->GetBingoCount() + places;
    (*values)[Counter::WinBingoOn] = places;
    (*values)[Counter::CompleteCollections] = completedEpisodes;
    SendNotice(ProjectAchievementNoticeKey::UpdateAchievements, values);
}

void UpdateAchievementsCommand::Execute(const AchievementCounterValuesPtr& values) {
    if (!values) {
        Log::Warn("The list of achievements is null");
        return;
    }
    auto player = Player(*this);
    if (!player) {
        Log::Error("The ProjectPlayerProxy is null");
        return;
    }
    auto counters = player->GetAchievementsCounters();
    if (!counters) {
        Log::Error("The AchievementsCounters is null");
        return;
    }
    // Read once, so that all counters changed by this update carry the same time.
    const Platform::DateTime now = Now(*this);
    for (const auto& [name, value] : *values) {
        // The work is done on a copy, so skipping a counter below leaves the stored one untouched.
        // A counter not seen before starts with the epoch as its last change, which lets its first
        // day count as soon as the real time is known.
        const auto* found = counters->Find(name);
        Users::ProjectPlayerAchievementCounterData counter;
        if (found)
            counter = *found;
        else
            counter.CounterChanged = Engine::Utils::TimeUtil::Epoch();
        // These four values are already complete, so they replace the stored number. Adding them
        // would count earlier rounds again.
        if (name == Counter::CompleteCollections || name == Counter::WinBingo ||
            name == Counter::ReachLevel || name == Counter::WinBingoOn) {
            counter.Counter = value;
        } else if (name == Counter::ConsecutiveDays) {
            // Integer division keeps whole days since the last change, not calendar dates: after
            // 23 hours it gives 0 and the counter is skipped, after 24 hours it gives 1. Skipping
            // also keeps the old time, so several short gaps add up to a day; renewing it each
            // round would keep a frequent player from ever reaching one.
            if ((now - counter.CounterChanged).GetTicks() / Platform::TimeSpan::TicksPerDay < 1) continue;
            counter.Counter += 1;
        } else {
            // Other names are taken as increments: a stored 4 and a value of 3 give 7.
            counter.Counter += value;
        }
        counter.CounterChanged = now;
        (*counters)[name] = counter;
    }
    // Storing comes before the notice because the request command takes the counters from the
    // player, not from a payload.
    player->SetAchievementsCounters(counters);
    SendNotice(AchievementsApiConfig::GetNewAchievements().RequestNoticeKey());
}

void GetNewAchievementsRequestCommand::Execute() {
    auto player = Player(*this);
    // A missing player and missing counters end in the same null, so one check covers both.
    const auto counters = player ? player->GetAchievementsCounters() : nullptr;
    if (!counters) {
        Log::Warn("The counters of achievements have not been found");
        return;
    }
    AchievementsApiService::Counters values;
    // Only the numbers go to the server; the times of change stay with the player.
    for (const auto& [name, counter] : *counters) values[name] = counter.Counter;
    if (auto service = Service(*this)) service->GetNewAchievements(values);
}

void CollectAchievementAwardRequestCommand::Execute(const std::int32_t& achievementId) {
    if (auto service = Service(*this)) service->CollectAchievementAward(achievementId);
}

void GetNewAchievementsResponseCommand::OnResponse(const json::object& body,
                                                   const Engine::Http::HttpResponse&) {
    const auto* account = RawRead::FindObject(body, "account");
    if (const auto* records = account ? RawRead::FindObject(*account, "achievements") : nullptr) {
        // The list is built apart and handed over only when it has an entry. A response whose
        // records are absent, empty or all unreadable leaves the player's achievements as they
        // were.
        auto achievements = std::make_shared<Users::AchievementArray>();
        for (const auto& entry : *records) {
            const auto* value = entry.value().if_object();
            if (!value) continue;
            try {
                Users::ProjectPlayerAchievementData achievement;
                achievement.СompletedDate = achievement.AwardedDate = std::string();
                RawRead::Int(*value, "idAchievements", achievement.Id);
                RawRead::Bool(*value, "awarded", achievement.Awarded);
                RawRead::Bool(*value, "completed", achievement.Completed);
                RawRead::Bool(*value, "notificated", achievement.Notificated);
                RawRead::Text(*value, "awardedDate", achievement.AwardedDate);
                RawRead::Text(*value, "completedDate", achievement.СompletedDate);
                achievements->push_back(std::move(achievement));
            } catch (const RawDataError& error) {
                Log::Error("The achievement {0} of the account is skipped: \"{1}\" cannot be taken ({2})",
                           std::string(entry.key()), error.Key(), error.Reason());
            }
        }
        if (!achievements->empty())
            if (auto player = Player(*this)) player->SetAchievements(achievements);
    }
    // This top-level "achievements" holds definitions in the catalogue's form, unlike the
    // account's progress records above, so the catalogue's reader is reused. Values without a code
    // are dropped without a log line. The account part is handled first, so the player's list is
    // already stored when the notice goes out.
    if (const auto* reached = RawRead::FindObject(body, "achievements")) {
        auto added = std::make_shared<AchievementDataArray>();
        for (const auto& entry : *reached) {
            try {
                if (auto achievement = ParseAchievementsCommand::ReadAchievement(entry.value()))
                    added->push_back(std::move(*achievement));
            } catch (const RawDataError& error) {
                Log::Error("The new achievement {0} is skipped: \"{1}\" cannot be taken ({2})",
                           std::string(entry.key()), error.Key(), error.Reason());
            }
        }
        if (!added->empty()) SendNotice(UI::RewardsNoticeKey::AddAchievementsTab, added);
    }
}

void CollectAchievementAwardResponseCommand::OnResponse(const json::object& body,
                                                        const Engine::Http::HttpResponse&) {
    // Only the presence of the key counts; its value is not looked at.
    if (body.contains("awardAchievements")) SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
}

}  // namespace Project::Achievements
