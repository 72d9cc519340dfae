#pragma once
// The lobby buttons panel's notice keys: the panel asks for the player's messages each time it
// has been shown, and GetPlayerMessagesCommand (bound by the panel's extension) answers with a
// copy of them for its gifts badge.
//
//     SendNotice(LobbyButtonsPanelNoticeKey::GetPlayerMessages);
//     // -> UpdatePlayerMessages with Engine::Users::MessageMapPtr (null when the player has none)
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::UI {

enum class LobbyButtonsPanelNoticeKey : std::int32_t {
    GetPlayerMessages = 0,     // none
    UpdatePlayerMessages = 1,  // Engine::Users::MessageMapPtr: message id to PlayerMessageData, a copy
};
BOOST_DESCRIBE_ENUM(LobbyButtonsPanelNoticeKey, GetPlayerMessages, UpdatePlayerMessages)

}  // namespace Project::UI
