/*
 * Builds every relationships part as a complete XML string: each builder lists its entries in
 * order and rels_part serialises them. Ids are literals except in the presentation's part, where
 * those after the theme are computed from the slide count.
 */
#include "brivane-interop/src/pptx/write/relationships.hpp"

#include <vector>

#include "brivane-interop/src/pptx/write/constants.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {

std::string rels_part(std::span<const Rel> rels) {
    xml::Writer w;
    w.decl();
    w.start("Relationships", {{"xmlns", ns::package_relationships}});
    for (const Rel& rel : rels) w.empty("Relationship", {{"Id", rel.id}, {"Type", rel.rel_type}, {"Target", rel.target}});
    w.end();
    // Taking the text gives up the writer, so this must stay the last use of it.
    return std::move(w).take();
}

std::string root_rels_part() {
    const Rel rels[] = {
        {"rId1", rel_type::office_document, "ppt/presentation.xml"},
        {"rId2", rel_type::core_properties, "docProps/core.xml"},
        {"rId3", rel_type::extended_properties, "docProps/app.xml"},
    };
    return rels_part(rels);
}

// Ids must be unique within one part. Another fixed entry ahead of the slides would shift both
// offsets below, the 2 for slides and the 3 for the notes master.
std::string presentation_rels_part(const PackageShape& shape) {
    std::vector<Rel> rels = {
        {"rId1", rel_type::slide_master, "slideMasters/slideMaster1.xml"},
        {"rId2", rel_type::theme, "theme/theme1.xml"},
    };
    // With three slides the loop gives rId3, rId4 and rId5, and the notes master then gets rId(3 +
    // 3) = rId6, the next free one.
    for (std::size_t n = 1; n <= shape.slides; ++n) {
        rels.push_back({rel_id(n + 2), rel_type::slide, "slides/" + slide_file(n)});
    }
    if (shape.has_notes_master()) {
        rels.push_back({rel_id(shape.slides + 3), rel_type::notes_master, "notesMasters/notesMaster1.xml"});
    }
    return rels_part(rels);
}

std::string master_rels_part() {
    const Rel rels[] = {
        {"rId1", rel_type::slide_layout, "../slideLayouts/slideLayout1.xml"},
        {"rId2", rel_type::theme, "../theme/theme1.xml"},
    };
    return rels_part(rels);
}

std::string layout_rels_part() {
    const Rel rels[] = {{"rId1", rel_type::slide_master, "../slideMasters/slideMaster1.xml"}};
    return rels_part(rels);
}

std::string notes_master_rels_part() {
    const Rel rels[] = {{"rId1", rel_type::theme, "../theme/theme1.xml"}};
    return rels_part(rels);
}

std::string notes_slide_rels_part(std::size_t slide_number) {
    const Rel rels[] = {
        {"rId1", rel_type::slide, "../slides/" + slide_file(slide_number)},
        {"rId2", rel_type::notes_master, "../notesMasters/notesMaster1.xml"},
    };
    return rels_part(rels);
}

}  // namespace brivane::interop::write
