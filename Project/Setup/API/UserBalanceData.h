#pragma once
// One side of the account merge choice: what the guest account or the social account holds.
// A value record, stored (as an optional, absent when the server sent no readable side) in the
// merge popup's component states "guest" and "social".
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::Setup {

enum class UserBalanceType : std::int32_t { Guest = 0, Social = 1 };
BOOST_DESCRIBE_ENUM(UserBalanceType, Guest, Social)

struct UserBalanceData {
    UserBalanceType BalanceType = UserBalanceType::Guest;
    std::int32_t Credits = 0;
    std::int32_t Boosters = 0;
    std::int32_t Progress = 0;
    std::int32_t Level = 0;

    friend bool operator==(const UserBalanceData&, const UserBalanceData&) = default;
};
BOOST_DESCRIBE_STRUCT(UserBalanceData, (), (BalanceType, Credits, Boosters, Progress, Level))

// The names of the two component states of the merge popup.
struct UserBalanceState {
    static constexpr const char* Guest = "guest";
    static constexpr const char* Social = "social";
};

// Payloads of the notice tracking.
ENGINE_TRACKED(UserBalanceData)

}  // namespace Project::Setup
