// Reading the project description in one pass over the text: each object's
// members are visited once, in document order, and each value is read as it
// is met. The JSON pointer of the value at hand is kept as a stack of
// segments and made into text only when a fault is reported.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zqdesc {

// A fault of the description: where (a JSON pointer) and what.
class DescError : public std::runtime_error {
public:
    DescError(std::string path, const std::string& what)
        : std::runtime_error(what), m_path(path.empty() ? "/" : std::move(path)) {}
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The JSON pointer of the value being read.
class Path {
public:
    void pushKey(std::string_view key) { m_segments.push_back({key, 0}); }
    void pushIndex(size_t index) { m_segments.push_back({{}, index + 1}); }
    void pop() { m_segments.pop_back(); }
    std::string pointer() const;
    std::string pointer(std::string_view childKey) const;  // of a member of the value at hand
    std::string pointer(std::string_view key, size_t index) const;
    // The end of the document's text (its padding included), for parts cut out of it.
    const char* textEnd() const { return m_end; }
    void setTextEnd(const char* end) { m_end = end; }

private:
    struct Segment {
        std::string_view key;  // a key, or
        size_t index;          // an array position + 1
    };
    std::vector<Segment> m_segments;
    const char* m_end = nullptr;
};

// The fields an object may hold (at most 64), found by a hash of the key.
class Fields {
public:
    Fields(std::initializer_list<const char*> names);
    int find(std::string_view key) const;  // -1: not among them
    const char* name(int field) const { return m_names[static_cast<size_t>(field)]; }
    size_t size() const { return m_names.size(); }
    uint64_t bit(const char* name) const;  // the bit of a field in a seen-mask

private:
    std::vector<const char*> m_names;
    std::vector<uint8_t> m_lengths;
    std::vector<int8_t> m_slots;  // open addressing, power-of-two size
};

// A callable reference that does not own what it calls.
template <class Sig>
class FunctionRef;
template <class R, class... A>
class FunctionRef<R(A...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
    FunctionRef(F&& f)
        : m_obj(&f), m_call([](void* o, A... a) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(a...);
          }) {}
    R operator()(A... a) const { return m_call(m_obj, a...); }

private:
    void* m_obj;
    R (*m_call)(void*, A...);
};

// One value of the document, valid while its callback runs.
class Value {
public:
    struct Impl;
    Value(Impl& impl, Path& path) : m_impl(impl), m_path(path) {}

    Path& path() const { return m_path; }
    [[noreturn]] void fail(const std::string& what) const {
        throw DescError(m_path.pointer(), what);
    }
    [[noreturn]] void failAt(std::string_view member, const std::string& what) const {
        throw DescError(m_path.pointer(member), what);
    }

    bool isText();
    std::string text(size_t maxLength);
    // Integers may be written as JSON numbers or as texts ("0x1000", "-5").
    int64_t integer(int64_t lo, int64_t hi);
    int64_t integerText(std::string_view text, int64_t lo,
                        int64_t hi) const;  // the same rule for a text
    bool flag();
    // Bytes written as a hex text ("01 a0 ff"); at most maxSize of them.
    std::vector<uint8_t> bytes(size_t maxSize);

    // The members of an object: each must be one of fields and appear once;
    // member(field, value) reads it. Returns the seen-mask (bit i: field i).
    uint64_t members(const Fields& fields, FunctionRef<void(int, Value&)> member);
    // The elements of an array, element(index, value) each; returns the count.
    size_t elements(FunctionRef<void(size_t, Value&)> element);
    // The text of an object or array as the document writes it, passed over
    // without being read (its members are not checked here), with the bytes
    // that may be read after it (the rest of the document and its padding).
    struct Part {
        std::string_view text;
        size_t readable;
    };
    Part raw();
    // "missing field" unless the mask holds the field.
    void require(uint64_t seen, const Fields& fields, const char* name) const;

private:
    Impl& m_impl;
    Path& m_path;
};

// A document's text: length bytes at data, of which readable bytes may be
// read (at least length + kPadding: the parser reads ahead of the text).
constexpr size_t kPadding = 64;
struct Text {
    const char* data;
    size_t length;
    size_t readable;
};
// The text of a string, with the padding appended to it (reserve kPadding
// more to spare a copy).
Text paddedText(std::string& text);

// Reads a whole document: root(value) reads its top value, and the text must
// end after it. JSON faults come back as DescError at the pointer reached.
void readDocument(const Text& text, FunctionRef<void(Value&)> root);
// Reads a whole document with first(value); when first returns false, the
// document is read again from its start with second(value), without being
// parsed again.
void readDocumentTwice(const Text& text, FunctionRef<bool(Value&)> first,
                       FunctionRef<void(Value&)> second);

// Reads values cut out of a document (Value::raw), each at its own pointer,
// on any thread: one reader per thread, whose parser serves every part.
class PartReader {
public:
    PartReader();
    ~PartReader();
    PartReader(const PartReader&) = delete;
    PartReader& operator=(const PartReader&) = delete;
    // Reads the part at its pointer `at` with root(value); faults name their
    // place in the whole document.
    void read(const Value::Part& part, const Path& at, FunctionRef<void(Value&)> root);

private:
    struct Impl;
    Impl* m_impl;
};

}  // namespace zqdesc
