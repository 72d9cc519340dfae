/*
 * Connects the quest feature to the notices that drive it. An API call has two rows, one for its
 * request notice and one for its response notice, and both keys come from the same QuestsApiConfig
 * entry that QuestsApiService passes to Request. The remaining rows tie catalogue, trigger and
 * progress commands to application, quest and time notices.
 */
#include "Project/Quests/QuestsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestsApiConfig.h"
#include "Project/Quests/Impl/Controller/QuestCommands.h"
#include "Project/Quests/Impl/Model/QuestsApiService.h"

namespace Project::Quests {

// A new API call needs a request row and a response row here besides its method in
// QuestsApiService. Taking both keys from the config entry keeps the pair matched without
// repeating key names.
void QuestsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    using Config = QuestsApiConfig;
    using Engine::App::ApplicationNoticeKey;
    // ParseQuestsCommand has two rows on purpose: the same parse answers ParseGameData and the
    // feature's own ParseQuests notice, so a change to it affects both routes.
    table.AddService<QuestsApiService>()
        .AddProxy<QuestListProxy>()
        .BindCommand<LoadQuestsRequestCommand>(Config::LoadQuests().RequestNoticeKey())
        .BindCommand<StartQuestsRequestCommand>(Config::StartQuests().RequestNoticeKey())
        .BindCommand<CheckExpireQuestsRequestCommand>(Config::CheckExpireQuests().RequestNoticeKey())
        .BindCommand<CollectQuestsRewardRequestCommand>(Config::CollectQuestsReward().RequestNoticeKey())
        .BindCommand<ShowQuestsRequestCommand>(Config::ShowQuests().RequestNoticeKey())
        .BindCommand<SaveUserQuestsRequestCommand>(Config::SaveUserQuests().RequestNoticeKey())
        .BindCommand<LoadQuestsResponseCommand>(Config::LoadQuests().ResponseNoticeKey())
        .BindCommand<StartQuestsResponseCommand>(Config::StartQuests().ResponseNoticeKey())
        .BindCommand<CheckExpireQuestsResponseCommand>(Config::CheckExpireQuests().ResponseNoticeKey())
        .BindCommand<CollectQuestsRewardResponseCommand>(Config::CollectQuestsReward().ResponseNoticeKey())
        .BindCommand<ShowQuestsResponseCommand>(Config::ShowQuests().ResponseNoticeKey())
        .BindCommand<SaveUserQuestsResponseCommand>(Config::SaveUserQuests().ResponseNoticeKey())
        .BindCommand<InitializeQuestListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseQuestsCommand>(ApplicationNoticeKey::ParseGameData)
        .BindCommand<ParseQuestsCommand>(QuestNoticeKey::ParseQuests)
        .BindCommand<ParseQuestsTriggersCommand>(QuestNoticeKey::ParseQuestsTriggers)
        .BindCommand<CheckQuestConditionCommand>(QuestNoticeKey::CheckQuestConditions)
        .BindCommand<CheckQuestCompleteCommand>(QuestNoticeKey::CheckQuestComplete)
        .BindCommand<UpdateQuestsCommand>(Engine::ServerTime::TimeNoticeKey::EveryMinute);
}

}  // namespace Project::Quests
