#pragma once
// The quest catalogue ("QuestList", keyed by quest id), filled from the stored file at start-up
// and merged by every "quests" section (the game data, each "loadQuests" reply); never written
// back. A quest that a later section no longer names keeps its last definition.
//
//     QuestData quest = GetProxy<QuestListProxy>()->GetData(id);
//
// CurrentQuestId is the quest the player picked in the available-quests popup (0 until then); it
// lives in memory only.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Project/Quests/API/QuestData.h"

#include <cstdint>

namespace Project::Quests {

class QuestListProxy : public Engine::DataLists::ListProxyBase<std::int32_t, QuestData> {
public:
    QuestListProxy() : ListProxyBase("QuestList") {}

    std::int32_t CurrentQuestId() const { return _currentQuestId; }
    void SetCurrentQuestId(std::int32_t id) { _currentQuestId = id; }

private:
    std::int32_t _currentQuestId = 0;
};

}  // namespace Project::Quests
