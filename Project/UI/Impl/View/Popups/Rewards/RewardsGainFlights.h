#pragma once
// What the booster tabs (chests, star tourney, quests, achievements) share beyond the tab base:
// the right-hand counters by reward name, and the two-leg flight of a gain from the left into its
// counter.
//
//     auto rows = RewardsGainFlights::FindRows(parts.Object("RightBoosters").get());
//     RewardsGainFlights::ShowAmounts(rows, startValues);
//     _flight = RewardsGainFlights::ReadFlight(parts, 0.2);
//     RewardsGainFlights::AppendGain(*sequence, _flight, RewardsGainFlights::GainOf(rows, start, name, value));
//
// A counter row is a child of the list named after its reward ("tickets", "gift_box", ...,
// "credits"), with the children of RewardsTabParts::BoosterElement.
#include "Project/Rewards/API/RewardsNotices.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabBaseBehaviour.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Project::UI::RewardsGainFlights {

using Rows = std::map<std::string, RewardsTabParts::BoosterElement, std::less<>>;

// The rows under `root` of the seven totals' names and of `extra` names; absent rows are left out.
Rows FindRows(const Platform::SceneObject* root, const std::vector<std::string>& extra = {});
// Each named row (when the list has it) shows its value as a plain integer.
void ShowAmounts(const Rows& rows, const Rewards::RewardsBoosterTotals& values);
const RewardsTabParts::BoosterElement* RowOf(const Rows& rows, const std::string& name);

// The world positions of the markers (their transforms), in order.
std::vector<Platform::Scene::Vector3> WorldPoints(const std::vector<std::shared_ptr<Platform::SceneObject>>& markers);
// A Catmull-Rom flight of `flyer` from where it stands through the world points `points` gives
// when the flight starts (so a layout that settles after the sequence was built still lands it
// on its marks), at even speed along the curve; none without a flyer.
Platform::UI::TweenPtr FlightThrough(const std::shared_ptr<Platform::SceneObject>& flyer,
                                     std::function<std::vector<Platform::Scene::Vector3>()> points, double duration);
// The world positions of the markers followed by the world position of `end` (when given).
std::function<std::vector<Platform::Scene::Vector3>()> PointsOf(
    std::vector<std::shared_ptr<Platform::SceneObject>> markers, std::shared_ptr<Platform::Scene::Transform> end);
// The sprite and colour of a row's icon copied onto `image` (a row without an icon: no sprite).
void CopyIcon(Platform::UI::Image* image, const RewardsTabParts::BoosterElement* row);
// "Activate" for the animator on the row's Scaler, when it has one.
void ActivateScaler(const RewardsTabParts::BoosterElement* row);

// The flying booster and the timing of one tab.
struct Flight {
    std::shared_ptr<Platform::SceneObject> Flyer;  // the booster that flies (icon and amount)
    std::shared_ptr<Platform::SceneObject> Start;  // where it waits between flights
    std::shared_ptr<Platform::UI::Image> Icon;
    std::shared_ptr<Platform::UI::Text> Amount;
    std::vector<std::shared_ptr<Platform::SceneObject>> PathFirst, PathSecond;
    std::shared_ptr<Platform::SceneObject> RestingPlace;  // the end of the first leg
    double FirstMoveDelay = 0, FirstMoveDuration = 0, SecondMoveDelay = 0, SecondMoveDuration = 0,
           RaiseDuration = 0;
};

// A tab's flight from its template: the markers "listTransformPathFirst" and
// "listTransformPathSecond", "transformLeftStart", "transformLeftBooster" (the flyer),
// "transformLeftRest", "imgLeftIconBooster", "txtLeftAmount", and the settings
// "animFirstMoveDelay" (0.2 s when absent), "animFirstMoveDuration" (0.5), "animSecondMoveDelay"
// (`secondMoveDelay`), "animSecondMoveDuration" (0.5) and "animRaiseDuration" (0.4).
Flight ReadFlight(const Platform::UI::PartBinder& parts, double secondMoveDelay);

// One gain: the shown amount on landing, the amount after `PauseDuration` (the doubling wait;
// none when no pause), and the counter's target.
struct Gain {
    const RewardsTabParts::BoosterElement* Row = nullptr;
    std::int64_t Landed = 0;
    std::int64_t Full = 0;
    std::int64_t Target = 0;
    bool HasPause = false;
    double PauseDuration = 0;
    std::function<void()> OnLanded;  // extra effects when the first leg ends
};

// The gain of `value` on the row `name`: shown as `value` on landing and after, counting the row
// from its start value (0 when `startValues` has none) up by `value`; no pause.
Gain GainOf(const Rows& rows, const Rewards::RewardsBoosterTotals& startValues, const std::string& name,
            std::int32_t value);

// Appends, after `FirstMoveDelay`: the first leg (its start copies the row's icon, shows the
// flyer and empties its amount; its end writes `Landed` and runs OnLanded), the pause with
// `Full`, `SecondMoveDelay`, the second leg into the row's Position (its end hides the flyer back
// at the start and activates the row's Scaler), and the counter's count to `Target`. A gain
// without a row is skipped.
void AppendGain(Platform::UI::Sequence& sequence, const Flight& flight, const Gain& gain);

}  // namespace Project::UI::RewardsGainFlights
