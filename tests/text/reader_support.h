// Helpers for the reader tests: a reader is called over a text until it
// returns null, and each piece is kept with the offset of the returned
// position (-1 for null).
#pragma once
#include <zqplatform/mbcs.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace texttest {

struct Piece {
    std::string text;
    long next;
    bool operator==(const Piece& o) const { return text == o.text && next == o.next; }
};

inline std::ostream& operator<<(std::ostream& os, const Piece& p) {
    os << "{\"";
    for (unsigned char c : p.text) {
        if (c == '\r')
            os << "[CR]";
        else if (c == '\n')
            os << "[LF]";
        else if (c < 0x20 || c >= 0x80)
            os << "[" << std::hex << int(c) << std::dec << "]";
        else
            os << c;
    }
    return os << "\", " << p.next << "}";
}

using FixedReader = std::function<char*(char* text, char* dest, int destLen)>;
using AllocReader = std::function<char*(char* text, char** out)>;

// Reads text piece by piece with a fixed-buffer reader until it returns null.
inline std::vector<Piece> readAll(const std::string& text, const FixedReader& read, int destLen) {
    std::vector<char> src(text.begin(), text.end());
    src.push_back('\0');
    std::vector<Piece> pieces;
    char* p = src.data();
    for (int guard = 0; p && guard < 1000; ++guard) {
        std::vector<char> dest(static_cast<size_t>(destLen), '#');
        char* next = read(p, dest.data(), destLen);
        if (!next) break;
        EXPECT_GE(next, src.data());
        EXPECT_LE(next, src.data() + text.size());
        pieces.push_back({dest.data(), static_cast<long>(next - src.data())});
        p = next;
    }
    return pieces;
}

// Reads text with an allocating reader until it returns null; the piece of
// the last call is kept too ("<null>" when *out stayed null).
inline std::vector<Piece> readAllAlloc(const std::string& text, const AllocReader& read) {
    std::vector<char> src(text.begin(), text.end());
    src.push_back('\0');
    std::vector<Piece> pieces;
    char* p = src.data();
    for (int guard = 0; p && guard < 1000; ++guard) {
        char* out = reinterpret_cast<char*>(1);
        char* next = read(p, &out);
        pieces.push_back({out ? out : "<null>", next ? static_cast<long>(next - src.data()) : -1});
        std::free(out);
        p = next;
    }
    return pieces;
}

// Runs a test under the double-byte code page 932, where 0x83 0x5C is one
// character whose trail byte has the code of a backslash.
class CodePage932 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ZQSetActiveCodePage(932), 0); }
    void TearDown() override { ZQSetActiveCodePage(0); }
};

// A double-byte character of code page 932 whose trail byte is 0x5C.
inline const std::string kSo = "\x83\x5C";

}  // namespace texttest
