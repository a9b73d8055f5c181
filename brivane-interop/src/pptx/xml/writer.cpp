/*
 * Appends markup straight to one string, out_, while open_ keeps the names that end() has still to
 * close. start and empty share open_tag, which leaves the tag unfinished so that each adds its own
 * ending. Attribute values and text pass through append_escaped; names are written as given.
 */
#include "brivane-interop/src/pptx/xml/writer.hpp"

#include "brivane-core/src/stop.hpp"

namespace brivane::interop::xml {
namespace {

void append_escaped(std::string& out, std::string_view text) {
    // Start of the stretch not yet copied. For "a&b", "a" and the escape go out at i = 1, run
    // becomes 2, and the append after the loop adds "b".
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view escape;
        switch (text[i]) {
            case '&': escape = "&amp;"; break;
            case '<': escape = "&lt;"; break;
            case '>': escape = "&gt;"; break;
            case '\'': escape = "&apos;"; break;
            case '"': escape = "&quot;"; break;
            default: continue;
        }
        out.append(text.substr(run, i - run));
        out.append(escape);
        run = i + 1;
    }
    out.append(text.substr(run));
}

}  // namespace

void Writer::decl() { out_ += R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"; }

void Writer::open_tag(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
    out_ += '<';
    out_ += name;
    for (const XmlAttribute& attribute : attributes) {
        out_ += ' ';
        out_ += attribute.name;
        out_ += "=\"";
        append_escaped(out_, attribute.value);
        out_ += '"';
    }
}

void Writer::start(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
    open_tag(name, attributes);
    out_ += '>';
    // Kept as a copy, since the caller's view may be gone when end() needs it.
    open_.emplace_back(name);
}

void Writer::empty(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
    open_tag(name, attributes);
    out_ += "/>";
}

void Writer::text(std::string_view text) { append_escaped(out_, text); }

void Writer::end() {
    if (open_.empty()) stop("xml::Writer::end without an open element");
    out_ += "</";
    out_ += open_.back();
    out_ += '>';
    open_.pop_back();
}

}  // namespace brivane::interop::xml
