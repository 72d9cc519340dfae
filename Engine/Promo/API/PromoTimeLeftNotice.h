#pragma once
// The payload of TimeLeftChanged: sent every second for each promotion whose active window runs,
// with the time left of that window.
#include "Engine/App/API/TrackingRegistration.h"
#include "Platform/Time/DateTime.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Engine::Promo {

struct PromoTimeLeftNotice {
    Platform::TimeSpan TimeLeft{};
    std::string PromoCode;
};
BOOST_DESCRIBE_STRUCT(PromoTimeLeftNotice, (), (TimeLeft, PromoCode))
ENGINE_TRACKED(PromoTimeLeftNotice)

}  // namespace Engine::Promo
