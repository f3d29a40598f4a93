// CString: a std::string with the platform's interface.
#include <zqplatform/cstring.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

CString::CString() = default;

// A null pointer gives an empty string, since std::string itself must not be built from null.
CString::CString(const char* text) : m_text(text ? text : "") {}

// Stops at a NUL inside length, so a length longer than the text never reads
// past its end.
CString::CString(const char* text, int length) {
    // The length is tested before the cast, because -1 as size_t would be a huge limit. A null
    // text or a length of 0 or less leaves the string empty; "abc" with length 10 gives 3
    // characters.
    if (text && length > 0) m_text.assign(text, strnlen(text, static_cast<size_t>(length)));
}

CString::CString(const std::string& text) : m_text(text) {}

CString::~CString() = default;

CString& CString::operator=(const char* text) {
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator+=(const char* text) {
    // Null adds nothing here, while assigning null empties the string.
    if (text) m_text += text;
    return *this;
}

CString& CString::operator+=(const CString& text) {
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(char c) {
    m_text += c;
    return *this;
}

int CString::GetLength() const { return static_cast<int>(m_text.size()); }
bool CString::IsEmpty() const { return m_text.empty(); }
void CString::Empty() { m_text.clear(); }

char CString::GetAt(int index) const {
    // An index equal to the length is out of range too and gives NUL. The negative case must be
    // caught before the cast.
    if (index < 0 || static_cast<size_t>(index) >= m_text.size()) return '\0';
    return m_text[static_cast<size_t>(index)];
}

int CString::Compare(const char* text) const {
    int r = std::strcmp(m_text.c_str(), text ? text : "");
    // strcmp promises only a sign, so the result is narrowed to -1, 0 or 1.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Formats into a separate buffer first: the arguments may point into this
// string's own text.
void CString::Format(const char* format, ...) {
    if (!format) {
        m_text.clear();
        return;
    }
    std::vector<char> buffer(256);
    for (;;) {
        va_list args;
        // vsnprintf uses the argument list up, so each pass has to start it afresh.
        va_start(args, format);
        int n = std::vsnprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (n < 0) {
            m_text.clear();
            return;
        }
        // n leaves out the closing NUL, so n equal to the buffer size means the text was cut. A
        // 256-character result fails the first pass, the buffer grows to 257 and the second pass
        // fits.
        if (static_cast<size_t>(n) < buffer.size()) {
            m_text.assign(buffer.data(), static_cast<size_t>(n));
            return;
        }
        buffer.resize(static_cast<size_t>(n) + 1);
    }
}

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return std::strcmp(a, b) < 0; }

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}
