#pragma once
// Fonts through SDL2_ttf, with a glyph atlas per pixel size: glyphs are drawn once into 1024 x
// 1024 coverage pages (Alpha8 textures) and reused. No window or GL context is needed, so text
// is laid out headless too. The default face is WenQuanYi Micro Hei (Latin, Cyrillic, Turkish,
// CJK, kana, Hangul: every language of the game), read from assets/fonts/wqy-microhei.ttc when
// present, else from the system (/usr/share/fonts/truetype/wqy/). Font files (.ttf, .ttc, .otf)
// load as assets; one that cannot be read gives a font that draws nothing, logged once. A
// character the face lacks shows the face's missing-glyph box.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/enum_range.h"
#include "engine/core/utf8.h"
#include "engine/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
TB_ENUM_RANGE(FontStyle, Normal, BoldAndItalic)

struct GlyphInfo {
    bool provided = false;  // false: the missing-glyph box
    int advance = 0;        // pixels
    int offsetX = 0;        // bitmap's left edge from the pen
    int offsetY = 0;        // bitmap's top edge below the line's top
    int width = 0, height = 0;
    int page = -1;  // -1: nothing to draw (a blank)
    Vector4 uv;     // u0, v0 (bottom), u1, v1 (top)
};

class FontFace;

// One face at one pixel size and style.
class FontAtlas {
public:
    FontAtlas(std::shared_ptr<FontFace> face, int pixelSize, FontStyle style);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool valid() const { return font_ != nullptr; }
    int pixelSize() const { return pixelSize_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative
    int lineHeight() const { return lineHeight_; }
    const GlyphInfo& Glyph(char32_t c);
    int Kerning(char32_t previous, char32_t c) const;
    const std::vector<std::unique_ptr<Texture2D>>& pages() const { return pages_; }

    static constexpr int kPageSize = 1024;

private:
    bool Place(int w, int h, int& x, int& y);
    std::shared_ptr<FontFace> face_;
    TTF_Font* font_ = nullptr;
    int pixelSize_;
    int ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    std::map<char32_t, GlyphInfo> glyphs_;
    std::vector<std::unique_ptr<Texture2D>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

class Font : public Asset {
public:
    Font() = default;
    ~Font() override;

    // The default face; nullptr (logged once) when no font file can be found.
    static Font* Default();
    // Where the default face is read from ("" when there is none).
    static std::string DefaultFontFile();

    static std::unique_ptr<Font> LoadFile(const std::string& file, const std::string& label);

    // False for a font whose file could not be read: it lays out nothing.
    bool valid() const;
    bool HasCharacter(char32_t c) const;
    // The atlas of a pixel size (clamped to 1..512); nullptr for an invalid font.
    FontAtlas* Atlas(int pixelSize, FontStyle style = FontStyle::Normal);
    const std::string& file() const { return file_; }

private:
    std::shared_ptr<FontFace> face_;
    std::string file_;
    std::map<std::pair<int, FontStyle>, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace engine
