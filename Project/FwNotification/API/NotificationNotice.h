#pragma once
// The framework notifications' notice keys and the kinds of server notification this client can
// show. ShowNextNotification queues the message of the first notification that can be shown;
// NotificationShown carries the ids the player confirmed.
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <vector>

namespace Project::FwNotification {

enum class NotificationNotice : std::int32_t {
    ShowNextNotification = 0,
    NotificationShown = 1,  // std::vector<std::int32_t>: the notification ids
};
BOOST_DESCRIBE_ENUM(NotificationNotice, ShowNextNotification, NotificationShown)

// The values of NotificationData::Type that have a message.
enum class NotificationType : std::int32_t {
    InviteFriendBonus = 21,
    BonusLink = 50,
    BonusPost = 55,
};
BOOST_DESCRIBE_ENUM(NotificationType, InviteFriendBonus, BonusLink, BonusPost)

ENGINE_TRACKED(std::vector<std::int32_t>)

}  // namespace Project::FwNotification
