#pragma once
// The screen renderer: draws the active UI tree into a pixel buffer the size of the screen facts,
// and only when the engine's change counter moved since the last picture (or the screen was
// resized), so an idle screen costs one comparison a frame.
//
// A picture is drawn again only where it changed: the elements whose drawn state changed report
// themselves to the engine (GameEngine::MarkChanged(object)), and the renderer keeps where it
// drew each element last time. The damage is the union of the old and new device rects of every
// element that was reported (or sits under a reported one), moved, changed its group alpha or
// sorting order, appeared or went away. Drawing is clipped to that region (pixel-aligned, so the
// pixels come out as a whole redraw would make them) and skips every element outside it. A
// change that names no element, a resize or an arriving sprite draws the whole picture; a change
// that leaves every rect alone draws nothing. The window uploads and presents only the damage
// (TakeDamage).
//
// While something above the lowest sorting order changes (a popup and its shade animating over
// the scene), the layers below the lowest such order are kept in a picture of their own: a frame
// copies it into the damage and paints only the layers from there up, and a change in the kept
// layers is painted into the kept picture where it happened. Above them, a layer of two or more
// graphics that stays put while another changes (a popup at rest while its shade fades) is
// painted once into a picture of its own and composited from it; a small change in it (a counter)
// is painted into that picture first, and a layer that moves or mostly changes (a popup scaling)
// is painted element by element, since a picture resampled to another scale would not give the
// pixels painting gives. A resize, a whole redraw (a change that names no element, such as a new
// scale) or other layers changing start them anew. Nothing painted before an opaque, unclipped,
// unturned flat image (the one that covers the most: a popup's panel) shows through the pixels it
// covers whole, so the layers under its own are painted only around them, as is the outline of
// an opaque flat rect. The pixels are those of painting everything.
//
// What it draws (docs/UI.md has the coordinate rule): elements on the "UI" layer that are active
// in the hierarchy, by sorting order (Canvas) first, then tree order (later siblings over earlier,
// children over their parents), each by its world placement (position, rotation, scale through the
// parents) seen through the main camera. Canvas groups multiply their alpha down the tree; alpha 0
// draws nothing. An image whose sprite the sprite lookup knows is drawn scaled into its rect and
// tinted by its colour, a raw image's texture through its UV rect; an image without loaded pixels
// is a flat rect in its colour, so a screen is never blank while pictures load. Texts are drawn
// with the packaged font on the lines the toolkit's own measurement rule breaks them into (layout
// never depends on the font), each line shrunk to the rect's width when the font runs wider, and
// clipped to the rect. Masks and scroll views clip their subtrees to their rects, and a mask with a
// texture or a loaded sprite also shapes them by its alpha (the innermost such mask); an outline draws
// the graphic's shape offset four ways in its colour.
//
//     auto& renderer = Platform::Screen::Renderer::Of(engine);
//     if (renderer.Render()) window.Upload(renderer);      // only when something changed
//     renderer.WritePng("shot.png");
#include "Platform/Engine/GameEngine.h"
#include "Platform/Scene/Texture.h"
#include "Platform/Scene/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Screen {

// A picture in straight (not premultiplied) RGBA, top row first.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<Scene::Color32> pixels;
    // Transparent black outside the picture.
    Scene::Color32 At(int x, int yFromTop) const;
};
// PNG files through the same library that draws; none (and the reason) for a file that is
// missing, not a PNG or larger than 8192 x 8192.
std::optional<PixelImage> ReadPng(const std::string& path, std::string* error = nullptr);
[[nodiscard]] bool WritePng(const PixelImage& image, const std::string& path, std::string* error = nullptr);
// The picture as a texture (rows turned bottom-up, as textures hold them), without mipmaps.
std::shared_ptr<Scene::Texture2D> ToTexture(const PixelImage& image);

// A part of the picture in device pixels (origin top-left, y down).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The pixels of a sprite: a texture and the part of it the sprite covers (0..1, from bottom-left).
struct SpritePixels {
    std::shared_ptr<const Scene::Texture2D> texture;
    Scene::Rect uv{0, 0, 1, 1};
};
// Finds a loaded sprite: `set` is empty for an image's sprite, the text's sprite set for an
// inline sprite. None: not loaded (yet), drawn as a flat rect.
using SpriteLookup = std::function<std::optional<SpritePixels>(std::string_view set, std::string_view name)>;

class Renderer {
public:
    // Larger screens are not drawn (one console warning).
    static constexpr long long kMaxPixels = 8192LL * 8192LL;

    explicit Renderer(GameEngine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    static Renderer& Of(GameEngine& engine) { return engine.Service<Renderer>(); }

    // Draws what changed since the last picture (the whole picture when the screen size changed);
    // true when it drew.
    bool Render();
    // Draws the whole picture now, changed or not.
    void Redraw();
    // Pictures drawn so far, and how many of them over the kept picture of the layers below.
    std::uint64_t DrawCount() const { return _draws; }
    std::uint64_t KeptLayerDraws() const { return _underDraws; }
    // Pictures that composited a layer above those from a picture of its own (see KeepLayers).
    std::uint64_t LayerPictureDraws() const { return _layerDraws; }
    // The parts the last picture drew (one rect for a whole picture); empty before the first.
    const std::vector<PixelRect>& LastDamage() const { return _lastDamage; }
    // The parts drawn since the last take, merged (the window's upload); empty when none.
    std::vector<PixelRect> TakeDamage();

    int Width() const;
    int Height() const;
    // The last picture: premultiplied 32-bit ARGB words in native byte order, top row first,
    // Stride() bytes a row; null before the first picture.
    const std::uint8_t* Data() const;
    int Stride() const;
    PixelImage Snapshot() const;
    // One pixel of the last picture in UI coordinates (origin bottom-left, y up), straight RGBA.
    Scene::Color32 PixelAt(int x, int y) const;
    // Writes the last picture (drawing one first if there is none).
    [[nodiscard]] bool WritePng(const std::string& path, std::string* error = nullptr);

    // By default sprites come from the loaded sprites (Platform::Image::SpriteStore: the assets'
    // pictures and atlases), and a sprite that arrives redraws the screen; tests may set their own.
    void SetSpriteLookup(SpriteLookup lookup) { _sprites = std::move(lookup); }
    static std::optional<SpritePixels> StoreSprites(std::string_view set, std::string_view name);
    // Drops the converted textures, for pixels replaced in place after they were first drawn (the
    // next picture is drawn whole).
    void ForgetTextures();
    // What shows where nothing is drawn.
    Scene::Color32 Background{0, 0, 0, 255};
    // Whether animations above the lowest layer draw over a kept picture of the layers under them
    // (the pixels are the same either way; off, for measuring what it saves).
    bool KeepLayers = true;

private:
    struct Impl;
    bool Paint(bool whole);
    bool Draw(bool whole);
    GameEngine* _engine;
    std::unique_ptr<Impl> _impl;
    SpriteLookup _sprites;
    std::vector<PixelRect> _lastDamage;
    std::uint64_t _draws = 0;
    std::uint64_t _underDraws = 0;
    std::uint64_t _layerDraws = 0;
    std::uint64_t _drawnAt = 0;
    std::uint64_t _spritesAt = 0;
    bool _drawn = false;
    bool _warnedSize = false;
};

}  // namespace Platform::Screen
