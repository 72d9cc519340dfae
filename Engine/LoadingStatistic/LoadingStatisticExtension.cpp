/*
 * Ties the "lt" call to the facade: its request notice runs the command that passes the event to
 * the service, its response notice the one that releases the statistics queue.
 */
#include "Engine/LoadingStatistic/LoadingStatisticExtension.h"

#include "Engine/LoadingStatistic/Impl/Configs/LoadingStatisticApiConfig.h"
#include "Engine/LoadingStatistic/Impl/Controller/StatisticLoadingAndFunnelCommands.h"
#include "Engine/LoadingStatistic/Impl/Model/LoadingStatisticApiService.h"

namespace Engine::LoadingStatistic {

namespace {
// Both notice keys are taken from this one call, which keeps request and reply paired.
const LoadingStatisticApiConfig& Call() {
    return LoadingStatisticApiConfig::StatisticLoadingAndFunnel();
}
}  // namespace

void LoadingStatisticExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddService<LoadingStatisticApiService>()
        .BindCommand<StatisticLoadingAndFunnelRequestCommand>(Call().RequestNoticeKey())
        .BindCommand<StatisticLoadingAndFunnelResponseCommand>(Call().ResponseNoticeKey());
}

}  // namespace Engine::LoadingStatistic
