#pragma once
// How any screen gives friends a gift, asks them for help or invites them: the gift and the help
// request go to the game server as a message and to the social network as an app request; an
// invitation only as an app request.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::MessageCenter {

enum class ProjectMessageCenterNoticeKey : std::int32_t {
    Invite = 0,    // std::vector<std::string>: the friends' external ids (may be empty)
    SendGift = 1,  // MessageCenterNotice
    AskFor = 2,    // MessageCenterNotice
};
BOOST_DESCRIBE_ENUM(ProjectMessageCenterNoticeKey, Invite, SendGift, AskFor)

}  // namespace Project::MessageCenter
