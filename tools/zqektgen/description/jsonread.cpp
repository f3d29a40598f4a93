#include "jsonread.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace zqdesc {

namespace {

std::string child(const std::string& path, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return path + "/" + escaped;
}

bool parseIntegerText(const std::string& s, int64_t* out) {
    if (s.empty() || s.size() > 24 || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 0);   // decimal, 0x hex
    if (errno || *end != '\0') return false;
    // A leading 0 alone would read as octal: allow only "0" itself.
    size_t digits = (s[0] == '-' || s[0] == '+') ? 1 : 0;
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

}  // namespace

const char* typeName(const json& value) {
    switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number with a fraction";
    case json::value_t::string: return "a text";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "an unknown value";
    }
}

const Node& Node::expectObject(std::initializer_list<const char*> allowed) const {
    if (!m_value.is_object()) fail(std::string("expected an object, found ") + typeName(m_value));
    for (auto it = m_value.begin(); it != m_value.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) throw DescError(child(m_path, it.key()), "unknown field \"" + it.key() + "\"");
    }
    return *this;
}

bool Node::has(const char* key) const { return m_value.is_object() && m_value.contains(key); }

Node Node::at(const char* key) const {
    if (!has(key)) fail(std::string("missing field \"") + key + "\"");
    return Node(m_value.at(key), child(m_path, key));
}

std::vector<Node> Node::items(const char* key) const {
    if (!has(key)) return {};
    return at(key).elements();
}

std::vector<Node> Node::elements() const {
    if (!m_value.is_array()) fail(std::string("expected an array, found ") + typeName(m_value));
    std::vector<Node> out;
    for (size_t i = 0; i < m_value.size(); ++i)
        out.emplace_back(m_value[i], m_path + "/" + std::to_string(i));
    return out;
}

std::string Node::text(const char* key, size_t maxLength, const std::string& fallback) const {
    if (!has(key)) return fallback;
    Node n = at(key);
    if (!n.m_value.is_string()) n.fail(std::string("expected a text, found ") + typeName(n.m_value));
    std::string s = n.m_value.get<std::string>();
    if (s.size() > maxLength)
        n.fail("text \"" + s + "\" is longer than " + std::to_string(maxLength) + " bytes");
    if (s.find('\0') != std::string::npos) n.fail("text holds a NUL character");
    return s;
}

std::string Node::requiredText(const char* key, size_t maxLength) const {
    at(key);
    return text(key, maxLength);
}

int64_t Node::asInteger(int64_t lo, int64_t hi) const {
    int64_t v = 0;
    bool ok = false;
    if (m_value.is_number_integer()) {
        if (m_value.is_number_unsigned() && m_value.get<uint64_t>() > uint64_t(INT64_MAX))
            ok = false;
        else {
            v = m_value.get<int64_t>();
            ok = true;
        }
    } else if (m_value.is_string()) {
        ok = parseIntegerText(m_value.get<std::string>(), &v);
        if (!ok) fail("\"" + m_value.get<std::string>() + "\" is not an integer");
    } else {
        fail(std::string("expected an integer, found ") + typeName(m_value));
    }
    if (!ok || v < lo || v > hi)
        fail("value " + m_value.dump() + " is out of range " + std::to_string(lo) + ".." +
             std::to_string(hi));
    return v;
}

int64_t Node::integer(const char* key, int64_t lo, int64_t hi, int64_t fallback) const {
    if (!has(key)) return fallback;
    return at(key).asInteger(lo, hi);
}

int64_t Node::requiredInteger(const char* key, int64_t lo, int64_t hi) const {
    return at(key).asInteger(lo, hi);
}

bool Node::flag(const char* key, bool fallback) const {
    if (!has(key)) return fallback;
    Node n = at(key);
    if (!n.m_value.is_boolean()) n.fail(std::string("expected true or false, found ") + typeName(n.m_value));
    return n.m_value.get<bool>();
}

std::vector<uint8_t> Node::asBytes(size_t maxSize) const {
    if (!m_value.is_string()) fail(std::string("expected a hex text, found ") + typeName(m_value));
    const std::string s = m_value.get<std::string>();
    std::vector<uint8_t> out;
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

std::vector<uint8_t> Node::bytes(const char* key, size_t maxSize) const {
    if (!has(key)) return {};
    return at(key).asBytes(maxSize);
}

}  // namespace zqdesc
