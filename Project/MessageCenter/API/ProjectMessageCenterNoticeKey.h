#pragma once
// The message centre's notice keys that other features send: the friend invitation, a gift and a
// request for help, each with the recipients' ids (empty: the player chooses them).
//
//     SendNotice(MessageCenter::ProjectMessageCenterNoticeKey::Invite, std::vector<std::string>{});
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::MessageCenter {

enum class ProjectMessageCenterNoticeKey : std::int32_t {
    Invite = 0,    // std::vector<std::string>: the recipients' ids
    SendGift = 1,
    AskFor = 2,
};
BOOST_DESCRIBE_ENUM(ProjectMessageCenterNoticeKey, Invite, SendGift, AskFor)

}  // namespace Project::MessageCenter
