/*
 * Numbers and records what the slide writers produce: relationships per slide, media parts and
 * warnings per export. Numbers come from the current length of a list, so entries must only be
 * appended; removing one would hand out a number twice.
 */
#include "brivane-interop/src/pptx/write/exporter.hpp"

#include <utility>

#include "brivane-interop/src/pptx/write/constants.hpp"
#include "brivane-interop/src/pptx/write/units.hpp"

namespace brivane::interop::write {

std::string rel_id(std::size_t n) { return "rId" + decimal(std::int64_t(n)); }

std::string slide_file(std::size_t n) { return "slide" + decimal(std::int64_t(n)) + ".xml"; }

std::string notes_slide_file(std::size_t k) { return "notesSlide" + decimal(std::int64_t(k)) + ".xml"; }

// The reference points into the vector, and a later add may move its elements, so copy the id
// before adding again.
const std::string& SlideRels::add(std::string_view rel_type, std::string target) {
    list.push_back({rel_id(list.size() + 1), rel_type, std::move(target)});
    return list.back().id;
}

std::string rel_for_media(SlideRels& rels, std::string_view part_name) {
    // A name without a slash is kept whole, since npos + 1 wraps to 0.
    const std::string target = "../media/" + std::string(part_name.substr(part_name.rfind('/') + 1));
    if (auto known = rels.media_ids.find(target); known != rels.media_ids.end()) return known->second;
    std::string id = rels.add(rel_type::image, target);
    rels.media_ids.emplace(target, id);
    return id;
}

// For written XML the view points into this part's own string, so it must not be used after the
// part is moved, changed or destroyed.
std::span<const std::uint8_t> Part::view() const {
    if (const auto* text = std::get_if<std::string>(&bytes)) {
        return {reinterpret_cast<const std::uint8_t*>(text->data()), text->size()};
    }
    return std::get<std::span<const std::uint8_t>>(bytes);
}

std::string Exporter::new_media_part(std::string_view extension, std::string_view content_type,
                                     std::span<const std::uint8_t> bytes) {
    // One counter serves every extension: a PNG followed by a JPEG gives image1.png, then
    // image2.jpg.
    std::string name = "ppt/media/image" + decimal(std::int64_t(media.size() + 1)) + "." + std::string(extension);
    media.push_back({name, bytes});
    content_types.insert_or_assign(std::string(extension), std::string(content_type));
    return name;
}

void Exporter::warn(std::size_t slide, std::string context, std::string message) {
    report.warnings.push_back({slide, std::move(context), std::move(message)});
}

}  // namespace brivane::interop::write
