/*
 * Turns a round award reply into a RoundAwardData and spreads it through the game. The round model
 * is asked first whether the award was applied already, so a repeated reply stops before anything
 * is parsed or sent. The award is then read field by field, each under its own guard, stored in
 * the model and announced by notices. The model and the player are optional: without the model the
 * award is still announced, but it is neither stored nor checked for a repeat.
 */
#include "Project/Broker/Impl/Controller/BrokerAwardCommands.h"

#include "Engine/Utils/API/CollectionUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Achievements/API/ProjectAchievementNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include <boost/json.hpp>

namespace Project::Broker {

namespace {

namespace json = boost::json;
namespace RawConvert = Engine::Utils::RawConvert;
using BingoGame::BoosterAmounts;
using BingoGame::BoosterType;
using BingoGame::RoundAwardData;
using Engine::Utils::Log;

// Reads one key with `read`; a value that cannot be taken leaves the field as it was (its
// default) after one error line naming the key.
template <class Read>
void Field(std::string_view key, Read&& read) {
    // Nothing is rolled back here, so read must assign its field as the last step, after every
    // conversion that can throw.
    try {
        read();
    } catch (const std::exception& error) {
        Log::Error("The award's \"{0}\" cannot be read and takes its default: {1}", key, error.what());
    }
}

void Int(const json::object& raw, std::string_view key, std::int32_t& field) {
    if (const auto* value = raw.if_contains(key)) Field(key, [&] { field = RawConvert::Int(*value); });
}

// Booster code in decimal -> count; null when absent or not an object (or when it cannot be read).
std::shared_ptr<BoosterAmounts> Boosters(const json::object& raw, std::string_view key) {
    const auto* value = raw.if_contains(key);
    const auto* object = value ? value->if_object() : nullptr;
    // Null and an empty map are different results: {} gives an empty map, while a missing key or a
    // plain number gives null. Users of the map must test the pointer first.
    if (!object) return nullptr;
    std::shared_ptr<BoosterAmounts> boosters;
    Field(key, [&] {
        auto read = std::make_shared<BoosterAmounts>();
        for (const auto& entry : *object) {
            // Object keys are text, so the key is wrapped in a JSON value to pass through the same
            // converter as the counts: {"3": 2} becomes code 3 with count 2. The cast does not
            // check that the code is a known booster.
            const auto code = RawConvert::Int(json::value(entry.key()));
            (*read)[static_cast<BoosterType>(code)] = RawConvert::Int(entry.value());
        }
        // Handed over only when every entry was read. If the second of two entries throws, the
        // first is dropped with it and the result stays null.
        boosters = std::move(read);
    });
    return boosters;
}

// The result refers into raw or to empty, so both must outlive it. A missing section reads as an
// object without keys, which spares the caller a null check.
const json::object& ObjectOr(const json::object& raw, std::string_view key, const json::object& empty) {
    const auto* value = raw.if_contains(key);
    const auto* object = value ? value->if_object() : nullptr;
    return object ? *object : empty;
}

}  // namespace

RoundAwardData ParseAwards(const json::object* body) {
    RoundAwardData award;
    if (!body) return award;
    const json::object& raw = *body;
    const json::object empty;
    const json::object& levelUp = ObjectOr(raw, "levelUpBonus", empty);
    const json::object& stars = ObjectOr(raw, "starsAward", empty);

    Int(raw, "coins", award.Coins);
    Int(raw, "rating", award.Rating);
    Int(raw, "ratingForPlace", award.RatingForPlace);
    Int(raw, "credits", award.Credits);
    award.Items = Boosters(raw, "items");
    // Created before the key is looked up, so Places is set for every non-null body, even when the
    // text is missing or bad.
    award.Places = std::make_shared<BingoGame::NumberArray>();
    if (const auto* places = raw.if_contains("places"))
        Field("places", [&] {
            // Field catches this throw and logs it, and the array stays empty. A text such as
            // "1,3" gives the numbers 1 and 3; an empty text means no places and skips the
            // converter.
            if (!places->is_string()) throw std::invalid_argument("not a text");
            const std::string text(places->get_string());
            if (!text.empty()) *award.Places = Engine::Utils::ArrayUtil::ConvertToInt32Array(text);
        });
    award.CollectionCode = std::string();
    if (const auto* code = raw.if_contains("collectionCode"))
        Field("collectionCode",
              [&] { award.CollectionCode = RawConvert::String(*code).value_or(std::string()); });
    Int(raw, "collectionAward", award.CollectionAward);
    Int(raw, "collectionItemId", award.CollectionItemId);
    Int(levelUp, "credits", award.LevelUpBonus.Credits);
    // The level-up section names its boosters "boostersById", the star section "items"; both map a
    // code to a count.
    award.LevelUpBonus.Items = Boosters(levelUp, "boostersById");
    Int(stars, "credits", award.StarTourneyBonus.Credits);
    award.StarTourneyBonus.Items = Boosters(stars, "items");
    Int(raw, "diamondAward", award.DiamondAward);
    return award;
}

void GetUserAwardResponseCommand::OnResponse(const json::object& body, const Engine::Http::HttpResponse&) {
    const auto model =
        HasProxy<BingoGame::RoomStateProxy>() ? GetProxy<BingoGame::RoomStateProxy>() : nullptr;
    const auto player = HasProxy<Engine::Users::IPlayerProxy>()
                            ? GetProxy<Engine::Users::IPlayerProxy, Engine::Users::IPlayerProxy>()
                            : nullptr;
    // The mark is set before parsing and sending, so a second reply finds it and cannot send the
    // scores again. Without a player the uid 0 is used.
    if (model && !model->TryMarkAwardApplied(player ? player->GetUid() : 0)) {
        Log::Info("The award of the round {0} was applied already; this reply changes nothing",
                  model->AwardRound());
        return;
    }
    const RoundAwardData award = ParseAwards(&body);
    // Stored before the notices go out, so a receiver that looks into the model finds this award.
    if (model) model->SetRoundAward(award);
    SendAwardNotices(award);
}

void GetUserAwardResponseCommand::SendAwardNotices(const RoundAwardData& award) {
    const auto model =
        HasProxy<BingoGame::RoomStateProxy>() ? GetProxy<BingoGame::RoomStateProxy>() : nullptr;
    Quests::QuestTriggersNotice triggers;
    if (model) {
        // Adds up the Bingo value of the cards: three cards with 1, 0 and 1 add 2.
        for (const auto& [id, card] : model->Cards()) triggers.BingoCount += card.Bingo;
        triggers.UsedBoosters = model->UsedBoosters();
    }
    triggers.CollectionItemId = award.CollectionItemId;
    triggers.Places = award.Places;
    SendNotice(Quests::QuestNoticeKey::ParseQuestsTriggers, triggers);
    SendNotice(Project::UI::ProjectUINoticeKey::ShowRewards, award);
    SendNotice(Achievements::ProjectAchievementNoticeKey::CalculateAchievements, award);
    if (HasProxy<Tournament::ITournamentProxy>())
        if (const auto tournaments = GetProxy<Tournament::ITournamentProxy, Tournament::ITournamentProxy>();
            tournaments && tournaments->GetFirstActiveTournament())
            SendNotice(Tournament::TournamentNoticeKey::CalculateTournamentScores, award.Rating);
    if (HasProxy<Leaderboard::ILeaderboardProxy>())
        if (const auto leaderboards =
                GetProxy<Leaderboard::ILeaderboardProxy, Leaderboard::ILeaderboardProxy>();
            leaderboards && leaderboards->GetFirstActiveLeaderboard()) {
            // Items may be null and the star may be absent; both give 0, so an active leaderboard
            // still gets its notice.
            const std::int32_t* stars =
                award.Items ? award.Items->Find(BoosterType::LeaderboardStar) : nullptr;
            SendNotice(Leaderboard::LeaderboardNoticeKey::CalculateLeaderboardScores, stars ? *stars : 0);
        }
}

}  // namespace Project::Broker
