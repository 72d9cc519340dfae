#include "Engine/LoadingProgress/Impl/Model/LoadingProgressProxy.h"

#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/Utils/API/TimerUtil.h"

#include <cmath>
#include <memory>

namespace Engine::LoadingProgress {

using Engine::Utils::TimerUtil;

float LoadingProgressProxy::Announced(float progress) {
    // Half to even, on the double value of the float, so 0.61500007 is announced as 0.615.
    return static_cast<float>(std::nearbyint(static_cast<double>(progress) * 1000.0) / 1000.0);
}

void LoadingProgressProxy::SetProgress(float value) {
    if (!(value > Data)) return;
    Data = value;
    SendNotice(LoadingNoticeKey::LoadingProgressChanged, Announced(value));
}

void LoadingProgressProxy::StartFakeProgress() {
    StopFakeProgress();
    std::weak_ptr<LoadingProgressProxy> self =
        std::static_pointer_cast<LoadingProgressProxy>(shared_from_this());
    _fakeProgressIntervalId = TimerUtil::SetInterval(
        [self] {
            if (auto proxy = self.lock()) proxy->Creep();
        },
        ProgressInterval, 0);
}

void LoadingProgressProxy::StopFakeProgress() {
    TimerUtil::Clear(_fakeProgressIntervalId);
    _fakeProgressIntervalId = 0;
}

void LoadingProgressProxy::Creep() {
    // Counted in thousandths: in float, 0.6 plus steps of 0.005 drifts below the true sums, and
    // a step that should wait at 0.895 would reach the limit 0.9 itself. A step that would reach
    // the limit waits: the real report moves the bar there.
    const long progress = std::lround(static_cast<double>(Data) * 1000.0);
    const long limit = std::lround(static_cast<double>(ProgressLimit) * 1000.0);
    const long step = std::lround(static_cast<double>(ProgressStep) * 1000.0);
    if (limit > progress + step)
        SetProgress(static_cast<float>(static_cast<double>(progress + step) / 1000.0));
}

void LoadingProgressProxy::OnRemove() {
    StopFakeProgress();
    Proxy::OnRemove();
}

}  // namespace Engine::LoadingProgress
