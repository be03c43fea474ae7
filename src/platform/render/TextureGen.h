#pragma once
// Procedural material textures, made in our own code at start-up (no image files). No GL here.
// Every texture is square, RGBA8, tiles seamlessly, and carries the material's own colours; a
// material's colour multiplies it (white shows it as made).
//   wood       vertical planks with grain and seams        plaster    off-white, soft blotches
//   wallpaper  faded stripes with a small motif            brick      running bond, mortar joints
//   tiles      square tiles with grout                     grass      dense green blades
//   water      dark blue-green ripples                     metal      brushed grey with scratches
//   fabric     woven threads                               concrete   grey speckled
//   dirt       brown earth with pebbles                    stone      irregular grey flagstones
//   roof       overlapping shingle rows
// "none" is plain white.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace hush {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

std::span<const std::string_view> TextureNames();  // "none" first
bool IsTextureName(std::string_view name);
// The texture of that name at size × size (a power of two, at least 8); an unknown name gives "none".
Image GenerateTexture(std::string_view name, int size = 256);
// The window icon: a small dark house with one lit window.
Image GenerateIcon(int size = 64);

}  // namespace hush
