/*
 * Holds what the rewards tabs share: the life of their one main sequence, the level bar, and
 * helpers for rows, icons, flights and counting texts. A tab gets a sequence from
 * InitTotalSequence, appends its steps and ends with CheckAnimationStart, which plays or pauses it
 * depending on whether StartAnimation has been called. When the sequence ends, the tab calls
 * OnAnimationComplete, which waits briefly and then runs AnimationFinishedAction. The speed is
 * remembered in _speedBuffer, so it also applies to a sequence built later.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabBaseBehaviour.h"
#include "Project/UI/Impl/View/Common/ProgressFill.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"

#include <algorithm>
#include <cmath>

namespace Project::UI {

namespace {

// The completion waits this long after the sequence, so the last step stays on screen a moment.
constexpr double kCompletionDelay = 0.1;

// The graphics of the objects switched on under `root` (root included). A tab fills itself while
// its view is still hidden, so "active" means switched on, not shown.
void CollectActiveGraphics(const Platform::SceneObject& object,
                           std::vector<std::shared_ptr<Platform::UI::Graphic>>& out) {
    // An object that is switched off ends the walk here, so its children are left out even when
    // they are switched on themselves.
    if (!object.IsActiveSelf()) return;
    for (const auto& component : object.Components())
        if (auto graphic = std::dynamic_pointer_cast<Platform::UI::Graphic>(component);
            graphic && graphic->IsAlive())
            out.push_back(std::move(graphic));
    for (const auto& child : object.Children())
        if (child && child->IsAlive()) CollectActiveGraphics(*child, out);
}

std::vector<std::shared_ptr<Platform::UI::Graphic>> ActiveGraphics(const Platform::SceneObject& root) {
    std::vector<std::shared_ptr<Platform::UI::Graphic>> graphics;
    CollectActiveGraphics(root, graphics);
    return graphics;
}

}  // namespace

// ---- the base view ----

void RewardsTabBaseBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    if (auto fill = parts.Object("transformRightProgress")) _transformRightProgress = Platform::UI::RectOf(*fill);
    _txtRightLvl = parts.Get<Platform::UI::Text>("txtRightLvl");
    _txtRightProgress = parts.Get<Platform::UI::Text>("txtRightProgress");
    _animStartDelay = Seconds(parts, "animStartDelay", 0);
    _animEndDelay = Seconds(parts, "animEndDelay", 0);
    // Reads a comma-separated list of part names. "a,b" gives "a" with "b" left over; then no
    // comma is found, so substr takes the whole rest and the loop ends. Spaces aren't trimmed, and
    // a name without an animator is skipped.
    if (const auto paths = parts.Setting("controlledAnimators")) {
        std::string_view rest = *paths;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            const std::string path(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            if (auto animator = parts.Get<Platform::UI::Animator>(path)) _listControlledAnimators.push_back(animator);
        }
    }
}

// A missing setting falls back silently, while one that is present but negative or unreadable is
// logged first. Zero is valid; NaN fails the comparison and falls back as well.
double RewardsTabBaseBehaviour::Seconds(const Platform::UI::PartBinder& parts, std::string_view name,
                                        double fallback) {
    const auto text = parts.Setting(name);
    if (!text) return fallback;
    if (const auto seconds = Platform::Invariant::ParseDouble(*text); seconds && *seconds >= 0) return *seconds;
    Engine::Utils::Log::Warn("The rewards tab's setting {0} is not a duration: {1}", std::string(name), *text);
    return fallback;
}

// Kills any earlier sequence first, so a tab has a single one at a time. Returns null without an
// engine or an object, and callers have to test for that before appending. The sequence is tied to
// the view's object and starts with the last speed set.
Platform::UI::SequencePtr RewardsTabBaseBehaviour::InitTotalSequence() {
    CleanTweens();
    auto* engine = GetEngine();
    if (!engine || !Object()) return nullptr;
    _totalSequence = Platform::UI::TweenManager::Of(*engine).Sequence();
    _totalSequence->SetTarget(Object()->shared_from_this());
    _totalSequence->SetTimeScale(_speedBuffer);
    return _totalSequence;
}

// Fades the graphics together as one step: the first is appended and the others join it, so three
// fades of 0.5 s take 0.5 s in all. With `join` set the first joins too, running alongside the
// step already at the end. The graphics are gathered now, so those switched on later aren't faded.
void RewardsTabBaseBehaviour::FadeAllChildren(Platform::SceneObject* root, float alpha, double duration,
                                              bool join) {
    if (!root || !_totalSequence) return;
    bool first = !join;
    for (const auto& graphic : ActiveGraphics(*root)) {
        auto fade = Platform::UI::Tweens::FadeTo(*graphic, alpha, duration);
        if (first)
            _totalSequence->Append(fade);
        else
            _totalSequence->Join(fade);
        first = false;
    }
}

// Together with StartAnimation this makes the order of data and window irrelevant: whichever comes
// second starts the playback.
void RewardsTabBaseBehaviour::CheckAnimationStart() {
    if (!_totalSequence) return;
    if (_windowReady)
        _totalSequence->Play();
    else
        _totalSequence->Pause();
}

void RewardsTabBaseBehaviour::StartAnimation() {
    // Remembered even when there is no sequence yet, so one built afterwards plays as soon as its
    // tab calls CheckAnimationStart.
    _windowReady = true;
    if (_totalSequence) _totalSequence->Play();
}

void RewardsTabBaseBehaviour::SetAnimationSpeed(float speed) {
    // Kept because the speed may arrive before the sequence exists; InitTotalSequence applies it
    // then.
    _speedBuffer = speed;
    for (const auto& animator : _listControlledAnimators)
        if (animator) animator->SetSpeed(speed);
    if (_totalSequence) _totalSequence->SetTimeScale(speed);
}

void RewardsTabBaseBehaviour::CleanTweens() {
    if (_totalSequence) _totalSequence->Kill();
    _totalSequence = nullptr;
}

void RewardsTabBaseBehaviour::SetProgress(std::int32_t level, float current, float min, float max) {
    if (_txtRightLvl) _txtRightLvl->SetText(std::to_string(level));
    // A level without a range (its bounds equal, or the rating past the last level) is full.
    float fraction = max > min ? (current - min) / (max - min) : 1.0f;
    // Bounds the bar on both sides, and a result that isn't finite counts as full. With bounds 100
    // and 300, a rating of 150 gives 0.25, shown as 25%.
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 1.0f;
    // Rounded down, so a bar just short of the end, at 0.996, reads 99%.
    if (_txtRightProgress)
        _txtRightProgress->SetText(std::to_string(static_cast<int>(std::floor(fraction * 100.0f))) + "%");
    if (!_transformRightProgress) return;
    ProgressFill::Of(*_transformRightProgress).SetRatio(fraction);
}

// The map holds the rating at which each level ends, so a level runs from the entry before it to
// its own. With 400 for level 4 and 500 for level 5, a rating of 450 puts level 5 at 50%. If
// either entry is missing, the bar is left alone and the result is false.
bool RewardsTabBaseBehaviour::SetLevelProgress(std::int32_t level, float rating,
                                               const std::map<std::int32_t, std::int32_t>& bounds) {
    const auto lower = bounds.find(level - 1);
    const auto upper = bounds.find(level);
    if (lower == bounds.end() || upper == bounds.end()) return false;
    SetProgress(level, rating, static_cast<float>(lower->second), static_cast<float>(upper->second));
    return true;
}

void RewardsTabBaseBehaviour::OnAnimationComplete() {
    // The sequence has ended, so the reference is dropped before anything can play or kill it
    // again.
    _totalSequence = nullptr;
    auto* engine = GetEngine();
    if (!engine || !Object()) return;
    // A tween on the view: it dies with the view, so a removed tab never calls back.
    auto call = Platform::UI::TweenManager::Of(*engine).Sequence();
    call->SetTarget(Object()->shared_from_this());
    // This wait doesn't take the animation speed: no time scale is set on it.
    call->AppendInterval(kCompletionDelay).AppendCallback([this] { InvokeAnimationComplete(); });
    // Kept so that OnDestroy can stop a completion that is still waiting.
    _completionCall = call;
}

void RewardsTabBaseBehaviour::InvokeAnimationComplete() {
    // Dropped before the action runs, because the action may lead to this view's removal and
    // OnDestroy should then find no call to kill.
    _completionCall = nullptr;
    if (AnimationFinishedAction) AnimationFinishedAction();
}

void RewardsTabBaseBehaviour::OnDestroy() {
    // Cleared first, so nothing stopped below can still report an end.
    AnimationFinishedAction = nullptr;
    CleanTweens();
    if (_completionCall) _completionCall->Kill();
    _completionCall = nullptr;
    _listControlledAnimators.clear();
    _transformRightProgress = nullptr;
    _txtRightLvl = _txtRightProgress = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the shared pieces ----

namespace RewardsTabParts {

std::string FormatScore(long long value) {
    return Shop::ShopNumberFormat::Grouped(value);
}

// Reads back what FormatScore writes, which lets CountUp start from a text already on screen.
// Empty when the text isn't a number.
std::optional<long long> ReadNumber(std::string_view text) {
    return Shop::ShopNumberFormat::ParseGrouped(text);
}

void ShowRoundSummary(Platform::UI::Text* score, Platform::UI::Text* bingos, Platform::UI::Text* daubs,
                      std::optional<long long> scoreValue, std::int32_t bingosValue, std::int32_t daubsValue) {
    // A score without a value leaves the text as it is. Only the score is grouped; the other two
    // are plain digits.
    if (score && scoreValue) score->SetText(FormatScore(*scoreValue));
    if (bingos) bingos->SetText(std::to_string(bingosValue));
    if (daubs) daubs->SetText(std::to_string(daubsValue));
}

// Returns null when the root, the league code, its asset or its template is missing, so a league
// without an icon just shows none.
std::shared_ptr<Platform::SceneObject> PlaceLeagueIcon(const Engine::UI::UIComponentMediatorBase& mediator,
                                                       Platform::SceneObject* root, const std::string& leagueCode) {
    if (!root || leagueCode.empty()) return nullptr;
    const auto icons = Assets::RewardsIconsAssetConfig::GetAssetsByLeague();
    // Points into the local `icons`, which therefore has to outlive its use.
    const auto* const* asset = icons.Find(leagueCode);
    if (!asset || !*asset) return nullptr;
    const auto view = mediator.TryGetTemplate(*asset);
    if (!view) return nullptr;
    auto icon = Platform::UI::Instantiate(root->GetEngine(), view, root);
    if (!icon) return nullptr;
    // Placed invisible, so that a caller can bring it in with FadeAllChildren, which picks its
    // graphics by the same walk.
    for (const auto& graphic : ActiveGraphics(*icon)) graphic->SetAlpha(0);
    return icon;
}

const std::vector<RewardPicture>& RewardPictures() {
    // Credits are tickets the quests pay, so they show the tickets' picture.
    static const std::vector<RewardPicture> pictures{
        {"tickets", "Reward_tickets"},         {"credits", "Reward_tickets"},
        {"single_daub", "Reward_single_daub"}, {"double_daub", "Reward_double_daub"},
        {"double_xp", "Reward_double_xp"},     {"double_payout", "Reward_double_payout"},
        {"gift_box", "Reward_gift_box"},       {"instant_win", "Reward_instant_win"},
    };
    // The list is static, so the views RewardPictureOf returns into it stay valid after the call.
    return pictures;
}

// Compares the whole name, case included: "credits" gives "Reward_tickets", and an unlisted name
// gives nothing.
std::optional<std::string_view> RewardPictureOf(std::string_view reward) {
    for (const auto& picture : RewardPictures())
        if (picture.Reward == reward) return picture.Sprite;
    return std::nullopt;
}

std::vector<BoosterElement> FindBoosterElements(const Platform::SceneObject* root,
                                                const std::vector<std::string>& names) {
    std::vector<BoosterElement> elements;
    if (!root) return elements;
    for (const auto& name : names) {
        auto row = root->Find(name);
        // Missing rows are left out, so the result can be shorter than `names` and its indices
        // needn't match.
        if (!row) continue;
        BoosterElement element;
        element.Root = row;
        const auto part = [&](const char* child) { return row->Find(child); };
        if (auto o = part("Name")) element.Name = o->GetComponent<Platform::UI::Text>();
        if (auto o = part("Icon")) element.Icon = o->GetComponent<Platform::UI::Image>();
        if (const auto picture = RewardPictureOf(name); picture && element.Icon) {
            element.Icon->SetSprite(std::string(*picture));
            // Resets the tint to white but keeps the alpha, so an icon hidden for a later fade
            // stays hidden.
            element.Icon->SetColor({1, 1, 1, element.Icon->GetColor().a});
        }
        if (auto o = part("Amount")) element.Amount = o->GetComponent<Platform::UI::Text>();
        if (auto o = part("Position")) element.Position = Platform::UI::RectOf(*o);
        if (auto o = part("Scaler")) element.Scaler = o->GetComponent<Platform::Scene::Transform>();
        elements.push_back(std::move(element));
    }
    return elements;
}

// Turns the markers' world positions into the space of the flyer's parent, where the path runs.
// They are read at this call, so markers that move later don't bend the path. Null when no flyer
// or no usable point is left.
Platform::UI::TweenPtr PathFlight(Platform::SceneObject* flyer,
                                  const std::vector<std::shared_ptr<Platform::SceneObject>>& markers,
                                  double duration) {
    if (!flyer || markers.empty()) return nullptr;
    auto transform = flyer->GetComponent<Platform::Scene::Transform>();
    if (!transform) return nullptr;
    const auto* parent = transform->ParentTransform();
    std::vector<Platform::Scene::Vector3> points;
    for (const auto& marker : markers) {
        const auto* at = marker ? marker->GetComponent<Platform::Scene::Transform>().get() : nullptr;
        if (!at) continue;
        Platform::Scene::Vector3 local = at->Position();
        // A position that can't be converted is skipped, as a point in the wrong space would send
        // the flyer astray.
        if (parent && !parent->InverseTransformPoint(at->Position(), local)) continue;
        points.push_back(local);
    }
    if (points.empty()) return nullptr;
    return Platform::UI::Tweens::PathTo(*transform, std::move(points), duration, 10);
}

// Raises the shown number steadily to `to`. The tween holds the text weakly, so a count still
// under way doesn't keep a removed text alive. Without a format the numbers are grouped as scores.
Platform::UI::TweenPtr CountUp(const std::shared_ptr<Platform::UI::Text>& text, long long to, double duration,
                               std::function<std::string(long long)> format) {
    if (!text || !text->GetEngine()) return nullptr;
    if (!format) format = FormatScore;
    std::weak_ptr<Platform::UI::Text> weak = text;
    auto from = std::make_shared<long long>(0);
    // The start is read when the count begins, from what the text shows then.
    auto count = Platform::UI::Tweens::To(
        *text->GetEngine(),
        [weak, from] {
            // A text that isn't a number starts the count from 0.
            if (auto shown = weak.lock()) *from = ReadNumber(shown->Content()).value_or(0);
            return 0.0f;
        },
        [weak, from, to, format](float fraction) {
            auto shown = weak.lock();
            if (!shown || !shown->IsAlive()) return;
            // From 100 to 350, a fraction of 0.5 gives 225. Steps in between are rounded down, and
            // the last one writes `to` itself, so rounding can't leave the count one short.
            const double at = static_cast<double>(*from) + static_cast<double>(to - *from) * fraction;
            shown->SetText(format(fraction >= 1.0f ? to : static_cast<long long>(std::floor(at))));
        },
        1.0f, duration);
    count->SetEase(Platform::UI::Ease::Linear);
    if (text->Object()) count->SetTarget(text->Object()->shared_from_this());
    return count;
}

// Returns a list of its own, so a caller may shorten it, as the quests tab does with its path,
// without changing the object's children.
std::vector<std::shared_ptr<Platform::SceneObject>> ChildrenOf(const std::shared_ptr<Platform::SceneObject>& root) {
    if (!root) return {};
    return root->Children();
}

}  // namespace RewardsTabParts

}  // namespace Project::UI
