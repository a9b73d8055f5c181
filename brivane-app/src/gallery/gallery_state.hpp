#pragma once
// The gallery module: the template gallery, from which a slide made from a
// built-in template is inserted.

namespace brivane::app::gallery {

// The open template gallery. Stands in for the gallery's state until the
// gallery arrives: the application only asks whether one is open.
struct GalleryState {};

}  // namespace brivane::app::gallery
