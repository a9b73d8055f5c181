/*
 * Finds what a package part links to. The source name is normalized, turned into the name of its
 * relationships part, and that part is parsed into a list whose internal targets are resolved to
 * full part names. Names are handled as "/"-separated pieces without a leading slash, so a
 * resolved target has the form the package's other part names are built in.
 */
#include "brivane-interop/src/pptx/package/package.hpp"

#include <vector>

#include "brivane-core/src/text/ascii_case.hpp"
#include "brivane-core/src/try.hpp"
#include "brivane-interop/src/pptx/xml/parse.hpp"

namespace brivane::interop {
namespace {

// Calls `take` with each "/"-separated piece of `path`, empty ones included.
template <class Take>
void for_each_segment(std::string_view path, Take take) {
    // There is no loop condition because the last piece, even an empty one, must reach take before
    // the return.
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find('/', start);
        // On the last piece end is npos, so end - start is a huge count, which substr cuts to the
        // rest of the text.
        take(path.substr(start, end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

std::string_view folder_of(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash);
}

}  // namespace

std::string relationships_part_name(std::string_view source) {
    const std::size_t slash = source.rfind('/');
    if (slash == std::string_view::npos) return "_rels/" + std::string(source) + ".rels";
    return std::string(source.substr(0, slash)) + "/_rels/" + std::string(source.substr(slash + 1)) + ".rels";
}

// From "ppt/slides/slide1.xml", the target "../media/a.png" starts with ppt and slides, drops
// slides at "..", and gives "ppt/media/a.png". A target with a leading slash starts from the root
// instead.
std::string resolve_target(std::string_view source, std::string_view target) {
    std::vector<std::string_view> segments;
    auto apply = [&](std::string_view piece) {
        if (piece.empty() || piece == ".") return;
        if (piece == "..") {
            // A ".." at the root has nothing to remove and is dropped, so a target cannot climb
            // out of the package.
            if (!segments.empty()) segments.pop_back();
            return;
        }
        segments.push_back(piece);
    };
    if (target.starts_with('/')) {
        target.remove_prefix(1);
    } else {
        // The folder's own pieces are never "." or "..": they are names.
        for_each_segment(folder_of(source), [&](std::string_view piece) {
            // A source in the root has an empty folder, which still yields one empty piece.
            if (!piece.empty()) segments.push_back(piece);
        });
    }
    for_each_segment(target, apply);
    std::string out;
    for (std::string_view segment : segments) {
        if (!out.empty()) out += '/';
        out += segment;
    }
    return out;
}

std::expected<std::vector<Relationship>, PptxError> Package::relationships(std::string_view source) const {
    const std::string from = normalize_part_name(source);
    // An oversized relationships part exists but was left out, so it goes on to part_str instead
    // of passing for a part without links.
    const std::string rels_name = relationships_part_name(from);
    // A part without relationships is normal.
    if (!parts.contains(rels_name) && !oversized.contains(rels_name)) return std::vector<Relationship>{};
    const std::string_view text = BRIVANE_TRY(part_str(rels_name));
    const xml::Document document = BRIVANE_TRY(xml::parse(rels_name, text, limits.max_xml_bytes));

    std::vector<Relationship> list;
    for (xml::Node node : document.document_element().children()) {
        if (!xml::is_element(node, "Relationship")) continue;
        const xml::Attribute id = xml::attribute_by_local_name(node, "Id");
        const xml::Attribute type = xml::attribute_by_local_name(node, "Type");
        const xml::Attribute target = xml::attribute_by_local_name(node, "Target");
        // An entry lacking one of the three is skipped alone; the rest of the list is kept.
        if (!id || !type || !target) continue;
        // The mode is compared without regard to case, and a missing one counts as internal.
        // External targets stay as written, since resolving one as a path would damage it.
        const bool external = text::ascii_lower(xml::attribute_by_local_name(node, "TargetMode").value()) == "external";
        list.push_back(Relationship{
            .id = id.value(),
            .rel_type = type.value(),
            .target = external ? std::string(target.value()) : resolve_target(from, target.value()),
            .external = external,
        });
    }
    return list;
}

}  // namespace brivane::interop
