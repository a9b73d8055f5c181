// Pictures (pic): an image element over a media part of the package, copied into
// the import's assets once however many pictures show it. The bytes are not
// decoded here; the renderer refuses what it cannot or must not decode.

#include <array>
#include <string_view>

#include "brivane-core/src/text/ascii_case.hpp"
#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/shape_context.hpp"

namespace brivane::interop::read {
namespace {

// A declared content type decides alone: a GIF declared so is refused whatever its
// name says. Only without one does the extension speak.
bool supported_media(const Package& package, const std::string& part) {
    if (const std::optional<std::string_view> type = package.content_type(part)) {
        return type == "image/png" || type == "image/jpeg" || type == "image/jpg";
    }
    const std::string_view segment = std::string_view(part).substr(part.rfind('/') + 1);
    const std::size_t dot = segment.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string extension = text::ascii_lower(segment.substr(dot + 1));
    return extension == "png" || extension == "jpg" || extension == "jpeg";
}

}  // namespace

void Importer::convert_picture(xml::Node picture, const SlideCtx& slide, const GroupTransform& group,
                               std::vector<model::Element>& elements) {
    const std::string context = shape_context(picture);
    const xml::Node xfrm = geometry_xfrm(picture);
    if (!xfrm) {
        warn(slide.number, context, "image sans géométrie, ignorée");
        return;
    }
    const model::Transform transform = transform_from(read_xfrm(xfrm), group, slide.number, context);

    const Relationship* media_relationship =
        reference_target(rel_attr(descendant(picture, "blip"), "embed"), slide, context,
                         "image sans relation vers un média, ignorée", "image externe au paquet, ignorée");
    if (!media_relationship) return;
    const std::string& target = media_relationship->target;
    const std::string part = normalize_part_name(target);
    const std::optional<std::span<const std::uint8_t>> bytes = package.part(part);
    if (!bytes) {
        warn(slide.number, context, "média \"" + target + "\" introuvable dans le paquet, image ignorée");
        return;
    }
    if (!supported_media(package, part)) {
        warn(slide.number, context, "média \"" + target + "\" ignoré (formats pris en charge : PNG, JPEG)");
        return;
    }

    auto [known, fresh] = media.try_emplace(part);
    if (fresh) {
        known->second = unique_media_entry(assets, part, media_counters);
        assets.insert(known->second, bundle::AssetStore::Bytes(bytes->begin(), bytes->end()));
    }
    append_element(elements, transform, model::ImageElement{known->second}, slide.number, context);
}

}  // namespace brivane::interop::read
