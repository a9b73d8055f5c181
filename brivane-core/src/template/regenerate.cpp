#include "brivane-core/src/template/regenerate.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/try.hpp"

namespace brivane::tmpl {
namespace {

using model::Element;

// The first element with the template key, or null. Keys compare byte for byte.
template <class Elements>
auto* first_with_key(Elements& elements, std::string_view key) {
    auto found = std::find_if(elements.begin(), elements.end(),
                              [&](const Element& element) { return element.template_key == key; });
    return found == elements.end() ? nullptr : &*found;
}

// Each new element takes the identifier of the element it replaces.
void take_identifiers(std::vector<Element>& fresh, const std::vector<Element>& current) {
    for (Element& element : fresh) {
        if (const Element* before = first_with_key(current, *element.template_key)) element.id = before->id;
    }
}

// Later overrides see the effect of earlier ones.
void apply_overrides(std::vector<Element>& fresh, const std::vector<Override>& overrides) {
    for (const Override& change : overrides) {
        std::visit(Overloaded{
                       [&](const Override::Delete& deletion) {
                           std::erase_if(fresh, [&](const Element& e) { return e.template_key == deletion.key; });
                       },
                       [&](const Override::Prop& prop) {
                           if (Element* target = first_with_key(fresh, prop.key)) apply_prop_override(*target, prop);
                       },
                   },
                   change.change);
    }
}

// Where an element of the merged list comes from: the current list or the new one.
struct Source {
    bool fresh;
    std::size_t index;
};

std::vector<Element> merge(std::vector<Element> current, std::vector<Element> fresh) {
    std::vector<Source> order;
    order.reserve(current.size() + fresh.size());
    std::vector<std::string_view> placed;  // keys of the new list, which is not changed until the end
    auto is_placed = [&](std::string_view key) { return std::find(placed.begin(), placed.end(), key) != placed.end(); };
    auto key_of = [&](const Source& source) -> const std::optional<std::string>& {
        return (source.fresh ? fresh : current)[source.index].template_key;
    };

    // Current elements in their order: the user's stay, generated ones are replaced
    // by the first new element with their key, once.
    for (std::size_t i = 0; i < current.size(); ++i) {
        const std::optional<std::string>& key = current[i].template_key;
        if (!key) {
            order.push_back({false, i});
            continue;
        }
        if (is_placed(*key)) continue;
        auto replacement = std::find_if(fresh.begin(), fresh.end(),
                                        [&](const Element& element) { return element.template_key == *key; });
        if (replacement == fresh.end()) continue;
        order.push_back({true, std::size_t(replacement - fresh.begin())});
        placed.push_back(*replacement->template_key);
    }

    // New keys go right after their predecessor in the new list, the first in front.
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const std::string& key = *fresh[i].template_key;
        if (is_placed(key)) continue;
        auto at = order.begin();
        if (i > 0) {
            const std::optional<std::string>& predecessor = fresh[i - 1].template_key;
            auto found = std::find_if(order.begin(), order.end(),
                                      [&](const Source& source) { return key_of(source) == *predecessor; });
            // The predecessor's key is always placed by now.
            at = found == order.end() ? order.end() : found + 1;
        }
        order.insert(at, {true, i});
        placed.push_back(key);
    }

    std::vector<Element> out;
    out.reserve(order.size());
    for (const Source& source : order) out.push_back(std::move((source.fresh ? fresh : current)[source.index]));
    return out;
}

}  // namespace

std::expected<model::Slide, RegenerateError> regenerate(const model::Slide& slide, const Template& t,
                                                        const model::Theme& theme) {
    const TemplateBinding* binding = slide.binding();
    if (!binding) return std::unexpected(RegenerateError{RegenerateError::NoBinding{}});

    auto fresh = BRIVANE_TRY_MAP(instantiate(t, binding->slots, theme, slide.size),
                                 [](InstantiateError error) { return RegenerateError{std::move(error)}; });
    take_identifiers(fresh, slide.elements);
    apply_overrides(fresh, binding->overrides);

    model::Slide out = slide;
    out.elements = merge(std::move(out.elements), std::move(fresh));
    return out;
}

void detach(model::Slide& slide) {
    slide.template_.reset();
    for (Element& element : slide.elements) element.template_key.reset();
}

}  // namespace brivane::tmpl
