#pragma once
// The small game calls: the common form plus "ak".
#include "Engine/Http/API/ApiServiceBase.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Project::GameApi {

class ProjectGameApiService final : public Engine::Http::AuthKeyApiServiceBase<ProjectGameApiConfig> {
public:
    // "ids": the friends' external ids joined by ",".
    void GetFriendsInfo(const std::vector<std::string>& ids);
    // "level": {"sounds":sound,"music":music,"voice":voice}, members in this order.
    void ChangeSoundLevel(std::int32_t music, std::int32_t sound, std::int32_t voice);
    // "collectionCode": the episode code as it is.
    void CollectEpisodeAward(const std::string& episodeCode);
    // "chatFont": the size's number ("0" normal, "1" big).
    void SetChatFont(Users::ChatFontSize fontSize);
    // "brokerId": the round server id.
    void CheckBrokerState(std::int32_t brokerId);
    // "notificationId": the ids of the notifications shown, joined by ",".
    void NotificationViewed(const std::vector<std::int32_t>& notificationIds);
};

}  // namespace Project::GameApi
