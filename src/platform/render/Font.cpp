/*
 * Decodes UTF-8, finds a face for each code point, rasterizes glyphs with stb_truetype into one
 * shared atlas and lays text out as textured quads. Layout measures and breaks the lines first and
 * fetches glyphs afterwards; if the atlas runs out of room, it clears the cache and repeats the
 * pass once. Clearing raises epoch_, and each layout carries the epoch it was made in, so quads
 * whose atlas coordinates have become stale can be told apart. version_ rises whenever atlas
 * pixels change.
 */
#include "platform/render/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/core/Log.h"

namespace hush {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow, and each of those adds six bits.
        // For E2 82 AC, extra is 2 and cp goes from 0x2 to 0x82 to 0x20AC.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the string is malformed, and its missing bytes must not
        // be read.
        bool ok = i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte, not the whole expected sequence, so a valid character after a broken
            // lead byte survives: E2 followed by 'A' decodes to U+FFFD and 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

// Characters that are laid out but never drawn, so never "missing".
bool IsInvisible(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x200B && cp <= 0x200F) || cp == 0xFEFF || cp == 0x2060;
}

// Lines may break between two of these without a space (Chinese and Japanese have none).
bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

constexpr int kMinRaster = 4;
constexpr int kMaxRaster = 160;

}  // namespace

struct Font::Face {
    // info keeps pointing into these bytes, so they must live as long as it does and must not be
    // reallocated after stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float ascent = 0, descent = 0;  // unscaled font units
};

Font::Font() : atlas_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {}
Font::~Font() = default;

Font& Font::Default() {
    static Font font;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        // The order sets precedence: the second face supplies the characters that the first lacks.
        // A file that fails to load is logged and the other is still tried.
        const char* files[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
        for (const char* f : files)
            if (Result<void> r = font.AddFace(f); !r) Log::Error(r.error());
    });
    return font;
}

Result<void> Font::AddFace(const std::string& path, int index) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"font \"" + path + "\": cannot open the file (is its font package installed?)"};
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // stbtt_GetNumberOfFonts gets no length and reads the header unchecked, so shorter files have
    // to be turned away before the call.
    if (face->data.size() < 12) return Error{"font \"" + path + "\": not a TrueType file"};
    int count = stbtt_GetNumberOfFonts(face->data.data());
    if (count <= 0) return Error{"font \"" + path + "\": not a TrueType file"};
    if (index < 0 || index >= count) return Error{Str("font \"", path, "\": no face ", index, " (it has ", count, ")")};
    int offset = stbtt_GetFontOffsetForIndex(face->data.data(), index);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset))
        return Error{"font \"" + path + "\": the face's tables are broken"};
    int a, d, g;
    stbtt_GetFontVMetrics(&face->info, &a, &d, &g);
    // This difference is the divisor of every later scale, so it must be positive. Descent is
    // normally negative, which makes it the full height from top to bottom.
    if (a - d <= 0) return Error{"font \"" + path + "\": the face has no vertical metrics"};
    face->ascent = static_cast<float>(a);
    face->descent = static_cast<float>(d);
    faces_.push_back(std::move(face));
    // Cached answers may say that no face has a character which the new one does have. Cached
    // glyphs stay valid, because existing faces keep their indices.
    faceOf_.clear();
    return {};
}

int Font::FaceFor(char32_t cp) const {
    if (auto it = faceOf_.find(cp); it != faceOf_.end()) return it->second;
    int found = -1;
    for (size_t i = 0; i < faces_.size() && found < 0; ++i)
        if (stbtt_FindGlyphIndex(&faces_[i]->info, static_cast<int>(cp)) != 0) found = static_cast<int>(i);
    // Misses are cached as -1 too, so an unsupported character does not search all the faces
    // again.
    faceOf_[cp] = found;
    return found;
}

bool Font::HasGlyph(char32_t cp) const { return FaceFor(cp) >= 0; }

std::u32string Font::MissingCodePoints(std::string_view utf8) const {
    std::u32string missing;
    for (char32_t cp : DecodeUtf8(utf8))
        if (!IsInvisible(cp) && !HasGlyph(cp) && missing.find(cp) == std::u32string::npos) missing.push_back(cp);
    return missing;
}

void Font::ClearCache() {
    glyphs_.clear();
    std::fill(atlas_.begin(), atlas_.end(), 0);
    // Packing starts at 1 to leave an empty border along the top and left edges.
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    ++epoch_;
    ++version_;
}

const Font::Glyph* Font::GetGlyph(int faceIndex, int glyphIndex, int size, bool& atlasFull) {
    // Face, size and glyph get separate bit ranges so that keys cannot collide: face 1, size 16,
    // glyph 5 gives 0x0001001000000005. Sizes are at most kMaxRaster and fit their 16 bits.
    std::uint64_t key = (static_cast<std::uint64_t>(faceIndex) << 48) | (static_cast<std::uint64_t>(size) << 32) |
                        static_cast<std::uint32_t>(glyphIndex);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    const Face& face = *faces_[static_cast<size_t>(faceIndex)];
    float scale = static_cast<float>(size) / (face.ascent - face.descent);
    int adv, lsb, x0, y0, x1, y1;
    stbtt_GetGlyphHMetrics(&face.info, glyphIndex, &adv, &lsb);
    stbtt_GetGlyphBitmapBox(&face.info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    Glyph g{static_cast<float>(adv) * scale, x0, y0, x1 - x0, y1 - y0, 0, 0};
    if (g.width > 0 && g.height > 0) {
        // Glyphs are packed in rows, each as tall as its tallest glyph. The extra pixel on every
        // side keeps texture filtering from blending in a neighbour.
        if (shelfX_ + g.width + 1 > kAtlasSize) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + g.height + 1 > kAtlasSize || g.width + 2 > kAtlasSize) {
            atlasFull = true;
            // Nothing is cached on this path, so the same glyph can be requested again once the
            // atlas has been cleared.
            return nullptr;
        }
        g.ax = shelfX_;
        g.ay = shelfY_;
        stbtt_MakeGlyphBitmap(&face.info, &atlas_[static_cast<size_t>(g.ay) * kAtlasSize + static_cast<size_t>(g.ax)], g.width,
                              g.height, kAtlasSize, scale, scale, glyphIndex);
        shelfX_ += g.width + 1;
        shelfHeight_ = std::max(shelfHeight_, g.height);
        ++version_;
    }
    return &glyphs_.emplace(key, g).first->second;
}

// Runs a layout just for its side effect of putting the glyphs into the atlas, and discards the
// result.
void Font::Prepare(std::string_view utf8, float pixelHeight) {
    TextStyle style;
    style.pixelHeight = pixelHeight;
    Layout(utf8, style);
}

TextLayout Font::Layout(std::string_view utf8, const TextStyle& style) {
    std::u32string text = DecodeUtf8(utf8);
    bool full = false;
    TextLayout layout = LayoutOnce(text, style, full);
    if (full) {
        // One text never fills the whole atlas: start it afresh and lay out again.
        ClearCache();
        full = false;
        layout = LayoutOnce(text, style, full);
    }
    return layout;
}

TextLayout Font::LayoutOnce(const std::u32string& text, const TextStyle& style, bool& atlasFull) {
    TextLayout out;
    // LayoutOnce does not clear the cache itself, so this epoch holds for all the quads it places.
    out.epoch = epoch_;
    if (faces_.empty() || !(style.pixelHeight > 0)) return out;
    const float height = style.pixelHeight;
    // Glyphs are rasterized at a whole size within the limits and their quads are scaled by k. A
    // height of 200 uses size 160 and k = 1.25.
    const int raster = std::clamp(static_cast<int>(std::lround(height)), kMinRaster, kMaxRaster);
    const float k = height / static_cast<float>(raster);  // raster pixels to layout pixels

    struct Item {
        char32_t cp;
        int face;
        int glyph;
        float advance;  // layout pixels
        float kern;     // layout pixels added before this item when it follows another on its line
    };
    std::vector<Item> items;
    items.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        // Newlines and invisible characters keep face -1 and a zero advance, which later excludes
        // them from drawing.
        Item it{cp, -1, 0, 0, 0};
        if (cp != '\n' && !IsInvisible(cp)) {
            it.face = FaceFor(cp);
            if (it.face < 0) it.face = 0;  // drawn as the first face's missing-glyph box
            const Face& f = *faces_[static_cast<size_t>(it.face)];
            it.glyph = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
            int adv, lsb;
            stbtt_GetGlyphHMetrics(&f.info, it.glyph, &adv, &lsb);
            // Advances use the exact height and not the rounded raster size, so line widths grow
            // smoothly with the text size.
            float scale = height / (f.ascent - f.descent);
            it.advance = static_cast<float>(adv) * scale;
            // Glyph indices mean something only within their own face, so a pair from two
            // different faces gets no kerning.
            if (!items.empty() && items.back().face == it.face && items.back().cp != '\n')
                it.kern = static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, items.back().glyph, it.glyph)) * scale;
        }
        items.push_back(it);
    }

    // Break into lines: [begin, end) ranges of items, trailing spaces excluded from the width.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    size_t lineStart = 0;
    float x = 0;
    size_t breakAt = SIZE_MAX;  // index where a new line may begin
    auto widthOf = [&](size_t b, size_t e) {
        while (e > b && items[e - 1].cp == ' ') --e;
        float w = 0;
        for (size_t i = b; i < e; ++i) w += items[i].advance + (i > b ? items[i].kern : 0.0f);
        return w;
    };
    // Runs one step past the end to close the last line. Empty text therefore yields one empty
    // line, and a trailing newline adds one more.
    for (size_t i = 0; i <= items.size(); ++i) {
        if (i == items.size() || items[i].cp == '\n') {
            lines.push_back({lineStart, i, widthOf(lineStart, i)});
            lineStart = i + 1;
            x = 0;
            breakAt = SIZE_MAX;
            continue;
        }
        const Item& it = items[i];
        // A line may begin at the first character after spaces, and on either side of a CJK
        // character. The latest such place is remembered.
        if (i > lineStart && (items[i - 1].cp == ' ' && it.cp != ' ')) breakAt = i;
        if (i > lineStart && IsCjk(it.cp) && items[i - 1].cp != ' ') breakAt = i;
        if (i > lineStart && IsCjk(items[i - 1].cp) && it.cp != ' ') breakAt = i;
        // Spaces may hang over the edge. With wrapWidth 100, 20 per character and no kerning, "aaa
        // bbb" overflows at the second b: the cut falls at index 4 and the first line is 60 wide.
        // Without a break place the word is split here, and a line keeps at least one item, so the
        // loop moves on even if that item is too wide.
        if (style.wrapWidth > 0 && it.cp != ' ' && x + it.advance > style.wrapWidth && i > lineStart) {
            size_t cut = breakAt != SIZE_MAX && breakAt > lineStart ? breakAt : i;
            lines.push_back({lineStart, cut, widthOf(lineStart, cut)});
            lineStart = cut;
            breakAt = SIZE_MAX;
            x = 0;
            // Items between the cut and i are already on the new line, so their width is counted
            // again, without kerning before the first.
            for (size_t j = cut; j < i; ++j) x += items[j].advance + (j > cut ? items[j].kern : 0.0f);
        }
        x += it.advance + (i > lineStart ? it.kern : 0.0f);
    }

    for (const Line& l : lines) out.width = std::max(out.width, l.width);
    // Without a box width, lines are aligned against the widest one.
    const float box = style.boxWidth > 0 ? style.boxWidth : out.width;
    const float step = height * style.lineSpacing;
    // The last line adds its plain height without spacing: three lines of height 20 at spacing 1.5
    // give 2 × 30 + 20 = 80.
    out.height = lines.empty() ? 0 : step * static_cast<float>(lines.size() - 1) + height;
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        out.lineWidths.push_back(l.width);
        float pen = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? (box - l.width) * 0.5f : box - l.width;
        const float top = step * static_cast<float>(li);
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items[i];
            if (i > l.begin) pen += it.kern;
            if (it.face >= 0 && it.cp != ' ') {
                const Face& f = *faces_[static_cast<size_t>(it.face)];
                // With ascent 800, descent -200 and height 20, the baseline lies 16 below the top
                // of the line.
                const float baseline = top + f.ascent / (f.ascent - f.descent) * height;
                const Glyph* g = GetGlyph(it.face, it.glyph, raster, atlasFull);
                // This result is incomplete; the flag tells Layout to discard it and start over.
                if (atlasFull) return out;
                if (g && g->width > 0) {
                    PlacedGlyph p;
                    // Bitmap offsets are in raster pixels from the pen and the baseline, with y
                    // downwards, so y0 is negative for the part above the baseline.
                    p.x0 = pen + static_cast<float>(g->x0) * k;
                    p.y0 = baseline + static_cast<float>(g->y0) * k;
                    p.x1 = p.x0 + static_cast<float>(g->width) * k;
                    p.y1 = p.y0 + static_cast<float>(g->height) * k;
                    p.u0 = static_cast<float>(g->ax) * inv;
                    p.v0 = static_cast<float>(g->ay) * inv;
                    p.u1 = static_cast<float>(g->ax + g->width) * inv;
                    p.v1 = static_cast<float>(g->ay + g->height) * inv;
                    out.glyphs.push_back(p);
                }
            }
            // Spaces and glyphs without a bitmap still move the pen.
            pen += it.advance;
        }
    }
    return out;
}

}  // namespace hush
