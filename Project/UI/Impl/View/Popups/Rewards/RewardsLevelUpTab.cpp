/*
 * Plays the level-up bonus in the rewards popup and feeds it with data. The mediator asks for
 * rating, round info, speed and boosters when it registers, and its handlers pass the answers to
 * the view. The boosters answer makes the view build one sequence, with a booster part when there
 * is a counter for it and then a ticket part. The animation is started from OnShown, and the
 * view's finished action asks for the next tab. Round info has to arrive before the boosters,
 * because the league icon is faded in as the sequence is built.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsLevelUpTab.h"

#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Engine/SceneObject.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"

namespace Project::UI {

namespace {

// The constant exists for its initializer, which registers the behaviour during static
// initialization. Its value is not read, hence the maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<RewardsLevelUpTabBehaviour>(
        RewardsLevelUpTabBehaviour::ClassName);
    return true;
}();

// Serves both as the counter's name in the template and as the key in the totals, so the two have
// to stay the same word.
constexpr const char* kTickets = "tickets";

void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// ---- the view ----

const std::vector<std::string>& RewardsLevelUpTabBehaviour::CounterNames() {
    // WireParts looks up only these names, so a booster missing from the list has no counter, and
    // SetupAnimation then drops its flight.
    static const std::vector<std::string> names{kTickets,     "single_daub",   "gift_box",   "double_daub",
                                                "double_xp", "double_payout", "instant_win"};
    return names;
}

void RewardsLevelUpTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    RewardsTabBaseBehaviour::WireParts(parts);
    _listStructRightBoosters =
        RewardsTabParts::FindBoosterElements(parts.Object("listStructRightBoosters").get(), CounterNames());
    _listTransformPathTicket = RewardsTabParts::ChildrenOf(parts.Object("listTransformPathTicket"));
    _listTransformPathBooster = RewardsTabParts::ChildrenOf(parts.Object("listTransformPathBooster"));
    _transformLeftTickets = parts.Object("transformLeftTickets");
    _transformLeftBoosters = parts.Object("transformLeftBoosters");
    _transformIconRoot = parts.Object("transformIconRoot");
    _imgRightIconBoosters = parts.Get<Platform::UI::Image>("imgRightIconBoosters");
    _txtLeftTickets = parts.Get<Platform::UI::Text>("txtLeftTickets");
    _txtLeftBoosters = parts.Get<Platform::UI::Text>("txtLeftBoosters");
    _txtRightScore = parts.Get<Platform::UI::Text>("txtRightScore");
    _txtRightBingosAmount = parts.Get<Platform::UI::Text>("txtRightBingosAmount");
    _txtRightSpotsAmount = parts.Get<Platform::UI::Text>("txtRightSpotsAmount");
    // Each duration passes its current value as the fallback, so the default from the class stays
    // when the template has no such setting.
    _animIconFadeDuration = Seconds(parts, "animIconFadeDuration", _animIconFadeDuration);
    _animTicketMoveDuration = Seconds(parts, "animTicketMoveDuration", _animTicketMoveDuration);
    _animTicketRaiseDuration = Seconds(parts, "animTicketRaiseDuration", _animTicketRaiseDuration);
    _animBoosterMoveDuration = Seconds(parts, "animBoosterMoveDuration", _animBoosterMoveDuration);
    _animBoosterRaiseDuration = Seconds(parts, "animBoosterRaiseDuration", _animBoosterRaiseDuration);
}

void RewardsLevelUpTabBehaviour::SetRoundInfo(std::int32_t score, std::int32_t bingos, std::int32_t spotsMarked,
                                              std::shared_ptr<Platform::SceneObject> icon) {
    RewardsTabParts::ShowRoundSummary(_txtRightScore.get(), _txtRightBingosAmount.get(), _txtRightSpotsAmount.get(),
                                      score, bingos, spotsMarked);
    // A null icon keeps the earlier one. An icon set after SetupAnimation is stored, but the
    // sequence already built doesn't fade it.
    if (icon) _objIcon = std::move(icon);
}

// The pointer leads into _listStructRightBoosters and is valid until WireParts refills that list
// or OnDestroy clears it. Part uses it only while building and captures the animator, not the
// element.
const RewardsTabParts::BoosterElement* RewardsLevelUpTabBehaviour::Counter(const std::string& name) const {
    for (const auto& element : _listStructRightBoosters)
        if (element.Root && element.Root->Name() == name) return &element;
    return nullptr;
}

// `to` is the total the counter ends on, not the gain. `path` is taken by value because the
// counter's position is added to it; the member lists keep just their markers, however often a
// sequence is built. Without a target the flyer still follows its markers and is hidden at the
// end, but nothing counts up.
Platform::UI::SequencePtr RewardsLevelUpTabBehaviour::Part(const std::shared_ptr<Platform::SceneObject>& flyer,
                                                           std::vector<std::shared_ptr<Platform::SceneObject>> path,
                                                           const RewardsTabParts::BoosterElement* target, long long to,
                                                           double moveDuration, double raiseDuration) {
    auto part = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
    if (target && target->Position && target->Position->Object())
        path.push_back(target->Position->Object()->shared_from_this());
    if (auto flight = RewardsTabParts::PathFlight(flyer.get(), path, moveDuration)) part->Append(flight);
    std::shared_ptr<Platform::UI::Animator> scaler;
    if (target && target->Scaler && target->Scaler->Object())
        scaler = target->Scaler->Object()->GetComponent<Platform::UI::Animator>();
    // This is a step of its own rather than the flight's completion, so the flyer is hidden and
    // the counter's effect fires even when PathFlight gave no flight.
    part->AppendCallback([flyer, scaler] {
        SetActive(flyer, false);
        if (scaler) scaler->SetTrigger("Activate");
    });
    if (target)
        if (auto count = RewardsTabParts::CountUp(target->Amount, to, raiseDuration)) part->Append(count);
    return part;
}

void RewardsLevelUpTabBehaviour::SetupAnimation(const Rewards::RewardsBoosterTotals& startValues,
                                                std::int32_t tickets, std::int32_t boosters,
                                                const std::string& boosterType) {
    // The texts are set before a sequence is asked for, so the amounts show even if none can be
    // made. With 120 tickets at the start and a bonus of 30, the left reads 30, the counter reads
    // 120 and later counts to 150.
    if (_txtLeftTickets) _txtLeftTickets->SetText(RewardsTabParts::FormatScore(tickets));
    if (_txtLeftBoosters) _txtLeftBoosters->SetText(RewardsTabParts::FormatScore(boosters));
    for (const auto& [name, amount] : startValues)
        if (const auto* counter = Counter(name); counter && counter->Amount)
            counter->Amount->SetText(RewardsTabParts::FormatScore(amount));
    const auto* ticketTarget = Counter(kTickets);
    // A bonus without a booster, or with one no counter shows, has nowhere to fly it to.
    const auto* boosterTarget = boosterType.empty() || boosters == 0 ? nullptr : Counter(boosterType);
    // The amount text and the picture are switched off through their own objects, in addition to
    // the flyer.
    if (!boosterTarget) {
        SetActive(_transformLeftBoosters, false);
        if (_txtLeftBoosters && _txtLeftBoosters->Object()) _txtLeftBoosters->Object()->SetActive(false);
        if (_imgRightIconBoosters && _imgRightIconBoosters->Object()) _imgRightIconBoosters->Object()->SetActive(false);
    }

    const auto sequence = InitTotalSequence();
    // Returning here leaves the tab with its texts set, but with no flight and no completion
    // callback.
    if (!sequence) return;
    FadeAllChildren(_objIcon.get(), 1.0f, _animIconFadeDuration, true);
    sequence->AppendInterval(_animStartDelay);
    // The booster's picture on the left; its colour stands in where a sprite has no picture.
    if (_imgRightIconBoosters && boosterTarget && boosterTarget->Icon) {
        _imgRightIconBoosters->SetSprite(boosterTarget->Icon->Sprite());
        _imgRightIconBoosters->SetColor(boosterTarget->Icon->GetColor());
    }
    // A counter absent from the start values counts from 0, so its end value is the gain alone.
    const auto startOf = [&](const std::string& name) -> long long {
        const auto* start = startValues.Find(name);
        return start ? *start : 0;
    };
    // Parts play in the order they are appended, so the tickets wait until the booster's count is
    // done.
    if (boosterTarget)
        sequence->Append(Part(_transformLeftBoosters, _listTransformPathBooster, boosterTarget,
                              startOf(boosterType) + boosters, _animBoosterMoveDuration, _animBoosterRaiseDuration));
    // Not tied to the amount: with 0 tickets the flight still plays, and the count ends on the
    // start value.
    sequence->Append(Part(_transformLeftTickets, _listTransformPathTicket, ticketTarget, startOf(kTickets) + tickets,
                          _animTicketMoveDuration, _animTicketRaiseDuration));
    sequence->AppendInterval(_animEndDelay);
    // The callback holds a bare `this`, so the sequence must not run on after the view is gone.
    sequence->OnComplete([this] { OnAnimationComplete(); });
    // Comes last, so that anything it starts already has its parts, end delay and completion
    // callback.
    CheckAnimationStart();
}

void RewardsLevelUpTabBehaviour::OnDestroy() {
    // Once the list is cleared, Counter finds nothing and pointers it gave out earlier are dead.
    // The base's cleanup runs after the tab's own references are dropped.
    _listStructRightBoosters.clear();
    _listTransformPathTicket.clear();
    _listTransformPathBooster.clear();
    _transformLeftTickets = _transformLeftBoosters = _transformIconRoot = _objIcon = nullptr;
    _imgRightIconBoosters = nullptr;
    _txtLeftTickets = _txtLeftBoosters = _txtRightScore = _txtRightBingosAmount = _txtRightSpotsAmount = nullptr;
    RewardsTabBaseBehaviour::OnDestroy();
}

// ---- the mediator ----

void RewardsLevelUpTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(Engine::Users::PlayerNoticeKey::RatingChanged, &RewardsLevelUpTabMediator::OnRatingChanged)
        .Add(RewardsNoticeKey::UpdateRatingResult, &RewardsLevelUpTabMediator::OnRatingUpdated)
        .Add(RewardsNoticeKey::UpdateRoundInfoResult, &RewardsLevelUpTabMediator::OnRoundInfoUpdated)
        .Add(RewardsNoticeKey::LevelUpBoostersUpdated, &RewardsLevelUpTabMediator::OnLevelUpBoostersUpdated)
        .Add(RewardsNoticeKey::UpdateAnimationSpeed, &RewardsLevelUpTabMediator::OnAnimationSpeedUpdated);
}

void RewardsLevelUpTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    if (auto* view = Behaviour()) {
        // The view stores this action, so a strong pointer in it would keep the mediator alive.
        // The weak one is locked at the call, and the notice goes out only while the mediator
        // exists and has a facade.
        std::weak_ptr<RewardsLevelUpTabMediator> self =
            std::static_pointer_cast<RewardsLevelUpTabMediator>(shared_from_this());
        view->AnimationFinishedAction = [self] {
            if (auto mediator = self.lock(); mediator && mediator->Facade())
                mediator->SendNotice(RewardsNoticeKey::OpenNextTab);
        };
    }
    // The answers come back through the handlers above. Show is called after the requests, so the
    // data are in place by the time OnShown starts the animation.
    SendNotice(RewardsNoticeKey::UpdateRating, false);
    SendNotice(RewardsNoticeKey::UpdateRoundInfo);
    SendNotice(RewardsNoticeKey::GetAnimationSpeed);
    SendNotice(RewardsNoticeKey::LevelUpUpdateBoosters);
    Show();
}

void RewardsLevelUpTabMediator::OnShown() {
    UIComponentMediator::OnShown();
    if (auto* view = Behaviour()) view->StartAnimation();
}

void RewardsLevelUpTabMediator::OnRemove() {
    // Done before the base's OnRemove, while the view can still be reached. With the action
    // cleared, a late finish can't ask for the next tab.
    if (auto* view = Behaviour()) {
        view->CleanTweens();
        view->AnimationFinishedAction = nullptr;
    }
    UIComponentMediator::OnRemove();
}

// The changed value itself is ignored: the notice only triggers a new request, and the bar is
// redrawn when OnRatingUpdated gets the result.
void RewardsLevelUpTabMediator::OnRatingChanged(const Engine::Users::PlayerNotice<std::int32_t>&) {
    SendNotice(RewardsNoticeKey::UpdateRating, false);
}

void RewardsLevelUpTabMediator::OnRatingUpdated(const Rewards::UpdateRatingResultNotice& result) {
    // Without both bounds of the level the bar keeps what it shows.
    if (auto* view = Behaviour())
        view->SetLevelProgress(result.StartLevel, static_cast<float>(result.StartRating), result.MaxValues);
}

void RewardsLevelUpTabMediator::OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info) {
    auto* view = Behaviour();
    if (!view) return;
    view->SetRoundInfo(info.TournamentScore, info.Bingos, info.RightDaubs,
                       RewardsTabParts::PlaceLeagueIcon(*this, view->IconRoot(), info.TournamentLeagueCode));
}

void RewardsLevelUpTabMediator::OnLevelUpBoostersUpdated(const Rewards::BoostersUpdatedNotice& boosters) {
    auto* view = Behaviour();
    if (!view) return;
    const auto* tickets = boosters.AddedValues.Find(kTickets);
    std::string boosterType;
    std::int32_t amount = 0;
    // Only one booster can fly, so the search stops at the first match. For tickets 30,
    // single_daub 0, gift_box 2, double_xp 1, visited in that order, it picks gift_box with 2.
    // With no match the type stays empty and the amount 0, which SetupAnimation takes as no
    // booster.
    for (const auto& [name, value] : boosters.AddedValues)
        if (value != 0 && name != kTickets) {
            boosterType = name;
            amount = value;
            break;
        }
    view->SetupAnimation(boosters.StartValues, tickets ? *tickets : 0, amount, boosterType);
}

void RewardsLevelUpTabMediator::OnAnimationSpeedUpdated(const float& speed) {
    if (auto* view = Behaviour()) view->SetAnimationSpeed(speed);
}

}  // namespace Project::UI
