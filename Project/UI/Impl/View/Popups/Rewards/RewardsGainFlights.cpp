/*
 * Turns a reward gain into timed steps on a tween sequence: a booster flies from the left to a
 * resting place, may wait there for its amount to change, flies on into a counter row, and the
 * row's number then counts up. FindRows and ReadFlight collect the scene objects, GainOf works out
 * the numbers for one name, and AppendGain joins the three. Curves are computed when a leg begins,
 * not when the sequence is built. The callbacks keep a bare pointer to the row, so the Rows map
 * has to outlive the sequence.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsGainFlights.h"

#include "Platform/Engine/SceneObject.h"
#include "Platform/UI/Core/UI.h"
#include "Project/Rewards/API/RewardsDataCommands.h"

#include <algorithm>
#include <cmath>

namespace Project::UI::RewardsGainFlights {

using Platform::Scene::Vector3;

// Names are looked up one at a time so that an element can be stored under the name that found it.
// A name present in both the totals and `extra` is searched twice, and emplace keeps the first
// element.
Rows FindRows(const Platform::SceneObject* root, const std::vector<std::string>& extra) {
    Rows rows;
    if (!root) return rows;
    std::vector<std::string> names;
    for (const auto& [name, zero] : Rewards::ZeroBoosterTotals()) names.push_back(name);
    names.insert(names.end(), extra.begin(), extra.end());
    for (const auto& name : names)
        for (auto& element : RewardsTabParts::FindBoosterElements(root, {name})) rows.emplace(name, std::move(element));
    return rows;
}

// The result points into the map itself, so it is valid only while that entry exists. Null stands
// for a name without a row; ShowAmounts and AppendGain both test for it.
const RewardsTabParts::BoosterElement* RowOf(const Rows& rows, const std::string& name) {
    const auto found = rows.find(name);
    return found == rows.end() ? nullptr : &found->second;
}

Flight ReadFlight(const Platform::UI::PartBinder& parts, double secondMoveDelay) {
    const auto seconds = [&](std::string_view name, double fallback) {
        return RewardsTabBaseBehaviour::Seconds(parts, name, fallback);
    };
    Flight flight;
    flight.PathFirst = RewardsTabParts::ChildrenOf(parts.Object("listTransformPathFirst"));
    flight.PathSecond = RewardsTabParts::ChildrenOf(parts.Object("listTransformPathSecond"));
    flight.Start = parts.Object("transformLeftStart");
    flight.Flyer = parts.Object("transformLeftBooster");
    flight.RestingPlace = parts.Object("transformLeftRest");
    flight.Icon = parts.Get<Platform::UI::Image>("imgLeftIconBooster");
    flight.Amount = parts.Get<Platform::UI::Text>("txtLeftAmount");
    flight.FirstMoveDelay = seconds("animFirstMoveDelay", 0.2);
    flight.FirstMoveDuration = seconds("animFirstMoveDuration", 0.5);
    flight.SecondMoveDelay = seconds("animSecondMoveDelay", secondMoveDelay);
    flight.SecondMoveDuration = seconds("animSecondMoveDuration", 0.5);
    flight.RaiseDuration = seconds("animRaiseDuration", 0.4);
    return flight;
}

Gain GainOf(const Rows& rows, const Rewards::RewardsBoosterTotals& startValues, const std::string& name,
            std::int32_t value) {
    Gain gain;
    gain.Row = RowOf(rows, name);
    gain.Landed = gain.Full = value;
    const auto* start = startValues.Find(name);
    // The counter ends at an absolute total, not at the gain: a start of 10 and a value of 5 give
    // Landed 5, Full 5 and Target 15. The cast makes the sum 64-bit.
    gain.Target = (start ? *start : 0) + static_cast<std::int64_t>(value);
    return gain;
}

void ShowAmounts(const Rows& rows, const Rewards::RewardsBoosterTotals& values) {
    for (const auto& [name, value] : values)
        if (const auto* row = RowOf(rows, name); row && row->Amount) row->Amount->SetText(std::to_string(value));
}

std::vector<Vector3> WorldPoints(const std::vector<std::shared_ptr<Platform::SceneObject>>& markers) {
    std::vector<Vector3> points;
    // A null marker, or one without a transform, is skipped, so the result can be shorter than the
    // list and their indices need not match.
    for (const auto& marker : markers)
        if (const auto at = marker ? marker->GetComponent<Platform::Scene::Transform>() : nullptr)
            points.push_back(at->Position());
    return points;
}

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them. With 0, 0, 10, 10
// on one axis and t = 0.5 the result is 0.5 * (5 + 7.5 - 2.5) = 5, half way.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    const auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

// The curve through `points` sampled `resolution` times a segment.
std::vector<Vector3> Sampled(const std::vector<Vector3>& points, int resolution) {
    // front() needs at least one point; FlightThrough meets this by putting the flyer's own
    // position first. Three points at resolution 10 give 1 + 2 * 10 = 21 samples.
    std::vector<Vector3> samples{points.front()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // The first and last segments lack an outer neighbour, so the end point itself takes its
        // place.
        const Vector3& p0 = points[i == 0 ? 0 : i - 1];
        const Vector3& p3 = points[std::min(i + 2, points.size() - 1)];
        // k starts at 1, since k = 0 would repeat the sample that closed the segment before.
        for (int k = 1; k <= resolution; ++k)
            samples.push_back(CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(k) / static_cast<float>(resolution)));
    }
    return samples;
}

}  // namespace

std::function<std::vector<Vector3>()> PointsOf(std::vector<std::shared_ptr<Platform::SceneObject>> markers,
                                               std::shared_ptr<Platform::Scene::Transform> end) {
    // Positions are read when the returned function is called, not here. Without `end` the last
    // marker is the final point.
    return [markers = std::move(markers), end = std::move(end)] {
        auto points = WorldPoints(markers);
        if (end) points.push_back(end->Position());
        return points;
    };
}

Platform::UI::TweenPtr FlightThrough(const std::shared_ptr<Platform::SceneObject>& flyer,
                                     std::function<std::vector<Vector3>()> points, double duration) {
    auto* engine = flyer ? &flyer->GetEngine() : nullptr;
    auto transform = flyer ? flyer->GetComponent<Platform::Scene::Transform>() : nullptr;
    if (!engine || !transform) return nullptr;
    struct Path {
        std::vector<Vector3> samples;
        std::vector<float> lengths;  // from the start to each sample
    };
    auto path = std::make_shared<Path>();
    // Both lambdas hold the transform weakly, so they don't keep it alive, and the setter does
    // nothing once it is gone. They share `path`: the getter fills it and the setter reads it.
    std::weak_ptr<Platform::Scene::Transform> weak = transform;
    auto flight = Platform::UI::Tweens::To(
        *engine,
        [weak, path, points = std::move(points)] {
            // Besides giving the start value 0, the getter builds the curve from where the flyer
            // stands at that moment. Clearing first keeps a repeated call from adding to the old
            // curve.
            path->samples.clear();
            path->lengths.clear();
            if (auto at = weak.lock()) {
                std::vector<Vector3> through{at->Position()};
                for (const auto& point : points ? points() : std::vector<Vector3>{}) through.push_back(point);
                path->samples = Sampled(through, 10);
                float total = 0;
                for (std::size_t i = 0; i < path->samples.size(); ++i) {
                    if (i > 0) {
                        const auto& a = path->samples[i - 1];
                        const auto& b = path->samples[i];
                        total += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
                    }
                    path->lengths.push_back(total);
                }
            }
            return 0.0f;
        },
        [weak, path](float fraction) {
            auto at = weak.lock();
            if (!at || path->samples.empty()) return;
            const float total = path->lengths.back();
            // A total of 0 means the samples coincide, so the last one serves. At fraction 1 the
            // last sample is set directly instead of through interpolation.
            if (total <= 0 || fraction >= 1) {
                at->SetPosition(path->samples.back());
                return;
            }
            // Distance, not sample index, picks the place, which keeps the speed even where
            // samples lie unevenly. With lengths 0, 3, 7, 10 and fraction 0.5, `want` is 5, the
            // upper sample is index 2 (length 7) and t = (5 - 3) / 4 = 0.5.
            const float want = std::clamp(fraction, 0.0f, 1.0f) * total;
            const auto upper = std::lower_bound(path->lengths.begin(), path->lengths.end(), want);
            // At `want` 0 the search gives index 0, which has no sample before it, so 1 is the
            // least. Index 1 exists because a positive total needs two samples.
            const auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(upper - path->lengths.begin(), 1));
            const float span = path->lengths[i] - path->lengths[i - 1];
            const float t = span > 0 ? (want - path->lengths[i - 1]) / span : 1.0f;
            const auto& a = path->samples[i - 1];
            const auto& b = path->samples[i];
            at->SetPosition({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
        },
        1.0f, duration);
    flight->SetTarget(flyer);
    return flight;
}

void CopyIcon(Platform::UI::Image* image, const RewardsTabParts::BoosterElement* row) {
    if (!image) return;
    if (!row || !row->Icon) {
        image->SetSprite(std::string());
        return;
    }
    image->SetSprite(row->Icon->Sprite());
    image->SetColor(row->Icon->GetColor());
}

void ActivateScaler(const RewardsTabParts::BoosterElement* row) {
    if (!row || !row->Scaler || !row->Scaler->Object()) return;
    if (auto animator = row->Scaler->Object()->GetComponent<Platform::UI::Animator>())
        animator->SetTrigger("Activate");
}

void AppendGain(Platform::UI::Sequence& sequence, const Flight& flight, const Gain& gain) {
    const auto* row = gain.Row;
    // Without a row nothing is appended, not even the first delay.
    if (!row) return;
    const auto resting = flight.RestingPlace ? flight.RestingPlace->GetComponent<Platform::Scene::Transform>() : nullptr;
    auto first = PointsOf(flight.PathFirst, resting);
    auto second = PointsOf(flight.PathSecond, row->Position);

    const auto flyer = flight.Flyer;
    const auto amount = flight.Amount;
    const auto write = [amount](std::int64_t value) {
        if (amount) amount->SetText(std::to_string(value));
    };
    sequence.AppendInterval(flight.FirstMoveDelay);
    // A null leg (no flyer, or one without a transform) is left out together with its callbacks,
    // so OnLanded doesn't run then; the delays and the count are still appended.
    if (auto leg = FlightThrough(flyer, std::move(first), flight.FirstMoveDuration)) {
        leg->OnStart([flyer, icon = flight.Icon, row, amount] {
            CopyIcon(icon.get(), row);
            if (flyer) flyer->SetActive(true);
            if (amount) amount->SetText(std::string());
        });
        leg->OnComplete([write, landed = gain.Landed, then = gain.OnLanded] {
            write(landed);
            if (then) then();
        });
        sequence.Append(leg);
    }
    // With Landed 5 and Full 10 the flyer reads 5 until the pause is over, then 10. Target isn't
    // derived from Full, so a caller that changes one must set the other as well.
    if (gain.HasPause) {
        sequence.AppendInterval(gain.PauseDuration);
        sequence.AppendCallback([write, full = gain.Full] { write(full); });
    }
    sequence.AppendInterval(flight.SecondMoveDelay);
    if (auto leg = FlightThrough(flyer, std::move(second), flight.SecondMoveDuration)) {
        // The flyer is hidden before it is moved, so the jump back isn't seen. The move matters
        // for the next gain, whose first leg begins wherever the flyer stands.
        leg->OnComplete([flyer, start = flight.Start, row] {
            if (flyer) {
                flyer->SetActive(false);
                const auto at = start ? start->GetComponent<Platform::Scene::Transform>() : nullptr;
                if (const auto transform = flyer->GetComponent<Platform::Scene::Transform>(); transform && at)
                    transform->SetPosition(at->Position());
            }
            ActivateScaler(row);
        });
        sequence.Append(leg);
    }
    // Appended last, so the number starts to rise only after the second leg has ended.
    if (auto count = RewardsTabParts::CountUp(row->Amount, gain.Target, flight.RaiseDuration,
                                              [](long long value) { return std::to_string(value); }))
        sequence.Append(count);
}

}  // namespace Project::UI::RewardsGainFlights
