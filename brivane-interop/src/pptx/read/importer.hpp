#pragma once
// The state of one import, lent to every step that converts a slide: the deck-wide
// facts learned from the presentation, master and theme, the report being filled,
// the media extracted so far and the layout and master summaries.
//
// A slide goes through convert_slide: its background, its shape tree (convert_tree,
// where each kind of element has its reader) and its speaker notes.
//
// Every element the readers make goes through append_element: nothing whose numbers
// are not finite enters the deck.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx/chart/cached_cells.hpp"
#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/src/pptx/read/media_name.hpp"
#include "brivane-interop/src/pptx/read/placeholder_index.hpp"
#include "brivane-interop/src/pptx/read/relationship_index.hpp"
#include "brivane-interop/src/pptx/read/theme_ctx.hpp"
#include "brivane-interop/src/pptx/read/xfrm.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"
#include "brivane-interop/src/report.hpp"

namespace brivane::interop::read {

// A fill as it resolves, before any warning: its colour, if any, and whether that
// colour is a gradient's first stop standing for the whole gradient.
struct Fill {
    std::optional<Color> color;
    bool from_gradient = false;

    bool operator==(const Fill&) const = default;
};

// What a slide needs of a layout or a master, learned once per import however many
// slides use the part: the tree is dropped once summarised. A part used both as a
// layout and as a master has one summary serving both.
struct PartSummary {
    bool parsed = false;
    // The part's own background (bg: bgPr, else bgRef).
    Fill background;
    // As a layout: the target of its first internal slide-master relationship, and
    // whether its relationships could not be read (each slide using the layout then
    // repeats the warning).
    std::optional<std::string> master;
    bool unreadable_relationships = false;
    // The placeholder shapes that a slide shape without geometry may inherit from.
    PlaceholderIndex placeholders;
};

// Maps a group's child coordinates into slide units: x' = ox + x × sx,
// y' = oy + y × sy, and `rot` degrees added to each child's own rotation. A slide's
// own tree uses the identity.
struct GroupTransform {
    double ox = 0;
    double oy = 0;
    double sx = 1;
    double sy = 1;
    double rot = 0;
};

// What the element readers of one slide see besides the importer.
struct SlideCtx {
    // 1-based, the slide's place in the deck: every warning about the slide carries it.
    std::size_t number = 0;
    const RelationshipIndex& relationships;
    // The slide's layout and that layout's master; null when there is none.
    const PartSummary* layout = nullptr;
    const PartSummary* master = nullptr;
};

struct Importer {
    // The deck theme's body font and text colour: what a text that names neither takes.
    std::string default_font;
    InteropReport report;
    ThemeCtx theme;
    const Package& package;
    // Slide units per point: 1920 / (slide width in points).
    double scale = 1;
    // The media extracted, and which asset each media part went to, so that a part
    // used by several pictures is stored once.
    bundle::AssetStore assets;
    std::map<std::string, std::string> media;
    Color default_color;
    // Layout and master summaries by normalised part name, made at first use.
    std::map<std::string, PartSummary, std::less<>> summaries;
    // Where unique_media_entry goes on looking for a free name.
    MediaCounters media_counters;
    // The cells every chart of the import may still take from its part's caches.
    CellBudget chart_cells;

    // Appends a warning about slide `slide` (1-based), with `context` naming what it
    // concerns: an element's label, "arrière-plan", a part name.
    void warn(std::size_t slide, std::string context, std::string message);

    // The slide of the part `part`, the `number`th of the deck, at the deck's `size`:
    // its background, elements and notes. A slide part that cannot be read gives an
    // empty slide with the warning "diapositive illisible, ignorée", so that slide
    // numbers and deck positions stay aligned.
    model::Slide convert_slide(std::string_view part, std::size_t number, model::Size size);

    // Appends to `elements`, in document order, the elements made from the children
    // of `tree` (a slide's spTree or a group) under `group`; `depth` is 0 for the
    // slide's own tree and grows by one per group.
    void convert_tree(xml::Node tree, const SlideCtx& slide, const GroupTransform& group, int depth,
                      std::vector<model::Element>& elements);
    // One sp or cxnSp: nothing (no geometry, even inherited), a shape, a text box, or
    // a shape and the text box over it.
    void convert_sp(xml::Node shape, const SlideCtx& slide, const GroupTransform& group,
                    std::vector<model::Element>& elements);
    // One pic: an image whose media part is copied into `assets` once per import.
    void convert_picture(xml::Node picture, const SlideCtx& slide, const GroupTransform& group,
                         std::vector<model::Element>& elements);
    // The geometry of an sp: its own (geometry_xfrm), else that of the placeholder
    // it inherits from, searched in the slide's layout, then in the master only when
    // the layout has no candidate it accepts (PlaceholderIndex). None without either.
    std::optional<Xfrm> shape_geometry(xml::Node shape, const SlideCtx& slide) const;
    // The fill of an sp: none for noFill; else its spPr's fill_color; else none, with
    // "remplissage par image ou motif non pris en charge" for a picture or pattern
    // fill. Only when spPr names no fill at all, or is missing, the style's fillRef:
    // none for idx "0", else its colour.
    std::optional<Color> shape_fill(xml::Node shape, std::size_t slide, std::string_view context);
    // The outline of an sp: its spPr's ln with a solidFill that resolves (noFill wins),
    // w EMU wide or three quarters of a point when w does not read; the style's line
    // reference is not read.
    std::optional<model::Stroke> shape_outline(xml::Node shape) const;
    // The text element a text body flattens into, without its transform; none when
    // its text is blank. The content keeps every paragraph ("\n" between them, and
    // for each br) untrimmed. The first run whose own text is not blank gives size,
    // weight, colour and typeface, each else the default (18 points, regular, the
    // theme's text colour and body font); when a later such run differs in any of
    // them, "styles de texte multiples aplatis sur le style du premier segment" is
    // said once. The first paragraph's algn gives the alignment.
    std::optional<model::TextElement> text_box(xml::Node text_body, std::size_t slide, std::string_view context);
    // One graphicFrame: the single entry for every kind of frame (chart, table,
    // diagram), which its graphicData's uri tells apart. A chart frame gives a chart
    // element from its chart part (from_chart_space), placed by the frame's own
    // p:xfrm; any other frame, or a chart that cannot be read, gives nothing and one
    // warning about the frame.
    void convert_graphic_frame(xml::Node frame, const SlideCtx& slide, const GroupTransform& group,
                               std::vector<model::Element>& elements);

    // The element transform of `xfrm` under `group`: its offset and extent turned from
    // EMU into slide units and mapped by the group, its rotation in degrees added to
    // the group's, not reduced to [0, 360). A flip warns "retournement (flipH/flipV)
    // non porté, ignoré" about `slide` and `context`, and is dropped.
    model::Transform transform_from(const Xfrm& xfrm, const GroupTransform& group, std::size_t slide,
                                    std::string_view context);
    // The transform of the children of the group `group_shape` (a grpSp) inside
    // `parent`: its grpSpPr/xfrm maps the child extent (chOff, chExt; the group's own
    // off and ext when missing, a ratio over a child extent of 0 being 1) onto its
    // own. A rotated group adds its rotation to each child's, without moving them,
    // and warns "groupe pivoté : la rotation est reportée sur chaque élément
    // (approximation)" about `slide`. Without that xfrm, `parent` as it is.
    GroupTransform child_group(xml::Node group_shape, const GroupTransform& parent, std::size_t slide);
    // The slide's relationship that an element's reference `id` (its r:embed, its
    // r:id) names: the first of that id. None, with a warning about the slide and
    // `context`, when there is no reference or no such relationship (`missing`), or
    // when it points outside the package (`external`).
    const Relationship* reference_target(std::optional<std::string_view> id, const SlideCtx& slide,
                                         std::string_view context, std::string_view missing,
                                         std::string_view external);
    // Appends a new element (model::Element::make) with that transform and kind,
    // unless its transform, a shape's stroke width or corner radius or a text's font
    // size is not finite (groups nested deep enough, or huge adjustments, overflow
    // the double range): then warns "géométrie hors limites, élément ignoré".
    void append_element(std::vector<model::Element>& elements, const model::Transform& transform,
                        model::KnownElementKind kind, std::size_t slide, std::string_view context);

    // The colour of a colour-holding element (solidFill, bgRef, gs, …): its first
    // child that gives one. An sRGB or system colour that does not read gives none
    // and ends the walk; a scheme colour the theme lacks lets the walk go on. An
    // alpha child of val v sets the alpha to round(clamp(v / 100000, 0, 1) × 255);
    // no other modifier is applied.
    std::optional<Color> color_from(xml::Node node) const;
    // The fill of a properties element (spPr, bgPr): its solidFill's colour, else
    // the first stop of its gradFill that resolves; else none.
    Fill resolve_fill(xml::Node properties) const;
    // resolve_fill, then take_fill.
    std::optional<Color> fill_color(xml::Node properties, std::size_t slide, std::string_view context);
    // The fill's colour, with the warning "remplissage dégradé approximé par sa
    // première couleur" about `slide` and `context` when a gradient stands in.
    std::optional<Color> take_fill(const Fill& fill, std::size_t slide, std::string_view context);

    // The summary of the layout or master part `part`, made at its first use.
    const PartSummary& summary(const std::string& part);
    // The background a slide, layout or master document gives: the first bg below
    // its root, its bgPr's fill, else its bgRef's colour.
    Fill background_of(xml::Node root) const;
};

}  // namespace brivane::interop::read
