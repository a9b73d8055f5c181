#pragma once
// Off-screen rendering of slides, single elements and prepared scenes into
// tight straight-alpha RGBA8 buffers (width × height × 4 bytes, rows top to
// bottom) and PNG files: what the exports and the snapshot mode use. Everything
// runs on the calling thread; slides are painted with that thread's TEXT_CX,
// whose document fonts must have been registered (register_thread_bundle_fonts).

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-render/src/gpu_backend/gpu_renderer.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/src/vector/scene.hpp"

namespace brivane::render {

struct HeadlessError {
    std::string message;

    bool operator==(const HeadlessError&) const = default;
};

// An element's pixels and their size.
struct ElementPixels {
    std::vector<std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const ElementPixels&) const = default;
};

// A length in pixels: rounded half away from zero; negative and NaN give 0,
// values past the range the largest value.
std::uint32_t pixel_length(double pixels);

// Writes PNG bytes to `path` as render_scene_png does: to a temporary file
// beside it, renamed over the path (io/atomic_write.hpp). The error names the path.
std::expected<void, HeadlessError> save_png(const std::filesystem::path& path, std::span<const std::uint8_t> png);

// Made for one job (one export, one snapshot) and dropped at its end. Sizes in
// pixels; the renders of slides and scenes expect sides of at least 1. The
// target of the last render is kept for the next one of the same size: a job
// renders every slide at one size, and fresh pixel memory costs more than the
// drawing.
class HeadlessRenderer {
public:
    // Rendering needs no device here, so this never fails; the result type
    // stays for the callers, which handle a failure to start.
    static std::expected<HeadlessRenderer, HeadlessError> create();

    // The largest side of a render, in pixels.
    static constexpr std::uint32_t max_dimension() { return 16384; }

    // The slide painted at `scale` pixels per slide unit into width × height
    // pixels over its background colour.
    std::expected<std::vector<std::uint8_t>, HeadlessError> render_rgba(const model::Slide& slide,
                                                                        const RenderAssets& assets,
                                                                        std::uint32_t width,
                                                                        std::uint32_t height, double scale);
    // The same pixels left in `target` instead of read back (read_rgba), so
    // that they can be read on another thread while this renderer goes on with
    // the next slide in another target. The target is made, or made again,
    // when it is not width × height px.
    std::expected<void, HeadlessError> render_slide_into(const model::Slide& slide, const RenderAssets& assets,
                                                         std::uint32_t width, std::uint32_t height, double scale,
                                                         std::optional<RenderTarget>& target);
    // The same, written as a PNG file (render_scene_png).
    std::expected<void, HeadlessError> render_png(const model::Slide& slide, const RenderAssets& assets,
                                                  std::uint32_t width, std::uint32_t height,
                                                  const std::filesystem::path& path, double scale);

    // The scene over the base colour. A side above max_dimension() fails before
    // anything is allocated: "{w}x{h} px exceeds the device texture limit ({max}
    // px per side)"; a target Cairo cannot allocate fails with Cairo's reason.
    std::expected<std::vector<std::uint8_t>, HeadlessError> render_scene_rgba(const Scene& scene, Color base,
                                                                              std::uint32_t width,
                                                                              std::uint32_t height);
    // The same as an 8-bit RGBA PNG, always PNG whatever the extension. The
    // whole file is encoded first, then written to a temporary file beside the
    // path and renamed over it, so a failure never leaves a truncated file
    // where an older one was.
    std::expected<void, HeadlessError> render_scene_png(const Scene& scene, Color base, std::uint32_t width,
                                                        std::uint32_t height, const std::filesystem::path& path);

    // The element alone, unrotated, at its own size × scale (each side rounded
    // half away from zero) on a transparent background: what the PowerPoint
    // export's chart pictures are. A side of 0 pixels fails with "{pw}x{ph} px
    // is not renderable (element size {w}x{h} pt, scale {s})".
    std::expected<ElementPixels, HeadlessError> render_element_rgba(const model::Element& element,
                                                                    const RenderAssets& assets, double scale);

private:
    HeadlessRenderer() = default;

    // The scene rendered into `target`, made again unless width × height px.
    std::expected<void, HeadlessError> render_scene_into(const Scene& scene, Color base, std::uint32_t width,
                                                         std::uint32_t height, std::optional<RenderTarget>& target);

    GpuRenderer renderer_;
    std::optional<RenderTarget> target_;  // painted over in full by every render
};

}  // namespace brivane::render
