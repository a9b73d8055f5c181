#pragma once
// What the toolbar, the undo pill, the navigator, the placard, the popup menus
// and the inspector ask the application to do. The chrome never changes the
// document: the application applies these.

#include <cstddef>
#include <variant>

#include "brivane-core/src/model/element.hpp"
#include "brivane-editor/src/insert/defaults.hpp"
#include "brivane-panels/src/inspector/inspector_event.hpp"

namespace brivane::panels::chrome {

// One request of the chrome. The alternatives keep this order (numbered from
// 1) so that a code shown for one never changes meaning. Slides are given by
// their index in the deck.
struct ChromeEvent {
    struct InsertText {
        bool operator==(const InsertText&) const = default;
    };
    struct ToggleShapeMenu {
        bool operator==(const ToggleShapeMenu&) const = default;
    };
    struct InsertShape {
        model::ShapeKind kind;
        bool operator==(const InsertShape&) const = default;
    };
    struct ToggleChartMenu {
        bool operator==(const ToggleChartMenu&) const = default;
    };
    struct InsertChart {
        editor::insert::ChartPreset preset = editor::insert::ChartPreset::Bars;
        bool operator==(const InsertChart&) const = default;
    };
    struct InsertImage {
        bool operator==(const InsertImage&) const = default;
    };
    struct ToggleGallery {
        bool operator==(const ToggleGallery&) const = default;
    };
    struct CycleColor {
        bool operator==(const CycleColor&) const = default;
    };
    struct ZoomOut {
        bool operator==(const ZoomOut&) const = default;
    };
    struct ZoomIn {
        bool operator==(const ZoomIn&) const = default;
    };
    struct TogglePresentation {
        bool operator==(const TogglePresentation&) const = default;
    };
    struct Undo {
        bool operator==(const Undo&) const = default;
    };
    struct Redo {
        bool operator==(const Redo&) const = default;
    };
    struct SelectSlide {
        std::size_t index = 0;
        bool operator==(const SelectSlide&) const = default;
    };
    // The slide at `from` dropped on row `to`.
    struct MoveSlide {
        std::size_t from = 0;
        std::size_t to = 0;
        bool operator==(const MoveSlide&) const = default;
    };
    struct NewSlide {
        bool operator==(const NewSlide&) const = default;
    };
    struct DeleteSlide {
        std::size_t index = 0;
        bool operator==(const DeleteSlide&) const = default;
    };
    struct PrevSlide {
        bool operator==(const PrevSlide&) const = default;
    };
    struct NextSlide {
        bool operator==(const NextSlide&) const = default;
    };
    // The inspector's or a picker's request.
    struct Inspector {
        inspector::InspectorEvent event;
        bool operator==(const Inspector&) const = default;
    };

    std::variant<InsertText, ToggleShapeMenu, InsertShape, ToggleChartMenu, InsertChart, InsertImage, ToggleGallery,
                 CycleColor, ZoomOut, ZoomIn, TogglePresentation, Undo, Redo, SelectSlide, MoveSlide, NewSlide,
                 DeleteSlide, PrevSlide, NextSlide, Inspector>
        value;

    bool operator==(const ChromeEvent&) const = default;
};

}  // namespace brivane::panels::chrome
