#pragma once
// The quest calls of the game script, and the payloads their request keys take.
//
//     auto ids = std::make_shared<QuestIdsParameters>();
//     (*ids)["ids"] = {12, 15};
//     (*ids)["idsStart"] = {15};
//     SendNotice(QuestsApiConfig::ShowQuests().RequestNoticeKey(), ids);
#include "Engine/Http/API/ApiConfigBase.h"
#include "Framework/Core/OrderedMap.h"
#include "Project/Http/ProjectRequestParameter.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Project::Quests {

class QuestsApiConfig final
    : public Engine::Http::ApiConfigClass<QuestsApiConfig, Engine::Http::ApiMethod::Post,
                                          Engine::Http::ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    using Parameter = Http::ProjectRequestParameter;

    HEATHMOOR_API_CALL(LoadQuests, "loadQuests")
    HEATHMOOR_API_CALL(StartQuests, "startQuests")
    HEATHMOOR_API_CALL(CheckExpireQuests, "checkExpireQuests", Parameter::Ids)
    HEATHMOOR_API_CALL(CollectQuestsReward, "collectQuestsReward", Parameter::Ids)
    HEATHMOOR_API_CALL(ShowQuests, "showQuests", Parameter::Ids, Parameter::IdsStart)
    HEATHMOOR_API_CALL(SaveUserQuests, "saveUserQuests", Parameter::Quests)
};

// "ids" (and "idsStart") -> quest ids: the payload of the expiry check, the collection and the
// show request. Null or without a needed key: refused with a warning.
using QuestIdsParameters = Quillon::OrderedMap<std::string, std::vector<std::int32_t>>;
using QuestIdsParametersPtr = std::shared_ptr<QuestIdsParameters>;
// "quests" -> the progress records to save.
using SaveQuestsParameters = Quillon::OrderedMap<std::string, std::vector<Users::ProjectPlayerQuestData>>;
using SaveQuestsParametersPtr = std::shared_ptr<SaveQuestsParameters>;

}  // namespace Project::Quests
