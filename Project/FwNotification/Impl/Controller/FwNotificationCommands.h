#pragma once
// The notification commands. The player model's notifications are shown one at a time as system
// messages with a "CONTINUE" button; confirming one reports it viewed, drops it and lets the next
// follow once the message has left the screen.
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/UserDataRecords.h"
#include "Framework/Patterns/Command.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Localization {
class ILocalizationService;
}

namespace Project::FwNotification {

// The message of a notification: a term for the fixed texts, else the finished text. None for a
// type without a message and for parameters that are missing or not decimal integers.
std::optional<std::string> NotificationMessage(
    const Engine::Users::NotificationData& notification,
    const Engine::Localization::ILocalizationService& localization);

// UserNotificationsChanged: sends ShowNextNotification.
class ShowNotificationCommand
    : public Quillon::Patterns::CustomCommand<
          Engine::Users::PlayerNotice<std::shared_ptr<Engine::Users::NotificationMap>>> {
public:
    void Execute(
        const Engine::Users::PlayerNotice<std::shared_ptr<Engine::Users::NotificationMap>>&) override;
};

// ShowNextNotification: pushes the message of the first notification that can be shown, unless
// it is the current one or a system message is already queued (it then waits for that popup).
class ShowNextNotificationCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// NotificationShown: reports the ids viewed, clears the current id and drops them from the player.
class SendNotificationShownCommand : public Quillon::Patterns::CustomCommand<std::vector<std::int32_t>> {
public:
    void Execute(const std::vector<std::int32_t>& ids) override;
};

// PopupHidden: once the system message has gone, the next notification may be pushed.
class NotificationPopupHiddenCommand
    : public Quillon::Patterns::CustomCommand<const Engine::UI::PopupConfigBase*> {
public:
    void Execute(const Engine::UI::PopupConfigBase* const& popup) override;
};

}  // namespace Project::FwNotification
