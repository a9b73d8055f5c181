#pragma once
// The templates a deck's slides are made from, by pack and id. The deck carries
// them in its bundle, so that a document opens the same wherever it goes.
//
// Templates are held read-only and shared: a pointer handed out by `get` stays
// valid and unchanged when the store replaces or drops its entry, and copying a
// deck shares its templates instead of copying them.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brivane::tmpl {

struct Template;

class TemplateStore {
public:
    // The template filed under `pack` and `id` (exact bytes), or null.
    std::shared_ptr<const Template> get(std::string_view pack, std::string_view id) const;

    // Files `template_` under `pack` and its own id, replacing any template there.
    void insert(std::string_view pack, Template template_);

    // Templates compare by value, not by address.
    bool operator==(const TemplateStore& other) const;

private:
    // Both levels in byte-wise key order; the inner key is the template's id.
    using Pack = std::map<std::string, std::shared_ptr<const Template>, std::less<>>;
    std::map<std::string, Pack, std::less<>> packs_;
};

}  // namespace brivane::tmpl
