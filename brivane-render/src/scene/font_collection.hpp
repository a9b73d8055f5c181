#pragma once
// What the interface asks of a font collection by name: the families it holds
// and what its rules put in place of a generic family. A small interface, so
// that the choices made from the answers can be tried against any collection.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivane::render {

class FontCollection {
public:
    virtual ~FontCollection() = default;

    // The first family name of every font the collection holds, in its own
    // order; a family with several fonts is listed once per font. Real family
    // names only, never a generic name such as "sans-serif".
    virtual std::vector<std::string> family_names() const = 0;

    // The first family of the list the collection's rules make from the
    // generic family `generic` ("system-ui", "sans-serif"): the generic name
    // itself when no rule puts a family before it. The family need not be
    // installed (family_names tells). None when the list is empty.
    virtual std::optional<std::string> first_family_of(std::string_view generic) const = 0;
};

}  // namespace brivane::render
