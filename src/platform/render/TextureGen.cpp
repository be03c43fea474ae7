/*
 * Computes surface textures and an icon pixel by pixel from formulas, with no image files.
 * GenerateTexture turns each pixel's centre into u, v in 0..1 and hands it to the function for the
 * named material, which returns a colour that is clamped and stored as bytes. The materials build
 * on a few shared helpers: hashed random values, lattice noise summed in octaves, joint lines and
 * a cellular pattern. There is no random state: the same name and size give the same image, and
 * the numeric seeds keep the patterns independent of each other.
 */
#include "platform/render/TextureGen.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace hush {

namespace {

// A name added here also needs a branch in GenerateTexture, else its texture comes out plain
// white.
constexpr std::string_view kNames[] = {"none",   "wood",  "plaster", "wallpaper", "brick",    "tiles", "grass",
                                       "water",  "metal", "fabric",  "concrete",  "dirt",     "stone", "roof"};

// Relies on unsigned arithmetic wrapping around; the shifts fold high bits into the low ones,
// which Rand keeps.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Takes the low 24 bits, which a float holds exactly, and divides by the largest such value, so
// both 0 and 1 can occur.
float Rand(std::uint32_t x, std::uint32_t y, std::uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xffffff) / 16777215.0f; }

// The slope is zero at 0 and 1, so neighbouring noise cells meet without a visible crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise on a lattice of `cells` per unit that wraps at 1, so the texture tiles.
float Noise(float u, float v, int cells, std::uint32_t seed) {
    float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    // Texture coordinates stay within one or two tiles, so a subtraction wraps them; the division (slow
    // in this innermost loop) is left for anything further out.
    auto wrap = [cells](int i) {
        if (i >= 0 && i < cells) return static_cast<std::uint32_t>(i);
        if (i >= cells && i < 2 * cells) return static_cast<std::uint32_t>(i - cells);
        return static_cast<std::uint32_t>(((i % cells) + cells) % cells);
    };
    // The far corner wraps too: with 4 cells, ix = 3 gives x1 = 0, so the right edge blends
    // towards the values the left edge starts from.
    const std::uint32_t x0 = wrap(ix), x1 = wrap(ix + 1), y0 = wrap(iy), y1 = wrap(iy + 1);
    float a = Rand(x0, y0, seed), b = Rand(x1, y0, seed), c = Rand(x0, y1, seed), d = Rand(x1, y1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Fractal noise in 0..1.
float Fbm(float u, float v, int cells, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the lattice, which keeps a whole number of cells per tile, and
        // shifts the seed so the layers do not line up.
        sum += Noise(u, v, cells << o, seed + static_cast<std::uint32_t>(o) * 17u) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    // Dividing by the summed weights keeps the range at 0..1 for any octave count; three octaves
    // weigh 0.5 + 0.25 + 0.125 = 0.875.
    return sum / norm;
}

struct Rgb {
    float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Shade(Rgb c, float s) { return {c.r * s, c.g * s, c.b * s}; }

// 1 inside a joint of half-width w around every multiple of `period` (coordinates in 0..1), easing out.
float Joint(float t, float period, float w) {
    float f = t / period;
    // Distance to the nearest multiple, back in the units of t. With period 0.25 and w 0.01, t =
    // 0.2575 gives f = 1.03 and d = 0.0075, halfway down the ramp from w / 2 to w, so the result
    // is about 0.5. The small constant below avoids a division by zero when w is 0.
    float d = std::fabs(f - std::round(f)) * period;
    return 1.0f - std::clamp((d - w * 0.5f) / (w * 0.5f + 1e-6f), 0.0f, 1.0f);
}

Rgb Wood(float u, float v) {
    const int planks = 4;
    float pu = u * planks;
    int plank = static_cast<int>(std::floor(pu));
    auto id = static_cast<std::uint32_t>(plank);
    float across = pu - static_cast<float>(plank);
    // Long streaks along the plank: noise stretched in v, bent a little so the lines wander.
    float warp = Fbm(u, v, 4, 3, 11) * 0.6f;
    // Five light and dark cycles per plank, each shifted sideways by the warp.
    float streak = 0.5f + 0.5f * std::sin((across + warp) * 2.0f * Mathf::PI * 5.0f);
    float fine = Fbm(u * 1.0f, v, 64, 2, 12);
    Rgb light{0.52f, 0.34f, 0.19f}, dark{0.36f, 0.22f, 0.12f};
    Rgb c = Mix(dark, light, 0.3f + 0.3f * streak + 0.4f * fine);
    // One random tone per plank, from 0.82 to 1.12; the final clamp in GenerateTexture catches
    // anything above 1.
    c = Shade(c, 0.82f + 0.3f * Rand(id, 2, 3));
    // Seams between planks, and one butt joint per plank at its own height.
    float seam = Joint(u, 1.0f / planks, 0.01f);
    float endAt = Rand(id, 5, 3);
    float end = std::fabs(v - endAt) < 0.004f ? 1.0f : 0.0f;
    return Shade(c, 1.0f - 0.65f * std::max(seam, end));
}

Rgb Plaster(float u, float v) {
    float n = Fbm(u, v, 4, 5, 21);
    // The speckle grid is fixed at 256 per tile, so larger textures get bigger specks in pixels,
    // not finer ones.
    float speck = Rand(static_cast<std::uint32_t>(u * 256), static_cast<std::uint32_t>(v * 256), 22) * 0.05f;
    return Shade(Mix({0.68f, 0.65f, 0.58f}, {0.86f, 0.84f, 0.78f}, n), 0.97f + speck);
}

Rgb Wallpaper(float u, float v) {
    float stripe = 0.5f + 0.5f * std::cos(u * 2.0f * Mathf::PI * 8.0f);
    Rgb base = Mix({0.42f, 0.36f, 0.26f}, {0.55f, 0.5f, 0.36f}, stripe);
    // A small diamond motif between the stripes.
    float cu = u * 8.0f - std::floor(u * 8.0f) - 0.5f, cv = v * 8.0f - std::floor(v * 8.0f) - 0.5f;
    float diamond = std::fabs(cu) + std::fabs(cv) < 0.18f ? 1.0f : 0.0f;
    base = Mix(base, {0.3f, 0.22f, 0.18f}, diamond * 0.8f);
    float stain = Fbm(u, v, 3, 4, 31);
    return Shade(base, 0.75f + 0.35f * stain);
}

Rgb Brick(float u, float v) {
    const int rows = 8, cols = 4;
    float rv = v * rows;
    int row = static_cast<int>(std::floor(rv));
    // Odd rows move by half a brick for the running bond.
    float ru = u * cols + ((row & 1) ? 0.5f : 0.0f);
    int col = static_cast<int>(std::floor(ru));
    float mortar = std::max(Joint(rv / rows, 1.0f / rows, 0.012f), Joint(ru / cols, 1.0f / cols, 0.01f));
    // A shifted row runs into column 4, which must share its tone with column 0, the other half of
    // the same brick across the tile's edge. In row 1, u = 0.95 gives ru = 4.3 and column 4, taken
    // as 0, while u = 0.05 gives ru = 0.7 and column 0.
    float tone = Rand(static_cast<std::uint32_t>(col % cols), static_cast<std::uint32_t>(row), 41);
    Rgb brick = Mix({0.45f, 0.17f, 0.11f}, {0.62f, 0.3f, 0.2f}, tone);
    brick = Shade(brick, 0.8f + 0.3f * Fbm(u, v, 16, 3, 42));
    return Mix(brick, Shade({0.6f, 0.58f, 0.54f}, 0.8f + 0.2f * Fbm(u, v, 32, 2, 43)), mortar);
}

Rgb Tiles(float u, float v) {
    const int n = 4;
    int tx = static_cast<int>(std::floor(u * n)), ty = static_cast<int>(std::floor(v * n));
    float grout = std::max(Joint(u, 1.0f / n, 0.012f), Joint(v, 1.0f / n, 0.012f));
    Rgb a{0.8f, 0.8f, 0.76f}, b{0.28f, 0.3f, 0.33f};
    // The checkerboard continues across the tile's edge because n is even; an odd n would put two
    // equal tiles side by side there.
    Rgb tile = ((tx + ty) & 1) ? a : b;
    tile = Shade(tile, 0.92f + 0.1f * Fbm(u, v, 8, 3, 51) + 0.04f * Rand(static_cast<std::uint32_t>(tx), static_cast<std::uint32_t>(ty), 52));
    return Mix(tile, {0.35f, 0.33f, 0.3f}, grout);
}

Rgb Grass(float u, float v, int size) {
    float n = Fbm(u, v, 4, 4, 61);
    auto px = static_cast<std::uint32_t>(u * static_cast<float>(size)), py = static_cast<std::uint32_t>(v * static_cast<float>(size));
    // Dividing the row by 3 gives three pixels in a column the same value, so the grain is upright
    // strokes one pixel wide.
    float blade = Rand(px, py / 3u, 62);
    Rgb c = Mix({0.12f, 0.25f, 0.07f}, {0.3f, 0.45f, 0.14f}, n * 0.6f + blade * 0.4f);
    // Dry patches show only where the coarse noise exceeds 0.62, and grow stronger above it.
    return Mix(c, {0.35f, 0.33f, 0.15f}, std::clamp((Fbm(u, v, 2, 3, 63) - 0.62f) * 3.0f, 0.0f, 1.0f));
}

Rgb Water(float u, float v) {
    float w = Fbm(u, v, 4, 4, 71);
    // Six whole waves per tile let the ripples meet at the top and bottom edges.
    float ripple = 0.5f + 0.5f * std::sin((v + w * 0.3f) * 2.0f * Mathf::PI * 6.0f);
    return Mix({0.05f, 0.14f, 0.17f}, {0.13f, 0.28f, 0.32f}, ripple * 0.5f + w * 0.5f);
}

Rgb Metal(float u, float v, int size) {
    // Shrinking u stretches the noise sideways: across the tile it covers only 0.16 of a cell in
    // the first octave, so the brushing runs along u.
    float brushed = Fbm(u * 0.02f, v, 8, 5, 81);
    auto py = static_cast<std::uint32_t>(v * static_cast<float>(size));
    float line = Rand(0, py, 82) * 0.08f;
    // Scratches are runs 8 pixels wide and one pixel high, in roughly one of 200 places.
    float scratch = Rand(static_cast<std::uint32_t>(u * static_cast<float>(size) / 8), py, 83) > 0.995f ? 0.15f : 0.0f;
    float g = 0.45f + 0.2f * brushed + line + scratch;
    return {g, g * 1.01f, g * 1.04f};
}

Rgb Fabric(float u, float v, int size) {
    // One thread cycle spans four pixels at any texture size, so the weave gets finer relative to
    // the tile as the size grows.
    float threads = static_cast<float>(size) / 4.0f;
    float wu = 0.5f + 0.5f * std::sin(u * threads * 2.0f * Mathf::PI);
    float wv = 0.5f + 0.5f * std::sin(v * threads * 2.0f * Mathf::PI);
    // Alternate cells of the thread grid show the u wave or the v wave, which gives the
    // over-and-under look.
    bool over = (static_cast<int>(u * threads) + static_cast<int>(v * threads)) & 1;
    float weave = over ? wu : wv;
    Rgb c = Mix({0.25f, 0.14f, 0.14f}, {0.45f, 0.26f, 0.24f}, weave * 0.7f + Fbm(u, v, 4, 3, 91) * 0.3f);
    return c;
}

Rgb Concrete(float u, float v, int size) {
    float n = Fbm(u, v, 4, 5, 101);
    float speck = Rand(static_cast<std::uint32_t>(u * static_cast<float>(size)), static_cast<std::uint32_t>(v * static_cast<float>(size)), 102);
    // About 3 in 100 pixels become dark pits.
    float g = 0.38f + 0.2f * n + (speck > 0.97f ? -0.12f : 0.0f);
    return {g, g * 0.99f, g * 0.96f};
}

Rgb Dirt(float u, float v, int size) {
    float n = Fbm(u, v, 4, 5, 111);
    Rgb c = Mix({0.2f, 0.14f, 0.09f}, {0.38f, 0.28f, 0.18f}, n);
    float pebble = Fbm(u, v, 32, 1, 112);
    // The blend starts from zero at the threshold and reaches full strength at 1, so pebbles have
    // no hard rim.
    if (pebble > 0.8f) c = Mix(c, {0.45f, 0.42f, 0.38f}, (pebble - 0.8f) * 5.0f);
    (void)size;
    return c;
}

// Distance to the nearest and second-nearest cell point of a wrapping cellular pattern.
void Cells(float u, float v, int cells, std::uint32_t seed, float& f1, float& f2, std::uint32_t& id) {
    float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    f1 = f2 = 1e9f;
    id = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            int cx = ix + i, cy = iy + j;
            // The hash uses the wrapped cell while the point's position uses the unwrapped one.
            // With 5 cells, cell 5 repeats cell 0's point one tile further on, so the pattern
            // joins at the edges.
            auto wx = static_cast<std::uint32_t>(((cx % cells) + cells) % cells);
            auto wy = static_cast<std::uint32_t>(((cy % cells) + cells) % cells);
            // Points keep at least 0.15 from their cell's borders, so two never coincide.
            float px = static_cast<float>(cx) + 0.15f + 0.7f * Rand(wx, wy, seed);
            float py = static_cast<float>(cy) + 0.15f + 0.7f * Rand(wx, wy, seed + 1);
            float d = std::hypot(px - x, py - y);
            if (d < f1) {
                // The old nearest becomes the second nearest before it is replaced; the other
                // order would lose it.
                f2 = f1;
                f1 = d;
                id = wx * 131u + wy;
            } else if (d < f2) {
                f2 = d;
            }
        }
}

Rgb Stone(float u, float v) {
    float f1, f2;
    std::uint32_t id;
    Cells(u, v, 5, 121, f1, f2, id);
    // The two distances are equal on the border between two stones, so the difference is 0 there
    // and gives the dark gap; from 0.125 on, in cell units, the stone's own colour shows fully.
    float edge = std::clamp((f2 - f1) * 8.0f, 0.0f, 1.0f);
    float tone = Rand(id, 0, 122);
    Rgb c = Shade(Mix({0.33f, 0.33f, 0.32f}, {0.52f, 0.5f, 0.47f}, tone), 0.85f + 0.25f * Fbm(u, v, 8, 3, 123));
    return Mix({0.16f, 0.15f, 0.14f}, c, edge);
}

Rgb Roof(float u, float v) {
    const int rows = 8, cols = 8;
    float rv = v * rows;
    int row = static_cast<int>(std::floor(rv));
    float fv = rv - static_cast<float>(row);
    float ru = u * cols + ((row & 1) ? 0.5f : 0.0f);
    int col = static_cast<int>(std::floor(ru));
    // As in Brick, the modulo gives the two halves of a tile cut by the edge one tone.
    float tone = Rand(static_cast<std::uint32_t>(col % cols), static_cast<std::uint32_t>(row), 131);
    Rgb c = Mix({0.18f, 0.12f, 0.1f}, {0.32f, 0.2f, 0.16f}, tone);
    c = Shade(c, 0.6f + 0.4f * fv);  // each row shades darker under the one that overlaps it
    return Shade(c, 1.0f - 0.6f * Joint(ru / cols, 1.0f / cols, 0.008f));
}

}  // namespace

std::span<const std::string_view> TextureNames() { return kNames; }

bool IsTextureName(std::string_view name) { return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames); }

Image GenerateTexture(std::string_view name, int size) {
    // Sizes below 8 are raised, so the image can be larger than asked for; read its width rather
    // than assuming it.
    size = std::max(size, 8);
    Image img;
    img.width = img.height = size;
    img.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
    // "none" and unknown names both give opaque white, which leaves a colour multiplied by it
    // unchanged.
    if (name == "none" || !IsTextureName(name)) return img;
    const float inv = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1: at size 8 they run
            // from 0.0625 to 0.9375. The row and column numbers that the materials take with floor
            // therefore stay in range.
            float u = (static_cast<float>(x) + 0.5f) * inv, v = (static_cast<float>(y) + 0.5f) * inv;
            Rgb c{1, 1, 1};
            if (name == "wood") c = Wood(u, v);
            else if (name == "plaster") c = Plaster(u, v);
            else if (name == "wallpaper") c = Wallpaper(u, v);
            else if (name == "brick") c = Brick(u, v);
            else if (name == "tiles") c = Tiles(u, v);
            else if (name == "grass") c = Grass(u, v, size);
            else if (name == "water") c = Water(u, v);
            else if (name == "metal") c = Metal(u, v, size);
            else if (name == "fabric") c = Fabric(u, v, size);
            else if (name == "concrete") c = Concrete(u, v, size);
            else if (name == "dirt") c = Dirt(u, v, size);
            else if (name == "stone") c = Stone(u, v);
            else if (name == "roof") c = Roof(u, v);
            std::uint8_t* p = img.pixel(x, y);
            // Adding a half rounds to the nearest byte instead of cutting off: 0.5 becomes 128.
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = 255;
        }
    return img;
}

// Paints in layers, where order matters: the disc, then the house over it, then the lit window
// over the walls. Pixels that no layer touches stay fully transparent, and the edges are hard,
// without smoothing.
Image GenerateIcon(int size) {
    Image img;
    img.width = img.height = size;
    img.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / s, v = (static_cast<float>(y) + 0.5f) / s;
            std::uint8_t* p = img.pixel(x, y);
            // Night-sky disc behind the house.
            float d = std::hypot(u - 0.5f, v - 0.5f);
            if (d < 0.5f) { p[0] = 18; p[1] = 20; p[2] = 34; p[3] = 255; }
            // v grows downwards, so the roof widens from its tip at 0.22. At 0.48 its half width
            // nears 0.26 * 1.25 = 0.325, against 0.26 for the walls, which leaves overhanging
            // eaves.
            bool roof = v > 0.22f && v < 0.48f && std::fabs(u - 0.5f) < (v - 0.22f) * 1.25f;
            bool walls = v >= 0.48f && v < 0.82f && u > 0.24f && u < 0.76f;
            if (roof || walls) { p[0] = 6; p[1] = 6; p[2] = 8; p[3] = 255; }
            bool window = u > 0.42f && u < 0.58f && v > 0.56f && v < 0.7f;
            if (window) { p[0] = 236; p[1] = 190; p[2] = 90; p[3] = 255; }
        }
    return img;
}

}  // namespace hush
