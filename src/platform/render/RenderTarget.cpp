/*
 * Wraps an OpenGL framebuffer with two renderbuffers, colour and depth, and copies its colour back
 * to memory or to a PNG. Create is the way to get one: it makes the GL objects and hands them over
 * only when the driver reports the framebuffer complete. Bind then directs drawing into it, and
 * ReadPixels fetches the result, which SaveScreenshotPNG passes on to SavePng. Everything that
 * touches GL needs a current context, the destructor included.
 */
#include "platform/render/RenderTarget.h"

#include <SDL2/SDL_video.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/GlFunctions.h"

namespace hush {

Result<std::unique_ptr<RenderTarget>> RenderTarget::Create(int width, int height) {
    if (!gl::Loaded() || !SDL_GL_GetCurrentContext()) return Error{"off-screen target: no OpenGL context is current"};
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return Error{Str("off-screen target: size ", width, "x", height, " is out of range (1..16384)")};
    // The constructor is private, so make_unique cannot reach it. From here t owns each GL name as
    // it is made, and the failing return below frees them through the destructor.
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->width_ = width;
    t->height_ = height;
    gl::GenFramebuffers(1, &t->fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
    gl::GenRenderbuffers(1, &t->color_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, t->color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->color_);
    gl::GenRenderbuffers(1, &t->depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, t->depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth_);
    GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves the default framebuffer bound, not the new one, so call Bind before drawing into the
    // target.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) return Error{Str("off-screen target: framebuffer incomplete (status 0x", std::hex, status, ")")};
    return t;
}

RenderTarget::~RenderTarget() {
    // GL names cannot be deleted without a current context, so the deletes are skipped then.
    if (!gl::Loaded() || !SDL_GL_GetCurrentContext()) return;
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (color_) gl::DeleteRenderbuffers(1, &color_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
}

void RenderTarget::Bind() const { gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void RenderTarget::BindForRead() const { gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_); }

Image RenderTarget::ReadPixels() const {
    Image img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    // The read binding stays on this target afterwards; the draw binding is untouched.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl::ReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows are packed without padding, as the buffer size above assumes.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL's rows start at the bottom.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &img.rgba[static_cast<size_t>(y) * row];
        std::uint8_t* b = &img.rgba[static_cast<size_t>(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return img;
}

bool RenderTarget::SaveScreenshotPNG(const std::string& path, std::string* error) const {
    Result<void> r = SavePng(ReadPixels(), path);
    if (!r && error) *error = r.error();
    return r.ok();
}

Result<void> SavePng(const Image& image, const std::string& path) {
    // The size must match exactly, since the writer reads width * 4 bytes for each row.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return Error{"screenshot \"" + path + "\": the image is empty"};
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
        return Error{"screenshot \"" + path + "\": cannot write the file (does its folder exist?)"};
    return {};
}

}  // namespace hush
