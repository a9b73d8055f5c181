// Random edit sessions: commands of every tag with valid and unknown ids, slides
// made from the standard templates, drags committed or cancelled, undo, redo and
// saves, checked against the deck's JSON.
//
// Regeneration gives a generated element that comes back a fresh id, so states are
// compared with those ids masked. On bound slides the commands on elements touch
// only free elements and add them on top only, as the editor does: it changes
// generated elements through overrides.

#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/history.hpp"
#include "brivane-core/src/overloaded.hpp"
#include "brivane-core/src/stdlib.hpp"
#include "brivane-core/tests/command_test_support.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::history {
namespace {

using namespace command;
using model::Deck;
using test::deck_json_masked;

// Which elements a command may name. Commands on elements touch no generated
// element of a bound slide; moves touch only elements at whole positions, which a
// move and its inverse give back exactly (a detached element may lie at 506.67).
enum class Reach { Any, Editable, Movable };

class Session {
public:
    explicit Session(std::uint64_t seed) : random_(seed) {}

    void run(int steps) {
        start_json_ = deck_json_masked(deck_);
        saved_json_ = start_json_;
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            std::uint64_t roll = below(100);
            if (roll < 55) {
                edit();
            } else if (roll < 60) {
                templated_slide();
            } else if (roll < 70) {
                drag();
            } else if (roll < 82) {
                EXPECT_TRUE(history_.undo(deck_).has_value());
            } else if (roll < 94) {
                EXPECT_TRUE(history_.redo(deck_).has_value());
            } else {
                history_.mark_saved();
                saved_json_ = deck_json_masked(deck_);
            }
            if (!history_.is_modified()) {
                ASSERT_EQ(deck_json_masked(deck_), saved_json_);
            }
        }
    }

    // Undo everything, back to the start, then redo all of it.
    void unwind_and_replay() {
        const std::string end_json = deck_json_masked(deck_);
        const int undone = test::undo_all(history_, deck_);
        EXPECT_EQ(deck_json_masked(deck_), start_json_);
        test::redo_steps(history_, deck_, undone);
        EXPECT_EQ(deck_json_masked(deck_), end_json);
    }

private:
    std::uint64_t below(std::uint64_t n) { return random_() % n; }
    bool chance(std::uint64_t percent) { return below(100) < percent; }
    double whole(int lo, int hi) { return double(lo + std::int64_t(below(std::uint64_t(hi - lo + 1)))); }

    // Three slides, the first two holding a few elements at whole positions; a slide
    // whose template value is no binding, one bound to a template the store lacks
    // and one bound to a template that fails to regenerate, each holding one element
    // keyed with a name no template generates. The store holds the standard pack and
    // the failing template.
    static Deck start_deck() {
        Deck deck = test::fixture_deck();
        model::Slide third = model::Slide::empty(1920, 1080);
        third.id = model::SlideId{model::Ulid{0x0192000000000000ull, 0}};
        deck.slides.push_back(third);
        deck.slides[1].elements.push_back(test::text_element(test::element_id('d'), {5, 6, 7, 8, 0}));

        const std::pair<std::string, std::string> bindings[] = {{"perso", "absent"}, {"test", "bad"}};
        std::vector<model::Slide> odd = {test::slide_with_unknown_template()};
        for (const auto& [pack, id] : bindings) {
            odd.push_back(model::Slide::empty(1920, 1080));
            odd.back().template_ = tmpl::SlideTemplate{tmpl::TemplateBinding{pack, id, {}, {}}};
        }
        for (std::size_t i = 0; i < odd.size(); ++i) {
            odd[i].id = model::SlideId{model::Ulid{0x0192000000000000ull, i + 1}};
            odd[i].elements.push_back(test::text_element(test::element_id(char('e' + i)), {1, 2, 3, 4, 0}));
            odd[i].elements.back().template_key = "ancien";
            deck.slides.push_back(odd[i]);
        }

        for (tmpl::Template& t : stdlib::standard_templates()) {
            deck.templates.insert(stdlib::standard_pack, std::move(t));
        }
        tmpl::Template bad = test::make_template(
            "{}", test::cat(test::text_item("double", "A"), ",", test::text_item("double", "B")));
        bad.id = "bad";
        deck.templates.insert("test", std::move(bad));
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

    // Mostly an element of `on`, sometimes one of any slide, or one that does not
    // exist; of those existing, only the ones within `reach`.
    model::ElementId element(const model::SlideId& on, Reach reach = Reach::Editable) {
        std::vector<model::ElementId> own;
        std::vector<model::ElementId> all;
        for (const model::Slide& s : deck_.slides) {
            for (const model::Element& e : s.elements) {
                if (!reaches(reach, s, e)) continue;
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

    const model::Slide* find(const model::SlideId& id) const {
        for (const model::Slide& s : deck_.slides) {
            if (s.id == id) return &s;
        }
        return nullptr;
    }

    std::size_t element_count(const model::SlideId& id) const {
        const model::Slide* s = find(id);
        return s ? s->elements.size() : 0;
    }

    static bool is_bound(const model::Slide& s) { return s.binding() != nullptr; }
    bool is_bound(const model::SlideId& id) const {
        const model::Slide* s = find(id);
        return s && is_bound(*s);
    }

    static bool reaches(Reach reach, const model::Slide& s, const model::Element& e) {
        const bool editable = !is_bound(s) || !e.template_key;
        switch (reach) {
            case Reach::Any: return true;
            case Reach::Editable: return editable;
            case Reach::Movable:
                return editable && e.transform.x == std::floor(e.transform.x) &&
                       e.transform.y == std::floor(e.transform.y);
        }
        return false;
    }

    // A position in the element list of `s`; on a bound slide the end or past it.
    std::uint64_t element_index(const model::SlideId& s) {
        if (is_bound(s)) return chance(20) ? UINT64_MAX : element_count(s) + below(3);
        return index(element_count(s));
    }

    // Mostly a bound slide, when there is one.
    model::SlideId bound_slide() {
        std::vector<model::SlideId> bound;
        for (const model::Slide& s : deck_.slides) {
            if (is_bound(s)) bound.push_back(s.id);
        }
        if (bound.empty() || chance(15)) return slide();
        return bound[below(bound.size())];
    }

    Command command() {
        // The commands that change slot values and overrides come twice as often.
        std::uint64_t tag = below(24);
        if (tag >= 20) tag -= 8;
        model::SlideId s = tag >= 12 && tag <= 16 ? bound_slide() : slide();
        switch (tag) {
            case 0: {
                std::optional<std::uint64_t> at;
                if (chance(70)) at = element_index(s);
                return InsertElement{s, new_element(), at};
            }
            case 1: return RemoveElement{s, element(s)};
            case 2: return MoveElement{s, element(s, Reach::Movable), whole(-40, 40), whole(-40, 40)};
            case 3: return SetTransform{s, element(s), frame()};
            case 4: return SetElementKind{s, element(s), kind()};
            case 5: return ReorderElement{s, element(s), element_index(s)};
            case 6: return SetBackground{s, Color::from_word(std::uint32_t(random_()))};
            case 7: return InsertSlide{new_slide(), index(deck_.slides.size())};
            case 8: return RemoveSlide{s};
            case 9: return MoveSlide{s, index(deck_.slides.size())};
            case 10: {
                std::optional<std::string> notes;
                if (chance(60)) notes = "note " + std::to_string(below(100));
                return SetNotes{s, notes};
            }
            case 11: return SetTitle{"titre " + std::to_string(below(100))};
            case 12: {
                auto [name, value] = slot_value(s);
                return SetSlotValue{s, name, value};
            }
            case 13: return SetOverride{s, override_for(s)};
            case 14: return SetOverrides{s, overrides_for(s)};
            case 15: return ClearOverrides{s, element(s, Reach::Any)};
            case 16: return DetachTemplate{s};
            case 17: return apply_template(s);
            case 18: return drop_template(s);
            default: return SetOpacity{s, element(s), float(whole(0, 10) / 10)};
        }
    }

    // Mostly a standard template, sometimes the failing one or one the store lacks.
    std::pair<std::string, std::string> template_name() {
        static const char* const ids[] = {"titre",   "statement", "contenu",  "cartes", "process",
                                          "kpi",     "graphique", "citation", "cloture"};
        std::uint64_t roll = below(100);
        if (roll < 90) return {std::string(stdlib::standard_pack), ids[below(std::size(ids))]};
        if (roll < 95) return {"test", "bad"};
        return {"perso", "absent"};
    }

    // A value for a slot of that definition: lists of any length up to one past the
    // most, items lacking a field now and then; sometimes a value of the wrong shape.
    tmpl::SlotValue value_for(const tmpl::SlotDef& def) {
        auto items = [&](const auto& fields, std::uint64_t max) {
            std::vector<tmpl::SlotItem> list(below(max + 2));
            for (tmpl::SlotItem& item : list) {
                for (const std::string& field : fields) {
                    if (chance(90)) item.emplace(field, test::cat(field, " ", std::to_string(below(100))));
                }
            }
            return tmpl::SlotValue{std::move(list)};
        };
        if (chance(5)) {
            return chance(50) ? tmpl::SlotValue{"texte mal placé"} : items(std::vector<std::string>{"x"}, 2);
        }
        return std::visit(
            Overloaded{
                [&](const tmpl::SlotDef::Text&) { return tmpl::SlotValue{"texte " + std::to_string(below(100))}; },
                [&](const tmpl::SlotDef::List& list) {
                    std::vector<std::string> fields;
                    for (const auto& field : list.item) fields.push_back(field.first);
                    return items(fields, list.max);
                },
                [&](const tmpl::SlotDef::Data& data) {
                    std::vector<std::string> columns = data.series;
                    columns.push_back(data.category);
                    return items(columns, data.max);
                },
            },
            def.value);
    }

    // The template `s` is bound to, or null.
    const tmpl::Template* template_of(const model::SlideId& s) const {
        const model::Slide* found = find(s);
        const tmpl::TemplateBinding* binding = found ? found->binding() : nullptr;
        return binding ? deck_.templates.get(binding->pack, binding->id).get() : nullptr;
    }

    // A slot of the slide's template with a value or none, or a slot it does not have.
    std::pair<std::string, std::optional<tmpl::SlotValue>> slot_value(const model::SlideId& s) {
        const tmpl::Template* t = template_of(s);
        if (!t || t->slots.empty() || chance(5)) return {"inconnu", tmpl::SlotValue{"x"}};
        const auto& [name, def] = t->slots[below(t->slots.size())];
        if (chance(15)) return {name, std::nullopt};
        return {name, value_for(def)};
    }

    std::map<std::string, tmpl::SlotValue> slots_for(const tmpl::Template* t) {
        std::map<std::string, tmpl::SlotValue> slots;
        if (!t) return slots;
        for (const auto& [name, def] : t->slots) {
            if (chance(75)) slots.emplace(name, value_for(def));
        }
        return slots;
    }

    // Mostly the key of an element of the slide, sometimes a key of a list item
    // that may come or go, or one nothing generates.
    std::string override_key(const model::SlideId& s) {
        std::vector<std::string> keys;
        if (const model::Slide* found = find(s)) {
            for (const model::Element& e : found->elements) {
                if (e.template_key) keys.push_back(*e.template_key);
            }
        }
        std::uint64_t roll = below(100);
        if (roll < 70 && !keys.empty()) return keys[below(keys.size())];
        if (roll < 85) return test::cat("points[", std::to_string(below(4)), "].texte");
        return chance(50) ? "titre" : "inconnu";
    }

    tmpl::Override override_for(const model::SlideId& s) {
        std::string key = override_key(s);
        auto set = [&](std::string_view prop, json::JsonValue value) {
            return tmpl::Override::set(std::move(key), prop, json::JsonBox(std::move(value)));
        };
        switch (below(7)) {
            case 0: return {tmpl::DeleteOverride{std::move(key)}};
            case 1: return set("content", "contenu " + std::to_string(below(100)));
            case 2: return set("opacity", whole(0, 10) / 10);
            case 3: {
                model::Transform f = frame();
                return set("transform", json::JsonValue::array({f.x, f.y, f.w, f.h, f.rotation}));
            }
            case 4: return set("font_size", whole(10, 90));
            case 5: return set("fill", nullptr);
            default: return set("opacity", "0.5");  // a string: no effect
        }
    }

    std::vector<tmpl::Override> overrides_for(const model::SlideId& s) {
        std::vector<tmpl::Override> overrides(below(4));
        for (tmpl::Override& o : overrides) o = override_for(s);
        return overrides;
    }

    Command apply_template(const model::SlideId& s) {
        auto [pack, id] = template_name();
        auto t = deck_.templates.get(pack, id);
        std::map<std::string, tmpl::SlotValue> slots = slots_for(t.get());
        std::vector<tmpl::Override> overrides = chance(30) ? overrides_for(s) : std::vector<tmpl::Override>{};
        return ApplyTemplate{s, std::move(pack), std::move(id), std::move(slots), std::move(overrides)};
    }

    // Takes the template off the slide with its generated elements; the free ones
    // stay, with one more on top.
    Command drop_template(const model::SlideId& s) {
        std::vector<model::Element> elements;
        if (const model::Slide* found = find(s)) {
            for (const model::Element& e : found->elements) {
                if (reaches(Reach::Editable, *found, e)) elements.push_back(e);
            }
        }
        elements.push_back(new_element());
        return RestoreTemplate{s, std::move(elements), std::nullopt};
    }

    // As the editor inserts a slide from the gallery: an empty slide, the template
    // applied to it, then elements added on top.
    void templated_slide() {
        model::Slide empty = model::Slide::empty(1920, 1080);
        empty.id = model::SlideId{fresh()};
        auto [pack, id] = template_name();
        std::map<std::string, tmpl::SlotValue> slots = slots_for(deck_.templates.get(pack, id).get());
        std::vector<Command> steps = {InsertSlide{empty, index(deck_.slides.size())},
                                      ApplyTemplate{empty.id, pack, id, std::move(slots), {}}};
        for (std::uint64_t i = 0, n = below(3); i < n; ++i) steps.push_back(InsertElement{empty.id, new_element(), {}});
        for (const Command& step : steps) {
            auto inverse = Command::apply(step, deck_);
            if (!inverse) return;  // the failing template or one the store lacks
            history_.push_applied(std::move(*inverse));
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
        const bool moves = chance(50);
        std::vector<std::pair<model::SlideId, model::ElementId>> candidates;
        for (const model::Slide& s : deck_.slides) {
            for (const model::Element& e : s.elements) {
                if (reaches(moves ? Reach::Movable : Reach::Editable, s, e)) candidates.emplace_back(s.id, e.id);
            }
        }
        if (candidates.empty()) return;
        auto [s, e] = candidates[below(candidates.size())];
        const std::string before = test::deck_json(deck_);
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
