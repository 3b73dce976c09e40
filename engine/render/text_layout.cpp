/*
 * Breaks text into lines and places a quad for each glyph inside a rectangle. Work is done in
 * atlas pixels, with y measured up from the rectangle's bottom, and scaled back to the caller's
 * units at the end. Paragraphs are wrapped first, then lines outside the box may be dropped, and
 * only then is the block aligned, since alignment needs the final line count.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Scripts written without blanks: a line may break before or after any of their characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x31FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing marks that must not start a line (a small kinsoku set).
bool NoLineStart(char32_t c) {
    switch (c) {
        case U'、':
        case U'。':
        case U'，':
        case U'．':
        case U'！':
        case U'？':
        case U'）':
        case U'」':
        case U'』':
        case U'ー':
        case U'・':
        case U'：':
        case U'；':
        case U'!':
        case U'?':
        case U'.':
        case U',':
        case U')':
            return true;
        default:
            return false;
    }
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == 0x3000 || c == U'\t';
}

struct Line {
    std::u32string text;
    float width = 0;  // pixels
};

}  // namespace

// Each missing character is listed once, in order of first appearance. With no font at all the
// result is empty, the same as when nothing is missing.
std::u32string MissingCharacters(const std::string& text, Font* font) {
    if (!font) font = Font::Default();
    std::u32string out;
    if (!font) return out;
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        if (!font->HasCharacter(c) && out.find(c) == std::u32string::npos) out.push_back(c);
    }
    return out;
}

TextLayout LayoutText(const std::string& text, const TextSettings& s) {
    TextLayout out;
    Font* font = s.font ? s.font : Font::Default();
    if (!font || text.empty() || s.fontSize <= 0) return out;
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.0f;
    // The atlas is made at the size in pixels, so scaled text is not stretched: size 14 at 1.5
    // pixels per unit asks for 21.
    FontAtlas* atlas = font->Atlas(static_cast<int>(std::lround(s.fontSize * ppu)), s.style);
    if (!atlas) return out;
    const float unit = 1.0f / ppu;
    const float maxWidth = s.extents.x * ppu;  // pixels
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && maxWidth > 0;

    // Both measuring and placing use this, so line widths match what is drawn. A tab counts as
    // four blanks and takes no kerning.
    auto advance = [&](char32_t prev, char32_t c) -> float {
        if (c == U'\t') return static_cast<float>(atlas->Glyph(U' ').advance * 4);
        return static_cast<float>(atlas->Glyph(c).advance + atlas->Kerning(prev, c));
    };
    auto measure = [&](const std::u32string& t) {
        float w = 0;
        char32_t prev = 0;
        for (char32_t c : t) {
            w += advance(prev, c);
            prev = c;
        }
        return w;
    };

    // Break into lines.
    std::vector<Line> lines;
    std::u32string all = DecodeUtf8(text);
    std::u32string paragraph;
    // Adds at least one line per paragraph, even an empty one, so blank lines keep their height.
    auto flushParagraph = [&](const std::u32string& para) {
        if (!wrap) {
            lines.push_back(Line{para, measure(para)});
            return;
        }
        std::u32string current;
        size_t i = 0;
        while (i < para.size()) {
            // The next unit: a word with its trailing blanks, or one character that breaks anywhere.
            size_t j = i;
            if (BreaksAnywhere(para[j])) {
                // Closing marks stay attached to the character before them, so a break cannot put
                // them at the start of a line.
                ++j;
                while (j < para.size() && NoLineStart(para[j])) ++j;
            } else {
                while (j < para.size() && !IsBlank(para[j]) && !BreaksAnywhere(para[j])) ++j;
            }
            while (j < para.size() && IsBlank(para[j])) ++j;
            if (j == i) ++j;
            std::u32string unit = para.substr(i, j - i);
            std::u32string trimmed = unit;
            while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.pop_back();
            // Trailing blanks do not count towards the fit. With 10-pixel characters and a width
            // of 50, "aa " followed by "bbb" would need 60, so "aa" is finished and "bbb" starts
            // the next line.
            if (!current.empty() && measure(current + trimmed) > maxWidth) {
                std::u32string kept = current;
                while (!kept.empty() && IsBlank(kept.back())) kept.pop_back();
                lines.push_back(Line{kept, measure(kept)});
                current.clear();
            }
            // A unit wider than the line on its own is cut where it overflows.
            if (current.empty() && measure(trimmed) > maxWidth) {
                std::u32string piece;
                for (char32_t c : unit) {
                    // A piece is cut only when it holds something, so a character wider than the
                    // line still gets placed and the loop moves on. At 10 pixels each and a width
                    // of 35, "abcdefgh" gives "abc" and "def".
                    if (!piece.empty() && !IsBlank(c) && measure(piece + c) > maxWidth) {
                        lines.push_back(Line{piece, measure(piece)});
                        piece.clear();
                    }
                    piece.push_back(c);
                }
                // The remainder stays open ("gh" in that case), so following words can join it.
                current = piece;
            } else {
                current += unit;
            }
            i = j;
        }
        while (!current.empty() && IsBlank(current.back())) current.pop_back();
        lines.push_back(Line{current, measure(current)});
    };
    for (char32_t c : all) {
        // Dropped so that a CR LF pair makes one break, not two.
        if (c == U'\r') continue;
        if (c == U'\n') {
            flushParagraph(paragraph);
            paragraph.clear();
        } else {
            paragraph.push_back(c);
        }
    }
    // The last paragraph has no newline to end it. Text ending in a newline therefore gets an
    // empty last line.
    flushParagraph(paragraph);

    const float lineHeight = atlas->lineHeight() * s.lineSpacing;  // pixels
    const float boxHeight = s.extents.y * ppu;
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        // Keep the lines whose baseline lies inside the rectangle.
        size_t keep = 0;
        while (keep < lines.size() && keep * lineHeight + atlas->ascent() <= boxHeight + 0.5f) ++keep;
        lines.resize(keep);
    }
    // Also protects the unsigned size() - 1 below from wrapping round.
    if (lines.empty()) return out;

    // Line spacing applies between lines, not after the last: three lines of 20 at spacing 1.5
    // take 30 * 2 + 20 = 80.
    const float total = lineHeight * (lines.size() - 1) + atlas->lineHeight();
    // Alignment counts row by row, three columns each: 5 is column 2, row 1, so right and middle.
    // For a block of 80 in a box of 100, the middle row puts the top at 90.
    const int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float top = row == 0 ? boxHeight : row == 1 ? (boxHeight + total) / 2 : total;  // pixels from the bottom
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // A line wider than the box gives a negative x, so centred text overhangs equally on both
        // sides.
        float x = col == 0 ? 0 : col == 1 ? (maxWidth - line.width) / 2 : maxWidth - line.width;
        x = std::round(x);
        const float lineTop = std::round(top - li * lineHeight);
        char32_t prev = 0;
        for (char32_t c : line.text) {
            float adv = advance(prev, c);
            // Kerning shifts the pen before the glyph is placed and the rest of the advance
            // follows after it. With advance 10 and kerning -1 the pen moves -1, then 10, which
            // makes the 9 that was measured.
            x += static_cast<float>(atlas->Kerning(prev, c));
            ++out.characters;
            if (c != U'\t') {
                const GlyphInfo& g = atlas->Glyph(c);
                if (!g.provided && !IsBlank(c)) ++out.missingGlyphs;
                // A glyph without a page has nothing to draw but still moves the pen.
                if (g.page >= 0) {
                    GlyphQuad q;
                    // Glyph offsets run down from the line's top while y runs up, hence the
                    // subtractions.
                    q.min = Vector2((x + g.offsetX) * unit, (lineTop - g.offsetY - g.height) * unit);
                    q.max = Vector2((x + g.offsetX + g.width) * unit, (lineTop - g.offsetY) * unit);
                    q.uv = g.uv;
                    q.page = g.page;
                    q.missing = !g.provided;
                    out.quads.push_back(q);
                }
            }
            x += adv - static_cast<float>(atlas->Kerning(prev, c));
            prev = c;
        }
        out.lines.push_back(EncodeUtf8(line.text));
        out.width = std::max(out.width, line.width * unit);
    }
    out.height = total * unit;
    // These pointers are borrowed from the atlas, which must outlive the layout's use of them.
    for (const auto& p : atlas->pages()) out.pages.push_back(p.get());
    return out;
}

}  // namespace engine
