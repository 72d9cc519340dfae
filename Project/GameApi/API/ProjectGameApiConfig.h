/*
 * Describes each call of this group as a call name paired with the one parameter it sends. The
 * service hands an entry to Request with the parameter's text, and the bindings take the notice
 * keys for the commands from the same entry.
 */
#pragma once
// The small calls of the game script that belong to no single feature.
#include "Engine/Http/API/ApiConfigBase.h"
#include "Project/Http/ProjectRequestParameter.h"

namespace Project::GameApi {

class ProjectGameApiConfig final
    : public Engine::Http::ApiConfigClass<ProjectGameApiConfig, Engine::Http::ApiMethod::Post,
                                          Engine::Http::ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    using Parameter = Http::ProjectRequestParameter;

    // An entry names a single parameter, so the service passes a list of exactly one text with it.
    HEATHMOOR_API_CALL(GetFriendsInfo, "getFriendsInfo", Parameter::Ids)
    HEATHMOOR_API_CALL(ChangeSoundLevel, "changeSoundLevel", Parameter::Level)
    HEATHMOOR_API_CALL(CollectEpisodeAward, "exchangeCollection", Parameter::CollectionCode)
    HEATHMOOR_API_CALL(SetChatFont, "setChatFont", Parameter::ChatFont)
    HEATHMOOR_API_CALL(CheckBrokerState, "brokerState", Parameter::BrokerId)
    HEATHMOOR_API_CALL(NotificationViewed, "notificationViewed", Parameter::NotificationId)
};

}  // namespace Project::GameApi
