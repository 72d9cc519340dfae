#pragma once
// The build's options, registered by the root extension. Only the audio playback state and the
// activation flag change at run time; each change replaces the record with an altered copy.
#include "Engine/App/API/ApplicationData.h"
#include "Framework/Patterns/Proxy.h"

namespace Engine::App {

class ApplicationOptionsProxy : public Quillon::Patterns::Proxy<ApplicationOptions> {
public:
    ApplicationOptionsProxy() = default;
    explicit ApplicationOptionsProxy(ApplicationOptions options) : Proxy(std::move(options)) {}

    ApplicationType Type() const { return Data.Type; }
    bool IsNoticesCacheEnabled() const { return Data.IsNoticesCacheEnabled; }
    bool IsAssetsCacheEnabled() const { return Data.IsAssetsCacheEnabled; }
    std::optional<bool> IsAudioPlaybackValid() const { return Data.IsAudioPlaybackValid; }
    bool IsApplicationActivated() const { return Data.IsApplicationActivated; }
    std::uint32_t MaxRunningAssetProviders() const { return Data.MaxRunningAssetProviders; }
    bool IsMobilePlatform() const { return Data.IsMobilePlatform; }
    bool IsIos() const { return Data.IsIos; }
    bool IsAndroid() const { return Data.IsAndroid; }
    bool IsAmazon() const { return Data.IsAmazon; }
    bool IsWebGL() const { return Data.IsWebGL; }
    bool IsEditor() const { return Data.IsEditor; }
    bool IsDebug() const { return Data.IsDebug; }
    const std::string& UriScheme() const { return Data.UriScheme; }
    const std::string& Vendor() const { return Data.Vendor; }

    // From the first call on the state is never unset again.
    void SetAudioPlaybackState(bool isValid) {
        ApplicationOptions next = Data;
        next.IsAudioPlaybackValid = isValid;
        Data = std::move(next);
    }
    void SetApplicationAsActivated(bool activated) {
        ApplicationOptions next = Data;
        next.IsApplicationActivated = activated;
        Data = std::move(next);
    }
};

}  // namespace Engine::App
