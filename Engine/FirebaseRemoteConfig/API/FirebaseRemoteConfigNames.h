#pragma once
// The remote configuration's keys, the A/B variant names, and its notices (which nothing binds).
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string_view>

namespace Engine::FirebaseRemoteConfig {

struct FirebaseRemoteConfigParameterName {
    static constexpr std::string_view FirstSessionVariant = "first_session_variant";
    static constexpr std::string_view PredictSpend = "predict_spend_android";
    static constexpr std::string_view PredictNotSpend = "predict_not_spend_android";
};

struct ABTestVariantName {
    static constexpr std::string_view A = "A", B = "B", C = "C", D = "D", E = "E", F = "F", G = "G", H = "H";
};

enum class FirebaseRemoteConfigNoticeKey : std::int32_t { Failed = 0, Ready = 1 };  // no payload
BOOST_DESCRIBE_ENUM(FirebaseRemoteConfigNoticeKey, Failed, Ready)

}  // namespace Engine::FirebaseRemoteConfig
