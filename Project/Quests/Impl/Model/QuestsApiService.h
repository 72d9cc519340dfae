#pragma once
// The quest calls: the common form plus "ak". Id lists go as compact JSON arrays ("[12,15]",
// "[]"), progress records as a JSON array of objects with the members "QuestId", "Value",
// "Completed", "StartedDate", "CompletedDate", "Awarded", "Expired" in this order, the dates in
// ISO 8601 ("2019-01-01T00:00:00Z", fractions of a second only when there are any).
//
// The service also remembers which quest ids collect requests carried since the last collect
// reply that succeeded: that reply removes only those (a quest completed while the request was
// in flight was not paid and stays), an error reply removes nothing and keeps them.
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

    // The ids the collect requests carried since the last good collect reply.
    const std::set<std::int32_t>& PendingCollectIds() const { return _pendingCollectIds; }
    // A good collect reply: the pending ids are paid for and forgotten.
    void ForgetPendingCollectIds() { _pendingCollectIds.clear(); }

    static std::string IdsText(const std::vector<std::int32_t>& ids);
    static std::string QuestsText(const std::vector<Users::ProjectPlayerQuestData>& quests);
    // "2019-01-01T00:00:00Z", with up to seven digits of fractional seconds when not zero.
    static std::string DateText(const Platform::DateTime& date);

private:
    std::set<std::int32_t> _pendingCollectIds;
};

}  // namespace Project::Quests
