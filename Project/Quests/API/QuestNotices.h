#pragma once
// The quest feature's payloads: the condition query answered in place (QuestConditionNotice),
// the round's result (QuestTriggersNotice), the counts per trigger type (QuestTriggerMap) and the
// overview the quest rewards tab receives (QuestsUpdatedNotice).
//
//     auto query = std::make_shared<QuestConditionNotice>();
//     SendNotice(QuestNoticeKey::CheckQuestConditions, query);
//     for (const QuestData& quest : query->AllowedList) ...   // filled during the send
//
//     SendNotice(QuestNoticeKey::ParseQuestsTriggers,
//                QuestTriggersNotice{bingoCount, award.CollectionItemId, award.Places, usedBoosters});
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/OrderedMap.h"
#include "Project/BingoGame/API/BoosterType.h"
#include "Project/Quests/API/QuestData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Project::Quests {

using QuestList = std::vector<QuestData>;

// The question "which quests now?": sent as a shared object on CheckQuestConditions, whose
// command fills both lists (copies of catalogue records, in catalogue order).
class QuestConditionNotice {
public:
    QuestList AllowedList;  // may be offered now
    QuestList ActiveList;   // allowed, started, neither completed nor expired
};
BOOST_DESCRIBE_STRUCT(QuestConditionNotice, (), (AllowedList, ActiveList))

// The result of one round, built by the round's award reply.
struct QuestTriggersNotice {
    std::int32_t BingoCount = 0;                                        // summed over the player's cards
    std::int32_t CollectionItemId = 0;                                  // 0: no item won
    std::shared_ptr<std::vector<std::int32_t>> Places;                  // the bingos' places; may be none
    std::shared_ptr<std::vector<BingoGame::BoosterType>> UsedBoosters;  // may be none
};
BOOST_DESCRIBE_STRUCT(QuestTriggersNotice, (), (BingoCount, CollectionItemId, Places, UsedBoosters))

// Trigger type name -> the count a round adds, in the order the counts were set.
using QuestTriggerMap = Quillon::OrderedMap<std::string, std::int32_t>;
using QuestTriggerMapPtr = std::shared_ptr<QuestTriggerMap>;

// The quest overview of the quest rewards tab: the whole catalogue and the ids completed and not
// yet collected.
struct QuestsUpdatedNotice {
    std::shared_ptr<Quillon::OrderedMap<std::int32_t, QuestData>> Quests;
    std::shared_ptr<std::vector<std::int32_t>> CompletedQuests;
};
BOOST_DESCRIBE_STRUCT(QuestsUpdatedNotice, (), (Quests, CompletedQuests))

// Payloads of the notice tracking.
ENGINE_TRACKED(QuestConditionNotice)
ENGINE_TRACKED(QuestTriggersNotice)
ENGINE_TRACKED(QuestTriggerMap)
ENGINE_TRACKED(QuestsUpdatedNotice)

}  // namespace Project::Quests
