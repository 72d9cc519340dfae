#pragma once
// The host page bridge of this build, which has no host page: every page call answers neutrally
// and does nothing, except OpenUrl. A web address ("http..." or "https...") opens in the in-app
// web view on Android from API level 21 and on iOS; anything else (older Android, another
// platform, a store link) goes to the platform's URL opener.
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Framework/Patterns/Proxy.h"

namespace Project::ExternalInterface {

class ExternalInterfaceService : public Quillon::Patterns::Service,
                                 public Engine::ExternalInterface::IExternalInterfaceService {
public:
    static constexpr int MinWebViewApiLevel = 21;

    std::optional<std::string> GetUserAgent() override { return std::nullopt; }
    boost::json::object GetInitialData() override;
    void OpenUrl(const std::string& url, const std::string& targetName) override;
    void SocialNetworkInitialized() override {}
    void Reload() override {}
    void LikeShow() override {}
    void LikeHide() override {}
    bool ValidateAudio(const std::string&) override { return false; }
    void SetLoadingProgress(float) override {}
    bool IsDoubleWindow() override { return false; }
    void SetLanguage(const std::string&) override {}
};

}  // namespace Project::ExternalInterface
