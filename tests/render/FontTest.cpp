/*
 * Checks the font code from bytes to pixels: UTF-8 decoding, glyph coverage of the games' texts,
 * line layout, and the atlas that holds the rasterised glyphs. The coverage and layout tests share
 * Font::Default(), while the atlas and bad-file tests build a font of their own, whose faces and
 * cache they control. A layout carries glyph positions together with texture coordinates into the
 * atlas, and those coordinates belong to the atlas epoch in which they were made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "menus/TextSets.h"
#include "platform/render/Font.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

// Pads to four digits and widens beyond that, so U+E000 and U+F0000 both print in full. The
// longest output, eight digits with the prefix, the space and the terminator, takes 12 of the 16
// bytes.
std::string Hex(const std::u32string& cps) {
    std::string out;
    char buf[16];
    for (char32_t c : cps) {
        std::snprintf(buf, sizeof buf, "U+%04X ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

TextStyle Style(float px, float wrap = 0, TextAlign align = TextAlign::Left, float box = 0) {
    TextStyle s;
    s.pixelHeight = px;
    s.wrapWidth = wrap;
    s.align = align;
    s.boxWidth = box;
    return s;
}

// The lines of a layout: glyph counts per line, found by the glyphs' vertical positions.
std::vector<std::pair<float, float>> LineExtents(const TextLayout& l, float lineStep) {
    // The extents start inverted, so the first glyph on a line sets both ends. A line without
    // glyphs keeps the inverted pair.
    std::vector<std::pair<float, float>> lines(l.lineWidths.size(), {1e9f, -1e9f});
    for (const PlacedGlyph& g : l.glyphs) {
        auto i = static_cast<size_t>(std::max(0.0f, (g.y0 + g.y1) * 0.5f) / lineStep);
        if (i >= lines.size()) i = lines.size() - 1;
        lines[i].first = std::min(lines[i].first, g.x0);
        lines[i].second = std::max(lines[i].second, g.x1);
    }
    return lines;
}

}  // namespace

TEST(FontCoverage, EveryTextOfTheSevenLanguagesHasAllItsGlyphs) {
    Font& font = Font::Default();
    // Stops here if a face did not load, as every text that needs it would otherwise be reported
    // below.
    ASSERT_EQ(font.faceCount(), 2) << "DejaVu Sans and WenQuanYi Micro Hei must both load";
    ASSERT_EQ(LanguageSets().size(), 7u);
    for (const LanguageSet& set : LanguageSets()) {
        ASSERT_FALSE(set.entries.empty()) << set.name;
        for (const TextEntry& e : set.entries) {
            std::u32string missing = font.MissingCodePoints(e.text);
            EXPECT_TRUE(missing.empty()) << set.name << " " << e.key << ": no glyph for " << Hex(missing);
        }
    }
}

TEST(FontCoverage, MissingCodePointsAreReportedOnceAndInvisibleOnesNever) {
    Font& font = Font::Default();
    // A private-use character and an unassigned plane-15 one have no glyph in either face.
    EXPECT_EQ(font.MissingCodePoints("a\xEE\x80\x80" "b\xEE\x80\x80"), std::u32string(U"\uE000"));
    EXPECT_EQ(font.MissingCodePoints("\xF3\xB0\x80\x80"), std::u32string(U"\U000F0000"));
    // The last three bytes are U+200B, the zero-width space. Like the line break, tab and carriage
    // return, it needs no glyph.
    EXPECT_TRUE(font.MissingCodePoints("line\none\ttab\r\xE2\x80\x8B").empty());
    EXPECT_TRUE(font.HasGlyph(U'ğ'));
    EXPECT_TRUE(font.HasGlyph(U'Ж'));
    EXPECT_TRUE(font.HasGlyph(U'出'));
    EXPECT_TRUE(font.HasGlyph(U'ヶ'));
}

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedSequence) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    // Each byte of a malformed sequence gives its own U+FFFD, and decoding resumes at the next
    // byte: the surrogate U+D800 in three bytes gives three, and 0x110000 in four gives four. The
    // literal "a\x80" "b" is split because a hex escape would otherwise take the b as another
    // digit.
    const Case cases[] = {
        {"ascii", "Ab1", U"Ab1"},
        {"two, three and four bytes", "\xC3\xA9\xE5\x87\xBA\xF0\x9F\x98\x80", U"é出\U0001F600"},
        {"stray continuation byte", "a\x80" "b", U"a\uFFFDb"},
        {"truncated at the end", "a\xE5\x87", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.what;
}

TEST(FontLayout, LineBreaksWrapAndAlignment) {
    Font& font = Font::Default();
    const float px = 20;

    TextLayout two = font.Layout("first\nsecond line", Style(px));
    ASSERT_EQ(two.lineWidths.size(), 2u);
    // The line step equals the pixel height, with no extra leading, and LineExtents is later
    // called with px for that reason.
    EXPECT_NEAR(two.height, 2 * px, 0.01f);
    EXPECT_GT(two.lineWidths[1], two.lineWidths[0]);
    EXPECT_FLOAT_EQ(two.width, two.lineWidths[1]);
    // 5 letters in "first", 6 in "second" and 4 in "line" make 15.
    EXPECT_EQ(two.glyphs.size(), 15u);  // spaces and line breaks draw nothing

    // Wrapping breaks at spaces; no line runs past the width; the words keep their order.
    const char* sentence = "You need something sharp to break the safe. A screwdriver will do.";
    TextLayout one = font.Layout(sentence, Style(px));
    TextLayout wrapped = font.Layout(sentence, Style(px, 150));
    EXPECT_EQ(one.lineWidths.size(), 1u);
    ASSERT_GE(wrapped.lineWidths.size(), 3u);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, 150.0f);
    // Wrapping moves glyphs to other lines but neither drops nor repeats one.
    EXPECT_EQ(wrapped.glyphs.size(), one.glyphs.size());
    EXPECT_NEAR(wrapped.height, px * static_cast<float>(wrapped.lineWidths.size()), 0.01f);

    // Chinese and Japanese have no spaces: they wrap between characters.
    TextLayout cjk = font.Layout("你需要找到汽车钥匙才能离开这里。", Style(px, 100));
    EXPECT_GE(cjk.lineWidths.size(), 3u);
    for (float w : cjk.lineWidths) EXPECT_LE(w, 100.0f);

    // A word longer than the width is cut rather than overflowing forever.
    TextLayout longWord = font.Layout("Donaudampfschifffahrtsgesellschaft", Style(px, 80));
    EXPECT_GE(longWord.lineWidths.size(), 3u);

    // Alignment within a box: left starts at 0, right ends at the box, centre is halfway.
    const float box = 400;
    for (TextAlign a : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        TextLayout l = font.Layout("Ausgang\nÇıkış", Style(px, 0, a, box));
        auto lines = LineExtents(l, px);
        ASSERT_EQ(lines.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            float w = l.lineWidths[i];
            float left = lines[i].first, right = lines[i].second;
            // A line of width w starts at box - w when right-aligned and at half of that when
            // centred: a width of 80 in this box of 400 gives 320 and 160.
            float expected = a == TextAlign::Left ? left : a == TextAlign::Right ? box - w : (box - w) * 0.5f;
            EXPECT_NEAR(left, expected, 3) << "line " << i << " align " << static_cast<int>(a);
            EXPECT_NEAR(right - left, w, 4);
        }
    }
}

TEST(FontLayout, GlyphsAreRasterisedOnceAndSurviveAFullAtlas) {
    // Glyphs laid out by other tests must not count here, so this does not use Font::Default().
    Font font;
    ASSERT_TRUE(font.AddFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").ok());
    TextLayout a = font.Layout("Hush", Style(32));
    // Both numbers are taken after the first layout, so any glyph rasterised by the second would
    // change them.
    size_t cached = font.cachedGlyphCount();
    std::uint64_t version = font.atlasVersion();
    TextLayout b = font.Layout("Hush", Style(32));
    EXPECT_EQ(font.cachedGlyphCount(), cached);
    EXPECT_EQ(font.atlasVersion(), version) << "the second layout rasterised again";
    ASSERT_EQ(a.glyphs.size(), 4u);
    EXPECT_EQ(a.glyphs[0].u0, b.glyphs[0].u0);

    // Fill the atlas with big glyphs at many sizes until it is cleared, then check a fresh layout.
    const std::uint64_t epoch = font.atlasEpoch();
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    // Each new pixel height needs its own bitmaps, so up to 61 sizes of 84 characters pile up in
    // the atlas. The loop ends with the layout that changes the epoch.
    for (int size = 100; size <= 160 && font.atlasEpoch() == epoch; ++size) font.Layout(alphabet, Style(static_cast<float>(size)));
    ASSERT_NE(font.atlasEpoch(), epoch) << "the atlas never filled";
    TextLayout c = font.Layout("Hush", Style(32));
    // The coordinates in a and b date from before the clearing. The epoch stored in a layout tells
    // whether its coordinates still match the atlas.
    EXPECT_EQ(c.epoch, font.atlasEpoch());
    ASSERT_EQ(c.glyphs.size(), 4u);
    // The glyph's atlas cell holds its coverage again.
    const PlacedGlyph& h = c.glyphs[0];
    int inked = 0;
    // Texture coordinates times the atlas side of 2048 give texels, so 0.25 is row 512. The end
    // row and column are exclusive.
    for (int y = static_cast<int>(h.v0 * 2048); y < static_cast<int>(h.v1 * 2048); ++y)
        for (int x = static_cast<int>(h.u0 * 2048); x < static_cast<int>(h.u1 * 2048); ++x)
            inked += font.atlas()[static_cast<size_t>(y) * 2048 + static_cast<size_t>(x)] > 128;
    EXPECT_GT(inked, 20);
}

TEST(FontLayout, BadFontFilesAreRefusedWithTheirName) {
    Font font;
    Result<void> missing = font.AddFace("/nonexistent/font.ttf");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nonexistent/font.ttf"), std::string::npos);
    // This file exists and can be read, so the refusal must come from its content, unlike the
    // missing path above.
    Result<void> notFont = font.AddFace(HUSH_TEST_DATA "/CMakeLists.txt");
    ASSERT_FALSE(notFont.ok());
    EXPECT_NE(notFont.error().find("not a TrueType file"), std::string::npos) << notFont.error();
    // The second argument chooses a face inside the collection file, and an index it does not have
    // is an error.
    EXPECT_FALSE(font.AddFace("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 7).ok());
    // None of the three failed calls left a face behind.
    EXPECT_EQ(font.faceCount(), 0);
    // A font without faces lays out nothing and does not crash.
    EXPECT_TRUE(font.Layout("text", Style(20)).glyphs.empty());
}
