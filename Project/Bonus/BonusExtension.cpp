/*
 * Wires the bonus feature to the notices that drive it, in one chain that registers the service
 * and the two proxies and then binds the commands. A collect starts as a request notice whose
 * command calls BonusApiService, and its reply is handled by a separate command bound to the
 * response notice. EverySecond and ParseGameData each reach several commands here, while
 * Initialize reaches one.
 */
#include "Project/Bonus/BonusExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusProxies.h"
#include "Project/Bonus/Impl/Controller/BonusCommands.h"
#include "Project/Bonus/Impl/Controller/WheelCommands.h"
#include "Project/Bonus/Impl/Model/BonusApiService.h"

namespace Project::Bonus {

using Engine::App::ApplicationNoticeKey;

void BonusExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    using Config = BonusApiConfig;
    // Both notice keys of a call come from the same BonusApiConfig entry that BonusApiService
    // passes to Request, which keeps a call and its two commands matched. A new call needs the
    // entry, a service method and both bindings.
    table.AddService<BonusApiService>()
        .AddProxy<ReturnBonusProxy>()
        .AddProxy<WheelSectorListProxy>()
        .BindCommand<CollectDailyBonusRequestCommand>(Config::CollectDailyBonus().RequestNoticeKey())
        .BindCommand<CollectDailyWheelRequestCommand>(Config::CollectDailyWheel().RequestNoticeKey())
        .BindCommand<CollectHourlyBonusRequestCommand>(Config::CollectHourlyBonus().RequestNoticeKey())
        .BindCommand<OpenChestRequestCommand>(Config::OpenChest().RequestNoticeKey())
        .BindCommand<CollectDailyBonusResponseCommand>(Config::CollectDailyBonus().ResponseNoticeKey())
        .BindCommand<CollectDailyWheelResponseCommand>(Config::CollectDailyWheel().ResponseNoticeKey())
        .BindCommand<CollectHourlyBonusResponseCommand>(Config::CollectHourlyBonus().ResponseNoticeKey())
        .BindCommand<OpenChestResponseCommand>(Config::OpenChest().ResponseNoticeKey())
        .BindCommand<UpdateDailyBonusCommand>(Engine::ServerTime::TimeNoticeKey::EverySecond)
        .BindCommand<UpdateHourlyBonusCommand>(Engine::ServerTime::TimeNoticeKey::EverySecond)
        .BindCommand<InitializeWheelSectorListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseWheelsCommand>(ApplicationNoticeKey::ParseGameData)
        .BindCommand<ParseReturnBonusCommand>(ApplicationNoticeKey::ParseGameData)
        .BindCommand<ParseGiftDescriptionsCommand>(ApplicationNoticeKey::ParseGameData);
}

}  // namespace Project::Bonus
