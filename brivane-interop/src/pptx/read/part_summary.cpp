// Layout and master documents read once per import: a deck of 500 slides on one
// large layout parses that layout once, not 500 times, and summarises it and
// converts its own shapes and pictures, which every slide showing them repeats,
// from that one tree.

#include <utility>

#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lenient.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

bool master_shapes_shown(xml::Node root) { return attr(root, "showMasterSp") != "0"; }

}  // namespace

Backdrop Importer::background_of(xml::Node root) const {
    const xml::Node background = below(root, "bg");
    Backdrop backdrop;
    const FillChoice choice = fill_choice(child(background, "bgPr"));
    backdrop.brush = choice.brush;
    if (choice.picture) {
        if (const std::optional<std::string_view> id = rel_attr(child(choice.picture, "blip"), "embed")) {
            backdrop.picture = std::string(*id);
            backdrop.tiled = bool(child(choice.picture, "tile"));
        }
    }
    if (backdrop.gives_something()) return backdrop;
    backdrop.brush = style_fill(child(background, "bgRef")).brush;
    return backdrop;
}

std::optional<model::Element> Importer::background_picture(const Backdrop& backdrop, const SlideCtx& slide,
                                                           model::Size size) {
    const std::string context = "arrière-plan";
    const model::Transform whole{0, 0, size.w, size.h, 0};
    if (backdrop.drawn()) {
        // Drawn in EMU, as shapes are.
        const double w = size.w / scale * emu_per_point, h = size.h / scale * emu_per_point;
        draw::ShapeDrawing drawing{
            .paths = {}, .width = w, .height = h, .fill = backdrop.brush, .outline = {}, .flip_h = false, .flip_v = false,
            .bleed = false};
        render::Path page;
        page.move_to({0, 0});
        page.line_to({w, 0});
        page.line_to({w, h});
        page.line_to({0, h});
        page.close();
        drawing.paths.push_back({std::move(page), draw::PathFill::Normal, false});
        std::vector<model::Element> made;
        if (!append_drawn(made, drawing, whole, slide.number, context)) return std::nullopt;
        return std::move(made.front());
    }
    if (!backdrop.picture) return std::nullopt;
    const Relationship* relationship = reference_target(*backdrop.picture, slide, context,
                                                        "image sans relation vers un média, ignorée",
                                                        "image externe au paquet, ignorée");
    if (!relationship) return std::nullopt;
    const std::optional<std::string> asset = media_asset(*relationship, {}, slide.number, context);
    if (!asset) return std::nullopt;
    if (backdrop.tiled) warn(slide.number, context, "arrière-plan en mosaïque étiré sur la diapositive");
    model::Element element = model::Element::make(whole, model::ImageElement{*asset});
    if (!budget.take(element_cost(element))) return std::nullopt;
    return element;
}

const PartSummary& Importer::summary(const std::string& part) {
    if (!summaries.contains(part)) make_sheet(part);
    return summaries.find(part)->second;
}

const SheetContent& Importer::content_of(const std::string& part) {
    if (!contents.contains(part)) make_sheet(part);
    return contents.find(part)->second;
}

void Importer::make_sheet(const std::string& part, std::optional<xml::Document> parsed, bool with_master) {
    PartSummary made;
    // Each fails silently here; a layout's unreadable relationships are warned
    // about by every slide that uses it.
    RelationshipIndex relationships;
    if (auto listed = package.relationships(part)) {
        relationships = RelationshipIndex(std::move(*listed));
        if (const Relationship* master = relationships.internal_of_type("/slideMaster")) made.master = master->target;
    } else {
        made.unreadable_relationships = true;
    }
    // A layout's master is made first, alone, its tree dropped before the layout's
    // is read: the layout's text falls back on the master's styles, a master's on
    // its own. A master's own master is not followed.
    const bool own_styles = !with_master || !made.master || *made.master == part;
    if (!own_styles && !summaries.contains(*made.master)) make_sheet(*made.master, std::nullopt, false);

    if (!parsed) {
        if (auto document = parse_part(package, part)) parsed = std::move(*document);
    }
    SheetContent content;
    if (parsed) {
        const xml::Node root = parsed->document_element();
        summarise(root, made);
        const PartSummary& styles = own_styles ? made : summaries.find(*made.master)->second;
        // A layout without a background of its own shows its master's.
        const Backdrop& page = made.background.gives_something() ? made.background : styles.background;
        const SlideCtx ctx{.number = 0, .relationships = relationships, .layout = nullptr, .master = &styles,
                           .sheet = true, .background = &page};
        // The warnings go to the content, each slide showing it repeating them.
        const std::size_t before = report.warnings.size();
        content.background_picture = background_picture(made.background, ctx, slide_size);
        growing.clear();
        if (const xml::Node tree = below(root, "spTree")) convert_tree(tree, ctx, {}, 0, content.elements);
        content.growing = std::exchange(growing, {});
        for (const model::Element& element : content.elements) content.costs.push_back(element_cost(element));
        content.warnings.assign(std::make_move_iterator(report.warnings.begin() + std::ptrdiff_t(before)),
                                std::make_move_iterator(report.warnings.end()));
        report.warnings.resize(before);
    }
    summaries.emplace(part, std::move(made));
    contents.emplace(part, std::move(content));
}

void Importer::summarise(xml::Node root, PartSummary& made) const {
    made.parsed = true;
    made.background = background_of(root);
    made.shows_master_shapes = master_shapes_shown(root);
    find_element(root, [&](xml::Node element) {
        if (!xml::is_element(element, "sp")) return false;
        const xml::Node ph = descendant(element, "ph");
        if (!ph) return false;
        const PlaceholderKey key = placeholder_key(ph);
        // Only the first placeholder of each kind answers a shape: the others are
        // not read.
        if (!made.placeholders.answers(key)) return false;
        const xml::Node xfrm = geometry_xfrm(element);
        made.placeholders.add({
            .type = key.type ? std::optional<std::string>(*key.type) : std::nullopt,
            .idx = key.idx ? std::optional<std::string>(*key.idx) : std::nullopt,
            .xfrm = xfrm ? std::optional<Xfrm>(read_xfrm(xfrm)) : std::nullopt,
            .text = text_sheet(child(element, "txBody")),
        });
        return false;
    });
    const xml::Node styles = child(root, "txStyles");
    made.title_style = list_style(child(styles, "titleStyle"));
    made.body_style = list_style(child(styles, "bodyStyle"));
    made.other_style = list_style(child(styles, "otherStyle"));
}

}  // namespace brivane::interop::read
