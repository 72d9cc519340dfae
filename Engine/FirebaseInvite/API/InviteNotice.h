#pragma once
// The invitations: any screen asks for one with SendInvite.
//
//     SendNotice(InviteNoticeKey::SendInvite, InviteNotice(title, message, "", shareLink));
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Engine::FirebaseInvite {

enum class InviteNoticeKey : std::int32_t { SendInvite = 0 };  // InviteNotice
BOOST_DESCRIBE_ENUM(InviteNoticeKey, SendInvite)

// A value. An empty ActionText or Deeplink is left out of the invitation.
struct InviteNotice {
    InviteNotice(std::string title, std::string message, std::string actionText, std::string deeplink)
        : Title(std::move(title)),
          Message(std::move(message)),
          ActionText(std::move(actionText)),
          Deeplink(std::move(deeplink)) {}

    std::string Title;
    std::string Message;
    std::string ActionText;
    std::string Deeplink;
};
BOOST_DESCRIBE_STRUCT(InviteNotice, (), (Title, Message, ActionText, Deeplink))

ENGINE_TRACKED(InviteNotice)

}  // namespace Engine::FirebaseInvite
