#pragma once
// The rank catalogue ("RankList", keyed by rank code): the list base's operations only.
//
//     RankData rank = GetProxy<RankListProxy>()->GetData(std::string("skilled"));
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Project/Ranks/API/RankData.h"

#include <string>

namespace Project::Ranks {

class RankListProxy : public Engine::DataLists::ListProxyBase<std::string, RankData> {
public:
    RankListProxy() : ListProxyBase("RankList") {}
};

}  // namespace Project::Ranks
