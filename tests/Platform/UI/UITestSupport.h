#pragma once
// A small fixture for the UI toolkit's tests: an engine on the virtual clock with a 1280x720
// screen, and helpers to make elements and to click and drag through the input system.
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace UITestSupport {

inline constexpr double kFrame = 1.0 / 64;  // a binary fraction, so sums of frames stay exact

class UITest : public ::testing::Test {
protected:
    Platform::GameEngine engine;

    void Frames(int count) { engine.StepFrames(count, kFrame); }

    // An element under `parent` (null: the top level) of this size at this anchored position.
    std::shared_ptr<Platform::SceneObject> Element(Platform::SceneObject* parent, const std::string& name,
                                                   Platform::UI::Vector2 size,
                                                   Platform::UI::Vector2 at = {}) {
        auto object = Platform::UI::CreateElement(engine, parent, name);
        auto rect = Platform::UI::RectOf(*object);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return object;
    }
    // A hit-taking element (an image).
    std::shared_ptr<Platform::SceneObject> Panel(Platform::SceneObject* parent, const std::string& name,
                                                 Platform::UI::Vector2 size, Platform::UI::Vector2 at = {}) {
        auto object = Element(parent, name, size, at);
        object->AddComponent<Platform::UI::Image>();
        return object;
    }
    Platform::UI::InputSystem& Input() { return Platform::UI::InputSystem::Of(engine); }
    // Press in one frame, release in the next.
    void Click(Platform::UI::Vector2 at) {
        Input().PointerMove(at);
        Input().PointerDown(at);
        Frames(1);
        Input().PointerUp(at);
        Frames(1);
    }
};

}  // namespace UITestSupport
