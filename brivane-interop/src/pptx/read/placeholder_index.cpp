#include "brivane-interop/src/pptx/read/placeholder_index.hpp"

#include "brivane-interop/src/pptx/read/lookup.hpp"

namespace brivane::interop::read {
namespace {

std::string type_key(std::string_view type) { return std::string(type == "ctrTitle" ? "title" : type); }

std::string pair_key(std::string_view type, std::string_view idx) {
    std::string key = type_key(type);
    key += '\0';
    key += idx;
    return key;
}

// try_emplace and the optionals below keep the first of each class.
void first(std::optional<std::size_t>& slot, std::size_t at) {
    if (!slot) slot = at;
}

const Xfrm* at(const std::vector<Xfrm>& xfrms, const std::map<std::string, std::size_t, std::less<>>& firsts,
               std::string_view key) {
    const auto found = firsts.find(key);
    return found == firsts.end() ? nullptr : &xfrms[found->second];
}

const Xfrm* at(const std::vector<Xfrm>& xfrms, std::optional<std::size_t> slot) {
    return slot ? &xfrms[*slot] : nullptr;
}

}  // namespace

PlaceholderKey placeholder_key(xml::Node ph) { return {attr(ph, "type"), attr(ph, "idx")}; }

PlaceholderIndex PlaceholderIndex::of(xml::Node root) {
    PlaceholderIndex index;
    find_element(root, [&](xml::Node element) {
        if (!xml::is_element(element, "sp")) return false;
        const xml::Node ph = descendant(element, "ph");
        const xml::Node xfrm = geometry_xfrm(element);
        if (ph && xfrm) index.add(placeholder_key(ph), read_xfrm(xfrm));
        return false;
    });
    return index;
}

void PlaceholderIndex::add(const PlaceholderKey& key, const Xfrm& xfrm) {
    const std::size_t i = xfrms_.size();
    xfrms_.push_back(xfrm);
    if (key.type)
        by_type_.try_emplace(type_key(*key.type), i);
    else
        first(untyped_, i);
    if (key.idx)
        by_idx_.try_emplace(std::string(*key.idx), i);
    else
        first(unindexed_, i);

    if (key.type && key.idx)
        typed_indexed_.try_emplace(pair_key(*key.type, *key.idx), i);
    else if (key.idx)
        untyped_by_idx_.try_emplace(std::string(*key.idx), i);
    else if (key.type)
        unindexed_by_type_.try_emplace(type_key(*key.type), i);
    else
        first(bare_, i);
}

const Xfrm* PlaceholderIndex::find(const PlaceholderKey& key) const {
    if (key.type && key.idx) {
        for (const Xfrm* found :
             {at(xfrms_, typed_indexed_, pair_key(*key.type, *key.idx)), at(xfrms_, untyped_by_idx_, *key.idx),
              at(xfrms_, unindexed_by_type_, type_key(*key.type)), at(xfrms_, bare_)}) {
            if (found) return found;
        }
        return nullptr;
    }
    if (key.type) {
        if (const Xfrm* found = at(xfrms_, by_type_, type_key(*key.type))) return found;
        return at(xfrms_, untyped_);
    }
    if (key.idx) {
        if (const Xfrm* found = at(xfrms_, by_idx_, *key.idx)) return found;
        return at(xfrms_, unindexed_);
    }
    return xfrms_.empty() ? nullptr : &xfrms_.front();
}

}  // namespace brivane::interop::read
