#pragma once
// The daily wheel's sector list ("WheelSectorList", keyed by slot number: filled at Initialize
// from its data file, merged by every game data, never written back) and the return bonus table
// (replaced by every game data that carries one).
//
//     auto sectors = GetProxy<WheelSectorListProxy>()->GetList();   // a copy
//     ReturnBonusData table = GetProxy<ReturnBonusProxy>()->GetData();
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Framework/Patterns/Proxy.h"
#include "Project/Bonus/API/BonusNotices.h"

namespace Project::Bonus {

class WheelSectorListProxy final : public Engine::DataLists::ListProxyBase<std::int32_t, WheelSectorData> {
public:
    WheelSectorListProxy() : ListProxyBase("WheelSectorList") {}
};

class ReturnBonusProxy final : public Quillon::Patterns::Proxy<ReturnBonusData> {
public:
    // The table (its Days shared with the proxy).
    ReturnBonusData GetData() const { return Data; }
    void SetData(ReturnBonusData data) { Data = std::move(data); }
};

}  // namespace Project::Bonus
