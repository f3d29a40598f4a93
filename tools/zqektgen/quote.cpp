#include "quote.h"

#include <cstdio>

namespace zqtool {

namespace {

// The length of the UTF-8 sequence at text[i], or 0 when the byte there does
// not start a valid one (overlong forms, surrogates and code points above
// U+10FFFF included).
size_t utf8Length(std::string_view text, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = at(i);
    size_t n;
    unsigned int cp;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, cp = c & 0x07;
    else
        return 0;
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return n;
}

unsigned int codePoint3(std::string_view text, size_t i) {
    const auto at = [&](size_t k) {
        return static_cast<unsigned int>(static_cast<unsigned char>(text[k]));
    };
    return ((at(i) & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
}

// The marks and overrides that change the direction of the text after them,
// and the line and paragraph separators: shown as they stand, they make a
// message read other than it is.
bool reordersText(std::string_view text, size_t i) {
    const unsigned int cp = codePoint3(text, i);
    return (cp >= 0x200E && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

void appendHex(std::string& out, unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    out += buf;
}

// Appends the character at text[i] escaped and returns how many bytes it
// took. C1 controls (U+0080 to U+009F) are escaped byte by byte like the
// C0 ones.
size_t appendEscaped(std::string& out, std::string_view text, size_t i, bool quoting) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = utf8Length(text, i);
    if (n == 0) {
        appendHex(out, c);
        return 1;
    }
    if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
        appendHex(out, c);
        appendHex(out, static_cast<unsigned char>(text[i + 1]));
        return 2;
    }
    if (n == 3 && reordersText(text, i)) {
        char buf[12];
        std::snprintf(buf, sizeof buf, "\\u%04X", codePoint3(text, i));
        out += buf;
        return 3;
    }
    if (n > 1) {
        out.append(text.substr(i, n));
        return n;
    }
    switch (c) {
    case '\n':
        out += "\\n";
        break;
    case '\t':
        out += "\\t";
        break;
    case '\r':
        out += "\\r";
        break;
    case '"':
        out += quoting ? "\\\"" : "\"";
        break;
    case '\\':
        out += quoting ? "\\\\" : "\\";
        break;
    default:
        if (c < 0x20 || c == 0x7F)
            appendHex(out, c);
        else
            out += static_cast<char>(c);
    }
    return 1;
}

// The escaped form of at most `limit` characters of text, and the mark of
// a cut.
std::string escape(std::string_view text, size_t limit, bool quoting, std::string* mark) {
    std::string out;
    size_t i = 0;
    for (size_t shown = 0; i < text.size() && shown < limit; ++shown)
        i += appendEscaped(out, text, i, quoting);
    if (i < text.size()) *mark = "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8Length(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string quoteInput(std::string_view text, size_t limit) {
    std::string mark;
    std::string body = escape(text, limit, true, &mark);
    return "\"" + body + "\"" + mark;
}

std::string showInput(std::string_view text, size_t limit) {
    std::string mark;
    const std::string body = escape(text, limit, true, &mark);
    if (mark.empty() && body == text && text.find(' ') == std::string_view::npos && !text.empty())
        return body;
    return "\"" + body + "\"" + mark;
}

std::string boundMessage(std::string_view text, size_t limit) {
    std::string mark;
    const size_t tailLimit = limit / 4;
    std::string head = escape(text, limit - tailLimit, false, &mark);
    if (mark.empty()) return head;
    // Keep the end too: a message says what is wrong after the input it repeats.
    size_t from = text.size() > tailLimit ? text.size() - tailLimit : 0;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
    std::string unused;
    std::string tail = escape(text.substr(from), tailLimit, false, &unused);
    return head + " ... (" + std::to_string(text.size()) + " bytes) ... " + tail;
}

}  // namespace zqtool
