#pragma once
// Asset bundles: the one file format for downloaded fonts, sprite atlases and object templates.
// A bundle is one UTF-8 JSON object:
//
//     { "bundle": 1, "kind": "sprites",
//       "image": "<Base64 of a PNG or JPEG>",
//       "sprites": [ { "name": "Ball", "rect": [0, 0, 64, 64] } ] }        // x, y, w, h from top-left
//     { "bundle": 1, "kind": "fonts",
//       "fonts": [ { "name": "Main", "family": "DejaVu Sans", "bold": false, "size": 20 } ] }
//     { "bundle": 1, "kind": "templates",
//       "templates": [ { "name": "Game/Card/Card", "tree": { "name": "Card", ... } } ] }
//
// A sprite is a rectangle over the bundle's one picture, in pixels from the picture's top-left
// corner, wholly inside it. A font names a family the renderer has (fonts are drawn with the
// packaged font files; a bundle carries no glyphs). A template's tree is the node format of the
// UI templates (docs/UI.md), handed over as JSON text for the template registry to read.
// The bytes are untrusted: the size, the counts and the name lengths are limited, the picture
// goes through the image decoder's limits, and any fault gives an error text, never a crash.
#include "Platform/Image/ImageDecoder.h"
#include "Platform/Scene/Transform.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Image {

enum class BundleKind { Sprites, Fonts, Templates };

// One sprite: a part of a shared texture. Uv is that part in 0..1 from the bottom-left corner,
// as the renderer samples textures.
struct Sprite {
    std::string Name;
    std::shared_ptr<const Scene::Texture2D> Texture;
    int X = 0, Y = 0, Width = 0, Height = 0;  // pixels, from the top-left corner
    Scene::Rect Uv{0, 0, 1, 1};
};

struct FontAsset {
    std::string Name;
    std::string Family;
    bool Bold = false;
    int Size = 0;  // the font's design size in pixels; 0 when not given
};

struct TemplateAsset {
    std::string Name;  // the template's packaged path, the key of the template registry
    std::string Json;  // the tree's node
};

struct AssetBundle {
    BundleKind Kind = BundleKind::Sprites;
    std::vector<Sprite> Sprites;
    std::vector<FontAsset> Fonts;
    std::vector<TemplateAsset> Templates;
};

struct BundleLimits {
    std::size_t MaxBytes = 32u * 1024u * 1024u;
    std::size_t MaxEntries = 4096;
    std::size_t MaxNameLength = 256;
    ImageLimits Image{};
};

struct DecodedBundle {
    std::optional<AssetBundle> Bundle;  // none on failure
    std::string Error;                  // why it failed; empty on success
};

DecodedBundle DecodeBundle(std::string_view bytes, const BundleLimits& limits = {});

// The text of a bundle (for tests, samples and tools): sprites over a PNG's bytes.
std::string EncodeSpriteBundle(std::string_view pngBytes, const std::vector<Sprite>& sprites);

}  // namespace Platform::Image
