/*
 * Copies an element, then changes what must differ: a fresh id, a shifted position and no template
 * key.
 */
#include "brivane-editor/src/insert/duplicate.hpp"

namespace brivane::editor::insert {

model::Element duplicate_of(const model::Element& element) {
    model::Element copy = element;
    copy.id = model::ElementId::make();
    copy.transform.x += duplicate_offset;
    copy.transform.y += duplicate_offset;
    copy.template_key.reset();
    return copy;
}

}  // namespace brivane::editor::insert
