#pragma once
// A texture image made from encoded bytes (PNG or JPEG), e.g. an HTTP answer's body. No GL here: the
// result is the same RGBA8 Image the generated textures give, ready for upload.
#include <cstdint>
#include <span>

#include "platform/core/Result.h"
#include "platform/render/TextureGen.h"

namespace hush {

// Images larger than this on either side are refused rather than decoded.
inline constexpr int kMaxDecodedImageSide = 4096;

// The decoded image, 4 bytes a pixel, rows top to bottom; an error saying why for empty, truncated,
// unknown or oversized data.
Result<Image> DecodeImage(std::span<const std::uint8_t> bytes);

}  // namespace hush
