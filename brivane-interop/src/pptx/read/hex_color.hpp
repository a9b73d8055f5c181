#pragma once
// The two colour forms that carry their value as hexadecimal text.

#include <optional>
#include <string_view>

#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {

// The value of an sRGB colour (`srgbClr`, its `val`) or of a system colour
// (`sysClr`, its `lastClr`: the colour it had when saved); none for any other
// element or without that attribute. Color::from_hex decides whether it reads.
inline std::optional<std::string_view> hex_value(xml::Node form) {
    if (xml::is_element(form, "srgbClr")) return attr(form, "val");
    if (xml::is_element(form, "sysClr")) return attr(form, "lastClr");
    return std::nullopt;
}

}  // namespace brivane::interop::read
