#pragma once
// The room catalogue ("RoomList", keyed by room id). The round finds the room of its hall by
// the hall's RoomType:
//
//     RoomData room = GetProxy<RoomListProxy>()->GetByType(hall.RoomType);
//
// GetByType answers the first room, in the order ids were first added, whose Type equals the
// given one (ordinal; null equals only null), and an empty record when none does.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Project/Rooms/API/RoomData.h"

#include <cstdint>

namespace Project::Rooms {

class RoomListProxy : public Engine::DataLists::ListProxyBase<std::int32_t, RoomData> {
public:
    RoomListProxy() : ListProxyBase("RoomList") {}

    RoomData GetByType(const OptionalText& type) const {
        for (const auto& [id, room] : Data)
            if (room.Type == type) return room;
        return {};
    }
};

}  // namespace Project::Rooms
