#pragma once
// PNG encoding in memory: exported slides, chart pictures and generated photos.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace brivane::render {

enum class PngPixels : std::uint8_t { Rgb8, Rgba8 };

// Tightly packed rows of 8-bit channels, straight alpha, as an 8-bit RGBA or
// RGB PNG whose settings are chosen for speed (see the .cpp). The error is
// the codec's message.
std::expected<std::vector<std::uint8_t>, std::string> encode_png(std::span<const std::uint8_t> pixels,
                                                                 std::uint32_t width, std::uint32_t height,
                                                                 PngPixels format);

}  // namespace brivane::render
