/*
 * Builds the eleven language tables from the game's own text folder and tests each text twice
 * against the default font: once by asking for characters without a glyph, once by laying the text
 * out. A count of the texts visited closes the test, so that tables that came out empty cannot
 * pass unnoticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "localisation/language_tables.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

// Every text of the 11 tables has a glyph for each of its characters in the shipped face, and a
// text with visible characters produces glyphs: no label shows a missing-glyph box.
TEST(LanguageTablesRender, EveryTextOfEveryTableHasItsGlyphsInTheShippedFont) {
    engine::testing::TestWorld tw;
    Font* font = Font::Default();
    ASSERT_NE(font, nullptr) << "no default font: " << Font::DefaultFontFile();
    auto tables =
        localisation::LanguageTables::Build(localisation::TextFolder(), localisation::SupportEmail());
    ASSERT_NE(tables, nullptr);
    int checked = 0;
    for (int number = 1; number <= 11; ++number) {
        localisation::TableRef table = tables->Table(number);
        ASSERT_NE(table, nullptr) << number;
        EXPECT_EQ(table->size(), 176u) << "table " << number;
        for (const auto& [key, text] : *table) {
            std::u32string missing = MissingCharacters(text, font);
            EXPECT_TRUE(missing.empty()) << "table " << number << ", key \"" << key
                                         << "\": " << missing.size() << " characters without a glyph";
            TextSettings settings;
            settings.font = font;
            settings.fontSize = 24;
            // Overflow in both directions and a very large area keep wrapping and clipping out of
            // the result, so absent quads point to the glyphs.
            settings.horizontalOverflow = HorizontalWrapMode::Overflow;
            settings.verticalOverflow = VerticalWrapMode::Overflow;
            settings.extents = Vector2(4000, 4000);
            TextLayout layout = LayoutText(text, settings);
            EXPECT_EQ(layout.missingGlyphs, 0) << "table " << number << ", key \"" << key << "\"";
            // A text made up of spaces, tabs and line breaks may rightly yield no quads, so it is
            // excused from the next check.
            bool visible = text.find_first_not_of(" \n\t") != std::string::npos;
            if (visible)
                EXPECT_FALSE(layout.quads.empty()) << "table " << number << ", key \"" << key << "\"";
            ++checked;
        }
    }
    EXPECT_EQ(checked, 11 * 176);
}

}  // namespace
