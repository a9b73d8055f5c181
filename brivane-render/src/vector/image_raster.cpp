#include "brivane-render/src/vector/image_raster.hpp"

#include <cmath>
#include <memory>

#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/src/vector/device_fit.hpp"

namespace brivane::render {
namespace {

// A light neutral grey, a touch cool: a frame being filled, not a picture.
constexpr double awaiting_grey = 0.86;
constexpr double awaiting_blue = 0.87;

}  // namespace

std::shared_ptr<const PictureLevel> LastLevel::of(const RenderImage& image, double across, double down) {
    if (&image != image_ || across != across_ || down != down_) {
        level_.reset();  // before the next decode: one level held at a time
        level_ = image.level_for(across, down, decode_);
        image_ = &image;
        across_ = across;
        down_ = down;
    }
    return level_;
}

void draw_image(cairo_t* cr, const ImageOp& op, double width, double height, LastLevel& levels) {
    const RenderImage& image = *op.image;
    const Path rect = Path::rounded_rect({0, 0, double(image.width()), double(image.height())}, 0);
    const DeviceFit fit = fit_to_target(rect, op.matrix, 0, width, height);
    if (fit.kind == DeviceFit::Kind::Skip || !(op.alpha > 0)) return;
    // The device pixels each axis of the image spans.
    const double across = image.width() * std::hypot(op.matrix.a, op.matrix.b);
    const double down = image.height() * std::hypot(op.matrix.c, op.matrix.d);
    const std::shared_ptr<const PictureLevel> level = levels.of(image, across, down);
    std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> pattern(nullptr, cairo_pattern_destroy);
    if (level) {
        pattern.reset(cairo_pattern_create_for_surface(level->surface()));
    } else if (levels.in_background() && image.awaiting_preview()) {
        // Where the picture will show once its first level is decoded.
        pattern.reset(cairo_pattern_create_rgb(awaiting_grey, awaiting_grey, awaiting_blue));
    } else {
        return;
    }
    if (cairo_pattern_status(pattern.get()) != CAIRO_STATUS_SUCCESS) return;
    if (level) {
        // The level's pixels stretched over the image's rect.
        cairo_matrix_t to_level;
        cairo_matrix_init_scale(&to_level, double(level->width()) / image.width(),
                                double(level->height()) / image.height());
        cairo_pattern_set_matrix(pattern.get(), &to_level);
        // Pad, not transparent edges: the border pixels reach the rect's edges.
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
        // Shrunk by more than a quarter, Cairo's good filter averages every pixel a
        // device pixel covers, where bilinear would read four and skip the rest:
        // the level's detail would alias.
        cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD);
    }

    cairo_save(cr);
    cairo_new_path(cr);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, op.matrix.a, op.matrix.b, op.matrix.c, op.matrix.d, op.matrix.e, op.matrix.f);
    if (fit.kind == DeviceFit::Kind::AsBox) {
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, fit.x0, fit.y0, fit.x1 - fit.x0, fit.y1 - fit.y0);
        cairo_set_matrix(cr, &matrix);
    } else {
        cairo_set_matrix(cr, &matrix);
        cairo_rectangle(cr, 0, 0, image.width(), image.height());
    }
    cairo_clip(cr);
    // Set under the op's matrix, the pattern's pixels are the rect's units.
    cairo_set_source(cr, pattern.get());
    cairo_paint_with_alpha(cr, op.alpha);
    cairo_restore(cr);
}

}  // namespace brivane::render
