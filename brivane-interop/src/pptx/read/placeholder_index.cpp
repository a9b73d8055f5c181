/*
 * Keeps placeholders in the order they were added and finds the one a key inherits from through
 * three maps of first positions. placeholder_class normalises types for both adding and looking
 * up, so the two sides agree. A caller can ask answers first, then add only what a lookup could
 * return.
 */
#include "brivane-interop/src/pptx/read/placeholder_index.hpp"

#include <array>

#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

constexpr std::array<std::string_view, 9> body_types = {"obj", "body", "subTitle", "pic",    "chart",
                                                        "tbl", "dgm",  "media",    "clipArt"};

// The type of the body class a placeholder without one stands for.
std::string_view body_type(std::optional<std::string_view> type) { return type.value_or("obj"); }

}  // namespace

PlaceholderKey placeholder_key(xml::Node ph) { return {attr(ph, "type"), attr(ph, "idx")}; }

std::string placeholder_class(std::optional<std::string_view> type) {
    if (!type) return "body";
    if (type == "title" || type == "ctrTitle") return "title";
    for (std::string_view content : body_types) {
        if (type == content) return "body";
    }
    return std::string(*type);
}

// Mirrors the insertions of add, and must change with it. With one untyped placeholder of idx 1
// held, "pic" with idx 1 still answers by its type, while "obj" with idx 1 does not.
bool PlaceholderIndex::answers(const PlaceholderKey& key) const {
    const std::string kind = placeholder_class(key.type);
    if (!by_class_.contains(kind)) return true;
    if (kind != "body") return false;
    return (key.idx && !body_by_idx_.contains(*key.idx)) || !body_by_type_.contains(body_type(key.type));
}

void PlaceholderIndex::add(Placeholder placeholder) {
    // Taken before the push_back, this is the position the new placeholder will have.
    const std::size_t i = placeholders_.size();
    const std::string kind = placeholder_class(placeholder.type);
    // try_emplace leaves an existing entry alone, so the first placeholder wins.
    by_class_.try_emplace(kind, i);
    if (kind == "body") {
        if (placeholder.idx) body_by_idx_.try_emplace(*placeholder.idx, i);
        body_by_type_.try_emplace(std::string(body_type(placeholder.type)), i);
    }
    placeholders_.push_back(std::move(placeholder));
}

// The pointer leads into the vector, so a later add may invalidate it.
const Placeholder* PlaceholderIndex::at(const Firsts& firsts, std::string_view key) const {
    const auto found = firsts.find(key);
    return found == firsts.end() ? nullptr : &placeholders_[found->second];
}

const Placeholder* PlaceholderIndex::find(const PlaceholderKey& key) const {
    const std::string kind = placeholder_class(key.type);
    if (kind != "body") return at(by_class_, kind);
    if (key.idx) {
        // An unknown idx is no dead end: the search goes on by type.
        if (const Placeholder* found = at(body_by_idx_, *key.idx)) return found;
    }
    return at(body_by_type_, body_type(key.type));
}

const Placeholder* PlaceholderIndex::find_class(const PlaceholderKey& key) const {
    return at(by_class_, placeholder_class(key.type));
}

}  // namespace brivane::interop::read
