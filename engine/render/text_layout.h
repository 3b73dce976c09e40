#pragma once
// Lays text out in a rectangle: lines broken at blanks (and between CJK / kana characters,
// which need none), new lines at "\n", nine alignments, wrapping or overflow sideways,
// truncation or overflow downwards. One glyph per code point, with kerning: enough for Latin,
// Cyrillic, Turkish, CJK, kana and Hangul (precomposed syllables); no complex-script shaping,
// no rich-text tags, no best fit. Works without a window.

#include <string>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/math.h"
#include "engine/render/font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
TB_ENUM_RANGE(TextAnchor, UpperLeft, LowerRight)
TB_ENUM_RANGE(HorizontalWrapMode, Wrap, Overflow)
TB_ENUM_RANGE(VerticalWrapMode, Truncate, Overflow)

struct TextSettings {
    Font* font = nullptr;  // nullptr: the default face
    int fontSize = 14;     // in layout units
    FontStyle style = FontStyle::Normal;
    float pixelsPerUnit = 1;  // glyphs are drawn at fontSize x this many pixels
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 extents;  // the rectangle's size, layout units
};

struct GlyphQuad {
    Vector2 min, max;  // layout units, from the rectangle's bottom-left corner
    Vector4 uv;
    int page = 0;
    bool missing = false;  // the face lacks the character: this is its missing-glyph box
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<Texture2D*> pages;   // the atlas pages the quads use
    std::vector<std::string> lines;  // the text of each line kept, for tests and measuring
    float width = 0;                 // the widest line, layout units
    float height = 0;                // the lines kept, layout units
    int missingGlyphs = 0;
    int characters = 0;  // code points laid out (blanks included)
};

TextLayout LayoutText(const std::string& text, const TextSettings& settings);
// Characters of the text that the font lacks (new lines and tabs aside).
std::u32string MissingCharacters(const std::string& text, Font* font = nullptr);

}  // namespace engine
