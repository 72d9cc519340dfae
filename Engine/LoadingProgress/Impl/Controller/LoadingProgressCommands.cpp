/*
 * Applies start-up reports to the loading bar's proxy and passes announced progress on to the host
 * page. The report that completes the bar also ends the feature, after which further reports find
 * no proxy and do nothing.
 */
#include "Engine/LoadingProgress/Impl/Controller/LoadingProgressCommands.h"

#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/LoadingProgress/API/ILoadingProgressProxy.h"
#include "Engine/LoadingProgress/LoadingProgressExtension.h"

#include <cmath>

namespace Engine::LoadingProgress {

namespace {
bool IsComplete(float progress) {
    // The tolerance works both ways: 0.99999 is still short of complete, and 1.1 does not count as
    // complete either.
    return std::fabs(static_cast<double>(progress) - 1.0) <= 1e-6;
}
}  // namespace

void SetLoadingProgressCommand::Execute(const LoadingProgressNotice& notice) {
    auto proxy = GetProxy<ILoadingProgressProxy>();
    if (!proxy) return;
    // Starting again would reset the running timer, so later reports leave it alone.
    if (!proxy->IsActive()) proxy->StartFakeProgress();
    if (notice.Progress > 0) proxy->SetProgress(notice.Progress);
    if (notice.ProgressLimit > 0) proxy->SetProgressLimit(notice.ProgressLimit);
    // Tested after the progress is set, so the final value is announced before the feature goes.
    if (IsComplete(notice.Progress)) {
        proxy->StopFakeProgress();
        RemoveExtension<LoadingProgressExtension>();
    }
}

void SendJSLoadingProgressCommand::Execute(const float& progress) {
    if (auto bridge = GetService<ExternalInterface::IExternalInterfaceService>())
        bridge->SetLoadingProgress(progress);
}

}  // namespace Engine::LoadingProgress
