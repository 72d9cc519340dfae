#pragma once
// A tray toast as features post it: the localization terms of its title and message, and an icon
// path that no sender sets and the toast does not read.
//
//     SendNotice(ProjectUINoticeKey::ShowTrayNotification,
//                TrayNotificationData{"IncorrectMail", "IncorrectMailDescription", ""});
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Project::TrayNotification {

struct TrayNotificationData {
    std::string Title;
    std::string Message;
    std::string IconPath;
    friend bool operator==(const TrayNotificationData&, const TrayNotificationData&) = default;
};
BOOST_DESCRIBE_STRUCT(TrayNotificationData, (), (Title, Message, IconPath))

ENGINE_TRACKED(TrayNotificationData)

}  // namespace Project::TrayNotification
