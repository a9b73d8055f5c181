#pragma once
// What makes a template that parses unusable: a size that cannot be scaled from,
// impossible slot bounds, a repeated zone over a slot that is not a list or inside
// another zone, a key used twice, a reference that names nothing or stands where it
// may not, a colour that is neither a colour nor a theme colour.
//
// `Template::validate` (format.hpp) lists every finding, never stopping early: the
// size first, then the slots in name order, then the elements in template order.
// An empty list means that slides may be made from the template.

#include <cstdint>
#include <string>
#include <variant>

namespace brivane::tmpl {

struct TemplateError {
    struct SlotBounds {
        std::string slot;
        std::uint64_t min = 0;
        std::uint64_t max = 0;
        bool operator==(const SlotBounds&) const = default;
    };
    struct ItemFieldNotText {
        std::string slot;
        std::string field;
        bool operator==(const ItemFieldNotText&) const = default;
    };
    struct EmptyCategory {
        std::string slot;
        bool operator==(const EmptyCategory&) const = default;
    };
    struct NoSeries {
        std::string slot;
        bool operator==(const NoSeries&) const = default;
    };
    struct UnknownZoneSlot {
        std::string slot;
        bool operator==(const UnknownZoneSlot&) const = default;
    };
    struct ZoneSlotNotList {
        std::string slot;
        bool operator==(const ZoneSlotNotList&) const = default;
    };
    struct NestedZone {
        std::string slot;  // of the outer zone
        bool operator==(const NestedZone&) const = default;
    };
    struct DuplicateKey {
        std::string key;  // effective: "points[*].title" inside a zone on points
        bool operator==(const DuplicateKey&) const = default;
    };
    // The findings below carry the item's own key, also inside a zone.
    struct FillOutsideZone {
        std::string key;
        bool operator==(const FillOutsideZone&) const = default;
    };
    struct UnresolvedReference {
        std::string key;
        std::string reference;  // the whole text, as written
        bool operator==(const UnresolvedReference&) const = default;
    };
    struct MisplacedReference {
        std::string key;
        std::string reference;
        bool operator==(const MisplacedReference&) const = default;
    };
    struct BadColor {
        std::string key;
        std::string token;
        bool operator==(const BadColor&) const = default;
    };
    struct ScatterFromData {
        std::string key;
        bool operator==(const ScatterFromData&) const = default;
    };
    // A width or height that is not positive and finite: slides could not be
    // scaled from it.
    struct BadSize {
        double width = 0;
        double height = 0;
        bool operator==(const BadSize&) const = default;
    };

    std::variant<SlotBounds, ItemFieldNotText, EmptyCategory, NoSeries, UnknownZoneSlot, ZoneSlotNotList, NestedZone,
                 DuplicateKey, FillOutsideZone, UnresolvedReference, MisplacedReference, BadColor, ScatterFromData,
                 BadSize>
        value;

    // The message shown to the user, English but for the scatter chart's, which is
    // French: slot "points": bounds must satisfy 1 <= min <= max (got min 0, max 5).
    std::string display() const;

    bool operator==(const TemplateError&) const = default;
};

}  // namespace brivane::tmpl
