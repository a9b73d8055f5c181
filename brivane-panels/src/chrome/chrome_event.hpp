#pragma once
// What the toolbar, the undo pill, the navigator, the placard, the popup menus
// and the inspector ask the application to do. The chrome never changes the
// document: the application applies these.

#include <cstddef>
#include <variant>

#include "brivane-core/src/model/element.hpp"
#include "brivane-editor/src/insert/defaults.hpp"
#include "brivane-panels/src/actions/actions.hpp"
#include "brivane-panels/src/inspector/inspector_event.hpp"

namespace brivane::panels::chrome {

// One request of the chrome: an action, or a request with data of its own.
// Slides are given by their index in the deck; the
// slide requests of the navigator and the placard end the slide text edit
// first, where the menu's and the keys' slide actions are refused during it.
struct ChromeEvent {
    // A toolbar button or a pill arrow: an action of the table.
    struct Act {
        actions::Action action;
        bool operator==(const Act&) const = default;
    };
    struct InsertShape {
        model::ShapeKind kind;
        bool operator==(const InsertShape&) const = default;
    };
    struct InsertChart {
        editor::insert::ChartPreset preset = editor::insert::ChartPreset::Bars;
        bool operator==(const InsertChart&) const = default;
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

    std::variant<Act, InsertShape, InsertChart, SelectSlide, MoveSlide, NewSlide, DeleteSlide, PrevSlide, NextSlide,
                 Inspector>
        value;

    bool operator==(const ChromeEvent&) const = default;
};

}  // namespace brivane::panels::chrome
