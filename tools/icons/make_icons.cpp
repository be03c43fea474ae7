// Draws the game's icon at the sizes a desktop asks for: a house on a hill at night, one window lit,
// under a pale moon, on a dark rounded tile. Written as PNGs: make_icons OUTDIR SIZE...
// (OUTDIR/<size>/com.hushgames.hush.png). Each pixel is supersampled 4 × 4, so small sizes stay clean.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/RenderTarget.h"
#include "platform/render/TextureGen.h"

using namespace hush;

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Over(Rgba dst, Rgba src) {
    float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

float RoundedBox(float x, float y, float half, float radius) {
    float qx = std::fabs(x) - half + radius, qy = std::fabs(y) - half + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The picture at a point of the unit square (0,0 top-left .. 1,1).
Rgba Sample(float u, float v) {
    Rgba c{0, 0, 0, 0};
    const float x = u - 0.5f, y = v - 0.5f;
    if (RoundedBox(x, y, 0.47f, 0.12f) > 0) return c;
    // Night sky, lighter towards the horizon.
    c = {0.03f + 0.06f * v, 0.04f + 0.07f * v, 0.09f + 0.10f * v, 1};
    // Moon with a soft halo.
    float moon = std::hypot(u - 0.72f, v - 0.24f);
    if (moon < 0.09f) c = Over(c, {0.86f, 0.88f, 0.80f, 1});
    else if (moon < 0.2f) c = Over(c, {0.5f, 0.55f, 0.7f, 0.25f * (0.2f - moon) / 0.11f});
    // The hill.
    float hill = 0.80f - 0.06f * std::cos((u - 0.35f) * 3.0f);
    if (v > hill) c = Over(c, {0.02f, 0.03f, 0.03f, 1});
    // The house: walls, a steep roof and a chimney, in silhouette.
    const float left = 0.22f, right = 0.56f, eaves = 0.52f, ridge = 0.30f, base = 0.78f;
    bool walls = u > left && u < right && v > eaves && v < base;
    float mid = (left + right) / 2, halfRoof = (right - left) / 2 + 0.04f;
    bool roof = v > ridge && v <= eaves && std::fabs(u - mid) < halfRoof * (v - ridge) / (eaves - ridge);
    bool chimney = u > 0.47f && u < 0.51f && v > 0.33f && v < 0.45f;
    if (walls || roof || chimney) c = Over(c, {0.01f, 0.01f, 0.015f, 1});
    // One window lit, warm, with a glow spilling onto the wall.
    float wx = 0.45f, wy = 0.62f;
    if (std::fabs(u - wx) < 0.035f && std::fabs(v - wy) < 0.045f) {
        bool bars = std::fabs(u - wx) < 0.004f || std::fabs(v - wy) < 0.004f;
        c = Over(c, bars ? Rgba{0.2f, 0.08f, 0.02f, 1} : Rgba{1.0f, 0.72f, 0.32f, 1});
    } else if (walls) {
        float d = std::hypot(u - wx, v - wy);
        if (d < 0.12f) c = Over(c, {0.9f, 0.5f, 0.2f, 0.35f * (0.12f - d) / 0.12f});
    }
    return c;
}

Image Draw(int size) {
    Image img{size, size, std::vector<std::uint8_t>(static_cast<size_t>(size) * size * 4)};
    constexpr int kSub = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    Rgba s = Sample((px + (sx + 0.5f) / kSub) / size, (py + (sy + 0.5f) / kSub) / size);
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            std::uint8_t* out = &img.rgba[(static_cast<size_t>(py) * size + px) * 4];
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            out[0] = byte(a > 0 ? r / a : 0);
            out[1] = byte(a > 0 ? g / a : 0);
            out[2] = byte(a > 0 ? b / a : 0);
            out[3] = byte(a / (kSub * kSub));
        }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUTDIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "make_icons: size %s: not between 16 and 1024\n", argv[i]);
            return 2;
        }
        std::filesystem::path dir = out / std::to_string(size);
        std::filesystem::create_directories(dir);
        if (Result<void> r = SavePng(Draw(size), (dir / "com.hushgames.hush.png").string()); !r) {
            std::fprintf(stderr, "make_icons: %s\n", r.error().c_str());
            return 1;
        }
    }
    return 0;
}
