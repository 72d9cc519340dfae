#pragma once
// The size of a list row before the list lays its rows out: the scroll lists of the profile, the
// gift center and the friend picker measure their row template once, under the list's root.
#include "Engine/UI/API/UIConfigs.h"
#include "Platform/Engine/SceneObject.h"

namespace Project::UI {

// The size a row template's copy takes under `parent` (its variant for the screen class
// applied); zero without a template.
Platform::Scene::Vector2 MeasureRowTemplate(const Engine::UI::ViewTemplate& row,
                                            Platform::SceneObject* parent);

}  // namespace Project::UI
