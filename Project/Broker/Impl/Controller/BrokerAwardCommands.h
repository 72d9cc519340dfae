#pragma once
// The round award reply (getUserAward, and finishNoobRound, which is read the same way).
//
// ParseAwards reads a reply body into a RoundAwardData ("coins", "rating", "ratingForPlace",
// "credits", "items", "places" as comma-separated text, "collectionCode", "collectionAward",
// "collectionItemId", "levelUpBonus" {"credits", "boostersById"}, "starsAward" {"credits",
// "items"}, "diamondAward"); a missing key keeps its default silently. A value of the wrong type
// gives its field the default too, with one error line naming the key, and the rest is read.
//
// GetUserAwardResponseCommand stores the award in the round model, then sends, in order: the
// quests' round triggers, ShowRewards, CalculateAchievements, and the tournament score (the
// award's Rating) and leaderboard score (its count of LeaderboardStar) when one is active. An
// award is applied once per round: a further good reply for the round whose award was applied
// (a replay of the request) is logged at info and changes nothing.
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Project/BingoGame/API/RoundAwardData.h"

#include <boost/json/fwd.hpp>

namespace Project::Broker {

// The default award for a null body.
BingoGame::RoundAwardData ParseAwards(const boost::json::object* body);

class GetUserAwardResponseCommand : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;

private:
    void SendAwardNotices(const BingoGame::RoundAwardData& award);
};

// The first round's finish: the same reply as an award.
class FinishNoobRoundResponseCommand final : public GetUserAwardResponseCommand {};

}  // namespace Project::Broker
