// Layout and master documents summarised once per import: a deck of 500 slides on
// one large layout parses that layout once, not 500 times. Their own shapes and
// pictures, which every slide showing them repeats, are converted once too.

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
    if (const xml::Node properties = child(background, "bgPr")) {
        backdrop.fill = resolve_fill(properties);
        if (const xml::Node picture = child(properties, "blipFill")) {
            if (const std::optional<std::string_view> id = rel_attr(child(picture, "blip"), "embed")) {
                backdrop.picture = std::string(*id);
                backdrop.tiled = bool(child(picture, "tile"));
            }
        }
    }
    if (backdrop.gives_something()) return backdrop;
    if (const xml::Node reference = child(background, "bgRef")) backdrop.fill = {color_from(reference), false};
    return backdrop;
}

std::optional<model::Element> Importer::background_picture(const std::string& picture, bool tiled,
                                                           const SlideCtx& slide, model::Size size) {
    const std::string context = "arrière-plan";
    const Relationship* relationship = reference_target(picture, slide, context,
                                                        "image sans relation vers un média, ignorée",
                                                        "image externe au paquet, ignorée");
    if (!relationship) return std::nullopt;
    const std::optional<std::string> asset = media_asset(*relationship, {}, slide.number, context);
    if (!asset) return std::nullopt;
    if (tiled) warn(slide.number, context, "arrière-plan en mosaïque étiré sur la diapositive");
    model::Element element = model::Element::make({0, 0, size.w, size.h, 0}, model::ImageElement{*asset});
    if (!budget.take(element_cost(element))) return std::nullopt;
    return element;
}

const PartSummary& Importer::summary(const std::string& part) {
    if (const auto known = summaries.find(part); known != summaries.end()) return known->second;
    PartSummary made;
    // Each fails silently here; a layout's unreadable relationships are warned
    // about by every slide that uses it.
    if (const auto document = parse_part(package, part)) {
        const xml::Node root = document->document_element();
        made.parsed = true;
        made.background = background_of(root);
        made.shows_master_shapes = master_shapes_shown(root);
        find_element(root, [&](xml::Node element) {
            if (!xml::is_element(element, "sp")) return false;
            const xml::Node ph = descendant(element, "ph");
            if (!ph) return false;
            const PlaceholderKey key = placeholder_key(ph);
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
    if (auto listed = package.relationships(part)) {
        const RelationshipIndex relationships(std::move(*listed));
        if (const Relationship* master = relationships.internal_of_type("/slideMaster")) made.master = master->target;
    } else {
        made.unreadable_relationships = true;
    }
    return summaries.emplace(part, std::move(made)).first->second;
}

const SheetContent& Importer::content_of(const std::string& part, const PartSummary* master) {
    if (const auto known = contents.find(part); known != contents.end()) return known->second;
    SheetContent made;
    if (const auto document = parse_part(package, part)) {
        const xml::Node root = document->document_element();
        // The part's unreadable relationships are the summary's to warn about.
        const RelationshipIndex relationships(package.relationships(part).value_or(std::vector<Relationship>{}));
        const SlideCtx ctx{.number = 0, .relationships = relationships, .layout = nullptr, .master = master,
                           .sheet = true};
        // The warnings go to the content, each slide showing it repeating them.
        const std::size_t before = report.warnings.size();
        const Backdrop backdrop = background_of(root);
        if (backdrop.picture && !backdrop.fill.color) {
            made.background_picture = background_picture(*backdrop.picture, backdrop.tiled, ctx, slide_size);
        }
        if (const xml::Node tree = below(root, "spTree")) convert_tree(tree, ctx, {}, 0, made.elements);
        for (const model::Element& element : made.elements) made.costs.push_back(element_cost(element));
        made.warnings.assign(std::make_move_iterator(report.warnings.begin() + std::ptrdiff_t(before)),
                             std::make_move_iterator(report.warnings.end()));
        report.warnings.resize(before);
    }
    return contents.emplace(part, std::move(made)).first->second;
}

}  // namespace brivane::interop::read
