#pragma once
// Textures and sprites. A PNG file under assets/ loads as both at once: Resources::Load<Texture2D>
// ("textures/grass") and Resources::Load<Sprite>("ui/panel") read the same kind of file, and the
// sprite covers the whole image. An optional "<file>.png.meta" JSON beside it sets
// {"border": [left, bottom, right, top], "pivot": [x, y], "pixelsPerUnit": 100,
//  "filter": "bilinear"|"point", "wrap": "clamp"|"repeat"}. A file that cannot be read gives a
// magenta placeholder and a log line naming it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public Asset {
public:
    Texture2D() = default;
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    ~Texture2D() override;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // Resizes, clearing the pixels to transparent black.
    void Reinitialize(int width, int height);

    // Pixel (0, 0) is the bottom left, as texture coordinates count.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // Uploads the changed pixels before the next draw.
    void Apply() { dirtyAll_ = true; }
    // Rows bottom first; 4 bytes a pixel (RGBA8) or 1 (Alpha8).
    const std::vector<uint8_t>& data() const { return pixels_; }
    std::vector<uint8_t>& mutableData() { return pixels_; }
    // Only this area changed (glyph atlases).
    void MarkDirty(int x, int y, int width, int height);

    // Copies the back buffer's pixels in source (pixels, origin bottom left) to (destX, destY).
    // With the null back end the pixels are the last clear colour.
    void ReadPixels(const Rect& source, int destX, int destY);
    std::vector<uint8_t> EncodeToPNG() const;
    // Replaces the size and pixels with a PNG's; false (pixels kept) for bad data.
    bool LoadImage(const std::vector<uint8_t>& png, std::string* error = nullptr);
    // Top-first RGBA rows, for writing files.
    void CopyTopDown(std::vector<uint8_t>& rgba) const;
    void SetFromTopDown(int width, int height, const std::vector<uint8_t>& rgba);

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    bool isPlaceholder() const { return placeholder_; }

    // The device's copy, made or updated as needed.
    uint32_t DeviceHandle(RenderDevice& device);

    // Shared textures of the process.
    static Texture2D* whiteTexture();
    // Magenta: stands for textures that could not be read.
    static Texture2D* placeholderTexture();
    // Loads a PNG file; a magenta placeholder (and a log line with label) when it cannot.
    static std::unique_ptr<Texture2D> LoadFile(const std::string& file, const std::string& label);

protected:
    void MarkPlaceholder() { placeholder_ = true; }

private:
    void ReleaseDevice();
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA8;
    std::vector<uint8_t> pixels_;
    bool dirtyAll_ = true;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // partial, when x1 > x0
    uint32_t handle_ = 0;
    uint32_t deviceSerial_ = 0;
    FilterMode uploadedFilter_ = FilterMode::Bilinear;
    TextureWrapMode uploadedWrap_ = TextureWrapMode::Repeat;
    bool placeholder_ = false;
};

// A picture for the interface and sprite renderers: an area of a texture, with a pivot, a size
// in world units (pixelsPerUnit) and borders for nine-slice drawing.
class Sprite : public Texture2D {
public:
    Sprite() = default;
    // A sprite over an area (pixels, origin bottom left) of another texture.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    // The texture the sprite's pixels are in (the sprite itself for a loaded image).
    Texture2D* texture();
    const Texture2D* texture() const;
    Rect rect() const;
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top, in pixels.
    Vector4 border() const { return border_; }
    // Texture coordinates of the area: (u0, v0, u1, v1).
    Vector4 uvRect() const;

    void SetPivot(Vector2 p) { pivot_ = p; }
    void SetBorder(Vector4 b) { border_ = b; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : 100.0f; }

    static std::unique_ptr<Sprite> LoadFile(const std::string& file, const std::string& label);

private:
    Ref<Texture2D> source_;
    Rect rect_;
    bool ownRect_ = false;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace engine
