// The renderer's PNG files: pictures read from and written to PNG files, through the same
// library that draws them, and a picture turned into a texture.
#include "Platform/Screen/Pixels.h"
#include "Platform/Screen/Renderer.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Platform::Screen {
namespace {

// The longest side ReadPng accepts: 8192 passes, 8193 is refused. A picture at the limit both ways
// holds 8192 * 8192 * 4 bytes = 256 MiB of ARGB words.
constexpr int kMaxPngSide = 8192;

// Expects an ARGB32 image surface, since FromArgb reads each pixel as one 32-bit word with alpha
// on top. The flush makes pending drawing reach memory before the words are read. The surface
// stays the caller's to destroy.
PixelImage FromSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    return FromArgb(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
}

// `error` may be null, and is left untouched on success.
bool WriteSurface(cairo_surface_t* surface, const std::string& path, std::string* error) {
    const auto status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = std::string("cannot write ") + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace

// Undoes the premultiplication: the word 0x80800000 (alpha 128, red 128) gives (128 * 255 + 64) /
// 128 = 255, so red 255 at alpha 128. Words of alpha 0 all become transparent black.
PixelImage FromArgb(const std::uint8_t* data, int width, int height, int stride) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // `stride` counts bytes and may exceed width * 4, so the row offset is added before the
        // cast to words.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = Unpremultiply(row[x]);
    }
    return image;
}

bool WriteArgbPng(const std::uint8_t* data, int width, int height, int stride, const std::string& path,
                  std::string* error) {
    // Only read: the surface wraps the picture's own words for the writer.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        const_cast<std::uint8_t*>(data), CAIRO_FORMAT_ARGB32, width, height, stride);
    const bool written = WriteSurface(surface, path, error);
    cairo_surface_destroy(surface);
    return written;
}

// Row 0 is the top. Outside the picture it gives a value-initialised colour instead of reading
// past `pixels`.
Scene::Color32 PixelImage::At(int x, int yFromTop) const {
    if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height) return {};
    return pixels[static_cast<std::size_t>(yFromTop) * width + x];
}

std::optional<PixelImage> ReadPng(const std::string& path, std::string* error) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the status of the surface it returns, never a null
    // pointer, so every path below ends by destroying it.
    const auto status = cairo_surface_status(surface);
    std::optional<PixelImage> image;
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = std::string("cannot read ") + path + ": " + cairo_status_to_string(status);
    } else if (cairo_image_surface_get_width(surface) > kMaxPngSide ||
               cairo_image_surface_get_height(surface) > kMaxPngSide) {
        if (error) *error = "picture too large: " + path;
    } else {
        cairo_surface_t* argb = surface;
        if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
            // RGB24 (no alpha) and the rest: drawn onto an ARGB surface.
            argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                              cairo_image_surface_get_height(surface));
            cairo_t* cr = cairo_create(argb);
            cairo_set_source_surface(cr, surface, 0, 0);
            // The new surface starts fully transparent, so painting over it keeps the source's
            // pixels as they are, and those without alpha come out opaque.
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        image = FromSurface(argb);
        // A second surface exists only if a conversion was needed; otherwise both names hold the
        // same one, which must be released once.
        if (argb != surface) cairo_surface_destroy(argb);
    }
    cairo_surface_destroy(surface);
    return image;
}

bool WritePng(const PixelImage& image, const std::string& path, std::string* error) {
    // The signs are tested first, as a negative side would wrap to a huge size in the casts. The
    // count must match because At checks only against width and height.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        if (error) *error = "no picture to write";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        // Low alpha loses colour for good: red 100 at alpha 1 rounds 100 / 255 to 0 and reads back
        // as 0.
        for (int x = 0; x < image.width; ++x) row[x] = Premultiply(image.At(x, y));
    }
    // Cairo must be told that its memory was written directly, the counterpart of the flush
    // before.
    cairo_surface_mark_dirty(surface);
    const bool written = WriteSurface(surface, path, error);
    cairo_surface_destroy(surface);
    return written;
}

// Turns the rows over, as the texture's row 0 is the picture's bottom one: with a height of 4, y =
// 0 takes row 3 and y = 3 takes row 0.
std::shared_ptr<Scene::Texture2D> ToTexture(const PixelImage& image) {
    auto texture =
        std::make_shared<Scene::Texture2D>(image.width, image.height, Scene::TextureFormat::RGBA32, false);
    std::vector<Scene::Color32> pixels(static_cast<std::size_t>(texture->Width()) * texture->Height());
    for (int y = 0; y < texture->Height(); ++y)
        for (int x = 0; x < texture->Width(); ++x)
            pixels[static_cast<std::size_t>(y) * texture->Width() + x] = image.At(x, image.height - 1 - y);
    (void)texture->SetPixels32(pixels);
    texture->Apply(false);
    return texture;
}

}  // namespace Platform::Screen
