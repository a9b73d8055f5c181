// One slide of the presentation's list: background, elements and speaker notes.

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "brivane-core/src/text/white_space.hpp"
#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lenient.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/text_body.hpp"

namespace brivane::interop::read {
namespace {

// The text of the notes' body placeholder: the first sp whose first placeholder is
// of type "body". None when there is no such sp, it has no text body, or its text
// is only white space.
std::optional<std::string> speaker_notes(xml::Node notes) {
    const xml::Node body = find_element(notes, [](xml::Node element) {
        return xml::is_element(element, "sp") && attr(descendant(element, "ph"), "type") == "body";
    });
    const xml::Node text_body = child(body, "txBody");
    if (!text_body) return std::nullopt;
    std::string text = paragraphs_text(text_body);
    if (text::trim_white_space(text).empty()) return std::nullopt;
    return text;
}

// Whether a slide's show changes it in ways the deck's shows do not: a transition
// with an effect or a sound (a bare transition element, which some writers put on
// every slide, changes nothing), or animations of its elements.
bool has_transition(xml::Node root) {
    const auto effective = [](xml::Node element) {
        if (!xml::is_element(element, "transition")) return false;
        for (xml::Node effect : element.children()) {
            if (effect.type() == pugi::node_element && !xml::is_element(effect, "extLst")) return true;
        }
        return false;
    };
    // The transition is the slide's own child, or inside the markup that offers
    // a newer one with a fallback: only there is it looked for, not in the tree.
    for (xml::Node part : root.children()) {
        if (effective(part)) return true;
        if (xml::is_element(part, "AlternateContent") && find_element(part, effective)) return true;
    }
    return false;
}

bool has_animations(xml::Node root) {
    static constexpr std::array<std::string_view, 8> behaviours = {"anim",   "animClr",   "animEffect", "animMotion",
                                                                   "animRot", "animScale", "set",        "cmd"};
    return bool(find_element(child(root, "timing"), [](xml::Node element) {
        return std::ranges::any_of(behaviours, [&](std::string_view name) { return xml::is_element(element, name); });
    }));
}

// A layout's or master's text shows the number of the slide it is shown on
// where it holds a slide-number field. Whether it held one.
bool put_slide_number(model::Element& element, std::size_t number) {
    auto* known = std::get_if<model::KnownElementKind>(&element.kind);
    auto* text = known ? std::get_if<model::TextElement>(known) : nullptr;
    if (!text) return false;
    const std::string shown = std::to_string(number);
    bool numbered = false;
    for (std::size_t at = text->content.find(slide_number_mark); at != std::string::npos;
         at = text->content.find(slide_number_mark, at + shown.size())) {
        text->content.replace(at, slide_number_mark.size(), shown);
        numbered = true;
    }
    return numbered;
}

}  // namespace

void Importer::warn(std::size_t slide, std::string context, std::string message) {
    if (!budget.take(warning_cost(context, message))) return;
    report.warnings.push_back({slide, std::move(context), std::move(message)});
}

model::Slide Importer::convert_slide(std::string_view part, std::size_t number, model::Size size) {
    model::Slide slide = model::Slide::empty(size.w, size.h);
    const auto document = parse_part(package, part);
    if (!document) {
        warn(number, normalize_part_name(part), "diapositive illisible, ignorée");
        return slide;
    }
    const xml::Node root = document->document_element();
    const RelationshipIndex relationships(lenient_rels(package, part, number, report));
    // The deck shows every slide it has.
    if (attr(root, "show") == "0" || attr(root, "show") == "false") {
        warn(number, normalize_part_name(part), "diapositive masquée dans le fichier, importée visible");
    }
    if (has_transition(root)) warn(number, normalize_part_name(part), "transition de diapositive non importée");
    if (has_animations(root)) warn(number, normalize_part_name(part), "animations non importées");

    SlideCtx ctx{.number = number, .relationships = relationships};
    // A slide named as its own layout, or as its layout's master, is read once:
    // as the slide.
    const std::string self = normalize_part_name(part);
    const Relationship* layout = relationships.internal_of_type("/slideLayout");
    if (layout && layout->target != self) {
        ctx.layout = &summary(layout->target);
        if (ctx.layout->unreadable_relationships) {
            warn_unreadable_relationships(report, layout->target, number);
        }
        if (ctx.layout->master && *ctx.layout->master != self) ctx.master = &summary(*ctx.layout->master);
    }

    // What the layout and the master draw themselves, behind the slide's own shapes:
    // the slide's showMasterSp hides both, the layout's hides the master's.
    const bool shows_sheets = attr(root, "showMasterSp") != "0";
    const SheetContent* layout_content = ctx.layout ? &content_of(layout->target) : nullptr;
    const SheetContent* master_content = ctx.master ? &content_of(*ctx.layout->master) : nullptr;

    // The slide's own background, else its layout's, else its master's: a colour, or
    // a picture over the whole slide (a picture's, or a gradient or pattern drawn).
    Backdrop background = background_of(root);
    std::optional<model::Element> picture = background_picture(background, ctx, size);
    for (const auto& [inherited, content] : {std::pair{ctx.layout, layout_content}, {ctx.master, master_content}}) {
        if (background.gives_something() || !inherited) continue;
        background = inherited->background;
        if (content->background_picture && budget.take(element_cost(*content->background_picture))) {
            picture = model::Element::make(content->background_picture->transform, content->background_picture->kind);
        }
    }
    slide.background.color = (background.brush ? page_color(*background.brush) : std::nullopt)
                                 .or_else([&] { return theme.scheme_color("bg1"); })
                                 .value_or(slide.background.color);  // the empty slide's page colour

    if (picture) slide.elements.push_back(std::move(*picture));
    const bool shows_master = shows_sheets && (!ctx.layout || ctx.layout->shows_master_shapes);
    std::vector<GrowingText> grown;
    for (const auto& [content, shown] : {std::pair{master_content, shows_master}, {layout_content, shows_sheets}}) {
        if (!content || !shown) continue;
        const std::size_t base = slide.elements.size();
        for (std::size_t i = 0; i < content->elements.size(); ++i) {
            const model::Element& element = content->elements[i];
            model::Element copy = model::Element::make(element.transform, element.kind);
            copy.opacity = element.opacity;
            // A copy costs what the element does, only its id differing, unless it
            // shows the slide's number.
            const bool numbered = put_slide_number(copy, number);
            if (!budget.take(numbered ? element_cost(copy) : content->costs[i])) break;
            slide.elements.push_back(std::move(copy));
        }
        const auto placed = [&](std::size_t at) { return base + at; };
        for (const GrowingText& text : content->growing) {
            if (base + text.text >= slide.elements.size()) continue;
            grown.push_back({.slide = 0,
                             .text = placed(text.text),
                             .shape = text.shape.transform(placed),
                             .grows = text.grows,
                             .highlight = text.highlight.transform(placed),
                             .anchor = text.anchor});
        }
        for (const InteropWarning& warning : content->warnings) warn(number, warning.context, warning.message);
    }
    growing.clear();
    ctx.background = &background;
    if (const xml::Node tree = below(root, "spTree")) convert_tree(tree, ctx, {}, 0, slide.elements);
    growing.insert(growing.begin(), grown.begin(), grown.end());

    if (const Relationship* notes = relationships.internal_of_type("/notesSlide")) {
        if (const auto notes_document = parse_part(package, notes->target)) {
            std::optional<std::string> text = speaker_notes(notes_document->document_element());
            if (text && budget.take({0, 0, 0, text->size(), {}})) slide.notes = std::move(text);
        } else {
            warn(number, normalize_part_name(notes->target), "commentaires illisibles, ignorés");
        }
    }
    return slide;
}

}  // namespace brivane::interop::read
