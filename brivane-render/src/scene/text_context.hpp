#pragma once
// The text engine's state: a font collection (the system's fonts and the
// current document's) and a reused layout context.

#include <fontconfig/fontconfig.h>
#include <pango/pango.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brivane-core/src/bundle/asset_store.hpp"
#include "brivane-render/src/scene/font_collection.hpp"
#include "brivane-render/src/scene/font_files.hpp"

namespace brivane::render {

// Whether a document asset is a font: a name under "assets/fonts/" whose last
// "." is followed by exactly "ttf" or "otf", in any letter case.
bool is_font_asset(std::string_view name);

// A family at one numeric weight (300 light … 700 bold).
struct FamilyWeight {
    std::string family;
    int weight = 400;

    bool operator==(const FamilyWeight&) const = default;
};

// One per thread at a time: the application owns one, each thread that renders
// off screen has its own in TEXT_CX. Fonts registered with one context are not
// seen by another.
class TextContext final : public FontCollection {
public:
    // A context with its own fontconfig configuration (the system's fonts,
    // nothing registered; the generic sans-serif and "system-ui" families
    // mean "Inter" first). Stops the program when fontconfig cannot load any.
    static TextContext make();

    TextContext(TextContext&&) = default;
    TextContext& operator=(TextContext&& other) noexcept;
    ~TextContext() override;

    // Replaces the document fonts with the store's fonts, in name order. Data
    // in which no face is found adds nothing; an empty store leaves the
    // system's fonts only.
    void register_bundle_fonts(const bundle::AssetStore& store);

    // The document fonts registered now, in registration order.
    const std::vector<FontFile>& registered_fonts() const { return files_.files(); }

    // The reused layout context: no hinting, unrounded glyph positions.
    PangoContext* pango() const { return context_.get(); }

    // The system's fonts and the registered ones, from the configuration
    // itself: the layout engine's own list adds generic names.
    std::vector<std::string> family_names() const override;
    std::optional<std::string> first_family_of(std::string_view generic) const override;
    // The family a text asking for `family`, then the generic sans-serif, is
    // drawn in, as the configuration matches them: `family` itself where a face
    // of it is installed or registered, the face of the same metrics the
    // system's aliases put in its place, else the fallback. Empty when nothing
    // matches.
    std::string drawn_family(std::string_view family) const;

    // The family name that reaches the installed faces of `family` at `weight`
    // (300 light … 700 bold) alone, upright and italic: the legacy name a font
    // gives a weight besides regular and bold ("Inter" at 600 gives "Inter
    // Semi Bold"), or `family` itself when it holds nothing else. What a
    // program that knows a family and a bold flag only is given to reach that
    // weight. None when no face of the family has exactly that weight, or no
    // name reaches it alone.
    std::optional<std::string> named_face(std::string_view family, int weight) const;
    // What named_face gives `name` for: the family and weight (300 light …
    // 700 bold) whose faces `name` reaches alone ("Inter Semi Bold", as
    // fontconfig compares names, gives "Inter" at 600). None for a name that is
    // a family of its own ("Inter"), unknown, or whose faces differ in weight.
    std::optional<FamilyWeight> family_of_named_face(std::string_view name) const;

    // The bytes of a font file the collection named: a registered font's
    // bytes as registered, a system file read once for the whole process.
    // Null when the file cannot be read.
    FontBytes font_bytes(const char* path) const;

private:
    struct ConfigRelease {
        void operator()(FcConfig* c) const { FcConfigDestroy(c); }
    };
    struct ObjectRelease {
        void operator()(void* object) const { g_object_unref(object); }
    };

    TextContext() = default;

    // Waits until the font map's matching thread has done all it was asked,
    // before the map's caches are cleared here.
    void settle_font_thread();

    // Declared first, destroyed last: the libraries let go of the files before
    // they are removed.
    FontFiles files_;
    std::unique_ptr<FcConfig, ConfigRelease> config_;
    std::unique_ptr<PangoFontMap, ObjectRelease> font_map_;
    std::unique_ptr<PangoContext, ObjectRelease> context_;
    // The fontset the last settle waited for, kept until the next one: the
    // matching thread never drops the last reference to it. Destroyed first.
    std::unique_ptr<PangoFontset, ObjectRelease> settled_;
};

// A thread's own text context, made on its first borrow and destroyed with the
// thread, lent to one user at a time.
class TextContextCell {
public:
    // Gives the context back when it goes out of scope.
    class Borrow {
    public:
        explicit Borrow(TextContextCell& cell) : cell_(cell) {}
        Borrow(const Borrow&) = delete;
        Borrow& operator=(const Borrow&) = delete;
        ~Borrow() { cell_.borrowed_ = false; }

        TextContext& operator*() const { return *cell_.context_; }
        TextContext* operator->() const { return &*cell_.context_; }

    private:
        TextContextCell& cell_;
    };

    // A second borrow while one is open is a broken invariant (painting never
    // calls back into rendering, registration never runs during a paint):
    // the program stops with a message.
    Borrow borrow();

private:
    std::optional<TextContext> context_;
    bool borrowed_ = false;
};

// The calling thread's text context, for off-screen rendering.
extern thread_local TextContextCell TEXT_CX;

// register_bundle_fonts on the calling thread's TEXT_CX.
void register_thread_bundle_fonts(const bundle::AssetStore& store);

}  // namespace brivane::render
