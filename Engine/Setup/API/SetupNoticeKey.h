#pragma once
// The start-up's own notice: the guest authorisation has ended (whatever its outcome), so the
// game may choose between the pre-connect offer and the social network login.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::Setup {

enum class SetupNoticeKey : std::int32_t {
    PlayerAuthorized = 0,  // no payload
};
BOOST_DESCRIBE_ENUM(SetupNoticeKey, PlayerAuthorized)

}  // namespace Engine::Setup
