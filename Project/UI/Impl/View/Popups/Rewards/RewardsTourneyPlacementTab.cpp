/*
 * Plays the player's climb through a tournament's standings on a rewards tab, with the league
 * banner, round score and level bar around it. The mediator asks for rating, round info and speed
 * when registered, and for the standings once shown, because that request carries the row count
 * the list reports. The reply fills the list and gives the view its ranks and banners, from which
 * Animate builds one sequence. That sequence calls back into the mediator, halfway through the
 * move to reorder the standings and after it to announce a new league. Standings are keyed by
 * place while the list counts from 0; `_idOffset` links the two.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTourneyPlacementTab.h"

#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/Utils/API/DisplayFormats.h"

#include <algorithm>
#include <cmath>

namespace Project::UI {

namespace {

// Runs when this file's static data is initialised, so that the three behaviours can be found by
// class name. The bool exists only to carry that call, hence `maybe_unused`.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<RewardsTourneyPlacementTabBehaviour>(RewardsTourneyPlacementTabBehaviour::ClassName);
    behaviours.Register<RewardsTourneyPlacementScrollListBehaviour>(
        RewardsTourneyPlacementScrollListBehaviour::ClassName);
    behaviours.Register<RewardsTournamentElementBehaviour>(RewardsTournamentElementBehaviour::ClassName);
    return true;
}();

// The code of a place that is not in the standings or has no league. It is compared like a real
// code, so two such places count as the same league and cause no banner change.
constexpr const char* kOtherLeague = "other";
// `_animScrollDuration` is the time of a move over this many places.
constexpr double kPlacesPerScrollDuration = 20;
// The whole move lasts between these (a move of no time stays without one).
constexpr double kLongestMove = 5;
constexpr double kShortestMove = 1;
// A total within this of zero counts as no move: ComputeMoveTimes leaves it unscaled, which avoids
// dividing by zero, and AppendMove builds no tween for it.
constexpr double kNoMove = 1e-6;

// Accepts null, since a template may lack a part that the tab switches on or off.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Lends a raw pointer that is good only while the object keeps its component, so callers use it at
// once and do not store it.
Platform::UI::Localize* LocalizeOf(const std::shared_ptr<Platform::SceneObject>& object) {
    return object ? object->GetComponent<Platform::UI::Localize>().get() : nullptr;
}

// These four codes double as localisation terms: SetTopPanel passes the code itself to the title,
// and for other codes leaves the title's term alone.
bool IsLeagueWithPercent(const std::string& code) {
    return code == "bronze" || code == "silver" || code == "gold" || code == "platinum";
}

}  // namespace

// ---- the row ----

void RewardsTournamentElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    TournamentPlayerPanelBehaviour::WireParts(parts);
    _shadow = parts.Object("shadow");
    _txtCongratulations = parts.Object("txtCongratulations");
}

// The congratulation may sit on a plate: its text is the part itself or a child of it.
void RewardsTournamentElementBehaviour::SetCongratulationText(const std::string& term) {
    if (!_txtCongratulations) return;
    _txtCongratulations->SetActive(true);
    // A Localize gets the term to look up; only where there is none is the term written as it
    // stands into a plain text.
    if (auto localize = _txtCongratulations->GetComponentInChildren<Platform::UI::Localize>(true))
        localize->SetTerm(term);
    else if (auto text = _txtCongratulations->GetComponentInChildren<Platform::UI::Text>(true))
        text->SetText(term);
}

void RewardsTournamentElementBehaviour::SetVisibleShadow(bool visibleShadow) {
    SetActive(_shadow, visibleShadow);
}

// None while the part is switched off, and also when the term went into a plain text, because only
// a Localize can give its term back.
std::optional<std::string> RewardsTournamentElementBehaviour::CongratulationTerm() const {
    if (!_txtCongratulations || !_txtCongratulations->IsActiveSelf()) return std::nullopt;
    if (auto localize = _txtCongratulations->GetComponentInChildren<Platform::UI::Localize>(true))
        return localize->Term();
    return std::nullopt;
}

void RewardsTournamentElementBehaviour::OnDestroy() {
    _shadow = _txtCongratulations = nullptr;
    TournamentPlayerPanelBehaviour::OnDestroy();
}

// ---- the view ----

void RewardsTourneyPlacementTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    RewardsTabBaseBehaviour::WireParts(parts);
    // Each child of "placementSprites" describes one banner look: its name is the code SpritesOf
    // searches for, and its "Label" and "Chest" hold the pictures to copy. A child without one of
    // them is still listed, with that image null.
    for (const auto& league : RewardsTabParts::ChildrenOf(parts.Object("placementSprites"))) {
        PlacementSprites sprites;
        sprites.Name = league->Name();
        if (auto label = league->Find("Label")) sprites.Label = label->GetComponent<Platform::UI::Image>();
        if (auto chest = league->Find("Chest")) sprites.Chest = chest->GetComponent<Platform::UI::Image>();
        _listStructPlacementSprites.push_back(std::move(sprites));
    }
    _listTransformPathFirst = RewardsTabParts::ChildrenOf(parts.Object("listTransformPathFirst"));
    _listTransformPathSecond = RewardsTabParts::ChildrenOf(parts.Object("listTransformPathSecond"));
    // The children's behaviours are made after this one is wired: taken when the view wakes.
    _timerObject = parts.Object("behaviourTournamentTimer");
    _scrollListObject = parts.Object("behaviourScrollList");
    _elementYouObject = parts.Object("behaviourTournamentElementYou");
    _transformRightMovingScore = parts.Object("transformRightMovingScore");
    _transformIconRoot = parts.Object("transformIconRoot");
    _imgLeftTopPanel = parts.Get<Platform::UI::Image>("imgLeftTopPanel");
    _imgLeftTopChest = parts.Get<Platform::UI::Image>("imgLeftTopChest");
    _txtLeftRank = parts.Object("txtLeftRank");
    _txtLeftRankValue = parts.Object("txtLeftRankValue");
    _txtLeftPlacement = parts.Object("txtLeftPlacement");
    _txtLeftPlacementPercents = parts.Object("txtLeftPlacementPercents");
    _txtLeftPlaceTop3 = parts.Object("txtLeftPlaceTop3");
    _txtRightScore = parts.Get<Platform::UI::Text>("txtRightScore");
    _txtRightMovingScore = parts.Get<Platform::UI::Text>("txtRightMovingScore");
    _txtRightBingosAmount = parts.Get<Platform::UI::Text>("txtRightBingosAmount");
    _txtRightSpotsAmount = parts.Get<Platform::UI::Text>("txtRightSpotsAmount");
    _animatorRightMovingScore = parts.Get<Platform::UI::Animator>("animatorRightMovingScore");
    // Each duration passes its field's present value as the fallback, so a setting that the
    // template leaves out keeps the field's default.
    _animTopPanelFadeDuration = Seconds(parts, "animTopPanelFadeDuration", _animTopPanelFadeDuration);
    _animScoreFirstMoveDelay = Seconds(parts, "animScoreFirstMoveDelay", _animScoreFirstMoveDelay);
    _animScoreFirstMoveDuration = Seconds(parts, "animScoreFirstMoveDuration", _animScoreFirstMoveDuration);
    _animScoreSecondMoveDelay = Seconds(parts, "animScoreSecondMoveDelay", _animScoreSecondMoveDelay);
    _animScoreSecondMoveDuration = Seconds(parts, "animScoreSecondMoveDuration", _animScoreSecondMoveDuration);
    _animScrollDelay = Seconds(parts, "animScrollDelay", _animScrollDelay);
    _animScrollDuration = Seconds(parts, "animScrollDuration", _animScrollDuration);
}

void RewardsTourneyPlacementTabBehaviour::Awake() {
    RewardsTabBaseBehaviour::Awake();
    if (_timerObject) _behaviourTournamentTimer = _timerObject->GetComponent<TournamentTimerBehaviour>();
    if (_scrollListObject)
        _behaviourScrollList = _scrollListObject->GetComponent<RewardsTourneyPlacementScrollListBehaviour>();
    if (_elementYouObject)
        _behaviourTournamentElementYou = _elementYouObject->GetComponent<RewardsTournamentElementBehaviour>();
}

const RewardsTourneyPlacementTabBehaviour::PlacementSprites* RewardsTourneyPlacementTabBehaviour::SpritesOf(
    const std::string& code) const {
    // The first match wins if two children share a name. The pointer returned points into the
    // vector, so it holds only until that list changes.
    for (const auto& sprites : _listStructPlacementSprites)
        if (sprites.Name == code) return &sprites;
    return nullptr;
}

void RewardsTourneyPlacementTabBehaviour::ShowBanner(const PlacementBanner& banner) {
    // The league's Limit becomes the rank figure, and PercentUsers decides between the percent
    // texts and the top-three title.
    if (banner.League) {
        SetTopPanel(banner.Code, banner.League->Limit, banner.League->PercentUsers);
        return;
    }
    // SetTopPanel sets the pictures but also switches texts on, so the hiding has to follow it;
    // otherwise a banner without a league would show a rank of 0.
    SetTopPanel(banner.Code, 0, 0);
    for (const auto* text : {&_txtLeftRank, &_txtLeftRankValue, &_txtLeftPlacement, &_txtLeftPlacementPercents,
                             &_txtLeftPlaceTop3})
        SetActive(*text, false);
}

void RewardsTourneyPlacementTabBehaviour::SetTopPanel(const std::string& localName, std::int32_t rank,
                                                      double percent) {
    // The sprite, and its colour, which stands in where a sprite has no picture of its own.
    const auto show = [](const std::shared_ptr<Platform::UI::Image>& image,
                         const std::shared_ptr<Platform::UI::Image>& from) {
        if (!image) return;
        image->SetSprite(from ? from->Sprite() : std::string());
        if (from) {
            auto color = from->GetColor();
            color.a = image->Alpha();  // a fade in progress keeps its alpha
            image->SetColor(color);
        }
    };
    // For a code with no entry both sources are null, and `show` then leaves the image's colour as
    // it was.
    const auto* sprites = SpritesOf(localName);
    show(_imgLeftTopPanel, sprites ? sprites->Label : nullptr);
    show(_imgLeftTopChest, sprites ? sprites->Chest : nullptr);
    SetActive(_txtLeftRank, true);
    SetActive(_txtLeftRankValue, true);
    // Both branches set all three objects, because the same panel is filled again when the league
    // changes and would otherwise keep texts from the earlier banner.
    if (percent > 0) {
        SetActive(_txtLeftPlacement, true);
        SetActive(_txtLeftPlacementPercents, true);
        SetActive(_txtLeftPlaceTop3, false);
        if (IsLeagueWithPercent(localName))
            if (auto* title = LocalizeOf(_txtLeftPlacement)) title->SetTerm(localName);
        if (auto* percents = LocalizeOf(_txtLeftPlacementPercents))
            percents->SetParameter("PERCENT", std::to_string(Project::Utils::SharePercent(percent)));
    } else {
        SetActive(_txtLeftPlacement, false);
        SetActive(_txtLeftPlacementPercents, false);
        SetActive(_txtLeftPlaceTop3, true);
        // Only "place1" and "place2" serve as their own terms. Any other code with a percent of 0,
        // even "gold", shows "place3".
        if (auto* top3 = LocalizeOf(_txtLeftPlaceTop3))
            top3->SetTerm(localName == "place1" || localName == "place2" ? localName : std::string("place3"));
    }
    if (_txtLeftRankValue)
        if (auto text = _txtLeftRankValue->GetComponent<Platform::UI::Text>())
            text->SetText(RewardsTabParts::FormatScore(rank));
}

void RewardsTourneyPlacementTabBehaviour::SetRoundInfo(std::int32_t score, std::int32_t bingos,
                                                       std::int32_t spotsMarked) {
    RewardsTabParts::ShowRoundSummary(_txtRightScore.get(), _txtRightBingosAmount.get(), _txtRightSpotsAmount.get(),
                                      score, bingos, spotsMarked);
    // The figure that flies in Animate carries the same score, in the same format, as the summary
    // it leaves from.
    if (_txtRightMovingScore) _txtRightMovingScore->SetText(RewardsTabParts::FormatScore(score));
}

void RewardsTourneyPlacementTabBehaviour::SetLeagueIcons(std::shared_ptr<Platform::SceneObject> oldIcon,
                                                         std::shared_ptr<Platform::SceneObject> newIcon) {
    // Both icons start at alpha 0. Animate fades the old one in with the banner and the new one
    // only after the old has faded out.
    _objIconOld = std::move(oldIcon);
    _objIconNew = std::move(newIcon);
    for (const auto& icon : {_objIconOld, _objIconNew})
        if (icon)
            for (const auto& graphic : icon->GetComponentsInChildren<Platform::UI::Graphic>(true))
                graphic->SetAlpha(0);
}

void RewardsTourneyPlacementTabBehaviour::SetTextYouElement(const std::string& youElementText) {
    // Reached through ScrollFinishedAction, after Animate has refilled the row with the new
    // place's data and the move has hidden it.
    auto& you = _behaviourTournamentElementYou;
    if (!you) return;
    // The row stands at the new place after the move: shown again, it carries the news there.
    if (you->Object()) you->Object()->SetActive(true);
    you->SetCongratulationText(youElementText);
    you->SetVisibleShadow(true);
}

void RewardsTourneyPlacementTabBehaviour::UpdateTimeRemaining(Platform::TimeSpan duration) {
    if (_behaviourTournamentTimer) _behaviourTournamentTimer->UpdateTimeRemaining(duration);
}

// Gives each place 1/20 of `scrollDuration` in all three phases, then scales them by one factor so
// that their proportions hold. With a duration of 4, 25 places, startMove 2 and endMove 3, a place
// takes 0.2 s and the phases 0.4, 5 and 0.6 s. Their total of 6 is over 5, so the factor 5/6 gives
// about 0.33, 4.17 and 0.5 s.
RewardsTourneyPlacementTabBehaviour::MoveTimes RewardsTourneyPlacementTabBehaviour::ComputeMoveTimes(
    std::int32_t places, std::int32_t startMove, std::int32_t endMove, double scrollDuration) {
    MoveTimes times;
    const double perPlace = scrollDuration / kPlacesPerScrollDuration;
    times.scroll = places * perPlace;
    times.before = startMove * perPlace;
    times.after = endMove * perPlace;
    const double total = times.before + times.scroll + times.after;
    // Stays 1 for totals already in range and for a total of zero. A climb of 2 places at 0.2 s
    // each would last 0.4 s; the factor 1 / 0.4 = 2.5 stretches it to 1 s.
    double factor = 1;
    if (total > kLongestMove)
        factor = kLongestMove / total;
    else if (total < kShortestMove && std::abs(total) > kNoMove)
        factor = 1 / total;
    times.before *= factor;
    times.scroll *= factor;
    times.after *= factor;
    times.total = times.before + times.scroll + times.after;
    return times;
}

// Draws the player's separate row with the same function that fills the list's rows, so both look
// alike. `dataIndex` counts from 0 at the first place in the standings; if that place is missing,
// the row keeps what it shows.
void RewardsTourneyPlacementTabBehaviour::FillYou(std::int32_t dataIndex) {
    auto& list = _behaviourScrollList;
    if (list && list->SetElementAction && _behaviourTournamentElementYou)
        list->SetElementAction(dataIndex, _behaviourTournamentElementYou);
}

// `oldRank` and `newRank` are the places between which the list scrolls, not the player's full
// climb. `startMove` and `endMove` are the places the player's row rises by itself before and
// after that scroll.
void RewardsTourneyPlacementTabBehaviour::AppendMove(const Platform::UI::SequencePtr& sequence, std::int32_t oldRank,
                                                     std::int32_t newRank, std::int32_t startMove,
                                                     std::int32_t endMove) {
    // Animate must have set `_moveTimes` before this call. The copy goes into the step function,
    // which runs later and must not see the times of another move.
    const auto times = _moveTimes;
    auto you = _behaviourTournamentElementYou ? Platform::UI::RectOf(*_behaviourTournamentElementYou->Object())
                                              : nullptr;
    // The total is zero when the rank is unchanged or the scroll duration is zero. The row is
    // hidden and the ranks adjusted at once, so the steps appended after this find the same state
    // as after a full move.
    if (times.total <= kNoMove) {
        sequence->AppendCallback([this] {
            SetActive(_behaviourTournamentElementYou ? _behaviourTournamentElementYou->Object()->shared_from_this()
                                                     : nullptr,
                      false);
            if (AdjustRanksAction) AdjustRanksAction();
        });
        return;
    }
    // One tween eased as a whole (InOutQuad): the row's rise, the list's scroll, the row's
    // second rise, in turn over their times; the list recycles its rows at every step.
    auto list = _behaviourScrollList;
    // The height of one place, in which all movement is measured. Without a list it is 0, so the
    // row stays still while the time still passes.
    const float length = list ? list->ScrollElementLength() : 0;
    const float rise = static_cast<float>(std::max(startMove, 0));
    const float riseAfter = static_cast<float>(std::max(endMove, 0));
    // Negative for a climb: from 48 to 23 gives -25, and the list's root moves by that many row
    // lengths. Otherwise it is 0 and the list is not scrolled.
    const float scroll = newRank - oldRank < 0 ? static_cast<float>(newRank - oldRank) : 0.0f;
    struct Start {
        float you = 0, root = 0;
    };
    auto start = std::make_shared<Start>();
    // The progress of one phase: 0 before it starts and 1 once it has ended, which is what makes
    // the phases follow each other. A phase without duration jumps to 1 instead of dividing by
    // zero.
    const auto part = [](double at, double from, double duration) -> float {
        if (duration <= 0) return at >= from ? 1.0f : 0.0f;
        return static_cast<float>(std::clamp((at - from) / duration, 0.0, 1.0));
    };
    auto move = Platform::UI::Tweens::To(
        *GetEngine(),
        [start, you, list] {
            // The tweened value is only a fraction from 0 to 1; the getter also records the
            // positions from which the steps below work.
            if (you) start->you = you->AnchoredPosition().y;
            if (list) start->root = list->RootPosition();
            return 0.0f;
        },
        [=](float fraction) {
            // With phases of 0.33, 4.17 and 0.5 s, fraction 0.5 means 2.5 s: the first rise is
            // complete, the scroll is at 0.52 and the second rise at 0. The row then stands 2
            // lengths higher and the list has moved 13 of its 25.
            const double at = fraction * times.total;
            const float before = rise >= 1 ? part(at, 0, times.before) : 0.0f;
            const float during = part(at, times.before, times.scroll);
            const float after = riseAfter >= 1 ? part(at, times.before + times.scroll, times.after) : 0.0f;
            // The row or the list may be destroyed in the scene while the tween runs, so each step
            // tests both before writing to them.
            if (you && you->IsAlive()) {
                auto p = you->AnchoredPosition();
                // Worked out from the recorded start at each step rather than added to the last
                // position, so neither rounding nor a dropped frame shifts where the row ends up.
                p.y = start->you + (rise * before + riseAfter * after) * length;
                you->SetAnchoredPosition(p);
            }
            if (list && list->IsAlive() && scroll < 0) {
                list->SetRootPosition(start->root + scroll * length * during);
                list->UpdateScroll();
            }
        },
        1.0f, times.total);
    move->SetEase(Platform::UI::Ease::InOutQuad);
    if (Object()) move->SetTarget(Object()->shared_from_this());
    auto moveSequence = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
    // The row hides on arrival, where the list's own row for that place takes over. This relies on
    // the ranks having been adjusted during the move.
    moveSequence->Append(move).AppendCallback([this] {
        if (_behaviourTournamentElementYou && _behaviourTournamentElementYou->Object())
            _behaviourTournamentElementYou->Object()->SetActive(false);
    });
    // InOutQuad is symmetric, so half the time is also half the distance, where the move is
    // fastest; the standings are reordered at that moment. Being shorter than the move it joins,
    // this sequence does not lengthen the whole.
    auto halfway = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
    halfway->AppendInterval(times.total / 2).AppendCallback([this] {
        if (AdjustRanksAction) AdjustRanksAction();
    });
    sequence->Append(moveSequence).Join(halfway);
}

// `userId` and `newUserId` are row indexes, a place minus the first place in the standings, and
// not player ids. The ranks arrive already reduced to the part the list scrolls.
void RewardsTourneyPlacementTabBehaviour::Animate(std::int32_t oldRank, std::int32_t newRank, std::int32_t startMove,
                                                  std::int32_t endMove, std::int32_t newRating, std::int32_t userId,
                                                  std::int32_t newUserId, const PlacementBanner& oldLeague,
                                                  const PlacementBanner& newLeague) {
    auto* list = _behaviourScrollList.get();
    auto you = _behaviourTournamentElementYou;
    // Lays the player's row over the list row of the old place, so that it appears to lift off
    // from there.
    if (list && you && you->Object() && !list->ScrollListElements().empty()) {
        const auto& rows = list->ScrollListElements();
        // Turns the data index into a position among the rows the list holds now: index 9 with a
        // first held row of 5 gives 4. An index outside them, on either side, falls back to the
        // last row.
        auto k = userId - list->ScrollElementsIndex();
        if (k < 0 || k >= static_cast<int>(rows.size())) k = static_cast<int>(rows.size()) - 1;
        const auto& row = rows[static_cast<std::size_t>(k)];
        if (row && row->Object())
            if (auto from = row->Object()->GetComponent<Platform::Scene::Transform>())
                if (auto to = you->Object()->GetComponent<Platform::Scene::Transform>())
                    to->SetPosition(from->Position());
    }
    if (you) you->SetVisibleShadow(false);
    ShowBanner(oldLeague);
    _moveTimes = ComputeMoveTimes(oldRank - newRank, startMove, endMove, _animScrollDuration);

    // FadeAllChildren adds to the base's current sequence, which is this one, so its fades and the
    // direct appends run in the order written. The steps hold a raw `this`, so the sequence must
    // end before the view does; the mediator's OnRemove calls CleanTweens for that.
    const auto sequence = InitTotalSequence();
    if (!sequence) return;
    Platform::SceneObject* banner = _imgLeftTopPanel ? _imgLeftTopPanel->Object() : nullptr;
    // The banner's fade is appended and the others join it, so banner, icon and rows appear
    // together. Only rows the list holds at this moment are included.
    FadeAllChildren(banner, 1.0f, _animTopPanelFadeDuration, false);
    FadeAllChildren(_objIconOld.get(), 1.0f, _animTopPanelFadeDuration, true);
    if (list)
        for (const auto& row : list->ScrollListElements())
            if (row) FadeAllChildren(row->Object(), 1.0f, _animTopPanelFadeDuration, true);
    sequence->AppendInterval(_animStartDelay).AppendInterval(_animScoreFirstMoveDelay);

    const auto flyer = _transformRightMovingScore;
    // Null when the flyer or its markers are missing. The flight is then left out and the later
    // steps still run.
    auto first = RewardsTabParts::PathFlight(flyer.get(), _listTransformPathFirst, _animScoreFirstMoveDuration);
    sequence->AppendCallback([flyer] { SetActive(flyer, true); });
    if (first) sequence->Append(first);
    sequence->AppendCallback([animator = _animatorRightMovingScore] {
        if (animator) animator->SetTrigger("Activate");
    });
    sequence->AppendInterval(_animScoreSecondMoveDelay);
    if (auto second =
            RewardsTabParts::PathFlight(flyer.get(), _listTransformPathSecond, _animScoreSecondMoveDuration))
        sequence->Append(second);
    // The order matters: FillYou draws the score still stored in the standings, and SetRating then
    // puts the new rating over it. The other way round, the old score would come back.
    sequence->AppendCallback([this, flyer, userId, newRating] {
        SetActive(flyer, false);
        FillYou(userId);
        if (_behaviourTournamentElementYou) _behaviourTournamentElementYou->SetRating(newRating);
    });
    // The row is shown only after it has been filled, just before the move carries it up.
    sequence->AppendInterval(_animScrollDelay).AppendCallback([this] {
        if (_behaviourTournamentElementYou && _behaviourTournamentElementYou->Object())
            _behaviourTournamentElementYou->Object()->SetActive(true);
    });
    AppendMove(sequence, oldRank, newRank, startMove, endMove);
    // The standings have been reordered by now, so the new index yields the player's own data. The
    // refill comes before the action because that may show the row again with its congratulation.
    sequence->AppendCallback([this, newUserId] {
        FillYou(newUserId);
        if (ScrollFinishedAction) ScrollFinishedAction();
    });
    // The banner's content changes in a callback between two fades, while it is at alpha 0.
    // SetTopPanel keeps the image's current alpha, so the change itself is not seen.
    if (oldLeague.Code != newLeague.Code) {
        FadeAllChildren(banner, 0.0f, _animTopPanelFadeDuration, false);
        FadeAllChildren(_objIconOld.get(), 0.0f, _animTopPanelFadeDuration, true);
        sequence->AppendCallback([this, newLeague] { ShowBanner(newLeague); });
        FadeAllChildren(_objIconNew.get(), 1.0f, _animTopPanelFadeDuration, false);
        FadeAllChildren(banner, 1.0f, _animTopPanelFadeDuration, true);
    }
    sequence->AppendInterval(_animEndDelay);
    sequence->OnComplete([this] { OnAnimationComplete(); });
    // Called last, once the sequence is complete, because it may begin to play here if the tab has
    // already been shown.
    CheckAnimationStart();
}

void RewardsTourneyPlacementTabBehaviour::OnDestroy() {
    ScrollFinishedAction = nullptr;
    AdjustRanksAction = nullptr;
    _listStructPlacementSprites.clear();
    _listTransformPathFirst.clear();
    _listTransformPathSecond.clear();
    _behaviourTournamentTimer = nullptr;
    _behaviourScrollList = nullptr;
    _behaviourTournamentElementYou = nullptr;
    _timerObject = _scrollListObject = _elementYouObject = nullptr;
    _transformRightMovingScore = _transformIconRoot = _objIconOld = _objIconNew = nullptr;
    _imgLeftTopPanel = _imgLeftTopChest = nullptr;
    _txtLeftRank = _txtLeftRankValue = _txtLeftPlacement = _txtLeftPlacementPercents = _txtLeftPlaceTop3 = nullptr;
    _txtRightScore = _txtRightMovingScore = _txtRightBingosAmount = _txtRightSpotsAmount = nullptr;
    _animatorRightMovingScore = nullptr;
    RewardsTabBaseBehaviour::OnDestroy();
}

// ---- the mediator ----

void RewardsTourneyPlacementTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    using Self = RewardsTourneyPlacementTabMediator;
    table.Add(Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged, &Self::OnAnotherPlayerFirstNameChanged)
        .Add(Engine::Users::PlayerNoticeKey::RatingChanged, &Self::OnRatingChanged)
        .Add(RewardsNoticeKey::UpdateRatingResult, &Self::OnRatingUpdated)
        .Add(RewardsNoticeKey::UpdateRoundInfoResult, &Self::OnRoundInfoUpdated)
        .Add(RewardsNoticeKey::UpdateTournamentsResult, &Self::OnTournamentsUpdated)
        .Add(RewardsNoticeKey::UpdateAnimationSpeed, &Self::OnAnimationSpeedUpdated)
        .Add(Tournament::TournamentNoticeKey::UpdateTournamentTimer, &Self::OnTournamentTimerUpdated);
}

void RewardsTourneyPlacementTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    // Used twice: as the source of each row's copy, and in OnShown for the row size. Without it no
    // rows are created.
    _tournamentUserElementTemplate = TryGetTemplate(&Assets::RewardsAssetConfig::RewardsTournamentElement());
    if (auto* view = Behaviour()) {
        // The functions stored in the view and its list hold the mediator weakly, so they do not
        // keep it alive and do nothing once it is gone.
        std::weak_ptr<RewardsTourneyPlacementTabMediator> self =
            std::static_pointer_cast<RewardsTourneyPlacementTabMediator>(shared_from_this());
        if (auto* list = view->ScrollList()) {
            list->CreateElementAction = [self](int index, Platform::SceneObject& parent)
                -> std::shared_ptr<RewardsTournamentElementBehaviour> {
                auto mediator = self.lock();
                if (!mediator || !mediator->_tournamentUserElementTemplate) return nullptr;
                auto copy = Platform::UI::Instantiate(parent.GetEngine(), mediator->_tournamentUserElementTemplate,
                                                      &parent);
                auto row = copy ? copy->GetComponent<RewardsTournamentElementBehaviour>() : nullptr;
                if (!row) return nullptr;
                // A copy is shown only if its index has an entry in the standings; a gap in the
                // places leaves a hidden row.
                copy->SetActive(mediator->InitializeTournamentElement(index, row));
                return row;
            };
            list->SetElementAction = [self](int index, const std::shared_ptr<RewardsTournamentElementBehaviour>& row) {
                auto mediator = self.lock();
                return mediator && mediator->InitializeTournamentElement(index, row);
            };
            list->DestroyElementAction = [](const std::shared_ptr<RewardsTournamentElementBehaviour>& row) {
                if (!row) return;
                row->MovementFinishedAction = nullptr;
                if (auto* object = row->Object()) object->Destroy();
            };
        }
        view->AnimationFinishedAction = [self] {
            if (auto mediator = self.lock(); mediator && mediator->Facade())
                mediator->SendNotice(RewardsNoticeKey::OpenNextTab);
        };
    }
    // Sent only after the view's actions are in place. The replies come back through the handlers
    // to fill the level bar, the round summary and the animation speed.
    SendNotice(RewardsNoticeKey::UpdateRating, false);
    SendNotice(RewardsNoticeKey::UpdateRoundInfo);
    SendNotice(RewardsNoticeKey::GetAnimationSpeed);
    Show();
}

void RewardsTourneyPlacementTabMediator::OnShown() {
    UIComponentMediator::OnShown();
    auto* view = Behaviour();
    if (!view) return;
    if (auto* list = view->ScrollList()) {
        list->ShowList();
        const auto& row = _tournamentUserElementTemplate;
        const Platform::Scene::Vector2 size = row ? row->size : Platform::Scene::Vector2{};
        // The request for the standings has to wait for this count, which is why it is made here
        // and not in OnRegister. Without a list no request goes out.
        const std::int32_t count = list->InitializeList(size);
        SendNotice(RewardsNoticeKey::UpdateTournaments, count);
    }
    view->StartAnimation();
}

void RewardsTourneyPlacementTabMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        // The tweens stop first, so that no step of the sequence calls into the list or the
        // mediator while they are being taken apart.
        view->CleanTweens();
        if (auto* list = view->ScrollList()) {
            // The list is cleared while DestroyElementAction is still set; dropping the actions
            // first would leave it nothing to destroy its rows with.
            list->ClearList();
            list->CreateElementAction = nullptr;
            list->SetElementAction = nullptr;
            list->DestroyElementAction = nullptr;
        }
        view->AnimationFinishedAction = nullptr;
        view->ScrollFinishedAction = nullptr;
        view->AdjustRanksAction = nullptr;
    }
    _tournamentUserElementTemplate = nullptr;
    _tournamentUserList = nullptr;
    _tournamentElementList.clear();
    UIComponentMediator::OnRemove();
}

std::string RewardsTourneyPlacementTabMediator::LeagueCodeAt(std::int32_t place) const {
    if (!_tournamentUserList) return kOtherLeague;
    const auto row = _tournamentUserList->find(place);
    if (row == _tournamentUserList->end()) return kOtherLeague;
    return row->second.LeagueCode.value_or(kOtherLeague);
}

bool RewardsTourneyPlacementTabMediator::InitializeTournamentElement(
    int id, const std::shared_ptr<RewardsTournamentElementBehaviour>& element) {
    // Returning false means there is nothing to show at this index, and the element is left
    // undrawn. The place is the index plus the offset: with standings that start at place 41,
    // index 9 is place 50.
    if (!_tournamentUserList || !element) return false;
    const auto found = _tournamentUserList->find(id + _idOffset);
    if (found == _tournamentUserList->end()) return false;
    const auto& row = found->second;
    const auto player = FindProxy<Engine::Users::IPlayerProxy>();
    const auto playerId = player ? player->GetExternalId() : std::nullopt;
    // The first test is needed because two empty optionals compare equal: without it, a row with
    // no id would pass for the player whenever the player's id is unknown. It also means `player`
    // is not null wherever `mine` is true.
    const bool mine = row.ExternalId && row.ExternalId == playerId;
    std::string name;
    if (row.Nickname) {
        name = *row.Nickname;
    } else if (mine) {
        name = player->GetFirstName().value_or("");
    } else {
        const auto others = FindProxy<Engine::Users::IAnotherPlayerProxy>();
        // "Guest" is for ids the proxy has no data on; a known player without a first name gets an
        // empty name.
        name = others && others->HasData(row.ExternalId) ? others->GetFirstName(row.ExternalId).value_or("")
                                                          : "Guest";
    }
    element->SetGoldFrame(mine);
    element->Redraw(row.Place, name, row.Score, row.ExternalId, TournamentPlayerLeagueConfig::GetByCode(row.LeagueCode),
                    row.LeagueCode);
    return true;
}

void RewardsTourneyPlacementTabMediator::OnTournamentsUpdated(const Rewards::TournamentsUpdatedNotice& result) {
    auto* view = Behaviour();
    // Held by pointer, so AdjustRanks and UpdateFirstName later change the very rows that the
    // notice carried.
    _tournamentUserList = result.Users;
    if (!view || !_tournamentUserList) return;
    // The map is ordered, so its first key is the best place it holds. Places 41 to 60 give an
    // offset of 41 and, below, 60 - 41 + 1 = 20 slots.
    _idOffset = _tournamentUserList->empty() ? 0 : _tournamentUserList->begin()->first;
    auto* list = view->ScrollList();
    if (list) {
        // One slot per place from the first to the last: a place the window lacks is a hidden row.
        const std::int32_t places =
            _tournamentUserList->empty() ? 0 : _tournamentUserList->rbegin()->first - _idOffset + 1;
        for (std::int32_t i = 0; i < places; ++i) list->AddElement();
        _tournamentElementList = list->ListRealElements();
        list->ScrollToEnd();
    }
    const std::int32_t currentRank = result.CurrentRank;
    const std::int32_t newRank = result.NewRank;
    const std::int32_t newRating = result.NewRating;
    std::weak_ptr<RewardsTourneyPlacementTabMediator> self =
        std::static_pointer_cast<RewardsTourneyPlacementTabMediator>(shared_from_this());
    // The ranks are captured by value, because the action runs in the middle of the animation,
    // long after this notice has been handled.
    view->AdjustRanksAction = [self, currentRank, newRank, newRating] {
        if (auto mediator = self.lock()) mediator->AdjustRanks(currentRank, newRank, newRating);
    };
    view->ScrollFinishedAction = [self, currentRank, newRank] {
        if (auto mediator = self.lock()) mediator->FinishScroll(currentRank, newRank);
    };

    // A place the standings lack has no league of its own: "other", and no icon.
    const bool hasOld = _tournamentUserList->contains(currentRank);
    const bool hasNew = _tournamentUserList->contains(newRank);
    // Both codes are read before the animation, for the banners and icons it will show.
    const std::string oldCode = LeagueCodeAt(currentRank);
    const std::string newCode = LeagueCodeAt(newRank);
    if (hasOld && hasNew && view->IconRoot()) {
        auto oldIcon = RewardsTabParts::PlaceLeagueIcon(*this, view->IconRoot(), oldCode);
        // The icons are used only as a pair. If the second cannot be placed, the first is
        // destroyed again, since the view would not take it over to fade it in.
        auto newIcon = oldIcon ? RewardsTabParts::PlaceLeagueIcon(*this, view->IconRoot(), newCode) : nullptr;
        if (oldIcon && newIcon)
            view->SetLeagueIcons(oldIcon, newIcon);
        else if (oldIcon)
            oldIcon->Destroy();
    }
    // A league the map lacks (the tournament has no better one) shows its row's code alone.
    const auto bannerOf = [&](const std::string& code) {
        // The row's code is the key into the map, but a league found there may bring its own code,
        // which then selects the banner's pictures and terms.
        PlacementBanner banner{code, std::nullopt};
        if (const auto found = result.Leagues.find(code); found != result.Leagues.end()) {
            banner.League = found->second;
            banner.Code = found->second.Code.value_or(code);
        }
        return banner;
    };
    // Splits the climb into its three phases. From 50 to 20 with StartMove 2 and EndMove 3, the
    // list scrolls from 48 to 23, which is 25 places, and 2 + 25 + 3 makes up the full 30.
    view->Animate(currentRank - result.StartMove, newRank + result.EndMove, result.StartMove, result.EndMove,
                  newRating, currentRank - _idOffset, newRank - _idOffset, bannerOf(oldCode), bannerOf(newCode));
}

void RewardsTourneyPlacementTabMediator::AdjustRanks(std::int32_t currentRank, std::int32_t newRank,
                                                     std::int32_t newRating) {
    auto& users = _tournamentUserList;
    if (!users) return;
    // Walking up from the old place, each row takes the one above it, one place lower, keeping
    // its place's league; places the window lacks are passed over.
    for (std::int32_t place = currentRank; place > newRank; --place) {
        const auto at = users->find(place);
        const auto above = users->find(place - 1);
        if (at == users->end() || above == users->end()) continue;
        // Set aside before the copy and put back after it, since a league belongs to the place and
        // not to whoever holds it.
        auto league = at->second.LeagueCode;
        at->second = above->second;
        at->second.Place = place;
        at->second.LeagueCode = std::move(league);
    }
    if (const auto mine = users->find(newRank); mine != users->end()) {
        const auto player = FindProxy<Engine::Users::IPlayerProxy>();
        auto& row = mine->second;
        if (const auto old = users->find(currentRank); old != users->end() && currentRank != newRank) {
            row.NewPlace = old->second.NewPlace;
            row.Percents = old->second.Percents;
        }
        // LeagueCode is not written here, so the player takes on the league of the new place.
        row.ExternalId = player ? player->GetExternalId() : std::nullopt;
        row.Place = newRank;
        row.Score = newRating;
        row.Nickname = player ? player->GetFirstName() : std::nullopt;
    }
    // Comes after the rewrite, so that rows the list fills from here on read the new order.
    if (auto* view = Behaviour())
        if (auto* list = view->ScrollList()) list->ResetScroll();
}

void RewardsTourneyPlacementTabMediator::FinishScroll(std::int32_t currentRank, std::int32_t newRank) {
    // The comparison still works after AdjustRanks, because leagues stay with their places. A new
    // code of "gold" gives the term "tournament_gold"; an unchanged league gives no message.
    const std::string newCode = LeagueCodeAt(newRank);
    if (newCode == LeagueCodeAt(currentRank)) return;
    if (auto* view = Behaviour()) view->SetTextYouElement("tournament_" + newCode);
}

void RewardsTourneyPlacementTabMediator::UpdateFirstName(const std::optional<std::string>& externalId,
                                                         const std::optional<std::string>& firstName) {
    // An absent or empty name is ignored, so it cannot wipe out one already shown.
    if (!_tournamentUserList || !firstName || firstName->empty()) return;
    auto found = std::find_if(_tournamentUserList->begin(), _tournamentUserList->end(),
                              [&](const auto& entry) { return entry.second.ExternalId == externalId; });
    if (found == _tournamentUserList->end()) return;
    // Stored as the nickname, which InitializeTournamentElement prefers, so the name also appears
    // when the row is next scrolled into view.
    found->second.Nickname = firstName;
    auto* view = Behaviour();
    auto* list = view ? view->ScrollList() : nullptr;
    if (!list) return;
    // Only a row the list holds now is redrawn. With an offset of 41, place 50 is index 9; if the
    // list holds 8 rows from index 5, that is rows[4].
    const int index = found->first - _idOffset;
    const int first = list->ScrollElementsIndex();
    const auto& rows = list->ScrollListElements();
    if (index >= first && index < first + static_cast<int>(rows.size()))
        InitializeTournamentElement(index, rows[static_cast<std::size_t>(index - first)]);
}

void RewardsTourneyPlacementTabMediator::OnAnotherPlayerFirstNameChanged(
    const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice) {
    UpdateFirstName(notice.ExternalId, notice.Value);
}

void RewardsTourneyPlacementTabMediator::OnRatingChanged(const Engine::Users::PlayerNotice<std::int32_t>&) {
    // The notice's own value is not used: the bar also needs the level and its bounds, which come
    // with UpdateRatingResult.
    SendNotice(RewardsNoticeKey::UpdateRating, false);
}

void RewardsTourneyPlacementTabMediator::OnRatingUpdated(const Rewards::UpdateRatingResultNotice& result) {
    // Without both bounds of the level the bar keeps what it shows.
    if (auto* view = Behaviour())
        view->SetLevelProgress(result.StartLevel, static_cast<float>(result.StartRating), result.MaxValues);
}

void RewardsTourneyPlacementTabMediator::OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info) {
    if (auto* view = Behaviour()) view->SetRoundInfo(info.TournamentScore, info.Bingos, info.RightDaubs);
}

void RewardsTourneyPlacementTabMediator::OnAnimationSpeedUpdated(const float& speed) {
    if (auto* view = Behaviour()) view->SetAnimationSpeed(speed);
}

void RewardsTourneyPlacementTabMediator::OnTournamentTimerUpdated(const Platform::TimeSpan& timeLeft) {
    if (auto* view = Behaviour()) view->UpdateTimeRemaining(timeLeft);
}

}  // namespace Project::UI
