/*
 * Plays the completed quests one after another as a single sequence that is built in full before
 * anything moves. The mediator asks for the round info, the boosters and the quests when it
 * registers, and its handlers pass the answers to the view. The view keeps running totals in
 * _counters: SetBoosters fills them and SetQuests adds the awards to them, so the boosters have to
 * come first. SetQuests also fixes in advance the texts and totals its steps will show. The quest
 * picture loads separately, and _iconVisible decides its alpha when it arrives.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsQuestsTab.h"
#include "Project/UI/Impl/View/Common/AssetTexture.h"

#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Localize/Localize.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/Quests/API/QuestsApiConfig.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Project::UI {

namespace {

// Runs during static initialisation, so the behaviour is registered under its ClassName without an
// explicit call. Nothing reads the flag, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<RewardsQuestsTabBehaviour>(RewardsQuestsTabBehaviour::ClassName);
    return true;
}();

// These names serve both as keys of the booster totals and as row names, so they have to match the
// reward names in the data exactly.
constexpr const char* kTickets = "tickets";
constexpr const char* kCredits = "credits";

// The first reward an award names, and its amount; none for an award that names nothing.
struct FirstReward {
    std::string name;
    std::int32_t amount = 0;
};
// Takes the first entry in the award's own order and ignores the rest. A value that is neither a
// number nor a string (null, a bool, an object) keeps the name with amount 0, so the quest still
// gets its flight and its counter is rewritten unchanged.
std::optional<FirstReward> FirstRewardOf(const Quests::RawDictionary& award) {
    if (!award || award->empty()) return std::nullopt;
    const auto& [key, value] = *award->begin();
    FirstReward reward{std::string(key), 0};
    constexpr auto kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Casting a double outside the int32 range is undefined, so the number is bounded first:
    // 3000000000 becomes 2147483647, and 12.9 is cut to 12. NaN would pass through std::clamp
    // unchanged, so it is caught before, and an infinity also gives 0.
    const auto clamp = [&](double number) {
        return static_cast<std::int32_t>(std::isfinite(number) ? std::clamp(number, -kMax, kMax) : 0.0);
    };
    if (value.is_int64())
        reward.amount = clamp(static_cast<double>(value.as_int64()));
    else if (value.is_uint64())
        reward.amount = clamp(static_cast<double>(value.as_uint64()));
    else if (value.is_double())
        reward.amount = clamp(value.as_double());
    else if (value.is_string())
        reward.amount = Platform::Invariant::ParseInt32(std::string(value.as_string())).value_or(0);
    return reward;
}

// Borrows the pointer from the component's owner, so callers use it at once and don't store it.
// Null for a text without an object or without a Localize, which callers take as nothing to
// translate.
Platform::UI::Localize* LocalizeOf(const std::shared_ptr<Platform::UI::Text>& text) {
    if (!text || !text->Object()) return nullptr;
    return text->Object()->GetComponent<Platform::UI::Localize>().get();
}

}  // namespace

// ---- the view ----

void RewardsQuestsTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    RewardsTabBaseBehaviour::WireParts(parts);
    // "credits" is named here because SetBoosters and SetQuests later look its row up by that
    // name.
    _listStructRightBoosters = RewardsGainFlights::FindRows(parts.Object("listStructRightBoosters").get(), {kCredits});
    _listTransformPath = RewardsTabParts::ChildrenOf(parts.Object("listTransformPath"));
    _transformLeftReward = parts.Object("transformLeftReward");
    _transformIconRoot = parts.Object("transformIconRoot");
    _imgLeftRewardIcon = parts.Get<Platform::UI::Image>("imgLeftRewardIcon");
    _icon = parts.Get<Platform::UI::RawImage>("imgLeftQuestIcon");
    _txtLeftCondition = parts.Get<Platform::UI::Text>("txtLeftCondition");
    _txtLeftProgress = parts.Get<Platform::UI::Text>("txtLeftProgress");
    _txtLeftAmount = parts.Get<Platform::UI::Text>("txtLeftAmount");
    _txtRightScore = parts.Get<Platform::UI::Text>("txtRightScore");
    _txtRightBingosAmount = parts.Get<Platform::UI::Text>("txtRightBingosAmount");
    _txtRightSpotsAmount = parts.Get<Platform::UI::Text>("txtRightSpotsAmount");
    _animatorLeftQuestIcon = parts.Get<Platform::UI::Animator>("animatorLeftQuestIcon");
    // The member's present value is the fallback, so a template without the setting keeps the
    // default from the class.
    _animMoveDuration = Seconds(parts, "animMoveDuration", _animMoveDuration);
    _animRaiseDuration = Seconds(parts, "animRaiseDuration", _animRaiseDuration);
    _animSwitchDelay = Seconds(parts, "animSwitchDelay", _animSwitchDelay);
    // Hidden until a quest's own step decides whether it has a reward to show.
    if (_transformLeftReward) _transformLeftReward->SetActive(false);
}

void RewardsQuestsTabBehaviour::SetRoundInfo(std::int32_t score, std::int32_t bingos, std::int32_t spotsMarked) {
    RewardsTabParts::ShowRoundSummary(_txtRightScore.get(), _txtRightBingosAmount.get(), _txtRightSpotsAmount.get(),
                                      score, bingos, spotsMarked);
}

// Starts the totals afresh, so amounts added by an earlier SetQuests are lost. The row texts are
// written first and the credits row is then overwritten: with tickets at 40, credits shows 40
// whatever the values hold for it, and without tickets it shows 0.
void RewardsQuestsTabBehaviour::SetBoosters(const Rewards::RewardsBoosterTotals& values) {
    _counters.clear();
    RewardsGainFlights::ShowAmounts(_listStructRightBoosters, values);
    for (const auto& [name, value] : values) _counters[name] = value;
    _counters[kCredits] = Counter(kTickets);
    if (const auto* row = RewardsGainFlights::RowOf(_listStructRightBoosters, kCredits); row && row->Amount)
        row->Amount->SetText(std::to_string(_counters[kCredits]));
}

// Looks up without inserting, unlike operator[], so asking for an unknown name leaves the map as
// it was.
std::int32_t RewardsQuestsTabBehaviour::Counter(const std::string& name) const {
    const auto found = _counters.find(name);
    return found == _counters.end() ? 0 : found->second;
}

void RewardsQuestsTabBehaviour::ApplyIconTexture(bool value) {
    // Stored before the root is tested, so SetIcon follows the latest wish even when there is no
    // holder to fade.
    _iconVisible = value;
    if (!_transformIconRoot) return;
    for (const auto& graphic : _transformIconRoot->GetComponentsInChildren<Platform::UI::Graphic>(true))
        graphic->SetAlpha(value ? 1.0f : 0.0f);
}

void RewardsQuestsTabBehaviour::SetIcon(std::shared_ptr<Platform::Scene::Texture2D> texture) {
    if (!_icon) return;
    if (_icon->Object()) _icon->Object()->SetActive(true);
    // The tint goes back to white and the alpha comes from the flag, so a picture that lands
    // before the first quest step stays invisible until that step calls ApplyIconTexture(true).
    _icon->SetColor({1, 1, 1, _iconVisible ? 1.0f : 0.0f});
    _icon->SetTexture(std::move(texture));
}

// Adds one group of steps per quest found. With the default durations and no start delay, a
// quest's flight takes 0.6 s and its counter step 0.3 s; the next quest follows after a pause of
// 0.5 s, thus at 1.4 s.
void RewardsQuestsTabBehaviour::SetQuests(const std::vector<std::int32_t>& completedQuests,
                                          const Quillon::OrderedMap<std::int32_t, Quests::QuestData>& quests) {
    auto reward = _transformLeftReward ? _transformLeftReward->GetComponent<Platform::Scene::Transform>() : nullptr;
    // Read before any flight is built, because each flight moves the panel and has to put it back
    // here for the next quest.
    const Platform::Scene::Vector3 resting = reward ? reward->LocalPosition : Platform::Scene::Vector3{};
    ApplyIconTexture(false);
    const auto sequence = InitTotalSequence();
    if (!sequence) return;
    // The way keeps its first point only; each quest's counter is appended after it.
    if (_listTransformPath.size() > 1) _listTransformPath.resize(1);

    bool first = true;
    for (const std::int32_t id : completedQuests) {
        const Quests::QuestData* quest = nullptr;
        // Matches on the quest's own Id, not on the key it is stored under; the first match wins.
        for (const auto& [key, data] : quests)
            if (data.Id == id) {
                quest = &data;
                break;
            }
        if (!quest) continue;
        // Comes after the lookup, so an unknown id costs no pause: for the ids 7, 9, 12 with 9
        // missing, 7 starts at once and 12 waits a single switch delay.
        sequence->AppendInterval(first ? 0.0 : _animSwitchDelay);
        first = false;
        const auto award = FirstRewardOf(quest->Award);
        const auto* row = award ? RewardsGainFlights::RowOf(_listStructRightBoosters, award->name) : nullptr;
        // The texts are copied out because the quest pointer leads into the caller's map, which
        // may be a temporary that is gone when the step runs.
        const std::string trigger = quest->TriggerType.value_or(std::string());
        const std::string value = std::to_string(quest->TriggerValue);
        // Runs when the quest's turn comes, so the left side still shows the previous quest until
        // then. The row is held as a plain pointer, so the list of rows has to stay unchanged
        // while the sequence can run.
        sequence->AppendCallback([this, trigger, value, award, row] {
            // An award the tab cannot name (no reward, or one without a counter of its own)
            // leaves its panel hidden rather than empty; the quest's condition still shows.
            if (_transformLeftReward) _transformLeftReward->SetActive(award.has_value() && row != nullptr);
            if (auto* condition = LocalizeOf(_txtLeftCondition)) {
                condition->SetTerm("quest_" + trigger + "_title");
                condition->SetParameter("AMOUNT", value);
            }
            if (_animatorLeftQuestIcon) _animatorLeftQuestIcon->SetTrigger("Activate");
            // Both parameters take the trigger value because the quest is complete: a goal of 5
            // reads as 5 of 5.
            if (auto* progress = LocalizeOf(_txtLeftProgress))
                progress->SetParameters({{"AMOUNT", value}, {"MAX", value}});
            if (_txtLeftAmount) _txtLeftAmount->SetText(award ? std::to_string(award->amount) : std::string());
            RewardsGainFlights::CopyIcon(_imgLeftRewardIcon.get(), row);
            ApplyIconTexture(true);
        });
        if (!award || !row) continue;  // shown, with nothing to fly or count

        auto& counter = _counters[award->name];
        // The total is worked out now, not during playback. With tickets at 10 and two quests
        // paying 5 and 3, the steps hold 15 and 18, while the map already reads 18 before the
        // first flight. The local copy keeps each step on its own number.
        counter = static_cast<std::int32_t>(static_cast<std::int64_t>(counter) + award->amount);
        const std::int32_t total = counter;
        sequence->AppendInterval(_animStartDelay);
        // Without a flight the counter step below still follows, so the total is shown either way.
        if (auto flight = RewardsGainFlights::FlightThrough(
                _transformLeftReward, RewardsGainFlights::PointsOf(_listTransformPath, row->Position), _animMoveDuration)) {
            // The panel is hidden before it jumps back, so the return to its resting place isn't
            // seen. The lambda holds its own references and doesn't need the view.
            flight->OnComplete([reward, flyer = _transformLeftReward, resting] {
                if (flyer) flyer->SetActive(false);
                if (reward) reward->SetLocalPosition(resting);
            });
            sequence->Append(flight);
        }
        if (auto* engine = GetEngine()) {
            // The setter ignores the fraction and writes the final total on each update, so the
            // number changes at once and the step then holds it for the raise duration.
            auto step = Platform::UI::Tweens::To(
                *engine, [] { return 0.0f; },
                [amount = row->Amount, total](float) {
                    if (amount && amount->IsAlive()) amount->SetText(std::to_string(total));
                },
                1.0f, _animRaiseDuration);
            if (Object()) step->SetTarget(Object()->shared_from_this());
            sequence->Append(step);
        }
    }
    // Added even when no quest was found, so an empty list still ends in OnAnimationComplete and
    // the popup can move on.
    sequence->AppendInterval(_animEndDelay);
    sequence->SetDelay(_animStartDelay);
    sequence->OnComplete([this] { OnAnimationComplete(); });
    // Comes last, once the steps and the completion handler are in place: it plays the sequence if
    // the window is ready and otherwise pauses it until StartAnimation.
    CheckAnimationStart();
}

// Releases this class's parts first; the base call then kills the sequence whose steps use them,
// within the same call.
void RewardsQuestsTabBehaviour::OnDestroy() {
    _listStructRightBoosters.clear();
    _listTransformPath.clear();
    _transformLeftReward = _transformIconRoot = nullptr;
    _imgLeftRewardIcon = nullptr;
    _icon = nullptr;
    _txtLeftCondition = _txtLeftProgress = _txtLeftAmount = nullptr;
    _txtRightScore = _txtRightBingosAmount = _txtRightSpotsAmount = nullptr;
    _animatorLeftQuestIcon = nullptr;
    _counters.clear();
    RewardsTabBaseBehaviour::OnDestroy();
}

// ---- the mediator ----

void RewardsQuestsTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    RewardsTabMediator::Handlers(table);
    table.Add(RewardsNoticeKey::UpdateRoundInfoResult, &RewardsQuestsTabMediator::OnRoundInfoUpdated)
        .Add(RewardsNoticeKey::UpdateQuestsResult, &RewardsQuestsTabMediator::OnQuestsUpdated)
        .Add(RewardsNoticeKey::QuestsBoostersUpdated, &RewardsQuestsTabMediator::OnBoostersUpdated);
}

void RewardsQuestsTabMediator::OnRegister() {
    // The picture of the device's local day of the month.
    _currentHallAssetConfig = &Assets::HallAssetConfig::GetAssetConfigByDay(Platform::DateTime::Now().Day(), false);
    RewardsTabMediator::OnRegister();
    // The key depends on the day's picture, so it can't go into the fixed table in Handlers. It is
    // kept so that OnRemove takes off the handler under the very key it was added with.
    _hallKey = _currentHallAssetConfig->CompletedNoticeKey();
    // Added before the request goes out, so an answer given at once isn't missed.
    AddContextHandler(*_hallKey, &RewardsQuestsTabMediator::OnHallAssetReceived);
    SendNotice(Engine::Assets::AssetNoticeKey::AssetRequest,
               Engine::Assets::AssetRequestNotice(_currentHallAssetConfig, true, true));
    SendNotice(RewardsNoticeKey::UpdateRating, false);
    SendNotice(RewardsNoticeKey::UpdateRoundInfo);
    // Asked for ahead of the quests, because SetBoosters clears the totals that SetQuests adds to.
    SendNotice(RewardsNoticeKey::QuestsUpdateBoosters);
    SendNotice(RewardsNoticeKey::UpdateQuests);
    SendNotice(RewardsNoticeKey::GetAnimationSpeed);
    Show();
}

void RewardsQuestsTabMediator::OnRemove() {
    if (_hallKey) (void)RemoveContextHandler(*_hallKey, &RewardsQuestsTabMediator::OnHallAssetReceived);
    // Emptied so that a second removal finds no handler to take off.
    _hallKey.reset();
    _currentHallAssetConfig = nullptr;
    RewardsTabMediator::OnRemove();
}

void RewardsQuestsTabMediator::OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info) {
    auto* view = Behaviour();
    if (!view) return;
    // Hides the picture until the first quest step turns it on.
    view->ApplyIconTexture(false);
    view->SetRoundInfo(info.TournamentScore, info.Bingos, info.RightDaubs);
}

// A missing list counts as empty. The request is sent whether or not there is a view, and it
// carries the completed ids unfiltered, including those the quest list lacks and the view skips.
void RewardsQuestsTabMediator::OnQuestsUpdated(const Quests::QuestsUpdatedNotice& quests) {
    const std::vector<std::int32_t> completed =
        quests.CompletedQuests ? *quests.CompletedQuests : std::vector<std::int32_t>{};
    if (auto* view = Behaviour())
        view->SetQuests(completed, quests.Quests ? *quests.Quests
                                                 : Quillon::OrderedMap<std::int32_t, Quests::QuestData>{});
    auto ids = std::make_shared<Quests::QuestIdsParameters>();
    (*ids)["ids"] = completed;
    SendNotice(Quests::QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), ids);
}

void RewardsQuestsTabMediator::OnBoostersUpdated(const Rewards::BoostersUpdatedNotice& boosters) {
    // Passes on the start values alone; what the quests add is counted up in SetQuests.
    if (auto* view = Behaviour()) view->SetBoosters(boosters.StartValues);
}

void RewardsQuestsTabMediator::OnHallAssetReceived(const Engine::Assets::AssetResponseNotice& notice) {
    // Sets the picture without showing it; its alpha stays with the quest steps.
    if (auto* view = Behaviour()) view->SetIcon(AsTexture(notice.Asset));
}

}  // namespace Project::UI
