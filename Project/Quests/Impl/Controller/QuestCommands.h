#pragma once
// The quest feature's commands: the catalogue's fill and parse, the condition query, the round's
// triggers and the progress they make, the six calls' request and response commands and the
// per-minute reload.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"
#include "Platform/Time/DateTime.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Quests/API/QuestsApiConfig.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

namespace Project::Quests {

class QuestsApiService;

class InitializeQuestListCommand final : public Engine::DataLists::InitializeListCommand<QuestListProxy> {};

// The "quests" section of the game data or of a "loadQuests" reply, merged by id (a later entry
// with the same id wins). An entry whose number or level bound does not convert is skipped with
// one error line naming the quest and the key; the rest of the section is read.
class ParseQuestsCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& rawData) override;
    // The parse itself; a null body logs "Raw data is null".
    static void Parse(const Engine::App::GameData* rawData, QuestListProxy& quests);
    // One entry; raises Engine::Utils::RawDataError naming the key it could not take.
    static QuestData ReadQuest(const boost::json::object& raw);
};

// Fills AllowedList and ActiveList of the query, in catalogue order, by the player's level, the
// server's UTC weekday, the show history and the player's records.
class CheckQuestConditionCommand final
    : public Quillon::Patterns::CustomCommand<std::shared_ptr<QuestConditionNotice>> {
public:
    void Execute(const std::shared_ptr<QuestConditionNotice>& notice) override;

    static bool CheckLevelCondition(const QuestData& quest, std::int32_t level);
    static bool CheckWeekdaysCondition(const QuestData& quest, const Platform::DateTime& now,
                                       const Users::ProjectPlayerQuestData* playerQuest);
    static bool CheckPeriodCondition(const QuestData& quest, const Platform::DateTime& shownDate,
                                     const Platform::DateTime& now,
                                     const Users::ProjectPlayerQuestData& playerQuest);
};

// The round's result as counts per trigger type, sent on CheckQuestComplete.
class ParseQuestsTriggersCommand final : public Quillon::Patterns::CustomCommand<QuestTriggersNotice> {
public:
    void Execute(const QuestTriggersNotice& notice) override;
    static QuestTriggerMap Triggers(const QuestTriggersNotice& notice, bool collectionCompleted);

private:
    bool IsCollectionCompleted() const;
};

// Advances the running quests by the counts, completes those that reach their target, stores
// the player's quests and asks the server to save the changed records.
class CheckQuestCompleteCommand final : public Quillon::Patterns::CustomCommand<QuestTriggerMapPtr> {
public:
    void Execute(const QuestTriggerMapPtr& triggers) override;
};

class LoadQuestsRequestCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
class StartQuestsRequestCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
class CheckExpireQuestsRequestCommand final : public Quillon::Patterns::CustomCommand<QuestIdsParametersPtr> {
public:
    void Execute(const QuestIdsParametersPtr& parameters) override;
};
class CollectQuestsRewardRequestCommand final
    : public Quillon::Patterns::CustomCommand<QuestIdsParametersPtr> {
public:
    void Execute(const QuestIdsParametersPtr& parameters) override;
};
class ShowQuestsRequestCommand final : public Quillon::Patterns::CustomCommand<QuestIdsParametersPtr> {
public:
    void Execute(const QuestIdsParametersPtr& parameters) override;
};
class SaveUserQuestsRequestCommand final : public Quillon::Patterns::CustomCommand<SaveQuestsParametersPtr> {
public:
    void Execute(const SaveQuestsParametersPtr& parameters) override;
};

// Sends the body on ParseQuests.
class LoadQuestsResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};
class StartQuestsResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object&, const Engine::Http::HttpResponse&) override {}
};
// Reloads the catalogue.
class CheckExpireQuestsResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};
// Removes the records and completed ids of the quests the collect requests carried (and only
// those); an error reply removes nothing.
class CollectQuestsRewardResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};
// Merges the "startQuests" records into the player's quests.
class ShowQuestsResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};
class SaveUserQuestsResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object&, const Engine::Http::HttpResponse&) override {}
};

// EveryMinute: reloads the catalogue ("loadQuests"); the server date-time is not used.
class UpdateQuestsCommand final : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime&) override;
};

// A progress record of a reply ("idQuests", "added", "count", "completed", "completedDate",
// "awarded", "expired"); none without "idQuests". Raises Engine::Utils::RawDataError for a value
// that does not convert.
std::optional<Users::ProjectPlayerQuestData> ReadProgressRecord(const boost::json::object& raw);

}  // namespace Project::Quests
