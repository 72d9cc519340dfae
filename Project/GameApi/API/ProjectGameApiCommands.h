#pragma once
// The request and response commands of the small game calls. Each request command hands its
// payload to the matching call; the "changeSoundLevel" and "setChatFont" replies are not read.
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Engine/Users/API/UserDataRecords.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Framework/Patterns/Command.h"
#include "Project/GameApi/API/ProjectGameApiService.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>
#include <string>

namespace Project::GameApi {

// A request command: Send is called with the payload when the service is registered.
template <class TPayload>
class GameApiRequestCommand : public Quillon::Patterns::CustomCommand<TPayload> {
public:
    void Execute(const TPayload& payload) override {
        if (auto service = this->template GetService<ProjectGameApiService>()) Send(*service, payload);
    }

protected:
    virtual void Send(ProjectGameApiService& service, const TPayload& payload) = 0;
};

// The friends' external ids (the social network's FriendsInfoLoaded binds it as well). A null
// list is logged at Error and sends nothing.
class GetFriendsInfoRequestCommand final
    : public GameApiRequestCommand<Engine::UsersStorage::ExternalIdList> {
protected:
    void Send(ProjectGameApiService& service, const Engine::UsersStorage::ExternalIdList& ids) override;
};

// The player's current levels, after a volume change.
class ChangeSoundLevelsRequestCommand final : public GameApiRequestCommand<Engine::Users::SoundLevelsData> {
protected:
    void Send(ProjectGameApiService& service, const Engine::Users::SoundLevelsData& levels) override;
};

// The episode code of the active collection popup's collect button.
class CollectEpisodeAwardRequestCommand final : public GameApiRequestCommand<std::string> {
protected:
    void Send(ProjectGameApiService& service, const std::string& episodeCode) override;
};

// The chat font size, after the chat panel stored it on the player.
class SetChatFontRequestCommand final : public GameApiRequestCommand<Users::ChatFontSize> {
protected:
    void Send(ProjectGameApiService& service, const Users::ChatFontSize& fontSize) override;
};

// A round server id.
class CheckBrokerStateRequestCommand final : public GameApiRequestCommand<std::int32_t> {
protected:
    void Send(ProjectGameApiService& service, const std::int32_t& brokerId) override;
};

// "brokerState" reply holding both "brokerId" and "state": stores the state on that round
// server's entry of the round-server list (an entry the list does not hold is made, empty but
// for the state), opens the game-update popup for "updating" unless it is open, and announces
// the state on BrokerStateReceived. A reply without both keys does nothing; an id that is not a
// whole number is logged at Error and changes nothing.
class CheckBrokerStateResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};

// "exchangeCollection" reply: its "award" value, unconverted, goes to the collections feature
// on CollectionEpisodeAwards; a body without "award" is logged at Error as "Response is null".
class CollectEpisodeAwardResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};

// "getFriendsInfo" reply: every member of its "friends" object goes to the other users' parse
// chain under the member's name, with the member's value as raw data when it is an object (no
// raw data otherwise: the notice is sent all the same).
class GetFriendsInfoResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};

}  // namespace Project::GameApi
