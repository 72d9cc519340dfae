#pragma once
// The loading bar's state. Other features take the absence of this proxy as the sign that the
// start-up has finished.
namespace Engine::LoadingProgress {

class ILoadingProgressProxy {
public:
    virtual ~ILoadingProgressProxy() = default;

    // Whether the fake progress timer is running.
    virtual bool IsActive() const = 0;
    // How far the fake progress may creep; stored as given, lower or higher.
    virtual float GetProgressLimit() const = 0;
    virtual void SetProgressLimit(float value) = 0;
    // The progress only ever grows: a value not above the current one is ignored. A new value is
    // announced on LoadingProgressChanged, rounded to three decimals.
    virtual float GetProgress() const = 0;
    virtual void SetProgress(float value) = 0;
    // Restarts the creeping timer: every ProgressInterval ms of game time the progress grows by
    // ProgressStep while the limit is more than one step ahead.
    virtual void StartFakeProgress() = 0;
    virtual void StopFakeProgress() = 0;
};

}  // namespace Engine::LoadingProgress
