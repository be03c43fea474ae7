/*
 * Uploads RGBA8 pixels to a GL texture and ties the texture's life to one C++ object. FromBytes
 * decodes and hands the result to FromImage, which checks the context and the pixel count before
 * it makes a texture. Moves pass the texture id on and leave 0 behind, and the destructor skips an
 * id of 0, so one texture is not deleted twice.
 */
#include "platform/render/GlTexture.h"

#include <SDL2/SDL_video.h>

#include <utility>

#include "platform/render/GlFunctions.h"
#include "platform/render/ImageDecode.h"

namespace hush {

GlTexture::~GlTexture() {
    if (id_ && gl::Loaded() && SDL_GL_GetCurrentContext()) gl::DeleteTextures(1, &id_);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        // Takes over the old texture and deletes it at the end of this block; overwriting id_
        // directly would leak it.
        GlTexture gone(std::move(*this));
        id_ = std::exchange(other.id_, 0);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

Result<GlTexture> GlTexture::FromImage(const Image& image) {
    if (!gl::Loaded() || !SDL_GL_GetCurrentContext()) return Error{"texture: no GL context"};
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return Error{"texture: the image has no pixels or the wrong number of them"};
    GlTexture t;
    t.width_ = image.width;
    t.height_ = image.height;
    gl::GenTextures(1, &t.id_);
    gl::BindTexture(GL_TEXTURE_2D, t.id_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Only level 0 is uploaded, and GL's default minifying filter needs mipmaps, so without this
    // the texture would be incomplete.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    // On this path t's destructor deletes the new texture.
    if (GLenum e = gl::GetError(); e != GL_NO_ERROR) return Error{"texture: GL error " + std::to_string(e) + " on upload"};
    return t;
}

Result<GlTexture> GlTexture::FromBytes(std::span<const std::uint8_t> bytes) {
    Result<Image> image = DecodeImage(bytes);
    if (!image) return Error{image.error()};
    return FromImage(image.value());
}

}  // namespace hush
