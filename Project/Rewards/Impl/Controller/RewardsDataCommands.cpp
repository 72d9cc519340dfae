/*
 * Answers the rewards tabs' data requests: each command gathers the stored award and the optional
 * participants into one value record and sends it under a result key. The booster commands share
 * one Execute and differ only in two hooks, which name the part of the award to count and the key
 * to answer with. They also share the running totals in the popup's BoosterData state, so the
 * order in which the tabs ask decides each tab's start values.
 */
#include "Project/Rewards/API/RewardsDataCommands.h"

#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Boosters/API/BoosterConfig.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameUI/API/UpdateCollectionsResultNotice.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Rewards/Impl/Controller/RewardsStates.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace Project::Rewards {

using BingoGame::BoosterType;
using Boosters::BoosterConfig;
using UI::RewardsNoticeKey;

bool IsEmptyAward(const BingoGame::RoundAwardData& award) {
    // Null and empty amounts count alike.
    const auto emptyItems = [](const std::shared_ptr<BingoGame::BoosterAmounts>& items) {
        return !items || items->empty();
    };
    // One filled field is enough to make the award count, for instance a level-up bonus of 5
    // credits alone. A field added to RoundAwardData has to join this test, or an award holding
    // nothing else would be treated as none.
    return award.RoundId == 0 && award.Coins == 0 && award.Rating == 0 && award.RatingForPlace == 0 &&
           award.Credits == 0 && emptyItems(award.Items) && (!award.Places || award.Places->empty()) &&
           (!award.CollectionCode || award.CollectionCode->empty()) && award.CollectionAward == 0 &&
           award.CollectionItemId == 0 && (!award.Quests || award.Quests->empty()) &&
           award.LevelUpBonus.Credits == 0 && emptyItems(award.LevelUpBonus.Items) &&
           award.StarTourneyBonus.Credits == 0 && emptyItems(award.StarTourneyBonus.Items) &&
           award.DiamondAward == 0;
}

namespace {

std::string LeagueOf(const std::optional<std::string>& code) {
    // The notices write a missing league as "", so an absent code is turned into that.
    return code.value_or(std::string());
}

// "gold_rush_silver" -> "gold_rush": the grade is one picture for all three.
std::string AchievementName(const std::string& code) {
    std::string name = code;
    if (const auto last = name.rfind('_'); last != std::string::npos) {
        const std::string_view grade = std::string_view(name).substr(last + 1);
        // Only a known grade is cut off: "two_in_a_row" ends in "row" and stays whole. The view
        // points into the name, so it must not be read after the erase.
        if (grade == "bronze" || grade == "silver" || grade == "gold") name.erase(last);
    }
    return "achievements/" + name;
}

// The totals stop at the ends of the counter's range rather than wrap: a served amount near the
// limit shows as the limit, never as a negative count.
void AddSaturated(std::int32_t& total, std::int32_t amount) {
    // The sum is formed in 64 bits, since in 32 bits it could overflow before the clamp sees it.
    // 2147483640 plus 100 gives 2147483740 and is stored as 2147483647.
    const std::int64_t sum = std::int64_t{total} + amount;
    total = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

// The row achievements count their runs as they stand; the others show the target the server
// tests, as the profile does.
std::int32_t AchievementValue(const std::string& code, const Project::Achievements::AchievementData& grade) {
    static constexpr std::array<std::string_view, 3> kRuns{"two_in_a_row", "three_in_a_row", "four_in_a_row"};
    // The whole code has to match, so a code with anything appended, such as a grade, takes the
    // target instead.
    return std::find(kRuns.begin(), kRuns.end(), code) != kRuns.end() ? grade.Value
                                                                      : Project::Achievements::TargetOf(grade);
}

}  // namespace

// ---- the level progress ----

void RewardsUpdateRatingCommand::Execute(const bool& isNewRating) {
    const auto award = StoredAward(*this);
    // Without a stored award no result is sent, so the tab must not count on an answer.
    if (!award) return;
    const auto player = FindProxy<Engine::Users::IPlayerProxy>(*this);
    const auto levels = FindProxy<Engine::Levels::LevelListProxy>(*this);
    UpdateRatingResultNotice result;
    result.StartRating = player ? player->GetRating() : 0;
    result.StartLevel = player ? player->GetLevel() : 0;
    result.AddedRating = award->Rating;
    result.Is2xAll = RoundHadBooster(*this, BoosterType::DoublePayout);
    const auto limits = [&](std::int32_t level) {
        return levels ? levels->GetData(level) : Engine::Levels::LevelData{};
    };
    const auto known = [&](std::int32_t level) { return levels && levels->HasData(level); };

    std::int32_t key = result.StartLevel;
    // The start level's lower limit is stored under the level below, so a progress bar for level n
    // can run from entry n - 1 to entry n throughout the map.
    result.MaxValues[key - 1] = limits(key).RatingLowerLimit;
    std::int32_t upper = limits(key).RatingUpperLimit;
    if (isNewRating) {
        // Example: level 5 runs from 400 to 500, level 6 ends at 650 and level 7 at 900. A rating
        // of 480 plus 200 gives 680, so the walk stores 500 and 650 and stops at 900. With the
        // entries stored before and after it, the map is 4: 400, 5: 500, 6: 650, 7: 900. A total
        // equal to an upper limit already belongs to the next level.
        const std::int32_t total = result.StartRating + result.AddedRating;
        // A level the list lacks ends the walk: its empty record would read as an upper limit of 0.
        while (known(key) && upper <= total) {
            result.MaxValues[key] = upper;
            ++key;
            upper = limits(key).RatingUpperLimit;
        }
    }
    // The level where the walk stopped still needs its end. Past the last level there is no such
    // record, so the map ends with the last known limit. Without isNewRating this is the start
    // level, which leaves two entries at most.
    if (known(key)) result.MaxValues[key] = upper;
    SendNotice(RewardsNoticeKey::UpdateRatingResult, result);
}

// ---- the round summary ----

void RewardsUpdateRoundInfoCommand::Execute() {
    const auto award = StoredAward(*this).value_or(BingoGame::RoundAwardData{});
    // A missing award was replaced by a blank one above, so both cases leave here and send
    // nothing.
    if (IsEmptyAward(award)) return;
    RoundInfoUpdatedNotice info;
    if (const auto model = FindProxy<BingoGame::RoomStateProxy>(*this))
        for (const auto& [id, card] : model->Cards()) {
            info.Bingos += card.Bingo;
            // A card without cells still counts with its bingo value but adds no daubs.
            if (card.Cells)
                info.RightDaubs += static_cast<std::int32_t>(
                    std::count_if(card.Cells->begin(), card.Cells->end(), [](const BingoGame::CellData& cell) {
                        return cell.Selected == BingoGame::CellSelectedState::Right;
                    }));
        }
    // The same rating that drives the level progress serves as the tournament score.
    info.TournamentScore = award.Rating;
    // Without a star item the score keeps its default of 0.
    if (award.Items)
        if (const auto* stars = award.Items->Find(BoosterType::LeaderboardStar)) info.StarTourneyScore = *stars;
    // Without a tournament model or an active tournament the league code stays "", and the rest of
    // the summary is still sent.
    if (const auto tournaments = FindProxy<Tournament::ITournamentProxy>(*this))
        if (const auto tournament = tournaments->GetFirstActiveTournament())
            info.TournamentLeagueCode = LeagueOf(tournament->CurrentUser.LeagueCode);
    if (const auto leaderboards = FindProxy<Leaderboard::ILeaderboardProxy>(*this))
        if (const auto leaderboard = leaderboards->GetFirstActiveLeaderboard())
            info.StarTourneyLeagueCode = LeagueOf(leaderboard->CurrentUser.LeagueCode);
    SendNotice(RewardsNoticeKey::UpdateRoundInfoResult, info);
}

// ---- achievements, collections, quests ----

void RewardsUpdateAchievementsCommand::Execute() {
    AchievementsUpdatedNotice result;
    const auto states = FindProxy<Engine::UI::UIStateProxy>(*this);
    const auto stored = states ? states->GetComponentState<Achievements::AchievementDataArrayPtr>(
                                     RewardsPopup(), RewardsStateName::NewAchievements)
                               : nullptr;
    // With nothing stored the notice still goes out, with five empty lists.
    if (stored) {
        const auto icons = Assets::AchievementAssetConfig::GetMap();
        for (const auto& achievement : *stored) {
            // Every pass adds one element to each list, even for a missing code or text, because
            // the tab matches the lists by index.
            const std::string code = achievement.Code.value_or(std::string());
            result.Names.push_back(AchievementName(code));
            result.Titles.push_back(code);
            result.Descriptions.push_back(achievement.Field.value_or(std::string()));
            result.Values.push_back(AchievementValue(code, achievement));
            // The icon is looked up by the full code, grade included, unlike the name above. Find
            // points into the local map, so the config pointer itself is copied out, and a code
            // without an entry gives null.
            const auto* const* icon = icons.Find(code);
            result.IconAssetConfigs.push_back(icon ? *icon : nullptr);
        }
    }
    SendNotice(RewardsNoticeKey::AchievementsUpdated, result);
}

void RewardsUpdateCollectionsCommand::TrySendResult(const Collections::CollectionEpisodeProgressResultNotice& result) {
    const auto award = StoredAward(*this);
    if (!award) return;
    // The progress result is passed on field by field, and the award adds the one thing it lacks:
    // the id of the item won in this round, 0 when there was none.
    SendNotice(Collections::ProjectCollectionsNoticeKey::UpdateCollectionsResult,
               GameUI::UpdateCollectionsResultNotice(
                   result.Code, result.TimeLeft, result.CreditsAmount, result.ChestsAmount, result.IsCompleted,
                   result.AreAwardsAvailable, result.CollectedItemsMask, result.CollectedItemsCount,
                   result.TotalItemsCount, result.AssetGroupConfig, result.ComponentConfig,
                   award->CollectionItemId));
}

void RewardsUpdateQuestsCommand::Execute() {
    Quests::QuestsUpdatedNotice result;
    const auto quests = FindProxy<Quests::QuestListProxy>(*this);
    // Both pointers in the notice are always set, to an empty container when a participant or its
    // list is missing, so the tab can walk them without a null test. They hold copies, so later
    // changes to the participants' lists do not reach the tab.
    result.Quests = std::make_shared<Quillon::OrderedMap<std::int32_t, Quests::QuestData>>(
        quests ? quests->GetList() : Quillon::OrderedMap<std::int32_t, Quests::QuestData>{});
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>(*this);
    const auto completed = player ? player->GetCompletedQuests() : nullptr;
    result.CompletedQuests = std::make_shared<std::vector<std::int32_t>>(
        completed ? *completed : std::vector<std::int32_t>{});
    SendNotice(RewardsNoticeKey::UpdateQuestsResult, result);
}

// ---- the booster totals ----

RewardsBoosterTotals ZeroBoosterTotals() {
    RewardsBoosterTotals totals;
    // The order of this list is the order in which the tabs show the counters, as the map keeps
    // insertion order. A name that turns up later in a gain goes behind these.
    for (const BoosterConfig* booster :
         {&BoosterConfig::CreditReward(), &BoosterConfig::SingleDaub(), &BoosterConfig::GiftBox(),
          &BoosterConfig::DoubleDaub(), &BoosterConfig::DoubleXp(), &BoosterConfig::DoublePayout(),
          &BoosterConfig::InstantWin()})
        totals.try_emplace(booster->Name().value_or(std::string()), 0);
    return totals;
}

void RewardsUpdateBoostersCommand::Execute() {
    const auto award = StoredAward(*this);
    // An absent award, an empty one and a hook that returns none all lead to an empty gain. The
    // notice is sent all the same, so the tab can show its start values.
    const RewardsBoosterTotals added = award && !IsEmptyAward(*award)
                                           ? GetAddedValuesFrom(*award).value_or(RewardsBoosterTotals{})
                                           : RewardsBoosterTotals{};
    const auto states = FindProxy<Engine::UI::UIStateProxy>(*this);
    const auto stored = states ? states->GetComponentState<std::optional<RewardsBoosterTotals>>(
                                     RewardsPopup(), RewardsStateName::BoosterData)
                               : std::nullopt;
    // The first tab to ask finds nothing stored and starts from zeros; each later one starts where
    // the previous request ended.
    RewardsBoosterTotals start = stored.value_or(ZeroBoosterTotals());
    RewardsBoosterTotals totals = start;
    // Example: the level-up tab gains 5 credits and stores 5. The chests tab then gains 20, is
    // sent 5 as start and 20 as gain, and leaves 25 stored. A repeated request would add its gain
    // a second time, so a tab should ask once.
    for (const auto& [name, amount] : added) AddSaturated(totals[name], amount);
    // Stored before the send, so a request made while the result is being handled already builds
    // on the new totals.
    if (states) states->SetComponentState(RewardsPopup(), RewardsStateName::BoosterData, totals);
    SendNotice(GetResultNoticeKey(), BoostersUpdatedNotice{std::move(start), added});
}

// Returns none when there are neither items nor credits. Present but empty items give an empty
// map, which the caller treats the same way.
std::optional<RewardsBoosterTotals> RewardsUpdateBoostersCommand::GainOf(const BingoGame::BoosterAmounts* items,
                                                                         std::int32_t credits) {
    std::optional<RewardsBoosterTotals> gain;
    if (items) {
        gain.emplace();
        for (const auto& [type, amount] : *items) {
            const std::string name = BoosterConfig::NameOf(type);
            // A type without a counter name is left out, as there is no counter to show it on.
            // Types that share a name are summed.
            if (!name.empty()) AddSaturated((*gain)[name], amount);
        }
    }
    // A credit item and the credits are one counter: they add up rather than clash.
    if (credits > 0) {
        if (!gain) gain.emplace();
        // A credit item of 10 and 50 credits show as a single gain of 60. The entry is created
        // here when the items held no credit type.
        AddSaturated((*gain)[BoosterConfig::CreditReward().Name().value_or(std::string())], credits);
    }
    return gain;
}

std::optional<RewardsBoosterTotals> RewardsLevelUpUpdateBoostersCommand::GetAddedValuesFrom(
    const BingoGame::RoundAwardData& award) {
    // Counts only the bonus for the new level; the round's own items and credits belong to the
    // chests tab.
    return GainOf(award.LevelUpBonus.Items.get(), award.LevelUpBonus.Credits);
}
Quillon::NoticeKey RewardsLevelUpUpdateBoostersCommand::GetResultNoticeKey() const {
    // Each tab's command answers under its own key, so a tab does not take another tab's gain for
    // its own.
    return RewardsNoticeKey::LevelUpBoostersUpdated;
}

std::optional<RewardsBoosterTotals> RewardsChestsUpdateBoostersCommand::GetAddedValuesFrom(
    const BingoGame::RoundAwardData& award) {
    return GainOf(award.Items.get(), award.Credits);
}
Quillon::NoticeKey RewardsChestsUpdateBoostersCommand::GetResultNoticeKey() const {
    return RewardsNoticeKey::ChestsBoostersUpdated;
}

std::optional<RewardsBoosterTotals> RewardsQuestsUpdateBoostersCommand::GetAddedValuesFrom(
    const BingoGame::RoundAwardData& award) {
    // The 0 keeps the award's credits out, so a credit counter appears in this gain only if one of
    // the items is of the credit type.
    return GainOf(award.Items.get(), 0);
}
Quillon::NoticeKey RewardsQuestsUpdateBoostersCommand::GetResultNoticeKey() const {
    return RewardsNoticeKey::QuestsBoostersUpdated;
}

std::optional<RewardsBoosterTotals> RewardsAchievementsUpdateBoostersCommand::GetAddedValuesFrom(
    const BingoGame::RoundAwardData&) {
    // This tab adds nothing of its own: Execute sends the current totals with an empty gain and
    // stores them unchanged.
    return std::nullopt;
}
Quillon::NoticeKey RewardsAchievementsUpdateBoostersCommand::GetResultNoticeKey() const {
    return RewardsNoticeKey::AchievementsBoostersUpdated;
}

std::optional<RewardsBoosterTotals> RewardsStarTourneyUpdateBoostersCommand::GetAddedValuesFrom(
    const BingoGame::RoundAwardData& award) {
    // Reads the star tourney's separate bonus, so the stars collected in the round's items are not
    // part of this gain.
    return GainOf(award.StarTourneyBonus.Items.get(), award.StarTourneyBonus.Credits);
}
Quillon::NoticeKey RewardsStarTourneyUpdateBoostersCommand::GetResultNoticeKey() const {
    return RewardsNoticeKey::StarTourneyBoostersUpdated;
}

}  // namespace Project::Rewards
