#pragma once
// The payloads of the game's promotion popups: the hot deal popup's state (its "State" in the UI
// state store) and the starter pack's and the limited time bundle's offers. The shop's answer
// whether its two first-purchase offers are in play is PromoCheckedNotice (PromoCheckedNotice.h).
#include "Engine/App/API/TrackingRegistration.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Project::Promo {

// Default: buy tickets to get the bonus; Collect: collect it.
enum class HotDealState : std::int32_t { Default = 0, Collect = 1 };
BOOST_DESCRIBE_ENUM(HotDealState, Default, Collect)

// Boosters: the pack's booster amounts summed per category ("Basic", "Advanced", "Unique").
struct StarterPackNotice {
    float Price = 0;
    float PriceOld = 0;
    std::map<std::string, float> Boosters;
    std::int32_t BoosterAmount = 0;
    std::string Currency;
    std::int32_t CreditsAmount = 0;
};
BOOST_DESCRIBE_STRUCT(StarterPackNotice, (), (Price, PriceOld, Boosters, BoosterAmount, Currency, CreditsAmount))

// Boosters: the pack's boosters as the catalogue holds them, by booster code.
struct LimitedTimeBundlePackNotice {
    float Price = 0;
    float PriceOld = 0;
    Users::BoosterMap Boosters;
    std::string Currency;
    std::int32_t CreditsAmount = 0;
};
BOOST_DESCRIBE_STRUCT(LimitedTimeBundlePackNotice, (), (Price, PriceOld, Currency, CreditsAmount))

}  // namespace Project::Promo
