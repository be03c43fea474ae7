/*
 * Checks that encoded image bytes become the right pixels, first in memory and then in an OpenGL
 * texture, and that bad bytes give an error that names the reason. EncodePng makes the input from
 * known pixels, so each result can be compared byte for byte with its source. The texture test
 * needs a display and a current context before it uploads anything.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/GlFunctions.h"
#include "platform/render/GlTexture.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/Offscreen.h"

using namespace hush;

namespace {

// Expects tightly packed RGBA, width × height × 4 bytes. The callback is a plain function pointer
// and can capture nothing, so the output vector travels through the context pointer. Appending
// keeps the result right however many pieces the encoder delivers.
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
    // 37 is odd, so the 60 bytes all differ: byte 7 is 259 % 256 = 3. A swapped row, column or
    // channel therefore shows, and alpha varies too.
    for (size_t i = 0; i < src.rgba.size(); ++i) src.rgba[i] = static_cast<std::uint8_t>(i * 37 % 256);
    Result<Image> decoded = DecodeImage(EncodePng(src));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value().width, 5);
    EXPECT_EQ(decoded.value().height, 3);
    EXPECT_EQ(decoded.value().rgba, src.rgba);  // top row first, alpha kept
}

TEST(ImageDecode, BadBytesAreRefusedWithAReason) {
    Image big;
    // One pixel past the limit in width only, with a height of 1 to keep the image small.
    big.width = kMaxDecodedImageSide + 1;
    big.height = 1;
    big.rgba.assign(static_cast<size_t>(big.width) * 4, 200);
    std::vector<std::uint8_t> truncated = EncodePng(Image{2, 2, std::vector<std::uint8_t>(16, 9)});
    // Half the file still holds the PNG signature, so it is recognised as a PNG and fails later,
    // in the decoding itself.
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

TEST(GlTextureFromBytes, TheUploadedTextureHoldsTheDecodedPixels) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    ASSERT_TRUE(EnsureOffscreenContext().ok());
    // Red and green on top, blue and half-clear white below. Four different pixels reveal a flip,
    // and the white one would come back as 128 in each colour if alpha were multiplied in.
    Image src{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}};
    Result<GlTexture> texture = GlTexture::FromBytes(EncodePng(src));
    ASSERT_TRUE(texture) << texture.error();
    EXPECT_NE(texture.value().id(), 0u);
    EXPECT_EQ(texture.value().width(), 2);
    EXPECT_EQ(texture.value().height(), 2);
    // Read it back through a framebuffer.
    unsigned fbo = 0;
    gl::GenFramebuffers(1, &fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.value().id(), 0);
    // Reading from an incomplete framebuffer is an OpenGL error and would leave the buffer at
    // zeros.
    ASSERT_EQ(gl::CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::vector<std::uint8_t> back(16);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteFramebuffers(1, &fbo);
    EXPECT_EQ(back, src.rgba);  // the first row of the image is the texture's first row

    // Moving hands over the texture name and leaves 0, OpenGL's name for no texture, so the two
    // objects never hold the same one.
    GlTexture moved = std::move(texture.value());
    EXPECT_EQ(texture.value().id(), 0u);
    EXPECT_NE(moved.id(), 0u);
    Result<GlTexture> bad = GlTexture::FromBytes(std::vector<std::uint8_t>{1, 2, 3});
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("not a PNG or JPEG"), std::string::npos) << bad.error();
}

}  // namespace
