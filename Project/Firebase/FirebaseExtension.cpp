/*
 * Puts the Firebase features together and gives the remote configuration its starting values.
 * FirebaseExtension binds no commands itself and only installs other extensions, the last of which
 * is the game's variant of the remote configuration.
 */
#include "Project/Firebase/FirebaseExtension.h"

#include "Engine/FirebaseAnalytics/FirebaseAnalyticsExtension.h"
#include "Engine/FirebaseCloudMessaging/FirebaseCloudMessagingExtension.h"
#include "Engine/FirebaseDynamicLink/FirebaseDynamicLinkExtension.h"
#include "Engine/FirebaseInvite/FirebaseInviteExtension.h"
#include "Engine/FirebaseRemoteConfig/API/FirebaseRemoteConfigProxy.h"
#include "Project/Firebase/ProjectFirebaseRemoteConfigExtension.h"

namespace Project::Firebase {

void FirebaseExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.InstallExtension<Engine::FirebaseAnalytics::FirebaseAnalyticsExtension>()
        .InstallExtension<Engine::FirebaseDynamicLink::FirebaseDynamicLinkExtension>()
        .InstallExtension<Engine::FirebaseInvite::FirebaseInviteExtension>()
        .InstallExtension<Engine::FirebaseCloudMessaging::FirebaseCloudMessagingExtension>()
        .InstallExtension<ProjectFirebaseRemoteConfigExtension>();
}

// Replaces the base step without calling it, so a proxy that the base version registers is present
// only if it is listed here too.
void ProjectFirebaseRemoteConfigExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    using namespace Engine::FirebaseRemoteConfig;
    table
        .AddProxy([] {
            // With both defaults false, neither prediction holds on the strength of the defaults
            // alone.
            return std::make_shared<FirebaseRemoteConfigProxy>(RemoteConfigDefaults{
                {std::string(FirebaseRemoteConfigParameterName::PredictSpend), false},
                {std::string(FirebaseRemoteConfigParameterName::PredictNotSpend), false}});
        })
        .AddService<Engine::Users::IRemoteConfigValues, RemoteConfigValuesProxy>();
}

}  // namespace Project::Firebase
