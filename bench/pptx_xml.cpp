// Parsing a 20 MiB slide: the guarded parse (size check, nesting scan, document
// type check) against pugixml's own load of the same text with the same options.

#include <string>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "brivane-interop/src/pptx/xml/parse.hpp"

namespace {

using namespace brivane::interop;

// Shapes as a presentation writes them: nested properties, attributes with
// namespace prefixes, text runs, a picture reference.
std::string slide_text(std::size_t min_bytes) {
    std::string text = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       R"(<p:sld xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
                       R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
                       R"(xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main">)"
                       "\n<p:cSld><p:spTree>";
    // The length is tested before each shape and picture pair, so the result is at least min_bytes
    // long and overshoots by less than one pair plus the closing tags.
    for (int id = 2; text.size() < min_bytes; ++id) {
        const std::string n = std::to_string(id);
        // The text covers cases that cost a parser work: entities to decode, a run holding only a
        // space, non-ASCII letters, and a bare ">" inside an attribute value, which is legal there
        // and does not end the tag.
        text += "\n<p:sp><p:nvSpPr><p:cNvPr id=\"" + n + "\" name=\"Text " + n +
                "\"/><p:cNvSpPr txBox=\"1\"/><p:nvPr/></p:nvSpPr>"
                "<p:spPr><a:xfrm rot=\"5400000\"><a:off x=\"838200\" y=\"365125\"/><a:ext cx=\"10515600\" "
                "cy=\"1325563\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>"
                "<a:solidFill><a:srgbClr val=\"0F62FE\"><a:alpha val=\"80000\"/></a:srgbClr></a:solidFill></p:spPr>"
                "<p:txBody><a:bodyPr wrap=\"square\"/><a:lstStyle/><a:p><a:pPr algn=\"ctr\"/>"
                "<a:r><a:rPr lang=\"fr-FR\" sz=\"2400\" b=\"1\"/><a:t>Chiffre d&apos;affaires &amp; marge</a:t></a:r>"
                "<a:r><a:rPr lang=\"fr-FR\" sz=\"2400\"/><a:t> </a:t></a:r>"
                "<a:r><a:rPr lang=\"fr-FR\" sz=\"2400\"/><a:t>en hausse de 12 % sur l’année</a:t></a:r></a:p>"
                "</p:txBody></p:sp>"
                "\n<p:pic><p:nvPicPr><p:cNvPr id=\"" + n + "0\" name=\"Picture\" descr=\"a > b\"/><p:cNvPicPr/>"
                "<p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed=\"rId" + n + "\"/><a:stretch><a:fillRect/>"
                "</a:stretch></p:blipFill><p:spPr><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>";
    }
    text += "</p:spTree></p:cSld></p:sld>";
    return text;
}

// Built once during start-up, before any benchmark runs, so generating the text is not timed. Both
// benchmarks read this same string.
const std::string slide = slide_text(std::size_t(20) << 20);

void BM_GuardedParse(benchmark::State& state) {
    for (auto _ : state) {
        // The 32 MiB given here lies above the 20 MiB or so of text. The document is created and
        // destroyed inside the loop, so freeing it is timed too.
        auto document = xml::parse("slide.xml", slide, std::size_t(32) << 20);
        // Records the error without leaving the function; the loop ends at its next check.
        if (!document) state.SkipWithError(document.error().display().c_str());
        benchmark::DoNotOptimize(document);
    }
    // Turns the time into a throughput, which can be compared directly with the other benchmark's.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(slide.size()));
}
BENCHMARK(BM_GuardedParse)->Unit(benchmark::kMillisecond);

void BM_PugixmlLoadBuffer(benchmark::State& state) {
    // By default pugixml drops text made only of whitespace and skips the document type. The added
    // flags keep both, so the run holding a single space survives.
    constexpr unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype;
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer works on its own copy of the text, so the shared string stays intact for the
        // next pass.
        if (!document.load_buffer(slide.data(), slide.size(), options, pugi::encoding_utf8)) {
            state.SkipWithError("not parsed");
        }
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(slide.size()));
}
BENCHMARK(BM_PugixmlLoadBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
