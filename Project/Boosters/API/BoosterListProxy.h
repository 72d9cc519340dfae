#pragma once
// The booster catalogue of the game data ("BoosterList", keyed by booster id): the list base's
// operations only. Filled at start-up from the stored list (the packaged one on a first run) and
// then from the game data's "powerUps"; never written back.
//
//     BoosterData gift = GetProxy<BoosterListProxy>()->GetData(4);
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Project/Boosters/API/BoosterData.h"

#include <cstdint>

namespace Project::Boosters {

class BoosterListProxy : public Engine::DataLists::ListProxyBase<std::int32_t, BoosterData> {
public:
    BoosterListProxy() : ListProxyBase("BoosterList") {}
};

}  // namespace Project::Boosters
