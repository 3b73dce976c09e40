#pragma once
// PNG files through libpng's simplified API. Pixels are RGBA8 with rows top first, as in the file.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top first
};

// False (with a reason) for a missing, unreadable or damaged file.
bool ReadPng(const std::string& file, ImageData& out, std::string& error);
bool DecodePng(const std::vector<uint8_t>& bytes, ImageData& out, std::string& error);
// Writes RGBA (alpha kept) or, with opaque, RGB.
bool WritePng(const std::string& file, const ImageData& image, bool opaque, std::string& error);
bool EncodePng(const ImageData& image, bool opaque, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace engine
