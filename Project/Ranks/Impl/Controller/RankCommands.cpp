/*
 * Fills the rank catalogue from game data: Execute finds the list proxy and Parse turns the
 * entries of one section into RankData records stored under their code.
 */
#include "Project/Ranks/Impl/Controller/RankCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json.hpp>

namespace Project::Ranks {

namespace {
namespace RawConvert = Engine::Utils::RawConvert;
namespace RawRead = Engine::Utils::RawRead;
using Engine::DataLists::GameDataSection;
const GameDataSection::Names kNames{"ParseRanksCommand", "ranks", "code"};
}  // namespace

// Without a proxy the notice has no effect. The address of a reference is never null, so Parse's
// null case concerns direct callers only.
void ParseRanksCommand::Execute(const Engine::App::GameData& gameData) {
    if (auto ranks = GetProxy<RankListProxy>()) Parse(&gameData, *ranks);
}

void ParseRanksCommand::Parse(const Engine::App::GameData* gameData, RankListProxy& ranks) {
    GameDataSection::Parse(gameData, kNames, GameDataSection::OnMissingKey::Skip,
                           [&](const boost::json::object& raw) {
                               RankData rank;
                               // The code is kept in its own string because it is still needed as
                               // the key while rank is moved into the list.
                               const std::string code = RawRead::Require(raw, "code", RawConvert::Text);
                               rank.Code = code;
                               RawRead::Int(raw, "id", rank.Id);
                               RawRead::Int(raw, "bingoCount", rank.BingoCount);
                               ranks.SetData(code, std::move(rank));
                           });
}

}  // namespace Project::Ranks
