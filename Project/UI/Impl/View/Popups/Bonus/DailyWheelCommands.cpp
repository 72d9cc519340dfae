/*
 * Answers the wheel popup's opening request within the same call: the registered sector list, or
 * an empty map without one, goes back as PopupInitialized to label the reel.
 */
#include "Project/UI/Impl/View/Popups/Bonus/DailyWheelCommands.h"

#include "Project/Bonus/API/BonusNotices.h"
#include "Project/Bonus/API/BonusProxies.h"

namespace Project::UI {

void DailyWheelInitializePopupCommand::Execute() {
    const auto list = HasProxy<Bonus::WheelSectorListProxy>() ? GetProxy<Bonus::WheelSectorListProxy>() : nullptr;
    const Bonus::WheelSectorMap sectors = list ? list->GetList() : Bonus::WheelSectorMap{};
    SendNotice(Bonus::ProjectDailyWheelNoticeKey::PopupInitialized, sectors);
}

}  // namespace Project::UI
