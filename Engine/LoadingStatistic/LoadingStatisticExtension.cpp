#include "Engine/LoadingStatistic/LoadingStatisticExtension.h"

#include "Engine/LoadingStatistic/Impl/Configs/LoadingStatisticApiConfig.h"
#include "Engine/LoadingStatistic/Impl/Controller/StatisticLoadingAndFunnelCommands.h"
#include "Engine/LoadingStatistic/Impl/Model/LoadingStatisticApiService.h"

namespace Engine::LoadingStatistic {

namespace {
const LoadingStatisticApiConfig& Call() { return LoadingStatisticApiConfig::StatisticLoadingAndFunnel(); }
}  // namespace

void LoadingStatisticExtension::Extend() {
    Extension::Extend();
    AddProxy<LoadingStatisticApiService>();
    BindCommand<StatisticLoadingAndFunnelRequestCommand>(Call().RequestNoticeKey());
    BindCommand<StatisticLoadingAndFunnelResponseCommand>(Call().ResponseNoticeKey());
}

void LoadingStatisticExtension::CleanUp() {
    RemoveProxy<LoadingStatisticApiService>();
    UnbindCommand<StatisticLoadingAndFunnelRequestCommand>(Call().RequestNoticeKey());
    UnbindCommand<StatisticLoadingAndFunnelResponseCommand>(Call().ResponseNoticeKey());
    Extension::CleanUp();
}

}  // namespace Engine::LoadingStatistic
