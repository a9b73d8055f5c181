/*
 * Turns a ShapeDrawing into a PNG in two steps: drawn_size settles the scale, the margin and the
 * pixel size, then ShapeArtist::draw lays the paths into a scene in their order, renders it and
 * encodes the result. The size passed to draw must come from drawn_size for the same drawing,
 * since its margin places the shape inside the picture. A solid fill stays a colour, while a
 * gradient, pattern or picture becomes an image seen through each filled path. drawing_key writes
 * what the picture depends on, apart from its scale, as bytes to compare. Between draws only the
 * renderer is kept.
 */
#include "brivane-interop/src/pptx/draw/shape_picture.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>

#include "brivane-render/src/codec/image_codec.hpp"
#include "brivane-render/src/codec/png_encoder.hpp"
#include "brivane-render/src/painter/render_assets.hpp"
#include "brivane-render/src/vector/scene.hpp"

namespace brivane::interop::draw {
namespace {

using render::Affine;

// Tiled pictures and patterns are measured against these EMU constants, so a drawing with either
// fill must give its box and paths in EMU for the tiles to come out at their proper size.
constexpr double emu_per_inch = 914400;
// A picture's pixels at 96 to the inch, in EMU.
constexpr double emu_per_picture_pixel = 9525;
// The largest power-of-two reduction of a picture that still gives at least
// `width` × `height` pixels to what of it is kept: a photo stretched over a small
// shape is never decoded whole.
std::uint32_t reduction_for(std::span<const std::uint8_t> bytes, double kept_w, double kept_h, std::uint32_t width,
                            std::uint32_t height) {
    // Without a declared size there is nothing to compare, so the picture is decoded at full size.
    const std::optional<render::ImageSize> full = render::declared_image_size(bytes);
    if (!full) return 1;
    std::uint32_t reduction = 1;
    // Tries each doubling before accepting it, up to 256. A 4000 × 3000 picture kept whole for 900
    // × 600 pixels passes at 2 and at 4 (1000 × 750) and stops at 8 (500 wide), giving 4; with
    // only half its width kept, 4 leaves 500 pixels, so the answer is 2.
    while (reduction < 256) {
        const render::ImageSize next = render::reduced_size(*full, reduction * 2);
        if (double(next.width) * kept_w < width || double(next.height) * kept_h < height) break;
        reduction *= 2;
    }
    return reduction;
}

// How a path of a shaded fill mode darkens or lightens the fill: a veil of
// black or white over it.
std::optional<Color> veil(PathFill fill) {
    // The alphas are 40 % (102 of 255) and 20 % (51 of 255): Darken takes a white fill of 255 to
    // 153, DarkenLess to 204. A path with PathFill::None does not get this far in draw, which
    // skips its fill, and is listed to keep the switch complete.
    switch (fill) {
    case PathFill::Darken: return Color{0, 0, 0, 102};
    case PathFill::DarkenLess: return Color{0, 0, 0, 51};
    case PathFill::Lighten: return Color{255, 255, 255, 102};
    case PathFill::LightenLess: return Color{255, 255, 255, 51};
    case PathFill::None:
    case PathFill::Normal: return std::nullopt;
    }
    return std::nullopt;
}

// Takes the pixels by value so that a caller's temporary buffer is moved along rather than copied.
std::shared_ptr<const render::RenderImage> image_of(BrushPixels pixels) {
    return render::RenderImage::make(pixels.width, pixels.height, std::move(pixels.rgba));
}

// The tiled picture over a box of `width` × `height` pixels at `units_per_pixel`.
BrushPixels tiled(const render::DecodedImage& image, const PictureFill& fill, std::uint32_t width,
                  std::uint32_t height, double units_per_pixel) {
    // Four RGBA bytes a pixel. The cast comes first so that the product is worked out in
    // std::size_t and not in 32 bits.
    BrushPixels out{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    const render::PixelDensity density = render::declared_density(fill.bytes).value_or(render::PixelDensity{});
    // One picture pixel of the tile, in the box's units, and where the first tile begins.
    const double tile_w = emu_per_inch / density.across * std::max(fill.tile_sx, 1e-3);
    // The floor of 1e-3 keeps a zero or negative scale from making a tile of no size, which the
    // divisions below could not take. At 96 pixels to the inch and scale 1, a picture pixel is
    // 914400 / 96 = 9525 units.
    const double tile_h = emu_per_inch / density.down * std::max(fill.tile_sy, 1e-3);
    // The alignment shares out the room left beside one whole tile: 0 starts it at the box's left
    // edge, 0.5 centres it, 1 ends it at the right edge. For a box of 1905000 units and a tile of
    // 952500, 0.5 gives 476250, to which the fill's own offset is added.
    const double left = fill.tile_x + fill.tile_align_x * (width * units_per_pixel - tile_w * image.width);
    const double top = fill.tile_y + fill.tile_align_y * (height * units_per_pixel - tile_h * image.height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Samples at the pixel's centre and takes the nearest picture pixel, without blending.
        // Floor, not truncation, keeps the rows before the first tile's start in step: -0.5
        // belongs to row -1, not to row 0.
        const double sy = std::floor(((double(y) + 0.5) * units_per_pixel - top) / tile_h);
        // The remainder of a negative number is negative in C++, hence the second step: in a
        // picture 100 rows high, row -1 gives -1, then 99, the last row of the tile above; row 5
        // gives 105, then 5 again.
        const std::uint32_t iy = std::uint32_t(((std::int64_t(sy) % image.height) + image.height) % image.height);
        for (std::uint32_t x = 0; x < width; ++x) {
            const double sx = std::floor(((double(x) + 0.5) * units_per_pixel - left) / tile_w);
            const std::uint32_t ix = std::uint32_t(((std::int64_t(sx) % image.width) + image.width) % image.width);
            std::copy_n(&image.rgba[(std::size_t(iy) * image.width + ix) * 4], 4,
                        &out.rgba[(std::size_t(y) * width + x) * 4]);
        }
    }
    return out;
}

// The fill as an image op under `box` (the shape's box in its units onto the
// picture's pixels): none for a solid colour, which is filled as a colour.
std::expected<std::optional<render::ImageOp>, std::string> brush_image(const Brush& brush, const ShapeDrawing& drawing,
                                                                      const Affine& box, std::uint32_t width,
                                                                      std::uint32_t height, double pixels_per_unit) {
    // Takes an image made at the box's pixel size to the shape's units, then through `box` to the
    // picture, so the flips mirror the fill along with the outline.
    const Affine stretched = box * Affine::scale(drawing.width / double(width), drawing.height / double(height));
    if (const auto* gradient = std::get_if<Gradient>(&brush)) {
        return render::ImageOp{image_of(gradient_pixels(*gradient, width, height)), 1, stretched};
    }
    if (const auto* pattern = std::get_if<Pattern>(&brush)) {
        // Eight picture pixels a tile, at 96 to the inch.
        const double cell = std::max(8.0, 8 * emu_per_picture_pixel * pixels_per_unit);
        return render::ImageOp{image_of(pattern_pixels(*pattern, width, height, cell)), 1, stretched};
    }
    // Neither gradient, pattern nor picture leaves a solid colour; the empty answer tells draw to
    // fill with it directly.
    const auto* picture = std::get_if<PictureFill>(&brush);
    if (picture == nullptr) return std::nullopt;
    if (picture->tiled) {
        // Tiles are laid at the picture's own pixels: decoded whole.
        auto image = render::decode_image(picture->bytes);
        if (!image) return std::unexpected(image.error().message);
        return render::ImageOp{image_of(tiled(*image, *picture, width, height, 1 / pixels_per_unit)), 1, stretched};
    }
    // The part srcRect keeps stretched over the box.
    const read::SourceRect& crop = picture->crop;
    // The crop counts in 100000ths of the picture: 25000 off the left and 25000 off the right keep
    // 0.5. Negative crops give more than 1, and the picture then covers only part of the box.
    const double kept_w = 1 - double(crop.left + crop.right) / 100000;
    const double kept_h = 1 - double(crop.top + crop.bottom) / 100000;
    // Must come before the divisions by the kept parts below, and before any decoding is paid for.
    if (!(kept_w > 0) || !(kept_h > 0)) return std::unexpected(std::string("nothing of the picture is kept"));
    auto image = render::decode_reduced(picture->bytes, reduction_for(picture->bytes, kept_w, kept_h, width, height),
                                        render::PixelLayout::rgba);
    if (!image) return std::unexpected(image.error().message);
    // Units per decoded pixel, so that the kept part spans the box whatever reduction was chosen.
    // With a box 1000 wide, 200 decoded pixels and 0.5 kept, sx is 10; a left crop of 25000 shifts
    // by -500, which puts pixel 50 at 0 and pixel 150 at 1000. What is cropped lands outside the
    // box.
    const double sx = drawing.width / (double(image->width) * kept_w);
    const double sy = drawing.height / (double(image->height) * kept_h);
    const Affine placed = box * Affine::translate(-double(crop.left) / 100000 * double(image->width) * sx,
                                                  -double(crop.top) / 100000 * double(image->height) * sy) *
                          Affine::scale(sx, sy);
    const std::uint32_t image_w = image->width, image_h = image->height;
    return render::ImageOp{render::RenderImage::make(image_w, image_h, std::move(image->rgba)), 1, placed};
}

// The line drawn for an outline at `pixels_per_unit`: the thinnest still shows, as one pixel.
double drawn_line(const Outline& outline, double pixels_per_unit) {
    // One pixel is 1 / pixels_per_unit units: at 0.5 pixels a unit, an outline of width 0 is drawn
    // 2 units wide.
    return std::max(outline.width, 1 / pixels_per_unit);
}

// How far the outline reaches past the path: half its width, or its ends' marks.
double outline_reach(const std::optional<Outline>& outline, double pixels_per_unit) {
    // The marks' reach counts in line widths, so it is multiplied by the line as drawn, which may
    // be wider than the outline's own width.
    if (!outline) return 0;
    const double ends = std::max(outline->head.reach(), outline->tail.reach()) * drawn_line(*outline, pixels_per_unit);
    return std::max(outline->width / 2, ends);
}

// Appends the value's bytes as they lie in memory, so keys compare only within one run of the
// program. Give it numbers, flags, enums or pointers: padding inside a struct could make equal
// values differ.
template <class Value>
void add_bytes(std::string& key, const Value& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Goes channel by channel, so the key does not depend on how Color is laid out.
void add_color(std::string& key, Color color) {
    for (std::uint8_t channel : {color.r, color.g, color.b, color.a}) add_bytes(key, channel);
}

// The alternative's index goes first, so that two kinds of fill whose remaining bytes happen to
// agree still differ.
void add_brush(std::string& key, const Brush& brush) {
    add_bytes(key, brush.index());
    if (const auto* color = std::get_if<Color>(&brush)) add_color(key, *color);
    if (const auto* gradient = std::get_if<Gradient>(&brush)) {
        add_bytes(key, gradient->kind);
        for (double number : {gradient->angle, gradient->left, gradient->top, gradient->right, gradient->bottom}) {
            add_bytes(key, number);
        }
        add_bytes(key, gradient->scaled);
        for (const GradientStop& stop : gradient->stops) {
            add_bytes(key, stop.position);
            add_color(key, stop.color);
        }
    }
    if (const auto* pattern = std::get_if<Pattern>(&brush)) {
        key += pattern->preset;
        add_color(key, pattern->foreground);
        add_color(key, pattern->background);
    }
    if (const auto* picture = std::get_if<PictureFill>(&brush)) {
        // The bytes' place stands for them: they do not move while an import draws.
        add_bytes(key, picture->bytes.data());
        add_bytes(key, picture->bytes.size());
        key += picture->crop.key();
        for (double number : {picture->tile_sx, picture->tile_sy, picture->tile_align_x, picture->tile_align_y,
                              picture->tile_x, picture->tile_y}) {
            add_bytes(key, number);
        }
        add_bytes(key, picture->tiled);
    }
}

}  // namespace

// The scale is not in the key: equal keys promise equal pictures only when both are drawn at the
// same DrawnSize. A field added to ShapeDrawing or to what it holds has to be added here too if it
// changes the picture, or two different shapes would share one key.
std::string drawing_key(const ShapeDrawing& drawing) {
    std::string key;
    for (double number : {drawing.width, drawing.height}) add_bytes(key, number);
    for (bool flag : {drawing.flip_h, drawing.flip_v, drawing.bleed}) add_bytes(key, flag);
    add_bytes(key, drawing.fill.has_value());
    if (drawing.fill) add_brush(key, *drawing.fill);
    add_bytes(key, drawing.outline.has_value());
    if (drawing.outline) {
        add_color(key, drawing.outline->color);
        add_bytes(key, drawing.outline->width);
        // The count tells where the dash lengths stop and the line ends begin.
        add_bytes(key, drawing.outline->dash.size());
        for (double length : drawing.outline->dash) add_bytes(key, length);
        for (const LineEnd& end : {drawing.outline->head, drawing.outline->tail}) {
            add_bytes(key, end.kind);
            add_bytes(key, end.width);
            add_bytes(key, end.length);
        }
    }
    for (const TracedPath& path : drawing.paths) {
        add_bytes(key, path.fill);
        add_bytes(key, path.stroke);
        // The verbs count as well as the points: the same points joined by lines or by curves make
        // different shapes.
        for (render::Verb verb : path.outline.verbs()) add_bytes(key, verb);
        for (const Point& point : path.outline.points()) {
            add_bytes(key, point.x);
            add_bytes(key, point.y);
        }
    }
    return key;
}

std::expected<DrawnSize, std::string> drawn_size(const ShapeDrawing& drawing, double pixels_per_unit,
                                                 std::uint32_t max_side) {
    if (drawing.paths.empty() || (!drawing.fill && !drawing.outline)) {
        return std::unexpected(std::string("nothing to draw"));
    }
    // Both parts of the margin depend on the scale: the bleed is one pixel, which is 0.5 units at
    // 2 pixels a unit and 2 units at 0.5, and the thinnest line is a pixel wide too.
    const auto margin_at = [&](double ppu) { return outline_reach(drawing.outline, ppu) + (drawing.bleed ? 1 / ppu : 0); };
    const auto sides = [&](double ppu) {
        const double margin = margin_at(ppu);
        return std::pair{(drawing.width + 2 * margin) * ppu, (drawing.height + 2 * margin) * ppu};
    };
    const auto [wide, high] = sides(pixels_per_unit);
    const double largest = std::max(wide, high);
    // Refused before the sides are turned into integers. A box flat in one direction passes, as a
    // horizontal line's does, because only the larger side is tested.
    if (!(largest > 0) || !std::isfinite(largest)) return std::unexpected(std::string("no size to draw at"));
    // For a box of 1000 × 500 units at 2 pixels a unit, with no margin and max_side 1000, the
    // larger side is 2000, so the scale halves to 1 and the picture is 1000 × 500. Both sides
    // share the one scale, which keeps the proportions.
    if (largest > max_side) pixels_per_unit *= double(max_side) / largest;
    // Measured again because the margin, in units, grows when the scale drops.
    const auto [w, h] = sides(pixels_per_unit);
    return DrawnSize{
        .pixels_per_unit = pixels_per_unit,
        .margin = margin_at(pixels_per_unit),
        .pixel_width = std::max<std::uint32_t>(1, std::uint32_t(std::ceil(w))),
        .pixel_height = std::max<std::uint32_t>(1, std::uint32_t(std::ceil(h))),
    };
}

std::expected<std::vector<std::uint8_t>, std::string> ShapeArtist::draw(const ShapeDrawing& drawing,
                                                                         const DrawnSize& size) {
    const double pixels_per_unit = size.pixels_per_unit;
    // The shape's units onto the pixels, mirrored within its box as its flips say.
    const Affine box = Affine::translate(size.margin * pixels_per_unit, size.margin * pixels_per_unit) *
                       Affine::scale(pixels_per_unit) *
                       Affine{drawing.flip_h ? -1.0 : 1.0, 0, 0, drawing.flip_v ? -1.0 : 1.0,
                              drawing.flip_h ? drawing.width : 0, drawing.flip_v ? drawing.height : 0};
    // The box alone, without the margin: the size a gradient, pattern or tiling is made at. At
    // least 1, so that a flat shape does not lead to a division by zero in brush_image.
    const auto box_w = std::max<std::uint32_t>(1, std::uint32_t(std::ceil(drawing.width * pixels_per_unit)));
    const auto box_h = std::max<std::uint32_t>(1, std::uint32_t(std::ceil(drawing.height * pixels_per_unit)));
    std::optional<render::ImageOp> brush;
    if (drawing.fill) {
        auto image = brush_image(*drawing.fill, drawing, box, box_w, box_h, pixels_per_unit);
        if (!image) return std::unexpected(std::move(image.error()));
        brush = std::move(*image);
    }

    render::Scene scene;
    const double line = drawing.outline ? drawn_line(*drawing.outline, pixels_per_unit) : 0;
    std::vector<double> dash = drawing.outline ? drawing.outline->dash : std::vector<double>{};
    // Dash lengths count in line widths, so they follow the line as drawn: {4, 3} on a line of 2
    // units becomes {8, 6}.
    for (double& length : dash) length *= line;
    // Only the first open path the outline strokes has ends.
    bool ended = false;
    // Each path is filled, shaded and stroked before the next one starts, so a later path covers
    // the outline of an earlier one where they overlap.
    for (const TracedPath& path : drawing.paths) {
        if (drawing.fill && path.fill != PathFill::None) {
            if (brush) {
                // The image covers the whole box, and the clip cuts it to the path. Push and pop
                // must stay paired, or the paths that follow would be clipped by this one as well.
                scene.push_clip(path.outline, box, render::FillRule::EvenOdd);
                scene.image(brush->image, brush->matrix, brush->alpha);
                scene.pop_clip();
            } else {
                scene.fill(path.outline, box, std::get<Color>(*drawing.fill), render::FillRule::EvenOdd);
            }
            // The veil uses the same outline and rule as the fill, so holes stay clear.
            if (const std::optional<Color> shade = veil(path.fill)) {
                scene.fill(path.outline, box, *shade, render::FillRule::EvenOdd);
            }
        }
        if (!drawing.outline || !path.stroke) continue;
        const Outline& outline = *drawing.outline;
        // Closed paths, and open ones after the first, are stroked plainly from end to end.
        if (ended || !is_open(path.outline)) {
            scene.stroke(path.outline, box, line, outline.color, dash);
            continue;
        }
        ended = true;
        EndedPath with_ends = end_path(path.outline, outline.head, outline.tail, line);
        scene.stroke(std::move(with_ends.line), box, line, outline.color, dash);
        // Marks take the outline's colour, not the fill. Those that are stroked get the line's
        // width but no dash, so a dashed line still has solid heads.
        for (EndMark& mark : with_ends.marks) {
            if (mark.filled) {
                scene.fill(std::move(mark.outline), box, outline.color);
            } else {
                scene.stroke(std::move(mark.outline), box, line, outline.color);
            }
        }
    }
    // Created at the first draw and reused by later ones, so an artist that draws nothing never
    // sets up a renderer.
    if (!renderer_) renderer_ = render::HeadlessRenderer::create().value();
    auto rgba = renderer_->render_scene_rgba(scene, Color{0, 0, 0, 0}, size.pixel_width, size.pixel_height);
    if (!rgba) return std::unexpected(std::move(rgba.error().message));
    auto png = render::encode_png(*rgba, size.pixel_width, size.pixel_height, render::PngPixels::Rgba8);
    if (!png) return std::unexpected(std::move(png.error().message));
    return std::move(*png);
}

}  // namespace brivane::interop::draw
