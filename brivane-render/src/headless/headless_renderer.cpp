/*
 * Turns slides, single elements and scenes into RGBA buffers, PNG files or a caller's render
 * target. A slide is first painted into a scene in slide units and then scaled to pixels; an
 * element is wrapped in a slide of its own size and goes the same way. Every render ends in
 * render_scene_into, which checks the size, makes or reuses the target and draws. The buffer and
 * PNG renders share target_ and copy its pixels out before returning, so one instance can serve
 * only one of them at a time. Errors from the layers below return early as HeadlessError.
 */
#include "brivane-render/src/headless/headless_renderer.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "brivane-core/src/io/atomic_write.hpp"
#include "brivane-core/src/text/decimal.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/src/gpu_backend/render_target.hpp"
#include "brivane-render/src/painter/gpu_painter.hpp"
#include "brivane-render/src/scene/paint_slide.hpp"
#include "brivane-render/src/scene/text_context.hpp"
#include "brivane-render/src/vector/affine.hpp"

namespace brivane::render {
namespace {

constexpr Color transparent{0, 0, 0, 0};

// Integers as they are; floats in the shortest positional form that reads back
// the same value (0.2, 2, 200.5).
template <class Number>
void append_number(std::string& out, Number value) {
    if constexpr (std::is_floating_point_v<Number>) {
        out += text::shortest_fixed(value);
    } else {
        // A 64-bit integer takes at most 20 characters, sign included, so to_chars always has room
        // and its error code need not be read.
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
}

// The slide painted in slide units, then placed at `scale` pixels per unit.
Scene slide_scene(const model::Slide& slide, const RenderAssets& assets, double scale) {
    Scene painted;
    {
        // The inner scope ends the painter and the borrowed text context before `painted` is moved
        // from below.
        GpuPainter painter(painted, assets);
        auto cx = TEXT_CX.borrow();
        paint_slide(slide, *cx, painter);
    }
    Scene placed;
    placed.append(std::move(painted), Affine::scale(scale));
    return placed;
}

HeadlessError too_large(std::uint32_t width, std::uint32_t height) {
    std::string message;
    append_number(message, width);
    message += "x";
    append_number(message, height);
    message += " px exceeds the device texture limit (";
    append_number(message, HeadlessRenderer::max_dimension());
    message += " px per side)";
    return {std::move(message)};
}

// The message gives the rounded pixel size as well as the element size and scale it came from,
// since the pixel size alone (0x40, say) would not show which of the two was too small.
HeadlessError not_renderable(std::uint32_t pw, std::uint32_t ph, const model::Transform& frame, double scale) {
    std::string message;
    append_number(message, pw);
    message += "x";
    append_number(message, ph);
    message += " px is not renderable (element size ";
    append_number(message, frame.w);
    message += "x";
    append_number(message, frame.h);
    message += " pt, scale ";
    append_number(message, scale);
    message += ")";
    return {std::move(message)};
}

// The renderer's or the encoder's failure as it is worded.
HeadlessError headless_error(const auto& error) { return {error.message}; }

}  // namespace

std::uint32_t pixel_length(double pixels) {
    const double rounded = std::round(pixels);
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // gives 0. A length of 0.4 rounds to 0 and is caught here, while 0.5 becomes 1.
    if (!(rounded > 0)) return 0;
    // Converting a double outside the integer's range is undefined behaviour, so large values and
    // infinity must be caught before the cast.
    if (rounded >= 4294967295.0) return UINT32_MAX;
    return std::uint32_t(rounded);
}

std::expected<void, HeadlessError> save_png(const std::filesystem::path& path, std::span<const std::uint8_t> png) {
    BRIVANE_TRY_MAP(io::write_file_atomically(path, png), [&](const io::IoError& error) {
        return HeadlessError{"cannot write " + path.string() + ": " + error.message};
    });
    return {};
}

std::expected<HeadlessRenderer, HeadlessError> HeadlessRenderer::create() { return HeadlessRenderer(); }

// Nothing here checks that the pixel size agrees with the scale; the caller keeps them in step. A
// slide 960 units wide at scale 2, for instance, covers a width of 1920.
std::expected<std::vector<std::uint8_t>, HeadlessError> HeadlessRenderer::render_rgba(const model::Slide& slide,
                                                                                      const RenderAssets& assets,
                                                                                      std::uint32_t width,
                                                                                      std::uint32_t height,
                                                                                      double scale) {
    return render_scene_rgba(slide_scene(slide, assets, scale), slide.background.color, width, height);
}

std::expected<void, HeadlessError> HeadlessRenderer::render_png(const model::Slide& slide,
                                                                const RenderAssets& assets, std::uint32_t width,
                                                                std::uint32_t height,
                                                                const std::filesystem::path& path, double scale) {
    return render_scene_png(slide_scene(slide, assets, scale), slide.background.color, width, height, path);
}

std::expected<std::vector<std::uint8_t>, HeadlessError> HeadlessRenderer::render_scene_rgba(const Scene& scene,
                                                                                            Color base,
                                                                                            std::uint32_t width,
                                                                                            std::uint32_t height) {
    // A failure returns here, so target_ is known to hold a surface when it is dereferenced below.
    // read_rgba copies the pixels, which leaves the target free for the next render.
    BRIVANE_TRY(render_scene_into(scene, base, width, height, target_));
    return read_rgba(*target_);
}

// Draws into the caller's target and leaves target_ alone, so the pixels stay valid through later
// renders until the caller passes the same target again.
std::expected<void, HeadlessError> HeadlessRenderer::render_slide_into(const model::Slide& slide,
                                                                       const RenderAssets& assets,
                                                                       std::uint32_t width, std::uint32_t height,
                                                                       double scale,
                                                                       std::optional<RenderTarget>& target) {
    return render_scene_into(slide_scene(slide, assets, scale), slide.background.color, width, height, target);
}

std::expected<void, HeadlessError> HeadlessRenderer::render_scene_into(const Scene& scene, Color base,
                                                                       std::uint32_t width, std::uint32_t height,
                                                                       std::optional<RenderTarget>& target) {
    if (width > max_dimension() || height > max_dimension()) return std::unexpected(too_large(width, height));
    if (!target || target->width() != width || target->height() != height) {
        // Releasing the old surface first means that two frames are never held at once. If the
        // allocation then fails, the target stays empty and the next call tries again.
        target.reset();
        target = BRIVANE_TRY_MAP(RenderTarget::make(width, height), [](const RenderError& error) {
            return HeadlessError{"cannot allocate the render target: " + error.message};
        });
    }
    // The renderer fills the whole target with `base` before drawing, so nothing of the previous
    // picture shows in a reused one. After a failure the target keeps its size but its pixels may
    // be incomplete; use them only on success.
    BRIVANE_TRY_MAP(renderer_.render(scene, *target, base), headless_error);
    return {};
}

std::expected<void, HeadlessError> HeadlessRenderer::render_scene_png(const Scene& scene, Color base,
                                                                      std::uint32_t width, std::uint32_t height,
                                                                      const std::filesystem::path& path) {
    // This is a full copy of the frame beside the one in target_: at the largest size, 16384 ×
    // 16384 × 4 bytes, it takes 1 GiB.
    auto rgba = BRIVANE_TRY(render_scene_rgba(scene, base, width, height));
    // The encoder refuses a buffer of another size than width × height × 4
    // with "pixel buffer did not match dimensions".
    const std::vector<std::uint8_t> png =
        BRIVANE_TRY_MAP(encode_png(rgba, width, height, PngPixels::Rgba8), headless_error);
    return save_png(path, png);
}

std::expected<ElementPixels, HeadlessError> HeadlessRenderer::render_element_rgba(const model::Element& element,
                                                                                  const RenderAssets& assets,
                                                                                  double scale) {
    const model::Transform& frame = element.transform;
    // Each side is rounded on its own: 100.3 × 50 at scale 2 gives 201 × 100 pixels.
    const std::uint32_t pw = pixel_length(scale * frame.w);
    const std::uint32_t ph = pixel_length(scale * frame.h);
    // Only empty sides are refused here; one that is too large passes and is caught by the limit
    // in render_scene_into.
    if (pw == 0 || ph == 0) return std::unexpected(not_renderable(pw, ph, frame, scale));

    model::Element alone = element;
    // Moved to the origin with its rotation cleared, the element exactly covers the slide made for
    // it below, which has the same width and height.
    alone.transform = {0, 0, frame.w, frame.h, 0};
    model::Slide slide = model::Slide::empty(frame.w, frame.h);
    slide.background.color = transparent;
    slide.elements.push_back(std::move(alone));

    // The base has to be transparent as well as the slide's background, because the target is
    // filled with it and it would otherwise show wherever the element leaves pixels uncovered.
    auto rgba = BRIVANE_TRY(render_scene_rgba(slide_scene(slide, assets, scale), transparent, pw, ph));
    // The size goes back with the pixels because the caller gave only a scale and needs the
    // rounded sides to find the rows.
    return ElementPixels{std::move(rgba), pw, ph};
}

}  // namespace brivane::render
