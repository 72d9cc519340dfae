#pragma once
// Stand-in for the lobby buttons panel's notice keys until the UI registration publishes them.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::UI {

enum class LobbyButtonsPanelNoticeKey : std::int32_t {
    GetPlayerMessages = 0,     // none
    UpdatePlayerMessages = 1,  // std::shared_ptr<Engine::Users::PlayerMessageMap>
};
BOOST_DESCRIBE_ENUM(LobbyButtonsPanelNoticeKey, GetPlayerMessages, UpdatePlayerMessages)

}  // namespace Project::UI
