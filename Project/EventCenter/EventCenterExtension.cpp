#include "Project/EventCenter/EventCenterExtension.h"

#include "Engine/EventCenter/API/EventCenterProxy.h"
#include "Engine/UI/API/EventCenterCommands.h"

namespace Project::EventCenter {

using Engine::EventCenter::EventCenterNoticeKey;

void EventCenterExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<Engine::UI::UpdateEventCenterCommand>(EventCenterNoticeKey::UpdateEventCenter)
        .BindCommand<Engine::UI::ShowBannerCommand>(EventCenterNoticeKey::ShowBanner)
        .BindCommand<Engine::UI::ShowNextBannerCommand>(EventCenterNoticeKey::ShowNextBanner)
        .BindCommand<Engine::UI::InvokeBannerActionCommand>(EventCenterNoticeKey::InvokeBannerAction)
        .BindCommand<Engine::UI::RemoveBannerCommand>(EventCenterNoticeKey::RemoveBanner)
        .BindCommand<Engine::UI::SetAutoSwitchStateCommand>(EventCenterNoticeKey::SetAutoSwitchState)
        .AddProxy<Engine::EventCenter::IEventCenterProxy, Engine::EventCenter::EventCenterProxy>();
}

}  // namespace Project::EventCenter
