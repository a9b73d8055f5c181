#pragma once
// The text, shape, element and slide properties the inspector sets one value at
// a time, one row each, in the order of the inspector's events. Like the chart's
// list (chart_property_list.hpp) it is expanded where the inspector's events,
// the editor's setters and the application's handling of the events are
// written, so that a new property is one row here plus its row in the
// inspector.
//
// FIELD(event, value, type, setter, kind, property, field, write, limits): the
// inspector's event and the name and type of its value; the editor's setter;
// the element kind and its field the value changes, written whole under the
// property name; how the value is written into the field (write(state, field,
// value)); the limits the value is clamped to (bounds(lo, hi) or unbounded).
//
// LAID_OUT(event, value, type, setter, property, field, write, limits): the same
// for a field of a text that may change its height: the setter takes the text
// context first and grows the frame to the text in the same undo step.
//
// STEPPED(event, setter, property, field, step): a text's field moved on to the
// value step(value) gives, laid out like LAID_OUT; the event carries no value.
//
// OWN(event, value, type, setter): a property that is not a field of the
// element's kind; its setter is written by hand.

#define BRIVANE_ELEMENT_PROPERTIES(FIELD, LAID_OUT, STEPPED, OWN)                                                  \
    LAID_OUT(SetFontFamily, family, std::string, set_font_family, "font_family", font_family, assign_whole,       \
             unbounded)                                                                                            \
    STEPPED(CycleFontWeight, cycle_font_weight, "weight", weight, next_weight)                                    \
    LAID_OUT(SetFontSize, size, float, set_font_size, "font_size", font_size, assign_whole, bounds(6.0f, 400.0f)) \
    FIELD(SetTextColor, color, Color, set_text_color, model::TextElement, "color", color, assign_whole, unbounded) \
    FIELD(SetTextAlign, align, model::TextAlign, set_text_align, model::TextElement, "align", align, assign_whole, \
          unbounded)                                                                                               \
    FIELD(SetShapeFill, color, Color, set_shape_fill, model::ShapeElement, "fill", fill, assign_whole, unbounded)  \
    /* The stroke's width stays; a shape without stroke gets one 2 wide. */                                       \
    FIELD(SetStrokeColor, color, Color, set_stroke_color, model::ShapeElement, "stroke", stroke, recolor_stroke,   \
          unbounded)                                                                                               \
    /* 0 removes the stroke; a shape without stroke gets one of the theme's text colour. */                      \
    FIELD(SetStrokeWidth, width, double, set_stroke_width, model::ShapeElement, "stroke", stroke, resize_stroke,   \
          bounds(0.0, 40.0))                                                                                       \
    FIELD(SetCornerRadius, radius, double, set_corner_radius, model::ShapeElement, "corner_radius", corner_radius, \
          assign_whole, bounds(0.0, 400.0))                                                                        \
    OWN(SetOpacity, opacity, float, set_opacity)                                                                   \
    OWN(SetBackground, color, Color, set_background)
