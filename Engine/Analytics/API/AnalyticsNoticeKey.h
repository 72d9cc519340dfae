#pragma once
// The analytics notices: the engine and the game send them, without waiting for anything, when
// something worth reporting happens; the statistics, attribution and analytics features and the
// social network's app events each turn them into their own events. Senders send them every
// time; a receiver that reports a one-time step reports it once per run.
//
//     SendNotice(AnalyticsNoticeKey::LevelUp, std::int32_t{5});
//     SendNotice(AnalyticsNoticeKey::BeginCheckout, product);  // Engine::Products::ProductDataPtr
//
// Payloads (a command runs only for a payload of exactly its type, so every sender and receiver
// of a value uses the type named here):
//   AppLoaded, SomethingClicked, CanPlay, SocialNetworkConnected, TutorialBegin, TutorialComplete,
//   RateUs                                 none
//   LevelUp                                std::int32_t: the new level
//   BeginCheckout, PurchaseSuccess,
//   PurchaseCanceled, PurchaseFailed       ProductDataPtr (shared, may be null), as the billing's
//                                          Purchase notice carries it
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::Analytics {

enum class AnalyticsNoticeKey : std::int32_t {
    AppLoaded = 0,               // start-up: settings, stored player and lists loaded
    SomethingClicked = 1,        // any button was clicked
    CanPlay = 2,                 // the first lobby after start-up has shown
    SocialNetworkConnected = 3,  // the player's social network account got connected
    LevelUp = 4,                 // a round's award moved the player into another level
    TutorialBegin = 5,           // the tutorial overlay is shown
    TutorialComplete = 6,        // the tutorial overlay is hidden
    BeginCheckout = 7,           // Products::ProductDataPtr (may be null): a purchase starts
    PurchaseSuccess = 8,         // Products::ProductDataPtr: the server validated a new payment
    PurchaseCanceled = 9,        // Products::ProductDataPtr: the player cancelled
    PurchaseFailed = 10,         // Products::ProductDataPtr: the store or the validation failed
    RateUs = 11,                 // the player chose to rate the game
};
BOOST_DESCRIBE_ENUM(AnalyticsNoticeKey, AppLoaded, SomethingClicked, CanPlay, SocialNetworkConnected, LevelUp,
                    TutorialBegin, TutorialComplete, BeginCheckout, PurchaseSuccess, PurchaseCanceled,
                    PurchaseFailed, RateUs)

}  // namespace Engine::Analytics
