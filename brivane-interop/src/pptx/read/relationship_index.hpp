#pragma once
// A part's relationships with their lookups by id built once, so that a slide
// referring to many pictures stays linear. Where ids repeat, each lookup answers as
// a scan of the list in document order would.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-interop/src/pptx/package/package.hpp"

namespace brivane::interop::read {

class RelationshipIndex {
public:
    RelationshipIndex() = default;
    explicit RelationshipIndex(std::vector<Relationship> list);

    // The first relationship of that id, internal or external: a picture or a chart
    // takes it, then refuses it when it is external. Null when there is none.
    const Relationship* first_with_id(std::string_view id) const;
    // The first internal relationship of that id: how the slide list and the master
    // list refer to their parts. Null when there is none.
    const Relationship* internal_with_id(std::string_view id) const;
    // The first internal relationship whose type ends with `suffix` ("/slideLayout").
    const Relationship* internal_of_type(std::string_view suffix) const;

    const std::vector<Relationship>& list() const { return list_; }

private:
    std::vector<Relationship> list_;
    // Id → index in `list_` of its first relationship, and of its first internal one.
    std::map<std::string, std::size_t, std::less<>> first_;
    std::map<std::string, std::size_t, std::less<>> first_internal_;
};

}  // namespace brivane::interop::read
