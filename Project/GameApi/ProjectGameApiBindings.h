#pragma once
// What the game's root extension installs of the small game calls: the service, and the eight
// commands in their binding order
//   1 CollectEpisodeAward request   CollectEpisodeAwardRequestCommand   (std::string)
//   2 SetChatFont request           SetChatFontRequestCommand           (ChatFontSize)
//   3 CheckBrokerState request      CheckBrokerStateRequestCommand      (std::int32_t)
//   4 GetFriendsInfo request        GetFriendsInfoRequestCommand        (ExternalIdList)
//   5 ChangeSoundLevel request      ChangeSoundLevelsRequestCommand     (SoundLevelsData)
//   6 CollectEpisodeAward response  CollectEpisodeAwardResponseCommand  (HttpResponsePtr)
//   7 CheckBrokerState response     CheckBrokerStateResponseCommand     (HttpResponsePtr)
//   8 GetFriendsInfo response       GetFriendsInfoResponseCommand       (HttpResponsePtr)
// NotificationViewed has no command (its sender calls the service), and the replies of
// SetChatFont and ChangeSoundLevel are not read.
//
//     void ProjectExtension::BindCommands(BindingTable& table) {
//         ApplicationExtension::BindCommands(table);
//         Project::GameApi::ProjectGameApiBindings::BindCommands(table);
//         ...
//     }
#include "Framework/Fwd.h"

namespace Project::GameApi {

struct ProjectGameApiBindings {
    // ProjectGameApiService under its own class.
    static void AddProxies(Quillon::Patterns::BindingTable& table);
    // The eight commands above, in that order.
    static void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Project::GameApi
