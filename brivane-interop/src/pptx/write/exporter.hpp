#pragma once
// The state of one export as the slide writers share it: the media made so far, the
// report, the inputs they read and the scale from slide units to points.

#include <cstddef>
#include <functional>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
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
    // The bytes the export wrote (XML), or a view of bytes its caller holds through
    // the whole call (an asset, a chart's render): media are never copied before
    // they are compressed.
    std::variant<std::string, std::span<const std::uint8_t>> bytes;

    std::span<const std::uint8_t> view() const;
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

// The relationships of one slide part, in id order ("rId1" is its layout), with the
// ids of its media targets, so that a picture shown again on the slide finds its
// relationship without a walk through the list.
struct SlideRels {
    std::vector<Rel> list;
    std::map<std::string, std::string, std::less<>> media_ids;  // target → id

    // Appends a relationship numbered after the last: "rId{length + 1}". Returns its id.
    const std::string& add(std::string_view rel_type, std::string target);
};

// The id of the slide's image relationship to the media part `part_name`
// ("ppt/media/image3.png"), whose target is "../media/image3.png": the existing one
// when the slide already shows that part, else a new one appended.
std::string rel_for_media(SlideRels& rels, std::string_view part_name);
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
    const TextFacts& texts;
    // Slide units per point: the deck width ÷ 960, 2 for a 1920-wide deck.
    double px_per_pt;
    // Media file extension ("png", "jpg", "jpeg") → content type, in byte order.
    std::map<std::string, std::string> content_types;
    // Asset name → the media part made for it, so that an asset shown several times
    // is one part.
    std::map<std::string, std::string> media_by_asset;
    // The families and weights whose loss was told already: once per export.
    std::set<std::pair<std::string, model::FontWeight>> unkept_weights = {};

    // Writes `element`, the `number`th of slide `slide` (1-based; elements are
    // numbered from 2 in paint order, 1 being the slide's group, and a skipped element
    // keeps its number), into the slide's open `p:spTree`: a text box or a shape as
    // `p:sp`, an image or a chart's render as `p:pic`. It may add media,
    // relationships to `rels` and warnings; an element it cannot write (an image
    // whose asset is missing or neither PNG nor JPEG, a chart without a render, a
    // kind this version does not know) is left out with a warning, and a shape of an
    // unknown kind is written as a rectangle with one, a weight the installed
    // faces cannot carry as the nearest of regular and bold with one (the first
    // time only).
    void write_element(xml::Writer& w, const model::Element& element, std::size_t number, std::size_t slide,
                       SlideRels& rels);

    // A new media part "ppt/media/image{m}.{extension}" showing `bytes`, which must
    // live through the export (an asset's or a render's), m counting every media part
    // of the export from 1; the extension is entered into `content_types` with
    // `content_type`. Returns the part's name.
    std::string new_media_part(std::string_view extension, std::string_view content_type,
                               std::span<const std::uint8_t> bytes);

    // Appends a warning about slide `slide` (1-based) to the report.
    void warn(std::size_t slide, std::string context, std::string message);
};

}  // namespace brivane::interop::write
