#include "brivane-render/src/scene/text_context.hpp"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "brivane-core/src/stop.hpp"

namespace brivane::render {
namespace {

constexpr std::string_view fonts_folder = "assets/fonts/";

// The program's own rules, added to the system's configuration in memory (the
// user's files are never touched).
// - The generic sans-serif family means Inter, the theme's text family, so
//   that chart labels and fallbacks match slide text. The system's own
//   preferences for sans-serif are weak; a strong Inter comes before them, and
//   a named family before it still wins.
// - The interface family "system-ui" means Inter: "prepend_first" puts it
//   before every family the system's aliases prefer (an alias would put it
//   after Cantarell wherever that is installed).
constexpr const char* font_rules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>sans-serif</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Inter</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>system-ui</string></test>
    <edit name="family" mode="prepend_first" binding="strong"><string>Inter</string></edit>
  </match>
</fontconfig>
)";

FontBytes read_file(const char* path) {
    std::FILE* file = std::fopen(path, "rbe");
    if (file == nullptr) return nullptr;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> chunk(1 << 16);
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(n));
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return nullptr;
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// System font files are read once for the whole process and shared by every
// context and every run drawn from them.
FontBytes system_font_bytes(const char* path) {
    static std::mutex mutex;
    static std::unordered_map<std::string, FontBytes> files;
    const std::lock_guard lock(mutex);
    if (const auto it = files.find(path); it != files.end()) return it->second;
    FontBytes bytes = read_file(path);
    if (bytes) files.emplace(path, bytes);
    return bytes;
}

PangoFcFontMap* fc_map(PangoFontMap* map) { return PANGO_FC_FONT_MAP(map); }

struct PatternRelease {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

}  // namespace

bool is_font_asset(std::string_view name) {
    if (name.size() <= 12 || !name.starts_with(fonts_folder)) return false;
    const std::string_view rest = name.substr(fonts_folder.size());
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos || rest.size() - dot - 1 != 3) return false;
    std::string extension(rest.substr(dot + 1));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return extension == "ttf" || extension == "otf";
}

TextContext TextContext::make() {
    TextContext cx;
    // The rules go in before the fonts are scanned and before the layout
    // engine sees the configuration.
    cx.config_.reset(FcInitLoadConfig());
    if (!cx.config_) stop("fontconfig could not load its configuration");
    if (!FcConfigParseAndLoadFromMemory(cx.config_.get(), reinterpret_cast<const FcChar8*>(font_rules), FcTrue) ||
        !FcConfigBuildFonts(cx.config_.get())) {
        stop("fontconfig could not load its configuration");
    }
    cx.font_map_.reset(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    if (!cx.font_map_) stop("Pango has no FreeType font map");
    pango_fc_font_map_set_config(fc_map(cx.font_map_.get()), cx.config_.get());
    cx.context_.reset(pango_font_map_create_context(cx.font_map_.get()));

    // Glyphs are placed exactly as the font designs them, at any scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(cx.context_.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(cx.context_.get(), FALSE);
    return cx;
}

TextContext::~TextContext() {
    // Some Pango versions never drop the reference the font map takes on its
    // configuration: take it back before the map goes.
    if (!font_map_) return;
    settle_font_thread();
    pango_fc_font_map_set_config(fc_map(font_map_.get()), nullptr);
}

TextContext& TextContext::operator=(TextContext&& other) noexcept {
    if (this != &other) {
        // The old state goes as a destroyed context's does, in its order.
        const TextContext released(std::move(*this));
        files_ = std::move(other.files_);
        config_ = std::move(other.config_);
        font_map_ = std::move(other.font_map_);
        context_ = std::move(other.context_);
        settled_ = std::move(other.settled_);
    }
    return *this;
}

// Pango matches and sorts a font map's fonts on a thread of the map's own, one
// request after another, and that thread may drop the last reference to a set
// of matched fonts, which edits the map's caches: a race with a cache clear on
// this thread. The fonts of a family nobody asked for before are sorted after
// everything asked before them, so waiting for that sort waits for the rest.
void TextContext::settle_font_thread() {
    static std::atomic<std::uint64_t> next_family{0};
    char family[40] = "brivane-settle-";
    const std::size_t prefix = std::char_traits<char>::length(family);
    *std::to_chars(family + prefix, family + sizeof family - 1, next_family++).ptr = '\0';

    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, family);
    pango_font_description_set_absolute_size(description, PANGO_SCALE);
    PangoFontset* fontset =
        pango_font_map_load_fontset(font_map_.get(), context_.get(), description, pango_language_get_default());
    pango_font_description_free(description);
    if (fontset == nullptr) return;
    // The second font comes from the sort: asking for it waits for the sort.
    int fonts = 0;
    pango_fontset_foreach(
        fontset, [](PangoFontset*, PangoFont*, gpointer seen) -> gboolean { return ++*static_cast<int*>(seen) >= 2; },
        &fonts);
    settled_.reset(fontset);
}

void TextContext::register_bundle_fonts(const bundle::AssetStore& store) {
    settle_font_thread();
    PangoFcFontMap* map = fc_map(font_map_.get());
    FcConfigAppFontClear(config_.get());
    pango_fc_font_map_config_changed(map);
    files_.clear();
    for (const auto& [name, bytes] : store.entries()) {
        if (!is_font_asset(name)) continue;
        const FontFile* file = files_.add(bytes);
        if (file == nullptr) continue;
        // False when fontconfig finds no face in the data: not an error.
        if (!FcConfigAppFontAddFile(config_.get(), reinterpret_cast<const FcChar8*>(file->path.c_str()))) {
            files_.drop_last();
        }
    }
    if (!files_.files().empty()) pango_fc_font_map_config_changed(map);
}

std::vector<std::string> TextContext::family_names() const {
    std::vector<std::string> names;
    const Pattern all(FcPatternCreate());
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config_.get(), all.get(), family);
    FcObjectSetDestroy(family);
    if (fonts == nullptr) return names;
    names.reserve(std::size_t(fonts->nfont));
    for (int i = 0; i < fonts->nfont; ++i) {
        // A font's first family is its own name; the others are localised or
        // style-qualified forms ("Inter Medium").
        FcChar8* name = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch) {
            names.emplace_back(reinterpret_cast<const char*>(name));
        }
    }
    FcFontSetDestroy(fonts);
    return names;
}

std::optional<std::string> TextContext::first_family_of(std::string_view generic) const {
    // Built field by field: FcNameParse would read "system-ui" as the family
    // "system" with the size "-ui".
    const Pattern pattern(FcPatternCreate());
    const std::string name(generic);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern)) return std::nullopt;
    FcChar8* first = nullptr;
    if (FcPatternGetString(pattern.get(), FC_FAMILY, 0, &first) != FcResultMatch) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(first));
}

std::string TextContext::drawn_family(std::string_view family) const {
    // The pattern a layout's font stack gives, matched as the layout engine
    // matches it: its best font is the first one it draws with.
    const Pattern pattern(FcPatternCreate());
    for (const std::string& name : {std::string(family), std::string("sans-serif")}) {
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    }
    if (!FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern)) return {};
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config_.get(), pattern.get(), &result));
    FcChar8* name = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &name) != FcResultMatch) return {};
    return std::string(reinterpret_cast<const char*>(name));
}

FontBytes TextContext::font_bytes(const char* path) const {
    if (FontBytes registered = files_.bytes_of(path)) return registered;
    return system_font_bytes(path);
}

thread_local TextContextCell TEXT_CX;

TextContextCell::Borrow TextContextCell::borrow() {
    if (borrowed_) stop("TEXT_CX is already borrowed on this thread");
    if (!context_) context_.emplace(TextContext::make());
    borrowed_ = true;
    return Borrow(*this);
}

void register_thread_bundle_fonts(const bundle::AssetStore& store) {
    const TextContextCell::Borrow cx = TEXT_CX.borrow();
    cx->register_bundle_fonts(store);
}

}  // namespace brivane::render
