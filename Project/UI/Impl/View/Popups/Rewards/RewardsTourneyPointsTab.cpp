/*
 * Turns a round's points into one timed animation and connects it to the rewards notices. The
 * mediator asks for the data while it registers, its handlers pass each answer to the view, and
 * the view builds the animation when the rating answer arrives. Building reads the card delay and
 * the league icon stored by earlier calls, so the card count and the round info have to be set
 * before the rating is requested. Showing the tab then starts the animation, and its end calls
 * back into the mediator, which asks for the next tab.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTourneyPointsTab.h"

#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/UI/Localize/Localize.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"

#include <algorithm>
#include <cmath>

namespace Project::UI {

namespace {

// The constant exists for its initializer, which registers the behaviour under its class name
// during static initialization.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<RewardsTourneyPointsTabBehaviour>(
        RewardsTourneyPointsTabBehaviour::ClassName);
    return true;
}();

// A null object is skipped, so a part that was not bound needs no check by the caller.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Fire(const std::shared_ptr<Platform::UI::Animator>& animator) {
    if (animator) animator->SetTrigger("Activate");
}

}  // namespace

// ---- the view ----

void RewardsTourneyPointsTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    RewardsTabBaseBehaviour::WireParts(parts);
    _listObjLeftCards = RewardsTabParts::ChildrenOf(parts.Object("listObjLeftCards"));
    _listTransformPathScore = RewardsTabParts::ChildrenOf(parts.Object("listTransformPathScore"));
    _listTransformPathStar = RewardsTabParts::ChildrenOf(parts.Object("listTransformPathStar"));
    _objLeft2xAll = parts.Object("objLeft2xAll");
    _transformLeftStar = parts.Object("transformLeftStar");
    _transformLeftScore = parts.Object("transformLeftScore");
    _transformIconRoot = parts.Object("transformIconRoot");
    _txtLeftScore = parts.Get<Platform::UI::Text>("txtLeftScore");
    _txtLeftCards = parts.Get<Platform::UI::Text>("txtLeftCards");
    _txtRightScore = parts.Get<Platform::UI::Text>("txtRightScore");
    _txtRightBingosAmount = parts.Get<Platform::UI::Text>("txtRightBingosAmount");
    _txtRightSpotsAmount = parts.Get<Platform::UI::Text>("txtRightSpotsAmount");
    _animatorRightStar = parts.Get<Platform::UI::Animator>("animatorRightStar");
    _animatorLeftScore = parts.Get<Platform::UI::Animator>("animatorLeftScore");
    // Each duration hands in its member's present value, which on the first wiring is the default
    // from the header.
    _animIconFadeDuration = Seconds(parts, "animIconFadeDuration", _animIconFadeDuration);
    _animCardsDelayBase = Seconds(parts, "animCardsDelayBase", _animCardsDelayBase);
    _animCardsDelayPerCard = Seconds(parts, "animCardsDelayPerCard", _animCardsDelayPerCard);
    _anim2xAllRaiseDelay = Seconds(parts, "anim2xAllRaiseDelay", _anim2xAllRaiseDelay);
    _anim2xAllRaiseDuration = Seconds(parts, "anim2xAllRaiseDuration", _anim2xAllRaiseDuration);
    _animStarMoveDuration = Seconds(parts, "animStarMoveDuration", _animStarMoveDuration);
    _animProgressRaiseDuration = Seconds(parts, "animProgressRaiseDuration", _animProgressRaiseDuration);
    _animScoreMoveDuration = Seconds(parts, "animScoreMoveDuration", _animScoreMoveDuration);
    _animScoreRaiseDuration = Seconds(parts, "animScoreRaiseDuration", _animScoreRaiseDuration);
}

// With cardNum 2, icons 0 and 1 are shown and the rest hidden. A count above the number of icons
// shows them all, while the text and the delay still use the full count.
void RewardsTourneyPointsTabBehaviour::SetCardsAmount(std::int32_t cardNum) {
    for (std::size_t i = 0; i < _listObjLeftCards.size(); ++i)
        SetActive(_listObjLeftCards[i], static_cast<std::int32_t>(i) < cardNum);
    if (_txtLeftCards && _txtLeftCards->Object()) {
        auto& object = *_txtLeftCards->Object();
        // A localized label keeps its translated sentence and takes the number as a parameter; a
        // plain label shows the bare number.
        auto localize = object.GetComponent<Platform::UI::Localize>();
        if (localize)
            localize->SetParameter("CARDS", std::to_string(cardNum));
        else
            _txtLeftCards->SetText(std::to_string(cardNum));
    }
    // SetupAnimation reads this value when it appends the first pause, so a later call does not
    // change a sequence already built. With the default settings 4 cards give 0.2 + 4 x 0.1 = 0.6
    // seconds.
    _animationDelay = _animCardsDelayBase + cardNum * _animCardsDelayPerCard;
}

void RewardsTourneyPointsTabBehaviour::SetRoundInfo(std::int32_t bingos, std::int32_t spotsMarked,
                                                     std::shared_ptr<Platform::SceneObject> icon) {
    RewardsTabParts::ShowRoundSummary(nullptr, _txtRightBingosAmount.get(), _txtRightSpotsAmount.get(),
                                      std::nullopt, bingos, spotsMarked);
    // A null icon leaves the one from an earlier call in place.
    if (icon) _objIcon = std::move(icon);
}

void RewardsTourneyPointsTabBehaviour::ShowLevel(std::int32_t level, float rating,
                                                  const Rewards::LevelBounds& maxValues) {
    SetLevelProgress(level, rating, maxValues);
}

// addValue is the full gain, doubling included. With addValue 300 and is2xAll the left text starts
// at 150 and later counts up to 300, while the right text counts from 0 to 300. The starting texts
// and the bar are set first, so they are right even when no sequence is made.
void RewardsTourneyPointsTabBehaviour::SetupAnimation(std::int32_t startValue, std::int32_t addValue,
                                                      std::int32_t startLevel, const Rewards::LevelBounds& maxValues,
                                                      bool is2xAll) {
    using Platform::UI::SequencePtr;
    if (_txtLeftScore) _txtLeftScore->SetText(RewardsTabParts::FormatScore(is2xAll ? addValue / 2 : addValue));
    if (_txtRightScore) _txtRightScore->SetText("0");
    if (_txtRightLvl) _txtRightLvl->SetText(std::to_string(startLevel));
    ShowLevel(startLevel, static_cast<float>(startValue), maxValues);

    const SequencePtr sequence = InitTotalSequence();
    if (!sequence) return;
    auto& tweens = Platform::UI::TweenManager::Of(*GetEngine());
    FadeAllChildren(_objIcon.get(), 1.0f, _animIconFadeDuration, false);
    sequence->AppendInterval(_animationDelay);

    if (is2xAll) {
        // The callbacks hold the parts themselves rather than reading the members through the
        // view, so they do not depend on members that OnDestroy resets.
        sequence->AppendCallback([badge = _objLeft2xAll] { SetActive(badge, true); });
        sequence->AppendInterval(_anim2xAllRaiseDelay);
        sequence->AppendCallback([animator = _animatorLeftScore] { Fire(animator); });
        // A null count-up means that step is left out and the sequence goes on without its
        // duration; the flights below are treated the same way.
        if (auto count = RewardsTabParts::CountUp(_txtLeftScore, addValue, _anim2xAllRaiseDuration))
            sequence->Append(count);
    }

    // The score and the star each get a sequence of their own, so that each keeps its inner order
    // (fly, hide the flyer, then count or fill) while the two run side by side.
    const SequencePtr score = tweens.Sequence();
    if (auto flight = RewardsTabParts::PathFlight(_transformLeftScore.get(), _listTransformPathScore,
                                                  _animScoreMoveDuration))
        score->Append(flight);
    // Appended even when there was no flight, so the flying object is hidden before the right-hand
    // score counts.
    score->AppendCallback([flyer = _transformLeftScore] { SetActive(flyer, false); });
    if (auto count = RewardsTabParts::CountUp(_txtRightScore, addValue, _animScoreRaiseDuration))
        score->Append(count);

    const SequencePtr star = tweens.Sequence();
    if (auto flight =
            RewardsTabParts::PathFlight(_transformLeftStar.get(), _listTransformPathStar, _animStarMoveDuration))
        star->Append(flight);
    star->AppendCallback([flyer = _transformLeftStar, animator = _animatorRightStar] {
        SetActive(flyer, false);
        Fire(animator);
    });
    // The level goes up only while the list knows the next one: past the last level the text
    // stays and the bar stays full.
    auto level = std::make_shared<std::int32_t>(startLevel);
    // The tween runs a fraction from 0 to 1, and the setter works out the rating from it. The
    // bounds are captured by value because the setter runs long after the notice that brought
    // them, and the level sits behind a shared pointer so that it carries over from frame to
    // frame.
    auto rating = Platform::UI::Tweens::To(
        *GetEngine(), [] { return 0.0f; },
        [this, level, startValue, addValue, maxValues](float fraction) {
            const float at = static_cast<float>(startValue) + static_cast<float>(addValue) * fraction;
            // A loop, because one frame can pass several levels. With bounds 100, 250 and 500 for
            // levels 1 to 3, a start of 80 and a gain of 200, halfway gives 180: above 100, so
            // level 2, where 180 is within 250. The end gives 280 and level 3. A rating exactly on
            // a bound stays in the lower level.
            while (true) {
                const auto upper = maxValues.find(*level);
                if (upper == maxValues.end() || at <= static_cast<float>(upper->second) ||
                    !maxValues.contains(*level + 1))
                    break;
                ++*level;
            }
            ShowLevel(*level, at, maxValues);
        },
        1.0f, _animProgressRaiseDuration);
    // Linear easing makes the fraction equal to the share of time passed, so the points are added
    // at an even pace.
    rating->SetEase(Platform::UI::Ease::Linear);
    if (Object()) rating->SetTarget(Object()->shared_from_this());
    star->Append(rating);

    // Join starts the star together with the score, and the pause after them waits for the longer
    // one. With the default durations the score takes 0.6 + 0.8 = 1.4 seconds and the star 0.6 +
    // 1.0 = 1.6.
    sequence->Append(score).Join(star);
    sequence->AppendInterval(_animEndDelay);
    sequence->OnComplete([this] { OnAnimationComplete(); });
    // Kept as the last step, so that the flights, the end pause and the completion callback are
    // all in the sequence before it can start.
    CheckAnimationStart();
}

void RewardsTourneyPointsTabBehaviour::OnDestroy() {
    _listObjLeftCards.clear();
    _listTransformPathScore.clear();
    _listTransformPathStar.clear();
    _objLeft2xAll = _transformLeftStar = _transformLeftScore = _transformIconRoot = _objIcon = nullptr;
    _txtLeftScore = _txtLeftCards = _txtRightScore = _txtRightBingosAmount = _txtRightSpotsAmount = nullptr;
    _animatorRightStar = _animatorLeftScore = nullptr;
    RewardsTabBaseBehaviour::OnDestroy();
}

// ---- the mediator ----

void RewardsTourneyPointsTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(RewardsNoticeKey::UpdateRatingResult, &RewardsTourneyPointsTabMediator::OnRatingUpdated)
        .Add(RewardsNoticeKey::UpdateRoundInfoResult, &RewardsTourneyPointsTabMediator::OnRoundInfoUpdated)
        .Add(RewardsNoticeKey::UpdateAnimationSpeed, &RewardsTourneyPointsTabMediator::OnAnimationSpeedUpdated);
}

void RewardsTourneyPointsTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    if (view) {
        // The view's callback holds the mediator weakly, so it does not extend the mediator's
        // life. Both the lock and the Facade check must pass before anything is sent.
        std::weak_ptr<RewardsTourneyPointsTabMediator> self =
            std::static_pointer_cast<RewardsTourneyPointsTabMediator>(shared_from_this());
        view->AnimationFinishedAction = [self] {
            auto mediator = self.lock();
            if (!mediator || !mediator->Facade()) return;
            mediator->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
            mediator->SendNotice(RewardsNoticeKey::OpenNextTab);
        };
        // Without a room state the count stays 0: no card icon is shown and only the base delay
        // remains.
        std::int32_t cards = 0;
        if (HasProxy<BingoGame::RoomStateProxy>())
            if (const auto model = GetProxy<BingoGame::RoomStateProxy>())
                cards = static_cast<std::int32_t>(model->Cards().size());
        view->SetCardsAmount(cards);
    }
    // The order matters: the round info brings the icon and the rating comes last because its
    // answer builds the sequence that uses it. Show follows, so the answers given during these
    // calls are in place before OnShown starts the animation.
    SendNotice(RewardsNoticeKey::UpdateRoundInfo);
    SendNotice(RewardsNoticeKey::GetAnimationSpeed);
    SendNotice(RewardsNoticeKey::UpdateRating, true);
    Show();
}

void RewardsTourneyPointsTabMediator::OnShown() {
    UIComponentMediator::OnShown();
    if (auto* view = Behaviour()) view->StartAnimation();
}

void RewardsTourneyPointsTabMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        // The rating setter and the completion callback point at the view, so the tweens are
        // cleaned up before the base class takes the component down.
        view->CleanTweens();
        view->AnimationFinishedAction = nullptr;
    }
    UIComponentMediator::OnRemove();
}

void RewardsTourneyPointsTabMediator::OnRatingUpdated(const Rewards::UpdateRatingResultNotice& result) {
    if (auto* view = Behaviour())
        view->SetupAnimation(result.StartRating, result.AddedRating, result.StartLevel, result.MaxValues,
                             result.Is2xAll);
}

void RewardsTourneyPointsTabMediator::OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info) {
    auto* view = Behaviour();
    if (!view) return;
    // The icon is placed under the view's root first, and the resulting object is then given to
    // the view to keep.
    view->SetRoundInfo(info.Bingos, info.RightDaubs,
                       RewardsTabParts::PlaceLeagueIcon(*this, view->IconRoot(), info.TournamentLeagueCode));
}

void RewardsTourneyPointsTabMediator::OnAnimationSpeedUpdated(const float& speed) {
    if (auto* view = Behaviour()) view->SetAnimationSpeed(speed);
}

}  // namespace Project::UI
