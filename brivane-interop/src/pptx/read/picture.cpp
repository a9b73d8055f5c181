// Pictures (pic): an image element over a media part of the package. Each distinct
// content is stored once however many pictures, parts or copies show it; the bytes
// are decoded here only when the picture is cropped, each crop once, after every
// slide is read, and the renderer refuses what it cannot or must not decode.

#include <algorithm>
#include <array>
#include <string_view>

#include "brivane-core/src/stop.hpp"
#include "brivane-core/src/text/ascii_case.hpp"
#include "brivane-interop/src/pptx/draw/presets.hpp"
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

constexpr std::string_view recolour_lost = "couleurs retouchées de l'image non portées (gris, luminosité, teinte…)";

// Whether a blip recolours its picture: greys it, tints it, changes its
// brightness or contrast, replaces a colour… Its opacity (alphaModFix) is not a
// colour of its own, and a lum that moves neither brightness nor contrast
// changes nothing.
bool recoloured(xml::Node blip) {
    for (xml::Node effect : blip.children()) {
        if (effect.type() != pugi::node_element || xml::is_element(effect, "alphaModFix") ||
            xml::is_element(effect, "extLst")) {
            continue;
        }
        if (xml::is_element(effect, "lum") && attr_i64(effect, "bright").value_or(0) == 0 &&
            attr_i64(effect, "contrast").value_or(0) == 0) {
            continue;
        }
        return true;
    }
    return false;
}

std::string crop_not_applied(std::string_view reason) {
    return "recadrage de l'image non appliqué (" + std::string(reason) + ")";
}

// The part's name with the extension of the PNG file its crop becomes.
std::string png_part_name(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::size_t dot = part.rfind('.');
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (has_extension ? part.substr(0, dot) : part) + ".png";
}

// A rectangle that shows only `stroke`: a picture's outline, drawn over it.
model::ShapeElement outline_only(const model::Stroke& stroke) {
    return {.shape = {}, .fill = {}, .stroke = stroke, .corner_radius = 0};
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

std::string Importer::uncropped_asset(const std::string& part) {
    auto [known, fresh] = media.try_emplace(part);
    if (!fresh) return known->second;
    // Its first uncropped use: the package still holds it (media_bytes), and
    // hands it over.
    std::optional<bundle::AssetStore::Bytes> taken = package.take_part(part);
    if (!taken) stop("a media part read from the package was gone from it");
    known->second = store_media(part, std::move(*taken));
    return known->second;
}

std::string Importer::queue_crop(const std::string& part, std::span<const std::uint8_t> bytes,
                                 const SourceRect& rect, model::Size frame, std::size_t slide,
                                 std::string_view context) {
    const std::optional<render::ImageSize> full = render::declared_image_size(bytes);
    std::expected<CropPlan, render::CodecError> plan =
        full ? plan_crop(bytes, *full, rect, frame.w, frame.h)
             : std::unexpected(render::CodecError{"unreadable image headers"});
    if (plan && plan->pixels > crop_pixels_left) {
        plan = std::unexpected(render::CodecError{"the crops of this file take too many pixels"});
    }
    if (!plan) {
        warn(slide, std::string(context), crop_not_applied(plan.error().message));
        return uncropped_asset(part);
    }
    crop_pixels_left -= plan->pixels;
    // A JPEG cut without decoding stays a JPEG; any other crop becomes a PNG.
    std::string name = unique_media_entry(assets, plan->lossless ? part : png_part_name(part), media_counters);
    // Held empty until the crop is made, so that no other media takes the name.
    assets.insert(name, bundle::SharedBytes());
    crops.push_back({part, rect, *full, frame, *plan, name, slide, std::string(context)});
    return name;
}

void Importer::enlarge_crop(PendingCrop& crop, model::Size frame) {
    if (frame.w <= crop.frame.w && frame.h <= crop.frame.h) return;
    const model::Size larger{std::max(frame.w, crop.frame.w), std::max(frame.h, crop.frame.h)};
    const std::optional<std::span<const std::uint8_t>> bytes = media_bytes(crop.part);
    if (!bytes) return;
    std::expected<CropPlan, render::CodecError> plan = plan_crop(*bytes, crop.full, crop.rect, larger.w, larger.h);
    // Its name says a PNG: it stays one.
    if (plan && !crop.plan.lossless) plan->lossless = false;
    if (!plan || plan->pixels - std::min(plan->pixels, crop.plan.pixels) > crop_pixels_left) return;
    crop_pixels_left -= plan->pixels - std::min(plan->pixels, crop.plan.pixels);
    crop.frame = larger;
    crop.plan = *plan;
}

void Importer::finish_crops() {
    std::vector<CropJob> jobs;
    for (const PendingCrop& crop : crops) {
        const std::optional<std::span<const std::uint8_t>> bytes = media_bytes(crop.part);
        if (!bytes) stop("a cropped media part was gone from the package");
        jobs.push_back({*bytes, crop.plan});
    }
    auto made = crop_pictures(jobs);
    jobs.clear();  // the bytes they point at may move below
    for (std::size_t i = 0; i < crops.size(); ++i) {
        const PendingCrop& crop = crops[i];
        if (made[i]) {
            assets.insert(crop.asset, std::move(*made[i]));
            continue;
        }
        warn(crop.slide, crop.context, crop_not_applied(made[i].error().message));
        assets.insert(crop.asset, assets.entries().at(uncropped_asset(crop.part)));
    }
    crops.clear();
    crop_index.clear();
}

std::optional<std::span<const std::uint8_t>> Importer::readable_media(const Relationship& media_relationship,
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
    return bytes;
}

std::optional<draw::PictureFill> Importer::picture_fill(xml::Node blip_fill, const SlideCtx& slide,
                                                        std::string_view context) {
    const Relationship* media_relationship =
        reference_target(rel_attr(child(blip_fill, "blip"), "embed"), slide, context,
                         "image sans relation vers un média, ignorée", "image externe au paquet, ignorée");
    if (!media_relationship) return std::nullopt;
    const std::optional<std::span<const std::uint8_t>> bytes = readable_media(*media_relationship, slide.number, context);
    if (!bytes) return std::nullopt;
    if (recoloured(child(blip_fill, "blip"))) warn(slide.number, std::string(context), std::string(recolour_lost));
    draw::PictureFill fill{.bytes = *bytes, .crop = read_source_rect(child(blip_fill, "srcRect"))};
    if (const xml::Node tile = child(blip_fill, "tile")) {
        fill.tiled = true;
        fill.tile_sx = double(attr_i64(tile, "sx").value_or(100000)) / 100000.0;
        fill.tile_sy = double(attr_i64(tile, "sy").value_or(100000)) / 100000.0;
        fill.tile_x = double(attr_i64(tile, "tx").value_or(0));
        fill.tile_y = double(attr_i64(tile, "ty").value_or(0));
        // "tl", "ctr", "br"…: a leading t or b names the row, a trailing l or r the column.
        const std::string_view align = attr(tile, "algn").value_or("tl");
        const bool centred = align == "ctr";
        fill.tile_align_x = centred ? 0.5 : align.ends_with('l') ? 0 : align.ends_with('r') ? 1 : 0.5;
        fill.tile_align_y = align.starts_with('t') ? 0 : align.starts_with('b') ? 1 : 0.5;
    }
    return fill;
}

std::optional<std::string> Importer::media_asset(const Relationship& media_relationship, const SourceRect& crop,
                                                 std::size_t slide, std::string_view context, model::Size frame) {
    const std::optional<std::span<const std::uint8_t>> bytes = readable_media(media_relationship, slide, context);
    if (!bytes) return std::nullopt;
    const std::string part = normalize_part_name(media_relationship.target);
    if (crop.empty()) return uncropped_asset(part);
    const std::string key = part + "#" + crop.key();
    auto [known, fresh] = media.try_emplace(key);
    if (!fresh) {
        if (const auto queued = crop_index.find(key); queued != crop_index.end()) {
            enlarge_crop(crops[queued->second], frame);
        }
        return known->second;
    }
    const std::size_t queued = crops.size();
    known->second = queue_crop(part, *bytes, crop, frame, slide, context);
    if (crops.size() > queued) crop_index.emplace(key, queued);
    return known->second;
}

void Importer::convert_picture_fill(xml::Node shape, const model::Transform& frame,
                                    const std::optional<model::Stroke>& stroke, const SlideCtx& slide,
                                    std::string_view context, std::vector<model::Element>& elements) {
    const xml::Node fill = child(child(shape, "spPr"), "blipFill");
    const Relationship* media_relationship = slide.relationships.first_with_id(rel_attr(child(fill, "blip"), "embed").value_or(""));
    if (!media_relationship) return;  // picture_fill said why
    const std::optional<std::string> asset =
        media_asset(*media_relationship, read_source_rect(child(fill, "srcRect")), slide.number, context,
                    {frame.w, frame.h});
    if (!asset) return;
    append_element(elements, frame, model::ImageElement{*asset}, slide.number, context, blip_opacity(child(fill, "blip")));
    if (stroke) append_element(elements, frame, outline_only(*stroke), slide.number, context);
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
    const xml::Node blip = descendant(picture, "blip");
    const xml::Node properties = child(picture, "spPr");
    const std::optional<model::Stroke> outline = shape_outline(picture);
    const std::string_view preset = attr(child(properties, "prstGeom"), "prst").value_or("rect");
    const xml::Node custom = child(properties, "custGeom");
    std::optional<draw::Geometry> own_geometry;
    // A picture element has no flips: a mirrored picture is drawn as its rectangle is.
    const draw::Geometry* geometry = custom ? &own_geometry.emplace(draw::read_geometry(custom))
                                     : preset != "rect" || xfrm->flipped() ? draw::preset_geometry(preset)
                                                                          : nullptr;
    if (geometry) {
        // Cut to its shape: drawn, its flips with it, with the picture as the shape's fill.
        const std::optional<draw::PictureFill> fill = picture_fill(child(picture, "blipFill"), slide, context);
        if (!fill) return;
        const FillChoice choice{.named = true, .brush = *fill, .picture = {}, .rotates_with_shape = true};
        model::Element* drawn_picture = append_geometry(elements, properties, *geometry, *xfrm, frame_of(*xfrm, group),
                                                        choice, outline, slide.number, context);
        if (!drawn_picture) return;
        if (outline) warn_outline_losses(child(properties, "ln"), true, slide.number, context);
        warn_effect_losses(picture, false, slide.number, context);
        drawn_picture->opacity = blip_opacity(blip);
        if (!custom && preset == "rect") {
            warn(slide.number, context, "image retournée, dessinée en image");
            return;
        }
        // Appended rather than "\"" + …: GCC 12 reports a false overlap there.
        std::string name = "libre";
        if (!custom) name.assign(1, '"').append(preset).push_back('"');
        warn(slide.number, context, "image découpée en forme " + name + ", dessinée en image");
        return;
    }
    const model::Transform transform = transform_from(*xfrm, group, slide.number, context);
    const Relationship* media_relationship =
        reference_target(rel_attr(blip, "embed"), slide, context, "image sans relation vers un média, ignorée",
                         "image externe au paquet, ignorée");
    if (!media_relationship) return;
    const std::optional<std::string> asset = media_asset(
        *media_relationship, read_source_rect(descendant(picture, "srcRect")), slide.number, context,
        {transform.w, transform.h});
    if (!asset) return;
    if (plays_media(picture)) warn(slide.number, context, "vidéo ou son non importé : seule son image est gardée");
    if (recoloured(blip)) warn(slide.number, context, std::string(recolour_lost));
    if (preset != "rect") {
        warn(slide.number, context, "forme d'image \"" + std::string(preset) + "\" non portée, image rectangulaire");
    }
    if (!append_element(elements, transform, model::ImageElement{*asset}, slide.number, context, blip_opacity(blip))) {
        return;
    }
    warn_effect_losses(picture, false, slide.number, context);
    if (outline && append_element(elements, transform, outline_only(*outline), slide.number, context)) {
        warn_outline_losses(child(properties, "ln"), false, slide.number, context);
    }
}

}  // namespace brivane::interop::read
