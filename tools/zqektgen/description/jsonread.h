// Reading the project description: typed fields with range checks, and
// errors that name the JSON path of the value at fault.
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace zqdesc {

using nlohmann::json;

// A fault of the description: where (a JSON pointer) and what.
class DescError : public std::runtime_error {
public:
    DescError(std::string path, const std::string& what)
        : std::runtime_error(what), m_path(path.empty() ? "/" : std::move(path)) {}
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A value of the description and its JSON path.
class Node {
public:
    Node(const json& value, std::string path) : m_value(value), m_path(std::move(path)) {}

    const json& value() const { return m_value; }
    const std::string& path() const { return m_path; }
    [[noreturn]] void fail(const std::string& what) const { throw DescError(m_path, what); }

    // An object whose keys are all among allowed (a typo is an error).
    const Node& expectObject(std::initializer_list<const char*> allowed) const;
    bool has(const char* key) const;
    Node at(const char* key) const;             // the member; it must exist
    std::vector<Node> items(const char* key) const;   // an array member; absent: empty
    std::vector<Node> elements() const;         // this value as an array

    std::string text(const char* key, size_t maxLength, const std::string& fallback = "") const;
    std::string requiredText(const char* key, size_t maxLength) const;
    // Integers may be written as JSON numbers or as texts ("0x1000", "-5").
    int64_t integer(const char* key, int64_t lo, int64_t hi, int64_t fallback = 0) const;
    int64_t requiredInteger(const char* key, int64_t lo, int64_t hi) const;
    int64_t asInteger(int64_t lo, int64_t hi) const;
    bool flag(const char* key, bool fallback = false) const;
    // Bytes written as a hex text ("01 a0 ff"); at most maxSize of them.
    std::vector<uint8_t> bytes(const char* key, size_t maxSize) const;
    std::vector<uint8_t> asBytes(size_t maxSize) const;

private:
    const json& m_value;
    std::string m_path;
};

// The name of a JSON value's type, for messages.
const char* typeName(const json& value);

}  // namespace zqdesc
