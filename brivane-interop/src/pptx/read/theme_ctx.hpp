#pragma once
// What the import learns of the presentation's first slide master and its theme:
// the colour map, the theme's colour scheme and its Latin fonts.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/color.hpp"
#include "brivane-interop/src/pptx/package/package.hpp"
#include "brivane-interop/src/pptx/read/relationship_index.hpp"
#include "brivane-interop/src/pptx/xml/node.hpp"
#include "brivane-interop/src/report.hpp"

namespace brivane::interop::read {

// A part and its tree.
struct ParsedPart {
    std::string name;
    xml::Document document;
};

struct ThemeCtx {
    // The theme's major (headings) and minor (body) Latin typefaces; an empty
    // typeface, or one naming a theme font ("+mj-lt"), is none.
    std::optional<std::string> major_font;
    std::optional<std::string> minor_font;
    // Colour-map key ("bg1", "tx1") → scheme colour name ("lt1", "dk1"): the four
    // usual entries, then whatever the master's clrMap says.
    std::map<std::string, std::string, std::less<>> color_map;
    // Scheme colour name ("dk1", "accent1", any other entry name) → colour.
    std::map<std::string, Color, std::less<>> scheme;
    // The widths (EMU) of the theme's line styles (lnStyleLst), which a shape style's
    // lnRef names from 1; 0 for a style without a readable w.
    std::vector<std::int64_t> line_widths;
    // The theme's tree, kept for its style matrix: the fills and effects that a
    // shape style's fillRef and effectRef, and a background's bgRef, name.
    std::shared_ptr<const xml::Document> document;

    // From the root element and the relationships of the presentation part. The
    // master is the one the first sldMasterId names, else the first master
    // relationship; the theme is the master's first theme relationship, else
    // "ppt/theme/theme1.xml" when the package has it. A master or theme that cannot
    // be read warns "partie illisible, valeurs par défaut utilisées" and leaves the
    // defaults; the master's own relationships fail silently. The master's part
    // name and tree go to `master`, so that the import does not parse it again.
    static ThemeCtx load(const Package& package, xml::Node presentation, const RelationshipIndex& relationships,
                         InteropReport& report, std::optional<ParsedPart>& master);

    // The colour a key stands for: mapped through `color_map` (a key the map lacks
    // stands for itself), then looked up in `scheme`.
    std::optional<Color> scheme_color(std::string_view key) const;
    // The fill element a style reference's idx names: the idx-th of the theme's
    // fill styles from 1, the (idx - 1000)-th of its background fill styles from
    // 1001; none for 0, for a number past the lists or without a theme.
    xml::Node style_fill(std::int64_t idx) const;
    // The idx-th (from 1) of the theme's effect styles: its effect list, 3-D scene
    // and 3-D shape. None as for style_fill.
    xml::Node effect_style(std::int64_t idx) const;
};

}  // namespace brivane::interop::read
