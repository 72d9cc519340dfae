/*
 * Checks on each tick whether the current banner has had its time and asks for the next one by
 * notice.
 */
#include "Project/EventCenter/API/UpdateEventCenterCommand.h"

#include "Engine/EventCenter/API/IEventCenterProxy.h"
#include "Project/EventCenter/API/EventCenterComponentConfig.h"

namespace Project::EventCenter {

void UpdateEventCenterCommand::Execute(const Platform::DateTime& now) {
    const auto eventCenter = FindProxy<Engine::EventCenter::IEventCenterProxy>();
    if (!eventCenter || !eventCenter->AutoSwitch()) return;
    const auto interval =
        Platform::TimeSpan::FromTicks(EventCenterOptions::SwitchBannerInterval * Platform::TimeSpan::TicksPerSecond);
    // With a last switch at 12:00:00, the tick at 12:00:14 does nothing and 12:00:15 sends.
    if (now - eventCenter->BannerSwitchTime() >= interval)
        SendNotice(Engine::EventCenter::EventCenterNoticeKey::ShowNextBanner);
}

}  // namespace Project::EventCenter
