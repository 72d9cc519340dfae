#pragma once
// The UI animation kit: named, animated UI elements in the kit's root container, shown and hidden
// by name through one manager per engine.
//
// An element's in and out animations (move, scale, fade, each with a duration, a delay and an
// ease) play together on the engine's tweens; the in-finished (out-finished) event comes once, in
// the frame the longest one ends. Instant show and hide put the end state at once and raise the
// finished event at once. Hiding deactivates the element at the end when DeactivateOnHide is set.
//
// Shared names: registering an element under a name that a registered element already has puts
// the new one in front: Show and Hide by name act on the most recently registered element of
// that name that is still alive; unregistering it brings the earlier one back.
//
//     auto element = panel->AddComponent<Platform::UI::AnimatedElement>();
//     element->ElementName = "Popup";
//     element->InAnimations.push_back(Platform::UI::ElementAnimation::Fade(0.3));
//     Platform::UI::AnimationKit::Of(engine).Show("Popup");
#include "Platform/UI/Core/CanvasScale.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

struct ElementAnimation {
    enum class Kind { Move, Scale, Fade };
    Kind kind = Kind::Fade;
    double duration = 0.3;
    double delay = 0;
    Ease ease = Scene::kDefaultEase;
    // Move: the offset from the resting position where an in animation starts (an out animation
    // ends). Scale: the scale an in animation starts from (an out animation ends at).
    // Fade: the alpha an in animation starts from (an out animation ends at).
    Vector2 offset;
    Vector3 scale;
    float alpha = 0;

    static ElementAnimation Fade(double duration, double delay = 0, Ease ease = Scene::kDefaultEase,
                                 float alpha = 0) {
        ElementAnimation a;
        a.kind = Kind::Fade, a.duration = duration, a.delay = delay, a.ease = ease;
        a.alpha = alpha;
        return a;
    }
    static ElementAnimation Move(double duration, Vector2 offset, double delay = 0,
                                 Ease ease = Scene::kDefaultEase) {
        ElementAnimation a;
        a.kind = Kind::Move, a.duration = duration, a.delay = delay, a.ease = ease;
        a.offset = offset;
        return a;
    }
    static ElementAnimation Scale(double duration, Vector3 scale, double delay = 0,
                                  Ease ease = Scene::kDefaultEase) {
        ElementAnimation a;
        a.kind = Kind::Scale, a.duration = duration, a.delay = delay, a.ease = ease;
        a.scale = scale;
        return a;
    }
};

class AnimatedElement : public Component {
public:
    std::string ElementName;
    std::vector<ElementAnimation> InAnimations;
    std::vector<ElementAnimation> OutAnimations;
    bool AnimateAtStart = false;
    bool AutoRegister = true;
    bool UseAnimationFinishedEvents = true;
    bool DeactivateOnHide = true;
    bool UseCustomStartScale = false;
    Vector3 CustomStartScale{1, 1, 1};
    bool UseCustomStartPosition = false;
    Vector2 CustomStartPosition;
    // The anchored position it shows at (read from its rect when first registered).
    Vector2 RestingPosition;
    Vector3 RestingScale{1, 1, 1};

    bool HasInAnimations() const { return !InAnimations.empty(); }
    bool HasOutAnimations() const { return !OutAnimations.empty(); }
    bool IsVisible() const { return _visible; }
    bool IsAnimating() const { return _running && _running->IsActive(); }

    void Show();
    void Hide();
    void ShowInstant();
    void HideInstant();

    Event<> InFinished;
    Event<> OutFinished;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Play(bool in);
    void Finish(bool in);
    void Stop();
    std::shared_ptr<CanvasGroup> Group();
    TweenPtr _running;
    bool _visible = true;
    bool _restingRead = false;
};

// The kit's root container: spans the screen in layout units of the current screen class and
// scales them to pixels (CanvasScale), following every screen change and class change at once.
class KitRoot : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fit();
    std::uint64_t _listener = 0;
    std::uint64_t _scaleListener = 0;
};

class AnimationKit {
public:
    explicit AnimationKit(GameEngine& engine) : _engine(&engine) {}
    static AnimationKit& Of(GameEngine& engine) { return engine.Service<AnimationKit>(); }

    void Register(const std::shared_ptr<AnimatedElement>& element);
    void Unregister(const AnimatedElement& element);
    bool IsRegistered(const AnimatedElement& element) const;
    // The element shown and hidden under this name (see the shared-name rule); null when none.
    std::shared_ptr<AnimatedElement> Find(std::string_view name) const;
    // False (with a console warning) when no element has this name.
    bool Show(std::string_view name);
    bool Hide(std::string_view name);

    std::shared_ptr<SceneObject> RootContainer() const { return _root.lock(); }
    void SetRootContainer(const std::shared_ptr<SceneObject>& root) { _root = root; }

private:
    GameEngine* _engine;
    std::vector<std::weak_ptr<AnimatedElement>> _elements;
    std::weak_ptr<SceneObject> _root;
};

}  // namespace Platform::UI
