// The quest catalogue's parse and the progress records of the replies.
#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Project/Quests/Impl/Controller/QuestCommands.h"

#include <boost/json.hpp>

#include <stdexcept>
#include <string_view>

namespace Project::Quests {

namespace {

namespace json = boost::json;
using Engine::DataLists::GameDataSection;
using Engine::Utils::RawDataError;
namespace Convert = Engine::DataLists::CatalogueConvert;
namespace RawConvert = Engine::Utils::RawConvert;
namespace RawRead = Engine::Utils::RawRead;

const GameDataSection::Names kNames{"ParseQuestsCommand", "quests", "code"};
constexpr std::string_view kLevelsInterval = "levels_interval";

// Empty pieces are kept: "1,,3" gives "1", "" and "3", and an empty text gives one empty piece.
// The result therefore has at least one element, and the last piece ends the loop.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        pieces.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// Wraps the text as a JSON string so that a bound goes through the same conversion as the entry's
// other numbers. Empty text is refused before that, with a message of its own.
std::int32_t Bound(std::string_view text) {
    if (text.empty()) throw std::invalid_argument("the level bound is empty");
    return RawConvert::Int(json::value(json::string(text)));
}

// "[1,10]", "(5,~)": the brackets and the bounds; "~" is the open upper bound. With fewer than
// two pieces the fields stay 0, which no level satisfies.
void ReadInterval(std::string_view text, QuestData& quest) {
    // "[1,10]" splits into "[1" and "10]": each piece carries its bracket on the outer side.
    // Pieces after the second are ignored.
    const auto pieces = Split(text, ',');
    if (pieces.size() < 2) return;
    // The key is handed over so that a failure in the block is reported against the interval and
    // costs this quest only.
    RawRead::Within(kLevelsInterval, [&] {
        const std::string_view lower = pieces[0];
        const std::string_view upper = pieces[1];
        if (lower.empty() || upper.empty()) throw std::invalid_argument("a bracket is missing");
        // The step through unsigned char keeps a byte above 127 from being sign-extended into a
        // different char16_t where char is signed.
        const auto left = static_cast<char16_t>(static_cast<unsigned char>(lower.front()));
        const auto right = static_cast<char16_t>(static_cast<unsigned char>(upper.back()));
        const std::int32_t from = Bound(lower.substr(1));
        // Drops the closing bracket before the comparison: "~)" becomes "~" and gives the open
        // bound, "10]" becomes "10" and is converted.
        const std::string_view upperText = upper.substr(0, upper.size() - 1);
        const std::int32_t to = upperText == "~" ? QuestData::OpenLevelTo : Bound(upperText);
        // Assigned only after both bounds have converted, so a failure above leaves no half-read
        // interval.
        quest.LeftBracket = left;
        quest.RightBracket = right;
        quest.LevelFrom = from;
        quest.LevelTo = to;
    });
}

}  // namespace

QuestData ParseQuestsCommand::ReadQuest(const json::object& raw) {
    QuestData quest;
    // An entry without the interval key keeps this empty list; one that has the key, whatever its
    // value, gets a null pointer instead. The parsed bounds go into the bracket and level fields,
    // not into this list.
    quest.LevelsInterval = std::make_shared<LevelsIntervalList>();
    RawRead::Text(raw, "code", quest.Code);
    RawRead::Int(raw, "id", quest.Id);
    RawRead::Int(raw, "idGroup", quest.IdGroup);
    const auto* interval = raw.if_contains(kLevelsInterval);
    if (interval) quest.LevelsInterval.reset();
    RawRead::Int(raw, "priority", quest.Priority);
    RawRead::Text(raw, "audience", quest.Audience);
    // "1,3" becomes the pieces "1" and "3". They stay text, because the weekday check compares
    // them with the day number written as text.
    if (const auto* weekdays = raw.if_contains("weekdays"))
        quest.Weekdays = Split(RawConvert::Text(*weekdays), ',');
    RawRead::Int(raw, "show_period", quest.ShowPeriod);
    RawRead::Text(raw, "trigger_type", quest.TriggerType);
    RawRead::Int(raw, "trigger_value", quest.TriggerValue);
    // The award comes as a string that holds encoded JSON. Any other type, a text that does not
    // decode, or a decoded value that is no object leaves Award unset without an error.
    if (const auto* award = raw.if_contains("award"); award && award->is_string()) {
        if (auto decoded = Convert::DecodeJson(award->get_string()); decoded && decoded->is_object())
            quest.Award = std::make_shared<const json::object>(std::move(decoded->get_object()));
    }
    RawRead::Int(raw, "quest_time_minutes", quest.QuestTimeMinutes);
    RawRead::Int(raw, "max_boosters_count", quest.MaxBoostersCount);
    RawRead::Int(raw, "max_credits_count", quest.MaxCreditsCount);
    RawRead::Int(raw, "idRooms", quest.IdRooms);
    RawRead::LooseBool(raw, "active", quest.Active);
    // A null, empty or non-string interval is no error: the brackets and bounds keep their
    // defaults.
    if (interval && interval->is_string() && !interval->get_string().empty())
        ReadInterval(interval->get_string(), quest);
    return quest;
}

void ParseQuestsCommand::Execute(const Engine::App::GameData& rawData) {
    if (auto quests = GetProxy<QuestListProxy>()) Parse(&rawData, *quests);
}

void ParseQuestsCommand::Parse(const Engine::App::GameData* rawData, QuestListProxy& quests) {
    GameDataSection::Parse(
        rawData, kNames, GameDataSection::OnMissingKey::Skip, [&](const json::object& entry) {
            try {
                QuestData quest = ReadQuest(entry);
                // The id is copied out first because the next call moves the quest; reading
                // quest.Id among the same arguments could come after the move.
                const std::int32_t id = quest.Id;
                quests.SetData(id, std::move(quest));
            } catch (const RawDataError& error) {
                // One bad value costs its quest only: the rest of the section is still read.
                const auto* id = entry.if_contains("id");
                // The id is read again from the raw entry, since the quest being built is gone
                // once ReadQuest has thrown. An entry without an id is named by its code.
                const std::string name = id ? RawConvert::Text(*id) : RawConvert::Text(entry.at("code"));
                GameDataSection::Error(
                    kNames, fmt::format("The quest {0} is skipped: \"{1}\" cannot be taken ({2})", name,
                                        error.Key(), error.Reason()));
            }
        });
}

std::optional<Users::ProjectPlayerQuestData> ReadProgressRecord(const json::object& raw) {
    if (!raw.contains("idQuests")) return std::nullopt;
    Users::ProjectPlayerQuestData quest;
    // The epoch stands for "no date yet" in the condition checks: a quest without a completion
    // date counts as completed long ago, and one without a start date as not started.
    quest.StartedDate = quest.CompletedDate = Engine::Utils::TimeUtil::Epoch();
    // The id must convert, or the record is refused: callers file the record under it.
    quest.QuestId = RawRead::Require(raw, "idQuests", RawConvert::Int);
    RawRead::Time(raw, "added", quest.StartedDate);
    RawRead::Int(raw, "count", quest.Value);
    RawRead::Flag(raw, "completed", quest.Completed);
    RawRead::Time(raw, "completedDate", quest.CompletedDate);
    RawRead::Flag(raw, "awarded", quest.Awarded);
    RawRead::Flag(raw, "expired", quest.Expired);
    return quest;
}

}  // namespace Project::Quests
