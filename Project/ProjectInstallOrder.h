/*
 * Keeps the feature order in one compile-time list, so that installing and removing cannot drift
 * apart. The facade passes a generic lambda to ForEach, which calls it once per listed type; Count
 * lets the shut-down recognise the last step. Nothing is created here: the lambda decides what
 * happens to each type. The full headers are included because the facade builds every listed type
 * with make_shared, which needs complete types. A new feature takes an include and one entry, and
 * its position decides when its commands are bound relative to the others.
 */
#pragma once
// The game's top-level features in the order the game facade installs them (commands of one key
// run in bind order, so the order is part of the behaviour). The facade's shut-down removes them
// in the same order, with the Firebase dependency check, which Start installs after all of
// them, removed just before the last one.
//
//     InstallOrder::ForEach([&]<class T>() { facade.InstallExtension(std::make_shared<T>()); });
#include <cstddef>

#include "Engine/FullScreen/FullScreenExtension.h"
#include "Engine/LoadingProgress/LoadingProgressExtension.h"
#include "Engine/LoadingStatistic/LoadingStatisticExtension.h"
#include "Engine/Support/SupportExtension.h"
#include "Engine/UsersStorage/UsersStorageExtension.h"
#include "Project/Achievements/AchievementsExtension.h"
#include "Project/AppsFlyer/ProjectAppsFlyerExtension.h"
#include "Project/Assets/ProjectAssetsExtension.h"
#include "Project/Billing/ProjectBillingExtension.h"
#include "Project/BingoGame/BingoGameExtension.h"
#include "Project/Bonus/BonusExtension.h"
#include "Project/Chat/ChatExtension.h"
#include "Project/ClientVersion/ProjectClientVersionExtension.h"
#include "Project/EventCenter/EventCenterExtension.h"
#include "Project/Facebook/ProjectFacebookExtension.h"
#include "Project/Firebase/FirebaseDependencyExtension.h"
#include "Project/FwNotification/FwNotificationExtension.h"
#include "Project/Http/ProjectHttpExtension.h"
#include "Project/InputTrigger/InputTriggerExtension.h"
#include "Project/Leaderboard/LeaderboardExtension.h"
#include "Project/Localization/ProjectLocalizationExtension.h"
#include "Project/MessageCenter/ProjectMessageCenterExtension.h"
#include "Project/Products/ProjectProductsExtension.h"
#include "Project/Promo/ProjectPromoExtension.h"
#include "Project/ProjectExtension.h"
#include "Project/Quests/QuestsExtension.h"
#include "Project/ServerTime/ProjectSyncronizedServerTimeExtension.h"
#include "Project/Settings/ProjectSettingsExtension.h"
#include "Project/Setup/ProjectSetupExtension.h"
#include "Project/Tallywise/ProjectTallywiseExtension.h"
#include "Project/Tournament/TournamentExtension.h"
#include "Project/UI/ProjectUIExtension.h"
#include "Project/TrayNotification/TrayNotificationExtension.h"
#include "Project/Users/ProjectUsersExtension.h"

namespace Project {

// The order of the template arguments is the only data; both members are static, so no object of
// this type is needed. ExtensionList<A, B> and ExtensionList<B, A> are different types that visit
// in opposite orders. Nothing rejects a duplicate: a type listed twice is visited twice and
// counted twice.
template <class... TExtensions>
struct ExtensionList {
    // Computed from the pack, so it follows the list by itself: 33 for InstallOrder, whatever the
    // numbers in the trailing comments say. The shut-down compares its running counter with this
    // value to find the last entry; for an empty list the visitor never runs, so that comparison
    // would never be made.
    static constexpr std::size_t Count = sizeof...(TExtensions);
    // Folds over the comma operator, which calls the visitor strictly from left to right: for
    // ExtensionList<A, B> the call for A has finished before the one for B starts. The type
    // travels only as an explicit template argument, with no value, hence the "template" keyword
    // before operator(). One and the same visitor object serves all calls, so a counter it
    // captures by reference carries over from step to step. An exception from one call leaves the
    // remaining types unvisited, and an empty list does nothing.
    template <class F>
    static void ForEach(F&& each) {
        (each.template operator()<TExtensions>(), ...);
    }
};

// The top-level features in install order.
using InstallOrder = ExtensionList<ServerTime::ProjectSyncronizedServerTimeExtension,    // 1
                                   Http::ProjectHttpExtension,                           // 2
                                   Settings::ProjectSettingsExtension,                   // 3
                                   ProjectExtension,                                     // 4
                                   Assets::ProjectAssetsExtension,                       // 5
                                   Users::ProjectUsersExtension,                         // 6
                                   Billing::ProjectBillingExtension,                     // 7
                                   Localization::ProjectLocalizationExtension,           // 8
                                   Facebook::ProjectFacebookExtension,                   // 9
                                   UI::ProjectUIExtension,                               // 10
                                   Promo::ProjectPromoExtension,                         // 11
                                   EventCenter::EventCenterExtension,                    // 12
                                   Quests::QuestsExtension,                              // 13
                                   Chat::ChatExtension,                                  // 14
                                   InputTrigger::InputTriggerExtension,                  // 15
                                   Engine::LoadingProgress::LoadingProgressExtension,    // 16
                                   Achievements::AchievementsExtension,                  // 17
                                   Tournament::TournamentExtension,                      // 18
                                   Leaderboard::LeaderboardExtension,                    // 19
                                   BingoGame::BingoGameExtension,                        // 20
                                   MessageCenter::ProjectMessageCenterExtension,         // 21
                                   Bonus::BonusExtension,                                // 22
                                   Engine::UsersStorage::UsersStorageExtension,          // 23
                                   Engine::LoadingStatistic::LoadingStatisticExtension,  // 24
                                   Setup::ProjectSetupExtension,                         // 25
                                   Engine::FullScreen::FullScreenExtension,              // 26
                                   Products::ProjectProductsExtension,                   // 27
                                   TrayNotification::TrayNotificationExtension,          // 28
                                   Engine::Support::SupportExtension,                    // 29
                                   ClientVersion::ProjectClientVersionExtension,         // 30
                                   FwNotification::FwNotificationExtension,              // 31
                                   Tallywise::ProjectTallywiseExtension,                 // 32
                                   AppsFlyer::ProjectAppsFlyerExtension>;                // 33

// Start's own install, which the shut-down removes before the last of the install order.
using StartedExtension = Firebase::FirebaseDependencyExtension;

}  // namespace Project
