#pragma once
// The analytics service's events, installed first of the Firebase features once the dependency
// check has passed: rate us (AnalyticsNoticeKey 11), login (0), begin checkout (7), e-commerce
// purchase (8), level up (4), tutorial begin (5) and complete (6), in this order. AppLoaded has
// usually gone out before this is installed: the login it owes is then logged at the install.
#include "Framework/Quillon.h"

namespace Engine::FirebaseAnalytics {

class FirebaseAnalyticsExtension : public Quillon::Patterns::Extension {
public:
    FirebaseAnalyticsExtension() = default;

protected:
    void Extend() override;
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::FirebaseAnalytics
