#pragma once
// A texture of 8-bit RGBA pixels, optionally with a mipmap chain, read and written whole.
// Pixels run row by row from the bottom-left corner.
#include <cstdint>
#include <vector>

namespace Platform::Scene {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

enum class TextureFormat { RGBA32 };

class Texture2D {
public:
    // A texture of transparent black pixels. Sizes below 1 count as 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    // 1 without a mipmap chain, else one level per halving down to 1 x 1.
    int MipmapCount() const { return static_cast<int>(_levels.size()); }

    // The pixels of a level (empty for a level that does not exist).
    std::vector<Color32> GetPixels32(int level = 0) const;
    // Replaces the pixels of a level; false (nothing changed) when the count does not match.
    bool SetPixels32(const std::vector<Color32>& pixels, int level = 0);
    // Makes the change visible: with updateMipmaps, every smaller level is worked out again from
    // level 0 by averaging 2 x 2 blocks.
    void Apply(bool updateMipmaps = true);

    // The anisotropic filtering level the renderer samples with (1 by default).
    int AnisoLevel() const { return _anisoLevel; }
    void SetAnisoLevel(int level) { _anisoLevel = level < 0 ? 0 : level; }

    int LevelWidth(int level) const;
    int LevelHeight(int level) const;

private:
    int _width;
    int _height;
    TextureFormat _format;
    int _anisoLevel = 1;
    std::vector<std::vector<Color32>> _levels;
};

}  // namespace Platform::Scene
