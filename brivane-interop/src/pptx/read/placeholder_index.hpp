#pragma once
// The placeholder shapes of a layout or master, indexed so that a slide shape
// without geometry finds the one it inherits from in one lookup, however many
// shapes ask and however many placeholders the document has.
//
// A shape's placeholder (its first `ph`) has an optional type and an optional idx,
// and so has each candidate. A candidate is rejected when both carry a type and the
// types differ ("title" and "ctrTitle" count as equal), or both carry an idx and the
// idx texts differ ("01" is not "1"). The others score 1, plus 1 for an equal type
// and 2 for an equal idx; the best score wins, the first in document order among
// equals. So a shape of type T and idx I takes the first candidate of (T, I), else of
// (no type, I), else of (T, no idx), else of (no type, no idx); one of type T only,
// the first of type T, else of no type; one of idx I only, the first of idx I, else
// of no idx; one with neither, the first candidate.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-interop/src/pptx/read/xfrm.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"

namespace brivane::interop::read {

// The type and idx attributes of a `ph` element, as written.
struct PlaceholderKey {
    std::optional<std::string_view> type;
    std::optional<std::string_view> idx;
};

// The `ph` element's key; absent attributes stay absent.
PlaceholderKey placeholder_key(xml::Node ph);

class PlaceholderIndex {
public:
    // Every sp below `root` (any depth, document order) with a `ph` below it and a
    // geometry of its own (geometry_xfrm).
    static PlaceholderIndex of(xml::Node root);

    // Adds a candidate after those already there.
    void add(const PlaceholderKey& key, const Xfrm& xfrm);

    // The geometry of the winning candidate for a shape whose placeholder is `key`;
    // null when every candidate is rejected or there is none.
    const Xfrm* find(const PlaceholderKey& key) const;

    std::size_t size() const { return xfrms_.size(); }

private:
    using Firsts = std::map<std::string, std::size_t, std::less<>>;

    std::vector<Xfrm> xfrms_;  // document order
    // The first candidate of each class, by its index in xfrms_. Types are keyed
    // with "ctrTitle" as "title"; a (type, idx) pair as type, '\0', idx (attribute
    // values cannot hold a NUL).
    Firsts typed_indexed_;                  // type and idx
    Firsts untyped_by_idx_;                 // idx, no type
    Firsts unindexed_by_type_;              // type, no idx
    std::optional<std::size_t> bare_;       // neither
    Firsts by_type_;                        // type, any idx
    Firsts by_idx_;                         // idx, any type
    std::optional<std::size_t> untyped_;    // no type, any idx
    std::optional<std::size_t> unindexed_;  // no idx, any type
};

}  // namespace brivane::interop::read
