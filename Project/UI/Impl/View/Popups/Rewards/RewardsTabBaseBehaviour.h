#pragma once
// The base view of every rewards tab, and the pieces the tabs repeat (RewardsTabParts).
//
// A tab builds its one sequence with InitTotalSequence (it starts at the stored speed), appends
// its steps and, as a rule, a closing interval of AnimEndDelay(), sets OnAnimationComplete as the
// completion and calls CheckAnimationStart: the sequence waits, paused, until the view has been
// shown (StartAnimation). AnimationFinishedAction runs 0.1 s after the sequence ends, through a
// tween on the view, so a tab removed before then asks for nothing.
//
//     auto sequence = InitTotalSequence();
//     sequence->AppendInterval(AnimStartDelay()).Append(...).AppendInterval(AnimEndDelay());
//     sequence->OnComplete([this] { OnAnimationComplete(); });
//     CheckAnimationStart();
//
// Template settings (the behaviour's "parts"): "transformRightProgress" (the level bar's fill,
// left-pivoted), "txtRightLvl", "txtRightProgress", "controlledAnimators" (paths separated by
// ","), "animStartDelay" and "animEndDelay" (seconds).
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Project::UI {

class RewardsTabBaseBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    std::function<void()> AnimationFinishedAction;

    // Kills the running sequence, then a new empty one at the stored speed, tied to the view.
    Platform::UI::SequencePtr InitTotalSequence();
    // Fades every active graphic under `root` (nothing for null) to `alpha`: all joined at the
    // sequence's end, or the first appended and the others joined to it.
    void FadeAllChildren(Platform::SceneObject* root, float alpha, double duration, bool join);
    void CheckAnimationStart();
    void StartAnimation();
    // The speed for the running sequence, the controlled animators and later sequences.
    void SetAnimationSpeed(float speed);
    void CleanTweens();
    // The level, the percent and the bar. The fraction is clamped to [0, 1], and bounds that leave
    // no range (max <= min, as past the last level) show a full bar.
    void SetProgress(std::int32_t level, float current, float min, float max);
    // SetProgress for `level` at `rating` when `bounds` (level -> the rating it ends at) holds the
    // end of the level below and of `level`; false, the bar kept as it is, otherwise.
    bool SetLevelProgress(std::int32_t level, float rating, const std::map<std::int32_t, std::int32_t>& bounds);
    // Forgets the sequence and calls InvokeAnimationComplete 0.1 s later.
    void OnAnimationComplete();
    void InvokeAnimationComplete();

    const Platform::UI::SequencePtr& TotalSequence() const { return _totalSequence; }
    float AnimationSpeed() const { return _speedBuffer; }
    bool WindowReady() const { return _windowReady; }
    double AnimStartDelay() const { return _animStartDelay; }
    double AnimEndDelay() const { return _animEndDelay; }

    void WireParts(const Platform::UI::PartBinder& parts) override;
    // A number setting of the template, or `fallback` (with a warning when it is not a number).
    static double Seconds(const Platform::UI::PartBinder& parts, std::string_view name, double fallback);

protected:
    void OnDestroy() override;

    std::vector<std::shared_ptr<Platform::UI::Animator>> _listControlledAnimators;
    std::shared_ptr<Platform::UI::RectTransform> _transformRightProgress;
    std::shared_ptr<Platform::UI::Text> _txtRightLvl;
    std::shared_ptr<Platform::UI::Text> _txtRightProgress;
    double _animStartDelay = 0;
    double _animEndDelay = 0;

private:
    float _speedBuffer = 1;
    Platform::UI::SequencePtr _totalSequence;
    Platform::UI::TweenPtr _completionCall;
    bool _windowReady = false;
};

// What the tabs repeat: the round summary, the league icon, booster rows, flights and counts.
namespace RewardsTabParts {

// "#,0": thousands grouped with ",".
std::string FormatScore(long long value);
// The integer a text shows, "," separators allowed; none for anything else.
std::optional<long long> ReadNumber(std::string_view text);

// The round summary: score "#,0", bingos and daubs plain; absent texts are skipped.
void ShowRoundSummary(Platform::UI::Text* score, Platform::UI::Text* bingos, Platform::UI::Text* daubs,
                      std::optional<long long> scoreValue, std::int32_t bingosValue, std::int32_t daubsValue);

// The league's icon template copied under `root`, every active graphic at alpha 0 (its colour
// kept) so a sequence can fade it in; none without a root, an icon for the code, or a loaded
// template.
std::shared_ptr<Platform::SceneObject> PlaceLeagueIcon(const Engine::UI::UIComponentMediatorBase& mediator,
                                                       Platform::SceneObject* root, const std::string& leagueCode);

// The picture of each reward a counter row counts ("tickets", "credits" and the boosters), one
// table for every tab so that a reward looks the same in each: none for a name it lacks.
struct RewardPicture {
    std::string_view Reward;
    std::string_view Sprite;
};
const std::vector<RewardPicture>& RewardPictures();
std::optional<std::string_view> RewardPictureOf(std::string_view reward);

// A booster counter row: found by the child names "Name", "Icon", "Amount", "Position" and
// "Scaler"; an absent part is null. A row of a reward in RewardPictures() shows its picture,
// untinted (the pictures carry their own colours), whatever its template gave the icon.
struct BoosterElement {
    std::shared_ptr<Platform::SceneObject> Root;
    std::shared_ptr<Platform::UI::Text> Name;
    std::shared_ptr<Platform::UI::Image> Icon;
    std::shared_ptr<Platform::UI::Text> Amount;
    std::shared_ptr<Platform::Scene::RectTransform> Position;
    std::shared_ptr<Platform::Scene::Transform> Scaler;
};
// The rows under `root` named `names`, in that order; a missing row is skipped.
std::vector<BoosterElement> FindBoosterElements(const Platform::SceneObject* root,
                                                const std::vector<std::string>& names);

// The flight of `flyer` through the markers: a Catmull-Rom path from where it stands, resolution
// 10, the markers' world positions taken into the flyer's parent space. None without a flyer or
// markers.
Platform::UI::TweenPtr PathFlight(Platform::SceneObject* flyer,
                                  const std::vector<std::shared_ptr<Platform::SceneObject>>& markers,
                                  double duration);

// Counts the text from the number it shows (0 when it shows none) to `to`, each step written by
// `format` ("#,0" when none).
Platform::UI::TweenPtr CountUp(const std::shared_ptr<Platform::UI::Text>& text, long long to, double duration,
                               std::function<std::string(long long)> format = nullptr);

// The children of `root` in order (the markers of a path, the icons of a row); none for null.
std::vector<std::shared_ptr<Platform::SceneObject>> ChildrenOf(const std::shared_ptr<Platform::SceneObject>& root);

}  // namespace RewardsTabParts

}  // namespace Project::UI
