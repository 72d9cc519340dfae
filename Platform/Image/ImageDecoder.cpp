/*
 * Picks a decoder by the leading bytes, lets libpng or libjpeg expand the picture into RGBA rows,
 * and copies these upside down into a texture. Both decoders keep one order: read the header,
 * check the size, allocate, then read the pixels. They differ in how a failure arrives: the libpng
 * calls return zero, while libjpeg jumps back to the setjmp point. Either way the caller gets a
 * null texture and an error text.
 */
#include "Platform/Image/ImageDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace Platform::Image {

namespace {

// Returns an empty text when the size is accepted. With the default limits 8192 x 2048 is exactly
// 16777216 pixels and passes, while 8192 x 2049 is refused. The sides are tested before the
// product, which in 64 bits then cannot overflow.
std::string CheckSize(std::int64_t width, std::int64_t height, const ImageLimits& limits) {
    if (width <= 0 || height <= 0) return "the image has no pixels";
    if (width > limits.MaxSide || height > limits.MaxSide || width * height > limits.MaxPixels)
        return "the image of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is too large";
    return {};
}

DecodedImage Fail(std::string error) {
    return DecodedImage{nullptr, std::move(error)};
}

// Top-down RGBA rows into a texture whose rows run bottom-up.
std::shared_ptr<Scene::Texture2D> ToTexture(const std::vector<std::uint8_t>& rgba, int width, int height) {
    auto texture = std::make_shared<Scene::Texture2D>(width, height, Scene::TextureFormat::RGBA32, false);
    std::vector<Scene::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Output row y comes from input row height - 1 - y: with 3 rows, output row 0 is input row
        // 2. Each pixel takes 4 bytes.
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        auto* out = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) out[x] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    texture->SetPixels32(pixels);
    texture->Apply(false);
    return texture;
}

DecodedImage DecodePng(std::string_view bytes, const ImageLimits& limits) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng requires the structure to be zeroed and the version set before the first call, and
    // refuses a version it does not match.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Fail(std::string("PNG: ") + image.message);
    if (auto error = CheckSize(image.width, image.height, limits); !error.empty()) {
        png_image_free(&image);
        return Fail("PNG: " + error);
    }
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: 10 x 5 pixels
    // of RGBA need 200 bytes. The same setting makes libpng convert grey or palette images.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        return Fail("PNG: " + message);
    }
    return DecodedImage{ToTexture(rgba, static_cast<int>(image.width), static_cast<int>(image.height)), {}};
}

// `manager` must stay the first member: libjpeg keeps only a pointer to it, and OnJpegError casts
// that pointer back to the whole structure.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

// Replaces libjpeg's default handler, which would end the process. libjpeg does not expect this
// function to return, so the message is stored first and control then jumps back into DecodeJpeg.
void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}  // warnings of a damaged file stay quiet

DecodedImage DecodeJpeg(std::string_view bytes, const ImageLimits& limits) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    // The handlers are replaced after jpeg_std_error, which fills in the whole table and would
    // overwrite them.
    error.manager.error_exit = OnJpegError;
    error.manager.emit_message = OnJpegMessage;
    // Everything that must outlive a jump is made before setjmp.
    std::vector<std::uint8_t> rgba;
    // setjmp gives 0 on the direct call and a nonzero value when OnJpegError jumps back here, so
    // this branch is the shared clean-up for every libjpeg error below.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return Fail(std::string("JPEG: ") + error.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (auto sizeError = CheckSize(info.image_width, info.image_height, limits); !sizeError.empty()) {
        jpeg_destroy_decompress(&info);
        return Fail("JPEG: " + sizeError);
    }
    // The output format can be chosen only between reading the header and starting the decode. It
    // gives the 4 bytes a pixel that ToTexture reads, with alpha filled in as opaque.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // jpeg_read_scanlines moves output_scanline on, so the row address is worked out afresh each
    // time.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + static_cast<std::size_t>(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return DecodedImage{ToTexture(rgba, width, height), {}};
}

}  // namespace

ImageFormat SniffFormat(std::string_view bytes) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0)
        return ImageFormat::Png;
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
        static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff)
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

DecodedImage DecodeImage(std::string_view bytes, const ImageLimits& limits) {
    switch (SniffFormat(bytes)) {
        case ImageFormat::Png:
            return DecodePng(bytes, limits);
        case ImageFormat::Jpeg:
            return DecodeJpeg(bytes, limits);
        case ImageFormat::Unknown:
            break;
    }
    return Fail("not a PNG or JPEG image");
}

}  // namespace Platform::Image
