#pragma once
// The commands that feed the rewards tabs. Each reads the round's award stored as the popup's
// "InitialParameters" (and the round, player and meta-game models), and answers at once, within
// the asking tab's send; none keeps state of its own.
//
//     RewardsUpdateRatingCommand (bool isNewRating): the player's rating and level, the award's
//         rating, the level bounds (MaxValues) and whether the round paid double. With
//         isNewRating the bounds run on through every level the gain passes, a gain that stops
//         exactly on a level's upper limit passing it too; a level the level list lacks gets no
//         entry. Without a stored award: no answer.
//     RewardsUpdateRoundInfoCommand: the bingos and right daubs of the player's cards, the
//         award's rating and stars, the player's leagues. An empty award: no answer.
//     RewardsUpdateAchievementsCommand: the stored new achievements as five lists (empty without
//         any).
//     RewardsUpdateCollectionsCommand: the collection progress of the asked episode, answered on
//         the collections' UpdateCollectionsResult with the item the round brought.
//     RewardsUpdateQuestsCommand: a copy of the quest list and the completed quest ids.
//
// The booster totals (RewardsUpdateBoostersCommand and its five) carry the popup's running
// "BoosterData" from tab to tab: each adds its tab's gain and answers with the totals before it
// and the gain. Items whose booster has no code name (star XP, ruby, the leaderboard star) are
// left out; a credit item and the credits of the same gain are added up under "tickets".
#include "Engine/UI/API/UIStateProxy.h"
#include "Framework/Core/NoticeKey.h"
#include "Framework/Patterns/Command.h"
#include "Project/BingoGame/API/RoundAwardData.h"
#include "Project/Collections/API/ProjectGetEpisodePlayerProgressCommand.h"
#include "Project/Rewards/API/RewardsNotices.h"

#include <optional>

namespace Project::Rewards {

class RewardsUpdateRatingCommand final : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& isNewRating) override;
};

class RewardsUpdateRoundInfoCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class RewardsUpdateAchievementsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class RewardsUpdateCollectionsCommand final : public Collections::ProjectGetEpisodePlayerProgressCommand {
protected:
    void TrySendResult(const Collections::CollectionEpisodeProgressResultNotice& result) override;
};

class RewardsUpdateQuestsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// The seven counters every popup starts from, all 0.
RewardsBoosterTotals ZeroBoosterTotals();

class RewardsUpdateBoostersCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() final;

protected:
    // The tab's gain from the stored award (asked only when one is stored and not empty); none
    // counts as empty.
    virtual std::optional<RewardsBoosterTotals> GetAddedValuesFrom(
        const BingoGame::RoundAwardData& award) = 0;
    virtual Quillon::NoticeKey GetResultNoticeKey() const = 0;

    // The gain of one bonus: its named boosters, then "tickets" for its credits above 0.
    static std::optional<RewardsBoosterTotals> GainOf(const BingoGame::BoosterAmounts* items,
                                                      std::int32_t credits);
};

class RewardsLevelUpUpdateBoostersCommand final : public RewardsUpdateBoostersCommand {
protected:
    std::optional<RewardsBoosterTotals> GetAddedValuesFrom(const BingoGame::RoundAwardData& award) override;
    Quillon::NoticeKey GetResultNoticeKey() const override;
};

class RewardsChestsUpdateBoostersCommand final : public RewardsUpdateBoostersCommand {
protected:
    std::optional<RewardsBoosterTotals> GetAddedValuesFrom(const BingoGame::RoundAwardData& award) override;
    Quillon::NoticeKey GetResultNoticeKey() const override;
};

class RewardsQuestsUpdateBoostersCommand final : public RewardsUpdateBoostersCommand {
protected:
    std::optional<RewardsBoosterTotals> GetAddedValuesFrom(const BingoGame::RoundAwardData& award) override;
    Quillon::NoticeKey GetResultNoticeKey() const override;
};

class RewardsAchievementsUpdateBoostersCommand final : public RewardsUpdateBoostersCommand {
protected:
    std::optional<RewardsBoosterTotals> GetAddedValuesFrom(const BingoGame::RoundAwardData& award) override;
    Quillon::NoticeKey GetResultNoticeKey() const override;
};

class RewardsStarTourneyUpdateBoostersCommand final : public RewardsUpdateBoostersCommand {
protected:
    std::optional<RewardsBoosterTotals> GetAddedValuesFrom(const BingoGame::RoundAwardData& award) override;
    Quillon::NoticeKey GetResultNoticeKey() const override;
};

}  // namespace Project::Rewards
