#pragma once
// The round server's calls: a GET to Sheme + the host and path of the round server named by the
// game setting BROKER_ID (not the player's own BrokerId) + the action, with the round server's
// common fields "pv", "r", "CSID", "udid", "gid", "json" and then the call's own fields.
//
//     service->GetCards(hallId, 3, roomId, bet);   // ".../getCards?pv=2&r=...&hallId=2&cardsCount=3&..."
//
// Every value is read when the request is built. "r" is the server clock's Unix seconds followed
// by seven random digits; tests replace the draw (SetRandomDraw). A round server the list does
// not hold leaves the scheme alone as the address: the call is refused locally with 502.
#include "Engine/Http/API/ApiServiceBase.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/GameUI/API/SharedUINotices.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Project::Broker {

// Card id -> anything the calls send in "fields"; the game sends it empty.
using BrokerCardList = std::map<std::int64_t, std::int32_t>;

class BrokerApiService final : public Engine::Http::ApiServiceBase<BrokerApiConfig> {
public:
    using RandomDraw = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

    std::string GetServerUrl() override;
    Engine::Utils::FormFieldList CreateFormFields(const std::string& action,
                                                  const std::vector<std::string>& requestParams,
                                                  const Values& values) override;

    void StartNoobRound();
    void GetUserData(bool setUdid);
    void UpdateUserData(bool setUdid);
    void GetGameState();
    void GetRoomState();
    void GetUserAward(std::int32_t roundId);
    // Five values for four names: refused locally (400), as the call is declared.
    void FinishNoobRound(std::int32_t cardsCount, const std::string& places, std::int32_t coins,
                         std::int32_t credits, std::int32_t collectionItemId);
    void GetCards(std::int32_t hallId, std::int32_t cardsCount, std::int32_t roomId, std::int32_t bet);
    void LogOut(bool force);
    void Bingo(std::int64_t cardId, const BrokerCardList& cards);
    void ApplyPowerUp(const BrokerCardList& cards);
    void UpdateCell(std::int64_t cardId, std::int32_t cellId, const GameUI::CardsStateMap& cardsStates,
                    std::int32_t automark);

    // Base64 of the compact JSON object of the list, keys ascending as numbers ("e30=" when empty).
    static std::string EncodeFields(const BrokerCardList& cards);
    static std::string EncodeFields(const GameUI::CardsStateMap& states);

    // Tests: the draw of the seven random digits (the program's generator by default).
    void SetRandomDraw(RandomDraw draw) { _draw = std::move(draw); }

private:
    RandomDraw _draw;
};

}  // namespace Project::Broker
