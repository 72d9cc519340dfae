/*
 * Registers the chests tab's behaviour, wires its parts and turns a round's booster gains into one
 * timed sequence. The mediator's requests are answered by notices: the round info reaches
 * SetRoundInfo, which keeps the league icon, and the booster totals reach SetupAnimation, which
 * fades that icon in and then appends the flights. The icon therefore has to arrive before the
 * boosters, and OnRegister sends its requests in that order. Whether the round paid double is not
 * part of the booster notice but is read from the room state.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsChestsTab.h"

#include "Platform/Engine/SceneObject.h"
#include "Project/BingoGame/API/RoomStateProxy.h"

#include <algorithm>

namespace Project::UI {

namespace {

// Initialised for its side effect: running the lambda enters the class in the registry under its
// name. Nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<RewardsChestsTabBehaviour>(RewardsChestsTabBehaviour::ClassName);
    return true;
}();

void Fire(const std::shared_ptr<Platform::UI::Animator>& animator) {
    if (animator) animator->SetTrigger("Activate");
}

// A missing object, or one without a Transform, yields the zero vector instead of failing.
Platform::Scene::Vector3 WorldOf(const std::shared_ptr<Platform::SceneObject>& object) {
    const auto transform = object ? object->GetComponent<Platform::Scene::Transform>() : nullptr;
    return transform ? transform->Position() : Platform::Scene::Vector3{};
}

}  // namespace

// ---- the view ----

void RewardsChestsTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    RewardsTabBaseBehaviour::WireParts(parts);
    _listStructRightBoosters = RewardsGainFlights::FindRows(parts.Object("listStructRightBoosters").get());
    _flight = RewardsGainFlights::ReadFlight(parts, 0.3);
    _transformIconRoot = parts.Object("transformIconRoot");
    _objLeft2xAll = parts.Object("objLeft2xAll");
    _txtRightScore = parts.Get<Platform::UI::Text>("txtRightScore");
    _txtRightBingosAmount = parts.Get<Platform::UI::Text>("txtRightBingosAmount");
    _txtRightSpotsAmount = parts.Get<Platform::UI::Text>("txtRightSpotsAmount");
    _animatorLeftBooster = parts.Get<Platform::UI::Animator>("animatorLeftBooster");
    _animator2xAll = parts.Get<Platform::UI::Animator>("animator2xAll");
    _animIconFadeDuration = Seconds(parts, "animIconFadeDuration", _animIconFadeDuration);
    _anim2xAllDelay = Seconds(parts, "anim2xAllDelay", _anim2xAllDelay);
}

void RewardsChestsTabBehaviour::SetRoundInfo(std::int32_t score, std::int32_t bingos, std::int32_t spotsMarked,
                                             std::shared_ptr<Platform::SceneObject> icon) {
    RewardsTabParts::ShowRoundSummary(_txtRightScore.get(), _txtRightBingosAmount.get(), _txtRightSpotsAmount.get(),
                                      score, bingos, spotsMarked);
    // A call without an icon keeps the one already held, so the fade in SetupAnimation still has
    // it.
    if (icon) _objIcon = std::move(icon);
}

void RewardsChestsTabBehaviour::SetupAnimation(const Rewards::RewardsBoosterTotals& startValues,
                                               const Rewards::RewardsBoosterTotals& addValues, bool is2xAll) {
    if (_objLeft2xAll) _objLeft2xAll->SetActive(is2xAll);
    if (_flight.Flyer && _flight.Start)
        if (auto transform = _flight.Flyer->GetComponent<Platform::Scene::Transform>())
            transform->SetPosition(WorldOf(_flight.Start));
    if (_flight.Flyer) _flight.Flyer->SetActive(false);
    // Done before the sequence is asked for, so the counters show their start totals even when no
    // sequence can be had.
    RewardsGainFlights::ShowAmounts(_listStructRightBoosters, startValues);

    const auto sequence = InitTotalSequence();
    if (!sequence) return;
    FadeAllChildren(_objIcon.get(), 1.0f, _animIconFadeDuration, true);
    sequence->AppendInterval(_animStartDelay);
    for (const auto& [name, value] : addValues) {
        if (name.empty()) continue;
        auto gain = RewardsGainFlights::GainOf(_listStructRightBoosters, startValues, name, value);
        // A gain of 10 lands reading 5. Only the landed amount is halved; GainOf was given the
        // full 10.
        if (is2xAll) gain.Landed = value / 2;
        // Set for plain rounds too, so a flight keeps the same pause at its resting place whether
        // or not the payout doubles.
        gain.HasPause = true;
        gain.PauseDuration = _anim2xAllDelay;
        // The callback holds its own references to the two animators instead of `this`, and Fire
        // passes over one that is missing.
        if (is2xAll)
            gain.OnLanded = [left = _animatorLeftBooster, marker = _animator2xAll] {
                Fire(left);
                Fire(marker);
            };
        RewardsGainFlights::AppendGain(*sequence, _flight, gain);
    }
    sequence->AppendInterval(_animEndDelay);
    sequence->OnComplete([this] { OnAnimationComplete(); });
    // Comes last, when the sequence has all its steps and its completion callback.
    CheckAnimationStart();
}

void RewardsChestsTabBehaviour::OnDestroy() {
    _listStructRightBoosters.clear();
    _flight = {};
    _transformIconRoot = _objLeft2xAll = _objIcon = nullptr;
    _txtRightScore = _txtRightBingosAmount = _txtRightSpotsAmount = nullptr;
    _animatorLeftBooster = _animator2xAll = nullptr;
    RewardsTabBaseBehaviour::OnDestroy();
}

// ---- the mediator ----

void RewardsChestsTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    RewardsTabMediator::Handlers(table);
    table.Add(RewardsNoticeKey::UpdateRoundInfoResult, &RewardsChestsTabMediator::OnRoundInfoUpdated)
        .Add(RewardsNoticeKey::ChestsBoostersUpdated, &RewardsChestsTabMediator::OnBoostersUpdated);
}

void RewardsChestsTabMediator::OnRegister() {
    RewardsTabMediator::OnRegister();
    // The booster request goes last because its answer builds the sequence, which by then needs
    // the icon from the round info.
    SendNotice(RewardsNoticeKey::UpdateRating, false);
    SendNotice(RewardsNoticeKey::UpdateRoundInfo);
    SendNotice(RewardsNoticeKey::GetAnimationSpeed);
    SendNotice(RewardsNoticeKey::ChestsUpdateBoosters);
    Show();
}

void RewardsChestsTabMediator::OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info) {
    auto* view = Behaviour();
    if (!view) return;
    view->SetRoundInfo(info.TournamentScore, info.Bingos, info.RightDaubs,
                       RewardsTabParts::PlaceLeagueIcon(*this, view->IconRoot(), info.TournamentLeagueCode));
}

void RewardsChestsTabMediator::OnBoostersUpdated(const Rewards::BoostersUpdatedNotice& boosters) {
    auto* view = Behaviour();
    if (!view) return;
    // Stays false when the proxy, its model or the list of activated boosters is missing, so the
    // gains then fly undoubled.
    bool is2xAll = false;
    if (HasProxy<BingoGame::RoomStateProxy>())
        if (const auto model = GetProxy<BingoGame::RoomStateProxy>())
            if (const auto activated = model->ActivatedBoosters())
                is2xAll = std::find(activated->begin(), activated->end(), BingoGame::BoosterType::DoublePayout) !=
                          activated->end();
    view->SetupAnimation(boosters.StartValues, boosters.AddedValues, is2xAll);
}

}  // namespace Project::UI
