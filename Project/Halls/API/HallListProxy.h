#pragma once
// The hall catalogue ("HallList", keyed by hall code), with three views that order the halls
// for the lobby: all halls by allowed level, and per hall type by order id and by allowed level.
//
//     auto halls = GetProxy<HallListProxy>();
//     HallData entered = halls->GetById(roomState->HallId());     // first by insertion order
//     auto ofType = halls->GetHallsByType("default");            // by OrderId; none: nullopt
//
// SetData stores the record and appends it to the views, each kept in a stable order (equal
// sort values stay in the order set). The views only grow: setting a code a second time (the
// stored file, then the game data) replaces the record in the dictionary but leaves the first
// record in the views as well, and RemoveData and PurgeList leave them as they are. Nothing
// reads the views yet, so the duplicate shows nowhere. A hall without a type is stored and
// kept in the all-halls view, but not filed by type (one error line).
// The views exist from OnRegister to OnRemove.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Framework/Core/OrderedMap.h"
#include "Project/Halls/API/HallData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Project::Halls {

class HallListProxy : public Engine::DataLists::ListProxyBase<std::string, HallData> {
public:
    using HallList = std::vector<HallData>;

    HallListProxy() : ListProxyBase("HallList") {}

    void SetData(const std::string& code, HallData hall) override;

    // The first hall, in the dictionary's order, whose Id is `id`; an empty record when none is.
    HallData GetById(std::int32_t id) const;
    // A copy of the type's halls in ascending OrderId; none when no hall of the type was set.
    std::optional<HallList> GetHallsByType(const OptionalText& type) const;

    // The last enabled hall, in ascending allowed level, of the type's view (all halls for a
    // null type) whose AllowedLevel is at most `level`; an empty record when there is none.
    // No feature asks this yet: it is the plain reading of the view.
    HallData GetMaxAllowedHallByLevel(std::int32_t level, const OptionalText& type) const;
    // The hall is enabled and its AllowedLevel is at most `level`. No feature asks this yet.
    static bool IsAllowedNow(const HallData& hall, std::int32_t level);

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    using ByType = Quillon::OrderedMap<std::string, HallList>;

    // Appended to by every SetData and never pruned: a code set twice (the stored file, then the
    // game data) is in them twice. No feature reads the views yet, so the duplicate shows nowhere.
    std::optional<HallList> _sortedHallsByAllowedLevel;
    std::optional<ByType> _sortedHallsByTypeAndOrderId;
    std::optional<ByType> _sortedHallsByTypeAndAllowedLevel;
};

}  // namespace Project::Halls
