#pragma once
// The game's remote configuration: FirebaseRemoteConfigProxy with the defaults
// "predict_spend_android" false, then "predict_not_spend_android" false, and beside it what the
// payer flags read (Engine::Users::IRemoteConfigValues).
#include "Engine/FirebaseRemoteConfig/FirebaseRemoteConfigExtension.h"

namespace Project::Firebase {

class ProjectFirebaseRemoteConfigExtension
    : public Engine::FirebaseRemoteConfig::FirebaseRemoteConfigExtension {
public:
    ProjectFirebaseRemoteConfigExtension() = default;

protected:
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Firebase
