/*
 * Fills a popup with quest cards and keeps their countdowns running. The mediator drives it: a
 * list build asks for the allowed quests through a notice, matches them with the player's records,
 * creates the cards and sends the follow-up requests, while the tick each second only rewrites
 * time texts. A card remembers its quest id, and a click hands that id back to the mediator, which
 * starts the game. When the records change, the cards are not patched but thrown away and built
 * anew, so the element list and the set of expired ids belong to one build.
 */
#include "Project/UI/Impl/View/Popups/Quests/AvailableQuestsViews.h"
#include "Project/UI/Impl/View/Common/ProgressFill.h"
#include "Project/UI/Impl/View/Common/AssetTexture.h"

#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Quests/API/QuestsApiConfig.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "Project/Utils/API/DisplayFormats.h"

#include <boost/json.hpp>

#include <algorithm>

namespace Project::UI {

namespace {

// Runs during static initialisation, so both behaviours are known under their class names before a
// template asks for them. The value itself is never read, hence the attribute.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<AvailableQuestsBehaviour>(AvailableQuestsBehaviour::ClassName);
    behaviours.Register<AvailableQuestElementBehaviour>(AvailableQuestElementBehaviour::ClassName);
    return true;
}();

// AMOUNT has two meanings: in the title and description it is the quest's goal, in the progress
// bar text it is the player's current value, with MAX as the goal.
constexpr const char* kAmount = "AMOUNT";
constexpr const char* kMax = "MAX";
constexpr std::size_t kMostElements = 3;
// Quests always enter this hall.
constexpr std::int32_t kQuestHall = 1;

// Award amounts are untyped JSON, so the text depends on the kind held. A string is taken as it
// is, because serialize would put it in quotes; the last line is left for booleans, null, arrays
// and objects.
std::string AmountText(const boost::json::value& value) {
    if (value.is_string()) return std::string(value.as_string());
    if (value.is_int64()) return std::to_string(value.as_int64());
    if (value.is_uint64()) return std::to_string(value.as_uint64());
    if (value.is_double()) return Platform::Invariant::ToString(value.as_double());
    return boost::json::serialize(value);
}

// The share of the goal done, within 0..1; a goal of 0 or below counts as reached.
float Progress(std::int32_t value, std::int32_t goal) {
    if (goal <= 0) return 1.0f;
    // Both casts are needed: 3 of 12 gives 0.25, where integer division would give 0. The clamp
    // turns 15 of 12 into 1 and a negative value into 0.
    return std::clamp(static_cast<float>(value) / static_cast<float>(goal), 0.0f, 1.0f);
}

}  // namespace

// ---- the popup's view ----

void AvailableQuestsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _container = parts.Object("container");
    _btnClose = parts.Object("btnClose");
    if (auto button = parts.Get<Platform::UI::Button>("btnClose")) button->AddClickListener([this] { OnClose(); });
}

void AvailableQuestsBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

// Container() and TransformBtnClose() return null from here on, which is why the mediator checks
// them before use.
void AvailableQuestsBehaviour::OnDestroy() {
    _container = _btnClose = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- one quest ----

void AvailableQuestElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    if (const auto boosters = parts.Setting("boosters")) _listBoosters = ParseNamedSprites(*boosters);
    _txtTime = parts.Get<Platform::UI::Text>("txtTime");
    _txtValue = parts.Get<Platform::UI::Text>("txtValue");
    _txtQuestName = parts.Get<Platform::UI::Localize>("txtQuestName");
    _txtDesc = parts.Get<Platform::UI::Localize>("txtDesc");
    _txtProgressBar = parts.Get<Platform::UI::Localize>("txtProgressBar");
    _btnPlayNow = parts.Get<Platform::UI::Button>("btnPlayNow");
    if (_btnPlayNow) _btnPlayNow->AddClickListener([this] { OnClick(); });
    _transformProgressLine = parts.Object("transformProgressLine");
    _progressBarCheck = parts.Object("progressBarCheck");
    _iconQuest = parts.Object("iconQuest");
    _iconRewards = parts.Get<Platform::UI::Image>("iconRewards");
}

// Fills the card from the catalogue's quest and the player's record. Parts missing in the template
// are skipped one by one, but without a progress line the method returns early and the bar counts
// as unmeasured.
void AvailableQuestElementBehaviour::SetQuest(const Quests::QuestData& quest,
                                              const Users::ProjectPlayerQuestData& record) {
    _questId = quest.Id;
    const std::string trigger = quest.TriggerType.value_or(std::string());
    const std::string goal = std::to_string(quest.TriggerValue);
    // Both texts come from the trigger type: a trigger "daub" would give the terms
    // "quest_daub_title" and "quest_daub". The goal is passed as a parameter, so the translations
    // carry no numbers of their own.
    for (const auto& [localize, term] :
         {std::pair{_txtQuestName, "quest_" + trigger + "_title"}, std::pair{_txtDesc, "quest_" + trigger}}) {
        if (!localize) continue;
        localize->SetTerm(term);
        localize->SetParameter(kAmount, goal);
    }
    // The card has one amount text and one reward icon, so with several award entries each
    // overwrites the one before and the last stays visible.
    if (quest.Award)
        for (const auto& [name, amount] : *quest.Award) {
            if (_txtValue) _txtValue->SetText(AmountText(amount));
            if (_iconRewards) _iconRewards->SetSprite(SpriteOf(_listBoosters, name).value_or(std::string()));
        }
    if (_progressBarCheck) _progressBarCheck->SetActive(false);
    // The numbers are shown unclamped: a value of 15 for a goal of 12 reads as 15 and 12 while the
    // bar below stops at full.
    if (_txtProgressBar) _txtProgressBar->SetParameters({{kAmount, std::to_string(record.Value)}, {kMax, goal}});
    const auto line = _transformProgressLine ? Platform::UI::RectOf(*_transformProgressLine) : nullptr;
    if (!line) return;
    ProgressFill::Of(*line).SetRatio(Progress(record.Value, quest.TriggerValue));
    // Set only once ProgressFill has handled the line; DefaultProgressLineWidth relies on it
    // before asking for the full width.
    _progressMeasured = true;
}

float AvailableQuestElementBehaviour::DefaultProgressLineWidth() const {
    const auto line = _transformProgressLine ? Platform::UI::RectOf(*_transformProgressLine) : nullptr;
    return line && _progressMeasured ? ProgressFill::Of(*line).FullWidth() : -1.0f;
}

// Reads the line's present rect, so it follows the ratio set by SetQuest. Here -1 means that there
// is no line, which keeps it apart from an empty bar of width 0.
float AvailableQuestElementBehaviour::ProgressLineWidth() const {
    const auto line = _transformProgressLine ? Platform::UI::RectOf(*_transformProgressLine) : nullptr;
    return line ? line->GetRect().width : -1.0f;
}

// Called when the picture arrives, which can be well after SetQuest; the icon object is switched
// on only then.
void AvailableQuestElementBehaviour::SetIcon(std::shared_ptr<Platform::Scene::Texture2D> texture) {
    if (!_iconQuest) return;
    _iconQuest->SetActive(true);
    if (auto image = _iconQuest->GetComponent<Platform::UI::RawImage>()) image->SetTexture(std::move(texture));
}

void AvailableQuestElementBehaviour::SetText(const std::string& time) {
    if (_txtTime) _txtTime->SetText(time);
}

void AvailableQuestElementBehaviour::OnClick() {
    if (ElementSelectAction) ElementSelectAction(_questId);
}

void AvailableQuestElementBehaviour::OnDestroy() {
    ElementSelectAction = nullptr;
    _txtTime = _txtValue = nullptr;
    _txtQuestName = _txtDesc = _txtProgressBar = nullptr;
    _btnPlayNow = nullptr;
    _transformProgressLine = _progressBarCheck = _iconQuest = nullptr;
    _iconRewards = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

void AvailableQuestsMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(Engine::ServerTime::TimeNoticeKey::EverySecond, &AvailableQuestsMediator::UpdateTimeLeft)
        .Add(Users::ProjectPlayerNoticeKey::QuestsUpdated, &AvailableQuestsMediator::OnQuestsUpdated);
}

// Sets up what lasts for the whole registration. The day is read once, so a popup left open past
// midnight keeps asking for the same picture.
void AvailableQuestsMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    _questsElements.clear();
    _hasList = true;
    _reportedExpired.clear();
    // The picture of the device's local day of the month.
    _currentHallAssetConfig = &Assets::HallAssetConfig::GetAssetConfigByDay(Platform::DateTime::Now().Day(), false);
    // The key depends on the day, so this handler can't be listed in Handlers. It is stored so
    // that OnRemove takes off exactly the handler added here, and it is added before a build can
    // ask for the picture, so that the answer finds a listener.
    _hallKey = _currentHallAssetConfig->CompletedNoticeKey();
    AddContextHandler(*_hallKey, &AvailableQuestsMediator::OnHallAssetReceived);
}

void AvailableQuestsMediator::OnShown() {
    UIPopupMediator::OnShown();
    BuildList();
}

void AvailableQuestsMediator::OnQuestsUpdated() {
    BuildList();
}

// Detaches everything in the container except the close button, including children this mediator
// did not create, and then destroys its own elements. Detaching comes first, so the old cards no
// longer count as children when BuildList adds new ones.
void AvailableQuestsMediator::ClearList() {
    auto* view = Behaviour();
    if (auto* container = view ? view->Container() : nullptr) {
        // The walk uses a local list and goes from the last child back, because SetParent(nullptr)
        // takes children out of the container on the way.
        const auto children = container->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (it->get() != view->TransformBtnClose()) (void)(*it)->SetParent(nullptr);
    }
    for (const auto& element : _questsElements) {
        if (auto quest = element->GetComponent<AvailableQuestElementBehaviour>()) quest->ElementSelectAction = nullptr;
        if (element) element->Destroy();
    }
    _questsElements.clear();
}

// Rebuilds the list from nothing and may run any number of times. The order matters: old cards go
// first, the ids are gathered while the new cards are made, and the requests leave only when the
// list is complete.
void AvailableQuestsMediator::BuildList() {
    auto* view = Behaviour();
    if (!view || !Facade()) return;
    ClearList();
    _reportedExpired.clear();

    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    const Users::QuestMapPtr records = player ? player->GetQuests() : nullptr;
    // The notice doubles as the reply: its handler writes AllowedList into the shared object while
    // SendNotice runs, and the loop below reads it straight away. A handler that answered later
    // would come too late for this build.
    auto query = std::make_shared<Quests::QuestConditionNotice>();
    SendNotice(Quests::QuestNoticeKey::CheckQuestConditions, query);

    // completed and toStart are both subsets of shown, so a quest beyond the last place is in none
    // of the three.
    std::vector<std::int32_t> shown, completed, toStart;
    // Without a template the loop still runs: the ids are gathered and the requests sent as usual,
    // only no cards are made.
    Engine::UI::ViewTemplate element = TryGetTemplate(&Assets::PopupAssetConfig::AvailableQuestElement());
    if (!element) Engine::Utils::Log::Warn("No template \"{0}\" for the available quests; no quest is shown", "AvailableQuestElement");
    for (const Quests::QuestData& quest : query->AllowedList) {
        const Users::ProjectPlayerQuestData* record = records ? records->Find(quest.Id) : nullptr;
        // Skipped before it is counted, so an awarded quest takes no place: of the allowed 4, 7, 9
        // and 12 with 7 awarded, the list shows 4, 9 and 12.
        if (record && record->Awarded) continue;
        shown.push_back(quest.Id);
        if (record && record->Completed) completed.push_back(quest.Id);
        if (element && view->Container())
            if (auto object = Platform::UI::Instantiate(view->Container()->GetEngine(), element, view->Container())) {
                if (auto quests = object->GetComponent<AvailableQuestElementBehaviour>()) {
                    quests->SetQuest(quest, record ? *record : Users::ProjectPlayerQuestData{});
                    // The mediator holds the card and the card holds this callback, so a strong
                    // pointer would close a cycle and keep both alive. The Facade check ignores
                    // clicks once the mediator has no facade any more.
                    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
                    quests->ElementSelectAction = [self](std::int32_t id) {
                        auto mediator = self.lock();
                        if (mediator && mediator->Facade())
                            static_cast<AvailableQuestsMediator&>(*mediator).SelectQuest(id);
                    };
                }
                _questsElements.push_back(object);
            }
        if (!record || record->Expired) toStart.push_back(quest.Id);
        if (shown.size() == kMostElements) break;
    }
    // ClearList left the button as the only child, so new cards stand behind it and it must be
    // moved to the end. With no cards the move changes nothing.
    if (auto* container = view->Container(); container && view->TransformBtnClose()) {
        const auto children = container->Children();
        if (!children.empty() && children.front().get() == view->TransformBtnClose())
            view->TransformBtnClose()->SetAsLastSibling();
    }
    // Stored even when empty, so that ids from an earlier build don't linger.
    if (player) player->SetCompletedQuests(std::make_shared<Users::CompletedQuestList>(completed));

    auto ids = std::make_shared<Quests::QuestIdsParameters>();
    // At most one of the two requests goes out per build, and collecting wins. With 4, 9 and 12
    // shown and 9 completed, only 9 is sent for collection. With none completed and 12 lacking a
    // record, "ids" holds all three and "idsStart" holds 12.
    if (!completed.empty()) {
        (*ids)["ids"] = completed;
        SendNotice(Quests::QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), ids);
    } else if (!shown.empty()) {
        (*ids)["ids"] = shown;
        (*ids)["idsStart"] = toStart;
        SendNotice(Quests::QuestsApiConfig::ShowQuests().RequestNoticeKey(), ids);
    }
    // Asked for after the cards exist, because the answer is applied to the elements present at
    // that moment, and on each build, because new cards start without the picture.
    if (_currentHallAssetConfig)
        SendNotice(Engine::Assets::AssetNoticeKey::AssetRequest,
                   Engine::Assets::AssetRequestNotice(_currentHallAssetConfig, true, true));
}

// Runs on the server's clock, so a wrong device clock does not shift the countdown. Before the
// first build there are no elements and the loop does nothing.
void AvailableQuestsMediator::UpdateTimeLeft(const Platform::DateTime& serverTimeUtc) {
    if (!_hasList) return;
    const auto catalogue = FindProxy<Quests::QuestListProxy>();
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    const Users::QuestMapPtr records = player ? player->GetQuests() : nullptr;
    // A start date at or before the epoch stands for "not started".
    const auto epoch = Engine::Utils::TimeUtil::Epoch().Ticks();
    std::vector<std::int32_t> expired;
    for (const auto& object : _questsElements) {
        auto element = object ? object->GetComponent<AvailableQuestElementBehaviour>() : nullptr;
        if (!element) continue;
        const std::int32_t id = element->QuestId();
        const Users::ProjectPlayerQuestData* record = nullptr;
        // Matches on the entry's own QuestId, not on the map's key. The pointer found stays usable
        // because records is held for the whole method.
        if (records)
            for (const auto& [key, entry] : *records)
                if (entry.QuestId == id) {
                    record = &entry;
                    break;
                }
        // Not started yet: its start is on the way, and its record rebuilds the list.
        if (!record || record->StartedDate.Ticks() <= epoch) {
            element->SetText(std::string());
            continue;
        }
        const Quests::QuestData quest = catalogue ? catalogue->GetData(id) : Quests::QuestData{};
        // Started at 10:00 with 90 minutes, a quest has 15 minutes left at 11:15. At 11:30 exactly
        // nothing is left, and zero already counts as expired.
        const Platform::TimeSpan left = record->StartedDate.AddMinutes(quest.QuestTimeMinutes) - serverTimeUtc;
        if (left.TotalTicks() <= 0) {
            element->SetText(Utils::FormatLongDuration(Platform::TimeSpan::Zero()));
            // Once per build: the reply's records bring the next build.
            if (_reportedExpired.insert(id).second) expired.push_back(id);
            continue;
        }
        element->SetText(Utils::FormatLongDuration(left));
    }
    // Quests that run out in the same second share one request. It is sent after the loop because
    // an answer can lead to BuildList, which empties the very vector the loop walks.
    if (expired.empty()) return;
    auto ids = std::make_shared<Quests::QuestIdsParameters>();
    (*ids)["ids"] = expired;
    SendNotice(Quests::QuestsApiConfig::CheckExpireQuests().RequestNoticeKey(), ids);
}

void AvailableQuestsMediator::OnHallAssetReceived(const Engine::Assets::AssetResponseNotice& notice) {
    const auto texture = AsTexture(notice.Asset);
    for (const auto& object : _questsElements)
        if (auto element = object ? object->GetComponent<AvailableQuestElementBehaviour>() : nullptr)
            element->SetIcon(texture);
}

// The quest is stored as current before ShowGame is sent, so a handler of that notice already
// finds the choice. Without a player proxy the broker id goes out as 0.
void AvailableQuestsMediator::SelectQuest(std::int32_t questId) {
    if (const auto catalogue = FindProxy<Quests::QuestListProxy>()) catalogue->SetCurrentQuestId(questId);
    PlayClickSound(*this);
    Hide();
    std::int32_t brokerId = 0;
    if (const auto player = FindProxy<Engine::Users::IPlayerProxy>()) brokerId = player->GetBrokerId();
    SendNotice(GameApi::ProjectGameApiConfig::CheckBrokerState().RequestNoticeKey(), brokerId);
    SendNotice(ProjectUINoticeKey::ShowGame, kQuestHall);
}

// Takes down this class's own state before the base's, the reverse of OnRegister. With _hasList
// false a late tick returns at once, and without a hall config no more pictures are asked for.
void AvailableQuestsMediator::OnRemove() {
    if (_hallKey) (void)RemoveContextHandler(*_hallKey, &AvailableQuestsMediator::OnHallAssetReceived);
    _hallKey.reset();
    ClearList();
    _hasList = false;
    _currentHallAssetConfig = nullptr;
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
