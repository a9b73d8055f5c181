#pragma once
// A chrome painted into a recording over a small deck, at a chosen window size
// and scale, and the answers to read back.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-editor/tests/editor_test_support.hpp"
#include "brivane-panels/src/chrome/chrome.hpp"
#include "brivane-render/src/painter/recording.hpp"
#include "brivane-ui/tests/recorded_ops.hpp"

namespace brivane::panels::chrome {

// Names the answer in failure messages: "Event 14", "Handled", "Miss".
inline void PrintTo(const Response& response, std::ostream* out) {
    if (const auto* e = std::get_if<Response::Event>(&response.value)) {
        *out << "Event " << e->event.value.index() + 1;
    } else {
        *out << (std::holds_alternative<Response::Handled>(response.value) ? "Handled" : "Miss");
    }
}

}  // namespace brivane::panels::chrome

namespace brivane::panels::chrome::test_support {

inline Response event(ChromeEvent e) { return {Response::Event{std::move(e)}}; }
inline const Response handled{Response::Handled{}};
inline const Response miss{Response::Miss{}};

inline Point centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// How many times `part` occurs in `text`.
inline int count_of(std::string_view text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class ChromeTest : public testing::Test {
protected:
    // Three slides: 'A' holding texts a and b, 'B' holding c, 'C' empty.
    editor::EditorState editor = brivane::test::editor_with({"ab", "c", ""});
    render::TextContext cx = render::TextContext::make();
    Chrome chrome;
    std::chrono::steady_clock::time_point now{std::chrono::seconds(100)};
    double width = 1448;
    double height = 906;

    // Paints the chrome in a window of width × height points at the scale.
    render::Recording paint(double scale = 1, std::uint32_t zoom = 100) {
        render::Recording out;
        chrome.paint(out, cx, editor,
                     {zoom, now, false, std::uint32_t(width * scale), std::uint32_t(height * scale), scale});
        return out;
    }

    // The kinds of the recorded layers, topmost first.
    std::vector<Layer> layer_kinds() const {
        std::vector<Layer> kinds;
        for (const ui::Hit<Layer>& layer : chrome.layers) kinds.push_back(layer.item);
        return kinds;
    }

    Rect layer_rect(Layer kind) const {
        for (const ui::Hit<Layer>& layer : chrome.layers) {
            if (layer.item == kind) return layer.rect;
        }
        ADD_FAILURE() << "no layer " << int(kind);
        return {};
    }

    // The rect of the first hit answering `e` in `hits`.
    static Rect hit_rect(const std::vector<ui::Hit<ChromeEvent>>& hits, const ChromeEvent& e) {
        for (const ui::Hit<ChromeEvent>& hit : hits) {
            if (hit.item == e) return hit.rect;
        }
        ADD_FAILURE() << "no hit for event " << e.value.index() + 1;
        return {};
    }

    // The middle of thumbnail i as the last paint placed it.
    Point thumb_centre(std::size_t i) const {
        const navigator::LaidOut& laid = chrome.navigator.laid_out.value();
        const double s = laid.scale;
        return {laid.area.x + (navigator::column_left + navigator::column_width / 2) * s,
                laid.top + navigator::row_pitch * s * double(i) + navigator::thumb_height * s / 2};
    }
};

}  // namespace brivane::panels::chrome::test_support
