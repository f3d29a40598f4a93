// Input echoed in a message: quoted, cut to a bounded length and with every
// control character escaped, so that neither a huge name nor a raw escape
// sequence reaches the terminal as it stands.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zqtool {

// The most characters of one input that a message repeats.
constexpr size_t kQuotedInputLimit = 80;

// "text" with backslash, double quote and control characters escaped (\\,
// \", \n, \t, \r, else \xHH; bytes that are no valid UTF-8 the same way;
// marks that reorder text and line separators as \uHHHH). A longer text is
// cut after `limit` characters and marked: "first characters"... (N bytes).
std::string quoteInput(std::string_view text, size_t limit = kQuotedInputLimit);

// Input shown as a value of a listing (a name, a target, an item): as it
// stands when it is printable and within `limit` characters, else quoted
// as quoteInput quotes it, so that a listing of plain names stays plain.
std::string showInput(std::string_view text, size_t limit = kQuotedInputLimit);

// A whole message that may hold input: control characters escaped as above
// (quotes and backslashes stay); a longer one keeps its first three quarters
// of `limit` characters and its last quarter, with a mark between.
std::string boundMessage(std::string_view text, size_t limit = 4 * kQuotedInputLimit);

// Whether the text is valid UTF-8 throughout (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace zqtool
