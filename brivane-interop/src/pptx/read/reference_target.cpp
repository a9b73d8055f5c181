// What pictures and charts share: the part an element refers to through the
// slide's relationships, which must lie inside the package.

#include "brivane-interop/src/pptx/read/importer.hpp"

namespace brivane::interop::read {

const Relationship* Importer::reference_target(std::optional<std::string_view> id, const SlideCtx& slide,
                                               std::string_view context, std::string_view missing,
                                               std::string_view external) {
    const Relationship* relationship = id ? slide.relationships.first_with_id(*id) : nullptr;
    if (!relationship) {
        warn(slide.number, std::string(context), std::string(missing));
        return nullptr;
    }
    if (relationship->external) {
        warn(slide.number, std::string(context), std::string(external));
        return nullptr;
    }
    return relationship;
}

}  // namespace brivane::interop::read
