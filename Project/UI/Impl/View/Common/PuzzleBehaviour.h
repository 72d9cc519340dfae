#pragma once
// The collection puzzle: a dark picture with the collected pieces in colour over it. The pieces'
// shapes (each a texture the size of the whole picture) are merged into one mask texture through
// which the coloured picture shows. The view redraws the mask only when the collected mask
// changes, creates its two pictures on first use, and owns them and the merged texture.
//
// Templates: "PuzzleComponentsBehaviour" with parts "component0", "component1", ... (each with a
// RawImage holding its shape). PuzzleBehaviour (a base: the collection panel, the active
// collection popup and the profile tab derive from it) with parts "textFieldProgress" (a Text
// with a Localize whose term uses {AMOUNT} and {MAX}), "puzzleGrid", "puzzleMask" (a RawImage
// and a Mask), "puzzleContainer" and "puzzleComponents".
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Project::UI {

class PuzzleComponentsBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "PuzzleComponentsBehaviour";

    std::int32_t ComponentsCount();
    const std::vector<std::shared_ptr<Platform::Scene::Texture2D>>& Textures();
    // Null at or beyond the count (or below 0), and for a piece without a texture.
    std::shared_ptr<Platform::Scene::Texture2D> GetComponentTextureAt(std::int32_t index);
    // A copy of piece `index` under the container; null at or beyond the count.
    std::shared_ptr<Platform::UI::RectTransform> GetNewComponentTransformAt(
        std::int32_t index, Platform::UI::RectTransform& container);
    // Tests and code-made puzzles: the piece objects (validation runs again on the next use).
    void SetComponents(std::vector<std::shared_ptr<Platform::SceneObject>> components);

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    void Validate();
    std::vector<std::shared_ptr<Platform::SceneObject>> _components;
    std::int32_t _componentsCount = 0;
    std::vector<std::shared_ptr<Platform::Scene::Texture2D>> _textures;
    bool _valid = false;
};

class PuzzleBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    // Pieces beyond this index cannot be marked in the 64-bit mask and are never collected.
    static constexpr std::int32_t kMaskBits = 64;

    const std::shared_ptr<Platform::UI::RectTransform>& PuzzleContainerTransform() const {
        return _puzzleContainerTransform;
    }
    void ShowPuzzle(std::int64_t collectedItemsMask,
                    std::shared_ptr<Platform::Scene::Texture2D> activeTexture,
                    std::shared_ptr<Platform::Scene::Texture2D> inactiveTexture);
    // The caption's AMOUNT and MAX, re-localized at once.
    void SetProgress(std::int64_t collectedItems, std::int64_t totalItems);
    void SetPuzzleGridActive(bool value);

    // Read by tests and subclasses.
    const std::shared_ptr<Platform::SceneObject>& ActiveImage() const { return _activeImage; }
    const std::shared_ptr<Platform::SceneObject>& InactiveImage() const { return _inactiveImage; }
    const std::shared_ptr<Platform::SceneObject>& PuzzleMask() const { return _puzzleMask; }
    std::int64_t CollectedItemsMask() const { return _collectedItemsMask; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    void PlacePicture(std::shared_ptr<Platform::SceneObject>& slot, const std::string& name,
                      const std::shared_ptr<Platform::Scene::Texture2D>& texture,
                      Platform::UI::RectTransform& container);
    void ClearMaskTexture();
    PuzzleComponentsBehaviour* Components();

    std::shared_ptr<Platform::UI::Text> _textFieldProgress;
    std::shared_ptr<Platform::UI::Localize> _locParamsFieldProgress;
    std::shared_ptr<Platform::SceneObject> _puzzleGrid;
    std::shared_ptr<Platform::SceneObject> _puzzleMask;
    std::shared_ptr<Platform::UI::RectTransform> _puzzleContainerTransform;
    std::shared_ptr<PuzzleComponentsBehaviour> _puzzleComponents;
    std::shared_ptr<Platform::SceneObject> _puzzleComponentsObject;
    std::shared_ptr<Platform::SceneObject> _activeImage;
    std::shared_ptr<Platform::SceneObject> _inactiveImage;
    std::int64_t _collectedItemsMask = 0;
};

}  // namespace Project::UI
