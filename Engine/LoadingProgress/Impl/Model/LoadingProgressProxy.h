#pragma once
#include "Engine/LoadingProgress/API/ILoadingProgressProxy.h"
#include "Framework/Patterns/Proxy.h"

#include <cstdint>

namespace Engine::LoadingProgress {

// The data record is the progress itself, starting at 0.
class LoadingProgressProxy : public Quillon::Patterns::Proxy<float>, public ILoadingProgressProxy {
public:
    static constexpr float ProgressStep = 0.005f;
    static constexpr std::int32_t ProgressInterval = 20;  // milliseconds

    LoadingProgressProxy() : Proxy(0.0f) {}

    bool IsActive() const override { return _fakeProgressIntervalId != 0; }
    float GetProgressLimit() const override { return ProgressLimit; }
    void SetProgressLimit(float value) override { ProgressLimit = value; }
    float GetProgress() const override { return Data; }
    void SetProgress(float value) override;
    void StartFakeProgress() override;
    void StopFakeProgress() override;

    // The value LoadingProgressChanged carries for a progress: rounded to three decimals.
    static float Announced(float progress);

protected:
    // The removal stops the timer, so no step runs on a proxy that has left the facade.
    void OnRemove() override;

    float ProgressLimit = 0.0f;

private:
    void Creep();

    std::uint64_t _fakeProgressIntervalId = 0;
};

}  // namespace Engine::LoadingProgress
