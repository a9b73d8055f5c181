#pragma once
// An inspector painted into a recording over an editor state built for each
// case, and the ways to read it back: the labels by their glyph runs, the
// zones it kept, presses at points found from either.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-panels/src/inspector/inspector.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::panels::inspector::test_support {

using E = InspectorEvent;

// Elements of each kind, at (10, 20, 300, 200) unless given.
inline model::Element element_of(model::ElementKind kind, char id = 'e') {
    model::Element element = brivane::test::text_element(brivane::test::element_id(id), {10, 20, 300, 200, 0});
    element.kind = std::move(kind);
    return element;
}
inline model::Element text_of_size(float size, char id = 'e') {
    model::Element element = brivane::test::text_element(brivane::test::element_id(id), {10, 20, 300, 200, 0});
    std::get<model::TextElement>(std::get<model::KnownElementKind>(element.kind)).font_size = size;
    return element;
}
inline model::Element shape_of(model::ShapeElement shape, char id = 'e') {
    return element_of(model::KnownElementKind{std::move(shape)}, id);
}
inline model::Element image_of(std::string asset, float opacity = 1, char id = 'e') {
    model::Element element = element_of(model::KnownElementKind{model::ImageElement{std::move(asset)}}, id);
    element.opacity = opacity;
    return element;
}
inline model::Element chart_of(chart::ChartElement chart, char id = 'e') {
    return element_of(model::KnownElementKind{Box<chart::ChartElement>(std::move(chart))}, id);
}
inline chart::ChartElement chart_kind(chart::ChartKind kind, std::size_t series = 1) {
    chart::ChartElement chart;
    chart.kind = kind;
    chart.categories = {"T1", "T2"};
    for (std::size_t i = 0; i < series; ++i) {
        chart::Serie serie;
        serie.label = "Série " + std::to_string(i + 1);
        serie.values = {1, 2};
        serie.points = {{1, 2}, {3, 4}};
        chart.series.push_back(std::move(serie));
    }
    return chart;
}

// Puts `elements` on the current slide, the first one selected when `select`.
inline void hold(editor::EditorState& editor, std::vector<model::Element> elements, bool select = true) {
    editor.current().elements = std::move(elements);
    editor.selection.clear();
    if (select && !editor.current().elements.empty()) editor.selection.push_back(editor.current().elements.front().id);
}

// A part of a field to press.
enum class Part { Up, Down, Body };

class InspectorTest : public testing::Test {
protected:
    render::TextContext cx = render::TextContext::make();
    Inspector inspector;
    editor::EditorState editor = brivane::test::editor_with({""});
    double scale = 1;
    // The window's height in points; tall enough for every section by default.
    double window_height = 3000;
    double window_width = 1448;

    void hold(std::vector<model::Element> elements, bool select = true) {
        test_support::hold(editor, std::move(elements), select);
    }

    // The stage the chrome gives the inspector.
    Rect stage() const {
        return {0, 90 * scale, window_width * scale, std::max(window_height * scale - 154 * scale, 1.0)};
    }

    render::Recording paint() {
        render::Recording out;
        inspector.paint(out, cx, editor, stage(), true, scale);
        return out;
    }

    // Where the content's origin was on screen at the last paint.
    Point origin() const {
        const Rect panel = inspector.panel_rect.value();
        return {panel.x + 18 * scale, panel.y + 18 * scale - inspector.scroll};
    }

    // The first glyph run whose text is exactly `label`, in content pixels.
    static std::optional<model::Transform> frame_of(const render::Recording& out, std::string_view label) {
        for (const render::GlyphRun& run : ui::test_support::only<render::GlyphRun>(out.ops)) {
            if (run.text == label) return run.frame;
        }
        return std::nullopt;
    }

    // The texts of the glyph runs, in paint order.
    static std::vector<std::string> labels(const render::Recording& out) {
        std::vector<std::string> texts;
        for (const render::GlyphRun& run : ui::test_support::only<render::GlyphRun>(out.ops)) {
            texts.push_back(run.text);
        }
        return texts;
    }

    // The sections whose headers the last paint kept, in order.
    std::vector<SectionId> section_ids() const {
        std::vector<SectionId> ids;
        for (const ui::Hit<Zone>& zone : inspector.zones) {
            if (const auto* section = std::get_if<Zone::Section>(&zone.item.value)) ids.push_back(section->id);
        }
        return ids;
    }
    std::vector<bool> expanded_flags() const {
        std::vector<bool> flags;
        for (SectionId id : section_ids()) flags.push_back(inspector.shown_sections[std::size_t(id)].value_or(false));
        return flags;
    }

    // The rect of the first kept zone answering `e`.
    std::optional<Rect> zone_of(const InspectorEvent& e) const {
        for (const ui::Hit<Zone>& zone : inspector.zones) {
            if (zone.item == Zone{Zone::Event{e}}) return zone.rect;
        }
        return std::nullopt;
    }
    std::optional<Rect> zone_of(const Zone& z) const {
        for (const ui::Hit<Zone>& zone : inspector.zones) {
            if (zone.item == z) return zone.rect;
        }
        return std::nullopt;
    }

    // Presses on a field's parts, found by the field's label: its arrows (11
    // points in from the content's right edge, 8 points above or below the
    // middle) and its body (20 points in from its left edge).
    std::optional<E> press_field(const render::Recording& out, std::string_view label, Part part) {
        const std::optional<model::Transform> frame = frame_of(out, label);
        if (!frame) {
            ADD_FAILURE() << "no label " << label;
            return std::nullopt;
        }
        const Point o = origin();
        const double middle = o.y + frame->y + frame->h / 2;
        const double s = scale;
        switch (part) {
        case Part::Up:
            return inspector.on_down({o.x + (232 - 11) * s, middle - 8 * s});
        case Part::Down:
            return inspector.on_down({o.x + (232 - 11) * s, middle + 8 * s});
        case Part::Body:
            break;
        }
        return inspector.on_down({o.x + frame->x + 10 * s, middle});
    }

    static Point centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

    // Whether `out` makes the calls of `expected`, one after the other.
    static bool holds_ops(const render::Recording& out, const render::Recording& expected) {
        return !std::ranges::search(out.ops, expected.ops).empty();
    }
};

}  // namespace brivane::panels::inspector::test_support
