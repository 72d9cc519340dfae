#pragma once
// PNG and JPEG decoding of untrusted bytes into an RGBA32 texture (libpng, libjpeg-turbo). The
// header is read first and the image refused before any pixel buffer is made when a side is 0 or
// above the limits; corrupt data ends the decode with an error text, never a crash. The texture
// has no mip levels; its rows run from the bottom-left corner, as Texture2D's do.
#include "Platform/Scene/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform::Image {

struct ImageLimits {
    int MaxSide = 8192;
    std::int64_t MaxPixels = 16 * 1024 * 1024;
};

struct DecodedImage {
    std::shared_ptr<Scene::Texture2D> Texture;  // null on failure
    std::string Error;                          // why it failed; empty on success
};

enum class ImageFormat { Unknown, Png, Jpeg };

// From the leading bytes (signature), not from a file name.
ImageFormat SniffFormat(std::string_view bytes);

DecodedImage DecodeImage(std::string_view bytes, const ImageLimits& limits = {});

}  // namespace Platform::Image
