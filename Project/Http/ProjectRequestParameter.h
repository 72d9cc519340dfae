/*
 * Collects the names of request form fields as compile-time texts, so that callers share one
 * spelling. The struct derives from the engine's, which makes both sets reachable through the one
 * type.
 */
#pragma once
// The game's own form field names, on top of the engine's.
#include "Engine/Http/API/RequestParameter.h"

namespace Project::Http {

struct ProjectRequestParameter : Engine::Http::RequestParameter {
    static constexpr const char* Automark = "automark";
    // The texts are case-sensitive C strings: compare them by content, since == on two const char*
    // values compares addresses.
    static constexpr const char* BrokerId = "brokerId";
    static constexpr const char* NotificationId = "notificationId";
    // The text is the short "CSID", so searching for the constant's name will not find the field
    // in a request.
    static constexpr const char* CalledSubscriberIdentification = "CSID";
    static constexpr const char* CardId = "cardId";
    static constexpr const char* CardsCount = "cardsCount";
    static constexpr const char* CellId = "cellId";
    static constexpr const char* ChatFont = "chatFont";
    static constexpr const char* Coins = "coins";
    static constexpr const char* CollectionCode = "collectionCode";
    static constexpr const char* CollectionItemId = "collectionItemId";
    static constexpr const char* Counters = "counters";
    static constexpr const char* Credits = "credits";
    static constexpr const char* Fields = "fields";
    static constexpr const char* Force = "force";
    static constexpr const char* HallId = "hallId";
    static constexpr const char* IdAchievements = "idAchievements";
    static constexpr const char* RequestName = "requestName";
    static constexpr const char* RoomId = "roomId";
    static constexpr const char* RoundId = "roundId";
    static constexpr const char* Tournaments = "tournaments";
    // Plural in the constant, singular with an underscore in the text. The leaderboard load kinds,
    // such as "only_settings", travel under this field.
    static constexpr const char* TypeActions = "type_action";
    static constexpr const char* Bet = "bet";
    static constexpr const char* Leaderboards = "leaderboards";
};

}  // namespace Project::Http
