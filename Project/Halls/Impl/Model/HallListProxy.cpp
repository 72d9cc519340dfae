/*
 * Keeps three sorted copies of the halls beside the base class's dictionary. SetData writes the
 * dictionary first and then inserts the same record into the views, where InsertStably finds the
 * place by binary search. GetById walks the dictionary, while the queries by type and level read
 * the views and give an empty answer when these do not exist.
 */
#include "Project/Halls/API/HallListProxy.h"

#include "Engine/Utils/API/Log.h"

#include <algorithm>

namespace Project::Halls {

namespace {

// Inserts after every element whose sort value is not greater: the order a stable sort of the
// appended list gives, without sorting the whole list again.
template <class Value>
void InsertStably(HallListProxy::HallList& list, const HallData& hall, Value value) {
    // The list must already be sorted by the same value. Inserting level 3 into 1, 3, 3, 5 lands
    // just before the 5; std::lower_bound would put it ahead of the equal ones and reverse their
    // order.
    const auto at = std::upper_bound(list.begin(), list.end(), value(hall),
                                     [&](const auto& v, const HallData& other) { return v < value(other); });
    list.insert(at, hall);
}

std::int32_t AllowedLevelOf(const HallData& hall) {
    return hall.AllowedLevel;
}
std::int32_t OrderIdOf(const HallData& hall) {
    return hall.OrderId;
}

}  // namespace

void HallListProxy::OnRegister() {
    ListProxyBase::OnRegister();
    // The views start empty, so a hall set before registration is in the dictionary alone.
    _sortedHallsByAllowedLevel.emplace();
    _sortedHallsByTypeAndOrderId.emplace();
    _sortedHallsByTypeAndAllowedLevel.emplace();
}

void HallListProxy::OnRemove() {
    _sortedHallsByAllowedLevel.reset();
    _sortedHallsByTypeAndOrderId.reset();
    _sortedHallsByTypeAndAllowedLevel.reset();
    ListProxyBase::OnRemove();
}

void HallListProxy::SetData(const std::string& code, HallData hall) {
    // Passed without a move, because the inserts below still read the hall.
    ListProxyBase::SetData(code, hall);
    // One view is tested for all three, since OnRegister and OnRemove create and drop them
    // together.
    if (!_sortedHallsByAllowedLevel) return;  // not registered: the dictionary alone
    InsertStably(*_sortedHallsByAllowedLevel, hall, AllowedLevelOf);
    if (!hall.Type) {
        Engine::Utils::Log::Error("The hall \"" + code + "\" has no type, so it is not filed by type",
                                  __FILE__, "SetData");
        return;
    }
    // Indexing creates the type's list at its first hall; the queries use Find instead, so asking
    // for an unknown type adds nothing.
    InsertStably((*_sortedHallsByTypeAndOrderId)[*hall.Type], hall, OrderIdOf);
    InsertStably((*_sortedHallsByTypeAndAllowedLevel)[*hall.Type], hall, AllowedLevelOf);
}

HallData HallListProxy::GetById(std::int32_t id) const {
    for (const auto& [code, hall] : Data)
        if (hall.Id == id) return hall;
    return {};
}

std::optional<HallListProxy::HallList> HallListProxy::GetHallsByType(const OptionalText& type) const {
    if (!type || !_sortedHallsByTypeAndOrderId) return std::nullopt;
    const HallList* found = _sortedHallsByTypeAndOrderId->Find(*type);
    if (!found) return std::nullopt;
    return *found;
}

HallData HallListProxy::GetMaxAllowedHallByLevel(std::int32_t level, const OptionalText& type) const {
    const HallList* view = nullptr;
    if (!type) {
        view = _sortedHallsByAllowedLevel ? &*_sortedHallsByAllowedLevel : nullptr;
    } else if (_sortedHallsByTypeAndAllowedLevel) {
        view = _sortedHallsByTypeAndAllowedLevel->Find(*type);
    }
    if (!view) return {};
    // The view ascends, so the first match from the back has the highest level. With halls at 1, 5
    // and 10 and level 7, the 10 is passed over and the 5 returned, or the 1 if the 5 is disabled.
    // Among equal levels the one set last wins.
    for (auto hall = view->rbegin(); hall != view->rend(); ++hall)
        if (IsAllowedNow(*hall, level)) return *hall;
    return {};
}

bool HallListProxy::IsAllowedNow(const HallData& hall, std::int32_t level) {
    return hall.Enabled && hall.AllowedLevel <= level;
}

}  // namespace Project::Halls
