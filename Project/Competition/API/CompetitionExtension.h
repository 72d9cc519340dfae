#pragma once
// The extension of a competition, written once: the model under its interface, the results list
// and the service, then the fourteen commands in their order (the three calls' request keys, their
// response keys, the parsers, the round score, the collection, the three loads, the server clock's
// tick). Removal undoes the same rows in the same order.
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Framework/Patterns/BindingTable.h"
#include "Framework/Patterns/Extension.h"
#include "Project/Competition/API/CompetitionKey.h"

namespace Project::Competition {

template <class Traits>
class CompetitionExtension : public Quillon::Patterns::Extension {
protected:
    // The feature's Bindings calls this from its own source file, where the commands are complete.
    void BindCompetition(Quillon::Patterns::BindingTable& table) {
        using Config = typename Traits::Config;
        using C = typename Traits::Commands;
        table.template AddProxy<typename Traits::Interface, typename Traits::Proxy>()
            .template AddProxy<typename Traits::ResultList>()
            .template AddService<typename Traits::Service>()
            .template BindCommand<typename C::Request>(Config::Load().RequestNoticeKey())
            .template BindCommand<typename C::RewardRequest>(Config::Reward().RequestNoticeKey())
            .template BindCommand<typename C::UsersPlacesRequest>(Config::UsersPlaces().RequestNoticeKey())
            .template BindCommand<typename C::Response>(Config::Load().ResponseNoticeKey())
            .template BindCommand<typename C::RewardResponse>(Config::Reward().ResponseNoticeKey())
            .template BindCommand<typename C::UsersPlacesResponse>(Config::UsersPlaces().ResponseNoticeKey())
            .template BindCommand<typename C::Parse>(KeyOf<Traits>(CompetitionKey::Parse))
            .template BindCommand<typename C::ParseResult>(KeyOf<Traits>(CompetitionKey::ParseResults))
            .template BindCommand<typename C::CalculateScores>(KeyOf<Traits>(CompetitionKey::CalculateScores))
            .template BindCommand<typename C::CollectAward>(KeyOf<Traits>(CompetitionKey::CollectAward))
            .template BindCommand<typename C::GetResults>(KeyOf<Traits>(CompetitionKey::GetResults))
            .template BindCommand<typename C::LoadSettings>(KeyOf<Traits>(CompetitionKey::LoadSettings))
            .template BindCommand<typename C::LoadWithUsers>(KeyOf<Traits>(CompetitionKey::LoadWithUsers))
            .template BindCommand<typename C::UpdateTime>(Engine::ServerTime::TimeNoticeKey::EverySecond);
    }
};

}  // namespace Project::Competition
