#pragma once
// Fonts and the glyph cache. No GL here: the renderer uploads atlas() when atlasVersion() changes.
//
// A Font is a list of TrueType faces; each code point is drawn with the first face that has it
// (DejaVu Sans for Latin and Cyrillic, WenQuanYi Micro Hei for Chinese and Japanese in Default()).
// Glyphs are rasterised on demand, at the requested line height rounded to a whole pixel (4..160; larger
// text scales the 160 px glyphs), into one single-channel coverage atlas. When the atlas is full it is
// cleared and refilled; atlasEpoch() then changes and layouts made before it must be made again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Result.h"

namespace hush {

// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding goes on after it.
std::u32string DecodeUtf8(std::string_view text);

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float pixelHeight = 32;    // line height (ascent to descent) in pixels
    float lineSpacing = 1.0f;  // multiplies the step from one line to the next
    float wrapWidth = 0;       // break lines to fit this many pixels; 0 never wraps
    float boxWidth = 0;        // lines align within this width; 0 aligns within the widest line
    TextAlign align = TextAlign::Left;
};

// A glyph placed in a layout: its rectangle in pixels (top-left origin of the text block, y down) and
// its part of the atlas (0..1).
struct PlacedGlyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float width = 0;   // widest line
    float height = 0;  // all lines
    std::uint64_t epoch = 0;  // the atlas epoch the UVs belong to
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font: DejaVu Sans, then WenQuanYi Micro Hei. A missing file is logged once, and text
    // then draws with what is left (nothing when no face loaded).
    static Font& Default();

    // Adds a face from a .ttf, or face `index` of a .ttc. Errors name the file.
    Result<void> AddFace(const std::string& path, int index = 0);
    int faceCount() const { return static_cast<int>(faces_.size()); }

    // Whether some face has a glyph for this code point.
    bool HasGlyph(char32_t codePoint) const;
    // Code points of the text (each once, in order of appearance) that no face can draw. Line breaks,
    // tabs and other control or zero-width characters are not drawn and never missing.
    std::u32string MissingCodePoints(std::string_view utf8) const;

    // Lays the text out, rasterising glyphs it has not seen at this size.
    TextLayout Layout(std::string_view utf8, const TextStyle& style);
    // Rasterises every glyph of the text at this size without laying it out (warming the cache).
    void Prepare(std::string_view utf8, float pixelHeight);

    int atlasSize() const { return kAtlasSize; }
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    std::uint64_t atlasVersion() const { return version_; }  // changes whenever the atlas does
    std::uint64_t atlasEpoch() const { return epoch_; }      // changes when the atlas is cleared
    size_t cachedGlyphCount() const { return glyphs_.size(); }
    void ClearCache();

    static constexpr int kAtlasSize = 2048;

private:
    struct Face;
    struct Glyph {
        float advance;             // pixels at the raster size
        int x0, y0, width, height; // bitmap offset from the pen on the baseline (y down), size
        int ax, ay;                // position in the atlas
    };
    int FaceFor(char32_t cp) const;
    const Glyph* GetGlyph(int face, int glyphIndex, int rasterSize, bool& atlasFull);
    TextLayout LayoutOnce(const std::u32string& text, const TextStyle& style, bool& atlasFull);

    std::vector<std::unique_ptr<Face>> faces_;
    mutable std::unordered_map<char32_t, int> faceOf_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::uint64_t version_ = 1;
    std::uint64_t epoch_ = 1;
};

}  // namespace hush
