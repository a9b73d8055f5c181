#pragma once
// The state of one export as the slide writers share it: the media made so far, the
// report, the inputs they read and the scale from slide units to points.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-core/src/model/element.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"
#include "brivane-interop/src/report.hpp"

namespace brivane::interop::write {

// One part of the package: its name inside the ZIP, never with a leading "/", and
// its bytes. Parts are zipped only at the end, so they all live until then.
struct Part {
    std::string name;
    std::string bytes;
};

// One relationship of a relationships part.
struct Rel {
    std::string id;             // "rId3"
    std::string_view rel_type;  // one of rel_type:: (constants.hpp)
    std::string target;         // relative to the folder of the part that owns it

    bool operator==(const Rel&) const = default;
};

// "rId{n}".
std::string rel_id(std::size_t n);
// The file names of the nth slide and of the kth notes slide, "slide{n}.xml" and
// "notesSlide{k}.xml", which part names, targets and content types share.
std::string slide_file(std::size_t n);
std::string notes_slide_file(std::size_t k);

// What the package holds beside its fixed parts.
struct PackageShape {
    std::size_t slides = 0;
    // Slides with notes that are not blank; with at least one, the package has a
    // notes master.
    std::size_t notes_slides = 0;

    bool has_notes_master() const { return notes_slides > 0; }
};

struct Exporter {
    // The media parts ("ppt/media/image{m}.{ext}"), in the order they were made.
    std::vector<Part> media;
    InteropReport report;
    const bundle::AssetStore& assets;
    const ChartRenders& charts;
    // Slide units per point: the deck width ÷ 960, 2 for a 1920-wide deck.
    double px_per_pt;
    // Media file extension ("png", "jpg", "jpeg") → content type, in byte order.
    std::map<std::string, std::string> content_types;
    // Asset name → the media part made for it, so that an asset shown several times
    // is one part.
    std::map<std::string, std::string> media_by_asset;

    // Writes `element`, the `number`th of slide `slide` (1-based; elements are
    // numbered from 2 in paint order, 1 being the slide's group), into the slide's
    // open `p:spTree`. It may add media, relationships to `rels` (the slide's list)
    // and warnings; an element it cannot write is left out, with a warning.
    void write_element(xml::Writer& w, const model::Element& element, std::size_t number, std::size_t slide,
                       std::vector<Rel>& rels);
};

}  // namespace brivane::interop::write
