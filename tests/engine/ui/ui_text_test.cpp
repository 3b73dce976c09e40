// Text: every language of the game has its glyphs; layout (wrapping, alignment, truncation);
// characters the font lacks; labels drawn off-screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/ui/ui_module.h"
#include "tests/support/render_helpers.h"
#include "tests/support/ui_helpers.h"

namespace engine {
namespace {

using namespace testing;

// The language doubles as the label in failure messages and as the object's name in the drawing
// test below.
struct Sample {
    const char* language;
    const char* text;
};
// One line per language of the game, with the characters that set each script apart.
const Sample kSamples[] = {
    {"en", "Jump over the gaps!"},
    {"es", "¡Salta sobre los huecos, niño!"},
    {"pt", "Pule os buracos, coração! Ação"},
    {"it", "Salta più in alto, città!"},
    {"de", "Spring über die Lücken, Größe!"},
    {"tr", "Boşlukların üzerinden atla, İğdır ğüşçö!"},
    {"ru", "Прыгай через пропасти, ёжик!"},
    {"ja", "すき間を飛び越えよう！カタカナ"},
    {"ko", "틈을 뛰어넘으세요! 한글"},
    {"zh-Hans", "跳过缺口！简体中文"},
    {"zh-Hant", "跳過缺口！繁體中文"},
};

TEST(Text, TheDefaultFaceHasEveryCharacterOfEveryLanguage) {
    // Stops the test at once, since without a face each later check would fail and hide the real
    // cause.
    ASSERT_NE(Font::Default(), nullptr) << "fonts-wqy-microhei is not installed (scripts/install-deps.sh)";
    for (const Sample& s : kSamples) {
        EXPECT_TRUE(MissingCharacters(s.text).empty())
            << s.language << ": " << EncodeUtf8(MissingCharacters(s.text));
        TextSettings ts;
        ts.fontSize = 24;
        // Wide enough for the longest sample on one line at size 24, so no character is lost to
        // wrapping or truncation before its glyph is counted.
        ts.extents = {2000, 100};
        TextLayout l = LayoutText(s.text, ts);
        EXPECT_EQ(l.missingGlyphs, 0) << s.language;
        // A layout that produced nothing would also report 0 missing glyphs, so some quads are
        // required too.
        EXPECT_GT(l.quads.size(), 5u) << s.language;
    }
    // And every text of the game's own tables.
    const std::string folder = std::string(TB_SOURCE_DIR) + "/assets/texts";
    int files = 0;
    // Looks at this folder only, not at folders inside it. A folder that does not exist throws and
    // so fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::stringstream all;
        all << in.rdbuf();
        // The file is checked as one string, so a single failure message lists all the characters
        // it needs.
        std::u32string missing = MissingCharacters(all.str());
        EXPECT_TRUE(missing.empty()) << entry.path().filename()
                                     << " uses characters the font lacks: " << EncodeUtf8(missing);
        ++files;
    }
    // One table for each of the 11 samples at the least. Without the count, a folder with no text
    // files would pass with nothing checked.
    EXPECT_GE(files, 11);
}

TEST(Text, LayoutWrapsAlignsAndTruncates) {
    TextSettings s;
    s.fontSize = 20;
    // Narrow enough to force wrapping and tall enough that no line is cut off, so the line counts
    // below depend on the width alone.
    s.extents = {120, 400};
    TextLayout wrapped = LayoutText("one two three four five six seven", s);
    // An assertion and not an expectation, because the next check reads the first line.
    ASSERT_GE(wrapped.lines.size(), 3u);
    // rfind with position 0 matches at the start only, so this asks whether the line begins with
    // "one".
    EXPECT_EQ(wrapped.lines[0].rfind("one", 0), 0u);
    // Half a unit of room beyond the 120, for glyph edges that do not fall on whole units.
    for (const GlyphQuad& q : wrapped.quads) EXPECT_LE(q.max.x, 120.5f);
    // Text without blanks (Chinese) still wraps, between characters.
    TextLayout cjk = LayoutText("跳过缺口跳过缺口跳过缺口跳过缺口", s);
    EXPECT_GE(cjk.lines.size(), 2u);
    // Overflow keeps one line; a new line always breaks.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    // The same sentence that took at least three lines above; the width of 120 no longer breaks
    // it.
    EXPECT_EQ(LayoutText("one two three four five six seven", s).lines.size(), 1u);
    EXPECT_EQ(LayoutText("one\ntwo", s).lines, (std::vector<std::string>{"one", "two"}));
    // Right and centre alignment.
    s.alignment = TextAnchor::UpperRight;
    // Overflow is still on from above, yet the text is aligned to the right edge of the rectangle
    // at 120.
    TextLayout right = LayoutText("Hi", s);
    float maxX = 0;
    for (const auto& q : right.quads) maxX = std::max(maxX, q.max.x);
    // The quads bound the glyphs, which need not reach the very edge of the line, hence the 3
    // units of room.
    EXPECT_NEAR(maxX, 120, 3);
    s.alignment = TextAnchor::MiddleCenter;
    TextLayout mid = LayoutText("Hi", s);
    // Start values beyond any glyph, so the first quad replaces both.
    float minY = 1e9f, maxY = -1e9f;
    for (const auto& q : mid.quads) {
        minY = std::min(minY, q.min.y);
        maxY = std::max(maxY, q.max.y);
    }
    // Half of the height of 400 is 200. The middle of the glyphs of "Hi" is not quite the middle
    // of their line, so 8 units are allowed.
    EXPECT_NEAR((minY + maxY) / 2, 200, 8);
    // Lines below the rectangle are cut off; overflow keeps them.
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.alignment = TextAnchor::UpperLeft;
    // At font size 20 a height of 30 has room for one line, so the wrapped lines after it are
    // dropped.
    s.extents = {120, 30};
    EXPECT_EQ(LayoutText("one two three four five six seven", s).lines.size(), 1u);
    // Only the vertical rule changes; the text still wraps at 120 and so returns to at least three
    // lines.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_GE(LayoutText("one two three four five six seven", s).lines.size(), 3u);
}

TEST(Text, CharactersTheFontLacksShowItsMissingGlyphBox) {
    TextSettings s;
    s.fontSize = 24;
    s.extents = {400, 100};
    // Two literals on purpose: a hex escape takes every hex digit that follows, so the "b" written
    // straight after \x80 would become part of that escape.
    const std::string text =
        "a\xF0\x9F\x98\x80"
        "b\xE0\xB6\x9A";  // an emoji and a Sinhala letter
    TextLayout l = LayoutText(text, s);
    // Four characters in all, of which "a" and "b" have glyphs.
    EXPECT_EQ(l.missingGlyphs, 2);
    int boxes = 0;
    // A missing character still gets a quad, flagged so that it can be told from a real glyph; it
    // is not simply skipped.
    for (const auto& q : l.quads) boxes += q.missing ? 1 : 0;
    EXPECT_EQ(boxes, 2);
    // Counted in characters, not bytes: the emoji takes four bytes and the letter three, but the
    // result holds 2 entries.
    EXPECT_EQ(MissingCharacters(text).size(), 2u);
    // Damaged UTF-8 does not stop the layout.
    EXPECT_GT(LayoutText("ok\xC3", s).characters, 2);
}

TEST(Text, ANullLabelShowsNothingAndAnUnreadableFontGivesAnEmptyLabel) {
    TestWorld tw;
    Canvas* c = MakeOverlayCanvas(tw);
    Text* label = MakeText(tw, "Score", c->transform(), {0, 0}, {200, 50}, "12");
    // Shows that the label has glyphs to begin with, so the empty layout after the null text means
    // something.
    EXPECT_FALSE(label->Layout().quads.empty());
    label->SetText(nullptr);
    EXPECT_TRUE(label->isNull());
    EXPECT_TRUE(label->Layout().quads.empty());
    // A null label is not stuck: the next string makes it show text again.
    label->SetText("x" + std::to_string(3));
    EXPECT_EQ(label->text(), "x3");
    // A picture passed off as a font. The load gives back an object that says it is not valid, and
    // the error in the log carries the name passed as the second argument.
    auto bad = Font::LoadFile(
        std::string(TB_SOURCE_DIR) + "/tests/engine/render/fixtures/textures/corrupt.png", "bad.ttf");
    EXPECT_FALSE(bad->valid());
    EXPECT_TRUE(tw.log().Contains("bad.ttf", LogLevel::Error));
    // The text is still "x3", so the font alone is the reason for the empty layout.
    label->font = Ref<Font>(bad.get());
    EXPECT_TRUE(label->Layout().quads.empty());
}

// Pixels of one colour inside a screen rectangle.
int CountNear(GlScope& gl, const Rect& r, Color c, int tolerance) {
    std::vector<uint8_t> px = gl.Pixels();
    int n = 0;
    const int h = Screen::height(), w = Screen::width();
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            // Screen y counts up from the bottom while the rows of the buffer run down from the
            // top, so the row is flipped: with a height of 480, y = 0 reads row 479. Each pixel
            // takes 4 bytes. Nothing is clamped, so the rectangle must lie within the screen.
            const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            if (Near(Color32{p[0], p[1], p[2], 255}, c, tolerance)) ++n;
        }
    return n;
}

TEST(TextGl, ALabelInEveryLanguageDrawsGlyphs) {
    TB_REQUIRE_GL(gl, 640, 480);
    TestWorld tw;
    GameObject* camGo = tw.Make("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    // White behind black text, so that every dark pixel counted later is ink.
    cam->backgroundColor = Color::white();
    Canvas* c = MakeOverlayCanvas(tw);
    const int n = static_cast<int>(std::size(kSamples));
    std::vector<Text*> labels;
    for (int i = 0; i < n; ++i) {
        // The 11 labels stand 40 apart, from 200 above the centre down to 200 below it, so each
        // has a band of its own.
        Text* t = MakeText(tw, kSamples[i].language, c->transform(), {0, 200 - i * 40.0f}, {600, 40},
                           kSamples[i].text, 26);
        t->color = Color::black();
        t->alignment = TextAnchor::MiddleCenter;
        labels.push_back(t);
    }
    tw.Step();
    for (int i = 0; i < n; ++i) {
        // The label's rectangle in screen pixels: 320 - 300 = 20 on the left, and its centre less
        // half its height at the bottom. The first label's band runs from y = 420 to 460, the last
        // one's from 20 to 60.
        Rect band(20, 240 + 200 - i * 40.0f - 20, 600, 40);
        // The tolerance lets in the dark grey of smoothed glyph edges besides pure black.
        int ink = CountNear(gl, band, Color::black(), 60);
        EXPECT_GT(ink, 150) << kSamples[i].language << " drew " << ink << " dark pixels";
        // Boxes for missing glyphs would leave ink as well, so the layout is asked whether the
        // glyphs are real.
        EXPECT_EQ(labels[static_cast<size_t>(i)]->Layout().missingGlyphs, 0) << kSamples[i].language;
    }
}

TEST(UiGl, ImagesFillsAndAModelInFrontOfItsPanel) {
    TB_REQUIRE_GL(gl, 640, 480);
    TestWorld tw;
    // The interface camera draws the UI layer only; its canvas sits 100 units in front of it.
    GameObject* camGo = tw.Make("UICamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    // The bit for layer 5, which the canvas and the model are given below; an object left off that
    // layer would not be drawn by this camera.
    cam->cullingMask = 1 << 5;
    Canvas* c = MakeOverlayCanvas(tw, "Store");
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = Ref<Camera>(cam);
    c->gameObject()->SetLayer(5);
    Image* panel = MakeImage(tw, "Panel", c->transform(), {-150, 0}, {200, 200}, Color::blue());
    // A model inside the panel, nearer the camera than the canvas plane.
    GameObject* model = tw.Make("Animal", panel->gameObject());
    model->SetLayer(5);
    // The camera looks along positive z, so a negative z brings the model towards it, out of the
    // panel's plane.
    model->transform()->SetLocalPosition({0, 0, -40});
    model->transform()->SetLocalScale({80, 80, 80});
    auto* mr = model->AddComponent<MeshRenderer>();
    mr->SetPrimitive("Cube");
    // Unlit, so the cube shows plain red without a light in the scene and can be compared exactly.
    Material red("Unlit");
    red.SetColor(Color::red());
    mr->SetSharedMaterial(&red);
    // A radial fill of a quarter from the bottom, clockwise: the bottom-left quarter.
    Image* timer = MakeImage(tw, "Timer", c->transform(), {150, 100}, {100, 100}, Color::green());
    timer->type = ImageType::Filled;
    timer->fillMethod = FillMethod::Radial360;
    timer->fillOrigin = 0;
    timer->fillAmount = 0.25f;
    // Half of a bar from the left.
    Image* bar = MakeImage(tw, "Bar", c->transform(), {150, -100}, {200, 40}, Color::yellow());
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    tw.Step();
    // Takes offsets from the screen's centre, the same numbers that place the elements; 320 and
    // 240 are half of 640 by 480, and y counts upwards.
    auto at = [&](float x, float y) {
        return gl.Pixel(static_cast<int>(320 + x), static_cast<int>(240 + y));
    };
    EXPECT_TRUE(Near(at(-150, 0), Color::red()))
        << "the model shows in front of its panel: " << Describe(at(-150, 0));
    // Near the panel's top left corner at -250, 100, clear of the model in the middle.
    EXPECT_TRUE(Near(at(-230, 80), Color::blue())) << Describe(at(-230, 80));
    // The timer is centred on 150, 100, so this is 20 left of and 20 below its centre, inside the
    // filled quarter. The next two points lie in the top right and bottom right quarters, where
    // the background must show.
    EXPECT_TRUE(Near(at(130, 80), Color::green())) << Describe(at(130, 80));
    EXPECT_TRUE(Near(at(170, 120), Color::black())) << Describe(at(170, 120));
    EXPECT_TRUE(Near(at(170, 80), Color::black())) << Describe(at(170, 80));
    // The bar runs from x = 50 to 250 and its filled half ends at 150: 100 is inside it, 200 is
    // past it.
    EXPECT_TRUE(Near(at(100, -100), Color::yellow())) << Describe(at(100, -100));
    EXPECT_TRUE(Near(at(200, -100), Color::black())) << Describe(at(200, -100));
    // A canvas group fades everything below it.
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    // The new alpha shows up only in a frame drawn after it was set.
    tw.Step();
    // Half of the blue over the black background leaves 0.5. The group sits on the panel's own
    // object, so it fades the panel's image and not just its children.
    EXPECT_TRUE(Near(at(-230, 80), Color(0, 0, 0.5f))) << Describe(at(-230, 80));
}

TEST(UiGl, HalfAndQuarterRadialFillsTurnAboutTheirEdgeAndCorner) {
    TB_REQUIRE_GL(gl, 640, 480);
    TestWorld tw;
    GameObject* camGo = tw.Make("UICamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    cam->cullingMask = 1 << 5;
    Canvas* c = MakeOverlayCanvas(tw, "Fills");
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = Ref<Camera>(cam);
    c->gameObject()->SetLayer(5);
    // Half of a half turn about the bottom edge's middle, clockwise from the left: the left half.
    Image* half = MakeImage(tw, "Half", c->transform(), {-150, 0}, {100, 100}, Color::green());
    half->type = ImageType::Filled;
    half->fillMethod = FillMethod::Radial180;
    half->fillOrigin = 0;
    half->fillAmount = 0.5f;
    // Half of a quarter turn about the bottom-left corner, counter-clockwise from the bottom edge:
    // the triangle under the diagonal.
    Image* quarter = MakeImage(tw, "Quarter", c->transform(), {150, 0}, {100, 100}, Color::yellow());
    quarter->type = ImageType::Filled;
    quarter->fillMethod = FillMethod::Radial90;
    quarter->fillOrigin = 0;
    // The direction picks the side: from the bottom edge upwards, half of the quarter turn covers
    // the first 45 degrees and leaves the part above the diagonal empty.
    quarter->fillClockwise = false;
    quarter->fillAmount = 0.5f;
    tw.Step();
    auto at = [&](float x, float y) {
        return gl.Pixel(static_cast<int>(320 + x), static_cast<int>(240 + y));
    };
    // Seen from the middle of the bottom edge at -150, -50, this point is 30 to the left and 60
    // up, about 63 degrees into the turn and within the filled 90. Its mirror image at -120 is at
    // about 117 and stays empty.
    EXPECT_TRUE(Near(at(-180, 10), Color::green())) << Describe(at(-180, 10));
    EXPECT_TRUE(Near(at(-120, 10), Color::black())) << Describe(at(-120, 10));
    // From the corner at 100, -50 this point is 80 across and 20 up, about 14 degrees and so
    // filled; the next is 20 across and 80 up, about 76 degrees, past the 45 that are filled.
    EXPECT_TRUE(Near(at(180, -30), Color::yellow())) << Describe(at(180, -30));
    EXPECT_TRUE(Near(at(120, 30), Color::black())) << Describe(at(120, 30));
}

}  // namespace
}  // namespace engine
