/*
 * Builds and copies the game's components for the local player and for other users. A component
 * made with defaults gets its starting tables and rank, while one made without them keeps its
 * plain initial values. Clone gives the copy its own top-level tables, so adding or removing
 * entries in one component leaves the other alone. The two Clone methods work in opposite ways:
 * one lists its fields, the other copies the whole object first.
 */
#include "Project/Users/API/ProjectPlayerData.h"

#include "Engine/Utils/API/TimeUtil.h"

namespace Project::Users {

using Engine::Users::CopyOf;

// Values in field order: Id 1, code "rookie", BingoCount 0.
ProjectPlayerRankData DefaultPlayerRank() {
    return {1, std::string(PlayerRankCode::Rookie), 0};
}

ProjectPlayerDataComponent::ProjectPlayerDataComponent(bool setDefaultValues) {
    if (!setDefaultValues) return;
    SetBoosters(std::make_shared<BoosterMap>());
    Achievements = std::make_shared<AchievementArray>();
    AchievementsCounters = std::make_shared<AchievementCounterMap>();
    StarsCount = -1;
    PreviousStarsCount = -1;
    Collections = std::make_shared<CollectionMap>();
    EpisodesShown = std::make_shared<EpisodeShownMap>();
    LastDailyBonusTime = Engine::Utils::TimeUtil::Epoch();
    LastHourlyBonusTime = Engine::Utils::TimeUtil::Epoch();
    PlayerRank = DefaultPlayerRank();
    Quests = std::make_shared<QuestMap>();
    QuestsShowHistory = std::make_shared<QuestShowHistoryMap>();
    CompletedQuests = std::make_shared<CompletedQuestList>();
    ShowPatterns = true;
    TournamentInfo.History = std::make_shared<std::vector<ProjectPlayerTournamentHistory>>();
    // LeaderboardInfo.History stays none until the leaderboards' reply brings one.
}

// The sum is taken once, here: amounts 2 and 3 give 5. Changing an amount later through the shared
// table does not update the count until the table is set again.
void ProjectPlayerDataComponent::SetBoosters(BoosterMapPtr boosters) {
    _boosters = std::move(boosters);
    _boosterCount = 0;
    if (!_boosters) return;
    for (const auto& [code, booster] : *_boosters) _boosterCount += booster.Amount;
}

std::shared_ptr<IUserDataComponent> ProjectPlayerDataComponent::Clone() const {
    // Starts without defaults, as the tables would be replaced at once. Each field is copied by
    // its own line, so a new field needs one too, or copies will hold its initial value.
    auto copy = std::make_shared<ProjectPlayerDataComponent>(false);
    copy->Achievements = CopyOf(Achievements);
    copy->AchievementsCounters = CopyOf(AchievementsCounters);
    // Goes through the setter so that the copy's booster count is worked out as well.
    copy->SetBoosters(CopyOf(_boosters));
    copy->EpisodesShown = CopyOf(EpisodesShown);
    copy->Quests = CopyOf(Quests);
    copy->QuestsShowHistory = CopyOf(QuestsShowHistory);
    // The episodes are copied by value: their item tables and awards stay shared.
    copy->Collections = CopyOf(Collections);
    copy->CompletedQuests = CopyOf(CompletedQuests);
    copy->TournamentInfo = TournamentInfo;
    copy->LeaderboardInfo = LeaderboardInfo;
    copy->SkippedQuestGroups = SkippedQuestGroups;
    copy->ActiveEpisode = ActiveEpisode;
    copy->BingoCount = BingoCount;
    copy->StarsCount = StarsCount;
    copy->PreviousStarsCount = PreviousStarsCount;
    copy->BoughtCardsCount = BoughtCardsCount;
    copy->ChatFont = ChatFont;
    copy->CurrentDauber = CurrentDauber;
    copy->HallId = HallId;
    copy->LastDailyBonusTime = LastDailyBonusTime;
    copy->LastHourlyBonusTime = LastHourlyBonusTime;
    copy->NoobRoundsCount = NoobRoundsCount;
    copy->PlayedRoundsCountPerDay = PlayedRoundsCountPerDay;
    copy->PlayerRank = PlayerRank;
    copy->PulltabsResult = PulltabsResult;
    copy->RoomData = RoomData;
    copy->RoundCount = RoundCount;
    copy->ShowPatterns = ShowPatterns;
    copy->UsedBoostersCount = UsedBoostersCount;
    copy->NeedShowReturnPromo = NeedShowReturnPromo;
    return copy;
}

ProjectAnotherPlayerDataComponent::ProjectAnotherPlayerDataComponent(bool setDefaultValues) {
    if (!setDefaultValues) return;
    Collections = std::make_shared<CollectionMap>();
    PlayerRank = DefaultPlayerRank();
}

std::shared_ptr<IUserDataComponent> ProjectAnotherPlayerDataComponent::Clone() const {
    // The copy constructor takes every field, including new ones. It also shares the Collections
    // pointer, which is why the next line replaces it with a separate table.
    auto copy = std::make_shared<ProjectAnotherPlayerDataComponent>(*this);
    copy->Collections = CopyOf(Collections);
    return copy;
}

}  // namespace Project::Users
