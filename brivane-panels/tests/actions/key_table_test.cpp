// The key table: no key bound twice where it counts, the menu bar's shortcuts
// given to the same actions, and the presses each row answers.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "brivane-core/src/overloaded.hpp"
#include "brivane-panels/src/actions/keys.hpp"

namespace brivane::panels::actions {
namespace {

using platform::NamedKey;
namespace context = key_context;

// Two requirements a single press can meet together.
bool overlap(Held a, Held b) { return a == Held::Either || b == Held::Either || a == b; }

// Compares each pair of rows once. Two rows clash only if they share a context and a key and all
// three modifiers can be met together, so one differing modifier is enough to part them: Shift Yes
// beside Shift No is fine, while Either clashes with both.
TEST(KeyTable, NoPressMatchesTwoRowsWhereItCounts) {
    for (std::size_t i = 0; i < key_bindings.size(); ++i) {
        for (std::size_t j = i + 1; j < key_bindings.size(); ++j) {
            const KeyBinding& a = key_bindings[i];
            const KeyBinding& b = key_bindings[j];
            // Contexts are bit masks; rows without a common bit may reuse a key freely.
            if ((a.contexts & b.contexts) == 0 || a.key != b.key) continue;
            EXPECT_FALSE(overlap(a.command, b.command) && overlap(a.option, b.option) && overlap(a.shift, b.shift))
                << "rows " << i << " and " << j << " take the same press";
        }
    }
}

// The key row a menu shortcut would also be, if any: on the canvas the
// window system gives the shortcut to the menu first.
std::optional<std::variant<Action, KeyStep>> key_row_of(const platform::Accelerator& accelerator) {
    // An accelerator holds either a character or a Special, a row either text or a NamedKey, so
    // the two are compared by kind. A letter must equal the row's whole text, case included.
    const auto same_key = [&](const KeyBinding& row) {
        if (const auto* letter = std::get_if<char>(&accelerator.key)) {
            const auto* typed = std::get_if<std::string_view>(&row.key);
            return typed && *typed == std::string_view(letter, 1);
        }
        // Whatever is not Enter is taken as Backspace, so a further Special value would need its
        // own branch here.
        const NamedKey named = std::get<platform::Accelerator::Special>(accelerator.key) ==
                                       platform::Accelerator::Special::Enter
                                   ? NamedKey::Enter
                                   : NamedKey::Backspace;
        // Wrapping the name in the row's own variant type makes a row that holds text compare
        // unequal instead of failing to compile.
        return row.key == decltype(row.key){named};
    };
    // The first match is also the only one as long as the test above holds: two rows accepting the
    // same accelerator would overlap there.
    for (const KeyBinding& row : key_bindings) {
        // An accelerator is taken to include Command, so rows that demand its absence cannot
        // match.
        if ((row.contexts & context::canvas) == 0 || row.command == Held::No || !same_key(row)) continue;
        if (overlap(row.option, accelerator.option ? Held::Yes : Held::No) &&
            overlap(row.shift, accelerator.shift ? Held::Yes : Held::No)) {
            return row.gives;
        }
    }
    return std::nullopt;
}

// Goes from the menu to the key table: a shortcut without a key row is passed over, and one with a
// row must lead to the same action.
TEST(KeyTable, AMenuShortcutFoundInTheKeyTableGivesTheSameAction) {
    // Counted so that the test cannot pass merely because key_row_of finds nothing.
    std::size_t shared = 0;
    for (const Row& row : rows) {
        if (!row.menu || !row.menu->accelerator) continue;
        const auto gives = key_row_of(*row.menu->accelerator);
        if (!gives) continue;
        ++shared;
        // The action is wrapped in the variant so that a row giving a KeyStep fails the
        // comparison. The extra parentheses keep the comma between the template arguments from
        // splitting the macro's arguments.
        EXPECT_EQ(*gives, (std::variant<Action, KeyStep>{row.action})) << row.id;
    }
    // Command+Enter, which a presentation needs also where the menu bar is hidden.
    EXPECT_EQ(shared, 1u);
}

// Runs each press through binding_of with its context and modifiers, then checks what the row
// gives and its dx. Several cases differ in one input only, such as Command+Enter, which toggles
// the presentation on the canvas but finds nothing in the slide text.
TEST(KeyTable, EachPressFindsItsRowInItsContext) {
    const auto press = [](std::variant<NamedKey, std::string> key) {
        // Named keys leave the event's text unset; a typed character fills both the logical key
        // and the text.
        platform::KeyEvent event;
        std::visit(Overloaded{[&](NamedKey k) { event.logical = {k}; },
                              [&](const std::string& text) {
                                  event.logical = {text};
                                  event.text = text;
                              }},
                   key);
        return event;
    };
    const platform::Modifiers none;
    const platform::Modifiers shift{.shift = true};
    const platform::Modifiers command{.command = true};
    const platform::Modifiers command_option{.option = true, .command = true};
    // Repeats are told apart by row: a held Left must go on nudging, while a held r must not
    // insert more rectangles.
    platform::KeyEvent repeated_r = press(std::string("r"));
    repeated_r.repeat = true;
    platform::KeyEvent repeated_left = press(NamedKey::ArrowLeft);
    repeated_left.repeat = true;
    // The two bytes are à in UTF-8. Only the physical key says that this is the zero key, so the
    // case fails if the lookup relies on the typed character alone.
    platform::KeyEvent zero_key = press(std::string("\xC3\xA0"));
    zero_key.physical = platform::PhysicalKey::Digit0;

    struct Case {
        const char* name;
        std::uint8_t context;
        platform::KeyEvent key;
        platform::Modifiers held;
        // Empty means that no row may answer the press.
        std::optional<std::variant<Action, KeyStep>> gives;
        // Left at 0 outside the nudges, and compared there too, so a stray step on another row is
        // caught.
        double dx = 0;
    };
    const Case cases[] = {
        {"Right", context::canvas, press(NamedKey::ArrowRight), none, KeyStep::Nudge, 1},
        {"Shift+Right", context::canvas, press(NamedKey::ArrowRight), shift, KeyStep::Nudge, 10},
        {"a held Left", context::canvas, repeated_left, none, KeyStep::Nudge, -1},
        {"Shift+R", context::canvas, press(std::string("R")), shift, Action::InsertRectangle},
        {"a held r", context::canvas, repeated_r, none, std::nullopt},
        {"Command+r", context::canvas, press(std::string("r")), command, std::nullopt},
        {"Command+Up", context::canvas, press(NamedKey::ArrowUp), command, std::nullopt},
        {"Command+Option+Up", context::canvas, press(NamedKey::ArrowUp), command_option, Action::BringForward},
        {"Command and the zero key typing à", context::canvas, zero_key, command, Action::ZoomToFit},
        {"Page Down", context::canvas, press(NamedKey::PageDown), none, Action::SlideNext},
        {"Command+Enter on the canvas", context::canvas, press(NamedKey::Enter), command, Action::PresentationToggle},
        {"Command+Enter presenting", context::presentation, press(NamedKey::Enter), command,
         Action::PresentationToggle},
        {"Command+Right presenting", context::presentation, press(NamedKey::ArrowRight), command, std::nullopt},
        {"Space presenting", context::presentation, press(NamedKey::Space), none, KeyStep::NextSlide},
        {"Page Down in the slide text", context::text_field, press(NamedKey::PageDown), none, std::nullopt},
        {"Command+Enter in the slide text", context::text_field, press(NamedKey::Enter), command, std::nullopt},
        {"Command+Escape in the slide text", context::text_field, press(NamedKey::Escape), command, KeyStep::Escape},
        {"Command+Down in the gallery", context::panel, press(NamedKey::ArrowDown), command, KeyStep::HighlightDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyBinding* found = binding_of(c.context, c.key, c.held);
        // Stops the whole test on a mismatch, because reading an empty c.gives or a null found
        // below would be undefined.
        ASSERT_EQ(found != nullptr, c.gives.has_value());
        // A null here was expected, so there is nothing more to compare for this case.
        if (!found) continue;
        EXPECT_EQ(found->gives, *c.gives);
        EXPECT_EQ(found->dx, c.dx);
    }
}

}  // namespace
}  // namespace brivane::panels::actions
