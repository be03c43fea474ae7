#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "platform/render/ImageDecode.h"

using namespace hush;

namespace {

std::vector<std::uint8_t> EncodePng(const Image& img) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, img.width, img.height, 4, img.rgba.data(), img.width * 4);
    return out;
}

TEST(ImageDecode, APngComesBackPixelForPixel) {
    Image src;
    src.width = 5;
    src.height = 3;
    src.rgba.resize(5 * 3 * 4);
    for (size_t i = 0; i < src.rgba.size(); ++i) src.rgba[i] = static_cast<std::uint8_t>(i * 37 % 256);
    Result<Image> decoded = DecodeImage(EncodePng(src));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value().width, 5);
    EXPECT_EQ(decoded.value().height, 3);
    EXPECT_EQ(decoded.value().rgba, src.rgba);  // top row first, alpha kept
}

TEST(ImageDecode, BadBytesAreRefusedWithAReason) {
    Image big;
    big.width = kMaxDecodedImageSide + 1;
    big.height = 1;
    big.rgba.assign(static_cast<size_t>(big.width) * 4, 200);
    std::vector<std::uint8_t> truncated = EncodePng(Image{2, 2, std::vector<std::uint8_t>(16, 9)});
    truncated.resize(truncated.size() / 2);
    const std::string html = "<html>not an image</html>";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "no bytes"},
        {"a web page", std::vector<std::uint8_t>(html.begin(), html.end()), "not a PNG or JPEG"},
        {"truncated", truncated, "image:"},
        {"too wide", EncodePng(big), "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result<Image> r = DecodeImage(c.bytes);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find(c.says), std::string::npos) << r.error();
    }
}

}  // namespace
