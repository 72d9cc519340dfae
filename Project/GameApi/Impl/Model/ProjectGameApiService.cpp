/*
 * Builds the parameter texts of the small game calls. Each public method turns its arguments into
 * one text and passes it to Request with the matching config entry, so the format of the values is
 * settled here.
 */
#include "Project/GameApi/API/ProjectGameApiService.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <boost/json.hpp>

namespace Project::GameApi {
namespace {

template <class T>
std::string Joined(const std::vector<T>& items) {
    // The items 3 and 7 become "3,7"; an empty list gives an empty text, and the request is still
    // made.
    return fmt::format("{}", fmt::join(items, ","));
}

}  // namespace

void ProjectGameApiService::GetFriendsInfo(const std::vector<std::string>& ids) {
    Request(ProjectGameApiConfig::GetFriendsInfo(), {Joined(ids)});
}

void ProjectGameApiService::ChangeSoundLevel(std::int32_t music, std::int32_t sound, std::int32_t voice) {
    boost::json::object level;
    // Music 5, sound 8 and voice 3 give {"sounds":8,"music":5,"voice":3}. The object keeps
    // insertion order, so moving these lines would change the text.
    level["sounds"] = sound;
    level["music"] = music;
    level["voice"] = voice;
    Request(ProjectGameApiConfig::ChangeSoundLevel(), {boost::json::serialize(level)});
}

void ProjectGameApiService::CollectEpisodeAward(const std::string& episodeCode) {
    Request(ProjectGameApiConfig::CollectEpisodeAward(), {episodeCode});
}

void ProjectGameApiService::SetChatFont(Users::ChatFontSize fontSize) {
    Request(ProjectGameApiConfig::SetChatFont(), {std::to_string(static_cast<std::int32_t>(fontSize))});
}

void ProjectGameApiService::CheckBrokerState(std::int32_t brokerId) {
    Request(ProjectGameApiConfig::CheckBrokerState(), {std::to_string(brokerId)});
}

void ProjectGameApiService::NotificationViewed(const std::vector<std::int32_t>& notificationIds) {
    Request(ProjectGameApiConfig::NotificationViewed(), {Joined(notificationIds)});
}

}  // namespace Project::GameApi
