/*
 * Stores a texture as one pixel array per mipmap level and rebuilds the smaller levels on request.
 * The constructor fixes the number and sizes of the levels, and SetPixels32 keeps those sizes,
 * which the indexing in Apply depends on. Writing a level does not touch the others until Apply
 * runs.
 */
#include "Platform/Scene/Texture.h"

#include <algorithm>

namespace Platform::Scene {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : _width(std::max(1, width)), _height(std::max(1, height)), _format(format) {
    int count = 1;
    if (mipChain) {
        // The longer side sets the count: 8 x 2 gives 8 x 2, 4 x 1, 2 x 1 and 1 x 1, so 4 levels.
        for (int size = std::max(_width, _height); size > 1; size /= 2) ++count;
    }
    _levels.resize(static_cast<std::size_t>(count));
    for (int level = 0; level < count; ++level)
        _levels[level].resize(static_cast<std::size_t>(LevelWidth(level)) *
                              static_cast<std::size_t>(LevelHeight(level)));
}

// The shorter side stays at 1 once it gets there. `level` must not be negative, as it is a shift
// count.
int Texture2D::LevelWidth(int level) const {
    return std::max(1, _width >> level);
}
int Texture2D::LevelHeight(int level) const {
    return std::max(1, _height >> level);
}

std::vector<Color32> Texture2D::GetPixels32(int level) const {
    if (level < 0 || level >= MipmapCount()) return {};
    return _levels[level];
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels, int level) {
    if (level < 0 || level >= MipmapCount() || pixels.size() != _levels[level].size()) return false;
    _levels[level] = pixels;
    return true;
}

void Texture2D::Apply(bool updateMipmaps) {
    if (!updateMipmaps) return;
    // Goes upwards because each level is averaged from the one just finished, and overwrites
    // pixels set on the smaller levels by hand.
    for (int level = 1; level < MipmapCount(); ++level) {
        const auto& source = _levels[level - 1];
        const int sw = LevelWidth(level - 1), sh = LevelHeight(level - 1);
        const int w = LevelWidth(level), h = LevelHeight(level);
        auto& target = _levels[level];
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sum[4] = {0, 0, 0, 0};
                int n = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        // When a source side is 1 pixel long, the clamp reads that pixel twice
                        // instead of running off the edge.
                        const int sx = std::min(sw - 1, x * 2 + dx), sy = std::min(sh - 1, y * 2 + dy);
                        const Color32& c = source[static_cast<std::size_t>(sy) * sw + sx];
                        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                        ++n;
                    }
                }
                // The division rounds down: 255, 255, 255 and 0 average to 191.
                target[static_cast<std::size_t>(y) * w + x] =
                    Color32{static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                            static_cast<std::uint8_t>(sum[2] / n), static_cast<std::uint8_t>(sum[3] / n)};
            }
        }
    }
}

}  // namespace Platform::Scene
