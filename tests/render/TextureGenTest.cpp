/*
 * Checks the generated textures by measuring their pixels instead of comparing them with stored
 * pictures. The first test takes each name from TextureNames(), uses Spread to rule out a flat
 * colour and LineDifference to rule out a visible seam when the picture repeats. The second
 * averages the channels of a few materials and compares them with broad expectations of colour,
 * then covers an unknown name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/TextureGen.h"

using namespace hush;

namespace {

// Mean absolute difference (0..255) between pixel columns x0 and x1, or rows when `rows`.
double LineDifference(const Image& img, int a, int b, bool rows) {
    double sum = 0;
    // The loop runs over the width for rows as well as columns, so the image must be square.
    for (int i = 0; i < img.width; ++i) {
        const std::uint8_t* p = rows ? img.pixel(i, a) : img.pixel(a, i);
        const std::uint8_t* q = rows ? img.pixel(i, b) : img.pixel(b, i);
        for (int k = 0; k < 3; ++k) sum += std::abs(p[k] - q[k]);
    }
    return sum / (img.width * 3.0);
}

// Standard deviation of the pixels' grey values: the mean of the squares minus the square of the
// mean, under a root. It is 0 when brightness is the same all over.
double Spread(const Image& img) {
    double mean = 0, sq = 0;
    const size_t n = img.rgba.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        double g = (img.rgba[i * 4] + img.rgba[i * 4 + 1] + img.rgba[i * 4 + 2]) / 3.0;
        mean += g;
        sq += g * g;
    }
    mean /= static_cast<double>(n);
    return std::sqrt(sq / static_cast<double>(n) - mean * mean);
}

}  // namespace

TEST(TextureGen, EveryTextureIsOpaqueDetailedRepeatableAndTilesWithoutASeam) {
    for (std::string_view name : TextureNames()) {
        SCOPED_TRACE(std::string(name));
        Image img = GenerateTexture(name, 128);
        ASSERT_EQ(img.width, 128);
        ASSERT_EQ(img.height, 128);
        ASSERT_EQ(img.rgba.size(), 128u * 128u * 4u);
        for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255);
        if (name == "none") {
            // Exact comparison works for plain white: each grey is 255 and the 16384 pixels are a
            // power of two, so both means come out without rounding.
            EXPECT_EQ(Spread(img), 0.0);
            EXPECT_EQ(img.rgba[0], 255);
            continue;
        }
        EXPECT_GT(Spread(img), 2.0) << "a flat colour, not a texture";
        EXPECT_EQ(GenerateTexture(name, 128).rgba, img.rgba) << "not repeatable";
        // Across the wrap (last line to first) the picture changes no more than between neighbours inside.
        double inside = 0;
        // The largest step between inner neighbours is the yardstick, so a texture with hard edges
        // inside may change as sharply at the wrap.
        for (int i = 1; i < 128; ++i) inside = std::max(inside, LineDifference(img, i - 1, i, false));
        EXPECT_LE(LineDifference(img, 127, 0, false), inside + 1.0) << "seam between the right and left edges";
        inside = 0;
        for (int i = 1; i < 128; ++i) inside = std::max(inside, LineDifference(img, i - 1, i, true));
        EXPECT_LE(LineDifference(img, 127, 0, true), inside + 1.0) << "seam between the bottom and top edges";
    }
}

TEST(TextureGen, MaterialsLookLikeWhatTheyAre) {
    auto mean = [](std::string_view name) {
        Image img = GenerateTexture(name, 64);
        double c[3] = {0, 0, 0};
        for (size_t i = 0; i < img.rgba.size(); i += 4)
            for (int k = 0; k < 3; ++k) c[k] += img.rgba[i + static_cast<size_t>(k)];
        for (double& v : c) v /= img.rgba.size() / 4.0;
        return std::array<double, 3>{c[0], c[1], c[2]};
    };
    auto grass = mean("grass"), brick = mean("brick"), water = mean("water"), plaster = mean("plaster"), wood = mean("wood");
    EXPECT_GT(grass[1], grass[0]);
    EXPECT_GT(grass[1], grass[2]);
    EXPECT_GT(brick[0], brick[1] * 1.3);
    EXPECT_GT(water[2], water[0]);
    EXPECT_GT(plaster[0] + plaster[1] + plaster[2], 3 * 150.0);  // light
    EXPECT_GT(wood[0], wood[2] * 1.5);                            // brown
    EXPECT_FALSE(IsTextureName("marble"));
    // An unknown name yields the same pixels as "none" instead of failing.
    EXPECT_EQ(GenerateTexture("marble", 8).rgba, GenerateTexture("none", 8).rgba);
}
