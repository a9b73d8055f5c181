// Importing a large presentation from bytes in memory. Case peer_450 has the shape
// of the stress deck a popular JavaScript writer produces: 450 widescreen slides,
// each with its background, a bold title and a body in Inter, a rounded rectangle
// with an outline, a translucent rotated ellipse, its own copy of a 640 × 360 PNG
// and notes on every third slide. Our encoder packs those smooth gradients tightly,
// so the media weigh far less than the writer's own copies (counter media_MB).
//
// Case dense_500x20 has 500 slides of 20 elements over 20 shared media parts;
// hostile_placeholders a slide of 30 000 shapes inheriting their geometry from a
// 20 MiB layout of 30 000 placeholders that 500 more slides share; corpus imports
// every presentation of the test corpus once per iteration.
//
// Reports the peak resident memory of the whole run as a counter (MiB).

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "brivane-app/src/stress.hpp"
#include "brivane-core/src/zip/archive_writer.hpp"
#include "brivane-interop/src/pptx/read/import.hpp"

namespace {

using namespace brivane;

constexpr int peer_slides = 450;

const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const std::string namespaces = R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
                               R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
                               R"( xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")";
const std::string rel_base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct Rel {
    std::string id, type, target;
};

std::string rels(const std::vector<Rel>& list) {
    std::string out = declaration + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const Rel& rel : list) {
        out += R"(<Relationship Id=")" + rel.id + R"(" Type=")" + rel_base + rel.type + R"(" Target=")" + rel.target + R"("/>)";
    }
    return out + "</Relationships>";
}

std::string xfrm(long x, long y, long cx, long cy, long rot = 0) {
    return "<a:xfrm" + (rot ? R"( rot=")" + std::to_string(rot) + '"' : std::string()) + R"(><a:off x=")" +
           std::to_string(x) + R"(" y=")" + std::to_string(y) + R"("/><a:ext cx=")" + std::to_string(cx) +
           R"(" cy=")" + std::to_string(cy) + R"("/></a:xfrm>)";
}

std::string text_shape(int id, const std::string& name, const std::string& geometry, const std::string& text,
                       int size, bool bold) {
    return R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::to_string(id) + R"(" name=")" + name +
           R"("/><p:cNvSpPr txBox="1"/><p:nvPr/></p:nvSpPr><p:spPr>)" + geometry +
           R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/></p:spPr><p:txBody><a:bodyPr wrap="square"/>)"
           R"(<a:lstStyle/><a:p><a:r><a:rPr lang="fr-FR" sz=")" +
           std::to_string(size) + (bold ? R"(" b="1")" : R"(")") +
           R"( dirty="0"><a:solidFill><a:srgbClr val="181B29"/></a:solidFill><a:latin typeface="Inter"/></a:rPr><a:t>)" +
           text + "</a:t></a:r></a:p></p:txBody></p:sp>";
}

std::string slide_xml(int i) {
    const std::string n = std::to_string(i + 1);
    const std::string background = i % 4 == 3 ? "FFFFFF" : "F5F2EA";
    std::string tree =
        R"(<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>)" +
        text_shape(2, "Titre " + n, xfrm(457200, 342900, 11277600, 609600),
                   "Slide " + n + " : jalon " + n + " du récit de charge", 2200, true) +
        text_shape(3, "Corps " + n, xfrm(457200, 1028700, 6400800, 838200),
                   "Chaque slide porte deux textes, deux formes et une photo.", 1200, false) +
        R"(<p:sp><p:nvSpPr><p:cNvPr id="4" name="Cadre"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>)" +
        xfrm(457200, 2895600, 4267200, 2286000) +
        R"(<a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="val 5000"/></a:avLst></a:prstGeom>)"
        R"(<a:solidFill><a:srgbClr val="FFFFFF"/></a:solidFill><a:ln w="12700"><a:solidFill><a:srgbClr val="0F62FE"/>)"
        R"(</a:solidFill></a:ln></p:spPr></p:sp>)"
        R"(<p:sp><p:nvSpPr><p:cNvPr id="5" name="Pastille"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>)" +
        xfrm(5791200, 3048000, 1981200, 1981200, long(7 * i % 60) * 60000) +
        R"(<a:prstGeom prst="ellipse"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val="0F62FE">)"
        R"(<a:alpha val="85000"/></a:srgbClr></a:solidFill><a:ln><a:noFill/></a:ln></p:spPr></p:sp>)"
        R"(<p:pic><p:nvPicPr><p:cNvPr id="6" name="Photo"/><p:cNvPicPr><a:picLocks noChangeAspect="1"/></p:cNvPicPr>)"
        R"(<p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed="rId2"/><a:stretch><a:fillRect/></a:stretch></p:blipFill>)"
        R"(<p:spPr>)" +
        xfrm(8534400, 2895600, 3048000, 1714500) + R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:pic>)";
    return declaration + "<p:sld" + namespaces + R"(><p:cSld><p:bg><p:bgPr><a:solidFill><a:srgbClr val=")" +
           background + R"("/></a:solidFill><a:effectLst/></p:bgPr></p:bg><p:spTree>)" + tree +
           R"(</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>)";
}

std::string notes_xml(int i) {
    return declaration + "<p:notes" + namespaces +
           R"(><p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>)"
           R"(<p:grpSpPr/><p:sp><p:nvSpPr><p:cNvPr id="2" name="Notes"/><p:cNvSpPr/><p:nvPr><p:ph type="body" idx="1"/>)"
           R"(</p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:rPr lang="fr-FR"/>)"
           R"(<a:t>Notes de la slide )" +
           std::to_string(i + 1) +
           R"( : insister sur la charge du chemin de fer.</a:t></a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld></p:notes>)";
}

struct Generated {
    std::vector<std::uint8_t> bytes;
    std::size_t media_bytes = 0;
};

// The parts of a presentation whose slides all use one layout, on a master and a
// theme of their own: each slide part with its relationships (the layout as rId1),
// the media parts and the layout's shape tree.
struct Parts {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> media;
    int slides = 0;
    std::string layout_tree;

    void add_slide(const std::string& xml, std::vector<Rel> relationships) {
        const std::string n = std::to_string(++slides);
        relationships.insert(relationships.begin(), {"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"});
        texts.emplace_back("ppt/slides/slide" + n + ".xml", xml);
        texts.emplace_back("ppt/slides/_rels/slide" + n + ".xml.rels", rels(relationships));
    }
};

const std::string empty_tree_start =
    R"(<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>)";

std::string slide_with_tree(const std::string& tree) {
    return declaration + "<p:sld" + namespaces + "><p:cSld><p:spTree>" + empty_tree_start + tree +
           R"(</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>)";
}

Generated package_of(Parts parts) {
    std::vector<std::pair<std::string, std::string>>& texts = parts.texts;
    texts.emplace_back("[Content_Types].xml",
                       declaration + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                                     R"(<Default Extension="png" ContentType="image/png"/>)"
                                     R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                                     R"(<Default Extension="xml" ContentType="application/xml"/></Types>)");
    texts.emplace_back("_rels/.rels", rels({{"rId1", "officeDocument", "ppt/presentation.xml"}}));
    std::string list;
    std::vector<Rel> presentation_rels = {{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"}};
    for (int i = 0; i < parts.slides; ++i) {
        const std::string n = std::to_string(i + 1), id = "rId" + std::to_string(i + 2);
        list += R"(<p:sldId id=")" + std::to_string(256 + i) + R"(" r:id=")" + id + R"("/>)";
        presentation_rels.push_back({id, "slide", "slides/slide" + n + ".xml"});
    }
    texts.emplace_back("ppt/presentation.xml",
                       declaration + "<p:presentation" + namespaces +
                           R"(><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst><p:sldIdLst>)" +
                           list + R"(</p:sldIdLst><p:sldSz cx="12192000" cy="6858000"/><p:notesSz cx="6858000" cy="9144000"/></p:presentation>)");
    texts.emplace_back("ppt/_rels/presentation.xml.rels", rels(presentation_rels));
    const auto sheet_tree = [](const std::string& tree) {
        return "<p:cSld><p:spTree>" + empty_tree_start + tree + "</p:spTree></p:cSld>";
    };
    texts.emplace_back("ppt/slideMasters/slideMaster1.xml",
                       declaration + "<p:sldMaster" + namespaces + ">" + sheet_tree("") +
                           R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2"/></p:sldMaster>)");
    texts.emplace_back("ppt/slideMasters/_rels/slideMaster1.xml.rels",
                       rels({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}, {"rId2", "theme", "../theme/theme1.xml"}}));
    texts.emplace_back("ppt/slideLayouts/slideLayout1.xml",
                       declaration + "<p:sldLayout" + namespaces + ">" + sheet_tree(parts.layout_tree) + "</p:sldLayout>");
    texts.emplace_back("ppt/slideLayouts/_rels/slideLayout1.xml.rels",
                       rels({{"rId1", "slideMaster", "../slideMasters/slideMaster1.xml"}}));
    texts.emplace_back("ppt/theme/theme1.xml",
                       declaration + R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office">)"
                                     R"(<a:themeElements><a:clrScheme name="Office"><a:dk1><a:srgbClr val="181B29"/></a:dk1>)"
                                     R"(<a:lt1><a:srgbClr val="F5F2EA"/></a:lt1><a:dk2><a:srgbClr val="181B29"/></a:dk2>)"
                                     R"(<a:lt2><a:srgbClr val="FFFFFF"/></a:lt2><a:accent1><a:srgbClr val="0F62FE"/></a:accent1>)"
                                     R"(</a:clrScheme><a:fontScheme name="Office"><a:majorFont><a:latin typeface="Inter"/></a:majorFont>)"
                                     R"(<a:minorFont><a:latin typeface="Inter"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>)");

    std::vector<zip::ArchiveEntry> entries;
    for (const auto& [name, text] : texts) {
        entries.push_back({name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}});
    }
    std::size_t media_bytes = 0;
    for (const auto& [name, bytes] : parts.media) {
        entries.push_back({name, bytes});
        media_bytes += bytes.size();
    }
    auto archive = zip::write_archive(entries, {});
    if (!archive) std::abort();
    return {std::move(*archive), media_bytes};
}

Generated peer_package(int slides) {
    Parts parts;
    for (int i = 0; i < slides; ++i) {
        const std::string n = std::to_string(i + 1);
        std::vector<Rel> slide_rels = {{"rId2", "image", "../media/image" + n + ".png"}};
        if (i % 3 == 0) {
            slide_rels.push_back({"rId3", "notesSlide", "../notesSlides/notesSlide" + n + ".xml"});
            parts.texts.emplace_back("ppt/notesSlides/notesSlide" + n + ".xml", notes_xml(i));
        }
        parts.add_slide(slide_xml(i), std::move(slide_rels));
        parts.media.emplace_back("ppt/media/image" + n + ".png", app::stress::image_png(std::uint32_t(i % 9)));
    }
    return package_of(std::move(parts));
}

// Bytes that do not compress, behind a PNG signature: the import copies media
// undecoded, so they stand for photos.
std::vector<std::uint8_t> noise_png(std::size_t size, std::uint64_t seed) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    while (out.size() < size) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        out.push_back(std::uint8_t(state >> 24));
    }
    return out;
}

// 500 slides of 20 elements each: 10 text boxes, 9 filled shapes with outlines and
// one picture out of 20 media parts of 175 KB.
Generated dense_package() {
    constexpr int slides = 500, media_parts = 20;
    Parts parts;
    for (int k = 0; k < media_parts; ++k) {
        parts.media.emplace_back("ppt/media/photo" + std::to_string(k + 1) + ".png", noise_png(175'000, k));
    }
    static constexpr const char* presets[] = {"rect", "roundRect", "ellipse", "triangle", "rightArrow", "star5"};
    for (int i = 0; i < slides; ++i) {
        std::string tree;
        int id = 2;
        for (int t = 0; t < 10; ++t, ++id) {
            tree += text_shape(id, "Texte " + std::to_string(t), xfrm(457200, 342900 + t * 400000, 5486400, 381000),
                               "Point " + std::to_string(t) + " de la diapositive " + std::to_string(i + 1), 1800,
                               t == 0);
        }
        for (int s = 0; s < 9; ++s, ++id) {
            tree += R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::to_string(id) + R"(" name="Forme"/><p:cNvSpPr/><p:nvPr/>)"
                    R"(</p:nvSpPr><p:spPr>)" +
                    xfrm(6096000 + s * 600000, 1000000 + s * 500000, 1200000, 900000, s * 600000) +
                    R"(<a:prstGeom prst=")" + presets[s % 6] +
                    R"("><a:avLst/></a:prstGeom><a:solidFill><a:schemeClr val="accent1"><a:alpha val="60000"/>)"
                    R"(</a:schemeClr></a:solidFill><a:ln w="19050"><a:solidFill><a:srgbClr val="181B29"/></a:solidFill>)"
                    R"(</a:ln></p:spPr></p:sp>)";
        }
        tree += R"(<p:pic><p:nvPicPr><p:cNvPr id=")" + std::to_string(id) +
                R"(" name="Photo"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed="rId2"/></p:blipFill>)"
                R"(<p:spPr>)" +
                xfrm(8534400, 4895600, 3048000, 1714500) + R"(</p:spPr></p:pic>)";
        parts.add_slide(slide_with_tree(tree),
                        {{"rId2", "image", "../media/photo" + std::to_string(i % media_parts + 1) + ".png"}});
    }
    return package_of(std::move(parts));
}

// A layout of 30 000 placeholders padded to 20 MiB, one slide of 30 000 shapes
// without geometry inheriting from it, and 500 more slides on the same layout. A
// rescan of the layout per shape would visit it 30 000 times.
Generated hostile_package() {
    constexpr int placeholders = 30'000, slides = 500;
    constexpr std::size_t layout_bytes = std::size_t(20) << 20;
    static constexpr const char* types[] = {"title", "body", "pic", "dt", "ftr", "sldNum"};
    const auto ph = [](int k) {
        std::string out = "<p:ph";
        if (k % 3 != 0) out += R"( type=")" + std::string(types[k % 6]) + '"';
        if (k % 4 != 0) out += R"( idx=")" + std::to_string(k % 997) + '"';
        return out + "/>";
    };
    const auto placeholder = [&](int k, const std::string& geometry, const std::string& padding) {
        return R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::to_string(k + 2) + R"(" name="Espace )" + padding +
               R"("/><p:cNvSpPr/><p:nvPr>)" + ph(k) + "</p:nvPr></p:nvSpPr><p:spPr>" + geometry + "</p:spPr></p:sp>";
    };
    Parts parts;
    std::string probe = placeholder(0, xfrm(0, 0, 1, 1), "");
    const std::string padding(layout_bytes / placeholders - probe.size(), 'x');
    for (int k = 0; k < placeholders; ++k) {
        parts.layout_tree += placeholder(k, xfrm(k * 100, k * 50, 914400, 457200), padding);
    }
    std::string bare;
    for (int k = 0; k < placeholders; ++k) bare += placeholder(k * 7 + 1, "", "");
    parts.add_slide(slide_with_tree(bare), {});
    for (int i = 0; i < slides; ++i) {
        parts.add_slide(slide_with_tree(text_shape(2, "Titre", xfrm(457200, 342900, 11277600, 609600),
                                                   "Diapositive " + std::to_string(i + 2), 2800, true)),
                        {});
    }
    return package_of(std::move(parts));
}

// Imports `package` once per iteration; reports its sizes and the peak resident
// memory of the whole run.
void run_import(benchmark::State& state, const Generated& package, std::size_t slides, std::size_t elements) {
    for (auto _ : state) {
        auto imported = interop::read::pptx_to_deck(package.bytes);
        if (!imported || imported->deck.slides.size() != slides) std::abort();
        std::size_t made = 0;
        for (const model::Slide& slide : imported->deck.slides) made += slide.elements.size();
        if (made != elements) std::abort();
        benchmark::DoNotOptimize(imported);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["package_MB"] = double(package.bytes.size()) / 1e6;
    state.counters["media_MB"] = double(package.media_bytes) / 1e6;
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
}

void peer_450(benchmark::State& state) {
    // Two texts, two shapes and a picture per slide.
    run_import(state, peer_package(peer_slides), peer_slides, 5 * peer_slides);
}
BENCHMARK(peer_450)->Unit(benchmark::kMillisecond);

void dense_500x20(benchmark::State& state) { run_import(state, dense_package(), 500, 500 * 20); }
BENCHMARK(dense_500x20)->Unit(benchmark::kMillisecond);

void hostile_placeholders(benchmark::State& state) {
    // Each bare shape inherits and shows as an empty shape; each title is one text.
    run_import(state, hostile_package(), 501, 30'000 + 500);
}
BENCHMARK(hostile_placeholders)->Unit(benchmark::kMillisecond);

// Every presentation of the test corpus, when the corpus is there.
void corpus(benchmark::State& state) {
    std::vector<std::vector<std::uint8_t>> files;
    const std::filesystem::path folder = std::filesystem::path(BRIVANE_CORPUS_DIR) / "pptx";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".pptx") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (files.empty()) {
        state.SkipWithError("no corpus");
        return;
    }
    for (auto _ : state) {
        for (const std::vector<std::uint8_t>& file : files) {
            benchmark::DoNotOptimize(interop::read::pptx_to_deck(file));
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["files"] = double(files.size());
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(corpus)->Unit(benchmark::kMillisecond);

}  // namespace
