// The renderer drawing a fixture of plain shapes, checked pixel by pixel; pictures loaded from
// PNG files; the redraw rule; whole screens against small golden pictures.
#include "ScreenTestSupport.h"

#include "Platform/Image/SpriteStore.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <filesystem>
#include <functional>

namespace RendererTest {

using namespace ScreenTestSupport;
using Platform::Scene::Color32;
namespace UI = Platform::UI;

const Color32 kBackground{0x10, 0x20, 0x30, 255};

TEST_F(ScreenTest, DrawsEachShapeByItsPlaceOrderAndAlpha) {
    BuildFixture();
    ASSERT_TRUE(renderer.Render());
    ASSERT_EQ(renderer.Width(), 400);
    ASSERT_EQ(renderer.Height(), 200);
    // A button's colour at its centre, the background outside it.
    EXPECT_PIXEL(50, 150, (Color32{255, 0, 0, 255}));
    EXPECT_PIXEL(50, 168, kBackground);
    EXPECT_PIXEL(15, 150, kBackground);
    // A higher sorting order covers a later sibling.
    EXPECT_PIXEL(150, 150, (Color32{255, 255, 0, 255}));
    // Later siblings over earlier ones, children over their parents.
    EXPECT_PIXEL(215, 150, (Color32{255, 0, 255, 255}));
    EXPECT_PIXEL(250, 150, (Color32{0, 255, 0, 255}));
    EXPECT_PIXEL(240, 150, (Color32{0, 0, 0, 255}));
    // A canvas group at 0.5 blends half.
    EXPECT_PIXEL(310, 150, (Color32{0x88, 0x90, 0x98, 255}));
    // An inactive element draws nothing.
    EXPECT_PIXEL(370, 150, kBackground);
    // The mask clips its child and, hiding its own graphic, shows the child inside.
    EXPECT_PIXEL(50, 50, (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(65, 50, kBackground);
    EXPECT_PIXEL(50, 70, kBackground);
    // Rotated by 90 degrees: 8 wide, 40 tall.
    EXPECT_PIXEL(310, 65, (Color32{255, 255, 255, 255}));
    EXPECT_PIXEL(320, 50, kBackground);
    // The outline shows around the rect.
    EXPECT_PIXEL(370, 50, (Color32{255, 0, 0, 255}));
    EXPECT_PIXEL(379, 50, (Color32{0, 255, 0, 255}));
    EXPECT_PIXEL(383, 50, kBackground);
}

TEST_F(ScreenTest, TextInksInsideItsRectOnly) {
    BuildFixture();
    (void)renderer.Render();
    // Ink: pixels lighter than the background, inside and in a band around each text's rect.
    const auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Pixel(x, y).r > 0x60) ++ink;
        return ink;
    };
    // Label: rect 100..200 x 35..65. Overflow: 220..260 x 40..60, a text far longer than the rect.
    EXPECT_GT(inkIn(100, 35, 200, 65), 50);
    EXPECT_EQ(
        inkIn(95, 30, 205, 35) + inkIn(95, 65, 205, 70) + inkIn(95, 35, 100, 65) + inkIn(200, 35, 205, 65),
        0);
    EXPECT_GT(inkIn(220, 40, 260, 60), 50);
    EXPECT_EQ(inkIn(215, 60, 265, 100) + inkIn(215, 0, 265, 40) + inkIn(260, 40, 280, 60), 0);
}

TEST_F(ScreenTest, InlineSpritesLinksAndEscapedTagsDraw) {
    auto root = UI::CreateElement(engine, nullptr, "Chat");
    UI::RectOf(*root)->SetPivot({0, 0});
    UI::RectOf(*root)->SetSizeDelta({400, 200});
    auto text = root->AddComponent<UI::Text>();
    text->SetFontSize(20);
    text->SetColor({1, 1, 1, 1});
    // A sprite with no pixels draws a flat square of the text's colour one em wide.
    text->SetText("<sprite name=\"heart\">");
    (void)renderer.Render();
    int lit = 0;
    for (int x = 0; x < 40; ++x) lit += Pixel(x, 190).r > 200 ? 1 : 0;
    EXPECT_GE(lit, 18);
    EXPECT_LE(lit, 22);
    // Escaped player text shows its tags as characters: more ink than the bare word.
    const auto inkOf = [&](const std::string& content) {
        text->SetText(content);
        (void)renderer.Render();
        int ink = 0;
        for (int y = 150; y < 200; ++y)
            for (int x = 0; x < 400; ++x) ink += Pixel(x, y).r > 128 ? 1 : 0;
        return ink;
    };
    const int plain = inkOf("hi");
    EXPECT_GT(inkOf(UI::EscapeRichText("<b>hi</b>")), plain * 2);
    EXPECT_GT(inkOf("<link=\"x\">hi</link>"), plain);  // the underline
}

TEST_F(ScreenTest, LoadedSpriteIsDrawnScaledAndTinted) {
    std::string error;
    const auto picture = Platform::Screen::ReadPng(kFolder + "fixtures/quarters.png", &error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width, 2);
    auto texture = Platform::Screen::ToTexture(*picture);
    renderer.SetSpriteLookup(
        [&](std::string_view set, std::string_view name) -> std::optional<Platform::Screen::SpritePixels> {
            if (set.empty() && name == "Quarters")
                return Platform::Screen::SpritePixels{texture, {0, 0, 1, 1}};
            return std::nullopt;
        });
    auto root = UI::CreateElement(engine, nullptr, "Root");
    UI::RectOf(*root)->SetPivot({0, 0});
    UI::RectOf(*root)->SetSizeDelta({80, 80});
    auto image = root->AddComponent<UI::Image>();
    image->SetSprite("Quarters");
    (void)renderer.Render();
    // The PNG's top-left pixel is red, top-right green, bottom-left blue, bottom-right white.
    EXPECT_PIXEL(20, 60, (Color32{255, 0, 0, 255}));
    EXPECT_PIXEL(60, 60, (Color32{0, 255, 0, 255}));
    EXPECT_PIXEL(20, 20, (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(60, 20, (Color32{255, 255, 255, 255}));
    EXPECT_PIXEL(120, 20, (Color32{0, 0, 0, 255}));
    // The colour tints it; a sprite not loaded is a flat rect of the colour.
    image->SetColor({1, 0, 0, 1});
    (void)renderer.Render();
    EXPECT_PIXEL(60, 20, (Color32{255, 0, 0, 255}));
    EXPECT_PIXEL(60, 60, (Color32{0, 0, 0, 255}));
    image->SetSprite("NotLoaded");
    (void)renderer.Render();
    EXPECT_PIXEL(60, 60, (Color32{255, 0, 0, 255}));
    // A raw image through its UV rect: the right half of the texture fills the rect.
    image->Destroy();
    engine.Step(kFrame);
    auto raw = root->AddComponent<UI::RawImage>();
    raw->SetTexture(texture);
    raw->SetUvRect({0.5f, 0, 0.5f, 1});
    (void)renderer.Render();
    EXPECT_PIXEL(40, 60, (Color32{0, 255, 0, 255}));
    EXPECT_PIXEL(40, 20, (Color32{255, 255, 255, 255}));
}

TEST_F(ScreenTest, ASpriteArrivingInTheStoreRedrawsAndDrawsItsPartOfTheAtlas) {
    const auto picture = Platform::Screen::ReadPng(kFolder + "fixtures/quarters.png");
    ASSERT_TRUE(picture);
    std::shared_ptr<const Platform::Scene::Texture2D> texture = Platform::Screen::ToTexture(*picture);
    auto root = UI::CreateElement(engine, nullptr, "Root");
    UI::RectOf(*root)->SetPivot({0, 0});
    UI::RectOf(*root)->SetSizeDelta({80, 80});
    root->AddComponent<UI::Image>()->SetSprite("StoreTestQuarter");
    ASSERT_TRUE(renderer.Render());
    EXPECT_PIXEL(40, 40, (Color32{255, 255, 255, 255}));  // not loaded: a flat white rect
    EXPECT_FALSE(renderer.Render());
    // The atlas's top-right quarter (green) arrives: the idle tree is drawn again with it.
    auto& store = Platform::Image::SpriteStore::Shared();
    store.Add(Platform::Image::Sprite{"StoreTestQuarter", texture, 1, 0, 1, 1, {0.5f, 0.5f, 0.5f, 0.5f}});
    ASSERT_TRUE(renderer.Render());
    EXPECT_PIXEL(40, 40, (Color32{0, 255, 0, 255}));
    store.RemoveTexture(texture.get());
    ASSERT_TRUE(renderer.Render());
    EXPECT_PIXEL(40, 40, (Color32{255, 255, 255, 255}));
}

// Sprites of one sheet, each with its tint and drawn size: each shows its own part in its own tint,
// and a sprite drawn at a new size (or tint) shows that, not what was drawn before.
TEST_F(ScreenTest, SpritesOfOneAtlasKeepTheirPartTintAndSizeAsTheyChange) {
    const auto picture = Platform::Screen::ReadPng(kFolder + "fixtures/quarters.png");
    ASSERT_TRUE(picture);
    std::shared_ptr<const Platform::Scene::Texture2D> texture = Platform::Screen::ToTexture(*picture);
    auto& store = Platform::Image::SpriteStore::Shared();
    store.Add(Platform::Image::Sprite{"SheetTestGreen", texture, 1, 0, 1, 1, {0.5f, 0.5f, 0.5f, 0.5f}});
    store.Add(Platform::Image::Sprite{"SheetTestWhite", texture, 1, 1, 1, 1, {0.5f, 0, 0.5f, 0.5f}});
    const auto place = [&](const char* name, const char* sprite, UI::Vector2 at, UI::Vector2 size, Platform::Color tint) {
        auto o = UI::CreateElement(engine, nullptr, name);
        UI::RectOf(*o)->SetPivot({0, 0});
        UI::RectOf(*o)->SetAnchoredPosition(at);
        UI::RectOf(*o)->SetSizeDelta(size);
        auto image = o->AddComponent<UI::Image>();
        image->SetSprite(sprite);
        image->SetColor(tint);
        return o;
    };
    auto green = place("Green", "SheetTestGreen", {0, 0}, {40, 40}, {1, 1, 1, 1});
    auto white = place("White", "SheetTestWhite", {200, 0}, {80, 80}, {0, 1, 1, 1});
    (void)renderer.Render();
    EXPECT_PIXEL(20, 20, (Color32{0, 255, 0, 255}));
    EXPECT_PIXEL(60, 20, (Color32{0, 0, 0, 255}));
    EXPECT_PIXEL(240, 40, (Color32{0, 255, 255, 255}));
    UI::RectOf(*green)->SetSizeDelta({120, 120});
    white->GetComponent<UI::Image>()->SetColor({1, 1, 0, 1});
    (void)renderer.Render();
    EXPECT_PIXEL(100, 100, (Color32{0, 255, 0, 255}));
    EXPECT_PIXEL(240, 40, (Color32{255, 255, 0, 255}));
    store.RemoveTexture(texture.get());
}

TEST_F(ScreenTest, AMaskWithAPictureShapesItsChildByTheAlpha) {
    // A 2 x 1 mask picture: the left pixel clear, the right one opaque.
    auto shape =
        std::make_shared<Platform::Scene::Texture2D>(2, 1, Platform::Scene::TextureFormat::RGBA32, false);
    shape->SetPixels32({{0, 0, 0, 0}, {255, 255, 255, 255}});
    auto root = UI::CreateElement(engine, nullptr, "Masked");
    UI::RectOf(*root)->SetPivot({0, 0});
    UI::RectOf(*root)->SetSizeDelta({80, 40});
    auto mask = root->AddComponent<UI::Mask>();
    mask->Texture = shape;
    mask->ShowMaskGraphic = false;
    root->AddComponent<UI::Image>();
    auto child = UI::CreateElement(engine, root.get(), "Fill");
    UI::RectOf(*child)->SetAnchors({0, 0}, {1, 1});
    child->AddComponent<UI::Image>()->SetColor({1, 0, 0, 1});
    (void)renderer.Render();
    const Color32 black{0, 0, 0, 255};
    EXPECT_PIXEL(10, 20, black);  // under the clear half
    EXPECT_PIXEL(70, 20, (Color32{255, 0, 0, 255}));
    EXPECT_PIXEL(100, 20, black);  // outside the rect
    // Without a picture the mask clips to its rect only.
    mask->Texture = nullptr;
    engine.MarkChanged();
    (void)renderer.Render();
    EXPECT_PIXEL(10, 20, (Color32{255, 0, 0, 255}));
}

TEST_F(ScreenTest, ScrollViewClipsItsContentToTheViewport) {
    auto list = UI::CreateElement(engine, nullptr, "List");
    UI::RectOf(*list)->SetAnchoredPosition({200, 100});
    UI::RectOf(*list)->SetSizeDelta({100, 50});
    auto content = UI::CreateElement(*list, "Content");
    UI::RectOf(*content)->SetSizeDelta({100, 150});
    content->AddComponent<UI::Image>()->SetColor({0, 1, 0, 1});
    auto scroll = list->AddComponent<UI::ScrollRect>();
    scroll->Content = UI::RectOf(*content);
    (void)renderer.Render();
    EXPECT_PIXEL(200, 100, (Color32{0, 255, 0, 255}));
    EXPECT_PIXEL(200, 130, (Color32{0, 0, 0, 255}));  // inside the content, outside the viewport
    // Scrolled away: the viewport shows nothing of it.
    UI::RectOf(*content)->SetAnchoredPosition({0, 200});
    (void)renderer.Render();
    EXPECT_PIXEL(200, 100, (Color32{0, 0, 0, 255}));
}

TEST(ScreenPng, BadFilesAreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(Platform::Screen::ReadPng(kFolder + "no-such.png", &error));
    EXPECT_NE(error.find("no-such.png"), std::string::npos);
    EXPECT_FALSE(Platform::Screen::ReadPng(kFolder + "RendererTest.cpp", &error));
    EXPECT_FALSE(Platform::Screen::WritePng({}, "/tmp/x.png", &error));
}

TEST_F(ScreenTest, RedrawsOnlyWhenTheTreeChanged) {
    auto fixture = BuildFixture();
    EXPECT_TRUE(renderer.Render());
    const auto draws = renderer.DrawCount();
    for (int i = 0; i < 10; ++i) {
        engine.Step(kFrame);
        EXPECT_FALSE(renderer.Render());
    }
    EXPECT_EQ(renderer.DrawCount(), draws);
    // A running tween redraws every frame, and the picture follows it.
    auto ok = UI::RectOf(*fixture->Find("Ok"));
    UI::Tweens::AnchorMoveTo(*ok, {50, 100}, 10 * kFrame);
    int redrawn = 0;
    for (int i = 0; i < 10; ++i) {
        engine.Step(kFrame);
        redrawn += renderer.Render() ? 1 : 0;
    }
    EXPECT_EQ(redrawn, 10);
    EXPECT_PIXEL(50, 100, (Color32{255, 0, 0, 255}));
    engine.StepFrames(3, kFrame);
    (void)renderer.Render();
    EXPECT_FALSE(renderer.Render());
    // A screen resize redraws at the new size.
    UI::Screen::Of(engine).SetSize(300, 100);
    EXPECT_TRUE(renderer.Render());
    EXPECT_EQ(renderer.Width(), 300);
}

// After each kind of change the picture drawn only where it changed is the one a whole redraw
// makes, and the part drawn stays near the change.
TEST_F(ScreenTest, DrawingOnlyWhatChangedGivesTheWholePicture) {
    auto fixture = BuildFixture();
    const auto object = [&](const char* path) { return fixture->Find(path); };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"move", [&] { UI::RectOf(*object("Ok"))->SetAnchoredPosition({70, 140}); }},
        {"recolour", [&] { object("Ok")->GetComponent<UI::Image>()->SetColor({0, 0, 1, 1}); }},
        {"hide a parent", [&] { object("SiblingB")->SetActive(false); }},
        {"show", [&] { object("Hidden")->SetActive(true); }},
        {"new text", [&] { object("Label")->GetComponent<UI::Text>()->SetText("Bye"); }},
        {"group alpha", [&] { object("Group")->GetComponent<UI::CanvasGroup>()->SetAlpha(0.2f); }},
        {"faded out", [&] { object("Group")->GetComponent<UI::CanvasGroup>()->SetAlpha(0); }},
        {"faded in", [&] { object("Group")->GetComponent<UI::CanvasGroup>()->SetAlpha(1); }},
        {"masked child", [&] { UI::RectOf(*object("Window/Big"))->SetAnchoredPosition({12, -9}); }},
        {"sorting order", [&] { object("Top")->GetComponent<UI::Canvas>()->SetSortingOrder(-1); }},
        {"sibling order", [&] { object("SiblingA")->SetAsLastSibling(); }},
        {"rotate", [&] { UI::RectOf(*object("Turned"))->SetLocalEulerZ(45); }},
        {"parent moves", [&] { UI::RectOf(*object("Group"))->SetAnchoredPosition({320, 120}); }},
        {"outline", [&] { object("Framed")->GetComponent<UI::Image>()->SetColor({1, 1, 1, 1}); }},
        {"destroy", [&] { object("SiblingA")->Destroy(); }},
    };
    (void)renderer.Render();
    (void)renderer.TakeDamage();
    for (const auto& c : cases) {
        c.change();
        engine.Step(kFrame);
        ASSERT_TRUE(renderer.Render()) << c.what;
        const auto damage = renderer.TakeDamage();
        ASSERT_FALSE(damage.empty()) << c.what;
        long long area = 0;
        for (const auto& r : damage) area += static_cast<long long>(r.width) * r.height;
        EXPECT_LT(area, 400 * 200 / 8) << c.what;
        const auto partial = renderer.Snapshot();
        renderer.Redraw();
        const auto whole = renderer.Snapshot();
        int differing = 0;
        for (std::size_t i = 0; i < whole.pixels.size(); ++i) differing += whole.pixels[i] == partial.pixels[i] ? 0 : 1;
        EXPECT_EQ(differing, 0) << c.what;
        (void)renderer.TakeDamage();
    }
    // A reported change that leaves every drawn rect alone draws nothing.
    UI::CreateElement(engine, fixture.get(), "Bare");
    engine.Step(kFrame);
    EXPECT_FALSE(renderer.Render());
    EXPECT_TRUE(renderer.TakeDamage().empty());
    // A change that names no element draws the whole picture.
    engine.MarkChanged();
    ASSERT_TRUE(renderer.Render());
    EXPECT_EQ(renderer.LastDamage(), (std::vector<Platform::Screen::PixelRect>{{0, 0, 400, 200}}));
}

// An opaque rect's outline is drawn only around the pixels the rect covers whole: at whole and
// fractional places and scales, on the rect's edge pixels and under a mask, it draws what the
// outline under a barely translucent rect (drawn in full) gives.
TEST_F(ScreenTest, AnOutlineUnderAnOpaqueRectDrawsAsInFull) {
    struct Case {
        const char* what;
        UI::Vector2 at;
        float scale;
        UI::Vector2 distance;
    };
    const Case cases[] = {
        {"whole pixels", {100, 100}, 1, {1, -1}},
        {"fractional place", {100.3f, 99.6f}, 1, {1, -1}},
        {"scaled", {120.25f, 90.7f}, 0.73f, {3, -3}},
        {"enlarged", {90.5f, 100.5f}, 1.37f, {2, 2}},
    };
    const auto draw = [&](const Case& c, float alpha) {
        Platform::GameEngine scene;
        UI::Screen::Of(scene).SetSize(240, 200);
        auto root = UI::CreateElement(scene, nullptr, "Root");
        UI::RectOf(*root)->SetPivot({0, 0});
        UI::RectOf(*root)->SetSizeDelta({240, 200});
        root->AddComponent<UI::Image>()->SetColor({0.1f, 0.2f, 0.3f, 1});
        auto window = UI::CreateElement(scene, root.get(), "Window");
        auto windowRect = UI::RectOf(*window);
        windowRect->SetAnchors({0, 0}, {0, 0});
        windowRect->SetAnchoredPosition({110, 100});
        windowRect->SetSizeDelta({160, 150});  // clips the right-hand part of the outline
        window->AddComponent<UI::Mask>();
        window->AddComponent<UI::Image>()->SetColor({0.3f, 0.3f, 0.3f, 1});
        auto card = UI::CreateElement(scene, window.get(), "Card");
        auto rect = UI::RectOf(*card);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition({c.at.x - 30, c.at.y - 25});
        rect->SetSizeDelta({90.5f, 61});
        rect->SetLocalScale({c.scale, c.scale, 1});
        card->AddComponent<UI::Image>()->SetColor({0.9f, 0.1f, 0.1f, alpha});
        auto outline = card->AddComponent<UI::Outline>();
        outline->EffectColor = {0.1f, 0.9f, 0.2f, 0.6f};
        outline->EffectDistance = c.distance;
        scene.Step(kFrame);
        Platform::Screen::Renderer drawer(scene);
        drawer.Redraw();
        return drawer.Snapshot();
    };
    for (const auto& c : cases) {
        const auto cut = draw(c, 1), full = draw(c, 0.9999f);
        ASSERT_EQ(cut.pixels.size(), full.pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < full.pixels.size(); ++i) differing += Near(cut.pixels[i], full.pixels[i], 1) ? 0 : 1;
        EXPECT_EQ(differing, 0) << c.what;
    }
}

// A popup scaling in over the scene behind a fading shade: its frames copy a kept picture of the
// layers under it and paint only the shade and the popup; at rest, the popup is composited from
// a picture of its own. Each frame comes out as a whole redraw, also when something under or in
// the popup changes meanwhile and after a resize.
TEST_F(ScreenTest, PopupFramesOverTheKeptLayersMatchAWholeRedraw) {
    auto fixture = BuildFixture();
    auto& registry = UI::TemplateRegistry::Shared();
    ASSERT_TRUE(registry.RegisterJson("Test/ShadeAndPopup", R"({ "name": "Overlay",
      "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
      "children": [
        { "name": "Shade", "canvas": { "order": 10 }, "canvasGroup": { "alpha": 0 },
          "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] }, "image": { "color": "#000000" } },
        { "name": "Popup", "canvas": { "order": 11 },
          "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [160, 100] },
          "image": { "color": "#E0C040" },
          "children": [ { "name": "Title", "rect": { "size": [140, 30] },
            "text": { "text": "Shop", "fontSize": 18, "align": "MiddleCenter", "color": "#202020" } },
            { "name": "Counter", "rect": { "position": [0, -30], "size": [60, 20] },
              "text": { "text": "0", "fontSize": 14, "align": "MiddleCenter", "color": "#802020" } } ] }
      ] })"));
    auto overlay = registry.Instantiate(engine, "Test/ShadeAndPopup", fixture.get());
    auto shade = overlay->Find("Shade")->GetComponent<UI::CanvasGroup>();
    auto popup = UI::RectOf(*overlay->Find("Popup"));
    const auto compare = [&](int frame) {
        const auto partial = renderer.Snapshot();
        Platform::Screen::Renderer whole(engine);
        whole.Redraw();
        const auto expected = whole.Snapshot();
        ASSERT_EQ(partial.pixels.size(), expected.pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < expected.pixels.size(); ++i)
            differing += Near(partial.pixels[i], expected.pixels[i], 1) ? 0 : 1;
        EXPECT_EQ(differing, 0) << "frame " << frame;
    };
    const auto animate = [&](int from, int to) {
        for (int frame = from; frame < to; ++frame) {
            const float t = static_cast<float>(frame % 12 + 1) / 12;
            shade->SetAlpha(0.6f * t);
            popup->SetLocalScale({0.5f + 0.5f * t, 0.5f + 0.5f * t, 1});
            if (frame % 4 == 3)  // a countdown under the popup
                fixture->Find("Label")->GetComponent<UI::Text>()->SetText(std::to_string(60 - frame));
            engine.Step(kFrame);
            ASSERT_TRUE(renderer.Render()) << frame;
            compare(frame);
        }
    };
    engine.Step(kFrame);
    (void)renderer.Render();
    const auto keptBefore = renderer.KeptLayerDraws();
    animate(0, 12);
    EXPECT_GE(renderer.KeptLayerDraws() - keptBefore, 11u);  // the first frame makes the kept picture
    EXPECT_EQ(renderer.LayerPictureDraws(), 0u);  // a scaling popup is painted, never resampled

    // At rest while its shade fades: the popup comes from a picture of its own, a counter in it
    // and a countdown under it ticking meanwhile.
    popup->SetLocalScale({1, 1, 1});
    auto counter = overlay->Find("Popup/Counter")->GetComponent<UI::Text>();
    for (int frame = 0; frame < 12; ++frame) {
        shade->SetAlpha(0.05f * static_cast<float>(frame + 1));
        if (frame % 3 == 2) counter->SetText(std::to_string(frame * 7));
        if (frame % 4 == 1) fixture->Find("Label")->GetComponent<UI::Text>()->SetText(std::to_string(frame));
        engine.Step(kFrame);
        ASSERT_TRUE(renderer.Render()) << frame;
        compare(100 + frame);
    }
    EXPECT_GE(renderer.LayerPictureDraws(), 10u);

    UI::Screen::Of(engine).SetSize(360, 240);  // a resize starts the kept picture anew
    engine.Step(kFrame);
    ASSERT_TRUE(renderer.Render());
    compare(-1);
    const auto keptResized = renderer.KeptLayerDraws();
    animate(12, 20);
    EXPECT_GT(renderer.KeptLayerDraws(), keptResized);
}

// Whole screens against golden pictures (no text: drawn text depends on the installed font).
// After a change on purpose, regenerate them with
//     HEATHMOOR_REGENERATE_GOLDEN=1 build/platform_tests --gtest_filter='ScreenGolden*'
void CompareWithGolden(const Platform::Screen::PixelImage& seen, const std::string& name) {
    const auto path = kFolder + "golden/" + name;
    if (std::getenv("HEATHMOOR_REGENERATE_GOLDEN")) {
        std::string error;
        ASSERT_TRUE(Platform::Screen::WritePng(seen, path, &error)) << error;
        // Never a pass: a regenerated picture has been compared with nothing.
        GTEST_SKIP() << "regenerated " << path << "; look at it before it is committed";
    }
    std::string error;
    const auto golden = Platform::Screen::ReadPng(path, &error);
    ASSERT_TRUE(golden) << error;
    ASSERT_EQ(golden->width, seen.width);
    ASSERT_EQ(golden->height, seen.height);
    int differing = 0;
    for (std::size_t i = 0; i < seen.pixels.size(); ++i)
        if (!Near(seen.pixels[i], golden->pixels[i], 8)) ++differing;
    EXPECT_EQ(differing, 0) << name << ": " << differing << " pixels differ";
}

class ScreenGolden : public ScreenTest {};

TEST_F(ScreenGolden, FixtureWithoutTexts) {
    auto fixture = BuildFixture();
    fixture->Find("Label")->SetActive(false);
    fixture->Find("Overflow")->SetActive(false);
    (void)renderer.Render();
    CompareWithGolden(renderer.Snapshot(), "fixture.png");
}

// The start scene by its own rules, whatever the golden picture says: the packaged splash sprite
// (light grey, white in the middle of its five rings, darker towards the bottom) stretched over the
// whole canvas and tinted #1F2A4D, so a pixel is the sprite's grey times the tint and the renderer's
// background never shows.
TEST_F(ScreenTest, StartSceneSplashCoversTheScreenTintedAtEverySize) {
    constexpr Color32 kTint{0x1F, 0x2A, 0x4D, 255};
    const auto tinted = [&](int grey) {
        const auto channel = [&](std::uint8_t c) { return static_cast<std::uint8_t>((c * grey + 127) / 255); };
        return Color32{channel(kTint.r), channel(kTint.g), channel(kTint.b), 255};
    };
    UI::TemplateRegistry::Shared().InstantiateScene(engine, "UI/StartScene");
    for (const auto& [width, height] : {std::pair{160, 90}, std::pair{320, 180}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        UI::Screen::Of(engine).SetSize(width, height);
        engine.Step(kFrame);
        (void)renderer.Render();
        ASSERT_EQ(renderer.Width(), width);
        // The middle ring's centre, where the sprite is white: the tint itself.
        EXPECT_PIXEL(width / 2, height / 2, kTint);
        // The corners are the splash's too: the sprite's top grey (235) and its bottom one (196).
        EXPECT_PIXEL(0, height - 1, tinted(235));
        EXPECT_PIXEL(width - 1, height - 1, tinted(235));
        EXPECT_PIXEL(0, 0, tinted(196));
        EXPECT_PIXEL(width - 1, 0, tinted(196));
    }
}

TEST_F(ScreenGolden, StartScene) {
    UI::Screen::Of(engine).SetSize(160, 90);
    UI::TemplateRegistry::Shared().InstantiateScene(engine, "UI/StartScene");
    engine.Step(kFrame);
    (void)renderer.Render();
    CompareWithGolden(renderer.Snapshot(), "start-scene.png");
}

}  // namespace RendererTest
