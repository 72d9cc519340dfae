/*
 * Wires the banner notices to the framework's commands and feeds the banner model with the game's
 * own rows. Every banner action arrives as a notice and runs the command bound to it, while the
 * clock's notice runs the game's automatic switch. The model is given as a factory, so its banner
 * table is filled from the static configuration when that factory is called.
 */
#include "Project/EventCenter/EventCenterExtension.h"

#include "Engine/EventCenter/API/EventCenterProxy.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/UI/API/EventCenterCommands.h"
#include "Project/EventCenter/API/EventCenterComponentConfig.h"
#include "Project/EventCenter/API/UpdateEventCenterCommand.h"

namespace Project::EventCenter {

using Engine::EventCenter::EventCenterNoticeKey;

void EventCenterExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<Engine::UI::UpdateEventCenterCommand>(EventCenterNoticeKey::UpdateEventCenter)
        .BindCommand<Engine::UI::ShowBannerCommand>(EventCenterNoticeKey::ShowBanner)
        .BindCommand<Engine::UI::ShowNextBannerCommand>(EventCenterNoticeKey::ShowNextBanner)
        .BindCommand<Engine::UI::InvokeBannerActionCommand>(EventCenterNoticeKey::InvokeBannerAction)
        .BindCommand<Engine::UI::RemoveBannerCommand>(EventCenterNoticeKey::RemoveBanner)
        .BindCommand<Engine::UI::SetAutoSwitchStateCommand>(EventCenterNoticeKey::SetAutoSwitchState)
        .BindCommand<UpdateEventCenterCommand>(Engine::ServerTime::TimeNoticeKey::EverySecond)
        .AddProxy<Engine::EventCenter::IEventCenterProxy>([] {
            Engine::EventCenter::BannerTable banners;
            // try_emplace keeps the first row of a code, so a second one would be dropped
            // silently.
            for (const auto& [code, row] : EventCenterComponentConfig::GetMap()) banners.try_emplace(code, row);
            return std::make_shared<Engine::EventCenter::EventCenterProxy>(std::move(banners));
        });
}

}  // namespace Project::EventCenter
