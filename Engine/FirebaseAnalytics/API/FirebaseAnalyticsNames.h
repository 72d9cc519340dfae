#pragma once
// The analytics service's event and parameter names: its predefined ones, and "rate_us" of the
// game's own (FirebaseAnalyticsEventName). The game defines no parameter of its own.
#include <string_view>

namespace Engine::FirebaseAnalytics {

// The service's predefined names.
struct FirebaseAnalyticsPredefined {
    static constexpr std::string_view EventLogin = "login";
    static constexpr std::string_view EventBeginCheckout = "begin_checkout";
    static constexpr std::string_view EventEcommercePurchase = "ecommerce_purchase";
    static constexpr std::string_view EventLevelUp = "level_up";
    static constexpr std::string_view EventTutorialBegin = "tutorial_begin";
    static constexpr std::string_view EventTutorialComplete = "tutorial_complete";
    static constexpr std::string_view ParameterCurrency = "currency";
    static constexpr std::string_view ParameterValue = "value";
    static constexpr std::string_view ParameterLevel = "level";
};

struct FirebaseAnalyticsEventName {
    static constexpr std::string_view RateUs = "rate_us";
};

struct FirebaseAnalyticsParameterName {};

}  // namespace Engine::FirebaseAnalytics
