#pragma once
// JPEG files damaged the ways real ones are, made from a TurboJPEG file in the
// test: cut short, with stray bytes, with a frame header claiming another size,
// with a stretch of data overwritten.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "brivane-render/tests/support/image_fixtures.hpp"

namespace brivane::render::test_support {

// The first `size` bytes.
inline Bytes cut(const Bytes& bytes, std::size_t size) { return Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(size)); }

inline Bytes with_end_marker(Bytes jpeg) {
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

// `count` stray bytes before the first `marker`; empty when there is none.
inline Bytes with_junk_before(const Bytes& jpeg, std::uint8_t marker, std::size_t count = 2) {
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) {
            Bytes damaged(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(i));
            for (std::size_t k = 0; k < count; ++k) damaged.push_back(std::uint8_t(0x12 + k * 0x22));
            damaged.insert(damaged.end(), jpeg.begin() + std::ptrdiff_t(i), jpeg.end());
            return damaged;
        }
    }
    return {};
}

// Where the first scan's data starts: just past its SOS header.
inline std::size_t scan_data_start(const Bytes& jpeg) {
    for (std::size_t i = 2; i + 4 <= jpeg.size();) {
        const std::uint8_t marker = jpeg[i + 1];
        i += 2 + (std::size_t(jpeg[i + 2]) << 8 | jpeg[i + 3]);
        if (marker == 0xDA) return i;
    }
    return jpeg.size();
}

// The frame header (baseline or progressive) claiming `width` × `height`.
inline Bytes with_frame_size(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
    for (std::size_t i = 2; i + 9 <= jpeg.size();) {
        const std::uint8_t marker = jpeg[i + 1];
        if (marker == 0xC0 || marker == 0xC2) {
            jpeg[i + 5] = std::uint8_t(height >> 8);
            jpeg[i + 6] = std::uint8_t(height);
            jpeg[i + 7] = std::uint8_t(width >> 8);
            jpeg[i + 8] = std::uint8_t(width);
        }
        if (marker == 0xDA) break;
        i += 2 + (std::size_t(jpeg[i + 2]) << 8 | jpeg[i + 3]);
    }
    return jpeg;
}

// `count` bytes of the first scan's data, from its middle on, replaced by others
// (never 0xFF, which would start a marker).
inline Bytes with_overwritten_data(Bytes jpeg, std::size_t count) {
    const std::size_t start = (scan_data_start(jpeg) + jpeg.size()) / 2;
    for (std::size_t k = 0; k < count && start + k + 2 < jpeg.size(); ++k) {
        jpeg[start + k] = std::uint8_t((jpeg[start + k] ^ (0x5A + 7 * k)) & 0xFE);
    }
    return jpeg;
}

// A grain that compresses as a photograph does, so that the data spans the file.
inline Bytes noisy_rgba(std::uint32_t width, std::uint32_t height) {
    Bytes pixels(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 2654435761u >> 13);
    return pixels;
}

struct DamagedJpeg {
    std::string name;
    Bytes bytes;
    std::string message;  // what the decoder's error begins with
};

// Files whose pixel data is missing or damaged, each with the start of its error.
inline std::vector<DamagedJpeg> damaged_jpegs() {
    const Bytes pixels = noisy_rgba(64, 48);
    const Bytes baseline = encode_jpeg(pixels, 64, 48, TJPF_RGBA, TJSAMP_420);
    const Bytes progressive = encode_jpeg(pixels, 64, 48, TJPF_RGBA, TJSAMP_420, true);
    const std::string eof = "invalid JPEG: Premature end of JPEG file";
    const std::string early_end = "invalid JPEG: Corrupt JPEG data: premature end of data segment";
    const Bytes stray = with_junk_before(baseline, 0xDB, 3);
    return {
        {"cut at 60 %", cut(baseline, baseline.size() * 6 / 10), eof},
        {"cut at 60 % with an end marker", with_end_marker(cut(baseline, baseline.size() * 6 / 10)), early_end},
        {"stray bytes before a table, then cut", cut(stray, stray.size() * 6 / 10), eof},
        {"frame header claiming 16384 x 8192", with_frame_size(baseline, 16384, 8192), early_end},
        {"progressive, frame header claiming 16384 x 8192", with_frame_size(progressive, 16384, 8192), early_end},
        {"30 data bytes overwritten", with_overwritten_data(baseline, 30), "invalid JPEG: Corrupt JPEG data: "},
        {"progressive, 30 data bytes overwritten", with_overwritten_data(progressive, 30),
         "invalid JPEG: Corrupt JPEG data: "},
        {"progressive, cut at 60 %", cut(progressive, progressive.size() * 6 / 10), "invalid JPEG: "},
    };
}

}  // namespace brivane::render::test_support
