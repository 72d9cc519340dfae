#pragma once
// The renderer's pixels, shared by its painter and its PNG files (Png.cpp): premultiplied 32-bit
// ARGB words in native byte order (Cairo's image format) and straight RGBA colours.
#include "Platform/Screen/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Platform::Screen {

inline Scene::Color32 Unpremultiply(std::uint32_t argb) {
    const auto a = static_cast<std::uint8_t>(argb >> 24);
    if (a == 0) return {0, 0, 0, 0};
    const auto channel = [a](std::uint32_t v) {
        return static_cast<std::uint8_t>(std::min(255u, (v * 255u + a / 2) / a));
    };
    return {channel((argb >> 16) & 0xFF), channel((argb >> 8) & 0xFF), channel(argb & 0xFF), a};
}

// Tinted by r, g and b on the way.
inline std::uint32_t Premultiply(Scene::Color32 c, float r = 1, float g = 1, float b = 1) {
    const auto mul = [&](std::uint8_t v, float tint) {
        return static_cast<std::uint32_t>(std::lround(v * tint * c.a / 255.0f));
    };
    return (static_cast<std::uint32_t>(c.a) << 24) | (mul(c.r, r) << 16) | (mul(c.g, g) << 8) | mul(c.b, b);
}

// A picture of ARGB words, `stride` bytes a row, top row first.
PixelImage FromArgb(const std::uint8_t* data, int width, int height, int stride);
// Writes such a picture as a PNG file, as it is (no conversion on the way).
[[nodiscard]] bool WriteArgbPng(const std::uint8_t* data, int width, int height, int stride,
                                const std::string& path, std::string* error);

}  // namespace Platform::Screen
