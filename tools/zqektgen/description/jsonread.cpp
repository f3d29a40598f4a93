/*
 * Walks a JSON text with simdjson's on-demand parser and hands its values to callbacks, checking
 * types, ranges and field names on the way. readText() drives a document: it parses, passes on the
 * top value and checks that nothing follows. Callbacks go deeper through members() and elements(),
 * which share one Path and push a segment before each child and pop it after, so a fault below
 * carries the right pointer. raw() cuts out an object or array for a PartReader to read under its
 * own pointer. The parser moves forward, so a value is to be read once, within its callback.
 */
#include "jsonread.h"

#include <simdjson.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zqdesc {

namespace sj = simdjson::ondemand;

struct Value::Impl {
    sj::value value;
};

namespace {

// The escapes of a JSON pointer: a/b~c becomes a~1b~0c. Without them a slash inside a key would
// look like the start of a new segment.
void appendEscaped(std::string& out, std::string_view key) {
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

bool parseIntegerText(std::string_view s, int64_t* out) {
    // strtoll() would skip leading blanks, so they are refused here. 24 characters cover the 20 of
    // -9223372036854775808 and leave room in buf for the closing NUL.
    if (s.empty() || s.size() > 24 || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char buf[32];
    std::memcpy(buf, s.data(), s.size());
    buf[s.size()] = '\0';
    // A NUL inside the text would end strtoll() early, and a 5 followed by NUL and more would pass
    // as 5.
    if (std::strlen(buf) != s.size()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(buf, &end, 0);  // decimal, 0x hex
    if (errno || *end != '\0') return false;
    // A leading 0 alone would read as octal: allow only "0" itself.
    size_t digits = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    // Refuses "010" and "-07"; "0", "-0" and "0x10" pass as 0, 0 and 16.
    if (s.size() > digits + 1 && s[digits] == '0' && s[digits + 1] != 'x' && s[digits + 1] != 'X')
        return false;
    *out = v;
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The slot of a key among an object's fields: its length and its first and
// last two characters tell the fields of every object of the description
// apart well enough, and cost the same for any key.
uint32_t keyHash(std::string_view key) {
    const size_t n = key.size();
    if (n == 0) return 0;
    const auto c = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(key[i])); };
    uint32_t h = static_cast<uint32_t>(n) * 0x9E3779B1u;
    // The middle character counts as well. A key of one character has no last but one, so its
    // first stands in: n - 2 would wrap round.
    h ^= (c(0) | c(n / 2) << 8 | c(n - 1) << 16 | c(n > 1 ? n - 2 : 0) << 24) * 0x85EBCA77u;
    return h ^ (h >> 15);
}

// raw_json_token() runs up to the next token, so the blanks after a number come with it and would
// show in the message.
std::string_view trimmed(std::string_view token) {
    while (!token.empty() && std::isspace(static_cast<unsigned char>(token.back())))
        token.remove_suffix(1);
    return token;
}

}  // namespace

// --- Path

std::string Path::pointer() const {
    std::string out;
    for (const Segment& s : m_segments) {
        out += '/';
        // Positions are stored plus one, so that 0 marks a key: a stored 3 is written as 2.
        if (s.index)
            out += std::to_string(s.index - 1);
        else
            appendEscaped(out, s.key);
    }
    return out;
}

std::string Path::pointer(std::string_view childKey) const {
    std::string out = pointer();
    out += '/';
    appendEscaped(out, childKey);
    return out;
}

std::string Path::pointer(std::string_view key, size_t index) const {
    return pointer(key) + "/" + std::to_string(index);
}

// --- Fields

Fields::Fields(std::initializer_list<const char*> names) : m_names(names) {
    // Each field needs its own bit in the 64-bit seen-mask, and indexes up to 63 also fit the
    // int8_t slots.
    if (m_names.size() > 64) throw std::logic_error("an object of more than 64 fields");
    // At least twice as many slots as names: 5 names give 16. So at least half of them stay -1,
    // which is what ends the search in find() for a key that is not there.
    size_t slots = 8;
    while (slots < 2 * m_names.size()) slots *= 2;
    m_slots.assign(slots, -1);
    for (size_t i = 0; i < m_names.size(); ++i) {
        m_lengths.push_back(static_cast<uint8_t>(std::strlen(m_names[i])));
        size_t at = keyHash(m_names[i]) & (slots - 1);
        while (m_slots[at] >= 0) at = (at + 1) & (slots - 1);
        m_slots[at] = static_cast<int8_t>(i);
    }
}

int Fields::find(std::string_view key) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t at = keyHash(key) & mask;; at = (at + 1) & mask) {
        int i = m_slots[at];
        if (i < 0) return -1;
        // Different keys can meet in one slot or on one probe path, so the whole key is compared,
        // the length first to keep memcmp() within both texts.
        if (m_lengths[static_cast<size_t>(i)] == key.size() &&
            std::memcmp(m_names[static_cast<size_t>(i)], key.data(), key.size()) == 0)
            return i;
    }
}

uint64_t Fields::bit(const char* name) const {
    int i = find(name);
    // A logic_error and not a DescError: the calling code asked for a name outside its own table,
    // whatever the description holds.
    if (i < 0) throw std::logic_error(std::string("no field ") + name);
    return uint64_t(1) << i;
}

// --- Value

namespace {

[[noreturn]] void invalid(const Value& v, simdjson::error_code e) {
    // Only a fault of the text itself: the value at hand is not JSON.
    v.fail(std::string("not valid JSON (") + simdjson::error_message(e) + ")");
}

// Unwraps a simdjson result. An error becomes a DescError at the current pointer, so callers need
// no check of their own.
template <class T>
T take(const Value& v, simdjson::simdjson_result<T>&& r) {
    T out;
    if (auto e = std::move(r).get(out)) invalid(v, e);
    return out;
}

// The type is told from the value's first character and nothing is consumed, so it can be asked
// again before the value is read.
sj::json_type typeOf(const Value& v, sj::value& value) { return take(v, value.type()); }

std::string typeName(const Value& v, sj::value& value) {
    switch (typeOf(v, value)) {
    case sj::json_type::null:
        // A word such as nul or tru also gets this far, as only its first character was looked at.
        // Reading it in full reports bad JSON instead of naming a type the text does not hold.
        if (!take(v, value.is_null())) invalid(v, simdjson::N_ATOM_ERROR);
        return "null";
    case sj::json_type::boolean:
        take(v, value.get_bool());
        return "a boolean";
    case sj::json_type::string:
        return "a text";
    case sj::json_type::array:
        return "an array";
    case sj::json_type::object:
        return "an object";
    case sj::json_type::number: {
        sj::number_type t;
        if (value.get_number_type().get(t) || t == sj::number_type::floating_point_number)
            return "a number with a fraction";
        return "an integer";
    }
    }
    return "an unknown value";
}

std::string_view stringOf(const Value& v, sj::value& value, const char* expected) {
    if (typeOf(v, value) != sj::json_type::string)
        v.fail(std::string("expected ") + expected + ", found " + typeName(v, value));
    return take(v, value.get_string());
}

// A key as written when it holds no escape (the usual case: no copy),
// else unescaped.
std::string_view keyOf(const Value& v, sj::field& f) {
    // raw() starts just after the opening quote. The plain view points into the document's text,
    // the unescaped one into the parser's buffer.
    const char* begin = reinterpret_cast<const char*>(f.key().raw());
    const char* p = begin;
    while (*p != '"' && *p != '\\') ++p;  // the text was checked: the key is closed
    if (*p == '"') return std::string_view(begin, static_cast<size_t>(p - begin));
    return take(v, f.unescaped_key());
}

std::string rangeText(int64_t lo, int64_t hi) {
    return std::to_string(lo) + ".." + std::to_string(hi);
}

[[noreturn]] void failOutOfRange(const Value& v, sj::value& value, int64_t lo, int64_t hi) {
    v.fail("value " + std::string(trimmed(value.raw_json_token())) + " is out of range " +
           rangeText(lo, hi));
}

}  // namespace

bool Value::isText() { return typeOf(*this, m_impl.value) == sj::json_type::string; }

std::string Value::text(size_t maxLength) {
    std::string_view s = stringOf(*this, m_impl.value, "a text");
    if (s.size() > maxLength)
        fail("text \"" + std::string(s) + "\" is longer than " + std::to_string(maxLength) +
             " bytes");
    if (s.find('\0') != std::string_view::npos) fail("text holds a NUL character");
    return std::string(s);
}

int64_t Value::integer(int64_t lo, int64_t hi) {
    sj::value& value = m_impl.value;
    const sj::json_type type = typeOf(*this, value);
    int64_t v = 0;
    // The text "0x1000" and the number 4096 both give 4096. Both bounds belong to the range.
    if (type == sj::json_type::string) return integerText(take(*this, value.get_string()), lo, hi);
    if (type != sj::json_type::number) fail("expected an integer, found " + typeName(*this, value));
    // The message is made only for a fault: this is the reader's most frequent call.
    const auto outOfRange = [&]() { failOutOfRange(*this, value, lo, hi); };
    // A failed attempt does not consume the value, so its kind can still be asked below to choose
    // the message.
    if (value.get_int64().get(v) == simdjson::SUCCESS) {
        if (v < lo || v > hi) outOfRange();
        return v;
    }
    sj::number_type kind;
    if (value.get_number_type().get(kind)) outOfRange();  // beyond any number type
    if (kind == sj::number_type::floating_point_number) {
        double d;
        if (value.get_double().get(d)) outOfRange();  // 1e400: no double holds it
        fail("expected an integer, found a number with a fraction");
    }
    failOutOfRange(*this, value, lo, hi);  // an integer beyond int64
}

int64_t Value::integerText(std::string_view s, int64_t lo, int64_t hi) const {
    int64_t v = 0;
    if (!parseIntegerText(s, &v)) fail("\"" + std::string(s) + "\" is not an integer");
    if (v < lo || v > hi)
        fail("value \"" + std::string(s) + "\" is out of range " + rangeText(lo, hi));
    return v;
}

bool Value::flag() {
    if (typeOf(*this, m_impl.value) != sj::json_type::boolean)
        fail("expected true or false, found " + typeName(*this, m_impl.value));
    return take(*this, m_impl.value.get_bool());
}

std::vector<uint8_t> Value::bytes(size_t maxSize) {
    std::string_view s = stringOf(*this, m_impl.value, "a hex text");
    std::vector<uint8_t> out;
    out.reserve(s.size() / 2);
    // The first digit of a byte while it waits for the second, else -1. For "a0", a sets high to
    // 10 and 0 then stores 10 << 4 | 0 = 160. Separators may stand only between whole bytes, so "a
    // 0" fails; an empty text gives no bytes.
    int high = -1;
    for (char c : s) {
        if (c == ' ' || c == ':' || c == '-') {
            if (high >= 0) fail("hex text has an odd digit before a separator");
            continue;
        }
        int v = hexValue(c);
        if (v < 0) fail(std::string("hex text holds '") + c + "'");
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<uint8_t>(high << 4 | v));
            high = -1;
        }
    }
    if (high >= 0) fail("hex text has an odd number of digits");
    if (out.size() > maxSize)
        fail("hex text holds " + std::to_string(out.size()) + " bytes, more than " +
             std::to_string(maxSize));
    return out;
}

uint64_t Value::members(const Fields& fields, FunctionRef<void(int, Value&)> member) {
    if (typeOf(*this, m_impl.value) != sj::json_type::object)
        fail("expected an object, found " + typeName(*this, m_impl.value));
    sj::object object = take(*this, m_impl.value.get_object());
    uint64_t seen = 0;
    for (auto next : object) {
        sj::field f = take(*this, std::move(next));
        std::string_view key = keyOf(*this, f);
        const int i = fields.find(key);
        // Unknown and duplicate keys are reported before the push, so failAt() adds the key to the
        // object's pointer itself.
        if (i < 0) failAt(key, "unknown field \"" + std::string(key) + "\"");
        const uint64_t bit = uint64_t(1) << i;
        if (seen & bit) failAt(key, "duplicate field \"" + std::string(key) + "\"");
        // Fields 0 and 2 together give the mask 5, which require() later tests for missing ones.
        seen |= bit;
        // Segments hold views and not copies, so the path takes the table's name: the key just
        // read may lie in the parser's buffer.
        m_path.pushKey(fields.name(i));
        Impl child{f.value()};
        Value v(child, m_path);
        member(i, v);
        m_path.pop();
    }
    return seen;
}

size_t Value::elements(FunctionRef<void(size_t, Value&)> element) {
    if (typeOf(*this, m_impl.value) != sj::json_type::array)
        fail("expected an array, found " + typeName(*this, m_impl.value));
    sj::array array = take(*this, m_impl.value.get_array());
    size_t n = 0;
    for (auto next : array) {
        // Fetched before the index is pushed, so a fault met in stepping through the array names
        // the array itself.
        Impl child{take(*this, std::move(next))};
        m_path.pushIndex(n);
        Value v(child, m_path);
        element(n, v);
        m_path.pop();
        ++n;
    }
    return n;
}

Value::Part Value::raw() {
    sj::value& value = m_impl.value;
    const sj::json_type type = typeOf(*this, value);
    std::string_view text;
    if (type == sj::json_type::object)
        text = take(*this, take(*this, value.get_object()).raw_json());
    else if (type == sj::json_type::array)
        text = take(*this, take(*this, value.get_array()).raw_json());
    else
        fail("expected an object, found " + typeName(*this, value));
    // Counted from the start of the part to the end of the padding: in a text of 1000 bytes with
    // 64 of padding, a part at offset 300 has 764 readable bytes.
    return {text, static_cast<size_t>(m_path.textEnd() - text.data())};
}

void Value::require(uint64_t seen, const Fields& fields, const char* name) const {
    if (!(seen & fields.bit(name))) fail(std::string("missing field \"") + name + "\"");
}

namespace {

[[noreturn]] void documentFault(const Path& path, simdjson::error_code e) {
    // A lone scalar such as 42 is sound JSON, but get_value() refuses it at the top, so it gets a
    // message of its own.
    if (e == simdjson::SCALAR_DOCUMENT_AS_VALUE)
        throw DescError(path.pointer(), "expected an object, found a scalar");
    throw DescError(path.pointer(),
                    std::string("not valid JSON (") + simdjson::error_message(e) + ")");
}

void readTop(sj::document& doc, Path& path, FunctionRef<void(Value&)> root) {
    sj::value top;
    if (auto e = doc.get_value().get(top)) documentFault(path, e);
    Value::Impl impl{top};
    Value v(impl, path);
    root(v);
}

void requireEnd(sj::document& doc, const Path& path) {
    const char* after = nullptr;
    // current_location() gives an error once all tokens are used up, so success means that
    // something is left: a second value, as in {} {}, or the rest of a top value that the callback
    // did not read through.
    if (!doc.current_location().get(after))
        throw DescError(path.pointer(), "not valid JSON (text after the document)");
}

// Reads length bytes at data (allocated readable) with parser: first(value)
// and, when it returns false, second(value) from the start again; then the end.
void readText(sj::parser& parser, const char* data, size_t length, size_t allocated, Path& path,
              FunctionRef<bool(Value&)> first, FunctionRef<void(Value&)> second) {
    // raw() measures from this end, so it must be set before a callback runs.
    path.setTextEnd(data + allocated);
    sj::document doc;
    if (auto e = parser.iterate(data, length, allocated).get(doc)) documentFault(path, e);
    bool done = false;
    readTop(doc, path, [&](Value& v) { done = first(v); });
    if (!done) {
        // Goes back to the first token and reuses the buffer of unescaped texts, so the second
        // pass must not rely on views kept from the first.
        doc.rewind();
        readTop(doc, path, second);
    }
    requireEnd(doc, path);
}

bool readOnce(FunctionRef<void(Value&)> root, Value& v) {
    root(v);
    return true;
}

}  // namespace

Text paddedText(std::string& text) {
    // The length is taken before the append and the pointer after it, since append() may move the
    // text: 100 bytes give length 100 and readable 164. The string must stay unchanged while the
    // Text is in use.
    const size_t length = text.size();
    text.append(kPadding, '\0');
    return {text.data(), length, text.size()};
}

void readDocument(const Text& text, FunctionRef<void(Value&)> root) {
    // readOnce() returns true, so the root given as the second callback is not run.
    readDocumentTwice(
        text, [&](Value& v) { return readOnce(root, v); }, root);
}

void readDocumentTwice(const Text& text, FunctionRef<bool(Value&)> first,
                       FunctionRef<void(Value&)> second) {
    sj::parser parser;
    Path path;
    readText(parser, text.data, text.length, text.readable, path, first, second);
}

struct PartReader::Impl {
    sj::parser parser;
};

PartReader::PartReader() : m_impl(new Impl) {}
PartReader::~PartReader() { delete m_impl; }

void PartReader::read(const Value::Part& part, const Path& at, FunctionRef<void(Value&)> root) {
    // A copy, because reading pushes segments and sets the text end. The parser serves one
    // document at a time, so root must not call read() on this same reader.
    Path path = at;
    readText(
        m_impl->parser, part.text.data(), part.text.size(), part.readable, path,
        [&](Value& v) { return readOnce(root, v); }, root);
}

}  // namespace zqdesc
