#pragma once
// The --stress-deck mode: writes a large generated deck to load the editor,
// its thumbnails and its exports with realistic content.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "brivane-app/src/cli.hpp"
#include "brivane-core/src/bundle/bundle.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-core/src/model/document_limits.hpp"

namespace brivane::app::stress {

// The most slides a test deck may have: as many as the document limits let
// deck.json hold (model::DocumentLimits), in whole thousands, and never more than
// their count of slides; --slides above it is a usage error.
std::uint32_t max_slides();

struct Options {
    std::string path;
    std::uint32_t slides = 45;

    bool operator==(const Options&) const = default;
};

ModeParse<Options> parse(const Args& args);
std::expected<void, bundle::BundleError> run(const Options& options);

// The generated deck with its nine photos, as `run` saves it.
bundle::DeckBundle build_deck(std::uint32_t slides);

// Slide i (from 0): two texts, two shapes and photo i mod 9.
model::Slide stress_slide(std::uint32_t i, const model::Theme& theme, const std::vector<std::string>& photos,
                          model::Size size);
// Photo k (from 0 to 8): a 640 × 360 RGB gradient, as PNG bytes.
std::vector<std::uint8_t> image_png(std::uint32_t k);

}  // namespace brivane::app::stress
