// The events' alternatives keep their order, and two events are equal only
// with equal payloads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

#include <gtest/gtest.h>

#include "brivane-panels/src/chrome/chrome_event.hpp"

namespace brivane::panels {
namespace {

// An index past the end of the variant does not give false here: `variant_alternative_t` is
// ill-formed for it, so the build stops at that line.
template <std::size_t I, class Variant, class T>
constexpr bool at = std::is_same_v<std::variant_alternative_t<I, Variant>, T>;

using C = chrome::ChromeEvent;
using CV = decltype(C::value);
// The count is checked apart from the order because an alternative appended at the end would still
// pass the index checks below. Both run at compile time, so a mismatch stops the build before a
// test starts.
static_assert(std::variant_size_v<CV> == 10);
// Swapping two alternatives leaves code that visits by type working but changes what `index()`
// returns, so the position of each type is pinned here.
static_assert(at<0, CV, C::Act> && at<1, CV, C::InsertShape> && at<2, CV, C::InsertChart> &&
              at<3, CV, C::SelectSlide> && at<4, CV, C::MoveSlide> && at<5, CV, C::NewSlide> &&
              at<6, CV, C::DeleteSlide> && at<7, CV, C::PrevSlide> && at<8, CV, C::NextSlide> &&
              at<9, CV, C::Inspector>);

using I = inspector::InspectorEvent;
using IV = decltype(I::value);
// 41 alternatives take the indices 0 to 40. One inserted in the middle shifts all the later ones,
// so this count and the list from that point on must change together.
static_assert(std::variant_size_v<IV> == 41);
static_assert(at<0, IV, I::ToggleFontPicker> && at<1, IV, I::EditChartData> && at<2, IV, I::ToggleColorPicker> &&
              at<3, IV, I::SetFontFamily> && at<4, IV, I::CycleFontWeight> && at<5, IV, I::SetFontSize> &&
              at<6, IV, I::SetTextColor> && at<7, IV, I::SetTextAlign> && at<8, IV, I::SetShapeFill> &&
              at<9, IV, I::SetStrokeColor> && at<10, IV, I::SetStrokeWidth> && at<11, IV, I::SetCornerRadius> &&
              at<12, IV, I::SetOpacity> && at<13, IV, I::SetBackground> && at<14, IV, I::SetChartKind> &&
              at<15, IV, I::SetChartOrientation> && at<16, IV, I::SetChartStacking> &&
              at<17, IV, I::SetSerieColor> && at<18, IV, I::SetSerieStrokeWidth> && at<19, IV, I::SetSerieDash> &&
              at<20, IV, I::SetSeriePointsVisible> && at<21, IV, I::SetSeriePointSize> &&
              at<22, IV, I::SetSerieOpacity> && at<23, IV, I::SetValueLabels> && at<24, IV, I::SetDecimals> &&
              at<25, IV, I::SetLabelSize> && at<26, IV, I::SetLegend> && at<27, IV, I::SetLegendPosition> &&
              at<28, IV, I::SetGrid> && at<29, IV, I::SetBarWidthRatio> && at<30, IV, I::SetChartCornerRadius> &&
              at<31, IV, I::SetArea> && at<32, IV, I::SetAreaOpacity> && at<33, IV, I::SetInnerRatio> &&
              at<34, IV, I::SetAxisGrid> && at<35, IV, I::SetAxisMin> && at<36, IV, I::SetAxisMax> &&
              at<37, IV, I::EditNotes> && at<38, IV, I::NotesPointer> && at<39, IV, I::RevertToTemplate> &&
              at<40, IV, I::DetachTemplate>);
// Holds while the enum's underlying type is one byte wide; an enum class without an explicit type
// would take `int`.
static_assert(sizeof(inspector::Axis) == 1);
// The payloads as the setters take them.
static_assert(std::is_same_v<decltype(I::SetFontSize::size), float> &&
              std::is_same_v<decltype(I::SetStrokeWidth::width), double> &&
              std::is_same_v<decltype(I::SetSerieColor::serie), std::size_t> &&
              std::is_same_v<decltype(I::SetAxisMin::min), std::optional<double>> &&
              std::is_same_v<decltype(I::SetDecimals::decimals), std::uint8_t> &&
              std::is_same_v<decltype(I::NotesPointer::x), float>);

using T = color_picker::ColorTarget;
using TV = decltype(T::value);
// The colour target is a variant of its own, carried inside `ToggleColorPicker`, so its order is
// pinned separately from the events'.
static_assert(std::variant_size_v<TV> == 5);
static_assert(at<0, TV, T::Text> && at<1, TV, T::Fill> && at<2, TV, T::Stroke> && at<3, TV, T::Background> &&
              at<4, TV, T::Serie>);

// The extra parentheses around each operand keep the commas inside the braces from splitting the
// macro's arguments.
TEST(EventTypes, EqualityLooksAtPayloads) {
    const Color c{10, 20, 30, 255};
    EXPECT_EQ((I{I::SetSerieColor{1, c}}), (I{I::SetSerieColor{1, c}}));
    EXPECT_NE((I{I::SetSerieColor{1, c}}), (I{I::SetSerieColor{2, c}}));
    // The two colours differ by one step of blue, 30 against 31, so equality has to reach down
    // into the colour's channels.
    EXPECT_NE((I{I::SetSerieColor{1, c}}), (I{I::SetSerieColor{1, {10, 20, 31, 255}}}));
    // An absent minimum differs from any number: an empty optional never equals one that holds a
    // value.
    EXPECT_NE((I{I::SetAxisMin{inspector::Axis::X, 1.0}}), (I{I::SetAxisMin{inspector::Axis::X, std::nullopt}}));
    EXPECT_NE((I{I::SetAxisMin{inspector::Axis::X, 1.0}}), (I{I::SetAxisMin{inspector::Axis::Y, 1.0}}));
    // Axis and number are the same on both sides. The alternative alone tells them apart, since
    // variants with different indices are unequal whatever they hold.
    EXPECT_NE((I{I::SetAxisMin{inspector::Axis::X, 1.0}}), (I{I::SetAxisMax{inspector::Axis::X, 1.0}}));

    EXPECT_EQ((T{T::Serie{1}}), (T{T::Serie{1}}));
    EXPECT_NE((T{T::Serie{1}}), (T{T::Serie{2}}));
    EXPECT_NE((T{T::Fill{}}), (T{T::Stroke{}}));
    // The difference sits two variants deep: the series index inside the target inside the event.
    EXPECT_NE((I{I::ToggleColorPicker{{T::Serie{1}}, c}}), (I{I::ToggleColorPicker{{T::Serie{2}}, c}}));

    EXPECT_EQ((C{C::Act{actions::Action::ZoomIn}}), (C{C::Act{actions::Action::ZoomIn}}));
    EXPECT_NE((C{C::Act{actions::Action::ZoomIn}}), (C{C::Act{actions::Action::ZoomOut}}));
    EXPECT_NE((C{C::SelectSlide{1}}), (C{C::SelectSlide{2}}));
    EXPECT_NE((C{C::SelectSlide{1}}), (C{C::DeleteSlide{1}}));
    EXPECT_NE((C{C::MoveSlide{0, 2}}), (C{C::MoveSlide{0, 1}}));
    EXPECT_NE((C{C::InsertChart{editor::insert::ChartPreset::Pie}}),
              (C{C::InsertChart{editor::insert::ChartPreset::Donut}}));
    EXPECT_NE((C{C::InsertShape{{model::ShapeKind::Star, {}}}}), (C{C::InsertShape{{model::ShapeKind::Arrow, {}}}}));
    // The inspector's event travels whole inside the chrome event, so a copy must equal its
    // source, and a changed series index must show through both wrappers.
    const C wrapped{C::Inspector{{I::SetSerieColor{1, c}}}};
    const C copy = wrapped;
    EXPECT_EQ(copy, wrapped);
    EXPECT_NE(wrapped, (C{C::Inspector{{I::SetSerieColor{2, c}}}}));
}

}  // namespace
}  // namespace brivane::panels
