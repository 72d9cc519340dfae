#pragma once
// The analytics service's events, installed first of the Firebase features once the dependency
// check has passed: rate us (AnalyticsNoticeKey 11), login (0), begin checkout (7), e-commerce
// purchase (8), level up (4), tutorial begin (5) and complete (6), in this order. AppLoaded has
// gone out before this is installed, so the login event is not logged in practice.
#include "Framework/Quillon.h"

namespace Engine::FirebaseAnalytics {

class FirebaseAnalyticsExtension : public Quillon::Patterns::Extension {
public:
    FirebaseAnalyticsExtension() = default;

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::FirebaseAnalytics
