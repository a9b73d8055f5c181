/*
 * Sends one set of writing calls to one of two targets. With a Builder present, values go into a
 * JsonValue tree at the place Builder::slot picks; without one, begin_text_value writes the
 * separator and indentation, and the text is appended to the caller's string. The text forms
 * remember only the depth, whether the innermost container is still empty and whether a key was
 * just written. Callers must balance begin and end calls and, inside an object, call key before
 * each value.
 */
#include "brivane-core/src/json/json_writer.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "brivane-core/src/json/number_text.hpp"
#include "brivane-core/src/json/utf8.hpp"

namespace brivane::json {

// The JsonValue form: the value being built and the containers still open in it.
struct JsonWriter::Builder {
    JsonValue root;
    std::vector<JsonValue*> open;  // each points into its parent, which does not change while it is open
    // Read by slot() only when the innermost open container is an object.
    std::string key;

    // Where the next value goes.
    JsonValue& slot() {
        // An array grows by a null that the caller then overwrites. An object member is found or
        // created under `key`, so a repeated key replaces the earlier value, where the text forms
        // write both members.
        if (open.empty()) return root;
        JsonValue& container = *open.back();
        if (container.is_array()) {
            container.push_back(nullptr);
            return container.back();
        }
        return container[key];
    }

    void put(JsonValue value) { slot() = std::move(value); }

    void open_container(JsonValue::value_t type) {
        JsonValue& container = slot();
        container = JsonValue(type);
        open.push_back(&container);
    }
};

namespace {

template <class Integer>
void append_integer(std::string& out, Integer value) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The two-character escapes; zero where a control character takes \u00xx.
char short_escape(unsigned char c) {
    switch (c) {
        case '"': return '"';
        case '\\': return '\\';
        case '\b': return 'b';
        case '\t': return 't';
        case '\n': return 'n';
        case '\f': return 'f';
        case '\r': return 'r';
        default: return 0;
    }
}

void append_escaped_ascii(std::string& out, std::string_view run) {
    constexpr std::string_view hex = "0123456789abcdef";
    std::size_t plain = 0;  // start of the part not yet appended
    for (std::size_t i = 0; i < run.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up count as plain; as negative chars they would fall
        // below 0x20 and be escaped.
        auto c = static_cast<unsigned char>(run[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // For a"b the quote at index 1 flushes a, the escape follows, `plain` becomes 2, and the
        // append after the loop adds b.
        out.append(run.substr(plain, i - plain));
        if (char e = short_escape(c)) {
            out += '\\';
            out += e;
        } else {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
        plain = i + 1;
    }
    out.append(run.substr(plain));
}

}  // namespace

JsonWriter::JsonWriter(Form form, std::string* out) : form_(form), out_(out) {
    // Whether builder_ is set is what the other methods test to choose the target. In the Value
    // form out_ is null and must not be reached.
    if (form == Form::Value) builder_ = std::make_unique<Builder>();
}

JsonWriter JsonWriter::indented(std::string& out) { return JsonWriter(Form::Indented, &out); }
JsonWriter JsonWriter::compact(std::string& out) { return JsonWriter(Form::Compact, &out); }
JsonWriter JsonWriter::value_builder() { return JsonWriter(Form::Value, nullptr); }

JsonWriter::JsonWriter(JsonWriter&&) noexcept = default;
JsonWriter& JsonWriter::operator=(JsonWriter&&) noexcept = default;
JsonWriter::~JsonWriter() = default;

// Only for a value_builder() writer, since builder_ is null in the others, and only after the last
// end call: `open` may point at the root that is moved out here.
JsonValue JsonWriter::take_value() {
    JsonValue value = std::move(builder_->root);
    builder_->root = nullptr;
    return value;
}

void JsonWriter::begin_text_value() {
    // The key already wrote the comma and indentation for this member, so its value adds nothing
    // and the flag is used up.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (depth_ == 0) return;
    reserve_ahead();
    if (!container_empty_) *out_ += ',';
    container_empty_ = false;
    if (form_ == Form::Indented) {
        *out_ += '\n';
        out_->append(std::size_t(depth_) * 2, ' ');
    }
}

void JsonWriter::reserve_ahead() {
    constexpr std::size_t large = std::size_t(1) << 20;
    constexpr std::size_t room = 4096;
    std::string& out = *out_;
    // Acts above 1 MiB once fewer than 4096 bytes are free: a full capacity of 2 MiB becomes 8
    // MiB.
    if (out.size() > large && out.capacity() - out.size() < room) out.reserve(out.capacity() * 4);
}

void JsonWriter::append_quoted(std::string_view text) {
    std::string& out = *out_;
    out += '"';
    split_utf8(
        text, [&](std::string_view run) { append_escaped_ascii(out, run); },
        [&] { out.append(replacement_character); });
    out += '"';
}

// `value` is what the tree stores; `append_text` runs only in the text forms, after the separator
// is written.
template <class Value, class AppendText>
JsonWriter& JsonWriter::scalar(const Value& value, AppendText append_text) {
    if (builder_) {
        builder_->put(JsonValue(value));
    } else {
        begin_text_value();
        append_text(*out_);
    }
    return *this;
}

JsonWriter& JsonWriter::open_container(JsonValue::value_t type, char bracket) {
    if (builder_) {
        builder_->open_container(type);
    } else {
        begin_text_value();
        *out_ += bracket;
        ++depth_;
        // One flag serves all levels, because closing this container sets it to false for the
        // parent, which is then not empty.
        container_empty_ = true;
    }
    return *this;
}

JsonWriter& JsonWriter::close_container(char bracket) {
    if (builder_) {
        // Only the pointer goes; the container already sits in its parent or the root.
        builder_->open.pop_back();
        return *this;
    }
    // Lowered before indenting, so the bracket lines up with the line that opened the container.
    // An empty container skips the line break and closes as {} or [].
    --depth_;
    if (!container_empty_ && form_ == Form::Indented) {
        *out_ += '\n';
        out_->append(std::size_t(depth_) * 2, ' ');
    }
    *out_ += bracket;
    container_empty_ = false;  // the parent now holds this container
    return *this;
}

JsonWriter& JsonWriter::begin_object() { return open_container(JsonValue::value_t::object, '{'); }
JsonWriter& JsonWriter::end_object() { return close_container('}'); }
JsonWriter& JsonWriter::begin_array() { return open_container(JsonValue::value_t::array, '['); }
JsonWriter& JsonWriter::end_array() { return close_container(']'); }

JsonWriter& JsonWriter::key(std::string_view name) {
    if (builder_) {
        builder_->key.assign(name);
        return *this;
    }
    begin_text_value();
    append_quoted(name);
    *out_ += form_ == Form::Indented ? ": " : ":";
    after_key_ = true;
    return *this;
}

JsonWriter& JsonWriter::null() {
    return scalar(nullptr, [](std::string& out) { out += "null"; });
}

JsonWriter& JsonWriter::boolean(bool value) {
    return scalar(value, [&](std::string& out) { out += value ? "true" : "false"; });
}

JsonWriter& JsonWriter::integer(std::int64_t value) {
    return scalar(value, [&](std::string& out) { append_integer(out, value); });
}

JsonWriter& JsonWriter::unsigned_integer(std::uint64_t value) {
    return scalar(value, [&](std::string& out) { append_integer(out, value); });
}

JsonWriter& JsonWriter::string(std::string_view text) {
    // append_quoted writes to out_, the same string scalar passes in, so the parameter stays
    // unnamed.
    return scalar(text, [&](std::string&) { append_quoted(text); });
}

JsonWriter& JsonWriter::f64(double value, double fallback) {
    // `fallback` is not tested in turn, so callers must pass a finite one.
    if (!std::isfinite(value)) value = fallback;
    return scalar(value, [&](std::string& out) { append_f64(out, value); });
}

JsonWriter& JsonWriter::f32(float value, float fallback) {
    if (!std::isfinite(value)) value = fallback;
    // For 0.1f the text takes the float's own digits, 0.1, while the tree stores the widened
    // 0.10000000149011612.
    return scalar(double(value), [&](std::string& out) { append_f32(out, value); });
}

JsonWriter& JsonWriter::number(double value) {
    // Tested before calling f64, which would write 0 in place of null.
    if (!std::isfinite(value)) return null();
    return f64(value);
}

JsonWriter& JsonWriter::value(const JsonValue& held) {
    if (builder_) {
        builder_->put(held);
    } else {
        write_held_text(held);
    }
    return *this;
}

void JsonWriter::write_held_text(const JsonValue& held) {
    switch (held.type()) {
        case JsonValue::value_t::boolean:
            boolean(held.get<bool>());
            break;
        case JsonValue::value_t::number_integer:
            integer(held.get<std::int64_t>());
            break;
        case JsonValue::value_t::number_unsigned:
            unsigned_integer(held.get<std::uint64_t>());
            break;
        case JsonValue::value_t::number_float:
            number(held.get<double>());
            break;
        case JsonValue::value_t::string:
            string(held.get_ref<const std::string&>());
            break;
        case JsonValue::value_t::array:
            begin_array();
            // Recursion goes through the same begin, key and end calls as any other value, so held
            // containers take on the current depth and separators.
            for (const JsonValue& item : held) write_held_text(item);
            end_array();
            break;
        case JsonValue::value_t::object:
            // The library keeps object members in a std::map: sorted byte-wise.
            begin_object();
            for (const auto& [name, item] : held.get_ref<const JsonValue::object_t&>()) {
                key(name);
                write_held_text(item);
            }
            end_object();
            break;
        default:  // null; binary and discarded values never come from the parser
            null();
            break;
    }
}

}  // namespace brivane::json
