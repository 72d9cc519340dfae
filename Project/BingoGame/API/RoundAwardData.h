#pragma once
// The award of a round or of one card (RoundAwardData) and the bonuses inside it (BonusData):
// value records whose dictionaries, arrays and list are shared between copies. The default
// award has every number 0 and every reference null; the award reply stores one in the round
// model and hands it to the rewards, the quests and the achievements.
//
//     RoundAwardData award = roomState->RoundAward();
//     const auto stars = award.Items ? award.Items->Find(BoosterType::LeaderboardStar) : nullptr;
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/OrderedMap.h"
#include "Project/BingoGame/API/BoosterType.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::BingoGame {

// Booster kind -> amount, in the order first added.
using BoosterAmounts = Quillon::OrderedMap<BoosterType, std::int32_t>;
using NumberArray = std::vector<std::int32_t>;

struct BonusData {
    std::int32_t Credits = 0;
    std::shared_ptr<BoosterAmounts> Items;
};
BOOST_DESCRIBE_STRUCT(BonusData, (), (Credits))

struct RoundAwardData {
    std::int32_t RoundId = 0;
    std::int32_t Coins = 0;
    std::int32_t Rating = 0;                // experience gained
    std::int32_t RatingForPlace = 0;        // experience for the place
    std::int32_t Credits = 0;               // tickets
    std::shared_ptr<BoosterAmounts> Items;  // Ruby and LeaderboardStar among them
    std::shared_ptr<NumberArray> Places;
    std::optional<std::string> CollectionCode;
    std::int32_t CollectionAward = 0;
    std::int32_t CollectionItemId = 0;
    std::shared_ptr<std::vector<Users::ProjectPlayerQuestData>> Quests;
    BonusData LevelUpBonus;
    BonusData StarTourneyBonus;
    std::int32_t DiamondAward = 0;
};
BOOST_DESCRIBE_STRUCT(RoundAwardData, (),
                      (RoundId, Coins, Rating, RatingForPlace, Credits, CollectionCode, CollectionAward,
                       CollectionItemId, LevelUpBonus, StarTourneyBonus, DiamondAward))

// Payloads of the notice tracking (the rewards and the achievements receive the award).
ENGINE_TRACKED(BonusData)
ENGINE_TRACKED(RoundAwardData)

}  // namespace Project::BingoGame
