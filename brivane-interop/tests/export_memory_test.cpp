// The export at its edges, in child processes of a program built without
// sanitizers (see CMakeLists.txt): under a capped address space a failed
// allocation is the export's error and the editor's process goes on; a deck
// at the import's entry limit exports and imports again, one slide more is
// refused.

#include <cstdint>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "brivane-core/tests/child_process.hpp"
#include "brivane-interop/src/pptx.hpp"
#include "brivane-interop/src/pptx/package/package.hpp"

namespace brivane::interop {
namespace {

constexpr std::uint64_t export_mib = std::uint64_t(1) << 20;

// The process's address space now, in bytes.
std::uint64_t address_space_now() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
    }
    ADD_FAILURE() << "no VmSize in /proc/self/status";
    return 0;
}

// `count` slides, each a text box of `text_bytes` of prose, with notes when asked.
model::Deck deck_of_texts(std::size_t count, std::size_t text_bytes, bool notes) {
    const std::string sentence = "Les ventes progressent dans toutes les régions depuis trois trimestres. ";
    std::string content;
    while (content.size() + sentence.size() <= text_bytes) content += sentence;
    model::Deck deck = model::Deck::make("Limites");
    deck.slides.clear();
    for (std::size_t i = 0; i < count; ++i) {
        model::Slide slide = model::Slide::empty(1920, 1080);
        model::TextElement text;
        text.content = content;
        text.font_family = "Inter";
        text.font_size = 24;
        slide.elements.push_back(model::Element::make({100, 100, 1700, 800, 0}, std::move(text)));
        if (notes) slide.notes = "Notes " + std::to_string(i + 1);
        deck.slides.push_back(std::move(slide));
    }
    return deck;
}

std::string export_outcome(const model::Deck& deck) {
    auto exported = deck_to_pptx(deck, {}, {});
    return exported ? "exported" : exported.error().display();
}

TEST(ExportUnderACappedAddressSpace, AFailedAllocationIsTheExportsError) {
    // 64 MiB of text, whose XML the room left cannot hold.
    const model::Deck deck = deck_of_texts(16, 4 * export_mib, false);
    const test::ChildRun run =
        test::run_in_child([&] { return export_outcome(deck); }, address_space_now() + 48 * export_mib);
    ASSERT_TRUE(run.exited) << "killed by signal " << run.status;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.text, "cannot write the PowerPoint package: out of memory while writing the package");
}

// 13 fixed parts with the notes master, four per slide with notes: 24 996 slides
// give 99 997 entries, within the import's 100 000; 24 997 give 100 001.
TEST(ExportAtTheImportsLimits, WhatIsWrittenImportsAgain) {
    const model::Deck within = deck_of_texts(24'996, 16, true);
    auto exported = deck_to_pptx(within, {}, {});
    ASSERT_TRUE(exported.has_value()) << exported.error().display();
    auto imported = pptx_to_deck(exported->bytes);
    ASSERT_TRUE(imported.has_value()) << imported.error().display();
    EXPECT_EQ(imported->deck.slides.size(), within.slides.size());

    const model::Deck past = deck_of_texts(24'997, 16, true);
    EXPECT_EQ(export_outcome(past),
              "cannot write the PowerPoint package: would not import again: too many entries: 100001");
}

// A deck of more elements than an import builds is refused before it is written.
TEST(ExportAtTheImportsLimits, MoreElementsThanTheImportBuildsAreRefused) {
    model::Deck deck = deck_of_texts(1, 16, false);
    const model::Element box = deck.slides[0].elements[0];
    deck.slides[0].elements.assign(ImportLimits{}.document.max_elements + 1, box);
    EXPECT_EQ(export_outcome(deck),
              "cannot write the PowerPoint package: would not import again: too many elements: more than 1000000");
}

}  // namespace
}  // namespace brivane::interop
