// Which quests are offered and running, what a round counts, and the progress it makes.
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Project/Collections/API/ICollectionListProxy.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/Impl/Controller/QuestCommands.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <algorithm>
#include <string>

namespace Project::Quests {

namespace {

using Engine::Users::IPlayerProxy;
using Engine::Utils::Log;
using Platform::DateTime;
using Platform::TimeSpan;
using Users::IProjectPlayerProxy;
using Users::ProjectPlayerQuestData;

// As one of the weekday pieces it lifts both the weekday check and the show period check.
constexpr std::string_view kAllDays = "all";

std::shared_ptr<IProjectPlayerProxy> Player(const Quillon::Patterns::Command& command) {
    if (!command.HasProxy<IPlayerProxy>()) return nullptr;
    return command.GetProxy<IPlayerProxy, IProjectPlayerProxy>();
}

// Without a server clock the time is the epoch. The one-day distance in the weekday check then
// cannot be reached from an epoch reference, so quests bound to certain weekdays are not offered.
DateTime Now(const Quillon::Patterns::Command& command) {
    using Engine::ServerTime::ISyncronizedServerTimeService;
    if (command.HasProxy<ISyncronizedServerTimeService>())
        if (auto clock = command.GetService<ISyncronizedServerTimeService, ISyncronizedServerTimeService>())
            return clock->ServerDateTimeUTC();
    return Engine::Utils::TimeUtil::Epoch();
}

bool HasAllDays(const QuestData& quest) {
    return std::find(quest.Weekdays.begin(), quest.Weekdays.end(), kAllDays) != quest.Weekdays.end();
}

// Cuts off part days on both sides of zero: 47 hours give 1, 23 hours give 0, and so do minus 23
// hours.
std::int64_t WholeDays(TimeSpan span) {
    return span.GetTicks() / TimeSpan::TicksPerDay;  // towards zero
}

}  // namespace

bool CheckQuestConditionCommand::CheckLevelCondition(const QuestData& quest, std::int32_t level) {
    // Any left bracket other than "[" excludes its bound. "(5,~)" refuses level 5 and takes level
    // 6.
    const bool lower = quest.LeftBracket == u'[' ? quest.LevelFrom <= level : quest.LevelFrom < level;
    // The right side works the same way: "[1,10]" still takes level 10, while "[1,10)" ends at 9.
    if (quest.RightBracket == u']') return level <= quest.LevelTo && lower;
    return lower && level < quest.LevelTo;
}

bool CheckQuestConditionCommand::CheckWeekdaysCondition(const QuestData& quest, const DateTime& now,
                                                        const ProjectPlayerQuestData* playerQuest) {
    if (quest.Weekdays.empty() || HasAllDays(quest)) return true;
    // A player without a record is measured from the epoch, which is over a day ago for any real
    // server time, so only the weekday decides.
    const DateTime reference = playerQuest ? playerQuest->CompletedDate : Engine::Utils::TimeUtil::Epoch();
    // Compared as text, so a piece has to be exactly the day's digit; " 3" or "03" would not
    // match.
    const std::string today = std::to_string(static_cast<int>(now.DayOfWeek()));
    const bool offeredToday =
        std::find(quest.Weekdays.begin(), quest.Weekdays.end(), today) != quest.Weekdays.end();
    // A full 24 hours must have passed since completion, not just midnight. A quest completed at
    // 20:00 and listed for the next day as well comes back at 20:00 of that day.
    return offeredToday && now - reference >= TimeSpan(1, 0, 0, 0);
}

bool CheckQuestConditionCommand::CheckPeriodCondition(const QuestData& quest, const DateTime& shownDate,
                                                      const DateTime& now,
                                                      const ProjectPlayerQuestData& playerQuest) {
    if (quest.ShowPeriod == 0 || HasAllDays(quest)) return true;
    const DateTime& epoch = Engine::Utils::TimeUtil::Epoch();
    // The caller passes the epoch for a quest the show history lacks, so a quest never shown is
    // not held back.
    if (shownDate == epoch) return true;
    // Counted in whole days since the last showing. With a period of 3, a quest shown 71 hours ago
    // counts 2 days and is refused; at 72 hours it is allowed.
    const std::int64_t days = WholeDays(now - shownDate);
    if (days >= 1) return days >= quest.ShowPeriod;
    // Reached when the last showing is less than a day old. An expired quest is then measured from
    // the end of its running time: started at 10:00 with 60 minutes, it ended at 11:00 and is
    // refused until 11:00 the next day.
    if (playerQuest.StartedDate > epoch && playerQuest.Expired) {
        const DateTime end = playerQuest.StartedDate.AddMinutes(quest.QuestTimeMinutes);
        const TimeSpan apart = now - end;
        return WholeDays(apart) != 0;  // less than a whole day either way: not yet
    }
    // A quest shown today and not expired stays allowed. Without this a running quest would drop
    // out of ActiveList right after it was shown, and rounds would no longer advance it.
    return true;
}

// Appends to the lists without clearing them, so the sender has to pass a fresh notice. If the
// catalogue or the player is missing, the lists stay as they came.
void CheckQuestConditionCommand::Execute(const std::shared_ptr<QuestConditionNotice>& notice) {
    if (!notice) return;
    auto catalogue = GetProxy<QuestListProxy>();
    auto player = Player(*this);
    if (!catalogue || !player) return;
    const auto quests = catalogue->GetList();
    if (quests.empty()) return;

    const std::int32_t level = GetProxy<IPlayerProxy>()->GetLevel();
    const auto records = player->GetQuests();
    const auto history = player->GetQuestsShowHistory();
    // Read once, so that every quest of the query is judged against the same moment.
    const DateTime now = Now(*this);

    for (const auto& [id, quest] : quests) {
        // Records and history may both be absent. The pointers found here lead into the two maps,
        // which the local handles hold for the length of the loop.
        const ProjectPlayerQuestData* record = records ? records->Find(id) : nullptr;
        // An awarded quest is left out for as long as its record exists.
        if (!quest.Active || (record && record->Awarded)) continue;
        const DateTime* shown = history ? history->Find(id) : nullptr;
        const DateTime shownDate = shown ? *shown : Engine::Utils::TimeUtil::Epoch();
        if (!CheckWeekdaysCondition(quest, now, record)) continue;
        if (!CheckLevelCondition(quest, level)) continue;
        // The show period is checked only for quests with a record; for the others the show
        // history has no effect.
        if (record && !CheckPeriodCondition(quest, shownDate, now, *record)) continue;
        notice->AllowedList.push_back(quest);
        // A record is what marks a quest as started. A completed or expired one can still be
        // allowed but is not active, so it gains no further progress.
        if (record && !record->Completed && !record->Expired) notice->ActiveList.push_back(quest);
    }
}

// Works from its arguments alone, without proxies. A trigger that did not occur gets no entry at
// all, and the completion check leaves the quests of that type untouched.
QuestTriggerMap ParseQuestsTriggersCommand::Triggers(const QuestTriggersNotice& notice,
                                                     bool collectionCompleted) {
    using BingoGame::BoosterType;
    QuestTriggerMap triggers;
    triggers[std::string(QuestType::Rounds)] = 1;
    if (notice.UsedBoosters) {
        for (const BoosterType booster : *notice.UsedBoosters) {
            std::string_view name;
            switch (booster) {
                case BoosterType::SingleDaub:
                    name = QuestType::UseSingleDaub;
                    break;
                case BoosterType::DoubleDaub:
                    name = QuestType::UseDoubleDaub;
                    break;
                case BoosterType::CoinReward:
                    name = QuestType::UseCoinReward;
                    break;
                case BoosterType::CreditReward:
                    name = QuestType::UseCreditReward;
                    break;
                case BoosterType::InstantWin:
                    name = QuestType::UseInstantWin;
                    break;
                case BoosterType::DoublePayout:
                    name = QuestType::UseDoublePayout;
                    break;
                default:
                    break;  // the other kinds count towards "use_boosters" only
            }
            // Repeats add up: two SingleDaub and one booster of an unlisted kind give
            // UseSingleDaub 2 and, below, UseBoosters 3.
            if (!name.empty()) triggers[std::string(name)] += 1;
        }
        if (!notice.UsedBoosters->empty())
            triggers[std::string(QuestType::UseBoosters)] =
                static_cast<std::int32_t>(notice.UsedBoosters->size());
    }
    // An item id of 0 means nothing was won, so the collection result matters only together with
    // an item.
    if (notice.CollectionItemId != 0) {
        triggers[std::string(QuestType::CollectionItems)] = 1;
        if (collectionCompleted) triggers[std::string(QuestType::Collection)] = 1;
    }
    // Only the first entry of the list is looked at, and the trigger counts 1 however many places
    // follow.
    if (notice.Places && !notice.Places->empty() && notice.Places->front() == 1)
        triggers[std::string(QuestType::FirstPlace)] = 1;
    // The same number goes out under two names: a round with 2 bingos adds 2 to quests of either
    // type.
    if (notice.BingoCount > 0) {
        triggers[std::string(QuestType::BingoPerRound)] = notice.BingoCount;
        triggers[std::string(QuestType::Bingo)] = notice.BingoCount;
    }
    return triggers;
}

void ParseQuestsTriggersCommand::Execute(const QuestTriggersNotice& notice) {
    // The collections are consulted only when an item was won.
    const bool completed = notice.CollectionItemId != 0 && IsCollectionCompleted();
    SendNotice(QuestNoticeKey::CheckQuestComplete,
               std::make_shared<QuestTriggerMap>(Triggers(notice, completed)));
}

bool ParseQuestsTriggersCommand::IsCollectionCompleted() const {
    using Collections::ICollectionListProxy;
    auto player = Player(*this);
    if (!player || !HasProxy<ICollectionListProxy>()) return false;
    auto collections = GetProxy<ICollectionListProxy, ICollectionListProxy>();
    if (!collections) return false;
    // The handle is kept in a local so that the raw pointer passed on stays valid during the call;
    // it may be null.
    const auto own = player->GetCollections();
    return collections->IsCollectionCompleted(player->GetActiveEpisode(), own.get());
}

void CheckQuestCompleteCommand::Execute(const QuestTriggerMapPtr& triggers) {
    if (!triggers) {
        Log::Error("Event's body has an incorrect format");
        return;
    }
    auto player = Player(*this);
    if (!player) return;
    // The query is answered while it is being sent, so ActiveList can be read straight afterwards.
    // If nothing fills it, the loop below has no quests to advance.
    auto query = std::make_shared<QuestConditionNotice>();
    SendNotice(QuestNoticeKey::CheckQuestConditions, query);

    auto quests = player->GetQuests();
    if (!quests) quests = std::make_shared<Users::QuestMap>();
    // Holds completions of earlier rounds that are not yet collected; those of this round are
    // appended to it.
    auto completed = player->GetCompletedQuests();
    if (!completed) completed = std::make_shared<Users::CompletedQuestList>();
    std::vector<ProjectPlayerQuestData> changed;
    const DateTime now = Now(*this);

    std::int32_t questsQuestId = 0;
    std::int32_t questsTarget = 0;
    for (const QuestData& quest : query->ActiveList) {
        // The list holds copies of catalogue quests; the progress is in the player's own record,
        // which is changed in place through this pointer.
        ProjectPlayerQuestData* record = quests->Find(quest.Id);
        if (!record) continue;
        const std::int32_t* count = quest.TriggerType ? triggers->Find(*quest.TriggerType) : nullptr;
        if (!record->Completed && count) {
            ProjectPlayerQuestData updated = *record;
            updated.Value = record->Value + *count;
            // The stored value is capped at the target. With 4 of 5 reached and a count of 3, the
            // sum 7 is saved as 5, the quest is marked completed and its id joins the uncollected
            // ones.
            if (updated.Value >= quest.TriggerValue) {
                updated.Completed = true;
                updated.CompletedDate = now;
                updated.Value = quest.TriggerValue;
                completed->push_back(updated.QuestId);
            }
            changed.push_back(updated);
            *record = updated;
        } else if (quest.TriggerType == QuestType::Quests) {
            // Only noted here and settled after the loop, so that completions of quests later in
            // the list are counted too. If several quests have this type, the last one in the list
            // is used.
            questsQuestId = quest.Id;
            questsTarget = quest.TriggerValue;
        }
    }
    // A quest of completed quests counts every completion not yet collected; its record is saved
    // but not kept, so the next round counts them again from the stored value.
    if (questsQuestId > 0) {
        const ProjectPlayerQuestData* stored = quests->Find(questsQuestId);
        ProjectPlayerQuestData record = stored ? *stored : ProjectPlayerQuestData{};
        // With a stored value of 0, one uncollected completion from before and one from this
        // round, the record is saved with 2; a target of 3 is not reached yet.
        record.Value += static_cast<std::int32_t>(completed->size());
        if (record.Value >= questsTarget) {
            record.Completed = true;
            record.CompletedDate = now;
            record.Value = questsTarget;
            // Appended after the sum was taken, so the quest does not count its own completion
            // here.
            completed->push_back(record.QuestId);
        }
        // With no completions nothing was added, so there is no record worth saving.
        if (!completed->empty()) changed.push_back(record);
    }
    // Stored before the save request goes out, so whatever handles that notice already finds the
    // new progress in the player.
    player->SetQuests(quests);
    player->SetCompletedQuests(completed);
    // A round that advanced no quest sends no request. The test has to come before the list is
    // moved into the parameters.
    if (!changed.empty()) {
        auto parameters = std::make_shared<SaveQuestsParameters>();
        (*parameters)[std::string(Http::ProjectRequestParameter::Quests)] = std::move(changed);
        SendNotice(QuestsApiConfig::SaveUserQuests().RequestNoticeKey(), parameters);
    }
}

}  // namespace Project::Quests
