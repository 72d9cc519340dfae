/*
 * Fills the level catalogue from the "levels" section of the game data, one record per raw JSON
 * object, stored under its "idLevels" value. The record is stored only after its last field is
 * read, so a failing entry adds nothing. The rating limits read here decide which level a later
 * lookup by rating finds.
 */
#include "Engine/Levels/API/LevelCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json.hpp>

namespace Engine::Levels {

namespace {
namespace RawRead = Utils::RawRead;
using DataLists::GameDataSection;
const GameDataSection::Names kNames{"ParseLevelsCommand", "levels", "idLevels"};
}  // namespace

void ParseLevelsCommand::Execute(const App::GameData& gameData) {
    if (auto levels = GetProxy<LevelListProxy>()) Parse(&gameData, *levels);
}

void ParseLevelsCommand::Parse(const App::GameData* gameData, LevelListProxy& levels) {
    GameDataSection::Parse(gameData, kNames, GameDataSection::OnMissingKey::Skip,
                           [&](const boost::json::object& raw) {
                               LevelData level;
                               level.Id = RawRead::Require(raw, "idLevels", Utils::RawConvert::Int);
                               RawRead::Flag(raw, "active", level.Active);
                               RawRead::Text(raw, "version", level.Version);
                               RawRead::Text(raw, "description", level.Description);
                               RawRead::Text(raw, "settings", level.Settings);
                               RawRead::Text(raw, "fileName", level.FileName);
                               // A missing key and an explicit null both leave Bonus null, so
                               // readers have one case to test. The value is copied, so the record
                               // does not depend on the parsed game data staying alive.
                               if (const auto* bonus = raw.if_contains("bonus"); bonus && !bonus->is_null())
                                   level.Bonus = std::make_shared<const boost::json::value>(*bonus);
                               RawRead::Int(raw, "dailyBonus", level.DailyBonus);
                               RawRead::Int(raw, "3hoursBonus", level.ThreeHoursBonus);
                               RawRead::Int(raw, "gamesCount", level.GamesCount);
                               // The upper limit is exclusive: limits 100 and 200 hold ratings 100
                               // to 199, and 200 belongs to a level starting there. Equal limits,
                               // such as two zeros, hold no rating.
                               RawRead::Int(raw, "ratingLowerLimit", level.RatingLowerLimit);
                               RawRead::Int(raw, "ratingUpperLimit", level.RatingUpperLimit);
                               const std::int32_t id = level.Id;
                               levels.SetData(id, std::move(level));
                           });
}

}  // namespace Engine::Levels
