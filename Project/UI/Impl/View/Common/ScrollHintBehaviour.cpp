#include "Project/UI/Impl/View/Common/ScrollHintBehaviour.h"

#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Widgets/Widgets.h"

namespace Project::UI {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<ScrollHintBehaviour>(ScrollHintBehaviour::ClassName);
    return true;
}();

// Content shorter than this past the viewport counts as fitting.
constexpr float kSlack = 1;
// The ends of the normalized position count as reached this close to them.
constexpr float kEnd = 0.01f;

void Show(const std::shared_ptr<Platform::SceneObject>& mark, bool shown) {
    if (mark && mark->IsActiveSelf() != shown) mark->SetActive(shown);
}
}  // namespace

void ScrollHintBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    More = parts.Object("more");
    Less = parts.Object("less");
}

void ScrollHintBehaviour::LateUpdate() {
    auto* object = Object();
    const auto scroll = object ? object->GetComponent<Platform::UI::ScrollRect>() : nullptr;
    const auto content = scroll ? scroll->Content.lock() : nullptr;
    auto viewport = scroll ? scroll->Viewport.lock() : nullptr;
    if (!viewport && object) viewport = Platform::UI::RectOf(*object);
    if (!content || !viewport) {
        Show(More, false);
        Show(Less, false);
        return;
    }
    const auto c = content->Size(), v = viewport->Size();
    const auto at = scroll->NormalizedPosition();
    bool more = false, less = false;
    if (scroll->Horizontal && c.x > v.x + kSlack) {
        more = at.x < 1 - kEnd;
        less = at.x > kEnd;
    } else if (scroll->Vertical && c.y > v.y + kSlack) {
        // 1 is the top, where a list starts.
        more = at.y > kEnd;
        less = at.y < 1 - kEnd;
    }
    Show(More, more);
    Show(Less, less);
}

}  // namespace Project::UI
