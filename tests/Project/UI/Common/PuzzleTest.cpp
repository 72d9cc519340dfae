/*
 * Checks how PuzzleBehaviour turns a bit mask of collected pieces into a picture. ShowPuzzle
 * merges the shapes of the pieces whose bits are set into one texture, and that texture masks the
 * coloured picture laid over the dark one. The shapes come from a PuzzleComponentsBehaviour in the
 * same JSON template; most tests swap its pieces for tiny textures whose red value tells which
 * piece supplied a pixel. Weak pointers show that replaced or dropped textures and pictures are
 * released.
 */
#include "Project/UI/Impl/View/Common/PuzzleBehaviour.h"

#include "Engine/Utils/LogTestSupport.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Template/Template.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::Scene::Color32;
using Platform::Scene::Texture2D;
using Project::UI::PuzzleBehaviour;
using Project::UI::PuzzleComponentsBehaviour;

// The puzzle views of the game derive from the base; this one adds nothing.
class TestPuzzle : public PuzzleBehaviour {};

// Runs during static initialisation, so the class name used in kPuzzle is registered before a
// SetUp instantiates the template. The bool exists only to make the lambda run.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<TestPuzzle>("TestPuzzle");
    return true;
}();

constexpr const char* kPuzzle = R"({ "name": "Puzzle", "rect": { "size": [100, 50] },
  "behaviours": [{ "class": "TestPuzzle",
                   "parts": { "textFieldProgress": "Caption", "puzzleGrid": "Container/Grid", "puzzleMask": "Container/Mask",
                              "puzzleContainer": "Container", "puzzleComponents": "Pieces" } }],
  "children": [ { "name": "Caption", "text": { "text": "" }, "localize": { "term": "{AMOUNT} of {MAX}" } },
                { "name": "Container", "rect": { "size": [100, 50] },
                  "children": [ { "name": "Grid" },
                                { "name": "Mask", "active": false, "rect": { "size": [100, 50] },
                                  "rawImage": { "color": "#FFFFFF" }, "mask": { "showGraphic": false } } ] },
                { "name": "Pieces", "active": false,
                  "behaviours": [{ "class": "PuzzleComponentsBehaviour", "parts": { "component0": "P0", "component1": "P1" } }],
                  "children": [ { "name": "P0", "rawImage": {} }, { "name": "P1", "rawImage": {} } ] } ] })";

// A 2 x 1 shape whose one opaque pixel is `pixel` (0 or 1), in `colour`.
std::shared_ptr<Texture2D> Shape(int pixel, Color32 colour, int width = 2) {
    auto texture = std::make_shared<Texture2D>(width, 1);
    // The remaining pixels keep the default Color32, which the expected lists write as {}. `pixel`
    // must be below `width`, since the index is not checked.
    std::vector<Color32> pixels(static_cast<std::size_t>(width));
    pixels[static_cast<std::size_t>(pixel)] = colour;
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
    // returns void.
    EXPECT_TRUE(texture->SetPixels32(pixels));
    texture->Apply();
    return texture;
}

class PuzzleTest : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        ASSERT_TRUE(Platform::UI::TemplateRegistry::Shared().RegisterJson("Tests/Puzzle", kPuzzle));
        view = Platform::UI::TemplateRegistry::Shared().Instantiate(engine, "Tests/Puzzle", nullptr);
        ASSERT_NE(view, nullptr);
        puzzle = view->GetComponent<TestPuzzle>();
        pieces = view->Find("Pieces")->GetComponent<PuzzleComponentsBehaviour>();
        ASSERT_NE(puzzle, nullptr);
        ASSERT_NE(pieces, nullptr);
        mask = view->Find("Container/Mask");
    }
    // `count` pieces; piece i has its opaque pixel at i % 2.
    void UsePieces(int count) {
        std::vector<std::shared_ptr<Platform::SceneObject>> objects;
        auto holder = view->Find("Pieces");
        for (int i = 0; i < count; ++i) {
            auto piece = Platform::UI::CreateElement(*holder, "Piece");
            // Red carries the piece's index, so a merged pixel names the piece that wrote it.
            // Pieces of equal parity share a pixel, and the later one wins.
            piece->AddComponent<Platform::UI::RawImage>()->SetTexture(
                Shape(i % 2, {static_cast<std::uint8_t>(i), 0, 0, 255}));
            objects.push_back(piece);
        }
        // Takes the place of the template's P0 and P1 in the piece list.
        pieces->SetComponents(std::move(objects));
    }
    std::shared_ptr<Texture2D> MaskTexture() const {
        // The merged texture sits on the mask object's RawImage; it is null until a merge has been
        // shown.
        return mask->GetComponent<Platform::UI::RawImage>()->Texture();
    }
    std::shared_ptr<Texture2D> Shown(const std::shared_ptr<Platform::SceneObject>& picture) const {
        // A missing picture gives a null texture, so a comparison fails cleanly instead of
        // dereferencing null.
        return picture ? picture->GetComponent<Platform::UI::RawImage>()->Texture() : nullptr;
    }

    Platform::GameEngine engine;
    std::shared_ptr<Platform::SceneObject> view;
    std::shared_ptr<TestPuzzle> puzzle;
    std::shared_ptr<PuzzleComponentsBehaviour> pieces;
    std::shared_ptr<Platform::SceneObject> mask;
    // The two pictures are only compared by pointer, so their pixels are never filled in.
    std::shared_ptr<Texture2D> active = std::make_shared<Texture2D>(4, 2);
    std::shared_ptr<Texture2D> inactive = std::make_shared<Texture2D>(4, 2);
};

TEST_F(PuzzleTest, ThePieceListValidatesOnceAndRefusesIndexesOutOfRange) {
    EXPECT_EQ(pieces->ComponentsCount(), 2);
    // Pieces without a texture keep their slot, so an index still stands for the same piece.
    EXPECT_EQ(pieces->Textures().size(), 2u);
    EXPECT_EQ(pieces->GetComponentTextureAt(0), nullptr);  // the template's pieces have no texture yet
    // Validation ran: a texture given later is not seen.
    view->Find("Pieces/P0")->GetComponent<Platform::UI::RawImage>()->SetTexture(Shape(0, {1, 1, 1, 255}));
    EXPECT_EQ(pieces->GetComponentTextureAt(0), nullptr);
    // The list holds two pieces, so 2 is the first index past the end.
    for (const int index : {2, 3, -1}) {
        EXPECT_EQ(pieces->GetComponentTextureAt(index), nullptr) << index;
        EXPECT_EQ(pieces->GetNewComponentTransformAt(index, *puzzle->PuzzleContainerTransform()), nullptr)
            << index;
    }
    // A valid index gives a copy even though the piece has no texture, and the copy hangs under
    // the given container.
    auto copy = pieces->GetNewComponentTransformAt(1, *puzzle->PuzzleContainerTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Object()->Parent(), puzzle->PuzzleContainerTransform()->Object());
}

TEST_F(PuzzleTest, MergesTheCollectedShapesAndShowsTheColourThroughThem) {
    UsePieces(2);
    // Bit i stands for piece i: 0b10 collects piece 1 alone, whose opaque pixel is at 1, and pixel
    // 0 stays clear.
    puzzle->ShowPuzzle(0b10, active, inactive);
    ASSERT_NE(puzzle->InactiveImage(), nullptr);
    EXPECT_EQ(puzzle->InactiveImage()->Name(), "InactiveImage");
    EXPECT_EQ(Shown(puzzle->InactiveImage()), inactive);
    EXPECT_EQ(puzzle->InactiveImage()->Parent()->GetChild(0), puzzle->InactiveImage());  // beneath the rest
    EXPECT_EQ(Platform::UI::RectOf(*puzzle->InactiveImage())->Size().x, 100);
    EXPECT_TRUE(mask->IsActiveSelf());
    ASSERT_NE(MaskTexture(), nullptr);
    EXPECT_EQ(MaskTexture()->GetPixels32(), (std::vector<Color32>{{}, {1, 0, 0, 255}}));  // piece 1 alone
    // The Mask component and the RawImage have to hold the same texture, or the cut-out would
    // follow an outdated shape.
    EXPECT_EQ(mask->GetComponent<Platform::UI::Mask>()->Texture, MaskTexture());
    ASSERT_NE(puzzle->ActiveImage(), nullptr);
    EXPECT_EQ(puzzle->ActiveImage()->Name(), "ActiveImage");
    EXPECT_EQ(puzzle->ActiveImage()->Parent(), mask.get());
    EXPECT_EQ(Shown(puzzle->ActiveImage()), active);

    // The same call again changes nothing: not the merged texture, not the pictures.
    auto merged = MaskTexture();
    const auto activeObject = puzzle->ActiveImage();
    // An unchanged count after the repeated call shows that it wrote nothing to the scene, beyond
    // leaving the same objects in place.
    const auto changes = engine.ChangeCount();
    puzzle->ShowPuzzle(0b10, active, inactive);
    EXPECT_EQ(MaskTexture(), merged);
    EXPECT_EQ(puzzle->ActiveImage(), activeObject);
    EXPECT_EQ(engine.ChangeCount(), changes);

    // Another coloured picture with the same mask replaces only the picture.
    auto other = std::make_shared<Texture2D>(4, 2);
    puzzle->ShowPuzzle(0b10, other, inactive);
    EXPECT_EQ(Shown(puzzle->ActiveImage()), other);
    EXPECT_EQ(MaskTexture(), merged);

    // Both pieces: the merge follows the mask.
    std::weak_ptr<Texture2D> oldMerged = merged;
    // Drops the test's own reference; while it lived, the weak pointer could not expire.
    merged.reset();
    puzzle->ShowPuzzle(0b11, active, inactive);
    // Piece 0 has red 0, so its opaque pixel reads {0, 0, 0, 255} and differs from an empty one
    // only in alpha.
    EXPECT_EQ(MaskTexture()->GetPixels32(), (std::vector<Color32>{{0, 0, 0, 255}, {1, 0, 0, 255}}));
    EXPECT_EQ(puzzle->CollectedItemsMask(), 0b11);
    EXPECT_TRUE(oldMerged.expired());  // the view freed the texture it replaced
}

// A re-layout that resizes the container (a resized window, another screen class) resizes both
// pictures with it: none keeps the size its container had when it was placed.
TEST_F(PuzzleTest, ThePicturesFollowTheirContainerThroughAReLayout) {
    UsePieces(2);
    puzzle->ShowPuzzle(0b10, active, inactive);
    auto container = puzzle->PuzzleContainerTransform();
    container->SetSize({60, 40});
    for (const auto& picture : {puzzle->InactiveImage(), puzzle->ActiveImage()}) {
        ASSERT_NE(picture, nullptr);
        const auto size = Platform::UI::RectOf(*picture)->Size();
        // Each picture is measured against its own parent, which for the coloured one is the mask
        // and not the container.
        const auto box = Platform::UI::RectOf(*picture->Parent())->Size();
        EXPECT_FLOAT_EQ(size.x, box.x) << picture->Name();
        EXPECT_FLOAT_EQ(size.y, box.y) << picture->Name();
    }
}

TEST_F(PuzzleTest, AMaskOfZeroRemovesTheColourAndTheMergedTexture) {
    UsePieces(2);
    puzzle->ShowPuzzle(0b01, active, inactive);
    // Held weakly, so that the test itself does not keep the texture or the picture alive.
    std::weak_ptr<Texture2D> merged = MaskTexture();
    std::weak_ptr<Platform::SceneObject> activeObject = puzzle->ActiveImage();
    ASSERT_FALSE(merged.expired());
    puzzle->ShowPuzzle(0, active, inactive);
    EXPECT_FALSE(mask->IsActiveSelf());
    EXPECT_EQ(MaskTexture(), nullptr);
    EXPECT_TRUE(merged.expired());
    EXPECT_EQ(puzzle->ActiveImage(), nullptr);
    // The texture is gone at once, but the picture's object is looked at only after a step, which
    // lets its removal finish.
    engine.Step(0.01);
    // Either outcome will do: the object is freed, or something still holds it but it has left the
    // scene tree.
    EXPECT_TRUE(activeObject.expired() || !activeObject.lock()->Parent());
    EXPECT_EQ(Shown(puzzle->InactiveImage()), inactive);  // the dark picture stays
}

TEST_F(PuzzleTest, HighBitsMarkHighPiecesAndBit64AndBeyondAreNeverCollected) {
    UsePieces(48);
    // The 64-bit literal matters, as shifting a plain int by 40 is undefined. Piece 40 is even, so
    // it lands on pixel 0.
    puzzle->ShowPuzzle(std::int64_t{1} << 40, active, inactive);
    EXPECT_EQ(MaskTexture()->GetPixels32(), (std::vector<Color32>{{40, 0, 0, 255}, {}}));

    // Six pieces more than a 64-bit mask has bits: 64 to 69 can never be marked.
    UsePieces(70);
    auto sink = InjectRecorder();
    // In two's complement -1 sets all 64 bits, the sign bit included, so piece 63 counts as
    // collected.
    puzzle->ShowPuzzle(-1, active, inactive);  // every bit
    const auto pixels = MaskTexture()->GetPixels32();
    // Pieces 0 to 63 only: the last even piece merged is 62, the last odd one 63.
    EXPECT_EQ(pixels, (std::vector<Color32>{{62, 0, 0, 255}, {63, 0, 0, 255}}));
    // One warning covers all six pieces out of reach.
    EXPECT_EQ(TestSupport::CountLines(LogTesting::KeptLines(*sink), "cannot be collected", "W"), 1u);
}

TEST_F(PuzzleTest, APieceOfAnotherSizeIsSkipped) {
    std::vector<std::shared_ptr<Platform::SceneObject>> objects;
    for (int i = 0; i < 2; ++i) {
        auto piece = Platform::UI::CreateElement(*view->Find("Pieces"), "Piece");
        // Piece 0 is 2 x 1 and piece 1 is 3 x 1. Piece 1's opaque pixel is at 1, inside the merged
        // texture too, so an empty pixel 1 proves the whole piece was skipped.
        piece->AddComponent<Platform::UI::RawImage>()->SetTexture(i == 0 ? Shape(0, {5, 0, 0, 255})
                                                                         : Shape(1, {9, 9, 9, 255}, 3));
        objects.push_back(piece);
    }
    pieces->SetComponents(objects);
    auto sink = InjectRecorder();
    puzzle->ShowPuzzle(0b11, active, inactive);
    EXPECT_EQ(MaskTexture()->GetPixels32(), (std::vector<Color32>{{5, 0, 0, 255}, {}}));
    EXPECT_EQ(TestSupport::CountLines(LogTesting::KeptLines(*sink),
                                      "A texture with invalid size has been found", "E"),
              1u);
}

TEST_F(PuzzleTest, SetProgressFillsTheCaptionsParameters) {
    // The template's term carries the {AMOUNT} and {MAX} placeholders, which the two arguments
    // fill in that order.
    puzzle->SetProgress(3, 48);
    EXPECT_EQ(view->Find("Caption")->GetComponent<Platform::UI::Text>()->Content(), "3 of 48");
    puzzle->SetPuzzleGridActive(false);
    EXPECT_FALSE(view->Find("Container/Grid")->IsActiveSelf());
}

TEST_F(PuzzleTest, DestructionFreesThePicturesAndTheMergedTexture) {
    UsePieces(2);
    puzzle->ShowPuzzle(0b01, active, inactive);
    std::weak_ptr<Texture2D> merged = MaskTexture();
    std::weak_ptr<Platform::SceneObject> activeObject = puzzle->ActiveImage();
    std::weak_ptr<Platform::SceneObject> inactiveObject = puzzle->InactiveImage();
    view->Destroy();
    // The fixture's own handles must go too, since a shared pointer to the behaviour or the mask
    // could keep the texture and the pictures alive.
    view = nullptr;
    mask = nullptr;
    puzzle = nullptr;
    pieces = nullptr;
    EXPECT_TRUE(merged.expired());
    EXPECT_TRUE(activeObject.expired());
    EXPECT_TRUE(inactiveObject.expired());
}

}  // namespace
