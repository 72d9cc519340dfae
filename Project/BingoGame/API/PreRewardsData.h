#pragma once
// The round-over chain's notice keys (PreRewardsNoticeKey) and the payloads of its steps: the
// missed cells per card, the bingo chest's start (PreRewardsBingoChestShownNotice) and the scores
// (PreRewardsScoreShownNotice, whose two targets the round info panel fills; zero until then).
//
//     SendNotice(PreRewardsNoticeKey::NextAnimationStarted, PreRewardsStep(nextKey));   // or null
//     SendNotice(PreRewardsNoticeKey::MissesShown, missed);   // card id -> ascending positions
//
// NextAnimationStarted carries the step's notice key as a shared object, null when the queue is
// empty; the cards view sends the key on without payload. Value records otherwise.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/NoticeKey.h"
#include "Project/Utils/API/TransformData.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Project::BingoGame {

enum class PreRewardsNoticeKey : std::int32_t {
    StartNextAnimation = 0,    // none: take the next step off the queue
    NextAnimationStarted = 1,  // PreRewardsStep: the step's key, null when none is left
    ShowRoundOver = 2,
    ScaleCards = 3,
    ShowJackpot = 4,
    ShowMisses = 5,
    MissesShown = 6,  // MissedCellsMap
    ShowBingoChest = 7,
    BingoChestShown = 8,  // PreRewardsBingoChestShownNotice
    ShowScore = 9,
    ScoreShown = 10,        // PreRewardsScoreShownNotice without targets
    ScoreShownResult = 11,  // PreRewardsScoreShownNotice with targets
};
BOOST_DESCRIBE_ENUM(PreRewardsNoticeKey, StartNextAnimation, NextAnimationStarted, ShowRoundOver, ScaleCards,
                    ShowJackpot, ShowMisses, MissesShown, ShowBingoChest, BingoChestShown, ShowScore,
                    ScoreShown, ScoreShownResult)

using PreRewardsStep = std::shared_ptr<const Quillon::NoticeKey>;

// Card id -> the positions of its missed cells, ascending.
using MissedCellsMap = std::map<std::int64_t, std::vector<std::int32_t>>;

struct PreRewardsBingoChestShownNotice {
    PreRewardsBingoChestShownNotice() = default;
    PreRewardsBingoChestShownNotice(std::vector<std::int64_t> cardIds, std::int32_t startProgress)
        : CardIds(std::move(cardIds)), StartProgress(startProgress) {}

    std::vector<std::int64_t> CardIds;  // the cards with a bingo, ascending
    std::int32_t StartProgress = 0;     // the chest item's amount before this round
    friend bool operator==(const PreRewardsBingoChestShownNotice&,
                           const PreRewardsBingoChestShownNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(PreRewardsBingoChestShownNotice, (), (CardIds, StartProgress))

// The ruby payoff's entry in Scores and Order.
inline constexpr std::int64_t kRubyScoreKey = -1;

struct PreRewardsScoreShownNotice {
    using ScoreMap = std::map<std::int64_t, std::int32_t>;

    PreRewardsScoreShownNotice() = default;
    // Both targets zero: the round info panel fills them.
    PreRewardsScoreShownNotice(bool isDoubleXp, bool isNoMisses, bool isSingleCard, ScoreMap scores,
                               ScoreMap order)
        : IsDoubleXp(isDoubleXp),
          IsNoMisses(isNoMisses),
          IsSingleCard(isSingleCard),
          Scores(std::move(scores)),
          Order(std::move(order)) {}
    PreRewardsScoreShownNotice(bool isDoubleXp, bool isNoMisses, bool isSingleCard, ScoreMap scores,
                               ScoreMap order, Utils::TransformData doubleXpTarget,
                               Utils::TransformData rubyTarget)
        : IsDoubleXp(isDoubleXp),
          IsNoMisses(isNoMisses),
          IsSingleCard(isSingleCard),
          Scores(std::move(scores)),
          Order(std::move(order)),
          DoubleXPTargetTransformData(doubleXpTarget),
          RubyTargetTransformData(rubyTarget) {}

    bool IsDoubleXp = false;
    bool IsNoMisses = false;
    bool IsSingleCard = false;
    ScoreMap Scores;  // card id (and -1 for rubies) -> score
    ScoreMap Order;   // same keys -> display position, ascending shown first
    // Where the double-experience picture and the ruby score appear; all zero until the round
    // info panel fills them.
    Utils::TransformData DoubleXPTargetTransformData{};
    Utils::TransformData RubyTargetTransformData{};
};
BOOST_DESCRIBE_STRUCT(PreRewardsScoreShownNotice, (),
                      (IsDoubleXp, IsNoMisses, IsSingleCard, Scores, Order, DoubleXPTargetTransformData,
                       RubyTargetTransformData))

ENGINE_TRACKED(PreRewardsBingoChestShownNotice)
ENGINE_TRACKED(PreRewardsScoreShownNotice)

}  // namespace Project::BingoGame
