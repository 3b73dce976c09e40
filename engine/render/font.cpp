/*
 * Reads font files through SDL_ttf and draws their glyphs on demand into alpha texture pages.
 * LoadFile keeps the file's bytes in a FontFace, and Font::Atlas creates a FontAtlas for a size
 * and style when first asked, sharing that face. FontAtlas::Glyph renders a character once, crops
 * it to its ink, has Place find room on the last page and remembers the result. Failures are
 * remembered as well: a font without a face yields no atlas, and a glyph that could not be drawn
 * keeps page -1.
 */
#include "engine/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_folder.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The comma expression exists for its side effect: the loader is registered during static
// initialisation, and the constant is just true.
const bool kFontLoader = (Resources::RegisterLoader("Font", {".ttf", ".ttc", ".otf"},
                                                    [](const AssetRequest& r) -> std::unique_ptr<Object> {
                                                        return Font::LoadFile(r.file, r.label);
                                                    }),
                          true);

// Starts SDL_ttf at the first font opened. A failed start is tried, and logged, again at the next
// call.
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(Str("text: SDL_ttf cannot start: ", TTF_GetError()));
        return false;
    }
    return true;
}

}  // namespace

// The font file's bytes, shared by every size opened from it.
class FontFace {
public:
    // Open fonts read straight from this memory, so it must not change or move once Open has been
    // called, and must outlive them. Each FontAtlas therefore holds a shared_ptr to its face.
    std::vector<uint8_t> bytes;
    TTF_Font* probe = nullptr;  // for "has this character"
    ~FontFace() {
        // The default font is a static, so this may run at program exit after SDL_ttf has shut
        // down, when closing a font is no longer allowed.
        if (probe && TTF_WasInit()) TTF_CloseFont(probe);
    }
    TTF_Font* Open(int pixelSize) {
        if (bytes.empty() || !EnsureTtf()) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 hands rw over to SDL_ttf, which closes it even when opening fails; the 0 picks the
        // first face of a collection.
        return rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, 0) : nullptr;
    }
};

// --- atlas -----------------------------------------------------------------------------------

FontAtlas::FontAtlas(std::shared_ptr<FontFace> face, int pixelSize, FontStyle style)
    : face_(std::move(face)), pixelSize_(pixelSize) {
    font_ = face_->Open(pixelSize);
    // Leaves font_ null and the metrics at 0; valid() reports it and Font::Atlas then returns
    // null.
    if (!font_) return;
    int s = TTF_STYLE_NORMAL;
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font_, s);
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    ascent_ = TTF_FontAscent(font_);
    descent_ = TTF_FontDescent(font_);
    // Takes the larger of the two, so that lines are never set closer than the font's own height.
    lineHeight_ = std::max(TTF_FontLineSkip(font_), TTF_FontHeight(font_));
}

FontAtlas::~FontAtlas() {
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

// Packs boxes left to right on shelves, with one free pixel to the right and above so that
// filtering does not pick up a neighbour. A 20 x 30 box at (0, 0) puts the next one at x 21, and
// the next shelf starts at y 31 if nothing taller joins. Only the last page is filled; earlier
// ones are not revisited. Returns false, with x and y untouched, for a box over 1023 pixels either
// way.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
    constexpr int pad = 1;
    if (w + pad > kPageSize || h + pad > kPageSize) return false;
    if (pages_.empty() || shelfX_ + w + pad > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    // Checked after the shelf change, since the new shelf may itself run past the top of the page.
    if (pages_.empty() || shelfY_ + h + pad > kPageSize) {
        auto page = std::make_unique<Texture2D>(kPageSize, kPageSize, TextureFormat::Alpha8);
        page->SetName(Str("glyphs ", pixelSize_, "px"));
        page->wrapMode = TextureWrapMode::Clamp;
        pages_.push_back(std::move(page));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + pad;
    shelfHeight_ = std::max(shelfHeight_, h + pad);
    return true;
}

const GlyphInfo& FontAtlas::Glyph(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    // Stored before drawing, so each early return below leaves a remembered entry and the
    // character is not tried again. References into a std::map stay valid as more glyphs are
    // added.
    GlyphInfo& g = glyphs_[c];
    if (!font_) return g;
    Uint32 ch = static_cast<Uint32>(c);
    g.provided = TTF_GlyphIsProvided32(font_, ch) != 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, ch, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    // Drawn in white, so the alpha channel alone carries the coverage.
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    // The alpha lookup below takes the top byte of a 32-bit pixel, which holds only for this
    // format.
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(s);
        return g;
    }
    SDL_LockSurface(argb);
    // The surface's origin is the pen at the line's top; keep only the inked box.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    auto alpha = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad them.
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // Without ink, as for a space, x1 is still -1: the glyph keeps its advance but takes no room
    // on a page.
    if (x1 >= x0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
        if (Place(w, h, ax, ay)) {
            // Place has just put the box on the last page, adding one if needed.
            Texture2D& page = *pages_.back();
            auto& px = page.mutableData();
            for (int r = 0; r < h; ++r) {
                // For a box 3 rows high, the top row r = 0 goes to ay + 2 and the bottom row r = 2
                // to ay.
                int ty = ay + (h - 1 - r);  // texture rows count from the bottom
                for (int col = 0; col < w; ++col)
                    px[static_cast<size_t>(ty) * kPageSize + ax + col] = alpha(x0 + col, y0 + r);
            }
            page.MarkDirty(ax, ay, w, h);
            g.page = static_cast<int>(pages_.size()) - 1;
            g.offsetX = x0;
            g.offsetY = y0;
            g.width = w;
            g.height = h;
            const float inv = 1.0f / kPageSize;
            g.uv = {ax * inv, ay * inv, (ax + w) * inv, (ay + h) * inv};
        }
    }
    SDL_UnlockSurface(argb);
    // The converted copy is separate; without a conversion both names are one surface, which must
    // be freed once.
    if (argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return g;
}

int FontAtlas::Kerning(char32_t previous, char32_t c) const {
    // A previous of 0 means that no character comes before, so there is nothing to kern against.
    if (!font_ || !previous) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous), static_cast<Uint32>(c));
}

// --- font ------------------------------------------------------------------------------------

Font::~Font() = default;

std::string Font::DefaultFontFile() {
    // The error_code overloads report a missing or unreadable path as false instead of throwing.
    std::error_code ec;
    const std::string own = AssetFile("fonts/wqy-microhei.ttc");
    if (std::filesystem::is_regular_file(own, ec)) return own;
    if (std::filesystem::is_regular_file(kSystemFont, ec)) return kSystemFont;
    return {};
}

Font* Font::Default() {
    // Runs once; a null result is kept too, so a font file added later is not noticed until
    // restart.
    static std::unique_ptr<Font> font = [] {
        std::string file = DefaultFontFile();
        if (file.empty()) {
            Log::Error(Str("text: no font found (looked for assets/fonts/wqy-microhei.ttc and ", kSystemFont,
                           "; scripts/install-deps.sh installs fonts-wqy-microhei): labels stay empty"));
            return std::unique_ptr<Font>();
        }
        auto f = LoadFile(file, file);
        f->SetName("wqy-microhei");
        return f;
    }();
    return font.get();
}

// Never returns null. face_ is set only at the very end, so valid() is false after any failure.
std::unique_ptr<Font> Font::LoadFile(const std::string& file, const std::string& label) {
    auto font = std::make_unique<Font>();
    font->file_ = file;
    auto face = std::make_shared<FontFace>();
    std::ifstream in(file, std::ios::binary);
    if (in) face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (face->bytes.empty()) {
        Log::Error(Str(label, ": cannot read the font; its labels stay empty"));
        return font;
    }
    // Opening once proves that the file is a usable font, and the handle then serves HasCharacter;
    // the size does not matter for that.
    face->probe = face->Open(32);
    if (!face->probe) {
        Log::Error(Str(label, ": not a font SDL_ttf can read (", TTF_GetError(), "); its labels stay empty"));
        return font;
    }
    font->face_ = std::move(face);
    return font;
}

bool Font::valid() const {
    return face_ != nullptr;
}

bool Font::HasCharacter(char32_t c) const {
    return face_ && face_->probe && TTF_GlyphIsProvided32(face_->probe, static_cast<Uint32>(c)) != 0;
}

FontAtlas* Font::Atlas(int pixelSize, FontStyle style) {
    if (!face_) return nullptr;
    // Clamped before the lookup, so sizes 600 and 512 share one atlas.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& slot = atlases_[{pixelSize, style}];
    if (!slot) slot = std::make_unique<FontAtlas>(face_, pixelSize, style);
    // An atlas that failed to open stays in its slot, so later calls return null without opening
    // it again.
    return slot->valid() ? slot.get() : nullptr;
}

}  // namespace engine
