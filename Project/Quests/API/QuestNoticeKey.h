#pragma once
// The quest feature's notice keys. Payloads:
//   CheckQuestConditions  std::shared_ptr<QuestConditionNotice>, filled during the send
//   CheckQuestComplete    QuestTriggerMapPtr (trigger name -> count to add); null is refused
//   ParseQuests           Engine::App::GameData, a reply body (the "quests" section is read)
//   ParseQuestsTriggers   QuestTriggersNotice, the round's result
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::Quests {

enum class QuestNoticeKey : std::int32_t {
    CheckQuestConditions = 0,
    CheckQuestComplete = 1,
    ParseQuests = 2,
    ParseQuestsTriggers = 3,
};
BOOST_DESCRIBE_ENUM(QuestNoticeKey, CheckQuestConditions, CheckQuestComplete, ParseQuests,
                    ParseQuestsTriggers)

}  // namespace Project::Quests
