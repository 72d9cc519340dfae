#pragma once
// PLACEHOLDER (stands in until the invitation service is built; README, "Not built yet"): the
// key and payload the settings popup's share sends to invite a friend, with the values they have
// in that service. Nothing binds SendInvite yet, so an invitation goes nowhere.
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Engine::FirebaseInvite {

enum class InviteNoticeKey : std::int32_t {
    SendInvite = 0,  // InviteNotice
};
BOOST_DESCRIBE_ENUM(InviteNoticeKey, SendInvite)

struct InviteNotice {
    std::optional<std::string> Title;
    std::optional<std::string> Message;
    std::optional<std::string> ActionText;
    std::optional<std::string> Deeplink;
};
BOOST_DESCRIBE_STRUCT(InviteNotice, (), (Title, Message, ActionText, Deeplink))

}  // namespace Engine::FirebaseInvite
