/*
 * Decodes image bytes in memory into an RGBA8 Image with stb_image, after checking the byte count
 * and the image's size.
 */
#include "platform/render/ImageDecode.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <string>

namespace hush {

Result<Image> DecodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return Error{"image: no bytes"};
    // stb_image takes the length as an int.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return Error{"image: too many bytes"};
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Reads the header without decoding, so an oversized image is refused before memory for its
    // pixels is allocated; 4096 x 4096 at 4 bytes is already 64 MiB.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels))
        return Error{std::string("image: not a PNG or JPEG image (") + stbi_failure_reason() + ")"};
    if (w <= 0 || h <= 0 || w > kMaxDecodedImageSide || h > kMaxDecodedImageSide)
        return Error{"image: " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
                     std::to_string(kMaxDecodedImageSide) + " on a side"};
    // The 4 asks for RGBA whatever the file holds; channels receives the file's own count, which
    // is why the size below uses 4.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) return Error{std::string("image: broken data (") + stbi_failure_reason() + ")"};
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    std::memcpy(img.rgba.data(), pixels, img.rgba.size());
    stbi_image_free(pixels);
    return img;
}

}  // namespace hush
