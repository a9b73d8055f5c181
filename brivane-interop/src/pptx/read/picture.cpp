// Pictures (pic): an image element over a media part of the package. Each distinct
// content is stored once however many pictures, parts or copies show it; the bytes
// are decoded here only when the picture is cropped, and the renderer refuses what
// it cannot or must not decode.

#include <algorithm>
#include <array>
#include <string_view>

#include "brivane-core/src/stop.hpp"
#include "brivane-core/src/text/ascii_case.hpp"
#include "brivane-interop/src/pptx/read/importer.hpp"
#include "brivane-interop/src/pptx/read/lookup.hpp"
#include "brivane-interop/src/pptx/read/picture_crop.hpp"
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

// Whether the picture plays a video or a sound, of which only its still image comes in.
bool plays_media(xml::Node picture) {
    return find_element(picture, [](xml::Node element) {
        return xml::is_element(element, "videoFile") || xml::is_element(element, "audioFile") ||
               xml::is_element(element, "quickTimeFile") || xml::is_element(element, "media") ||
               xml::is_element(element, "wavAudioFile");
    });
}

// The picture's opacity from its blip's alphaModFix (amt in 1/1000 of a percent).
float blip_opacity(xml::Node blip) {
    const std::optional<std::int64_t> amount = attr_i64(child(blip, "alphaModFix"), "amt");
    if (!amount) return 1.0f;
    return float(std::clamp(double(*amount) / 100000.0, 0.0, 1.0));
}

// The part's name with the extension of the PNG file its crop becomes.
std::string png_part_name(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::size_t dot = part.rfind('.');
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (has_extension ? part.substr(0, dot) : part) + ".png";
}

}  // namespace

std::string Importer::store_media(const std::string& part, bundle::AssetStore::Bytes bytes) {
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string>& same_hash = media_by_content[std::hash<std::string_view>{}(content)];
    for (const std::string& name : same_hash) {
        const std::optional<std::span<const std::uint8_t>> stored = assets.get(name);
        if (stored && std::ranges::equal(*stored, bytes)) return name;
    }
    std::string name = unique_media_entry(assets, part, media_counters);
    assets.insert(name, std::move(bytes));
    same_hash.push_back(name);
    return name;
}

std::optional<std::span<const std::uint8_t>> Importer::media_bytes(const std::string& part) const {
    if (auto bytes = package.part(part)) return bytes;
    // Handed over whole: the uncropped picture of the part names its asset.
    if (const auto stored = media.find(part); stored != media.end()) return assets.get(stored->second);
    return std::nullopt;
}

std::optional<std::string> Importer::media_asset(const Relationship& media_relationship, const SourceRect& crop,
                                                 std::size_t slide, std::string_view context) {
    const std::string& target = media_relationship.target;
    const std::string part = normalize_part_name(target);
    const std::optional<std::span<const std::uint8_t>> bytes = media_bytes(part);
    if (!bytes) {
        warn(slide, std::string(context), "média \"" + target + "\" introuvable dans le paquet, image ignorée");
        return std::nullopt;
    }
    if (!supported_media(package, part)) {
        warn(slide, std::string(context), "média \"" + target + "\" ignoré (formats pris en charge : PNG, JPEG)");
        return std::nullopt;
    }
    auto [known, fresh] = media.try_emplace(crop.empty() ? part : part + "#" + crop.key());
    if (!fresh) return known->second;
    if (crop.empty()) {
        // Its first uncropped use: the package still holds it (media_bytes), and
        // hands it over.
        std::optional<bundle::AssetStore::Bytes> taken = package.take_part(part);
        if (!taken) stop("a media part read from the package was gone from it");
        known->second = store_media(part, std::move(*taken));
    } else if (auto cropped = crop_picture(*bytes, crop)) {
        known->second = store_media(png_part_name(part), std::move(*cropped));
    } else {
        warn(slide, std::string(context), "recadrage de l'image non appliqué (" + cropped.error().message + ")");
        known->second = store_media(part, bundle::AssetStore::Bytes(bytes->begin(), bytes->end()));
    }
    return known->second;
}

void Importer::convert_picture(xml::Node picture, const SlideCtx& slide, const GroupTransform& group,
                               std::vector<model::Element>& elements) {
    const std::string context = shape_context(picture);
    // A picture put into a placeholder may leave its frame to the placeholder's.
    const std::optional<Xfrm> xfrm = shape_geometry(picture, inheritance_of(picture, slide));
    if (!xfrm) {
        warn(slide.number, context, "image sans géométrie, ignorée");
        return;
    }
    const model::Transform transform = transform_from(*xfrm, group, slide.number, context);

    const xml::Node blip = descendant(picture, "blip");
    const Relationship* media_relationship =
        reference_target(rel_attr(blip, "embed"), slide, context, "image sans relation vers un média, ignorée",
                         "image externe au paquet, ignorée");
    if (!media_relationship) return;
    const std::optional<std::string> asset =
        media_asset(*media_relationship, read_source_rect(descendant(picture, "srcRect")), slide.number, context);
    if (!asset) return;
    if (plays_media(picture)) warn(slide.number, context, "vidéo ou son non importé : seule son image est gardée");
    const std::string_view preset = attr(child(child(picture, "spPr"), "prstGeom"), "prst").value_or("rect");
    if (preset != "rect") {
        warn(slide.number, context, "forme d'image \"" + std::string(preset) + "\" non portée, image rectangulaire");
    }
    append_element(elements, transform, model::ImageElement{*asset}, slide.number, context, blip_opacity(blip));
}

}  // namespace brivane::interop::read
