#pragma once
// The three server calls of a competition, written once: the load (three kinds, with the
// competitions' "scores" and stamps), the award collection and the player's history. Each feature
// names its calls in its configuration class (a thin final class over CompetitionApiConfig) and
// its service (over CompetitionApiService), which adds "ak" to the common form.
//
//     TournamentApiConfig::Tournaments().Action()        // "loadTournaments"
//     service->Load("with_users", R"({"7":{"scores":120,"mtime":5,"updated":9,"userExist":1}})");
#include "Engine/Http/API/ApiServiceBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Project::Competition {

// Self: the final configuration class; Traits: the call names and actions.
template <class Self, class Traits>
class CompetitionApiConfig : public Engine::Http::ApiConfigClass<Self, Engine::Http::ApiMethod::Post,
                                                                 Engine::Http::ApiFileName::Game> {
    using Base =
        Engine::Http::ApiConfigClass<Self, Engine::Http::ApiMethod::Post, Engine::Http::ApiFileName::Game>;

public:
    using Base::Base;

    // "type_action" and the list parameter.
    static const Self& Load() {
        static const Self config(std::string(Traits::LoadCall), std::string(Traits::LoadAction),
                                 std::vector<std::string>{"type_action", std::string(Traits::ListKey)});
        return config;
    }
    // "ids".
    static const Self& Reward() {
        static const Self config(std::string(Traits::RewardCall), std::string(Traits::RewardAction),
                                 std::vector<std::string>{"ids"});
        return config;
    }
    static const Self& UsersPlaces() {
        static const Self config(std::string(Traits::UsersPlacesCall), std::string(Traits::UsersPlacesAction),
                                 std::vector<std::string>{});
        return config;
    }
};

template <class Traits>
class CompetitionApiService : public Engine::Http::AuthKeyApiServiceBase<typename Traits::Config> {
    using Config = typename Traits::Config;

public:
    void Load(const std::string& action, const std::string& list) {
        this->Request(Config::Load(), {action, list});
    }
    // "ids": the compact JSON array of the ids.
    void CollectReward(const std::vector<std::int32_t>& ids) {
        std::string text = "[";
        for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
        this->Request(Config::Reward(), {text + "]"});
    }
    void GetUsersPlaces() { this->Request(Config::UsersPlaces(), {}); }

protected:
    CompetitionApiService() = default;
};

}  // namespace Project::Competition
