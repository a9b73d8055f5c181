/*
 * Builds the package's content type list as one XML string. Two helpers write the entries, one by
 * file extension and one by part name, and content_types_part calls them in a fixed order inside
 * the root element. The slide and notes counts come from PackageShape, so they must agree with the
 * parts that the export really puts in the package.
 */
#include "brivane-interop/src/pptx/write/content_types.hpp"

#include <string_view>

#include "brivane-interop/src/pptx/write/constants.hpp"
#include "brivane-interop/src/pptx/xml/writer.hpp"

namespace brivane::interop::write {
namespace {

constexpr std::string_view presentationml_type = "application/vnd.openxmlformats-officedocument.presentationml.";

void default_type(xml::Writer& w, std::string_view extension, std::string_view type) {
    w.empty("Default", {{"Extension", extension}, {"ContentType", type}});
}

// The part name must begin with "/", unlike the same part's name in the export's list of parts.
void override_type(xml::Writer& w, std::string_view part, std::string_view type) {
    w.empty("Override", {{"PartName", part}, {"ContentType", type}});
}

// A PresentationML part's type: "….presentationml.slide+xml" for "slide".
std::string presentationml(std::string_view kind) {
    return std::string(presentationml_type) + std::string(kind) + "+xml";
}

}  // namespace

std::string content_types_part(const std::map<std::string, std::string>& media_types, const PackageShape& shape) {
    xml::Writer w;
    w.decl();
    w.start("Types", {{"xmlns", ns::content_types}});
    default_type(w, "rels", "application/vnd.openxmlformats-package.relationships+xml");
    default_type(w, "xml", "application/xml");
    // The map holds each extension once, so a format shared by many media files is declared a
    // single time.
    for (const auto& [extension, type] : media_types) default_type(w, extension, type);

    override_type(w, "/ppt/presentation.xml", presentationml("presentation.main"));
    override_type(w, "/ppt/slideMasters/slideMaster1.xml", presentationml("slideMaster"));
    override_type(w, "/ppt/slideLayouts/slideLayout1.xml", presentationml("slideLayout"));
    override_type(w, "/ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    override_type(w, "/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    override_type(w, "/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    const std::string slide_type = presentationml("slide");
    // File numbers start at 1: three slides give n = 1, 2, 3, and a deck without slides writes
    // nothing here.
    for (std::size_t n = 1; n <= shape.slides; ++n) override_type(w, "/ppt/slides/" + slide_file(n), slide_type);
    const std::string notes_type = presentationml("notesSlide");
    // k runs over the notes slides alone and is not a slide number, so two slides with notes in a
    // deck of ten give just 1 and 2.
    for (std::size_t k = 1; k <= shape.notes_slides; ++k) {
        override_type(w, "/ppt/notesSlides/" + notes_slide_file(k), notes_type);
    }
    if (shape.has_notes_master()) {
        override_type(w, "/ppt/notesMasters/notesMaster1.xml", presentationml("notesMaster"));
    }
    w.end();
    // take consumes the writer, so nothing can be written to w after this.
    return std::move(w).take();
}

}  // namespace brivane::interop::write
