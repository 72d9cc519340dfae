#pragma once
// The step codes of the loading and funnel statistics: each is reported at most once per run,
// as the decimal text of its number ("65"). Only AppLoaded, CanPlay, SocialNetworkConnected and
// SomethingClicked have a producer; the others are codes the statistics server knows.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::Analytics {

enum class LoadingEventType : std::int32_t {
    AppLoaded = 65,
    PacksLoadingError = 67,
    PacksLoaded = 68,
    Authorized = 70,
    Registered = 72,
    CanPlay = 75,
    SocialNetworkConnected = 80,
    GaInit = 85,
    SomethingClicked = 90,
    Exit = 100,
};
BOOST_DESCRIBE_ENUM(LoadingEventType, AppLoaded, PacksLoadingError, PacksLoaded, Authorized, Registered, CanPlay,
                    SocialNetworkConnected, GaInit, SomethingClicked, Exit)

}  // namespace Engine::Analytics
