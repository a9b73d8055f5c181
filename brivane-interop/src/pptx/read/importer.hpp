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
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/color.hpp"
#include "brivane-core/src/model/deck.hpp"
#include "brivane-interop/src/pptx/chart/cached_cells.hpp"
#include "brivane-interop/src/pptx/chart/chart_theme.hpp"
#include "brivane-interop/src/pptx/draw/brush.hpp"
#include "brivane-interop/src/pptx/draw/geometry.hpp"
#include "brivane-interop/src/pptx/draw/shape_picture.hpp"
#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/src/pptx/read/build_budget.hpp"
#include "brivane-interop/src/pptx/read/media_name.hpp"
#include "brivane-interop/src/pptx/read/picture_crop.hpp"
#include "brivane-interop/src/pptx/read/placeholder_index.hpp"
#include "brivane-interop/src/pptx/read/relationship_index.hpp"
#include "brivane-interop/src/pptx/read/text_style.hpp"
#include "brivane-interop/src/pptx/read/theme_ctx.hpp"
#include "brivane-interop/src/pptx/read/xfrm.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-interop/src/report.hpp"

namespace brivane::interop::read {

// The fill a properties element (spPr, bgPr) names, at most one: a colour, a
// gradient or a pattern as a brush, or a picture (its blipFill), which the caller
// resolves; `named` without either for noFill, grpFill or a fill that does not
// read, and not at all when it names none.
struct FillChoice {
    bool named = false;
    std::optional<draw::Brush> brush;
    xml::Node picture;
    // A gradient turns with its shape unless rotWithShape says "0".
    bool rotates_with_shape = true;
    // grpFill: the fill is the group's around the shape (group_fill).
    bool from_group = false;
};

// The colour a page under a brush takes: a colour itself, a gradient's first
// stop, a pattern's background; none for a picture.
std::optional<Color> page_color(const draw::Brush& brush);

// The background a slide, layout or master gives: a colour, a gradient or a
// pattern (bgPr's fill, else the style bgRef names), or a picture (bgPr's blipFill) by
// its relationship id.
struct Backdrop {
    std::optional<draw::Brush> brush;
    std::optional<std::string> picture;
    // The picture is tiled, which the deck draws stretched.
    bool tiled = false;

    bool gives_something() const { return brush.has_value() || picture.has_value(); }
    // A fill the deck's page colour cannot hold, drawn as a picture over the page.
    bool drawn() const { return brush && !std::holds_alternative<Color>(*brush); }
};

// A shape already drawn into an asset during this import, by what it was drawn from.
struct DrawnAsset {
    std::string asset;
    double margin = 0;  // the drawing's margin, in slide units
};

// The shapes the import draws into pictures: the renderer that draws them, what
// it drew, and the pixels it may still draw.
struct DrawnShapes {
    draw::ShapeArtist artist;
    std::map<std::string, DrawnAsset, std::less<>> by_key;
    std::uint64_t pixels_left = 0;
};

// What a slide needs of a layout or a master, learned once per import however many
// slides use the part: the tree is dropped once summarised. A part used both as a
// layout and as a master has one summary serving both.
struct PartSummary {
    bool parsed = false;
    // The part's own background.
    Backdrop background;
    // As a layout: the target of its first internal slide-master relationship, and
    // whether its relationships could not be read (each slide using the layout then
    // repeats the warning).
    std::optional<std::string> master;
    bool unreadable_relationships = false;
    // The placeholder shapes that a slide shape inherits its geometry and text from.
    PlaceholderIndex placeholders;
    // As a layout: whether the master's own shapes show on its slides (showMasterSp).
    bool shows_master_shapes = true;
    // As a master: its text styles (txStyles) for titles, bodies and any other text.
    ListStyle title_style;
    ListStyle body_style;
    ListStyle other_style;
};

// The visible shapes and pictures of a layout or a master, converted once, that
// every slide showing them gets behind its own (placeholders left out), with the
// warnings they gave, which each such slide repeats under its number.
struct SheetContent {
    std::optional<model::Element> background_picture;
    std::vector<model::Element> elements;
    // What a copy of each element takes from the budget.
    std::vector<BuildCost> costs;
    std::vector<InteropWarning> warnings;
    // Its texts that grow to fit, by their places among `elements`.
    std::vector<GrowingText> growing;
};

// A shape's text, flattened, with what places it in its frame.
struct TextBox {
    model::TextElement text;
    // The text frame as it resolves (bodyPr, through the placeholders).
    BodyStyle body;
    // The code points of each line the content forces (paragraphs and breaks).
    std::vector<std::size_t> line_lengths;
    // The colour of a rectangle drawn under the text, round its lines.
    std::optional<Color> highlight;
};

// Where a shape inherits from: the layout's placeholder and the master's, each null
// when there is none, and the master text style its text falls back on.
struct Inheritance {
    const Placeholder* layout = nullptr;
    const Placeholder* master = nullptr;
    const ListStyle* master_style = nullptr;
};

// Maps a group's child coordinates into slide units: a point (x, y) lands at
// (ox, oy) + (x × sx, y × sy) turned by `rot` degrees (clockwise), and each child
// turns by `rot` degrees more than its own rotation. A slide's own tree uses the
// identity.
struct GroupTransform {
    double ox = 0;
    double oy = 0;
    double sx = 1;
    double sy = 1;
    double rot = 0;
};

// An outer shadow without blur, scale or skew: the shape again, in `color`,
// moved by (dx, dy) slide units.
struct HardShadow {
    Color color;
    double dx = 0;
    double dy = 0;
};

// What the element readers of one slide see besides the importer.
struct SlideCtx {
    // 1-based, the slide's place in the deck: every warning about the slide carries it.
    std::size_t number = 0;
    const RelationshipIndex& relationships;
    // The slide's layout and that layout's master; null when there is none.
    const PartSummary* layout = nullptr;
    const PartSummary* master = nullptr;
    // Converting a layout's or master's own shapes: placeholders are left out.
    bool sheet = false;
    // The background in effect, the page's own or inherited: what a shape filled
    // with the background (useBgFill) shows. Null: the theme's bg1.
    const Backdrop* background = nullptr;

    // The same slide read through another part's relationships, as a diagram's
    // drawing names its pictures in its own.
    SlideCtx with_relationships(const RelationshipIndex& other) const {
        return {.number = number, .relationships = other, .layout = layout, .master = master, .sheet = sheet,
                .background = background};
    }
};

// The properties of level `level` (from 0) of a list style (lstStyle,
// titleStyle, …): its lvl1pPr to lvl9pPr.
xml::Node list_level(xml::Node list, std::size_t level);

// A crop made once every slide is read: of the media part `part`, the
// rectangle `rect`, planned for the largest frame that shows it, under the asset
// name kept for it; the first picture that used it, for a warning.
struct PendingCrop {
    std::string part;
    SourceRect rect;
    render::ImageSize full;
    model::Size frame;
    CropPlan plan;
    std::string asset;
    std::size_t slide = 0;
    std::string context;
};

struct Importer {
    // The deck theme's body font and text colour: what a text that names neither takes.
    std::string default_font;
    InteropReport report;
    ThemeCtx theme;
    // Read only, but for the media parts handed over to `assets` (media_bytes).
    Package& package;
    // Slide units per point: 1920 / (slide width in points).
    double scale = 1;
    // The media extracted, and which asset each media part (with its crop, when it
    // has one) went to, so that a part used by several pictures is stored once.
    bundle::AssetStore assets;
    std::map<std::string, std::string> media;
    // The assets stored so far by a hash of their bytes, so that identical media
    // (the same photo copied into every slide's part) make one asset.
    std::map<std::size_t, std::vector<std::string>> media_by_content;
    Color default_color;
    // Layout and master summaries by normalised part name, made at first use.
    std::map<std::string, PartSummary, std::less<>> summaries;
    // Where unique_media_entry goes on looking for a free name.
    MediaCounters media_counters;
    // The cells every chart of the import may still take from its part's caches.
    CellBudget chart_cells;
    // The presentation's defaultTextStyle: what text falls back on last.
    ListStyle default_text_style;
    // Layout and master content by normalised part name, made at first use.
    std::map<std::string, SheetContent, std::less<>> contents;
    // The deck's slide size: what a background picture covers.
    model::Size slide_size;
    // What the import may still build: each element, warning and text taken from it
    // before it is made. Once spent, nothing more is made and the import ends.
    BuildBudget budget{ImportLimits{}, model::Deck{}};
    // The crops to make, their index by media part and rectangle, and the pixels
    // they may still cost (ImportLimits::max_crop_pixels).
    std::vector<PendingCrop> crops = {};
    std::map<std::string, std::size_t> crop_index = {};
    std::uint64_t crop_pixels_left = 0;
    // Shapes and backgrounds the deck cannot hold, drawn into pictures.
    DrawnShapes drawn{};
    // The texts that grow to fit (spAutoFit) among the elements of the slide or
    // sheet being converted, by their places there.
    std::vector<GrowingText> growing{};
    // Whether a bullet or a number came in as the text of its paragraph: one
    // warning about the deck says so at the end of the import.
    bool bullets_as_text = false;

    // Appends a warning about slide `slide` (1-based), with `context` naming what it
    // concerns: an element's label, "arrière-plan", a part name; none once the
    // budget is spent.
    void warn(std::size_t slide, std::string context, std::string message);

    // The slide of the part `part`, the `number`th of the deck, at the deck's `size`:
    // its background, elements and notes; its texts that grow to fit are left in
    // `growing`, by their places among its elements. A slide part that cannot be read gives an
    // empty slide with the warning "diapositive illisible, ignorée", so that slide
    // numbers and deck positions stay aligned.
    model::Slide convert_slide(std::string_view part, std::size_t number, model::Size size);

    // Appends to `elements`, in document order, the elements made from the children
    // of `tree` (a slide's spTree or a group) under `group`; `depth` is 0 for the
    // slide's own tree and grows by one per group.
    void convert_tree(xml::Node tree, const SlideCtx& slide, const GroupTransform& group, int depth,
                      std::vector<model::Element>& elements);
    // One sp or cxnSp: nothing (no geometry, even inherited, or an empty
    // placeholder), a shape, a text box, or a shape and the text box over it. A line
    // or connector runs along its frame's diagonal, as its flips say.
    void convert_sp(xml::Node shape, const SlideCtx& slide, const GroupTransform& group,
                    std::vector<model::Element>& elements);
    // One pic, placed by its own geometry or its placeholder's (shape_geometry): an
    // image whose media part is stored in `assets` once per import
    // (store_media), cropped when its srcRect says so, with its blip's alphaModFix as
    // the element's opacity. A video or a sound keeps its still image with a warning,
    // and a geometry other than a rectangle is warned about.
    void convert_picture(xml::Node picture, const SlideCtx& slide, const GroupTransform& group,
                         std::vector<model::Element>& elements);
    // A shape the deck cannot hold (drawn by convert_sp), as an image element of
    // it drawn at `frame`, flipped as `xfrm` says, then said in a warning that
    // names why (`kind`, the deck's kind for its preset, Other for none); a
    // picture stretched over a rectangle as that picture, cropped, and its outline.
    void convert_drawn(xml::Node shape, const draw::Geometry& geometry, model::ShapeKind::Tag kind, const Xfrm& xfrm,
                       const model::Transform& frame, const FillChoice& fill, const std::optional<model::Stroke>& stroke,
                       const SlideCtx& slide, std::string_view context, std::vector<model::Element>& elements);
    // The image element of the geometry of `properties` (its custGeom, else its
    // prstGeom's adjustments over `geometry`) drawn with its fill and outline at
    // `frame` (append_drawn); null when it could not be drawn.
    model::Element* append_geometry(std::vector<model::Element>& elements, xml::Node properties,
                                    const draw::Geometry& geometry, const Xfrm& xfrm, const model::Transform& frame,
                                    const FillChoice& fill, const std::optional<model::Stroke>& stroke,
                                    std::size_t slide, std::string_view context);
    void convert_picture_fill(xml::Node shape, const model::Transform& frame, const std::optional<model::Stroke>& stroke,
                              const SlideCtx& slide, std::string_view context, std::vector<model::Element>& elements);
    // The colour a shape of the deck's own kinds takes of its fill: a gradient's
    // first stop, with the warning "remplissage dégradé approximé par sa première
    // couleur"; none for a pattern or a picture, with "remplissage par image ou
    // motif non pris en charge".
    std::optional<Color> plain_fill_color(const FillChoice& fill, std::size_t slide, std::string_view context);
    // The placeholders `shape` inherits from (PlaceholderIndex): the layout's that
    // answers its ph, and the master's of the class of that one (of the shape's
    // own ph when the layout has none); the master text style of that class.
    Inheritance inheritance_of(xml::Node shape, const SlideCtx& slide) const;
    // The geometry of an sp or a pic: its own (geometry_xfrm), else the layout
    // placeholder's, else the master placeholder's. None without any.
    std::optional<Xfrm> shape_geometry(xml::Node shape, const Inheritance& inherited) const;
    // The fill of an sp: its spPr's fill choice, a grpFill's being the group's;
    // only when spPr names no fill, or is missing, the style's fillRef
    // (style_fill).
    FillChoice shape_fill(xml::Node shape) const;
    // The fill of a shape filled with the background (useBgFill): the page's fill
    // over the shape's frame. Warned when that differs from the page under it (a
    // gradient or pattern starts again in the frame) or is lost (a picture).
    FillChoice page_fill(const SlideCtx& slide, std::string_view context);
    // The fill a grpFill gives `element`: that of the nearest group around it that
    // names a fill other than its own group's; nothing outside a group.
    FillChoice group_fill(xml::Node element) const;
    // The effects of an sp or a pic: its spPr's effectLst, even empty, else the
    // list of the theme's effect style its style's effectRef names.
    xml::Node effects_of(xml::Node shape) const;
    // The same for any part of an effect style (effectLst, scene3d, sp3d): the
    // spPr's own, else the theme style's.
    xml::Node effect_part(xml::Node shape, std::string_view name) const;
    // "ombre, lueur ou reflet non portés" when the effects of `shape` give it what
    // the deck draws nothing of: a shadow (but a hard one that `shadow_carried`
    // says is drawn), a glow, soft edges or a reflection; "relief ou perspective
    // 3-D non portés" when its 3-D scene and shape give it depth.
    void warn_effect_losses(xml::Node shape, bool shadow_carried, std::size_t slide, std::string_view context);
    // The hard shadow of a shape (its effects' outerShdw); none for none, or for
    // one blurred, scaled or skewed.
    std::optional<HardShadow> hard_shadow(xml::Node shape) const;
    // The outline of an sp (only with an spPr): none for its ln's noFill; else the
    // ln's solidFill colour, its gradient's first stop, its pattern's foreground,
    // or, when the ln names no fill or is missing, the
    // colour of the shape style's lnRef (none for idx "0"); w EMU wide, else the
    // width of the theme's line style lnRef names, else three quarters of a point.
    std::optional<model::Stroke> shape_outline(xml::Node shape) const;
    // What an outline's ln shows that its stroke does not: dashes, unless the
    // shape is `drawn` with them; a gradient or a pattern, which the stroke takes
    // the first colour of; two or three lines side by side, which it draws as one.
    void warn_outline_losses(xml::Node line, bool drawn, std::size_t slide, std::string_view context);
    // The text element the text body of `shape` flattens into, without its
    // transform; none when its text is blank. The content keeps every paragraph
    // ("\n" between them, and for each br) untrimmed; a paragraph that shows text
    // begins with two no-break spaces per level below the first and its bullet or
    // number (bullet_text) and a space; a slide-number field reads the slide's
    // number, or, on a layout or master (slide 0), slide_number_mark. Each run's
    // look resolves through the format's inheritance (text_style.hpp; the shape
    // style's fontRef ranks after the shape's own list style); the first run whose
    // own text is not blank gives size (scaled by the frame's font scale), weight,
    // colour and typeface, each else the default (18 points, regular, the theme's
    // text colour and body font); when a later such run differs in any of them,
    // "styles de texte multiples aplatis sur le style du premier segment" is said
    // once; the first such run's highlight is the text's. The first paragraph's
    // alignment is the element's. A run in capitals
    // (cap "all") comes in as its capitals. What the deck cannot show (italic,
    // underline, strike, links, small capitals, spacing, vertical text, columns,
    // warps)
    // is said in one warning naming each.
    std::optional<TextBox> text_box(xml::Node shape, const Inheritance& inherited, std::size_t slide,
                                    std::string_view context);
    // The frame of a text box drawn in the shape frame `frame`: within its insets,
    // widened so that an unwrapped text keeps its lines, and placed at the height
    // its anchor gives to the lines it is estimated to take.
    model::Transform text_frame(const model::Transform& frame, const TextBox& box) const;

    // Text formatting read from the XML, resolved against the theme.
    std::optional<std::string> typeface_of(std::string_view typeface) const;
    LevelStyle run_style(xml::Node properties) const;
    LevelStyle level_style(xml::Node level) const;
    ListStyle list_style(xml::Node list) const;
    TextSheet text_sheet(xml::Node text_body) const;
    // One graphicFrame: the single entry for every kind of frame (chart, table,
    // diagram), which its graphicData's uri tells apart. A chart frame gives a chart
    // element from its chart part (from_chart_space), placed by the frame's own
    // p:xfrm; any other frame, or a chart that cannot be read, gives nothing and one
    // warning about the frame.
    void convert_graphic_frame(xml::Node frame, const SlideCtx& slide, const GroupTransform& group,
                               std::vector<model::Element>& elements);
    // A diagram (SmartArt) frame as the shapes of the drawing part its data names
    // (diagram_drawing), converted as a group at the frame's offset, with the
    // warning "SmartArt importé comme ses formes : sa structure n'est pas gardée".
    // False, having converted nothing, when there is no such drawing to read.
    bool convert_diagram(xml::Node frame, xml::Node graphic_data, const SlideCtx& slide, const GroupTransform& group,
                         std::vector<model::Element>& elements);
    // The drawing part of a diagram: the relationship that the dataModelExt of its
    // data part (graphicData's relIds r:dm) names among the slide's; none without.
    std::optional<std::string> diagram_drawing(xml::Node graphic_data, const SlideCtx& slide) const;
    // What a chart part's formatting is read against: the theme's colours and accents, the scale.
    ChartTheme chart_theme() const;

    // The element transform of `xfrm` under `group`: its offset and extent turned from
    // EMU into slide units and mapped by the group, its rotation in degrees added to
    // the group's, not reduced to [0, 360). A flip warns "retournement (flipH/flipV)
    // non porté, ignoré" about `slide` and `context`, and is dropped.
    model::Transform transform_from(const Xfrm& xfrm, const GroupTransform& group, std::size_t slide,
                                    std::string_view context);
    // The same without a word about flips: for what draws them itself.
    model::Transform frame_of(const Xfrm& xfrm, const GroupTransform& group) const;
    // The transform of a line or connector of `xfrm` under `group`: the deck draws a
    // line along its frame's horizontal centre line, turned by its rotation, while
    // the format runs it along a diagonal of its frame (from the top left corner, or
    // the corner its flips name) turned by the frame's rotation. So the frame
    // becomes the segment itself: as long as the line, 0 high, centred on the
    // segment's middle, turned by the segment's angle (in [0, 360)).
    model::Transform line_transform(const Xfrm& xfrm, const GroupTransform& group) const;
    // An EMU length in slide units.
    double slide_units(std::int64_t emu) const { return scale * (double(emu) / emu_per_point); }
    // The transform of the children of the group `group_shape` (a grpSp) inside
    // `parent`: its grpSpPr/xfrm maps the child extent (chOff, chExt; the group's own
    // off and ext when missing, a ratio over a child extent of 0 being 1) onto its
    // own, turned about its centre by its rotation: its children turn with it, each
    // about its own centre, which the group's turn carries round. Children the group
    // stretches more one way than the other would lean as the group turns, which
    // the deck cannot draw: such a rotated group warns "groupe pivoté : la rotation
    // est reportée sur chaque élément (approximation)" about `slide`. Without that
    // xfrm, `parent` as it is.
    GroupTransform child_group(xml::Node group_shape, const GroupTransform& parent, std::size_t slide);
    // The transform of children whose coordinates start at (x, y) EMU of `parent`'s
    // child space, at its scale: a diagram's drawing inside its frame.
    GroupTransform moved_group(const GroupTransform& parent, std::int64_t x, std::int64_t y) const;
    // The slide's relationship that an element's reference `id` (its r:embed, its
    // r:id) names: the first of that id. None, with a warning about the slide and
    // `context`, when there is no reference or no such relationship (`missing`), or
    // when it points outside the package (`external`).
    const Relationship* reference_target(std::optional<std::string_view> id, const SlideCtx& slide,
                                         std::string_view context, std::string_view missing,
                                         std::string_view external);
    // The asset name of `bytes`, the content of the media part `part`: the asset
    // already holding exactly these bytes (`bytes` are then dropped), else a new one
    // named after the part (unique_media_entry) that takes them over.
    std::string store_media(const std::string& part, bundle::AssetStore::Bytes bytes);
    // The bytes of the media part `part`: the package's, or once they were handed
    // over to an asset whole, that asset's. None for a missing part.
    std::optional<std::span<const std::uint8_t>> media_bytes(const std::string& part) const;
    // Appends a new element (model::Element::make) with that transform, kind and
    // opacity, unless its transform, a shape's stroke width or corner radius or a
    // text's font size is not finite (groups nested deep enough, or huge
    // adjustments, overflow the double range): then warns "géométrie hors limites,
    // élément ignoré"; nor when the budget cannot take it: then the import ends,
    // unless a `too_large` warning is given, which leaves the element out instead.
    // The element appended, valid until `elements` changes; null when it was not.
    model::Element* append_element(std::vector<model::Element>& elements, const model::Transform& transform,
                                   model::KnownElementKind kind, std::size_t slide, std::string_view context,
                                   float opacity = 1.0f, std::optional<std::string_view> too_large = std::nullopt);

    // The colour of a colour-holding element (solidFill, bgRef, gs, …): its first
    // child that gives one. An sRGB or system colour that does not read gives none
    // and ends the walk; a scheme colour the theme lacks lets the walk go on. The
    // colour element's transforms (alpha, lumMod, tint, …) are then applied
    // (apply_color_modifiers). The scheme colour "phClr", which a theme's styles
    // use, stands for `placeholder`: the colour of the style reference.
    std::optional<Color> color_from(xml::Node node, std::optional<Color> placeholder = std::nullopt) const;
    // The fill choice of a properties element (spPr, bgPr).
    FillChoice fill_choice(xml::Node properties) const;
    // The fill among `holder`'s children (ln, rPr) that one colour can stand for:
    // its solidFill, else its gradFill, else its pattFill; none when it names none.
    static xml::Node one_colour_fill(xml::Node holder);
    // The colour such a fill stands for: a solidFill's, a gradient's first stop, a
    // pattern's foreground; none for no fill.
    std::optional<Color> first_fill_color(xml::Node fill) const;
    // The choice one element names when it is a fill (solidFill, gradFill,
    // pattFill, blipFill, noFill, grpFill); none for any other element.
    std::optional<FillChoice> fill_element(xml::Node fill, std::optional<Color> placeholder = std::nullopt) const;
    // The fill of a style reference (fillRef, bgRef): the theme's style it names,
    // in the reference's colour; the reference's colour alone when the theme has
    // no such style or it fills with a picture, which the theme's own part holds.
    // Nothing for idx "0".
    FillChoice style_fill(xml::Node reference) const;
    // The gradient of a gradFill: its stops that resolve, in order of position, its
    // direction (lin) or its focus (path); none without a stop that resolves.
    std::optional<draw::Gradient> gradient_of(xml::Node gradient_fill,
                                              std::optional<Color> placeholder = std::nullopt) const;
    // The picture a blipFill fills with: its media's bytes, crop and tiling; none,
    // with the picture warnings, when the media cannot be read.
    std::optional<draw::PictureFill> picture_fill(xml::Node blip_fill, const SlideCtx& slide,
                                                  std::string_view context);
    // The bytes of the media part a relationship names; none, with a warning about
    // `slide` and `context`, when the part is missing or not PNG or JPEG.
    std::optional<std::span<const std::uint8_t>> readable_media(const Relationship& media_relationship,
                                                                std::size_t slide, std::string_view context);
    // An image element of `drawing` (in EMU) drawn at 2 pixels a point into an
    // asset, over `frame` grown by the drawing's margin; a drawing made before in
    // this import is not drawn again. None, with a warning, when it cannot be drawn
    // or the import has drawn all the pixels it may.
    model::Element* append_drawn(std::vector<model::Element>& elements, const draw::ShapeDrawing& drawing,
                                 const model::Transform& frame, std::size_t slide, std::string_view context);

    // The summary and the content of the layout or master part `part`, made at its
    // first use (make_sheet).
    const PartSummary& summary(const std::string& part);
    const SheetContent& content_of(const std::string& part);
    // Makes the summary and the content of `part` from one tree: `parsed` when
    // the caller has read it already, else the part parsed now. A layout's text
    // falls back on the text styles of its master, made first when `with_master`;
    // a master's (or a layout's without one) on its own.
    void make_sheet(const std::string& part, std::optional<xml::Document> parsed = std::nullopt,
                    bool with_master = true);
    // What a slide needs of the layout or master document `root`.
    void summarise(xml::Node root, PartSummary& made) const;
    // The background a slide, layout or master document gives: the first bg below
    // its root, its bgPr's fill or picture, else the style its bgRef names (style_fill).
    Backdrop background_of(xml::Node root) const;
    // A picture over the whole slide: the media that the backdrop's picture names,
    // or its gradient or pattern drawn; none, with the picture warnings, when it
    // cannot be read.
    std::optional<model::Element> background_picture(const Backdrop& backdrop, const SlideCtx& slide,
                                                     model::Size size);
    // The asset of the media part the relationship `media_relationship` names: none,
    // with a warning about `slide` and `context`, when the part is missing or not
    // PNG or JPEG. A `crop` that is not empty, shown in a frame of `frame` slide
    // units, names the asset its crop will be (queue_crop); an uncropped part's
    // bytes are moved from the package into the asset, not copied.
    std::optional<std::string> media_asset(const Relationship& media_relationship, const SourceRect& crop,
                                           std::size_t slide, std::string_view context, model::Size frame = {});
    // The asset of the uncropped media part `part`, which the package or the
    // assets hold.
    std::string uncropped_asset(const std::string& part);
    // The asset name kept for the crop of `part` by `rect` in a frame of `frame`,
    // planned and charged to the crops' pixels; the uncropped picture's, with
    // the warning "recadrage de l'image non appliqué (…)", when it cannot be
    // planned or its pixels are past what is left.
    std::string queue_crop(const std::string& part, std::span<const std::uint8_t> bytes, const SourceRect& rect,
                           model::Size frame, std::size_t slide, std::string_view context);
    // A crop used again in a frame of `frame`: planned anew for the larger
    // frame, when its extra pixels are left.
    void enlarge_crop(PendingCrop& crop, model::Size frame);
    // Makes every queued crop (crop_pictures) and stores it under its asset
    // name; one that fails there leaves the uncropped picture under that name,
    // with the warning.
    void finish_crops();
};

}  // namespace brivane::interop::read
