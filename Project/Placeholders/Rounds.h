#pragma once
// PLACEHOLDERS (see Placeholder.h) of the bingo rounds and the round server: the round-server
// list that the broker-state reply reads, and the booster and collection catalogues, each with
// its module under its real name, installed by the round feature in their real positions.
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

#include <boost/describe/class.hpp>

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

PLACEHOLDER_LIST(BoosterListProxy, "BoosterList", "powerUps", InitializeBoosterListCommand, ParseBoostersCommand)
PLACEHOLDER_LIST(CollectionListProxy, "CollectionList", "collections", InitializeCollectionListCommand,
                 ParseCollectionsCommand)

class BrokerExtension final : public ListPlaceholderExtension<BrokerListProxy, InitializeBrokerListCommand, ParseBrokersCommand> {};
class BoostersExtension final
    : public ListPlaceholderExtension<BoosterListProxy, InitializeBoosterListCommand, ParseBoostersCommand> {};
class CollectionsExtension final
    : public ListPlaceholderExtension<CollectionListProxy, InitializeCollectionListCommand, ParseCollectionsCommand> {};

}  // namespace Project::Placeholders
