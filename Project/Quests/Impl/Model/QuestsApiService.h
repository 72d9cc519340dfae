#pragma once
// The quest calls: the common form plus "ak". Id lists go as compact JSON arrays ("[12,15]",
// "[]"), progress records as a JSON array of objects with the members "QuestId", "Value",
// "Completed", "StartedDate", "CompletedDate", "Awarded", "Expired" in this order, the dates in
// ISO 8601 ("2019-01-01T00:00:00Z", fractions of a second only when there are any).
//
// A collect reply pays for the ids its own request carried (read back from the request's form,
// CollectedIds), so that with two collect requests in flight the reply to one never drops the
// quests of the other.
#include "Engine/Http/API/ApiServiceBase.h"
#include "Project/Quests/API/QuestsApiConfig.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Project::Quests {

class QuestsApiService final : public Engine::Http::AuthKeyApiServiceBase<QuestsApiConfig> {
public:
    void LoadQuests();
    void StartQuests();
    void CheckExpireQuests(const std::vector<std::int32_t>& ids);
    void CollectQuestsReward(const std::vector<std::int32_t>& ids);
    void ShowQuests(const std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& idsStart);
    void SaveUserQuests(const std::vector<Users::ProjectPlayerQuestData>& quests);

    // The quest ids of the collect request that `response` answers: its "ids" field. Empty for
    // a reply without its request's form (the refusals before sending) or with an "ids" that is
    // not an array of numbers.
    static std::set<std::int32_t> CollectedIds(const Engine::Http::HttpResponse& response);

    static std::string IdsText(const std::vector<std::int32_t>& ids);
    static std::string QuestsText(const std::vector<Users::ProjectPlayerQuestData>& quests);
    // "2019-01-01T00:00:00Z", with up to seven digits of fractional seconds when not zero.
    static std::string DateText(const Platform::DateTime& date);
};

}  // namespace Project::Quests
