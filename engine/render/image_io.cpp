/*
 * Converts between PNG data and 8-bit RGBA pixels with libpng's simplified API. ReadPng loads a
 * file and hands its bytes to DecodePng, and WritePng saves what EncodePng makes, so the two
 * middle functions also work on memory alone. Failures return false with a reason in error.
 */
#include "engine/render/image_io.h"

#include <png.h>

#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Second half of decoding: expects img as filled in by the begin call, with its size known but no
// pixels read yet.
bool Finish(png_image& img, ImageData& out, std::string& error) {
    // Asks libpng to convert whatever the file holds to RGBA. It must be set before
    // PNG_IMAGE_SIZE, which works from the format.
    img.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    // Checked before memory is reserved, as the size comes from the file. At the limit the pixels
    // take 16384 * 16384 * 4 bytes, which is 1 GiB.
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        png_image_free(&img);
        error = "the image size is out of range";
        return false;
    }
    out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        error = img.message;
        png_image_free(&img);
        out = ImageData{};
        return false;
    }
    return true;
}

// Drops the alpha byte of each pixel: pixel 1 is read from offset 4 and written to offset 3. The
// image must have passed CheckImage, as the source is not bounds-checked here.
std::vector<uint8_t> Rgb(const ImageData& image) {
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        rgb[j] = image.rgba[i];
        rgb[j + 1] = image.rgba[i + 1];
        rgb[j + 2] = image.rgba[i + 2];
    }
    return rgb;
}

// The sign test comes first, because a negative size would turn into a huge number when cast to
// size_t.
bool CheckImage(const ImageData& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = "the image is empty or its pixels do not match its size";
        return false;
    }
    return true;
}

}  // namespace

bool ReadPng(const std::string& file, ImageData& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, out, error);
}

bool DecodePng(const std::vector<uint8_t>& bytes, ImageData& out, std::string& error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        error = bytes.empty() ? "the file is empty" : std::string("not a PNG image: ") + img.message;
        png_image_free(&img);
        return false;
    }
    return Finish(img, out, error);
}

// With opaque set, the alpha channel is left out of the PNG.
bool EncodePng(const ImageData& image, bool opaque, std::vector<uint8_t>& bytes, std::string& error) {
    if (!CheckImage(image, error)) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // Declared outside the branch because pixels may point into it until the last write.
    std::vector<uint8_t> rgb;
    const void* pixels = image.rgba.data();
    if (opaque) {
        rgb = Rgb(image);
        pixels = rgb.data();
    }
    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out the size needed; the second one writes the
    // data.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, pixels, 0, nullptr)) {
        error = img.message;
        return false;
    }
    bytes.resize(size);
    if (!png_image_write_to_memory(&img, bytes.data(), &size, 0, pixels, 0, nullptr)) {
        error = img.message;
        return false;
    }
    // size now holds the number of bytes really written.
    bytes.resize(size);
    return true;
}

bool WritePng(const std::string& file, const ImageData& image, bool opaque, std::string& error) {
    std::vector<uint8_t> bytes;
    // Encoding comes before opening, so an image that cannot be encoded leaves an existing file
    // intact.
    if (!EncodePng(image, opaque, bytes, error)) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot create the file";
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out buffered data, so a full disk may show up only now; hence the check after
    // it.
    out.close();
    if (!out) {
        error = "writing the file failed";
        return false;
    }
    return true;
}

}  // namespace engine
