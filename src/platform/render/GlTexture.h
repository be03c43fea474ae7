#pragma once
// A GL texture made from an image or from encoded bytes (PNG, JPEG), owned: the texture is deleted with
// the object. Needs a current GL context (the renderer's, or the off-screen one) when made and destroyed.
#include <cstdint>
#include <span>

#include "platform/core/Result.h"
#include "platform/render/TextureGen.h"

namespace hush {

class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // RGBA8, linear filtering, clamped at the edges (pictures, not tiling materials).
    static Result<GlTexture> FromImage(const Image& image);
    // Decodes the bytes first; a decoding error comes back as it is.
    static Result<GlTexture> FromBytes(std::span<const std::uint8_t> bytes);

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace hush
