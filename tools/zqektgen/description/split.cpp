#include "split.h"

#include <cstdint>

namespace zqdesc {

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    const char* at() const { return m_p; }
    bool done() const { return m_p == m_end; }
    char peek() const { return m_p < m_end ? *m_p : '\0'; }

    void skipSpace() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
    }
    bool take(char c) {
        skipSpace();
        if (peek() != c) return false;
        ++m_p;
        return true;
    }
    // A key without escapes; the scan stands after its closing quote.
    bool key(std::string_view* out) {
        if (!take('"')) return false;
        const char* start = m_p;
        while (m_p < m_end && *m_p != '"') {
            if (*m_p == '\\' || static_cast<unsigned char>(*m_p) < 0x20) return false;
            ++m_p;
        }
        if (m_p == m_end) return false;
        *out = std::string_view(start, static_cast<size_t>(m_p - start));
        ++m_p;
        return true;
    }
    // Passes over one value: a text, a nested object or array (by its
    // brackets, texts in it passed over whole), or a bare word or number.
    bool skipValue() {
        skipSpace();
        if (m_p == m_end) return false;
        const char c = *m_p;
        if (c == '"') return skipString();
        if (c == '{' || c == '[') return skipNested();
        const char* start = m_p;
        while (m_p < m_end && *m_p != ',' && *m_p != '}' && *m_p != ']' && *m_p != ' ' &&
               *m_p != '\n' && *m_p != '\r' && *m_p != '\t')
            ++m_p;
        return m_p != start;
    }

private:
    bool skipString() {
        ++m_p;  // the opening quote
        while (m_p < m_end) {
            const char c = *m_p++;
            if (c == '"') return true;
            if (c == '\\') {
                if (m_p == m_end) return false;
                ++m_p;
            }
        }
        return false;
    }
    bool skipNested() {
        uint64_t depth = 0;
        while (m_p < m_end) {
            const char c = *m_p;
            if (c == '"') {
                if (!skipString()) return false;
                continue;
            }
            ++m_p;
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0) return false;
                if (--depth == 0) return true;
            }
        }
        return false;
    }

    const char* m_p;
    const char* m_end;
};

}  // namespace

bool splitStations(std::string_view text,
                   const std::function<void(size_t, std::string_view)>& station,
                   std::string* skeleton) {
    Scanner s(text);
    const char* copied = text.data();  // the skeleton holds the text up to here
    skeleton->clear();
    bool seen = false;
    if (!s.take('{')) return false;
    s.skipSpace();
    if (s.peek() == '}') return false;  // no stations at all: nothing to split
    for (;;) {
        std::string_view key;
        if (!s.key(&key) || !s.take(':')) return false;
        if (key != "stations") {
            if (!s.skipValue()) return false;
        } else {
            if (seen || !s.take('[')) return false;
            seen = true;
            for (size_t index = 0;; ++index) {
                s.skipSpace();
                if (index == 0 && s.peek() == ']') break;
                if (s.peek() != '{') return false;
                const char* start = s.at();
                if (!s.skipValue()) return false;
                station(index, std::string_view(start, static_cast<size_t>(s.at() - start)));
                skeleton->append(copied, static_cast<size_t>(start - copied));
                skeleton->append("{}");
                copied = s.at();
                if (s.take(',')) continue;
                if (s.take(']')) break;
                return false;
            }
        }
        if (s.take(',')) continue;
        if (s.take('}')) break;
        return false;
    }
    s.skipSpace();
    if (!s.done() || !seen) return false;
    skeleton->append(copied, static_cast<size_t>(text.data() + text.size() - copied));
    return true;
}

bool topPlainText(std::string_view text, std::string_view wanted, std::string* value) {
    Scanner s(text);
    if (!s.take('{')) return false;
    for (;;) {
        std::string_view key;
        if (!s.key(&key) || !s.take(':')) return false;
        if (key == wanted) {
            std::string_view found;
            if (!s.key(&found)) return false;  // a string is read as a key is
            value->assign(found.data(), found.size());
            return true;
        }
        if (!s.skipValue() || !s.take(',')) return false;
    }
}

}  // namespace zqdesc
