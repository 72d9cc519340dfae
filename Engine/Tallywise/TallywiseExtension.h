#pragma once
// The statistics service: the queue, the statistics call and the commands that turn analytics
// notices into events. The game installs its subclass, which adds the game's own funnel steps.
//
//     class ProjectTallywiseExtension : public Engine::Tallywise::TallywiseExtension {
//     protected:
//         void BindCommands(Quillon::Patterns::BindingTable& table) override {
//             TallywiseExtension::BindCommands(table);
//             table.BindCommand<FirstDaubCommand>(ProjectAnalyticsNoticeKey::SendFirstDaub);
//         }
//     };
//
// Commands of one key run in bind order, so AppLoaded queues "user.session" before step 65.
#include "Framework/Quillon.h"

namespace Engine::Tallywise {

class TallywiseExtension : public Quillon::Patterns::Extension {
public:
    TallywiseExtension() = default;

protected:
    // AddProxies, then BindCommands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    // TallywiseProxy under ITallywiseProxy, then TallywiseApiService under ITallywiseApiService.
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    // The request and response commands of the call, then the ping (EveryMinute), the session
    // and step 65 (AppLoaded), 75 (CanPlay), 80 (SocialNetworkConnected), 90 (SomethingClicked)
    // and "user.level" (LevelUp).
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::Tallywise
