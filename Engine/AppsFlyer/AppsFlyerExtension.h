#pragma once
// The attribution service: on Android and iOS only (the application options, read once when the
// extension is installed), the SDK's start on AppsFlyerNoticeKey.Initialize and the in-app events
// of the analytics notices; elsewhere it binds nothing. The game installs its subclass last, after
// the statistics, so on AppLoaded "af_loaded" and the platform event follow the statistics events.
#include "Framework/Quillon.h"

namespace Engine::AppsFlyer {

class AppsFlyerExtension : public Quillon::Patterns::Extension {
public:
    AppsFlyerExtension() = default;

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    // Initialize (0), then on AnalyticsNoticeKey: app loaded (0), platform (0), first click (1),
    // level up (4), tutorial begin (5) and complete (6), begin checkout (7), purchase success (8),
    // canceled (9) and failed (10), rate us (11). Removal unbinds the same rows in the same order.
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::AppsFlyer
