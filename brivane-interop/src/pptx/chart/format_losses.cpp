/*
 * Turns the flags raised while a chart's formatting was read into the one French message of the
 * report. Flags are plain booleans, so ten series with shadows still name shadows once.
 */
#include "brivane-interop/src/pptx/chart/format_losses.hpp"

#include "brivane-interop/src/pptx/read/loss_list.hpp"

namespace brivane::interop::read {

// The calls follow the order of the fields in the header, which promises that order for the
// message. A new field needs its own call here, or its loss goes unreported.
std::string FormatLosses::message() const {
    LossList list("mise en forme du graphique non portée : ");
    list.name(trendlines, "courbes de tendance");
    list.name(error_bars, "barres d'erreur");
    list.name(secondary_axes, "axe secondaire");
    list.name(three_d, "3D");
    list.name(shadows, "ombres");
    // One phrase covers all three kinds of fill, so the message does not tell which one was met.
    list.name(fills, "dégradés, motifs ou images");
    list.name(point_colors, "couleurs propres à des points");
    list.name(smooth_lines, "lignes lissées");
    list.name(marker_shapes, "formes des marqueurs");
    list.name(scatter_lines, "lignes du nuage de points");
    list.name(legend_side, "côté de la légende");
    list.name(single_legend, "légende d'une seule série");
    list.name(label_kinds, "étiquettes autres que les valeurs");
    list.name(label_format, "format des étiquettes");
    list.name(label_position, "position des étiquettes");
    list.name(point_labels, "étiquettes propres à des points");
    list.name(unlabelled_kind, "étiquettes des secteurs ou des nuages de points");
    list.name(axis_scale, "échelle logarithmique ou inversée");
    list.name(axis_format, "format des nombres des axes");
    list.name(slice_layout, "angle ou éclatement des secteurs");
    list.name(data_table, "table de données");
    return list.message();
}

}  // namespace brivane::interop::read
