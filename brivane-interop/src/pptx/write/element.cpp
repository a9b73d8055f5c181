#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "brivane-core/src/text/ascii_case.hpp"
#include "brivane-interop/src/pptx/write/exporter.hpp"
#include "brivane-interop/src/pptx/write/picture.hpp"
#include "brivane-interop/src/pptx/write/shape.hpp"
#include "brivane-interop/src/pptx/write/text_box.hpp"
#include "brivane-interop/src/pptx/write/units.hpp"

namespace brivane::interop::write {
namespace {

// "Texte 2": an element's name in the package and the context of its warnings.
std::string label(std::string_view kind, std::size_t number) {
    return std::string(kind) + " " + decimal(std::int64_t(number));
}

struct MediaFormat {
    std::string_view extension;
    std::string_view content_type;
};

// PNG or JPEG by the asset name's last extension in any letter case, which names the
// part in lower case ("photo.JPEG" gives "jpeg"); none for anything else.
std::optional<MediaFormat> media_format(std::string_view asset) {
    const std::size_t dot = asset.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string extension = text::ascii_lower(asset.substr(dot + 1));
    if (extension == "png") return MediaFormat{"png", "image/png"};
    if (extension == "jpg") return MediaFormat{"jpg", "image/jpeg"};
    if (extension == "jpeg") return MediaFormat{"jpeg", "image/jpeg"};
    return std::nullopt;
}

// One element's writing, with what every kind needs to hand.
struct ElementWriter {
    Exporter& exporter;
    xml::Writer& w;
    const model::Element& element;
    std::size_t number;
    std::size_t slide;
    SlideRels& rels;

    void operator()(const model::TextElement& text) const {
        const std::string name = label("Texte", number);
        const RunFace face = run_face(text, exporter.texts);
        if (!face.weight_kept && exporter.unkept_weights.emplace(text.font_family, text.weight).second) {
            exporter.warn(slide, name, unkept_weight_message(text, face));
        }
        std::optional<double> unwrapped_width;
        const auto measured = exporter.texts.unwrapped_widths.find(element.id);
        if (measured != exporter.texts.unwrapped_widths.end()) unwrapped_width = measured->second;
        write_text_box(w, text, element.transform, element.opacity, number, name, exporter.px_per_pt,
                       {face, unwrapped_width});
    }

    void operator()(const model::ShapeElement& shape) const {
        const std::string name = label("Forme", number);
        const ShapeDrawing drawing = shape_drawing(shape, element.transform);
        if (!drawing.preset.supported) {
            exporter.warn(slide, name,
                          "forme \"" + std::string(shape.shape.tag_text()) +
                              "\" non prise en charge, exportée comme rectangle");
        }
        write_shape(w, drawing, element.opacity, number, name, exporter.px_per_pt);
    }

    void operator()(const model::ImageElement& image) const {
        const std::string name = label("Image", number);
        const std::optional<std::string> part = image_part(image.asset, name);
        if (!part) return;
        write_picture(w, rel_for_media(rels, *part), element.opacity, element.transform, number, name,
                      exporter.px_per_pt);
    }

    // Charts travel as their rendered pictures, each its own part even when two
    // renders are alike, and opaque: the render already shows the chart as painted.
    void operator()(const Box<chart::ChartElement>&) const {
        const std::string name = label("Graphique", number);
        const auto render = exporter.charts.find(element.id);
        if (render == exporter.charts.end()) {
            exporter.warn(slide, name, "graphique sans rendu fourni, élément ignoré");
            return;
        }
        const std::string part = exporter.new_media_part("png", "image/png", render->second.png);
        write_picture(w, rel_for_media(rels, part), 1.0f, element.transform, number, name, exporter.px_per_pt);
    }

    void operator()(const model::UnknownElementKind&) const {
        exporter.warn(slide, label("élément", number), "élément de type inconnu, non exporté");
    }

    void operator()(const model::KnownElementKind& known) const { std::visit(*this, known); }

    // The media part of an asset: the one already made for it, or a new one when the
    // document has it in a format the package can carry; none, with a warning, else.
    std::optional<std::string> image_part(const std::string& asset, const std::string& name) const {
        const std::optional<std::span<const std::uint8_t>> bytes = exporter.assets.get(asset);
        if (!bytes) {
            exporter.warn(slide, name, "média \"" + asset + "\" introuvable dans le document, image ignorée");
            return std::nullopt;
        }
        if (auto made = exporter.media_by_asset.find(asset); made != exporter.media_by_asset.end()) {
            return made->second;
        }
        const std::optional<MediaFormat> format = media_format(asset);
        if (!format) {
            exporter.warn(slide, name, "média \"" + asset + "\" ignoré (formats pris en charge : PNG, JPEG)");
            return std::nullopt;
        }
        std::string part = exporter.new_media_part(format->extension, format->content_type, *bytes);
        exporter.media_by_asset.emplace(asset, part);
        return part;
    }
};

}  // namespace

void Exporter::write_element(xml::Writer& w, const model::Element& element, std::size_t number, std::size_t slide,
                             SlideRels& rels) {
    std::visit(ElementWriter{*this, w, element, number, slide, rels}, element.kind);
}

}  // namespace brivane::interop::write
