/*
 * Answers id lookups from two maps built once in the constructor, and type lookups by scanning the
 * list. The maps hold positions, not pointers, so a copied index refers to its own list.
 */
#include "brivane-interop/src/pptx/read/relationship_index.hpp"

#include <algorithm>

namespace brivane::interop::read {
namespace {

const Relationship* at(const std::vector<Relationship>& list,
                       const std::map<std::string, std::size_t, std::less<>>& index, std::string_view id) {
    const auto found = index.find(id);
    return found == index.end() ? nullptr : &list[found->second];
}

}  // namespace

RelationshipIndex::RelationshipIndex(std::vector<Relationship> list) : list_(std::move(list)) {
    for (std::size_t i = 0; i < list_.size(); ++i) {
        // try_emplace keeps the first of an id.
        first_.try_emplace(list_[i].id, i);
        // If an external and then an internal relationship share an id, first_ holds position 0
        // and first_internal_ position 1.
        if (!list_[i].external) first_internal_.try_emplace(list_[i].id, i);
    }
}

const Relationship* RelationshipIndex::first_with_id(std::string_view id) const { return at(list_, first_, id); }

const Relationship* RelationshipIndex::internal_with_id(std::string_view id) const {
    return at(list_, first_internal_, id);
}

// Scans in document order, so its cost grows with the list, unlike the lookups by id.
const Relationship* RelationshipIndex::internal_of_type(std::string_view suffix) const {
    const auto found = std::ranges::find_if(
        list_, [suffix](const Relationship& r) { return !r.external && r.rel_type.ends_with(suffix); });
    return found == list_.end() ? nullptr : &*found;
}

}  // namespace brivane::interop::read
