// The commands on template bindings, one behaviour at a time, on a deck whose
// slides cover every state a binding can be in.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "brivane-core/src/command/command.hpp"
#include "brivane-core/src/command/regeneration.hpp"
#include "brivane-core/tests/command_test_support.hpp"
#include "brivane-core/tests/template_test_support.hpp"

namespace brivane::command {
namespace {

using model::Deck;
using test::deck_json;
using test::deck_json_masked;
using test::element_id;
using test::keys;
using test::list_value;
using test::slide_id;
using test::text_value;
using tmpl::Override;

// This and set_opacity target different properties, so both can stand in one list for the same key
// without one replacing the other.
Override set_content(std::string key, std::string text) {
    return Override::set(std::move(key), "content", json::JsonBox(json::JsonValue(std::move(text))));
}
Override set_opacity(std::string key, double opacity) {
    return Override::set(std::move(key), "opacity", json::JsonBox(json::JsonValue(opacity)));
}
// A deletion carries a key and no property, so it targets the element as a whole.
Override deletion(std::string key) { return {tmpl::DeleteOverride{std::move(key)}}; }

// A template whose two items share a key, which nothing can be made from.
tmpl::Template bad_template() {
    // The second item has a fixed text, but its key repeats the first one's, and that repetition
    // alone makes the template invalid.
    tmpl::Template t = test::make_template(R"({"titre": {"type": "text"}})",
                                           test::cat(test::text_item("titre", "$slots.titre"), ",",
                                                     test::text_item("titre", "Encore")));
    // The bindings below and the expected error message both name the template by this id.
    t.id = "bad";
    return t;
}

// "eyebrow" gets no value, so "contenu" makes six elements from these slots: "titre", "corps", and
// a "tiret" and a "texte" for each of the two points. The expected key lists below build on that.
std::map<std::string, tmpl::SlotValue> contenu_slots() {
    return {{"titre", text_value("Titre")},
            {"corps", text_value("Corps")},
            {"points", list_value({{{"texte", "Un"}}, {{"texte", "Deux"}}})}};
}

// The letter fixes the id, so tests can name the element without looking it up. With no key the
// element is a free one, shown as "-" in the key lists.
model::Element element_with_key(char letter, std::optional<std::string> key) {
    model::Element element = test::text_element(element_id(letter), {10, 20, 30, 40, 0});
    element.template_key = std::move(key);
    return element;
}

// The slide is put together without any command, so its template value and its element need not
// agree. That is how the states no command would produce, such as an element of an invalid
// template, get into the deck.
model::Slide slide_with(char letter, std::optional<tmpl::SlideTemplate> value, model::Element element) {
    model::Slide slide = model::Slide::empty(1920, 1080);
    slide.id = slide_id(letter);
    slide.template_ = std::move(value);
    slide.elements.push_back(std::move(element));
    return slide;
}

// Serves both to build slides and to state the template value expected after a command.
tmpl::SlideTemplate binding(std::string pack, std::string id, std::map<std::string, tmpl::SlotValue> slots = {},
                            std::vector<Override> overrides = {}) {
    return {tmpl::TemplateBinding{std::move(pack), std::move(id), std::move(slots), std::move(overrides)}};
}

// For steps expected to succeed. A helper that returns a value cannot use a fatal assertion, so a
// refusal is recorded and the command itself is returned in place of the inverse.
Command applied(const Command& command, Deck& deck) {
    auto inverse = Command::apply(command, deck);
    EXPECT_TRUE(inverse.has_value()) << "tag " << command.index();
    return inverse ? *inverse : command;
}

// 'T': "contenu" made by ApplyTemplate with `overrides`, with notes, a page colour
// and the free element 'f' on top.
// 'U': no template, the element 'u'.
// 'K': a template value that is no binding, the element 'k' keyed "titre".
// 'M': bound to a template the store lacks, the element 'm' keyed "titre".
// 'V': bound to the invalid "bad" with a slot value and an override, 'v' keyed "titre".
Deck template_deck(std::vector<Override> overrides = {}) {
    Deck deck = Deck::make("Essai");
    deck.id = model::Ulid{0x018F000000000000ull, 1};
    // Deck::make supplies a first slide. Without clearing it, 'T' would not be at index 0, where
    // one test reaches it directly.
    deck.slides.clear();
    deck.templates.insert("standard", test::builtin_template("contenu"));
    // The store takes the invalid template without complaint; it fails only when a slide is
    // regenerated from it. "kpi" is left out of the store, which the refusal test relies on.
    deck.templates.insert("test", bad_template());

    model::Slide bound = model::Slide::empty(1920, 1080);
    bound.id = slide_id('T');
    bound.notes = "Notes";
    bound.background.color = {1, 2, 3, 255};
    // The slide has to be in the deck before ApplyTemplate, which finds it by id.
    deck.slides.push_back(bound);
    // The overrides take effect as the elements are made: with a deletion of "titre" in the list,
    // the slide has no such element and generated() cannot find it.
    applied(ApplyTemplate{slide_id('T'), "standard", "contenu", contenu_slots(), std::move(overrides)}, deck);
    // Inserted without an index after the template was applied, so it lands above the generated
    // elements and closes the key lists.
    applied(InsertElement{slide_id('T'), element_with_key('f', {}), {}}, deck);

    deck.slides.push_back(slide_with('U', {}, element_with_key('u', {})));
    // The key "titre" makes the element look generated, yet the slide counts as not templated,
    // because its template value is no binding.
    deck.slides.push_back(
        slide_with('K', test::slide_with_unknown_template().template_, element_with_key('k', "titre")));
    deck.slides.push_back(slide_with('M', binding("perso", "absent"), element_with_key('m', "titre")));
    // The element is made by hand, since "bad" cannot generate one. The slot value and the
    // override give the commands something to remove, which a failure must then leave in place.
    deck.slides.push_back(
        slide_with('V', binding("test", "bad", {{"titre", text_value("x")}}, {set_content("titre", "y")}),
                   element_with_key('v', "titre")));
    return deck;
}

// The reference points into the deck, so it shows later changes to the slide; tests that need the
// earlier state copy it. An unknown letter records a failure and yields the first slide, so the
// deck must have one.
const model::Slide& slide(const Deck& deck, char letter) {
    for (const model::Slide& s : deck.slides) {
        if (s.id == slide_id(letter)) return s;
    }
    ADD_FAILURE() << "no slide " << letter;
    return deck.slides.front();
}

// The slide must have a binding, as nothing is checked before the dereference: 'T', 'M' and 'V'
// qualify, 'U' and 'K' do not.
const tmpl::TemplateBinding& binding_of(const Deck& deck, char letter) { return *slide(deck, letter).binding(); }

// The id of the element keyed `key` on slide 'T'.
model::ElementId generated(const Deck& deck, std::string_view key) {
    // Free elements have no key and cannot match. When nothing matches, a failure is recorded and
    // a default id is returned, so the calling test goes on to its own checks.
    for (const model::Element& element : slide(deck, 'T').elements) {
        if (element.template_key == key) return element.id;
    }
    ADD_FAILURE() << "no element " << key;
    return {};
}

using test::content;

TEST(TemplateCommand, RefusalsLeaveTheDeckAsItWas) {
    const Deck start = template_deck();
    const model::SlideId missing = slide_id('X');
    const model::ElementId titre = generated(start, "titre");
    const tmpl::SlotValue value = text_value("Nouveau");
    const Override change = set_content("titre", "Nouveau");
    // Tags 12 to 16 on one slide, for the checks they share.
    auto on_slide = [&](model::SlideId s, model::ElementId e) {
        // DetachTemplate has to stay last: the cases for 'M' drop it with pop_back.
        return std::vector<Command>{SetSlotValue{s, "titre", value}, SetOverride{s, change}, SetOverrides{s, {change}},
                                    ClearOverrides{s, e}, DetachTemplate{s}};
    };
    struct Refusal {
        Command command;
        CommandError error;
    };
    std::vector<Refusal> refusals;
    for (const Command& c : on_slide(missing, titre)) refusals.push_back({c, SlideNotFound{missing}});
    for (char letter : {'U', 'K'}) {
        // Adding 32 turns an ASCII capital into its small letter: 'U' is 85, and 117 is 'u'. The
        // element named is thus really on the slide, and the refusal can only concern the missing
        // binding.
        for (const Command& c : on_slide(slide_id(letter), element_id(char(letter + 32)))) {
            refusals.push_back({c, SlideNotTemplated{slide_id(letter)}});
        }
    }
    std::vector<Command> needing_template = on_slide(slide_id('M'), element_id('m'));
    needing_template.pop_back();  // detaching needs no template
    // The binding itself is readable here, but these four commands regenerate the slide and need
    // the template from the store.
    for (const Command& c : needing_template) refusals.push_back({c, TemplateNotFound{"perso", "absent"}});
    refusals.push_back({ApplyTemplate{missing, "standard", "contenu", {}, {}}, SlideNotFound{missing}});
    refusals.push_back({RestoreTemplate{missing, {}, {}}, SlideNotFound{missing}});
    // 'u' exists, but on slide 'U'. The element is looked for on the slide the command names, so
    // the error is the same as for 'x', which is nowhere in the deck.
    refusals.push_back({ClearOverrides{slide_id('T'), element_id('u')}, ElementNotFound{element_id('u')}});
    refusals.push_back({ClearOverrides{slide_id('T'), element_id('x')}, ElementNotFound{element_id('x')}});
    // 'f' is on the slide but has no template key, so there is nothing whose overrides could be
    // cleared. That is a different error from an element that is not found.
    refusals.push_back({ClearOverrides{slide_id('T'), element_id('f')}, ElementNotLinked{element_id('f')}});
    // Slide and element are both missing; the slide is reported, so it is checked first.
    refusals.push_back({ClearOverrides{missing, element_id('x')}, SlideNotFound{missing}});
    refusals.push_back(
        {ApplyTemplate{slide_id('U'), "standard", "kpi", {}, {}}, TemplateNotFound{"standard", "kpi"}});
    // Here the slide and the template are both missing and the template is reported, the reverse
    // of what one might expect. With a template the store has, as in the "contenu" case above, the
    // missing slide is reported.
    refusals.push_back({ApplyTemplate{missing, "perso", "absent", {}, {}}, TemplateNotFound{"perso", "absent"}});

    const std::string original = deck_json(start);
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(testing::PrintToString(refusal.command));
        // Each command gets its own copy, so one that wrongly changed the deck could not affect
        // the next case.
        Deck deck = start;
        auto result = Command::apply(refusal.command, deck);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), refusal.error);
        // The comparison is unmasked: a refused command may not even give an element a new id.
        EXPECT_EQ(deck_json(deck), original);
    }
}

TEST(TemplateCommand, ATemplateThatFailsToRegenerateTakesTheChangeBack) {
    const Deck start = template_deck();
    const model::SlideId v = slide_id('V');
    // These commands get past the lookups of slide, element and template and fail on the duplicate
    // key. They cover replacing and removing a slot value, adding one for a slot that had none,
    // changing and emptying the overrides, and applying "bad" over no template, over a value that
    // is no binding and over a working binding.
    const std::vector<Command> commands = {
        SetSlotValue{v, "titre", text_value("Autre")},
        SetSlotValue{v, "titre", {}},
        SetSlotValue{v, "corps", text_value("Nouveau")},
        SetOverride{v, set_content("titre", "z")},
        SetOverride{v, deletion("titre")},
        SetOverrides{v, {}},
        ClearOverrides{v, element_id('v')},
        ApplyTemplate{slide_id('U'), "test", "bad", {}, {}},
        ApplyTemplate{slide_id('K'), "test", "bad", {}, {}},
        ApplyTemplate{slide_id('T'), "test", "bad", {{"titre", text_value("x")}}, {deletion("titre")}},
    };
    const std::string original = deck_json(start);
    for (const Command& command : commands) {
        SCOPED_TRACE(testing::PrintToString(command));
        Deck deck = start;
        auto result = Command::apply(command, deck);
        ASSERT_FALSE(result.has_value());
        const auto* failed = std::get_if<RegenerateFailed>(&result.error());
        ASSERT_NE(failed, nullptr);
        // Only the start of the message is fixed, so further detail may follow it.
        EXPECT_TRUE(failed->message.starts_with(R"(template "bad" is invalid: duplicate template key)"))
            << failed->message;
        // The binding has to be back to its former slots and overrides as well as the elements; in
        // the 'T' case that includes everything made from "contenu".
        EXPECT_EQ(deck_json(deck), original);
    }
}

TEST(TemplateCommand, RegeneratingASlideWithoutBindingFailsWithItsMessage) {
    model::Slide unbound = slide_with('U', {}, element_with_key('u', {}));
    const model::Slide before = unbound;
    // Called directly, because the commands that edit a binding refuse such a slide earlier with
    // SlideNotTemplated and would not show this message.
    auto result = regenerate_into(unbound, test::builtin_template("contenu"), model::Theme::default_theme());
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), CommandError{RegenerateFailed{"the slide has no interpretable template binding"}});
    EXPECT_EQ(unbound, before);
}

TEST(TemplateCommand, SetSlotValueRegeneratesAndItsInverseHoldsTheReplacedValue) {
    // An empty value removes the slot's value. An empty replaced value means the slot had none, so
    // applying the inverse removes it again.
    struct Case {
        const char* name;
        std::string slot;
        std::optional<tmpl::SlotValue> value;
        std::optional<tmpl::SlotValue> replaced;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> all = {"titre",        "corps",           "points[0].tiret",
                                          "points[0].texte", "points[1].tiret", "points[1].texte", "-"};
    // "eyebrow" comes first once it has a value, following the template's order. Going from two
    // points to one drops exactly the two "points[1]" elements. Removing a value that is not there
    // succeeds and still gives an inverse, itself a removal.
    const Case cases[] = {
        {"a slot without value gets one", "eyebrow", text_value("Chapitre"), {},
         {"eyebrow", "titre", "corps", "points[0].tiret", "points[0].texte", "points[1].tiret", "points[1].texte",
          "-"}},
        {"a value is replaced", "titre", text_value("Autre"), text_value("Titre"), all},
        {"a value is removed", "corps", {}, text_value("Corps"),
         {"titre", "points[0].tiret", "points[0].texte", "points[1].tiret", "points[1].texte", "-"}},
        {"removing what is not there changes nothing", "eyebrow", {}, {}, all},
        {"a list shrinks", "points", list_value({{{"texte", "Seul"}}}),
         list_value({{{"texte", "Un"}}, {{"texte", "Deux"}}}),
         {"titre", "corps", "points[0].tiret", "points[0].texte", "-"}},
    };
    const Deck start = template_deck();
    const std::string original = deck_json_masked(start);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deck deck = start;
        auto inverse = Command::apply(SetSlotValue{slide_id('T'), c.slot, c.value}, deck);
        ASSERT_TRUE(inverse.has_value());
        EXPECT_EQ(*inverse, Command(SetSlotValue{slide_id('T'), c.slot, c.replaced}));
        const model::Slide& changed = slide(deck, 'T');
        EXPECT_EQ(keys(changed.elements), c.keys);
        // Only the elements change.
        model::Slide expected = slide(start, 'T');
        auto& slots = expected.binding()->slots;
        // The old value is erased first, because emplace leaves an existing entry as it is. For a
        // removal the erase is all there is to do.
        slots.erase(c.slot);
        if (c.value) slots.emplace(c.slot, *c.value);
        // Taking over the new elements leaves the rest of the slide to be compared: its notes, its
        // background and the other parts of the binding.
        expected.elements = changed.elements;
        EXPECT_EQ(changed, expected);
        // Kept elements keep their ids.
        for (const model::Element& element : changed.elements) {
            // "eyebrow" has no element in the starting deck, so looking up its former id would
            // record a failure. The free element has no key and is skipped as well.
            if (element.template_key && element.template_key != "eyebrow") {
                EXPECT_EQ(element.id, generated(start, *element.template_key));
            }
        }

        // Elements that come back get fresh ids.
        ASSERT_TRUE(Command::apply(*inverse, deck).has_value());
        // The masked form is needed because a removed element, such as "corps", is generated anew
        // when the inverse is applied. Its id differs while its place and content are the same.
        EXPECT_EQ(deck_json_masked(deck), original);
    }
}

TEST(TemplateCommand, SetOverrideReplacesTheFirstOverrideOfTheSameTargetOrAppends) {
    struct Case {
        const char* name;
        std::vector<Override> before;
        Override change;
        std::vector<Override> after;
    };
    // A target is a key with a property, or a key with a deletion. In the first case "titre" has
    // the contents A and C around an override of "corps": setting D replaces A in its place and
    // leaves C, so the list stays at three. In the last case "Titre" and "Content" differ from the
    // new target in one capital each, so nothing matches and the list grows from two to three.
    const Case cases[] = {
        {"the same property of the same key is replaced in its place",
         {set_content("titre", "A"), set_content("corps", "B"), set_content("titre", "C")},
         set_content("titre", "D"),
         {set_content("titre", "D"), set_content("corps", "B"), set_content("titre", "C")}},
        {"another property of the key is appended",
         {set_content("titre", "A"), set_content("corps", "B")},
         set_opacity("titre", 0.5),
         {set_content("titre", "A"), set_content("corps", "B"), set_opacity("titre", 0.5)}},
        {"a deletion replaces a deletion of the key",
         {deletion("points[0].tiret"), set_content("titre", "A"), deletion("points[0].tiret")},
         deletion("points[0].tiret"),
         {deletion("points[0].tiret"), set_content("titre", "A"), deletion("points[0].tiret")}},
        {"a deletion is appended after the property overrides of its key",
         {set_content("titre", "A"), set_opacity("titre", 0.5)},
         deletion("titre"),
         {set_content("titre", "A"), set_opacity("titre", 0.5), deletion("titre")}},
        {"a property override does not replace a deletion of its key",
         {deletion("corps")},
         set_content("corps", "B"),
         {deletion("corps"), set_content("corps", "B")}},
        {"keys and names compare exactly",
         {set_content("Titre", "A"), Override::set("titre", "Content", json::JsonBox(json::JsonValue("B")))},
         set_content("titre", "C"),
         {set_content("Titre", "A"), Override::set("titre", "Content", json::JsonBox(json::JsonValue("B"))),
          set_content("titre", "C")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ApplyTemplate takes the list as given, repeated targets included, so a case can start
        // from a list that SetOverride alone would not build.
        Deck deck = template_deck(c.before);
        const std::string original = deck_json_masked(deck);
        auto inverse = Command::apply(SetOverride{slide_id('T'), c.change}, deck);
        ASSERT_TRUE(inverse.has_value());
        EXPECT_EQ(binding_of(deck, 'T').overrides, c.after);
        // The inverse holds the whole former list instead of a single override, because an
        // appended override has no earlier value to set again.
        EXPECT_EQ(*inverse, Command(SetOverrides{slide_id('T'), c.before}));

        ASSERT_TRUE(Command::apply(*inverse, deck).has_value());
        EXPECT_EQ(binding_of(deck, 'T').overrides, c.before);
        EXPECT_EQ(deck_json_masked(deck), original);
    }
}

TEST(TemplateCommand, OverridesTakeEffectAndSetOverridesPutsAListBack) {
    Deck deck = template_deck();
    const model::ElementId titre = generated(deck, "titre");
    applied(SetOverride{slide_id('T'), set_content("titre", "Mon titre")}, deck);
    // This inverse is kept for later. It holds the list as it was just before the deletion, with
    // the override of "titre" in it, so applying it brings back the element without losing the
    // changed text.
    const Command inverse = applied(SetOverride{slide_id('T'), deletion("points[0].tiret")}, deck);
    const model::Slide& t = slide(deck, 'T');
    EXPECT_EQ(keys(t.elements), (std::vector<std::string>{"titre", "corps", "points[0].texte", "points[1].tiret",
                                                          "points[1].texte", "-"}));
    // An override of the content changes the element in place; the id stays the one the element
    // had before.
    EXPECT_EQ(t.elements[0].id, titre);
    EXPECT_EQ(content(t.elements[0]), "Mon titre");

    // The element comes back where it was, with a new id.
    EXPECT_EQ(applied(inverse, deck),
              Command(SetOverrides{slide_id('T'), {set_content("titre", "Mon titre"), deletion("points[0].tiret")}}));
    EXPECT_EQ(keys(slide(deck, 'T').elements),
              (std::vector<std::string>{"titre", "corps", "points[0].tiret", "points[0].texte", "points[1].tiret",
                                        "points[1].texte", "-"}));
}

// Undoing a change that removed generated elements regenerates them: they come back
// after their predecessor in the template's order, not where they were, so a free
// element that sat beneath or among them ends up elsewhere.
TEST(TemplateCommand, ElementsThatComeBackFollowTheirPredecessorNotTheirOldPlace) {
    // free_at is the index 'f' is moved to before the removal, before lists the keys after that
    // move, and after_undo those once the removal has been made and taken back.
    struct Case {
        const char* name;
        std::uint64_t free_at;
        Command removal;
        std::vector<std::string> before;
        std::vector<std::string> after_undo;
    };
    // In the first case, removing "titre" leaves "-" at the bottom. "titre" has no predecessor in
    // the template, so it comes back at index 0, beneath the free element. In the second, "-" is
    // left directly above "points[0].texte"; the second point comes back right after that element
    // and pushes "-" from index 4 to the top.
    const Case cases[] = {
        {"a deletion taken back beneath a free element", 0, SetOverride{slide_id('T'), deletion("titre")},
         {"-", "titre", "corps", "points[0].tiret", "points[0].texte", "points[1].tiret", "points[1].texte"},
         {"titre", "-", "corps", "points[0].tiret", "points[0].texte", "points[1].tiret", "points[1].texte"}},
        {"a list grown back around a free element", 4,
         SetSlotValue{slide_id('T'), "points", list_value({{{"texte", "Un"}}})},
         {"titre", "corps", "points[0].tiret", "points[0].texte", "-", "points[1].tiret", "points[1].texte"},
         {"titre", "corps", "points[0].tiret", "points[0].texte", "points[1].tiret", "points[1].texte", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deck deck = template_deck();
        applied(ReorderElement{slide_id('T'), element_id('f'), c.free_at}, deck);
        EXPECT_EQ(keys(slide(deck, 'T').elements), c.before);
        // The inner call makes the removal and returns its inverse, which the outer call applies
        // to the same deck at once.
        ASSERT_TRUE(Command::apply(applied(c.removal, deck), deck).has_value());
        EXPECT_EQ(keys(slide(deck, 'T').elements), c.after_undo);
    }
}

TEST(TemplateCommand, ClearOverridesDropsThoseOfTheElementsKeyOnly) {
    const std::vector<Override> overrides = {set_content("titre", "A"), set_opacity("corps", 0.5),
                                             deletion("titre"), set_content("corps", "B"),
                                             set_opacity("titre", 0.3)};
    // The deletion of "titre" is put in by hand, so that its element is still there.
    Deck deck = template_deck({set_content("titre", "A"), set_opacity("corps", 0.5), set_content("corps", "B"),
                               set_opacity("titre", 0.3)});
    // Writing to the binding directly regenerates nothing, so for now the elements show the state
    // without the deletion. 'T' is the first slide of the deck.
    deck.slides[0].binding()->overrides = overrides;

    auto inverse = Command::apply(ClearOverrides{slide_id('T'), generated(deck, "titre")}, deck);
    ASSERT_TRUE(inverse.has_value());
    // The three overrides of "titre", at positions 0, 2 and 4, are gone whatever their kind; the
    // two of "corps" keep their order.
    EXPECT_EQ(binding_of(deck, 'T').overrides,
              (std::vector<Override>{set_opacity("corps", 0.5), set_content("corps", "B")}));
    EXPECT_EQ(content(slide(deck, 'T').elements[0]), "Titre");
    EXPECT_EQ(*inverse, Command(SetOverrides{slide_id('T'), overrides}));
    // The inverse regenerates rather than putting elements back, so the restored
    // deletion now takes effect, which the deck had not shown before.
    ASSERT_TRUE(Command::apply(*inverse, deck).has_value());
    EXPECT_EQ(binding_of(deck, 'T').overrides, overrides);
    // With "titre" deleted, "corps" moves to the front, and its own override gives it the content
    // "B".
    EXPECT_EQ(keys(slide(deck, 'T').elements)[0], "corps");
    EXPECT_EQ(content(slide(deck, 'T').elements[0]), "B");
}

TEST(TemplateCommand, ClearOverridesOnAnElementWithoutOverridesRegeneratesAlone) {
    Deck deck = template_deck({set_content("corps", "B")});
    const std::string original = deck_json(deck);
    auto inverse = Command::apply(ClearOverrides{slide_id('T'), generated(deck, "titre")}, deck);
    ASSERT_TRUE(inverse.has_value());
    EXPECT_EQ(*inverse, Command(SetOverrides{slide_id('T'), {set_content("corps", "B")}}));
    // Regenerating with an unchanged list gives the same elements with the same ids, so the
    // unmasked form matches. The command still succeeds and returns an inverse, although nothing
    // changed.
    EXPECT_EQ(deck_json(deck), original);
}

TEST(TemplateCommand, DetachAndItsInversePutBackBindingKeysAndIds) {
    Deck deck = template_deck({set_content("titre", "A")});
    const std::string original = deck_json(deck);
    // A copy, because slide() returns a reference and the detachment would show through it.
    const model::Slide before = slide(deck, 'T');

    auto inverse = Command::apply(DetachTemplate{slide_id('T')}, deck);
    ASSERT_TRUE(inverse.has_value());
    // The inverse holds the former elements and the template value themselves. Applying it
    // therefore needs no regeneration, which is why even the ids come back.
    EXPECT_EQ(*inverse, Command(RestoreTemplate{slide_id('T'), before.elements, before.template_}));
    const model::Slide& detached = slide(deck, 'T');
    EXPECT_FALSE(detached.template_.has_value());
    ASSERT_EQ(detached.elements.size(), before.elements.size());
    for (std::size_t i = 0; i < before.elements.size(); ++i) {
        model::Element expected = before.elements[i];
        // Losing the key is the only difference allowed: each element keeps its id, its place and
        // its content, including the text "A" that came from an override.
        expected.template_key.reset();
        EXPECT_EQ(detached.elements[i], expected);
    }
    const std::string detached_json = deck_json(deck);

    auto again = Command::apply(*inverse, deck);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(deck_json(deck), original);
    // The inverse of a restore is again a restore, this time of the detached state, so undo and
    // redo can alternate without generating anything.
    ASSERT_TRUE(Command::apply(*again, deck).has_value());
    EXPECT_EQ(deck_json(deck), detached_json);
}

TEST(TemplateCommand, ApplyTemplateHoldsWhatTheSlideHadAndItsInversePutsItBackExactly) {
    const Deck start = template_deck({set_content("titre", "A")});
    const std::map<std::string, tmpl::SlotValue> slots = {{"titre", text_value("Chiffres")}};
    // One slide for each state a binding can be in. What the slide had does not matter to the
    // command, not even when its old template is missing or invalid, because that template is not
    // needed.
    for (char letter : {'T', 'U', 'K', 'M', 'V'}) {
        SCOPED_TRACE(letter);
        Deck deck = start;
        // template_deck leaves "kpi" out, so it is added here, before the snapshot, and belongs to
        // the state that has to come back.
        deck.templates.insert("standard", test::builtin_template("kpi"));
        const std::string original = deck_json(deck);
        const model::Slide before = slide(deck, letter);

        auto inverse =
            Command::apply(ApplyTemplate{slide_id(letter), "standard", "kpi", slots, {deletion("eyebrow")}}, deck);
        ASSERT_TRUE(inverse.has_value());
        EXPECT_EQ(*inverse, Command(RestoreTemplate{slide_id(letter), before.elements, before.template_}));
        const model::Slide& after = slide(deck, letter);
        // The binding holds the slots and overrides exactly as given, even the deletion of
        // "eyebrow", which has no slot value here.
        EXPECT_EQ(after.template_, binding("standard", "kpi", slots, {deletion("eyebrow")}));
        EXPECT_EQ(keys(after.elements).front(), "titre");
        EXPECT_EQ(after.notes, before.notes);
        EXPECT_EQ(after.background, before.background);

        ASSERT_TRUE(Command::apply(*inverse, deck).has_value());
        // Exact for all five slides: a value that is no binding and a binding to an absent
        // template have to come back unchanged too.
        EXPECT_EQ(deck_json(deck), original);
    }
}

TEST(TemplateCommand, ApplyTemplatePutsTheTemplateBeneathTheElementsOfAnUnboundSlide) {
    Deck deck = template_deck();
    const model::Slide before = slide(deck, 'U');
    applied(ApplyTemplate{slide_id('U'), "standard", "contenu", contenu_slots(), {}}, deck);
    const model::Slide& after = slide(deck, 'U');
    EXPECT_EQ(keys(after.elements), (std::vector<std::string>{"titre", "corps", "points[0].tiret", "points[0].texte",
                                                              "points[1].tiret", "points[1].texte", "-"}));
    // The whole element is compared, so applying a template must not move, rename or key what was
    // already on the slide.
    EXPECT_EQ(after.elements.back(), before.elements[0]);
}

TEST(TemplateCommand, RestoreTemplateSetsElementsAndTemplateValueAsGiven) {
    Deck deck = template_deck();
    const model::Slide before = slide(deck, 'T');
    // Neither element comes from a template, and the key "titre" on the first has no counterpart
    // in two of the three values below. The command has to take them as they are.
    const std::vector<model::Element> elements = {element_with_key('n', "titre"), element_with_key('o', {})};
    struct Case {
        const char* name;
        std::optional<tmpl::SlideTemplate> value;
    };
    // The last value names a template that makes SetSlotValue or SetOverride fail. RestoreTemplate
    // accepts it, since it sets what it is given without looking in the store; otherwise a slide
    // like 'M' could not get its former state back on undo.
    const Case cases[] = {
        {"no template", {}},
        {"a value that is no binding", test::slide_with_unknown_template().template_},
        {"a binding to a template the store lacks", binding("perso", "absent")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deck changed = deck;
        auto inverse = Command::apply(RestoreTemplate{slide_id('T'), elements, c.value}, changed);
        ASSERT_TRUE(inverse.has_value());
        EXPECT_EQ(*inverse, Command(RestoreTemplate{slide_id('T'), before.elements, before.template_}));
        // Starting from the former slide and replacing just these two parts also checks that the
        // notes and the background are left alone.
        model::Slide expected = before;
        expected.elements = elements;
        expected.template_ = c.value;
        EXPECT_EQ(slide(changed, 'T'), expected);
    }
}

}  // namespace
}  // namespace brivane::command
