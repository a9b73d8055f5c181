// Random edit sessions: commands of every tag with valid and unknown ids, drags
// committed or cancelled, undo, redo and saves, checked against the deck's JSON.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brivane-core/src/history.hpp"
#include "brivane-core/tests/command_test_support.hpp"

namespace brivane::history {
namespace {

using namespace command;
using model::Deck;

class Session {
public:
    explicit Session(std::uint64_t seed) : random_(seed) {}

    void run(int steps) {
        start_json_ = test::deck_json(deck_);
        saved_json_ = start_json_;
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            std::uint64_t roll = below(100);
            if (roll < 60) {
                edit();
            } else if (roll < 70) {
                drag();
            } else if (roll < 82) {
                EXPECT_TRUE(history_.undo(deck_).has_value());
            } else if (roll < 94) {
                EXPECT_TRUE(history_.redo(deck_).has_value());
            } else {
                history_.mark_saved();
                saved_json_ = test::deck_json(deck_);
            }
            if (!history_.is_modified()) {
                ASSERT_EQ(test::deck_json(deck_), saved_json_);
            }
        }
    }

    // Undo everything, back to the start, then redo all of it.
    void unwind_and_replay() {
        const std::string end_json = test::deck_json(deck_);
        int undone = 0;
        for (;;) {
            auto undo = history_.undo(deck_);
            ASSERT_TRUE(undo.has_value()) << "undo " << undone;
            if (!*undo) break;
            ++undone;
        }
        EXPECT_EQ(test::deck_json(deck_), start_json_);
        for (int i = 0; i < undone; ++i) {
            auto redo = history_.redo(deck_);
            ASSERT_TRUE(redo.has_value() && *redo) << "redo " << i;
        }
        EXPECT_EQ(test::deck_json(deck_), end_json);
    }

private:
    std::uint64_t below(std::uint64_t n) { return random_() % n; }
    bool chance(std::uint64_t percent) { return below(100) < percent; }
    double whole(int lo, int hi) { return double(lo + std::int64_t(below(std::uint64_t(hi - lo + 1)))); }

    // Three slides; the first two hold a few elements at whole positions.
    static Deck start_deck() {
        Deck deck = test::fixture_deck();
        model::Slide third = model::Slide::empty(1920, 1080);
        third.id = model::SlideId{model::Ulid{0x0192000000000000ull, 0}};
        deck.slides.push_back(third);
        deck.slides[1].elements.push_back(test::text_element(test::element_id('d'), {5, 6, 7, 8, 0}));
        return deck;
    }

    model::Ulid fresh() { return model::Ulid{0x0193000000000000ull, ++issued_}; }
    model::Ulid unknown() { return model::Ulid{0x0194000000000000ull, below(4)}; }

    model::Transform frame() {
        return {whole(-50, 1900), whole(-50, 1000), whole(1, 500), whole(1, 500), whole(0, 359)};
    }

    model::ElementKind kind() {
        switch (below(3)) {
            case 0: return test::text_element({}, {}).kind;
            case 1:
                return model::KnownElementKind{
                    model::ShapeElement{.shape = model::ShapeKind::from_tag("ellipse"),
                                        .fill = Color{1, 2, 3, 4},
                                        .stroke = model::Stroke{{9, 9, 9, 255}, 2},
                                        .corner_radius = 4}};
            default:
                return model::KnownElementKind{
                    model::ImageElement{.asset = "assets/a" + std::to_string(below(9))}};
        }
    }

    model::Element new_element() {
        model::Element element = test::text_element(model::ElementId{fresh()}, frame());
        element.kind = kind();
        return element;
    }

    model::Slide new_slide() {
        model::Slide slide = model::Slide::empty(1920, 1080);
        slide.id = model::SlideId{fresh()};
        if (chance(50)) slide.elements.push_back(new_element());
        return slide;
    }

    // Mostly a slide of the deck, sometimes one that does not exist.
    model::SlideId slide() {
        if (deck_.slides.empty() || chance(10)) return model::SlideId{unknown()};
        return deck_.slides[below(deck_.slides.size())].id;
    }

    // Mostly an element of `on`, sometimes one of any slide, or one that does not exist.
    model::ElementId element(const model::SlideId& on) {
        std::vector<model::ElementId> own;
        std::vector<model::ElementId> all;
        for (const model::Slide& s : deck_.slides) {
            for (const model::Element& e : s.elements) {
                all.push_back(e.id);
                if (s.id == on) own.push_back(e.id);
            }
        }
        std::uint64_t roll = below(100);
        if (roll < 75 && !own.empty()) return own[below(own.size())];
        if (roll < 90 && !all.empty()) return all[below(all.size())];
        return model::ElementId{unknown()};
    }

    std::uint64_t index(std::size_t length) {
        if (chance(5)) return UINT64_MAX;
        return below(length + 3);
    }

    std::size_t element_count(const model::SlideId& id) {
        for (const model::Slide& s : deck_.slides) {
            if (s.id == id) return s.elements.size();
        }
        return 0;
    }

    Command command() {
        model::SlideId s = slide();
        switch (below(12)) {
            case 0: {
                std::optional<std::uint64_t> at;
                if (chance(70)) at = index(element_count(s));
                return InsertElement{s, new_element(), at};
            }
            case 1: return RemoveElement{s, element(s)};
            case 2: return MoveElement{s, element(s), whole(-40, 40), whole(-40, 40)};
            case 3: return SetTransform{s, element(s), frame()};
            case 4: return SetElementKind{s, element(s), kind()};
            case 5: return ReorderElement{s, element(s), index(element_count(s))};
            case 6: return SetBackground{s, Color::from_word(std::uint32_t(random_()))};
            case 7: return InsertSlide{new_slide(), index(deck_.slides.size())};
            case 8: return RemoveSlide{s};
            case 9: return MoveSlide{s, index(deck_.slides.size())};
            case 10: {
                std::optional<std::string> notes;
                if (chance(60)) notes = "note " + std::to_string(below(100));
                return SetNotes{s, notes};
            }
            default: return SetTitle{"titre " + std::to_string(below(100))};
        }
    }

    void edit() {
        Command next = command();
        const std::string before = test::deck_json(deck_);
        auto inverse = Command::apply(next, deck_);
        if (inverse) {
            history_.push_applied(std::move(*inverse));
        } else {
            EXPECT_EQ(test::deck_json(deck_), before) << "refused tag " << next.index();
        }
    }

    // A pointer drag on one element: several moves, or several resizes, in one
    // transaction that is committed or cancelled.
    void drag() {
        std::vector<std::pair<model::SlideId, model::ElementId>> candidates;
        for (const model::Slide& s : deck_.slides) {
            for (const model::Element& e : s.elements) candidates.emplace_back(s.id, e.id);
        }
        if (candidates.empty()) return;
        auto [s, e] = candidates[below(candidates.size())];
        const std::string before = test::deck_json(deck_);
        const bool moves = chance(50);
        history_.begin_transaction();
        for (std::uint64_t i = 0, n = 2 + below(5); i < n; ++i) {
            Command step = moves ? Command{MoveElement{s, e, whole(-30, 30), whole(-30, 30)}}
                                 : Command{SetTransform{s, e, frame()}};
            auto inverse = Command::apply(step, deck_);
            ASSERT_TRUE(inverse.has_value());
            history_.push_applied(std::move(*inverse));
        }
        if (chance(50)) {
            history_.commit();
        } else {
            EXPECT_FALSE(history_.cancel_transaction(deck_).has_value());
            EXPECT_EQ(test::deck_json(deck_), before);
        }
    }

    std::mt19937_64 random_;
    Deck deck_ = start_deck();
    History history_;
    std::uint64_t issued_ = 0;
    std::string start_json_;
    std::string saved_json_;
};

TEST(HistoryRandom, UndoingEverythingGivesTheStartAndRedoingGivesTheEnd) {
    for (std::uint64_t seed : {1u, 2u, 3u, 7u, 42u, 1234u, 99991u, 20240611u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session session(seed);
        session.run(400);
        session.unwind_and_replay();
    }
}

}  // namespace
}  // namespace brivane::history
