#pragma once
// What a hit zone of the inspector answers when pressed.

#include <variant>

#include "brivane-panels/src/color_picker/color_target.hpp"
#include "brivane-panels/src/inspector/inspector_event.hpp"
#include "brivane-panels/src/inspector/section.hpp"

namespace brivane::panels::inspector {

// The alternatives keep this order.
struct Zone {
    // A section header: flips the section open or closed, no event.
    struct Section {
        SectionId id = SectionId::Font;
        bool operator==(const Section&) const = default;
    };
    // A row that asks for something.
    struct Event {
        InspectorEvent event;
        bool operator==(const Event&) const = default;
    };
    // The font family row: opens the font picker, which it anchors.
    struct FontRow {
        bool operator==(const FontRow&) const = default;
    };
    // The speaker-notes box: opens the notes field, or places its caret.
    struct Notes {
        bool operator==(const Notes&) const = default;
    };
    // A whole colour row: answers nothing; it anchors the colour picker.
    struct ColorRow {
        color_picker::ColorTarget target;
        bool operator==(const ColorRow&) const = default;
    };

    std::variant<Section, Event, FontRow, Notes, ColorRow> value;

    bool operator==(const Zone&) const = default;
};

}  // namespace brivane::panels::inspector
