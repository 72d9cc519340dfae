/*
 * Wires the achievement feature into the application: one table registers the service and the
 * catalogue proxy and maps notice keys to commands. The keys come from three sources: the server
 * calls' requests and responses, the application's start-up and game data notices, and the
 * feature's own calculate and update notices.
 */
#include "Project/Achievements/AchievementsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Achievements/API/AchievementListProxy.h"
#include "Project/Achievements/API/AchievementsApiConfig.h"
#include "Project/Achievements/API/ProjectAchievementNoticeKey.h"
#include "Project/Achievements/Impl/Controller/AchievementCommands.h"
#include "Project/Achievements/Impl/Model/AchievementsApiService.h"

namespace Project::Achievements {

void AchievementsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    using Config = AchievementsApiConfig;
    using Engine::App::ApplicationNoticeKey;
    // A server call takes two entries, one for its request key and one for its response key; a
    // call added to AchievementsApiConfig gets no command from this table until both are listed.
    table.AddService<AchievementsApiService>()
        .AddProxy<AchievementListProxy>()
        .BindCommand<GetNewAchievementsRequestCommand>(Config::GetNewAchievements().RequestNoticeKey())
        .BindCommand<CollectAchievementAwardRequestCommand>(
            Config::CollectAchievementAward().RequestNoticeKey())
        .BindCommand<GetNewAchievementsResponseCommand>(Config::GetNewAchievements().ResponseNoticeKey())
        .BindCommand<CollectAchievementAwardResponseCommand>(
            Config::CollectAchievementAward().ResponseNoticeKey())
        .BindCommand<InitializeAchievementListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseAchievementsCommand>(ApplicationNoticeKey::ParseGameData)
        .BindCommand<CalculateAchievementsCommand>(ProjectAchievementNoticeKey::CalculateAchievements)
        .BindCommand<UpdateAchievementsCommand>(ProjectAchievementNoticeKey::UpdateAchievements);
}

}  // namespace Project::Achievements
