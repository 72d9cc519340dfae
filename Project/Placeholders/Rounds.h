#pragma once
// PLACEHOLDERS (see Placeholder.h) of the bingo rounds and the round server: the round feature's
// extension with its eight nested catalogue extensions, the catalogues the start-up loads, the
// round-server list that the broker-state reply reads, and the leave-the-round command of the
// back key.
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Project::Placeholders {

// One round server.
struct BrokerData {
    std::int32_t Id = 0;
    std::optional<std::string> Host;
    std::optional<std::string> Path;
    std::optional<std::string> State;  // such as "updating"
    std::int32_t UsersOnline = 0;
    bool operator==(const BrokerData&) const = default;
};
BOOST_DESCRIBE_STRUCT(BrokerData, (), (Id, Host, Path, State, UsersOnline))

class BrokerListProxy : public RawListProxy {
public:
    BrokerListProxy() : RawListProxy("BrokerList", "brokers") {}
    // The round server of that id; an empty record when it is not held.
    BrokerData GetBroker(std::int32_t id) const;
    // Stores the record under the id, replacing any old one.
    void SetBroker(std::int32_t id, const BrokerData& broker);
};
class InitializeBrokerListCommand final : public InitializeListCommand<BrokerListProxy> {};
class ParseBrokersCommand final : public ParseListCommand<BrokerListProxy> {};

PLACEHOLDER_LIST(HallListProxy, "HallList", "halls", InitializeHallListCommand, ParseHallsCommand)
PLACEHOLDER_LIST(RoomListProxy, "RoomList", "rooms", InitializeRoomListCommand, ParseRoomsCommand)
PLACEHOLDER_LIST(RankListProxy, "RankList", "ranks", InitializeRankListCommand, ParseRanksCommand)
PLACEHOLDER_LIST(BoosterListProxy, "BoosterList", "powerUps", InitializeBoosterListCommand, ParseBoostersCommand)
PLACEHOLDER_LIST(ItemListProxy, "ItemList", "items", InitializeItemListCommand, ParseItemsCommand)
PLACEHOLDER_LIST(LevelListProxy, "LevelList", "levels", InitializeLevelListCommand, ParseLevelsCommand)
PLACEHOLDER_LIST(CollectionListProxy, "CollectionList", "collections", InitializeCollectionListCommand,
                 ParseCollectionsCommand)

class BrokerExtension final : public ListPlaceholderExtension<BrokerListProxy, InitializeBrokerListCommand, ParseBrokersCommand> {};
class HallsExtension final : public ListPlaceholderExtension<HallListProxy, InitializeHallListCommand, ParseHallsCommand> {};
class RoomsExtension final : public ListPlaceholderExtension<RoomListProxy, InitializeRoomListCommand, ParseRoomsCommand> {};
class RanksExtension final : public ListPlaceholderExtension<RankListProxy, InitializeRankListCommand, ParseRanksCommand> {};
class BoostersExtension final
    : public ListPlaceholderExtension<BoosterListProxy, InitializeBoosterListCommand, ParseBoostersCommand> {};
class CollectionsExtension final
    : public ListPlaceholderExtension<CollectionListProxy, InitializeCollectionListCommand, ParseCollectionsCommand> {};
class ItemsExtension final : public ListPlaceholderExtension<ItemListProxy, InitializeItemListCommand, ParseItemsCommand> {};
class LevelsExtension final : public ListPlaceholderExtension<LevelListProxy, InitializeLevelListCommand, ParseLevelsCommand> {};

// ExitToLobby: no round can have started in this build, so it leaves the game for the lobby and
// logs out of the round server (not forced).
class ExitToLobbyCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// Installs its eight catalogue extensions first, then binds its own command; removes them in the
// same order.
class BingoGameExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Placeholders
