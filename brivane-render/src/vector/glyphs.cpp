#include "brivane-render/src/vector/glyphs.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_COLOR_H
#include FT_MULTIPLE_MASTERS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "brivane-render/src/vector/device_fit.hpp"

namespace brivane::render {
namespace {

// Above this many device pixels per em an outline glyph is filled as a path:
// Cairo would otherwise cache a mask of that size for every glyph.
constexpr double largest_cached_em = 300;
// The size outlines are taken at before being scaled to the run's size.
constexpr double outline_em = 1024;
// Colour bitmaps are scaled into an image of the glyph's device size; above
// this they are left out rather than risk a huge allocation.
constexpr double largest_bitmap_em = 4096;
// The palette entry that stands for the text's own colour.
constexpr unsigned text_colour_index = 0xFFFF;

// One FreeType library for the process: faces may outlive the thread that made
// them (Cairo's caches hold them), so it is never torn down. Creating and
// dropping faces needs the lock; using a face does not.
std::mutex library_mutex;

FT_Library library() {
    static const FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

// Keeps the bytes a memory face reads from for as long as Cairo keeps the face.
struct FaceOwner {
    FT_Face face = nullptr;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};

void release_face(void* data) {
    auto* owner = static_cast<FaceOwner*>(data);
    {
        const std::lock_guard lock(library_mutex);
        FT_Done_Face(owner->face);
    }
    delete owner;
}

const cairo_user_data_key_t face_owner_key{};

bool has_table(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

struct Face {
    cairo_font_face_t* font_face = nullptr;  // one reference, owned
    FT_Face ft = nullptr;                    // owned by font_face
    long glyph_count = 0;
    bool scalable = false;
    bool colour_bitmaps = false;
    double reach_em = 2;            // no glyph reaches further from its origin
    std::span<const FT_Color> palette;  // palette 0 of a face with colour layers
};

void set_variation(FT_Face face, std::span<const std::int16_t> coords) {
    if (coords.empty() || !FT_HAS_MULTIPLE_MASTERS(face)) return;
    // 2.14 fixed point to FreeType's 16.16.
    std::vector<FT_Fixed> fixed(coords.size());
    std::transform(coords.begin(), coords.end(), fixed.begin(),
                   [](std::int16_t c) { return FT_Fixed(c) * 4; });
    FT_Set_Var_Blend_Coordinates(face, FT_UInt(fixed.size()), fixed.data());
}

void describe(Face& f) {
    FT_Face ft = f.ft;
    f.glyph_count = ft->num_glyphs;
    f.scalable = FT_IS_SCALABLE(ft);
    f.colour_bitmaps = FT_HAS_COLOR(ft) && (has_table(ft, TTAG_CBDT) || has_table(ft, TTAG_sbix));
    if (f.scalable && ft->units_per_EM > 0) {
        const FT_BBox& box = ft->bbox;
        const double far = std::max({std::abs(double(box.xMin)), std::abs(double(box.xMax)),
                                     std::abs(double(box.yMin)), std::abs(double(box.yMax))});
        f.reach_em = std::max(f.reach_em, far / ft->units_per_EM);
    }
    FT_Palette_Data data;
    FT_Color* palette = nullptr;
    if (has_table(ft, TTAG_COLR) && FT_Palette_Data_Get(ft, &data) == 0 && data.num_palettes > 0 &&
        FT_Palette_Select(ft, 0, &palette) == 0 && palette != nullptr) {
        f.palette = {palette, data.num_palette_entries};
    }
}

// A Cairo font face over the run's bytes and variation; none when FreeType
// finds no face in them.
std::optional<Face> open_face(const FontRef& font, std::span<const std::int16_t> coords) {
    FT_Face ft = nullptr;
    {
        const std::lock_guard lock(library_mutex);
        if (library() == nullptr) return std::nullopt;
        if (FT_New_Memory_Face(library(), font.data->data(), FT_Long(font.data->size()), FT_Long(font.index & 0xFFFF),
                               &ft) != 0) {
            return std::nullopt;
        }
    }
    set_variation(ft, coords);
    Face face;
    face.ft = ft;
    describe(face);
    face.font_face = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING | FT_LOAD_COLOR);
    auto* owner = new FaceOwner{ft, font.data};
    if (cairo_font_face_set_user_data(face.font_face, &face_owner_key, owner, release_face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face.font_face);
        release_face(owner);
        return std::nullopt;
    }
    return face;
}

// The faces this thread drew with lately, keyed by bytes, face and variation.
class FaceCache {
public:
    FaceCache() = default;
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;
    ~FaceCache() {
        for (Entry& e : entries_) cairo_font_face_destroy(e.face.font_face);
    }

    const Face* find_or_open(const FontRef& font, std::span<const std::int16_t> coords) {
        for (Entry& e : entries_) {
            if (e.bytes == font.data && e.index == font.index && std::ranges::equal(e.coords, coords)) {
                return &e.face;
            }
        }
        std::optional<Face> face = open_face(font, coords);
        if (!face) return nullptr;
        if (entries_.size() == capacity) {
            cairo_font_face_destroy(entries_.front().face.font_face);
            entries_.erase(entries_.begin());
        }
        entries_.push_back({font.data, font.index, {coords.begin(), coords.end()}, *face});
        return &entries_.back().face;
    }

private:
    static constexpr std::size_t capacity = 32;

    struct Entry {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        std::uint32_t index = 0;
        std::vector<std::int16_t> coords;
        Face face;
    };
    std::vector<Entry> entries_;
};

FaceCache& thread_faces() {
    thread_local FaceCache cache;
    return cache;
}

// A scaled font, or none when Cairo cannot make one (which would otherwise put
// the context into an error state).
class ScaledFont {
public:
    ScaledFont(const Face& face, double size, const cairo_matrix_t& ctm) {
        cairo_matrix_t font_matrix;
        cairo_matrix_init_scale(&font_matrix, size, size);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        font_ = cairo_scaled_font_create(face.font_face, &font_matrix, &ctm, options);
        cairo_font_options_destroy(options);
    }
    ScaledFont(const ScaledFont&) = delete;
    ScaledFont& operator=(const ScaledFont&) = delete;
    ~ScaledFont() { cairo_scaled_font_destroy(font_); }

    bool usable() const { return cairo_scaled_font_status(font_) == CAIRO_STATUS_SUCCESS; }
    cairo_scaled_font_t* get() const { return font_; }

private:
    cairo_scaled_font_t* font_ = nullptr;
};

cairo_matrix_t to_cairo(const Affine& m) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.e, m.f);
    return matrix;
}

// Glyphs drawn in one colour.
struct Pass {
    Color color;
    std::vector<cairo_glyph_t> glyphs;
};

// The run split into passes in drawing order: plain glyphs in the text's
// colour, each layered glyph as its layers, palette colours faded with the
// text's alpha.
std::vector<Pass> colour_passes(const Face& face, std::span<const cairo_glyph_t> glyphs, Color ink) {
    std::vector<Pass> passes;
    const auto pass_for = [&](Color c) -> std::vector<cairo_glyph_t>& {
        if (passes.empty() || !(passes.back().color == c)) passes.push_back({c, {}});
        return passes.back().glyphs;
    };
    for (const cairo_glyph_t& g : glyphs) {
        FT_LayerIterator it{};
        FT_UInt layer = 0;
        FT_UInt index = 0;
        bool layered = false;
        while (!face.palette.empty() && FT_Get_Color_Glyph_Layer(face.ft, FT_UInt(g.index), &layer, &index, &it)) {
            layered = true;
            Color c = ink;
            if (index != text_colour_index && index < face.palette.size()) {
                const FT_Color& p = face.palette[index];
                c = {p.red, p.green, p.blue, std::uint8_t((p.alpha * ink.a + 127) / 255)};
            }
            pass_for(c).push_back({layer, g.x, g.y});
        }
        if (!layered) pass_for(ink).push_back(g);
    }
    return passes;
}

void set_color(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// Cairo masks glyphs at their device size, cached per glyph.
void show(cairo_t* cr, const Face& face, const GlyphRunOp& op, const std::vector<Pass>& passes) {
    const cairo_matrix_t matrix = to_cairo(op.matrix);
    cairo_set_matrix(cr, &matrix);
    const ScaledFont font(face, op.font_size, matrix);
    if (!font.usable()) return;
    cairo_set_scaled_font(cr, font.get());
    for (const Pass& pass : passes) {
        set_color(cr, pass.color);
        cairo_show_glyphs(cr, pass.glyphs.data(), int(pass.glyphs.size()));
    }
}

// Outlines taken once at a moderate size and scaled into place.
void fill_outlines(cairo_t* cr, const Face& face, const GlyphRunOp& op, const std::vector<Pass>& passes) {
    const cairo_matrix_t identity{1, 0, 0, 1, 0, 0};
    const ScaledFont font(face, outline_em, identity);
    if (!font.usable()) return;
    const Affine to_size = Affine::scale(op.font_size / outline_em);
    for (const Pass& pass : passes) {
        std::vector<cairo_path_t*> outlines;
        cairo_identity_matrix(cr);
        cairo_set_scaled_font(cr, font.get());
        for (const cairo_glyph_t& g : pass.glyphs) {
            const cairo_glyph_t at_origin{g.index, 0, 0};
            cairo_new_path(cr);
            cairo_glyph_path(cr, &at_origin, 1);
            outlines.push_back(cairo_copy_path(cr));
        }
        cairo_new_path(cr);
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            if (outlines[i]->status == CAIRO_STATUS_SUCCESS) {
                const cairo_matrix_t placed =
                    to_cairo(op.matrix * Affine::translate(pass.glyphs[i].x, pass.glyphs[i].y) * to_size);
                cairo_set_matrix(cr, &placed);
                cairo_append_path(cr, outlines[i]);
            }
            cairo_path_destroy(outlines[i]);
        }
        set_color(cr, pass.color);
        cairo_fill(cr);
    }
}

}  // namespace

void draw_glyph_run(cairo_t* cr, const GlyphRunOp& op, double width, double height) {
    if (!op.font.data || op.glyphs.empty() || op.color.a == 0 || !(op.font_size > 0) ||
        !std::isfinite(op.font_size) || !op.matrix.is_invertible()) {
        return;
    }
    const Face* face = thread_faces().find_or_open(op.font, op.coords);
    if (face == nullptr) return;

    const Affine& m = op.matrix;
    // The matrix stretches no length by more than its Frobenius norm.
    const double em = op.font_size * std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d);
    if (face->colour_bitmaps && em > largest_bitmap_em) return;
    const double reach = em * face->reach_em;
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(op.glyphs.size());
    double x0 = width, y0 = height, x1 = 0, y1 = 0;  // device box of the glyphs kept
    for (const Glyph& g : op.glyphs) {
        if (g.id >= std::uint64_t(face->glyph_count)) continue;
        const Point o = m.apply({g.x, g.y});
        const bool in_range = std::abs(o.x) + reach <= max_device_coordinate &&
                              std::abs(o.y) + reach <= max_device_coordinate;
        const bool on_target = o.x + reach > 0 && o.y + reach > 0 && o.x - reach < width && o.y - reach < height;
        if (!in_range || !on_target) continue;
        glyphs.push_back({g.id, g.x, g.y});
        x0 = std::min(x0, o.x - reach);
        y0 = std::min(y0, o.y - reach);
        x1 = std::max(x1, o.x + reach);
        y1 = std::max(y1, o.y + reach);
    }
    if (glyphs.empty()) return;

    // Cairo draws colour bitmaps as they are, ignoring the source's alpha: a
    // translucent run is drawn opaque into a group, then faded.
    const bool fade = face->colour_bitmaps && op.color.a < 255;
    Color ink = op.color;
    if (fade) ink.a = 255;
    const std::vector<Pass> passes = colour_passes(*face, glyphs, ink);

    cairo_save(cr);
    if (fade) {
        // The group is as large as the clip: keep it to the glyphs.
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, std::max(x0, 0.0), std::max(y0, 0.0), std::min(x1, width) - std::max(x0, 0.0),
                        std::min(y1, height) - std::max(y0, 0.0));
        cairo_clip(cr);
        cairo_push_group(cr);
    }
    if (em > largest_cached_em && face->scalable) {
        fill_outlines(cr, *face, op, passes);
    } else {
        show(cr, *face, op, passes);
    }
    if (fade) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, op.color.a / 255.0);
    }
    cairo_restore(cr);
}

}  // namespace brivane::render
