#pragma once
// The round server's twelve calls. Its script is the action itself, so the configuration derives
// from ApiConfigBase directly and every call is a GET of "<round server><action>".
//
//     SendNotice(BrokerApiConfig::UpdateUserData().RequestNoticeKey(), false);  // "UpdateUserDataRequest"
//
// FinishNoobRound names four parameters while its service operation supplies five values, so it
// is always refused locally (400); nothing in the game sends it.
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

#include <optional>
#include <string>
#include <vector>

namespace Project::Broker {

// The round server's own field names (the common ones are Engine::Http::RequestParameter's).
struct BrokerParameter {
    static constexpr const char* RequestName = "requestName";
    static constexpr const char* RoundId = "roundId";
    static constexpr const char* CardsCount = "cardsCount";
    static constexpr const char* Coins = "coins";
    static constexpr const char* Credits = "credits";
    static constexpr const char* CollectionItemId = "collectionItemId";
    static constexpr const char* HallId = "hallId";
    static constexpr const char* RoomId = "roomId";
    static constexpr const char* Bet = "bet";
    static constexpr const char* CardId = "cardId";
    static constexpr const char* Fields = "fields";
    static constexpr const char* CellId = "cellId";
    static constexpr const char* Automark = "automark";
    static constexpr const char* Csid = "CSID";
};

class BrokerApiConfig final : public Engine::Http::ApiConfigBase {
public:
    using Self = BrokerApiConfig;

    BrokerApiConfig(std::string name, std::string action,
                    std::optional<std::vector<std::string>> requestParams = {})
        : ApiConfigBase(std::move(name), action, std::move(requestParams), Engine::Http::ApiMethod::Get,
                        action) {}

    HEATHMOOR_API_CALL(StartNoobRound, "startNoobRound")
    HEATHMOOR_API_CALL(GetUserData, "getUserData", Engine::Http::RequestParameter::SetUdid)
    // The player's data again, with "setUdid" "1" or "0" from the bool the request key carries.
    HEATHMOOR_API_CALL(UpdateUserData, "updateUserData", Engine::Http::RequestParameter::SetUdid)
    HEATHMOOR_API_CALL(GetGameState, "getGameState")
    HEATHMOOR_API_CALL(GetRoomState, "getRoomState", BrokerParameter::RequestName)
    HEATHMOOR_API_CALL(GetUserAward, "getUserAward", BrokerParameter::RoundId)
    HEATHMOOR_API_CALL(FinishNoobRound, "finishNoobRound", BrokerParameter::CardsCount,
                       BrokerParameter::Coins, BrokerParameter::Credits, BrokerParameter::CollectionItemId)
    HEATHMOOR_API_CALL(GetCards, "getCards", BrokerParameter::HallId, BrokerParameter::CardsCount,
                       BrokerParameter::RoomId, BrokerParameter::Bet)
    HEATHMOOR_API_CALL(LogOut, "logOut", Engine::Http::RequestParameter::Force)
    HEATHMOOR_API_CALL(Bingo, "bingo", BrokerParameter::CardId, BrokerParameter::Fields)
    HEATHMOOR_API_CALL(ApplyPowerUp, "applyPowerUp", BrokerParameter::Fields)
    HEATHMOOR_API_CALL(UpdateCell, "updateCell", BrokerParameter::CardId, BrokerParameter::CellId,
                       BrokerParameter::Fields, BrokerParameter::Automark)

    // The twelve calls in declaration order.
    static std::vector<const BrokerApiConfig*> All() {
        return {&StartNoobRound(), &GetUserData(),  &UpdateUserData(),  &GetGameState(),
                &GetRoomState(),   &GetUserAward(), &FinishNoobRound(), &GetCards(),
                &LogOut(),         &Bingo(),        &ApplyPowerUp(),    &UpdateCell()};
    }
};

}  // namespace Project::Broker
