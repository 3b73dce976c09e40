/*
 * Keeps pixels in memory, bottom row first, and copies them to the graphics device only when a
 * draw asks for a handle. Writers change pixels_ alone; Reinitialize, Apply or MarkDirty record
 * what is stale, and DeviceHandle then rebuilds the device texture or updates one rectangle of it.
 * PNG data runs top row first, so loading and saving flip the rows through SetFromTopDown and
 * CopyTopDown. A sprite is itself a texture: a loaded one shows its own pixels, while one from
 * Create has none and points at an area of another texture.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/json_file.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/image_io.h"

namespace engine {

namespace {

// Clamps to 0..1, then adds 0.5 so that the cast rounds to nearest instead of down: 0.5 gives
// 127.5 + 0.5 = 128. A byte read by GetPixel as 128 / 255 therefore comes back as 128 when it is
// written again.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
int BytesPerPixel(TextureFormat f) {
    return f == TextureFormat::RGBA8 ? 4 : 1;
}

// Point filtering suits a block of one colour. The new texture starts fully dirty, so its first
// DeviceHandle call uploads these pixels without an Apply.
std::unique_ptr<Texture2D> MakeSolid(Color c) {
    auto t = std::make_unique<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, c);
    t->filterMode = FilterMode::Point;
    return t;
}

// The comma expression exists for its side effect: the loader is registered while the program's
// static objects are initialised, and the constant merely holds the true after the comma.
const bool kPngLoader = (Resources::RegisterLoader("Sprite", {".png"},
                                                   [](const AssetRequest& r) -> std::unique_ptr<Object> {
                                                       return Sprite::LoadFile(r.file, r.label);
                                                   }),
                         true);

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) : format_(format) {
    Reinitialize(width, height);
}

// The device copy is not owned by a smart pointer, so it has to be given back here.
Texture2D::~Texture2D() {
    ReleaseDevice();
}

// A handle means something only to the device that made it. If the device has been replaced since,
// its serial differs and the handle is just forgotten; destroying it could hit an unrelated
// texture of the new device.
void Texture2D::ReleaseDevice() {
    if (handle_ && Graphics::device().serial() == deviceSerial_) Graphics::device().DestroyTexture(handle_);
    handle_ = 0;
}

// Negative sizes become 0, which makes an empty texture. The device copy has the old size and
// cannot be updated in place, so it is released and the next DeviceHandle call creates a new one.
// The sizes are widened to size_t before multiplying, which keeps large images from overflowing
// int.
void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * BytesPerPixel(format_), 0);
    ReleaseDevice();
    dirtyAll_ = true;
}

// Coordinates outside the image read the nearest edge pixel, so in an 8 x 8 texture (-3, 9) reads
// (0, 7). An empty texture has no edge to read and gives clear. Alpha8 stores coverage only and
// reads as white with that alpha.
Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    size_t i = (static_cast<size_t>(y) * width_ + x) * BytesPerPixel(format_);
    if (format_ == TextureFormat::Alpha8) return Color(1, 1, 1, pixels_[i] / 255.0f);
    return Color(pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
                 pixels_[i + 3] / 255.0f);
}

// Unlike GetPixel, this ignores coordinates outside the image rather than clamping them, so
// drawing past an edge does not smear the border. It does not mark anything dirty: call Apply or
// MarkDirty once the batch of writes is done, or an already uploaded texture keeps its old look.
void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = (static_cast<size_t>(y) * width_ + x) * BytesPerPixel(format_);
    if (format_ == TextureFormat::Alpha8) {
        pixels_[i] = ToByte(c.a);
        return;
    }
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

// Grows one bounding rectangle rather than keeping a list. Marking (10, 0, 4, 4) and then (20, 2,
// 4, 4) leaves x 10..24 and y 0..6, including the untouched pixels between them. With a full
// upload already due, the area adds nothing.
void Texture2D::MarkDirty(int x, int y, int width, int height) {
    if (dirtyAll_) return;
    // An empty x range means that nothing is marked yet, so the old y values are stale and must be
    // replaced, not merged.
    if (dirtyX1_ <= dirtyX0_) {
        dirtyX0_ = x;
        dirtyY0_ = y;
        dirtyX1_ = x + width;
        dirtyY1_ = y + height;
        return;
    }
    dirtyX0_ = std::min(dirtyX0_, x);
    dirtyY0_ = std::min(dirtyY0_, y);
    dirtyX1_ = std::max(dirtyX1_, x + width);
    dirtyY1_ = std::max(dirtyY1_, y + height);
}

// Returns 0 for an empty texture. Otherwise there are three outcomes: a full rebuild, an update of
// the marked rectangle, or the existing handle untouched.
uint32_t Texture2D::DeviceHandle(RenderDevice& device) {
    if (width_ == 0 || height_ == 0) return 0;
    // Filter and wrap are passed only when the device texture is created, so changing either
    // public field forces a rebuild even if no pixel changed.
    const bool settingsChanged = uploadedFilter_ != filterMode || uploadedWrap_ != wrapMode;
    if (!handle_ || deviceSerial_ != device.serial() || dirtyAll_ || settingsChanged) {
        if (handle_ && deviceSerial_ == device.serial()) device.DestroyTexture(handle_);
        handle_ =
            device.CreateTexture(width_, height_, format_, pixels_.data(), filterMode == FilterMode::Bilinear,
                                 wrapMode == TextureWrapMode::Repeat);
        deviceSerial_ = device.serial();
        uploadedFilter_ = filterMode;
        uploadedWrap_ = wrapMode;
        dirtyAll_ = false;
        // Resetting x alone is enough, because both MarkDirty and the test below judge emptiness
        // by the x range.
        dirtyX0_ = dirtyX1_ = 0;
        return handle_;
    }
    if (dirtyX1_ > dirtyX0_) {
        const int bpp = BytesPerPixel(format_);
        // MarkDirty accepts any area, so the part outside the image is cut off here before pixels_
        // is indexed.
        int x0 = std::clamp(dirtyX0_, 0, width_), x1 = std::clamp(dirtyX1_, 0, width_);
        int y0 = std::clamp(dirtyY0_, 0, height_), y1 = std::clamp(dirtyY1_, 0, height_);
        int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            // The device is handed tightly packed rows, while rows in pixels_ are a full texture
            // width apart, so the rectangle is copied out row by row.
            std::vector<uint8_t> sub(static_cast<size_t>(w) * h * bpp);
            for (int row = 0; row < h; ++row)
                std::copy_n(&pixels_[(static_cast<size_t>(y0 + row) * width_ + x0) * bpp],
                            static_cast<size_t>(w) * bpp, &sub[static_cast<size_t>(row) * w * bpp]);
            device.UpdateTexture(handle_, x0, y0, w, h, sub.data());
        }
        dirtyX0_ = dirtyX1_ = 0;
    }
    return handle_;
}

// Works on RGBA8 only, since it copies four bytes a pixel. The result lands in pixels_; Apply is
// needed before it shows when this texture is drawn.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    if (format_ != TextureFormat::RGBA8) return;
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    std::vector<uint8_t> rgba;
    RenderDevice& dev = Graphics::device();
    dev.Flush();
    if (!dev.ReadPixels(static_cast<int>(source.x), static_cast<int>(source.y), w, h, rgba)) {
        Log::Warning("Texture2D.ReadPixels: the back buffer cannot be read");
        return;
    }
    for (int row = 0; row < h; ++row) {
        int dy = destY + row;  // bottom-first destination row
        if (dy < 0 || dy >= height_) continue;
        // The rows read come top first, so destination row 0 takes the last one: with h = 4, row 0
        // reads source row 3. Rows and columns that fall outside this texture are skipped one by
        // one, which lets the area overlap an edge.
        const uint8_t* src = &rgba[static_cast<size_t>(h - 1 - row) * w * 4];
        for (int col = 0; col < w; ++col) {
            int dx = destX + col;
            if (dx < 0 || dx >= width_) continue;
            std::copy_n(src + col * 4, 4, &pixels_[(static_cast<size_t>(dy) * width_ + dx) * 4]);
        }
    }
}

// Goes through GetPixel, so an Alpha8 texture also comes out as four bytes a pixel, white with its
// alpha.
void Texture2D::CopyTopDown(std::vector<uint8_t>& rgba) const {
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Color32 c = Color32::From(GetPixel(x, y));
            uint8_t* d = &rgba[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
            d[0] = c.r;
            d[1] = c.g;
            d[2] = c.b;
            d[3] = c.a;
        }
    }
}

// The format is set first because Reinitialize sizes the buffer from it; an Alpha8 texture would
// otherwise get a quarter of the bytes that the copy writes. rgba must hold width x height x 4
// bytes.
void Texture2D::SetFromTopDown(int width, int height, const std::vector<uint8_t>& rgba) {
    format_ = TextureFormat::RGBA8;
    Reinitialize(width, height);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&rgba[static_cast<size_t>(height - 1 - y) * row], row,
                    &pixels_[static_cast<size_t>(y) * row]);
}

// A failed encoding is logged, not returned as an error.
std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    ImageData img;
    img.width = width_;
    img.height = height_;
    CopyTopDown(img.rgba);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!EncodePng(img, false, bytes, error)) Log::Error(Str("EncodeToPNG: ", error));
    return bytes;
}

// Decodes into a separate image first, so a failure leaves the current pixels, size and format as
// they were. Success also ends placeholder status.
bool Texture2D::LoadImage(const std::vector<uint8_t>& png, std::string* error) {
    ImageData img;
    std::string why;
    if (!DecodePng(png, img, why)) {
        if (error) *error = why;
        return false;
    }
    SetFromTopDown(img.width, img.height, img.rgba);
    placeholder_ = false;
    return true;
}

Texture2D* Texture2D::whiteTexture() {
    static std::unique_ptr<Texture2D> t = MakeSolid(Color::white());
    return t.get();
}

// Built on the first call and then shared by its callers, so painting on it would change it for
// all of them.
Texture2D* Texture2D::placeholderTexture() {
    static std::unique_ptr<Texture2D> t = [] {
        auto p = MakeSolid(Color::magenta());
        p->MarkPlaceholder();
        return p;
    }();
    return t.get();
}

std::unique_ptr<Texture2D> Texture2D::LoadFile(const std::string& file, const std::string& label) {
    auto t = std::make_unique<Texture2D>();
    ImageData img;
    std::string error;
    if (!ReadPng(file, img, error)) {
        Log::Error(Str(label, ": ", error, "; showing a placeholder"));
        t = MakeSolid(Color::magenta());
        t->MarkPlaceholder();
        return t;
    }
    t->SetFromTopDown(img.width, img.height, img.rgba);
    return t;
}

// --- sprites ---------------------------------------------------------------------------------

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto s = std::make_unique<Sprite>();
    s->source_ = Ref<Texture2D>(texture);
    s->rect_ = rect;
    s->ownRect_ = true;
    s->pivot_ = pivot;
    s->SetPixelsPerUnit(pixelsPerUnit);
    s->border_ = border;
    return s;
}

// Order matters: a source texture wins, then the sprite's own pixels, and a sprite with neither
// shows the shared placeholder.
Texture2D* Sprite::texture() {
    if (source_) return source_.get();
    return width() > 0 ? this : Texture2D::placeholderTexture();
}
const Texture2D* Sprite::texture() const {
    return const_cast<Sprite*>(this)->texture();
}

// Without a rectangle of its own the sprite covers the whole texture, and follows that texture's
// size if it changes.
Rect Sprite::rect() const {
    if (ownRect_) return rect_;
    const Texture2D* t = texture();
    return Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height()));
}

// Divides pixel edges by the texture size: the area (16, 0, 16, 32) of a 64 x 32 texture gives
// (0.25, 0, 0.5, 1). An empty texture gives the full range, avoiding a division by zero.
Vector4 Sprite::uvRect() const {
    const Texture2D* t = texture();
    if (!t || t->width() == 0 || t->height() == 0) return {0, 0, 1, 1};
    Rect r = rect();
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return {r.x / w, r.y / h, r.xMax() / w, r.yMax() / h};
}

std::unique_ptr<Sprite> Sprite::LoadFile(const std::string& file, const std::string& label) {
    auto s = std::make_unique<Sprite>();
    ImageData img;
    std::string error;
    if (!ReadPng(file, img, error)) {
        Log::Error(Str(label, ": ", error, "; showing a placeholder"));
        // The magenta goes into the sprite's own pixels, so texture() returns the sprite itself.
        // The early return skips the .meta file, leaving pivot, border and scale at their
        // defaults.
        s->Reinitialize(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) s->SetPixel(x, y, Color::magenta());
        s->filterMode = FilterMode::Point;
        s->MarkPlaceholder();
        return s;
    }
    s->SetFromTopDown(img.width, img.height, img.rgba);
    // With an error code the file check does not throw, and a sprite without a .meta file simply
    // keeps its defaults.
    std::error_code ec;
    const std::string meta = file + ".meta";
    if (std::filesystem::is_regular_file(meta, ec)) {
        Json doc;
        if (ReadJsonFile(meta, label + ".meta", doc) && doc.is_object()) {
            // Fills n consecutive floats starting at out. A list of the wrong length is logged and
            // dropped whole, so a border of three numbers changes nothing; a single bad entry is
            // logged and the remaining ones are still read.
            auto vec = [&](const char* key, float* out, int n) {
                if (!doc.contains(key)) return;
                const Json& v = doc[key];
                if (!v.is_array() || static_cast<int>(v.size()) != n) {
                    Log::Error(Str(label, ".meta: ", key, ": expected a list of ", n, " numbers"));
                    return;
                }
                std::string problem;
                for (int i = 0; i < n; ++i)
                    if (!JsonToNumber(v[static_cast<size_t>(i)], out[i], problem))
                        Log::Error(Str(label, ".meta: ", key, "[", i, "]: ", problem));
            };
            vec("border", &s->border_.x, 4);
            vec("pivot", &s->pivot_.x, 2);
            if (doc.contains("pixelsPerUnit") && doc["pixelsPerUnit"].is_number()) {
                float ppu = 0;
                std::string problem;
                if (JsonToNumber(doc["pixelsPerUnit"], ppu, problem))
                    s->SetPixelsPerUnit(ppu);
                else
                    Log::Error(Str(label, ".meta: pixelsPerUnit: ", problem));
            }
            if (doc.value("filter", std::string()) == "point") s->filterMode = FilterMode::Point;
            if (doc.value("wrap", std::string()) == "clamp") s->wrapMode = TextureWrapMode::Clamp;
        }
    }
    return s;
}

}  // namespace engine
