#pragma once
// Writing the XML of an exported part as it goes, in the one form every part uses:
// no indentation and no line breaks, attributes in the caller's order, "/>" right
// after the last attribute, and exactly five characters escaped.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace brivane::interop::xml {

struct XmlAttribute {
    std::string_view name;
    std::string_view value;  // raw: the writer escapes it
};

// Appends to a text in memory and cannot fail. In text and attribute values "&",
// "<", ">", "'" and '"' become "&amp;", "&lt;", "&gt;", "&apos;" and "&quot;";
// everything else, tab, line feed and carriage return included, is written as it
// is. Callers make texts safe for XML first (control characters).
//
//     Writer w;
//     w.decl();
//     w.start("p:sld", {{"xmlns:p", ns}});
//     w.empty("a:off", {{"x", "0"}, {"y", "0"}});
//     w.end();
class Writer {
public:
    // `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>`, first of all.
    void decl();
    // A start tag; end() writes its end tag.
    void start(std::string_view name, std::initializer_list<XmlAttribute> attributes = {});
    // A self-closing element: `<name a="1"/>`.
    void empty(std::string_view name, std::initializer_list<XmlAttribute> attributes = {});
    void text(std::string_view text);
    // The end tag of the innermost open element; stops the program when none is open.
    void end();

    // What was written. Every element started should have been ended.
    const std::string& str() const { return out_; }
    std::string take() && { return std::move(out_); }

private:
    void open_tag(std::string_view name, std::initializer_list<XmlAttribute> attributes);

    std::string out_;
    std::vector<std::string> open_;  // names of the open elements, innermost last
};

}  // namespace brivane::interop::xml
