/*
 * Copies the game data's "powerUps" into the booster catalogue, one record per entry.
 * GameDataSection::Parse walks the section and calls the lambda, which builds a BoosterData and
 * stores it by id in the proxy.
 */
#include "Project/Boosters/Impl/Controller/BoosterCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json.hpp>

namespace Project::Boosters {

namespace {
namespace RawRead = Engine::Utils::RawRead;
using Engine::DataLists::GameDataSection;
const GameDataSection::Names kNames{"ParseBoostersCommand", "powerUps", "id"};
}  // namespace

void ParseBoostersCommand::Execute(const Engine::App::GameData& gameData) {
    if (auto boosters = GetProxy<BoosterListProxy>()) Parse(&gameData, *boosters);
}

void ParseBoostersCommand::Parse(const Engine::App::GameData* gameData, BoosterListProxy& boosters) {
    GameDataSection::Parse(gameData, kNames, GameDataSection::OnMissingKey::Skip,
                           [&](const boost::json::object& raw) {
                               BoosterData booster;
                               // Both texts start empty, not null, so a stored booster without a
                               // "code" differs from the empty record of a failed lookup.
                               booster.Code = booster.Type = std::string();
                               // The id is the one required field, since it becomes the key. It is
                               // read before anything is stored, so an entry without one adds no
                               // record.
                               booster.Id = RawRead::Require(raw, "id", Engine::Utils::RawConvert::Int);
                               RawRead::Text(raw, "code", booster.Code);
                               RawRead::Text(raw, "type", booster.Type);
                               RawRead::Int(raw, "use_count", booster.UseCount);
                               RawRead::Int(raw, "free", booster.Free);
                               RawRead::Int(raw, "allowed_from_level", booster.AllowedFromLevel);
                               RawRead::Flag(raw, "enabled", booster.Enabled);
                               RawRead::Int(raw, "duration", booster.Duration);
                               // Copied out first so that the key does not depend on a record
                               // being moved from in the same call.
                               const std::int32_t id = booster.Id;
                               boosters.SetData(id, std::move(booster));
                           });
}

}  // namespace Project::Boosters
