#pragma once
// Marks on a scrolling row or list that show it scrolls: "more" while content lies past the
// viewport's far end (right, or bottom), "less" while some lies before its start (left, or top).
// A row that fits shows neither. The marks follow the content each frame, drags and size
// changes alike.
//
// Template: behaviour "ScrollHintBehaviour" on the object with the scroll rect, with the parts
// "more" and "less" (either may be left out), e.g. an arrow at each end of the viewport.
#include "Platform/UI/Template/Template.h"

#include <memory>

namespace Platform {
class SceneObject;
}

namespace Project::UI {

class ScrollHintBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "ScrollHintBehaviour";

    std::shared_ptr<Platform::SceneObject> More, Less;

    void WireParts(const Platform::UI::PartBinder& parts) override;
    void LateUpdate() override;
};

}  // namespace Project::UI
