/*
 * Shows a picture piece by piece: an inactive picture fills the container, and an active one
 * appears through a mask merged from the shapes of the collected pieces. PuzzleComponentsBehaviour
 * holds the pieces and caches their textures, PuzzlePicture builds the mask and both pictures, and
 * PuzzleBehaviour adds the progress text and releases the pictures on destruction. A piece's place
 * in the list is also its bit in the collected mask, so the order of the pieces must not change
 * between the two. ShowPuzzle merges anew only when that mask changes.
 */
#include "Project/UI/Impl/View/Common/PuzzleBehaviour.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Text/Invariant.h"
#include "Project/Utils/API/SceneUtil.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

namespace Project::UI {

using Platform::Scene::Texture2D;

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<PuzzleComponentsBehaviour>(
        PuzzleComponentsBehaviour::ClassName);
    return true;
}();
}  // namespace

// ---- the piece list ----

void PuzzleComponentsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _components.clear();
    for (int i = 0;; ++i) {
        const std::string key = "component" + std::to_string(i);
        // The first missing number ends the list, so pieces must be numbered from 0 without gaps.
        if (!parts.Setting(key)) break;
        _components.push_back(parts.Object(key));
    }
    // Makes the next getter rebuild the textures through Validate.
    _valid = false;
}

void PuzzleComponentsBehaviour::SetComponents(
    std::vector<std::shared_ptr<Platform::SceneObject>> components) {
    _components = std::move(components);
    _valid = false;
}

// Fills the texture cache on first use after the list was set. A piece that gets its texture later
// is not noticed until WireParts or SetComponents runs again, so GiveGridShapes has to come before
// the first getter.
void PuzzleComponentsBehaviour::Validate() {
    if (_valid) return;
    _componentsCount = static_cast<std::int32_t>(_components.size());
    // One slot per piece, null where the piece or its picture is absent, so that an index keeps
    // meaning the same piece.
    _textures.assign(_components.size(), nullptr);
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (!_components[i]) continue;
        if (auto picture = _components[i]->GetComponent<Platform::UI::RawImage>())
            _textures[i] = picture->Texture();
    }
    _valid = true;
}

std::int32_t PuzzleComponentsBehaviour::ComponentsCount() {
    Validate();
    return _componentsCount;
}

// The reference is to the cache itself, whose contents change at the first getter call after a new
// list is set.
const std::vector<std::shared_ptr<Texture2D>>& PuzzleComponentsBehaviour::Textures() {
    Validate();
    return _textures;
}

// Null means either an index out of range or a piece without a texture; ShowPuzzle skips both
// alike.
std::shared_ptr<Texture2D> PuzzleComponentsBehaviour::GetComponentTextureAt(std::int32_t index) {
    Validate();
    if (index < 0 || index >= _componentsCount) return nullptr;
    return _textures[static_cast<std::size_t>(index)];
}

// Copies the piece under the container on each call and leaves the listed piece where it is. The
// caller gets the rect of the new copy.
std::shared_ptr<Platform::UI::RectTransform> PuzzleComponentsBehaviour::GetNewComponentTransformAt(
    std::int32_t index, Platform::UI::RectTransform& container) {
    Validate();
    if (index < 0 || index >= _componentsCount) return nullptr;
    const auto& piece = _components[static_cast<std::size_t>(index)];
    if (!piece || !container.Object()) return nullptr;
    auto copy = Platform::UI::Instantiate(*piece, container.Object());
    return copy ? Platform::UI::RectOf(*copy) : nullptr;
}

// ---- the code-made shapes ----

std::shared_ptr<Texture2D> PuzzleComponentsBehaviour::GridPieceTexture(int index, int width, int height) {
    // The textures are shared by all callers asking for the same index and size, and the map keeps
    // them until the program ends. Writing to a returned texture would therefore change every
    // puzzle that uses it. The lock is held while a texture is made, so two threads do not build
    // the same one.
    static std::mutex mutex;
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Texture2D>> made;
    std::lock_guard lock(mutex);
    auto& slot = made[{index, width, height}];
    if (slot) return slot;
    auto texture = std::make_shared<Texture2D>(width, height, Platform::Scene::TextureFormat::RGBA32, false);
    const int column = index % kGridColumns;
    // Pieces run from the top row down; pixel rows run from the bottom up.
    const int row = kGridRows - 1 - index / kGridColumns;
    // Multiplying before dividing makes one cell's end the next one's start, so cells neither
    // overlap nor leave gaps when the size does not divide evenly. A width of 10 over three
    // columns, for example, would split at 0, 3, 6 and 10.
    const int x0 = column * width / kGridColumns, x1 = (column + 1) * width / kGridColumns;
    const int y0 = row * height / kGridRows, y1 = (row + 1) * height / kGridRows;
    std::vector<Platform::Scene::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // An index past the last grid cell gives a negative row, so y1 is not above 0 and no pixel is
    // written.
    for (int y = std::max(y0, 0); y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = {
                255, 255, 255, 255};
    (void)texture->SetPixels32(pixels);
    texture->Apply(false);
    slot = texture;
    return slot;
}

// Gives a grid shape only to children whose RawImage has no texture yet, and to such a child's
// Mask if that is empty too. Textures set by the template stay.
void PuzzleComponentsBehaviour::GiveGridShapes(const Platform::SceneObject& pieces, int width, int height) {
    int index = 0;
    for (const auto& piece : pieces.Children()) {
        if (auto picture = piece->GetComponent<Platform::UI::RawImage>(); picture && !picture->Texture()) {
            auto shape = GridPieceTexture(index, width, height);
            picture->SetTexture(shape);
            if (auto mask = piece->GetComponent<Platform::UI::Mask>(); mask && !mask->Texture) mask->Texture = shape;
        }
        // Counts every child, also those left alone, so a shape depends on the child's position.
        ++index;
    }
}

// ---- the puzzle's pictures ----

void PuzzlePicture::Wire(const Platform::UI::PartBinder& parts) {
    _puzzleGrid = parts.Object("puzzleGrid");
    _puzzleMask = parts.Object("puzzleMask");
    if (auto container = parts.Object("puzzleContainer"))
        _puzzleContainerTransform = Platform::UI::RectOf(*container);
    _puzzleComponentsObject = parts.Object("puzzleComponents");
}

PuzzleComponentsBehaviour* PuzzlePicture::Components() {
    // A lookup that found nothing is not remembered; the next call tries again.
    if (!_puzzleComponents && _puzzleComponentsObject)
        _puzzleComponents = _puzzleComponentsObject->GetComponent<PuzzleComponentsBehaviour>();
    return _puzzleComponents.get();
}

// Creates the slot's object on first use and reuses it afterwards. The slot is a reference to the
// caller's member, so the new object is kept there for later calls and for Release.
void PuzzlePicture::PlacePicture(std::shared_ptr<Platform::SceneObject>& slot, const std::string& name,
                                 const std::shared_ptr<Texture2D>& texture, Platform::UI::RectTransform& container) {
    if (!slot) {
        slot = Platform::UI::CreateElement(container.Object()->GetEngine(), container.Object(), name);
        slot->AddComponent<Platform::UI::RawImage>();
    }
    auto picture = slot->GetComponent<Platform::UI::RawImage>();
    if (!picture) picture = slot->AddComponent<Platform::UI::RawImage>();
    // The same texture means there is nothing to redraw, and the parent, sibling order and rect
    // are left as they are.
    if (picture->Texture() == texture) return;
    picture->SetTexture(texture);
    // The renderer samples every picture bilinearly; nothing to switch on the texture.
    if (slot->Parent() != container.Object()) (void)slot->SetParent(container.Object());
    slot->SetAsFirstSibling();
    if (auto rect = Platform::UI::RectOf(*slot)) StretchOverParent(*rect);
}

void PuzzlePicture::StretchOverParent(Platform::UI::RectTransform& picture) {
    // With the anchors on the parent's corners and no size delta, the picture has the parent's
    // size and follows it when it changes.
    picture.SetAnchors({0, 0}, {1, 1});
    picture.SetPivot({0.5f, 0.5f});
    picture.SetSizeDelta({0, 0});
    picture.SetAnchoredPosition({0, 0});
    picture.SetLocalScale({1, 1, 1});
}

// The merged texture is held by both the RawImage and the Mask, so both references have to go
// before it can be freed.
void PuzzlePicture::ClearMaskTexture() {
    if (!_puzzleMask) return;
    if (auto picture = _puzzleMask->GetComponent<Platform::UI::RawImage>()) picture->SetTexture(nullptr);
    if (auto mask = _puzzleMask->GetComponent<Platform::UI::Mask>()) mask->Texture = nullptr;
}

void PuzzlePicture::ShowPuzzle(std::int64_t collectedItemsMask, std::shared_ptr<Texture2D> activeTexture,
                               std::shared_ptr<Texture2D> inactiveTexture) {
    if (!_puzzleContainerTransform) {
        Engine::Utils::Log::Warn("The puzzle has no container; nothing is drawn");
        return;
    }
    PlacePicture(_inactiveImage, "InactiveImage", inactiveTexture, *_puzzleContainerTransform);
    auto maskRect = _puzzleMask ? Platform::UI::RectOf(*_puzzleMask) : nullptr;

    // Merging is the costly part and depends only on which pieces are collected, so it is done
    // only for a new mask.
    if (collectedItemsMask != _collectedItemsMask) {
        auto* components = Components();
        const std::int32_t count = components ? components->ComponentsCount() : 0;
        std::vector<std::shared_ptr<Texture2D>> collected;
        collected.reserve(static_cast<std::size_t>(std::clamp(count, 0, kMaskBits)));
        // Unsigned, so that the top bit is shifted like any other instead of being spread as a
        // sign. A mask of 5 (binary 101) collects pieces 0 and 2.
        const auto bits = static_cast<std::uint64_t>(collectedItemsMask);
        for (std::int32_t i = 0; i < count && i < kMaskBits; ++i)
            if ((bits >> i) & 1u)
                if (auto texture = components->GetComponentTextureAt(i))
                    collected.push_back(std::move(texture));
        if (count > kMaskBits)
            Engine::Utils::Log::Warn("The puzzle has {0} pieces; those from {1} on cannot be collected",
                                     count, kMaskBits);

        // Reached with no bit set, and also when none of the set bits has a piece with a texture.
        if (collected.empty()) {
            if (_puzzleMask) _puzzleMask->SetActive(false);
            ClearMaskTexture();
            // The slot is emptied along with the object, so a later collected piece makes
            // PlacePicture create a new one.
            if (_activeImage) _activeImage->Destroy();
            _activeImage = nullptr;
        } else if (_puzzleMask && maskRect) {
            _puzzleMask->SetActive(true);
            auto merged = Utils::TextureUtil::MergeWithEqualSize(collected);
            // The old merged texture goes with the last reference to it.
            if (auto picture = _puzzleMask->GetComponent<Platform::UI::RawImage>())
                picture->SetTexture(merged);
            if (auto mask = _puzzleMask->GetComponent<Platform::UI::Mask>()) mask->Texture = merged;
            PlacePicture(_activeImage, "ActiveImage", activeTexture, *maskRect);
        }
        // Remembered so that the next call with the same mask skips the merge.
        _collectedItemsMask = collectedItemsMask;
    } else if (collectedItemsMask != 0 && maskRect) {
        // The pieces are unchanged, but the active picture may be a different one, so only its
        // texture is exchanged.
        PlacePicture(_activeImage, "ActiveImage", activeTexture, *maskRect);
    }
}

// Destroys both pictures and forgets the pieces. ClearMaskTexture must run before _puzzleMask is
// set to null, since it returns early without one.
void PuzzlePicture::Release() {
    if (_activeImage) _activeImage->Destroy();
    if (_inactiveImage) _inactiveImage->Destroy();
    _activeImage = nullptr;
    _inactiveImage = nullptr;
    ClearMaskTexture();
    _puzzleMask = nullptr;
    _puzzleComponents = nullptr;
    _puzzleComponentsObject = nullptr;
    _collectedItemsMask = 0;
}

// ---- the puzzle ----

void PuzzleBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _textFieldProgress = parts.Get<Platform::UI::Text>("textFieldProgress");
    // Both fields come from the same part: the text itself and the localization that fills in its
    // parameters.
    _locParamsFieldProgress = parts.Get<Platform::UI::Localize>("textFieldProgress");
    _puzzle.Wire(parts);
}

// Fills the two placeholders of the localized text and then refreshes it; 3 of 10 sets AMOUNT to
// "3" and MAX to "10". Without a Localize on the part nothing is shown.
void PuzzleBehaviour::SetProgress(std::int64_t collectedItems, std::int64_t totalItems) {
    if (!_locParamsFieldProgress) return;
    _locParamsFieldProgress->SetParameter("AMOUNT", Platform::Invariant::ToString(collectedItems));
    _locParamsFieldProgress->SetParameter("MAX", Platform::Invariant::ToString(totalItems));
    _locParamsFieldProgress->Refresh();
}

void PuzzleBehaviour::SetPuzzleGridActive(bool value) {
    if (_puzzle.Grid()) _puzzle.Grid()->SetActive(value);
}

void PuzzleBehaviour::OnDestroy() {
    // Drops the created pictures and the mask's texture references before the base class does its
    // own cleanup.
    _puzzle.Release();
    VeltraUIComponentBehaviour::OnDestroy();
}

}  // namespace Project::UI
