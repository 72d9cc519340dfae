/*
 * Runs the show and hide animations of UI elements, fits their root container to the screen, and
 * finds elements by name. A call by name goes through the manager's lookup to the element, which
 * turns its list of animations into one tween sequence and raises its finished event when that
 * sequence completes. An element reads its resting position and scale as it wakes, since these are
 * the values its in animations end at. The manager holds weak pointers, so it keeps no element
 * alive.
 */
#include "Platform/UI/Kit/AnimationKit.h"

#include "Platform/Console/Console.h"

#include <algorithm>

namespace Platform::UI {

// --- element ---

void AnimatedElement::Awake() {
    // The object's name is only the fallback: a name set while the object still sleeps is kept.
    if (ElementName.empty()) ElementName = Object()->Name();
    // The pose is read once. Without the flag, a pose changed by a running tween could later be
    // taken for the resting one.
    if (auto rect = Object() ? RectOf(*Object()) : nullptr; rect && !_restingRead) {
        RestingPosition = rect->AnchoredPosition();
        RestingScale = rect->LocalScale;
        _restingRead = true;
    }
    // With AutoRegister off, showing or hiding by name cannot reach this element until other code
    // registers it.
    if (AutoRegister)
        AnimationKit::Of(*GetEngine())
            .Register(std::static_pointer_cast<AnimatedElement>(shared_from_this()));
}

void AnimatedElement::Start() {
    if (AnimateAtStart) Show();
}

void AnimatedElement::OnDestroy() {
    Stop();
    if (auto* engine = GetEngine()) AnimationKit::Of(*engine).Unregister(*this);
}

// Looks for an existing group first, so repeated fades drive the same alpha instead of adding a
// group each time.
std::shared_ptr<CanvasGroup> AnimatedElement::Group() {
    auto group = Object()->GetComponent<CanvasGroup>();
    return group ? group : Object()->AddComponent<CanvasGroup>();
}

void AnimatedElement::Stop() {
    if (_running) _running->Kill(false);
    _running = nullptr;
}

void AnimatedElement::Show() {
    if (!Object() || !IsAlive()) return;
    Play(true);
}

void AnimatedElement::Hide() {
    if (!Object() || !IsAlive()) return;
    Play(false);
}

// Runs one direction after cancelling whatever was running. The animations overlap in a single
// sequence that completes with the one ending last: a 0.3 s fade with no delay and a 0.5 s move
// delayed by 0.1 s finish together at 0.6 s.
void AnimatedElement::Play(bool in) {
    Stop();
    auto* object = Object();
    auto rect = RectOf(*object);
    // Must come before the early exit below, because Finish never activates the object.
    if (in) object->SetActive(true);
    // Set at the start, so IsVisible is already false while the out animation still plays.
    _visible = in;
    auto& animations = in ? InAnimations : OutAnimations;
    // With nothing to play, or no rect, the finished event comes within this same call.
    if (animations.empty() || !rect) {
        Finish(in);
        return;
    }
    auto& tweens = TweenManager::Of(*GetEngine());
    auto sequence = tweens.Sequence();
    sequence->SetTarget(object->shared_from_this());
    for (const auto& a : animations) {
        TweenPtr tween;
        switch (a.kind) {
            case ElementAnimation::Kind::Move: {
                // With rest at (0, 0) and an offset of (0, -200), showing runs from (0, -200) to
                // (0, 0). Hiding sets no start value, so a hide that interrupts a show carries on
                // from where the show had got to.
                const Vector2 away = RestingPosition + a.offset;
                if (in) {
                    // The start pose is written now and not after the delay, so a delayed element
                    // does not appear at rest first.
                    rect->SetAnchoredPosition(UseCustomStartPosition ? CustomStartPosition : away);
                    tween = Tweens::AnchorMoveTo(*rect, RestingPosition, a.duration);
                } else {
                    tween = Tweens::AnchorMoveTo(*rect, away, a.duration);
                }
                break;
            }
            case ElementAnimation::Kind::Scale:
                if (in) {
                    rect->SetLocalScale(UseCustomStartScale ? CustomStartScale : a.scale);
                    tween = Tweens::ScaleTo(*rect, RestingScale, a.duration);
                } else {
                    tween = Tweens::ScaleTo(*rect, a.scale, a.duration);
                }
                break;
            case ElementAnimation::Kind::Fade: {
                auto group = Group();
                // A fade in ends at full alpha, whatever alpha the group had before.
                if (in) group->SetAlpha(a.alpha);
                tween = Tweens::FadeTo(*group, in ? 1.0f : a.alpha, a.duration);
                break;
            }
        }
        tween->SetEase(a.ease);
        sequence->Insert(a.delay, tween);
    }
    // The sequence is held by this element, so a strong pointer in its callback would make the two
    // keep each other alive.
    std::weak_ptr<AnimatedElement> self = std::static_pointer_cast<AnimatedElement>(shared_from_this());
    sequence->OnComplete([self, in] {
        if (auto element = self.lock(); element && element->IsAlive()) {
            // Cleared before Finish: a listener may call Show or Hide, and clearing afterwards
            // would drop the sequence it had just started.
            element->_running = nullptr;
            element->Finish(in);
        }
    });
    _running = sequence;
}

void AnimatedElement::Finish(bool in) {
    // Keeps the element alive through the event, as a listener may let go of the last other
    // reference.
    const auto keep = shared_from_this();
    // Comes before the event, so a listener that shows the element again is not undone by a late
    // deactivation.
    if (!in && DeactivateOnHide && Object()) Object()->SetActive(false);
    if (in)
        InFinished.Invoke();
    else
        OutFinished.Invoke();
}

void AnimatedElement::ShowInstant() {
    if (!Object() || !IsAlive()) return;
    Stop();
    Object()->SetActive(true);
    _visible = true;
    if (auto rect = RectOf(*Object())) {
        rect->SetAnchoredPosition(RestingPosition);
        rect->SetLocalScale(RestingScale);
    }
    // Asks for the group without creating one, so elements that never fade do not gain it here.
    if (auto group = Object()->GetComponent<CanvasGroup>()) group->SetAlpha(1);
    Finish(true);
}

void AnimatedElement::HideInstant() {
    if (!Object() || !IsAlive()) return;
    Stop();
    _visible = false;
    for (const auto& a : OutAnimations)
        if (a.kind == ElementAnimation::Kind::Fade) Group()->SetAlpha(a.alpha);
    Finish(false);
}

// --- root ---

void KitRoot::Awake() {
    auto& kit = AnimationKit::Of(*GetEngine());
    kit.SetRootContainer(Object()->shared_from_this());
    // The listeners are stored in engine services, so they hold the root weakly and do not extend
    // its life.
    std::weak_ptr<KitRoot> self = std::static_pointer_cast<KitRoot>(shared_from_this());
    const auto fit = [self] {
        if (auto root = self.lock(); root && root->IsAlive()) root->Fit();
    };
    _listener = Screen::Of(*GetEngine()).AddChangedListener([fit](const Device::ScreenInfo&) { fit(); });
    _scaleListener = CanvasScale::Of(*GetEngine()).AddChangedListener(fit);
    Fit();
}

void KitRoot::OnDestroy() {
    if (auto* engine = GetEngine()) {
        Screen::Of(*engine).RemoveChangedListener(_listener);
        CanvasScale::Of(*engine).RemoveChangedListener(_scaleListener);
    }
}

void KitRoot::Fit() {
    auto rect = RectOf(*Object());
    if (!rect) return;
    const auto& screen = Screen::Of(*GetEngine());
    const auto& scale = CanvasScale::Of(*GetEngine());
    const auto& layout = scale.Layout();
    const float factor = scale.Factor();
    const Vector2 pixels{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    // The root spans the screen less the safe margins, in layout units; its scale turns them
    // back into pixels, so world units stay screen pixels.
    const Vector2 size{std::max(1.0f, pixels.x / factor - layout.safeLeft - layout.safeRight),
                       std::max(1.0f, pixels.y / factor - layout.safeTop - layout.safeBottom)};
    // Cutting a margin on one side moves the centre by half of it. On a 1920 by 1080 screen with
    // factor 2 and a top margin of 40 units, the size is 960 by 500 units and the shift is 40
    // pixels down, which leaves the top 80 pixels free.
    const Vector2 shift{(layout.safeLeft - layout.safeRight) / 2 * factor,
                        (layout.safeBottom - layout.safeTop) / 2 * factor};
    rect->SetLocalScale({factor, factor, 1});
    if (rect->ParentRect()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(shift);
    } else {
        // At the top (or under a plain object): centred on the screen.
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetPosition({pixels.x / 2 + shift.x, pixels.y / 2 + shift.y, 0});
    }
}

// --- manager ---

void AnimationKit::Register(const std::shared_ptr<AnimatedElement>& element) {
    // Registering an element again changes nothing, so it does not move in front of others with
    // its name.
    if (!element || IsRegistered(*element)) return;
    std::erase_if(_elements, [](const auto& w) { return w.expired(); });
    _elements.push_back(element);
}

void AnimationKit::Unregister(const AnimatedElement& element) {
    std::erase_if(_elements, [&](const auto& w) {
        auto e = w.lock();
        return !e || e.get() == &element;
    });
}

bool AnimationKit::IsRegistered(const AnimatedElement& element) const {
    // An expired entry locks to null and so never equals the element's address.
    return std::any_of(_elements.begin(), _elements.end(),
                       [&](const auto& w) { return w.lock().get() == &element; });
}

std::shared_ptr<AnimatedElement> AnimationKit::Find(std::string_view name) const {
    // Searches from the newest entry back. The current ElementName is compared, so a rename after
    // registration takes effect at once.
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it)
        if (auto e = it->lock(); e && e->IsAlive() && e->ElementName == name) return e;
    return nullptr;
}

bool AnimationKit::Show(std::string_view name) {
    auto element = Find(name);
    if (!element) {
        Console::Warning("The UI animation kit has no element \"" + std::string(name) + "\" to show");
        return false;
    }
    element->Show();
    // True means that the element was found, not that its animation has ended.
    return true;
}

bool AnimationKit::Hide(std::string_view name) {
    auto element = Find(name);
    if (!element) {
        Console::Warning("The UI animation kit has no element \"" + std::string(name) + "\" to hide");
        return false;
    }
    element->Hide();
    return true;
}

}  // namespace Platform::UI
