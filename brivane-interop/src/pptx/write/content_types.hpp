#pragma once
// "[Content_Types].xml" of the export.

#include <map>
#include <string>

#include "brivane-interop/src/pptx/write/exporter.hpp"

namespace brivane::interop::write {

// `Types`: the defaults for "rels" and "xml", then one per media extension of
// `media_types` (extension → content type, in byte order); then the overrides of the
// presentation, master, layout, theme, core and extended properties, every slide,
// every notes slide and, last, the notes master when there is one.
std::string content_types_part(const std::map<std::string, std::string>& media_types, const PackageShape& shape);

}  // namespace brivane::interop::write
