#pragma once
// Chart parts for the import tests, written as DrawingML chart XML, and a printer
// that shows a chart element as its JSON when a comparison fails.

#include <cstddef>
#include <expected>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/chart/chart_element.hpp"
#include "brivane-core/src/json/json_writer.hpp"

namespace brivane::chart {

inline void PrintTo(const ChartElement& chart, std::ostream* out) {
    std::string text;
    json::JsonWriter writer = json::JsonWriter::compact(text);
    writer.begin_object();
    chart.serialize_keys(writer);
    writer.end_object();
    *out << text;
}

template <class Error>
void PrintTo(const std::expected<ChartElement, Error>& chart, std::ostream* out) {
    if (chart) {
        PrintTo(*chart, out);
    } else {
        *out << "error \"" << chart.error() << "\"";
    }
}

}  // namespace brivane::chart

namespace brivane::interop::test::chart_xml {

// A chart part whose plot area holds `plot_area` between its layout and its
// axes, with a legend on the right unless `legend` is false.
inline std::string chart_space_xml(std::string_view plot_area, bool legend = true) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart")"
           R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
           R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
           R"(<c:chart><c:autoTitleDeleted val="0"/><c:plotArea><c:layout/>)" +
           std::string(plot_area) +
           R"(<c:catAx><c:axId val="1"/></c:catAx><c:valAx><c:axId val="2"/></c:valAx></c:plotArea>)" +
           std::string(legend ? R"(<c:legend><c:legendPos val="r"/></c:legend>)" : "") + "</c:chart></c:chartSpace>";
}

// A cache element `tag` ("c:numCache", "c:strLit") of `count` with one pt per text,
// indexed from 0.
inline std::string cache_xml(std::string_view tag, std::size_t count, const std::vector<std::string>& texts) {
    std::string out = "<" + std::string(tag) + R"(><c:ptCount val=")" + std::to_string(count) + R"("/>)";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out += R"(<c:pt idx=")" + std::to_string(i) + R"("><c:v>)" + texts[i] + "</c:v></c:pt>";
    }
    return out + "</" + std::string(tag) + ">";
}

inline std::string num_ref(const std::vector<std::string>& texts) {
    return "<c:numRef><c:f>Feuil1!$B$2</c:f>" + cache_xml("c:numCache", texts.size(), texts) + "</c:numRef>";
}

inline std::string str_ref(const std::vector<std::string>& texts) {
    return "<c:strRef><c:f>Feuil1!$A$2</c:f>" + cache_xml("c:strCache", texts.size(), texts) + "</c:strRef>";
}

// The tx of a series named `label` as a worksheet reference; nothing without a label.
inline std::string tx_xml(const std::optional<std::string>& label) {
    return label ? "<c:tx>" + str_ref({*label}) + "</c:tx>" : "";
}

// A bar, line, pie or doughnut series; no cat element without `cat`.
inline std::string ser_xml(const std::optional<std::string>& label, const std::optional<std::string>& cat,
                           std::string_view val) {
    return R"(<c:ser><c:idx val="0"/><c:order val="0"/>)" + tx_xml(label) + (cat ? "<c:cat>" + *cat + "</c:cat>" : "") +
           "<c:val>" + std::string(val) + "</c:val></c:ser>";
}

inline std::string scatter_ser_xml(const std::optional<std::string>& label, std::string_view x, std::string_view y) {
    return R"(<c:ser><c:idx val="0"/><c:order val="0"/>)" + tx_xml(label) + "<c:xVal>" + std::string(x) +
           "</c:xVal><c:yVal>" + std::string(y) + "</c:yVal></c:ser>";
}

inline const std::string chart_uri = "http://schemas.openxmlformats.org/drawingml/2006/chart";

// A graphicFrame named `name` with `geometry` (a p:xfrm or nothing) around `data`
// (an a:graphicData).
inline std::string frame_xml(std::string_view name, std::string_view geometry, std::string_view data) {
    return R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="4" name=")" + std::string(name) +
           R"("/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>)" + std::string(geometry) + "<a:graphic>" +
           std::string(data) + "</a:graphic></p:graphicFrame>";
}

// The chart reference of a frame, `reference` its attributes (` r:id="rId2"`).
inline std::string chart_data(std::string_view reference) {
    return R"(<a:graphicData uri=")" + chart_uri + R"("><c:chart xmlns:c=")" + chart_uri + R"(")" +
           std::string(reference) + "/></a:graphicData>";
}

// A chart family element ("barChart") holding `head` (barDir, grouping), its series,
// then `tail` (holeSize) and an axis id.
inline std::string family_xml(std::string_view family, std::string_view head, std::string_view series,
                              std::string_view tail = "") {
    return "<c:" + std::string(family) + ">" + std::string(head) + R"(<c:varyColors val="0"/>)" + std::string(series) +
           std::string(tail) + R"(<c:axId val="1"/></c:)" + std::string(family) + ">";
}

}  // namespace brivane::interop::test::chart_xml
