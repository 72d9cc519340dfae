#pragma once
// The one bridge to the host page of a browser build. A build without a host page answers every
// page call neutrally; OpenUrl opens web addresses in the in-app web view or through the platform.
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace boost::json {
class object;
}

namespace Engine::ExternalInterface {

enum class ExternalInterfaceNoticeKey : std::int32_t { OpenUrl = 0 };
BOOST_DESCRIBE_ENUM(ExternalInterfaceNoticeKey, OpenUrl)

class IExternalInterfaceService {
public:
    virtual ~IExternalInterfaceService() = default;

    // The host browser's user agent; unset without a host page.
    virtual std::optional<std::string> GetUserAgent() = 0;
    // The page's start-up data; a new, empty dictionary without a host page.
    virtual boost::json::object GetInitialData() = 0;
    virtual void OpenUrl(const std::string& url, const std::string& targetName) = 0;
    // Tells the page that the social network is ready.
    virtual void SocialNetworkInitialized() = 0;
    // Asks the page to reload the game.
    virtual void Reload() = 0;
    virtual void LikeShow() = 0;
    virtual void LikeHide() = 0;
    // Whether the browser can play the audio file at the address.
    virtual bool ValidateAudio(const std::string& audioUrl) = 0;
    // The page's own loading bar, 0 to 1.
    virtual void SetLoadingProgress(float progress) = 0;
    // Whether the game is open in a second window.
    virtual bool IsDoubleWindow() = 0;
    virtual void SetLanguage(const std::string& languageCode) = 0;
};

}  // namespace Engine::ExternalInterface
