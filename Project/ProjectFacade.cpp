#include "Project/ProjectFacade.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/InputTrigger/InputTriggerExtension.h"
#include "Engine/FullScreen/FullScreenExtension.h"
#include "Engine/LoadingProgress/LoadingProgressExtension.h"
#include "Engine/LoadingStatistic/LoadingStatisticExtension.h"
#include "Engine/UsersStorage/UsersStorageExtension.h"
#include "Engine/Utils/Impl/AsyncCall.h"
#include "Project/BingoGame/BingoGameExtension.h"
#include "Project/ClientVersion/ProjectClientVersionExtension.h"
#include "Project/Http/ProjectHttpExtension.h"
#include "Project/Localization/ProjectLocalizationExtension.h"
#include "Project/Placeholders/Analytics.h"
#include "Project/Placeholders/Assets.h"
#include "Project/Placeholders/MetaGame.h"
#include "Project/Placeholders/Shop.h"
#include "Project/Placeholders/Social.h"
#include "Project/Placeholders/UI.h"
#include "Project/ProjectExtension.h"
#include "Project/ServerTime/ProjectSyncronizedServerTimeExtension.h"
#include "Project/Settings/ProjectSettingsExtension.h"
#include "Project/Setup/ProjectSetupExtension.h"
#include "Project/Users/ProjectUsersExtension.h"

namespace Project {

namespace {

namespace P = Placeholders;

template <class... TExtensions>
struct ExtensionList {
    template <class F>
    static void ForEach(F&& each) {
        (each.template operator()<TExtensions>(), ...);
    }
};

// The top-level features in install order.
using InstallOrder = ExtensionList<
    ServerTime::ProjectSyncronizedServerTimeExtension,  // 1
    Http::ProjectHttpExtension,                         // 2
    Settings::ProjectSettingsExtension,                 // 3
    ProjectExtension,                                   // 4
    P::ProjectAssetsExtension,                          // 5
    Users::ProjectUsersExtension,                       // 6
    P::ProjectBillingExtension,                         // 7
    Localization::ProjectLocalizationExtension,         // 8
    P::ProjectFacebookExtension,                        // 9
    P::ProjectUIExtension,                              // 10
    P::ProjectPromoExtension,                           // 11
    P::EventCenterExtension,                            // 12
    P::QuestsExtension,                                 // 13
    P::ChatExtension,                                   // 14
    Engine::InputTrigger::InputTriggerExtension,        // 15
    Engine::LoadingProgress::LoadingProgressExtension,  // 16
    P::AchievementsExtension,                           // 17
    P::TournamentExtension,                             // 18
    P::LeaderboardExtension,                            // 19
    BingoGame::BingoGameExtension,                      // 20
    P::ProjectMessageCenterExtension,                   // 21
    P::BonusExtension,                                  // 22
    Engine::UsersStorage::UsersStorageExtension,                           // 23
    Engine::LoadingStatistic::LoadingStatisticExtension,                       // 24
    Setup::ProjectSetupExtension,                           // 25
    Engine::FullScreen::FullScreenExtension,            // 26
    P::ProjectProductsExtension,                        // 27
    P::TrayNotificationExtension,                       // 28
    P::SupportExtension,                                // 29
    ClientVersion::ProjectClientVersionExtension,       // 30
    P::FwNotificationExtension,                         // 31
    P::ProjectTallywiseExtension,                       // 32
    P::ProjectAppsFlyerExtension>;                      // 33

// The removal order: the install order, with the Firebase dependency check (installed by Start)
// between the last two.
using RemovalOrder = ExtensionList<
    ServerTime::ProjectSyncronizedServerTimeExtension, Http::ProjectHttpExtension, Settings::ProjectSettingsExtension,
    ProjectExtension, P::ProjectAssetsExtension, Users::ProjectUsersExtension, P::ProjectBillingExtension,
    Localization::ProjectLocalizationExtension, P::ProjectFacebookExtension, P::ProjectUIExtension,
    P::ProjectPromoExtension, P::EventCenterExtension, P::QuestsExtension, P::ChatExtension,
    Engine::InputTrigger::InputTriggerExtension, Engine::LoadingProgress::LoadingProgressExtension,
    P::AchievementsExtension, P::TournamentExtension, P::LeaderboardExtension, BingoGame::BingoGameExtension,
    P::ProjectMessageCenterExtension, P::BonusExtension, Engine::UsersStorage::UsersStorageExtension, Engine::LoadingStatistic::LoadingStatisticExtension,
    Setup::ProjectSetupExtension, Engine::FullScreen::FullScreenExtension, P::ProjectProductsExtension,
    P::TrayNotificationExtension, P::SupportExtension, ClientVersion::ProjectClientVersionExtension,
    P::FwNotificationExtension, P::ProjectTallywiseExtension, P::FirebaseDependencyExtension,
    P::ProjectAppsFlyerExtension>;

}  // namespace

void ProjectFacade::OnPostInitialize() {
    ApplicationFacade::OnPostInitialize();
    InstallOrder::ForEach([this]<class T>() { InstallExtension(std::make_shared<T>()); });
}

void ProjectFacade::OnPreDestroy() {
    RemovalOrder::ForEach([this]<class T>() { RemoveExtension<T>(); });
    ApplicationFacade::OnPreDestroy();
}

void ProjectFacade::Start(const std::shared_ptr<Platform::Component>& host) {
    Engine::Utils::AsyncCall::Initialize(host);
    InstallExtension(std::make_shared<P::FirebaseDependencyExtension>());
    SendNotice(GetStartupNoticeKey());
}

Quillon::NoticeKey ProjectFacade::GetStartupNoticeKey() const { return Engine::App::ApplicationNoticeKey::Startup; }

}  // namespace Project
