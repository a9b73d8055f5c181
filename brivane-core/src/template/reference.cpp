/*
 * Recognises a reference by its prefix and returns the rest as a view into the caller's text,
 * which must outlive it.
 */
#include "brivane-core/src/template/reference.hpp"

#include <cstddef>

namespace brivane::tmpl {

std::optional<Reference> reference_in(std::string_view text) {
    // In the order of Reference::Prefix, as the index is cast to it: "$item." at 1 is Item.
    constexpr std::array<std::string_view, 4> prefixes = {"$slots.", "$item.", "$fonts.", "$colors."};
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        if (text.starts_with(prefixes[i])) return Reference{Reference::Prefix(i), text.substr(prefixes[i].size())};
    }
    return std::nullopt;
}

}  // namespace brivane::tmpl
