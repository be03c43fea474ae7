#pragma once
// An off-screen framebuffer of W × H pixels (colour RGBA8, depth 24) that the renderer can draw into,
// for screenshots and for tests that look at pixels. Needs a current GL context.
#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/render/TextureGen.h"

namespace hush {

class RenderTarget {
public:
    static Result<std::unique_ptr<RenderTarget>> Create(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Bind() const;
    // As the source of a copy (a blit); drawing still goes where it went.
    void BindForRead() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, top row first.
    Image ReadPixels() const;
    // Writes the pixels as a PNG; false with `error` saying why.
    bool SaveScreenshotPNG(const std::string& path, std::string* error = nullptr) const;

private:
    RenderTarget() = default;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

// Writes an image as a PNG; the error names the file.
Result<void> SavePng(const Image& image, const std::string& path);

}  // namespace hush
