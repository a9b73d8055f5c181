#pragma once
// The placeholder shapes of a layout or master, indexed so that a slide shape finds
// the one it inherits from (its geometry, its text frame and list styles) in one
// lookup, however many shapes ask and however many placeholders the document has.
//
// A placeholder (a shape's first `ph`) has an optional type and an optional idx.
// Types fall into classes: "title" and "ctrTitle" are one; the content types (none,
// "obj", "body", "subTitle", "pic", "chart", "tbl", "dgm", "media", "clipArt") are
// the body class; every other type ("dt", "ftr", "sldNum", "hdr", …) is a class of
// its own. A layout answers a shape by class: outside the body class, its first
// placeholder of the shape's class; in it, its first body-class placeholder of the
// shape's idx, else its first body-class placeholder of the shape's very type (no
// type counting as "obj"). A title never takes a body's frame, whatever the idx. A
// master answers by class alone: its first placeholder of the shape's class.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-interop/src/pptx/read/text_style.hpp"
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

// The class a placeholder type falls into: "title", "body" or the type itself.
std::string placeholder_class(std::optional<std::string_view> type);

// One placeholder shape as the shapes inheriting from it see it.
struct Placeholder {
    std::optional<std::string> type;
    std::optional<std::string> idx;
    // Its own geometry (geometry_xfrm), if it has one.
    std::optional<Xfrm> xfrm;
    TextSheet text;

    PlaceholderKey key() const { return {type, idx}; }
};

class PlaceholderIndex {
public:
    // Whether a placeholder of `key` added now would answer a lookup: whether it is
    // the first of its class, or in the body class the first of its idx or of its
    // type. Those that would not are never looked at, so a layout of 100 000 of
    // them need not be read whole.
    bool answers(const PlaceholderKey& key) const;
    // Adds a placeholder after those already there.
    void add(Placeholder placeholder);

    // The placeholder of a layout that a shape whose placeholder is `key` inherits
    // from; null when there is none.
    const Placeholder* find(const PlaceholderKey& key) const;
    // The placeholder of a master that a shape or layout placeholder of `key`
    // inherits from; null when there is none.
    const Placeholder* find_class(const PlaceholderKey& key) const;

    std::size_t size() const { return placeholders_.size(); }

private:
    using Firsts = std::map<std::string, std::size_t, std::less<>>;

    const Placeholder* at(const Firsts& firsts, std::string_view key) const;

    std::vector<Placeholder> placeholders_;  // document order
    // The first placeholder of each class, of each idx and of each type of the body
    // class, by its index in placeholders_.
    Firsts by_class_;
    Firsts body_by_idx_;
    Firsts body_by_type_;
};

}  // namespace brivane::interop::read
