// Layout and master documents summarised once per import: a deck of 500 slides on
// one large layout parses that layout once, not 500 times.

#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lenient.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {

Fill Importer::background_of(xml::Node root) const {
    const xml::Node background = below(root, "bg");
    Fill fill;
    if (const xml::Node properties = child(background, "bgPr")) fill = resolve_fill(properties);
    if (fill.color) return fill;
    if (const xml::Node reference = child(background, "bgRef")) return {color_from(reference), false};
    return fill;
}

const PartSummary& Importer::summary(const std::string& part) {
    if (const auto known = summaries.find(part); known != summaries.end()) return known->second;
    PartSummary made;
    // Each fails silently here; a layout's unreadable relationships are warned
    // about by every slide that uses it.
    if (const auto document = parse_part(package, part)) {
        made.parsed = true;
        made.background = background_of(document->document_element());
        made.placeholders = PlaceholderIndex::of(document->document_element());
    }
    if (auto listed = package.relationships(part)) {
        const RelationshipIndex relationships(std::move(*listed));
        if (const Relationship* master = relationships.internal_of_type("/slideMaster")) made.master = master->target;
    } else {
        made.unreadable_relationships = true;
    }
    return summaries.emplace(part, std::move(made)).first->second;
}

}  // namespace brivane::interop::read
