/*
 * Turns compactly written shape descriptions into `Geometry` values and looks them up by preset
 * name. `built` parses each row of `written` with `named` and `path_of`, which both cut text with
 * `split`, and computes the stars from a few numbers each in `star_geometry`. Nothing is evaluated
 * against a shape's size here: guides stay formulas and path arguments stay names or numbers. The
 * map is made on the first lookup and shared by all later ones, and `preset_default` reads an
 * adjustment's starting value back out of the formula stored there.
 */
#include "brivane-interop/src/pptx/draw/presets.hpp"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "brivane-core/src/text/decimal.hpp"

namespace brivane::interop::draw {
namespace {

// A preset written compactly: adjustments "name value; …", guides "name
// formula; …", and paths of steps "M x y", "L x y", "A wR hR stAng swAng",
// "Q x1 y1 x y", "C x1 y1 x2 y2 x y", "Z", after options "w=", "h=",
// "fill=none" and "stroke=0".
struct Written {
    // The key in the map of presets, which keeps this view and no copy, so it has to be a literal
    // or something that lives as long.
    std::string_view name;
    std::string_view adjustments;
    std::string_view guides;
    // Kept in the order written, each with its own fill and stroke. The can needs three: its body
    // filled without a stroke, its lid in a lighter fill, then the outline alone, so that the
    // hidden back of the base gets no line.
    std::vector<std::string_view> paths;
};

// The arrow callouts and wedge callouts share how they find the side their tail
// leaves from: the one facing the tip, at (hc + w × adj1, vc + h × adj2).
#define WEDGE_TAIL                                                                                             \
    "dxPos */ w adj1 100000; dyPos */ h adj2 100000; xPos +- hc dxPos 0; yPos +- vc dyPos 0;"                  \
    "dx */ dxPos h 1; dy */ dyPos w 1; adx abs dx; ady abs dy; dq +- adx 0 ady;"                              \
    "xg1 ?: dxPos 7 2; xg2 ?: dxPos 10 5; x1 */ w xg1 12; x2 */ w xg2 12;"                                   \
    "yg1 ?: dyPos 7 2; yg2 ?: dyPos 10 5; y1 */ h yg1 12; y2 */ h yg2 12;"                                   \
    "t1 ?: dxPos l xPos; xl ?: dq l t1; t2 ?: dyPos x1 xPos; xt ?: dq t2 x1;"                                \
    "t3 ?: dxPos xPos r; xr ?: dq r t3; t4 ?: dyPos xPos x1; xb ?: dq t4 x1;"                                \
    "t5 ?: dxPos y1 yPos; yl ?: dq y1 t5; t6 ?: dyPos t yPos; yt ?: dq t6 t;"                                \
    "t7 ?: dxPos yPos y1; yr ?: dq y1 t7; t8 ?: dyPos yPos b; yb ?: dq t8 b;"

// Four quarter arcs from the left middle over the top, as angles grow clockwise with y pointing
// down: 180, 270, 0 and 90 degrees, each sweeping 90. It is a macro so that it joins neighbouring
// literals, as in the donut, whose hole is then drawn with sweeps of -5400000, the other way
// round.
#define ELLIPSE "M l vc A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4 Z"

// Each guide stands after the guides its formula names, and `named` keeps that order; a new row
// should do the same, since a formula whose argument has no value yet does not read. The pins keep
// a shape from folding over itself: 50000 stops a corner at half the short side. Where a length
// runs along one side, maxAdj turns that side into the same scale: for a homePlate of 300 × 100 it
// is 100000 × 300 / 100 = 300000, so dx1 reaches 100 × 300000 / 100000 = 300, the full width, and
// no further.
const Written written[] = {
    {"rect", "", "", {"M l t L r t L r b L l b Z"}},
    {"flowChartProcess", "", "", {"M l t L r t L r b L l b Z"}},
    {"ellipse", "", "", {ELLIPSE}},
    {"flowChartConnector", "", "", {ELLIPSE}},
    {"roundRect", "adj 16667", "a pin 0 adj 50000; x1 */ ss a 100000; x2 +- r 0 x1; y2 +- b 0 x1",
     {"M l x1 A x1 x1 cd2 cd4 L x2 t A x1 x1 3cd4 cd4 L r y2 A x1 x1 0 cd4 L x1 b A x1 x1 cd4 cd4 Z"}},
    {"flowChartAlternateProcess", "", "x1 */ ss 1 6; x2 +- r 0 x1; y2 +- b 0 x1",
     {"M l x1 A x1 x1 cd2 cd4 L x2 t A x1 x1 3cd4 cd4 L r y2 A x1 x1 0 cd4 L x1 b A x1 x1 cd4 cd4 Z"}},
    {"triangle", "adj 50000", "a pin 0 adj 100000; x2 */ w a 100000", {"M l b L x2 t L r b Z"}},
    {"flowChartExtract", "", "", {"M l b L hc t L r b Z"}},
    {"flowChartMerge", "", "", {"M l t L r t L hc b Z"}},
    {"rtTriangle", "", "", {"M l b L l t L r b Z"}},
    {"diamond", "", "", {"M l vc L hc t L r vc L hc b Z"}},
    {"flowChartDecision", "", "", {"M l vc L hc t L r vc L hc b Z"}},
    {"parallelogram", "adj 25000",
     "maxAdj */ 100000 w ss; a pin 0 adj maxAdj; x2 */ ss a 100000; x5 +- r 0 x2",
     {"M l b L x2 t L r t L x5 b Z"}},
    {"flowChartInputOutput", "", "x2 */ w 1 5; x5 */ w 4 5", {"M l b L x2 t L r t L x5 b Z"}},
    {"trapezoid", "adj 25000",
     "maxAdj */ 50000 w ss; a pin 0 adj maxAdj; x2 */ ss a 100000; x3 +- r 0 x2",
     {"M l b L x2 t L x3 t L r b Z"}},
    {"flowChartManualOperation", "", "x2 */ w 1 5; x3 */ w 4 5", {"M l t L r t L x3 b L x2 b Z"}},
    {"pentagon", "hf 105146; vf 110557",
     "swd2 */ wd2 hf 100000; shd2 */ hd2 vf 100000; svc */ vc vf 100000;"
     "dx1 cos swd2 1080000; dx2 cos swd2 18360000; dy1 sin shd2 1080000; dy2 sin shd2 18360000;"
     "x1 +- hc 0 dx1; x2 +- hc 0 dx2; x3 +- hc dx2 0; x4 +- hc dx1 0; y1 +- svc 0 dy1; y2 +- svc 0 dy2",
     {"M x1 y1 L hc t L x4 y1 L x3 y2 L x2 y2 Z"}},
    {"hexagon", "adj 25000; vf 115470",
     "maxAdj */ 50000 w ss; a pin 0 adj maxAdj; shd2 */ hd2 vf 100000; x1 */ ss a 100000; x2 +- r 0 x1;"
     "dy1 sin shd2 3600000; y1 +- vc 0 dy1; y2 +- vc dy1 0",
     {"M l vc L x1 y1 L x2 y1 L r vc L x2 y2 L x1 y2 Z"}},
    {"flowChartPreparation", "", "x2 */ w 1 5; x3 */ w 4 5", {"M l vc L x2 t L x3 t L r vc L x3 b L x2 b Z"}},
    {"octagon", "adj 29289",
     "a pin 0 adj 50000; x1 */ ss a 100000; x2 +- r 0 x1; y2 +- b 0 x1",
     {"M l x1 L x1 t L x2 t L r x1 L r y2 L x2 b L x1 b L l y2 Z"}},
    {"homePlate", "adj 50000",
     "maxAdj */ 100000 w ss; a pin 0 adj maxAdj; dx1 */ ss a 100000; x1 +- r 0 dx1",
     {"M l t L x1 t L r vc L x1 b L l b Z"}},
    {"chevron", "adj 50000",
     "maxAdj */ 100000 w ss; a pin 0 adj maxAdj; x1 */ ss a 100000; x2 +- r 0 x1",
     {"M l t L x2 t L r vc L x2 b L l b L x1 vc Z"}},
    {"plus", "adj 25000",
     "a pin 0 adj 50000; x1 */ ss a 100000; x2 +- r 0 x1; y2 +- b 0 x1",
     {"M l x1 L x1 x1 L x1 t L x2 t L x2 x1 L r x1 L r y2 L x2 y2 L x2 b L x1 b L x1 y2 L l y2 Z"}},
    {"donut", "adj 25000",
     "a pin 0 adj 50000; dr */ ss a 100000; iwd2 +- wd2 0 dr; ihd2 +- hd2 0 dr",
     {ELLIPSE " M dr vc A iwd2 ihd2 cd2 -5400000 A iwd2 ihd2 cd4 -5400000 A iwd2 ihd2 0 -5400000 "
              "A iwd2 ihd2 3cd4 -5400000 Z"}},
    {"frame", "adj1 12500",
     "a1 pin 0 adj1 50000; x1 */ ss a1 100000; x4 +- r 0 x1; y4 +- b 0 x1",
     {"M l t L r t L r b L l b Z M x1 x1 L x1 y4 L x4 y4 L x4 x1 Z"}},
    {"round1Rect", "adj 16667",
     "a pin 0 adj 50000; dx1 */ ss a 100000; x1 +- r 0 dx1",
     {"M l t L x1 t A dx1 dx1 3cd4 cd4 L r b L l b Z"}},
    {"round2SameRect", "adj1 16667; adj2 0",
     "a1 pin 0 adj1 50000; a2 pin 0 adj2 50000; tx1 */ ss a1 100000; tx2 +- r 0 tx1; bx1 */ ss a2 100000;"
     "bx2 +- r 0 bx1; by1 +- b 0 bx1",
     {"M tx1 t L tx2 t A tx1 tx1 3cd4 cd4 L r by1 A bx1 bx1 0 cd4 L bx1 b A bx1 bx1 cd4 cd4 L l tx1 "
      "A tx1 tx1 cd2 cd4 Z"}},
    {"round2DiagRect", "adj1 16667; adj2 0",
     "a1 pin 0 adj1 50000; a2 pin 0 adj2 50000; x1 */ ss a1 100000; y1 +- b 0 x1; a */ ss a2 100000;"
     "x2 +- r 0 a; y2 +- b 0 a",
     {"M x1 t L x2 t A a a 3cd4 cd4 L r y1 A x1 x1 0 cd4 L a b A a a cd4 cd4 L l x1 A x1 x1 cd2 cd4 Z"}},
    {"snip1Rect", "adj 16667",
     "a pin 0 adj 50000; dx1 */ ss a 100000; x1 +- r 0 dx1",
     {"M l t L x1 t L r dx1 L r b L l b Z"}},
    {"snip2SameRect", "adj1 16667; adj2 0",
     "a1 pin 0 adj1 50000; a2 pin 0 adj2 50000; tx1 */ ss a1 100000; tx2 +- r 0 tx1; bx1 */ ss a2 100000;"
     "bx2 +- r 0 bx1; by1 +- b 0 bx1",
     {"M tx1 t L tx2 t L r tx1 L r by1 L bx2 b L bx1 b L l by1 L l tx1 Z"}},
    {"snip2DiagRect", "adj1 0; adj2 16667",
     "a1 pin 0 adj1 50000; a2 pin 0 adj2 50000; lx1 */ ss a1 100000; lx2 +- r 0 lx1; ly1 +- b 0 lx1;"
     "rx1 */ ss a2 100000; rx2 +- r 0 rx1; ry1 +- b 0 rx1",
     {"M lx1 t L rx2 t L r rx1 L r ly1 L lx2 b L rx1 b L l ry1 L l lx1 Z"}},
    {"snipRoundRect", "adj1 16667; adj2 16667",
     "a1 pin 0 adj1 50000; a2 pin 0 adj2 50000; x1 */ ss a1 100000; dx2 */ ss a2 100000; x2 +- r 0 dx2",
     {"M x1 t L x2 t L r dx2 L r b L l b L l x1 A x1 x1 cd2 cd4 Z"}},
    {"flowChartTerminator", "", "",
     {"w=21600 h=21600 M 3475 0 L 18125 0 A 3475 10800 3cd4 cd2 L 3475 21600 A 3475 10800 cd4 cd2 Z"}},
    {"flowChartDocument", "", "",
     {"w=21600 h=21600 M 0 0 L 21600 0 L 21600 17322 C 10800 17322 10800 23922 0 20172 Z"}},
    {"flowChartManualInput", "", "", {"w=5 h=5 M 0 1 L 5 0 L 5 5 L 0 5 Z"}},
    {"flowChartOffpageConnector", "", "", {"w=10 h=10 M 0 0 L 10 0 L 10 8 L 5 10 L 0 8 Z"}},
    {"flowChartPunchedCard", "", "", {"w=5 h=5 M 0 1 L 1 0 L 5 0 L 5 5 L 0 5 Z"}},
    {"flowChartPredefinedProcess", "", "",
     {"w=8 h=8 M 0 0 L 8 0 L 8 8 L 0 8 Z", "w=8 h=8 fill=none M 1 0 L 1 8 M 7 0 L 7 8"}},
    {"flowChartDelay", "", "", {"M l t L hc t A wd2 hd2 3cd4 cd2 L l b Z"}},
    {"corner", "adj1 50000; adj2 50000",
     "maxAdj1 */ 100000 h ss; maxAdj2 */ 100000 w ss; a1 pin 0 adj1 maxAdj1; a2 pin 0 adj2 maxAdj2;"
     "x1 */ ss a2 100000; dy1 */ ss a1 100000; y1 +- b 0 dy1",
     {"M l t L x1 t L x1 y1 L r y1 L r b L l b Z"}},
    {"diagStripe", "adj 50000", "a pin 0 adj 100000; x2 */ w a 100000; y2 */ h a 100000",
     {"M l y2 L x2 t L r t L l b Z"}},
    {"can", "adj 25000",
     "maxAdj */ 50000 h ss; a pin 0 adj maxAdj; y1 */ ss a 200000; y2 +- y1 y1 0; y3 +- b 0 y1",
     {"stroke=0 M l y1 A wd2 y1 cd2 -10800000 L r y3 A wd2 y1 0 cd2 Z",
      "fill=lighten stroke=0 M l y1 A wd2 y1 cd2 cd2 A wd2 y1 0 cd2 Z",
      "fill=none M r y1 A wd2 y1 0 cd2 A wd2 y1 cd2 cd2 L r y3 A wd2 y1 0 cd2 L l y1"}},
    {"rightArrow", "adj1 50000; adj2 50000",
     "maxAdj2 */ 100000 w ss; a1 pin 0 adj1 100000; a2 pin 0 adj2 maxAdj2; dx1 */ ss a2 100000;"
     "x1 +- r 0 dx1; dy1 */ h a1 200000; y1 +- vc 0 dy1; y2 +- vc dy1 0",
     {"M l y1 L x1 y1 L x1 t L r vc L x1 b L x1 y2 L l y2 Z"}},
    {"leftArrow", "adj1 50000; adj2 50000",
     "maxAdj2 */ 100000 w ss; a1 pin 0 adj1 100000; a2 pin 0 adj2 maxAdj2; dx2 */ ss a2 100000;"
     "x2 +- l dx2 0; dy1 */ h a1 200000; y1 +- vc 0 dy1; y2 +- vc dy1 0",
     {"M l vc L x2 t L x2 y1 L r y1 L r y2 L x2 y2 L x2 b Z"}},
    {"upArrow", "adj1 50000; adj2 50000",
     "maxAdj2 */ 100000 h ss; a1 pin 0 adj1 100000; a2 pin 0 adj2 maxAdj2; dy2 */ ss a2 100000;"
     "y2 +- t dy2 0; dx1 */ w a1 200000; x1 +- hc 0 dx1; x2 +- hc dx1 0",
     {"M l y2 L hc t L r y2 L x2 y2 L x2 b L x1 b L x1 y2 Z"}},
    {"downArrow", "adj1 50000; adj2 50000",
     "maxAdj2 */ 100000 h ss; a1 pin 0 adj1 100000; a2 pin 0 adj2 maxAdj2; dy1 */ ss a2 100000;"
     "y1 +- b 0 dy1; dx1 */ w a1 200000; x1 +- hc 0 dx1; x2 +- hc dx1 0",
     {"M l y1 L x1 y1 L x1 t L x2 t L x2 y1 L r y1 L hc b Z"}},
    {"leftRightArrow", "adj1 50000; adj2 50000",
     "maxAdj2 */ 50000 w ss; a1 pin 0 adj1 100000; a2 pin 0 adj2 maxAdj2; x2 */ ss a2 100000;"
     "x3 +- r 0 x2; dy */ h a1 200000; y1 +- vc 0 dy; y2 +- vc dy 0",
     {"M l vc L x2 t L x2 y1 L x3 y1 L x3 t L r vc L x3 b L x3 y2 L x2 y2 L x2 b Z"}},
    {"pie", "adj1 0; adj2 16200000",
     "stAng pin 0 adj1 21599999; enAng pin 0 adj2 21599999; sw1 +- enAng 0 stAng; sw2 +- sw1 21600000 0;"
     "swAng ?: sw1 sw1 sw2; wt1 sin wd2 stAng; ht1 cos hd2 stAng; dx1 cat2 wd2 ht1 wt1; dy1 sat2 hd2 ht1 wt1;"
     "x1 +- hc dx1 0; y1 +- vc dy1 0",
     {"M x1 y1 A wd2 hd2 stAng swAng L hc vc Z"}},
    {"chord", "adj1 2700000; adj2 16200000",
     "stAng pin 0 adj1 21599999; enAng pin 0 adj2 21599999; sw1 +- enAng 0 stAng; sw2 +- sw1 21600000 0;"
     "swAng ?: sw1 sw1 sw2; wt1 sin wd2 stAng; ht1 cos hd2 stAng; dx1 cat2 wd2 ht1 wt1; dy1 sat2 hd2 ht1 wt1;"
     "x1 +- hc dx1 0; y1 +- vc dy1 0",
     {"M x1 y1 A wd2 hd2 stAng swAng Z"}},
    // Lines and connectors: open paths, never filled.
    {"line", "", "", {"fill=none M l t L r b"}},
    {"straightConnector1", "", "", {"fill=none M l t L r b"}},
    {"bentConnector2", "", "", {"fill=none M l t L r t L r b"}},
    {"bentConnector3", "adj1 50000", "x1 */ w adj1 100000", {"fill=none M l t L x1 t L x1 b L r b"}},
    {"bentConnector4", "adj1 50000; adj2 50000", "x1 */ w adj1 100000; y2 */ h adj2 100000",
     {"fill=none M l t L x1 t L x1 y2 L r y2 L r b"}},
    {"bentConnector5", "adj1 50000; adj2 50000; adj3 50000",
     "x1 */ w adj1 100000; x3 */ w adj3 100000; y2 */ h adj2 100000",
     {"fill=none M l t L x1 t L x1 y2 L x3 y2 L x3 b L r b"}},
    {"curvedConnector2", "", "", {"fill=none M l t C wd2 t r hd2 r b"}},
    {"curvedConnector3", "adj1 50000",
     "x2 */ w adj1 100000; x1 +/ l x2 2; x3 +/ r x2 2; y3 */ h 3 4",
     {"fill=none M l t C x1 t x2 hd4 x2 vc C x2 y3 x3 b r b"}},
    {"curvedConnector4", "adj1 50000; adj2 50000",
     "x2 */ w adj1 100000; x1 +/ l x2 2; x3 +/ r x2 2; x4 +/ x2 x3 2; x5 +/ x3 r 2; y4 */ h adj2 100000;"
     "y1 +/ t y4 2; y2 +/ t y1 2; y3 +/ y1 y4 2; y5 +/ b y4 2",
     {"fill=none M l t C x1 t x2 y2 x2 y1 C x2 y3 x4 y4 x3 y4 C x5 y4 r y5 r b"}},
    {"curvedConnector5", "adj1 50000; adj2 50000; adj3 50000",
     "x3 */ w adj1 100000; x6 */ w adj3 100000; x1 +/ x3 x6 2; x2 +/ l x3 2; x4 +/ x3 x1 2; x5 +/ x6 x1 2;"
     "x7 +/ x6 r 2; y4 */ h adj2 100000; y1 +/ t y4 2; y2 +/ t y1 2; y3 +/ y1 y4 2; y5 +/ b y4 2;"
     "y6 +/ y5 y4 2; y7 +/ y5 b 2",
     {"fill=none M l t C x2 t x3 y2 x3 y1 C x3 y3 x4 y4 x1 y4 C x5 y4 x6 y6 x6 y5 C x6 y7 x7 b r b"}},
    {"wedgeRectCallout", "adj1 -20833; adj2 62500", WEDGE_TAIL,
     {"M l t L x1 t L xt yt L x2 t L r t L r y1 L xr yr L r y2 L r b L x2 b L xb yb L x1 b L l b L l y2 "
      "L xl yl L l y1 Z"}},
    {"wedgeRoundRectCallout", "adj1 -20833; adj2 62500; adj3 16667",
     WEDGE_TAIL "u1 */ ss adj3 100000; u2 +- r 0 u1; v2 +- b 0 u1",
     {"M l u1 A u1 u1 cd2 cd4 L x1 t L xt yt L x2 t L u2 t A u1 u1 3cd4 cd4 L r y1 L xr yr L r y2 L r v2 "
      "A u1 u1 0 cd4 L x2 b L xb yb L x1 b L u1 b A u1 u1 cd4 cd4 L l y2 L xl yl L l y1 Z"}},
    {"wedgeEllipseCallout", "adj1 -20833; adj2 62500",
     "dxPos */ w adj1 100000; dyPos */ h adj2 100000; xPos +- hc dxPos 0; yPos +- vc dyPos 0;"
     "sdx */ dxPos h 1; sdy */ dyPos w 1; pang at2 sdx sdy; stAng +- pang 660000 0; enAng +- pang 0 660000;"
     "dx1 cos wd2 stAng; dy1 sin hd2 stAng; x1 +- hc dx1 0; y1 +- vc dy1 0; dx2 cos wd2 enAng;"
     "dy2 sin hd2 enAng; stAng1 at2 dx1 dy1; enAng1 at2 dx2 dy2; swAng1 +- enAng1 0 stAng1;"
     "swAng2 +- swAng1 21600000 0; swAng ?: swAng1 swAng1 swAng2",
     {"M xPos yPos L x1 y1 A wd2 hd2 stAng1 swAng L xPos yPos Z"}},
};

#undef WEDGE_TAIL
#undef ELLIPSE

// The parts of `text` between separators, without the spaces around them and without empty parts,
// so doubled separators or a closing one add nothing. The parts are views into `text`, which must
// outlive them. "adj1 50000; adj2 0" cut at ';' gives "adj1 50000" and "adj2 0".
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        // With no separator left, `end` is npos and this takes the whole rest.
        std::string_view part = text.substr(0, end);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) out.push_back(part);
        // This has to come before the removal below: npos + 1 wraps to 0, which would remove
        // nothing and repeat the last part for ever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

// "name formula" pairs; a bare number is taken as "val number".
std::vector<std::pair<std::string, std::string>> named(std::string_view list, bool values) {
    // With `values`, "adj 16667" becomes the pair "adj", "val 16667", so that an adjustment is a
    // formula like any guide. Without it, "a pin 0 adj 50000" becomes "a", "pin 0 adj 50000". The
    // strings are copies and do not depend on `list`.
    std::vector<std::pair<std::string, std::string>> out;
    for (std::string_view entry : split(list, ';')) {
        // Just the first space divides an entry; later ones belong to the formula. Every entry
        // needs one: without it `space + 1` wraps to 0 and the whole entry would serve as both
        // name and formula.
        const std::size_t space = entry.find(' ');
        const std::string_view rest = entry.substr(space + 1);
        out.emplace_back(std::string(entry.substr(0, space)), values ? "val " + std::string(rest) : std::string(rest));
    }
    return out;
}

// Reads a path in one pass over its tokens. Options are known by their spelling, steps by a single
// capital letter, and a step takes its arguments off the list at once. The arguments stay text,
// because a guide's name has no number until the shape's size is known.
PathDefinition path_of(std::string_view text) {
    PathDefinition out;
    const std::vector<std::string_view> tokens = split(text, ' ');
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        // The path's own width, in whose units its points are written. In flowChartPunchedCard,
        // w=5 puts x 5 at the right side and x 1 a fifth of the way across. Paths without it name
        // guides instead.
        if (token.starts_with("w=")) out.w = text::parse_decimal(token.substr(2));
        if (token.starts_with("h=")) out.h = text::parse_decimal(token.substr(2));
        if (token == "fill=none") out.fill = PathFill::None;
        if (token == "fill=lighten") out.fill = PathFill::Lighten;
        if (token == "stroke=0") out.stroke = false;
        // Options are longer than one character, so they end here once read, as does any unknown
        // word.
        if (token.size() != 1) continue;
        PathStep step;
        // Stays 0 for Z, which takes no arguments.
        std::size_t arguments = 0;
        switch (token[0]) {
        case 'M': step.verb = PathStep::Verb::Move, arguments = 2; break;
        case 'L': step.verb = PathStep::Verb::Line, arguments = 2; break;
        case 'A': step.verb = PathStep::Verb::Arc, arguments = 4; break;
        case 'Q': step.verb = PathStep::Verb::Quad, arguments = 4; break;
        case 'C': step.verb = PathStep::Verb::Cubic, arguments = 6; break;
        case 'Z': step.verb = PathStep::Verb::Close; break;
        default: continue;
        }
        // Moving `i` over the arguments keeps them from being read as tokens of their own: in "M l
        // t", i goes from 0 to 2 and the loop resumes at 3. The bound on `i` leaves a step cut off
        // at the end of the text with fewer arguments instead of reading past the tokens.
        for (std::size_t k = 0; k < arguments && i + 1 < tokens.size(); ++k) step.arguments.emplace_back(tokens[++i]);
        out.steps.push_back(std::move(step));
    }
    return out;
}

// The stars: their tips on the ellipse of radii wd2 × hf and hd2 × vf about
// (hc, vc × vf), from the top clockwise, and between each two a point pulled in
// to adj/50000 of those radii. hf and vf stretch a star whose tips would stop
// short of its frame's sides or bottom.
struct Star {
    std::string_view name;
    int points;
    // The default of "adj": 19098 for star5 puts its inner points at 19098 / 50000 = 0.382 of the
    // tips' radii.
    int adj;
    // In 100000ths, so the default leaves the radius as it is. The widest tips of star5 stand 18
    // degrees off the horizontal, at cos 18° = 0.95106 of the radius; 1.05146 times that is 1,
    // which brings them to the sides.
    int hf = 100000;
    // Scales the vertical radius and the centre's height alike, so the top tip stays at the top.
    // For star5 the lowest tips lie at sin 54° = 0.80902 of the radius below the centre: 1.10557 ×
    // (1 + 0.80902) = 2 half heights, the bottom edge.
    int vf = 100000;
};

// A star with an even number of points has a tip at the bottom, so just star5 and star7 set vf.
// One whose points are a multiple of four has tips at both sides as well and needs no hf.
constexpr Star stars[] = {
    {"star4", 4, 12500},           {"star5", 5, 19098, 105146, 110557}, {"star6", 6, 28868, 115470},
    {"star7", 7, 34601, 102572, 105210}, {"star8", 8, 38250},         {"star10", 10, 42533, 105146},
    {"star12", 12, 37500},         {"star16", 16, 37500},               {"star24", 24, 37500},
    {"star32", 32, 37500},
};

// Writes the star as guides and one closed path, in the same form as the parsed presets, so a
// caller need not tell them apart and a changed adj, hf or vf acts through the formulas.
Geometry star_geometry(const Star& star) {
    Geometry out;
    out.adjustments = {{"adj", "val " + std::to_string(star.adj)},
                       {"hf", "val " + std::to_string(star.hf)},
                       {"vf", "val " + std::to_string(star.vf)}};
    // The order matters: iwd2 and ihd2 are taken from the stretched radii swd2 and shd2, so the
    // inner points stretch with the tips. The pin at 50000 stops the inner points on the tips'
    // ellipse, never outside it.
    out.guides = {{"a", "pin 0 adj 50000"},       {"swd2", "*/ wd2 hf 100000"}, {"shd2", "*/ hd2 vf 100000"},
                  {"svc", "*/ vc vf 100000"},     {"iwd2", "*/ swd2 a 50000"},  {"ihd2", "*/ shd2 a 50000"}};
    PathDefinition path;
    // Two corners for each point of the star, a tip and the inner point after it, 180 / points
    // degrees apart.
    for (int i = 0; i < 2 * star.points; ++i) {
        // Even corners are tips and odd ones inner points. In star5, corner 1 is an inner point at
        // 270 + 36 = 306 degrees, written as 18360000, and corner 4 a tip at 414, which wraps to
        // 54.
        const bool tip = i % 2 == 0;
        // From the top, clockwise, in the format's 60000ths of a degree.
        const std::string angle = std::to_string(std::fmod(270.0 + 180.0 * i / star.points, 360.0) * 60000);
        const std::string n = std::to_string(i);
        // The number in the name keeps each corner's four guides apart. "cos r angle" is r times
        // the cosine, so for star5 dx1 is the inner radius iwd2 times cos 306°.
        out.guides.emplace_back("dx" + n, std::string("cos ") + (tip ? "swd2 " : "iwd2 ") + angle);
        out.guides.emplace_back("dy" + n, std::string("sin ") + (tip ? "shd2 " : "ihd2 ") + angle);
        out.guides.emplace_back("x" + n, "+- hc dx" + n + " 0");
        // Measured from svc, not vc. Corner 0 has the sine -1, so y0 is svc - shd2, which is the
        // top edge whatever vf is.
        out.guides.emplace_back("y" + n, "+- svc dy" + n + " 0");
        path.steps.push_back({i == 0 ? PathStep::Verb::Move : PathStep::Verb::Line, {"x" + n, "y" + n}});
    }
    // Draws the last side, from the final inner point back to the first tip.
    path.steps.push_back({PathStep::Verb::Close, {}});
    out.paths.push_back(std::move(path));
    return out;
}

// The keys are views of the names in the two tables, which last as long as the program, so the map
// may hold them without copying.
std::map<std::string_view, Geometry> built() {
    std::map<std::string_view, Geometry> out;
    for (const Written& preset : written) {
        // A name may stand in the table once: a second row would replace the first one's
        // adjustments and guides but add its paths to those already there.
        Geometry& geometry = out[preset.name];
        geometry.adjustments = named(preset.adjustments, true);
        geometry.guides = named(preset.guides, false);
        for (std::string_view path : preset.paths) geometry.paths.push_back(path_of(path));
    }
    // This assigns the whole geometry, so a star named like a row above would replace it.
    for (const Star& star : stars) out[star.name] = star_geometry(star);
    return out;
}

}  // namespace

// Null for a name that is in neither table. Otherwise the pointer is to the shared entry, which
// the caller does not own and which stays in place, since the map is never changed once built.
const Geometry* preset_geometry(std::string_view name) {
    // Built by the first call; the language makes other threads that arrive meanwhile wait until
    // it is done.
    static const std::map<std::string_view, Geometry> presets = built();
    const auto found = presets.find(name);
    return found == presets.end() ? nullptr : &found->second;
}

// None for an unknown preset and for an adjustment the preset does not have. The stars answer for
// "hf" and "vf" too: star5 gives 105146 for "hf".
std::optional<double> preset_default(std::string_view name, std::string_view adjustment) {
    const Geometry* geometry = preset_geometry(name);
    if (!geometry) return std::nullopt;
    for (const auto& [named, formula] : geometry->adjustments) {
        // The 4 skips "val ", which both `named` and `star_geometry` put before the number; a
        // default written as any other formula would not read here.
        if (named == adjustment) return text::parse_decimal(std::string_view(formula).substr(4));
    }
    return std::nullopt;
}

}  // namespace brivane::interop::draw
