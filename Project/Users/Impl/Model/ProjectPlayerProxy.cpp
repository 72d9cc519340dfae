/*
 * Holds the game's fields of the local player in a component of the engine's user and announces
 * changes to them. OnRegister attaches the component and OnRemove takes it off, so the accessors
 * need a registered proxy. UpdateData feeds an incoming record through the setters, where each
 * field's own rule decides what is stored and which notice goes out.
 */
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include "Engine/App/API/NoticeTracking.h"
#include "Engine/Users/API/PropertyPattern.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

namespace Project::Users {

using Engine::Users::CopyOf;
using Engine::Users::PlayerNotice;
using Engine::Users::PlayerNoticeKey;
using Engine::Users::UserData;

void ProjectPlayerProxy::OnRegister() {
    PlayerProxy::OnRegister();
    // Data is used unchecked here, so it must be set once the engine's registration returns;
    // OnRemove does test it and skips the component when there is no user.
    Data->SetComponent(std::make_shared<ProjectPlayerDataComponent>(true));
}

void ProjectPlayerProxy::OnRemove() {
    if (Data) Data->RemoveComponent<ProjectPlayerDataComponent>();
    PlayerProxy::OnRemove();
}

void ProjectPlayerProxy::UpdateData(const std::shared_ptr<UserData>& value) {
    PlayerProxy::UpdateData(value);
    // The setters for boosters, quests and achievements ignore a null, so a record that lacks one
    // of them leaves the held value as it is.
    const auto game = value->GetOrAddComponent<ProjectPlayerDataComponent>();
    // PreviousStarsCount is not merged: it follows from SetStarsCount.
    SetAchievements(game->Achievements);
    SetAchievementsCounters(game->AchievementsCounters);
    SetActiveEpisode(game->ActiveEpisode);
    SetBingoCount(game->BingoCount);
    SetStarsCount(game->StarsCount);
    SetBoosters(game->GetBoosters());
    SetBoughtCardsCount(game->BoughtCardsCount);
    SetChatFont(game->ChatFont);
    SetCollections(game->Collections);
    SetCurrentDauber(game->CurrentDauber);
    SetEpisodesShown(game->EpisodesShown);
    SetHallId(game->HallId);
    SetLastDailyBonusTime(game->LastDailyBonusTime);
    SetLastHourlyBonusTime(game->LastHourlyBonusTime);
    SetNoobRoundsCount(game->NoobRoundsCount);
    SetPlayedRoundsCountPerDay(game->PlayedRoundsCountPerDay);
    SetPlayerRank(game->PlayerRank);
    SetPulltabsResult(game->PulltabsResult);
    SetQuests(game->Quests);
    SetQuestsShowHistory(game->QuestsShowHistory);
    SetCompletedQuests(game->CompletedQuests);
    SetRoomData(game->RoomData);
    SetRoundCount(game->RoundCount);
    SetShowPatterns(game->ShowPatterns);
    SetSkippedQuestGroups(game->SkippedQuestGroups);
    SetTournamentInfo(game->TournamentInfo);
    SetLeaderboardInfo(game->LeaderboardInfo);
    SetUsedBoostersCount(game->UsedBoostersCount);
    SetNeedShowReturnPromo(game->NeedShowReturnPromo);
}

// ---- the generated accessors ----

#define PROJECT_USERS_DEFINE_ROW(...) \
    ENGINE_USERS_DEFINE_PLAYER_PROPERTY(ProjectPlayerProxy, ProjectPlayerNoticeKey, __VA_ARGS__)
PROJECT_USERS_PLAYER_PROPERTIES(PROJECT_USERS_DEFINE_ROW)
#undef PROJECT_USERS_DEFINE_ROW

// ---- the accessors with their own rules ----

std::int32_t ProjectPlayerProxy::GetBoosterCount() const {
    return Game().GetBoosterCount();
}

BoosterMapPtr ProjectPlayerProxy::GetBoosters() const {
    return CopyOf(Game().GetBoosters());
}

void ProjectPlayerProxy::SetBoosters(BoosterMapPtr value) {
    if (!value) return;
    auto& game = Game();
    // The old total has to be read before the table is replaced; going from 3 boosters to 5 sends
    // 5.
    const auto before = game.GetBoosterCount();
    game.SetBoosters(CopyOf(value));
    // Tables that differ but hold the same total send nothing.
    if (game.GetBoosterCount() != before) {
        SendPlayerNotice(ProjectPlayerNoticeKey::BoosterCountChanged, game.GetBoosterCount());
    }
}

void ProjectPlayerProxy::SetStarsCount(std::int32_t value) {
    auto& game = Game();
    if (game.StarsCount == value) return;
    // The first value has no predecessor and becomes its own: from -1, setting 50 gives previous
    // 50 and current 50, and setting 80 then gives previous 50 and current 80.
    game.PreviousStarsCount = game.PreviousStarsCount == -1 ? value : game.StarsCount;
    game.StarsCount = value;
}

void ProjectPlayerProxy::SetPreviousStarsCount(std::int32_t value) {
    // Bypasses the shift in SetStarsCount; writing -1 here makes the next different value count as
    // the first again.
    Game().PreviousStarsCount = value;
}

void ProjectPlayerProxy::SetPlayerRank(ProjectPlayerRankData value) {
    // The held rank is not compared, so each merge in UpdateData sends this notice even when the
    // rank is unchanged.
    Game().PlayerRank = value;
    SendNotice(ProjectPlayerNoticeKey::PlayerRankChanged, value);
}

void ProjectPlayerProxy::SetActiveEpisode(std::int32_t value) {
    SetIfChanged(Game().ActiveEpisode, value, ProjectPlayerNoticeKey::ActiveEpisodeChanged);
}

namespace {

// The same entries in the same enumeration order, every key and quest field equal.
bool SameQuests(const QuestMap& a, const QuestMap& b) {
    // Equal sizes are what keeps the second iterator inside its map during the loop.
    if (a.size() != b.size()) return false;
    auto other = b.begin();
    for (const auto& entry : a) {
        if (entry.first != other->first || !(entry.second == other->second)) return false;
        ++other;
    }
    return true;
}

}  // namespace

void ProjectPlayerProxy::SetQuests(QuestMapPtr value) {
    if (!value) return;
    auto& stored = Game().Quests;
    // Without this test each merge would announce the same quests again. With nothing stored yet,
    // even an empty map is kept and announced.
    if (stored && SameQuests(*stored, *value)) return;
    stored = CopyOf(value);
    SendNotice(ProjectPlayerNoticeKey::QuestsUpdated);
}

void ProjectPlayerProxy::SetAchievements(AchievementArrayPtr value) {
    if (!value) return;
    // Unlike quests, achievements are not compared: a non-null array is stored and announced each
    // time.
    Game().Achievements = CopyOf(value);
    SendPlayerNotice(ProjectPlayerNoticeKey::AchievementsUpdated, value);
}

void ProjectPlayerProxy::SetLastDailyBonusTime(Platform::DateTime value) {
    SetAlways(Game().LastDailyBonusTime, value, PlayerNoticeKey::LastDailyBonusChanged);
}

void ProjectPlayerProxy::SetLastHourlyBonusTime(Platform::DateTime value) {
    // This one carries the date-time itself, not a PlayerNotice.
    Game().LastHourlyBonusTime = value;
    SendNotice(PlayerNoticeKey::LastHourlyBonusChanged, value);
}

}  // namespace Project::Users
