#pragma once
// One round server of the round-server list (BrokerData, a value record keyed by Id), its state
// texts (BrokerState) and the round server's error codes (BrokerError, four-digit texts that a
// reply's error code is compared with).
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Project::Broker {

struct BrokerData {
    std::int32_t Id = 0;
    std::string Host;   // appended to the scheme unchanged
    std::string Path;   // appended to the host; the action follows it directly
    std::string State;  // a BrokerState text
    std::int32_t UsersOnline = 0;
    friend bool operator==(const BrokerData&, const BrokerData&) = default;
};
BOOST_DESCRIBE_STRUCT(BrokerData, (), (Id, Host, Path, State, UsersOnline))

struct BrokerState {
    static constexpr std::string_view Active = "active";
    static constexpr std::string_view Updating = "updating";
};

struct BrokerError {
    static constexpr std::string_view RoundNotStarted = "0001";
    static constexpr std::string_view RoundAlreadyStarted = "0002";
    static constexpr std::string_view RoundIsOver = "0003";
    static constexpr std::string_view RoundEnds = "0004";
    static constexpr std::string_view NotFoundEmail = "0055";
    static constexpr std::string_view UserNotFound = "0101";
    static constexpr std::string_view UserIsBlocked = "0102";
    static constexpr std::string_view TooManyCards = "0103";
    static constexpr std::string_view NotYetCharged = "0104";
    static constexpr std::string_view CardNotFound = "0105";
    static constexpr std::string_view NotCooled = "0106";
    static constexpr std::string_view NotEnoughCoins = "0107";
    static constexpr std::string_view NotEnoughCredits = "0108";
    static constexpr std::string_view CellNotFound = "0109";
    static constexpr std::string_view UserDisconnected = "0110";
    static constexpr std::string_view NotValidSessionKey = "0111";
    static constexpr std::string_view RoomNotFound = "0201";
    static constexpr std::string_view CantCreateRoom = "0202";
    static constexpr std::string_view RoomNotCreated = "0203";
    static constexpr std::string_view HallNotFound = "0301";
    static constexpr std::string_view NotValidParameters = "1001";
    static constexpr std::string_view GameIsUpdated = "1101";
    static constexpr std::string_view SomethingWrong = "9999";
};

}  // namespace Project::Broker
