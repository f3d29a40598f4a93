#include "markup/escape.h"

#include <cstdint>

namespace zqtool::markup {

namespace {

void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

// The code point at text[at], with its length in *length; kReplacement
// with length 1 for a byte that starts no valid sequence (overlong forms
// and surrogates included).
uint32_t decodeAt(std::string_view text, size_t at, size_t* length) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b = byte(at);
    *length = 1;
    if (b < 0x80) return b;
    size_t n;
    uint32_t c, min;
    if ((b & 0xE0) == 0xC0)
        n = 2, c = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0)
        n = 3, c = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0)
        n = 4, c = b & 0x07, min = 0x10000;
    else
        return kReplacement;
    if (text.size() - at < n) return kReplacement;
    for (size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    *length = n;
    return c;
}

uint32_t shownCodePoint(uint32_t c) {
    if (c < 0x20) return 0x2400 + c;
    if (c == 0x7F) return 0x2421;
    if (c >= 0x80 && c <= 0x9F) return kReplacement;
    if ((c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF)) return kReplacement;
    return c;
}

// Graphviz reads entities in every label and passes '&name;' through to
// SVG unescaped, so a label never holds '&' itself: this non-character,
// which shownText never lets through, stands in for it until
// graphvizOutput.
const char kAmpersandStandInUtf8[] = "\xEF\xB7\x90";  // U+FDD0

std::string dotText(std::string_view text, std::string_view syntax) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t length;
        uint32_t c = shownCodePoint(decodeAt(text, at, &length));
        at += length;
        if (c == '&') {
            out += kAmpersandStandInUtf8;
            continue;
        }
        if (c == '\\' || (c < 0x80 && syntax.find(static_cast<char>(c)) != std::string_view::npos))
            out += '\\';
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::string shownText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length;
        const uint32_t c = decodeAt(text, at, &length);
        const uint32_t shown = shownCodePoint(c);
        if (shown == c && length > 1)
            out.append(text.substr(at, length));
        else
            appendUtf8(out, shown);
        at += length;
    }
    return out;
}

namespace {

// Markup's five special characters in a shown text; ampersand is what an
// '&' becomes, and an apostrophe is escaped only where the output asks.
std::string markupEscaped(std::string_view text, const char* ampersand, bool apostrophe) {
    const std::string shown = shownText(text);
    std::string out;
    out.reserve(shown.size());
    for (char c : shown) {
        switch (c) {
        case '&':
            out += ampersand;
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            if (apostrophe) {
                out += "&#39;";
                break;
            }
            out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string htmlText(std::string_view text) { return markupEscaped(text, "&amp;", true); }

std::string idPart(std::string_view text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '%' || c == '.' || c == '-';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '~';
            out += kDigits[c >> 4];
            out += kDigits[c & 0x0F];
        }
    }
    return out;
}

std::string dotLabel(std::string_view text) { return dotText(text, ""); }

std::string dotRecordField(std::string_view text) { return dotText(text, "{}|<> \""); }

std::string dotHtmlText(std::string_view text) {
    return markupEscaped(text, kAmpersandStandInUtf8, false);
}

std::string graphvizOutput(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, 3, kAmpersandStandInUtf8) == 0) {
            out += "&amp;";
            at += 3;
        } else {
            out += text[at++];
        }
    }
    return out;
}

}  // namespace zqtool::markup
