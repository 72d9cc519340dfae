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

    // The code-made shapes: piece `index` of a kGridColumns x kGridRows grid, a width x height
    // texture opaque white on its cell (the top row first) and clear elsewhere; made once per
    // size and shared.
    static constexpr int kGridColumns = 6;
    static constexpr int kGridRows = 4;
    static std::shared_ptr<Platform::Scene::Texture2D> GridPieceTexture(int index, int width, int height);
    // Each child of `pieces` whose RawImage has no texture gets the grid shape of its place (and
    // its Mask, when it has one, the same shape). Call before the piece list is first used.
    static void GiveGridShapes(const Platform::SceneObject& pieces, int width, int height);

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    void Validate();
    std::vector<std::shared_ptr<Platform::SceneObject>> _components;
    std::int32_t _componentsCount = 0;
    std::vector<std::shared_ptr<Platform::Scene::Texture2D>> _textures;
    bool _valid = false;
};

// The puzzle's pictures, for views of any base: the container, the grid, the mask and the piece
// list read from the parts, the two pictures made on first use, and the merged mask texture.
// PuzzleBehaviour holds one; a view with another base (the rewards popup's collection tab) holds
// its own.
class PuzzlePicture {
public:
    // Pieces beyond this index cannot be marked in the 64-bit mask and are never collected.
    static constexpr std::int32_t kMaskBits = 64;

    // "puzzleGrid", "puzzleMask", "puzzleContainer", "puzzleComponents".
    void Wire(const Platform::UI::PartBinder& parts);
    // The black picture fills the container; when the mask changed, the collected pieces' shapes
    // are merged into the mask's texture (none: the mask hidden and the colour removed) and the
    // coloured picture shows through it.
    void ShowPuzzle(std::int64_t collectedItemsMask, std::shared_ptr<Platform::Scene::Texture2D> activeTexture,
                    std::shared_ptr<Platform::Scene::Texture2D> inactiveTexture);
    // `slot` (made as `name` with a RawImage when missing) shows `texture`; when it was not
    // showing it already, it becomes the first child of `container`, stretched over it.
    static void PlacePicture(std::shared_ptr<Platform::SceneObject>& slot, const std::string& name,
                             const std::shared_ptr<Platform::Scene::Texture2D>& texture,
                             Platform::UI::RectTransform& container);
    // Stretches a picture over its parent at scale 1, so it keeps the parent's size through
    // every re-layout instead of the size the parent had when it was placed.
    static void StretchOverParent(Platform::UI::RectTransform& picture);
    // The mask's merged texture cleared (the mask object kept).
    void ClearMaskTexture();
    // Destroys the two pictures, clears the merged texture and forgets the parts' pieces.
    void Release();
    // Found on first use: the piece list's behaviour is made after the view's (parents first).
    PuzzleComponentsBehaviour* Components();

    const std::shared_ptr<Platform::UI::RectTransform>& Container() const { return _puzzleContainerTransform; }
    const std::shared_ptr<Platform::SceneObject>& Grid() const { return _puzzleGrid; }
    const std::shared_ptr<Platform::SceneObject>& Mask() const { return _puzzleMask; }
    std::shared_ptr<Platform::SceneObject>& ActiveImage() { return _activeImage; }
    std::shared_ptr<Platform::SceneObject>& InactiveImage() { return _inactiveImage; }
    const std::shared_ptr<Platform::SceneObject>& ActiveImage() const { return _activeImage; }
    const std::shared_ptr<Platform::SceneObject>& InactiveImage() const { return _inactiveImage; }
    std::int64_t CollectedItemsMask() const { return _collectedItemsMask; }

private:
    std::shared_ptr<Platform::SceneObject> _puzzleGrid;
    std::shared_ptr<Platform::SceneObject> _puzzleMask;
    std::shared_ptr<Platform::UI::RectTransform> _puzzleContainerTransform;
    std::shared_ptr<PuzzleComponentsBehaviour> _puzzleComponents;
    std::shared_ptr<Platform::SceneObject> _puzzleComponentsObject;
    std::shared_ptr<Platform::SceneObject> _activeImage;
    std::shared_ptr<Platform::SceneObject> _inactiveImage;
    std::int64_t _collectedItemsMask = 0;
};

class PuzzleBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr std::int32_t kMaskBits = PuzzlePicture::kMaskBits;

    const std::shared_ptr<Platform::UI::RectTransform>& PuzzleContainerTransform() const {
        return _puzzle.Container();
    }
    void ShowPuzzle(std::int64_t collectedItemsMask,
                    std::shared_ptr<Platform::Scene::Texture2D> activeTexture,
                    std::shared_ptr<Platform::Scene::Texture2D> inactiveTexture) {
        _puzzle.ShowPuzzle(collectedItemsMask, std::move(activeTexture), std::move(inactiveTexture));
    }
    // The caption's AMOUNT and MAX, re-localized at once.
    void SetProgress(std::int64_t collectedItems, std::int64_t totalItems);
    void SetPuzzleGridActive(bool value);

    // Read by tests and subclasses.
    const std::shared_ptr<Platform::SceneObject>& ActiveImage() const { return _puzzle.ActiveImage(); }
    const std::shared_ptr<Platform::SceneObject>& InactiveImage() const { return _puzzle.InactiveImage(); }
    const std::shared_ptr<Platform::SceneObject>& PuzzleMask() const { return _puzzle.Mask(); }
    std::int64_t CollectedItemsMask() const { return _puzzle.CollectedItemsMask(); }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Text> _textFieldProgress;
    std::shared_ptr<Platform::UI::Localize> _locParamsFieldProgress;
    PuzzlePicture _puzzle;
};

}  // namespace Project::UI
