#include "Project/UI/Impl/View/Popups/Rewards/RewardsGainFlights.h"

#include "Platform/Engine/SceneObject.h"
#include "Platform/UI/Core/UI.h"
#include "Project/Rewards/API/RewardsDataCommands.h"

namespace Project::UI::RewardsGainFlights {

using Platform::Scene::Vector3;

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

const RewardsTabParts::BoosterElement* RowOf(const Rows& rows, const std::string& name) {
    const auto found = rows.find(name);
    return found == rows.end() ? nullptr : &found->second;
}

void ShowAmounts(const Rows& rows, const Rewards::RewardsBoosterTotals& values) {
    for (const auto& [name, value] : values)
        if (const auto* row = RowOf(rows, name); row && row->Amount) row->Amount->SetText(std::to_string(value));
}

std::vector<Vector3> WorldPoints(const std::vector<std::shared_ptr<Platform::SceneObject>>& markers) {
    std::vector<Vector3> points;
    for (const auto& marker : markers)
        if (const auto at = marker ? marker->GetComponent<Platform::Scene::Transform>() : nullptr)
            points.push_back(at->Position());
    return points;
}

Platform::UI::TweenPtr FlightThrough(Platform::SceneObject* flyer, std::vector<Vector3> world, double duration) {
    if (!flyer || world.empty()) return nullptr;
    auto transform = flyer->GetComponent<Platform::Scene::Transform>();
    if (!transform) return nullptr;
    const auto* parent = transform->ParentTransform();
    std::vector<Vector3> points;
    for (const auto& at : world) {
        Vector3 local = at;
        if (parent && !parent->InverseTransformPoint(at, local)) continue;
        points.push_back(local);
    }
    if (points.empty()) return nullptr;
    return Platform::UI::Tweens::PathTo(*transform, std::move(points), duration, 10);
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
    if (!row) return;
    // Both legs' points are taken now, as the sequence is built.
    auto first = WorldPoints(flight.PathFirst);
    first.push_back(flight.RestingPlace);
    auto second = WorldPoints(flight.PathSecond);
    if (row->Position) second.push_back(row->Position->Position());

    const auto flyer = flight.Flyer;
    const auto amount = flight.Amount;
    const auto write = [amount](std::int64_t value) {
        if (amount) amount->SetText(std::to_string(value));
    };
    sequence.AppendInterval(flight.FirstMoveDelay);
    if (auto leg = FlightThrough(flyer.get(), std::move(first), flight.FirstMoveDuration)) {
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
    if (gain.HasPause) {
        sequence.AppendInterval(gain.PauseDuration);
        sequence.AppendCallback([write, full = gain.Full] { write(full); });
    }
    sequence.AppendInterval(flight.SecondMoveDelay);
    if (auto leg = FlightThrough(flyer.get(), std::move(second), flight.SecondMoveDuration)) {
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
    if (auto count = RewardsTabParts::CountUp(row->Amount, gain.Target, flight.RaiseDuration,
                                              [](long long value) { return std::to_string(value); }))
        sequence.Append(count);
}

}  // namespace Project::UI::RewardsGainFlights
