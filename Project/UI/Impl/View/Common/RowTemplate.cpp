/*
 * Measures a row template by instantiating it under the parent, reading the copy's size and
 * destroying the copy, so each call costs one instantiation.
 */
#include "Project/UI/Impl/View/Common/RowTemplate.h"

#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"

namespace Project::UI {

Platform::Scene::Vector2 MeasureRowTemplate(const Engine::UI::ViewTemplate& row,
                                            Platform::SceneObject* parent) {
    if (!row || !parent) return {};
    auto copy = Platform::UI::Instantiate(parent->GetEngine(), row, parent);
    if (!copy) return {};
    const auto rect = Platform::UI::RectOf(*copy);
    // A copy without a rect measures as zero.
    const Platform::Scene::Vector2 size = rect ? rect->Size() : Platform::Scene::Vector2{};
    copy->SetActive(false);
    copy->Destroy();
    return size;
}

}  // namespace Project::UI
