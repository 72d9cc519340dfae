/*
 * Builds one sequence that pops up the prizes, flies the star into the row and then sends the
 * bonus items to their counters. The mediator stores the round's stars when the round info
 * arrives, and the boosters' answer then starts the build with the old and new counts, so the
 * round info has to come first. SetupAnimation sets the starting picture at once and appends the
 * later changes as steps. Those steps run when the base class lets the sequence play.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsStarTourneyTab.h"

#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <algorithm>

namespace Project::UI {

namespace {

// Evaluated at static initialisation for its side effect, the registration; the value itself is
// unused.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<RewardsStarTourneyTabBehaviour>(
        RewardsStarTourneyTabBehaviour::ClassName);
    return true;
}();

// Length of each pop-up and of the star's punch. With chest, card and star all present they follow
// one another, so the star sets off 4 x 0.8 = 3.2 s after the start delay.
constexpr double kPopUpDuration = 0.8;

// Passes a missing object on as a null transform, so callers need a single test.
std::shared_ptr<Platform::Scene::Transform> TransformOf(const std::shared_ptr<Platform::SceneObject>& object) {
    return object ? object->GetComponent<Platform::Scene::Transform>() : nullptr;
}

void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// ---- the view ----

void RewardsStarTourneyTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    RewardsTabBaseBehaviour::WireParts(parts);
    _listStructRightBoosters = RewardsGainFlights::FindRows(parts.Object("listStructRightBoosters").get());
    _flight = RewardsGainFlights::ReadFlight(parts, 0.2);
    _transformChest = parts.Object("transformChest");
    _transformCard = parts.Object("transformCard");
    _transformStar = parts.Object("transformStar");
    _itemsContainer = parts.Object("itemsContainer");
    _starsContainer = parts.Object("starsContainer");
    _lvlBar = parts.Object("lvlBar");
    _txtCollectStars = parts.Object("txtCollectStars");
    _animatorChest = parts.Get<Platform::UI::Animator>("animatorChest");
    _animStarFlyDuration = Seconds(parts, "animStarFlyDuration", _animStarFlyDuration);
    // Slots without an Image are left out, so the list holds no null and SetStarsAmount can use
    // its entries untested. A slot's index is its star number, so the order of the children
    // matters.
    for (const auto& slot : RewardsTabParts::ChildrenOf(parts.Object("listStars")))
        if (auto image = slot ? slot->GetComponent<Platform::UI::Image>() : nullptr) _listStars.push_back(image);
    // A missing or unreadable colour keeps the default.
    if (const auto color = parts.Setting("inactiveStarColor"))
        if (const auto parsed = Platform::UI::ParseColor(*color)) _inactiveStarColor = *parsed;
    if (_flight.Flyer) _flight.Flyer->SetActive(false);
}

void RewardsStarTourneyTabBehaviour::SetStarsAmount(std::int32_t amount) {
    // The index is made signed for the comparison; with an unsigned one a negative amount would
    // turn huge and light the whole row. An amount of 3 lights slots 0 to 2, and one above the
    // row's length lights them all.
    for (std::size_t i = 0; i < _listStars.size(); ++i)
        _listStars[i]->SetColor(static_cast<std::int32_t>(i) < amount ? Platform::Color{1, 1, 1, 1} : _inactiveStarColor);
}

void RewardsStarTourneyTabBehaviour::SetupAnimation(std::int32_t initialScore, std::int32_t resultScore,
                                                    const Rewards::RewardsBoosterTotals& startValues,
                                                    const Rewards::RewardsBoosterTotals& addValues) {
    using Platform::UI::Tweens::ScaleTo;
    // Keeps the slot index further down from going negative.
    initialScore = std::max(initialScore, 0);
    SetStarsAmount(initialScore);
    const auto flyer = TransformOf(_flight.Flyer);
    if (const auto start = TransformOf(_flight.Start); flyer && start) flyer->SetPosition(start->Position());
    const auto chest = TransformOf(_transformChest), card = TransformOf(_transformCard),
               star = TransformOf(_transformStar);
    // Shrunk to nothing before the sequence is requested, so the three stay unseen while it waits
    // paused and then grow from zero.
    for (const auto& transform : {chest, card, star})
        if (transform) transform->SetLocalScale({0, 0, 0});
    RewardsGainFlights::ShowAmounts(_listStructRightBoosters, startValues);

    const auto sequence = InitTotalSequence();
    if (!sequence) return;
    sequence->AppendInterval(_animStartDelay);
    // Appended, not joined: the chest, the card and the star appear in turn.
    for (const auto& transform : {chest, card, star})
        if (transform) sequence->Append(ScaleTo(*transform, {1, 1, 1}, kPopUpDuration));
    if (star) {
        sequence->Append(Platform::UI::Tweens::PunchScale(*star, {1.1f, 1.1f, 1}, kPopUpDuration, 1, 1));
        // The first empty slot; a full row (or more) flies to the last one.
        if (!_listStars.empty()) {
            // The count before the round is also the index of the next free slot: with ten slots,
            // 3 stars give index 3, while 10 or 12 give 9. The list was tested for being empty, so
            // the upper bound is at least 0.
            const auto& slot = _listStars[static_cast<std::size_t>(
                std::min<std::int32_t>(initialScore, static_cast<std::int32_t>(_listStars.size()) - 1))];
            const auto slotRect = slot->Object() ? Platform::UI::RectOf(*slot->Object()) : nullptr;
            if (slotRect) {
                // The slot's place is read as the star moves, so a layout that settles meanwhile
                // (the popup fitting the screen) still lands it on the slot.
                auto from = std::make_shared<Platform::Scene::Vector3>();
                // The engine is known to exist here, since InitTotalSequence returns null without
                // one.
                auto move = Platform::UI::Tweens::To(
                    *GetEngine(),
                    [star, from] {
                        *from = star->Position();
                        // The tween itself runs from 0 to 1. The star's place is noted in the same
                        // call, so the flight begins where the star is then.
                        return 0.0f;
                    },
                    [star, from, slotRect](float f) {
                        // Blends from the noted start to the slot's present place: from x 100 to x
                        // 300, a fraction of 0.25 gives 150.
                        const auto to = slotRect->Position();
                        star->SetPosition({from->x + (to.x - from->x) * f, from->y + (to.y - from->y) * f,
                                           from->z + (to.z - from->z) * f});
                    },
                    1.0f, _animStarFlyDuration);
                if (_transformStar) move->SetTarget(_transformStar);
                sequence->Append(move);
                // Joined, so the star takes on the slot's size during the flight. Unlike the
                // position, this size is read while the sequence is being built.
                if (const auto starRect = std::dynamic_pointer_cast<Platform::Scene::RectTransform>(star))
                    sequence->Join(Platform::UI::Tweens::SizeTo(*starRect, slotRect->Size(), _animStarFlyDuration));
            }
        }
    }
    // Lighting the row and hiding the star happen in one step, so the lit slot takes the star's
    // place without a gap. It runs without a star too, so the row still reaches its new count.
    sequence->AppendCallback([this, resultScore, star] {
        SetStarsAmount(resultScore);
        if (star) star->SetLocalScale({0, 0, 0});
    });
    // Tests the new count, so 8 stars and 2 more open the chest. The end delay keeps the full row
    // in view before it is swapped for the items.
    if (resultScore >= kChestStars) {
        sequence->AppendInterval(_animEndDelay);
        sequence->AppendCallback([this] {
            SetActive(_starsContainer, false);
            SetActive(_itemsContainer, true);
            SetActive(_txtCollectStars, false);
            SetActive(_lvlBar, false);
            if (_animatorChest) _animatorChest->SetTrigger("Activate");
        });
    }
    // Each gain is built from the start value and the added amount for its name. An empty map adds
    // no step.
    for (const auto& [name, amount] : addValues) {
        if (name.empty()) continue;
        RewardsGainFlights::AppendGain(
            *sequence, _flight, RewardsGainFlights::GainOf(_listStructRightBoosters, startValues, name, amount));
    }
    sequence->AppendInterval(_animEndDelay);
    sequence->OnComplete([this] { OnAnimationComplete(); });
    // Last, because it may start playback at once.
    CheckAnimationStart();
}

// Drops this class's references; the base call then kills the sequence.
void RewardsStarTourneyTabBehaviour::OnDestroy() {
    _listStructRightBoosters.clear();
    _flight = {};
    _transformChest = _transformCard = _transformStar = nullptr;
    _itemsContainer = _starsContainer = _lvlBar = _txtCollectStars = nullptr;
    _animatorChest = nullptr;
    _listStars.clear();
    RewardsTabBaseBehaviour::OnDestroy();
}

// ---- the mediator ----

std::int32_t RewardsStarTourneyTabMediator::PreviousStarsCount() const {
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>(*this);
    // Without a player the count is 0, so the star flies to the first slot.
    return player ? player->GetPreviousStarsCount() : 0;
}

void RewardsStarTourneyTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    RewardsTabMediator::Handlers(table);
    table.Add(RewardsNoticeKey::UpdateRoundInfoResult, &RewardsStarTourneyTabMediator::OnRoundInfoUpdated)
        .Add(RewardsNoticeKey::StarTourneyBoostersUpdated, &RewardsStarTourneyTabMediator::OnBoostersUpdated);
}

void RewardsStarTourneyTabMediator::OnRegister() {
    RewardsTabMediator::OnRegister();
    SendNotice(RewardsNoticeKey::UpdateRating, false);
    // Has to precede the boosters' request: OnBoostersUpdated adds _score, which would still be 0
    // without this answer.
    SendNotice(RewardsNoticeKey::UpdateRoundInfo);
    SendNotice(RewardsNoticeKey::GetAnimationSpeed);
    SendNotice(RewardsNoticeKey::StarTourneyUpdateBoosters);
    Show();
}

void RewardsStarTourneyTabMediator::OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info) {
    // Only stored here; it has no effect until the boosters arrive.
    _score = info.StarTourneyScore;
}

void RewardsStarTourneyTabMediator::OnBoostersUpdated(const Rewards::BoostersUpdatedNotice& boosters) {
    // A count never set reads -1: no stars before.
    const std::int32_t previous = std::max(PreviousStarsCount(), 0);
    // The new count isn't capped: 8 stars and a score of 3 give 11, which lights a row of ten in
    // full and opens the chest.
    if (auto* view = Behaviour())
        view->SetupAnimation(previous, previous + _score, boosters.StartValues, boosters.AddedValues);
}

}  // namespace Project::UI
