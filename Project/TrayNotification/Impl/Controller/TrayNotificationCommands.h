#pragma once
// The tray queue's commands:
// - ShowTrayNotification: queues the posted toast;
// - TryShowTrayNotification: shows the TrayNotification component unless it is installed (a toast
//   on screen or being removed) or the queue is empty;
// - GetTrayNotificationData: hands the toast's mediator the oldest record, or hides the toast
//   when there is none;
// - UIComponentHidden (after the engine's own command has removed the component): once the toast
//   has gone, the next one may show. Any other component is ignored.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Command.h"
#include "Project/TrayNotification/API/TrayNotificationData.h"

namespace Project::TrayNotification {

class ShowTrayNotificationCommand : public Quillon::Patterns::CustomCommand<TrayNotificationData> {
public:
    void Execute(const TrayNotificationData& data) override;
};

class TryShowTrayNotificationCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class GetTrayNotificationDataCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class TrayNotificationHiddenCommand
    : public Quillon::Patterns::CustomCommand<const Engine::UI::UIComponentConfigBase*> {
public:
    void Execute(const Engine::UI::UIComponentConfigBase* const& config) override;
};

}  // namespace Project::TrayNotification
