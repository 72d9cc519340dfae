/*
 * Turns the achievement catalogue and the player's own records into the notices the achievements
 * tab draws from. Listing groups the catalogue entries by code and picks one tier per group, while
 * counting works on the raw records and catalogue size without any grouping. Claiming changes the
 * player's records locally before the server is asked, so a listing that runs in between already
 * treats that tier as awarded. Without a catalogue or a player the result notices still go out,
 * with empty or zero contents.
 */
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTabCommands.h"

#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Achievements/API/AchievementsApiConfig.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace Project::UI {

AchievementTier TierOf(const std::string& code) {
    // Only the last underscore splits the code, so "gold_rush_silver" keeps "gold_rush" whole. The
    // tier word must match exactly, and anything else falls through to tier 0 with the full code
    // as its group.
    const auto cut = code.rfind('_');
    if (cut == std::string::npos) return {code, 0};
    static constexpr std::array<const char*, 3> kTiers{"bronze", "silver", "gold"};
    const std::string_view last = std::string_view(code).substr(cut + 1);
    for (std::size_t i = 0; i < kTiers.size(); ++i)
        if (last == kTiers[i]) return {code.substr(0, cut), static_cast<std::int32_t>(i + 1)};
    return {code, 0};
}

std::vector<ProfileUpdateAchievementsData> ProfileUpdateAchievementsCommand::Rows(
    const Achievements::AchievementListProxy::Dictionary& catalogue, const Users::AchievementArray* records,
    const Users::AchievementCounterMap* counters) {
    // The first record of each id; a player without records has an empty one per entry.
    const bool none = !records || records->empty();
    std::unordered_map<std::int32_t, const Users::ProjectPlayerAchievementData*> byId;
    if (!none) {
        byId.reserve(records->size());
        // emplace keeps the first record when an id occurs twice. The index holds pointers into
        // records, so that array must stay unchanged until the rows are built.
        for (const auto& record : *records) byId.emplace(record.Id, &record);
    }

    struct Group {
        std::vector<std::pair<std::int32_t, ProfileUpdateAchievementsData>> tiers;  // (tier, row)
    };
    std::vector<Group> groups;
    std::unordered_map<std::string, std::size_t> groupIndex;
    groups.reserve(catalogue.size());
    groupIndex.reserve(catalogue.size());
    for (const auto& [code, entry] : catalogue) {
        if (!entry.Enabled) continue;
        AchievementTier tier = TierOf(entry.Code.value_or(""));
        // The position offered is the one a new group would get. If the group is already known,
        // emplace leaves the old position in place and the row joins that group, which keeps
        // groups in catalogue order.
        const auto [at, added] = groupIndex.emplace(tier.Group, groups.size());
        if (added) groups.emplace_back();

        ProfileUpdateAchievementsData row;
        row.GeneralData = entry;
        row.GeneralData.Value = Project::Achievements::TargetOf(entry);
        if (none) {
            row.UserData.Id = entry.Id;
        } else if (const auto found = byId.find(entry.Id); found != byId.end()) {
            row.UserData = *found->second;
        }
        if (counters && entry.Field)
            if (const auto* counter = counters->Find(*entry.Field)) row.CounterData = *counter;
        row.IsThreeLevels = tier.Tier != 0;
        // Level is the number of stars to fill. An open silver tier gives 2 - 1 = 1 and a
        // completed one 2; a single gives -1 + 1 = 0 while open and 0 + 1 = 1 once completed.
        row.Level = (row.UserData.Completed ? tier.Tier : tier.Tier - 1) + (tier.Tier == 0 ? 1 : 0);
        row.GeneralName = std::move(tier.Group);
        groups[at->second].tiers.emplace_back(tier.Tier, std::move(row));
    }

    std::vector<ProfileUpdateAchievementsData> rows;
    rows.reserve(groups.size());
    for (Group& group : groups) {
        auto& tiers = group.tiers;
        std::stable_sort(tiers.begin(), tiers.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // With bronze completed and awarded, and silver completed but not yet awarded, silver is
        // chosen, so an unclaimed reward is shown before the next tier.
        const auto open = std::find_if(tiers.begin(), tiers.end(), [](const auto& t) {
            return !(t.second.UserData.Completed && t.second.UserData.Awarded);
        });
        rows.push_back(std::move(open != tiers.end() ? open->second : tiers.back().second));
    }
    return rows;
}

void ProfileUpdateAchievementsCommand::Execute() {
    const auto catalogue = FindProxy<Achievements::AchievementListProxy>();
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    const auto records = player ? player->GetAchievements() : nullptr;
    const auto counters = player ? player->GetAchievementsCounters() : nullptr;
    SendNotice(ProfileNoticeKey::AchievementsUpdated,
               catalogue ? Rows(catalogue->GetList(), records.get(), counters.get())
                         : std::vector<ProfileUpdateAchievementsData>{});
}

void ProfileCountAchievementsCommand::Execute() {
    const auto catalogue = FindProxy<Achievements::AchievementListProxy>();
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    const auto records = player ? player->GetAchievements() : nullptr;
    const auto completed =
        records ? std::count_if(records->begin(), records->end(), [](const auto& r) { return r.Completed; })
                : 0;
    const auto total = catalogue ? catalogue->GetList().size() : 0;
    SendNotice(ProfileNoticeKey::AchievementsCountResult,
               AchievementsCountResultNotice(static_cast<std::int32_t>(completed),
                                             static_cast<std::int32_t>(total)));
}

void ProfileClaimRewardCommand::Execute(const Achievements::AchievementData& grade) {
    if (const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>()) {
        if (auto records = player->GetAchievements()) {
            // Every record with this id is marked, duplicates included. SetAchievements then hands
            // the same array back even if no record matched.
            for (auto& record : *records)
                if (record.Id == grade.Id) record.Awarded = true;
            player->SetAchievements(records);
        }
    }
    SendNotice(
        Quillon::NoticeKey(Achievements::AchievementsApiConfig::CollectAchievementAward().RequestNoticeKey()),
        grade.Id);
}

}  // namespace Project::UI
