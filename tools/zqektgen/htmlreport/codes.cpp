/*
 * Turns the numeric codes of items and terminals into short phrases, with the code itself in
 * brackets behind the words, so that a code without words can still be read off the page. The
 * words come from a switch for data types, from TermTable for directions and from a table of bits
 * for methods. hex() formats the bracketed code of the two terminal functions. Nothing is kept
 * between calls.
 */
#include "htmlreport/codes.h"

#include "common/datatype.h"

#include <zqektgen/cnct.h>

#include <cstdio>

namespace zqtool::htmlreport {

// The width is a minimum, not a limit: hex(0x31, 4) gives 0x0031, while hex(0x12345, 4) keeps its
// five digits.
std::string hex(unsigned value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", width, value);
    return buf;
}

std::string dataTypeWords(int code) {
    namespace dt = zqektgen::datatype;
    const char* words = "no value class";
    switch (code) {
    case dt::kText:
        words = "text";
        break;
    case dt::kInt16:
        words = "16-bit signed";
        break;
    case dt::kInt16Word:
        words = "16-bit signed in a 32-bit word";
        break;
    case dt::kUInt16:
        words = "16-bit unsigned";
        break;
    case dt::kUInt16Word:
        words = "16-bit unsigned in a 32-bit word";
        break;
    case dt::kInt32:
        words = "32-bit signed";
        break;
    case dt::kInt32Long:
        words = "32-bit signed in 8 bytes";
        break;
    case dt::kUInt32:
        words = "32-bit unsigned";
        break;
    case dt::kUInt32Long:
        words = "32-bit unsigned in 8 bytes";
        break;
    case dt::kReal32:
        words = "32-bit real";
        break;
    case dt::kReal32Long:
        words = "32-bit real in 8 bytes";
        break;
    case dt::kReal32Range:
        words = "32-bit real with a high/low pair";
        break;
    case dt::kReal64:
        words = "64-bit real";
        break;
    case dt::kReal64Long:
        words = "64-bit real in 16 bytes";
        break;
    case dt::kZeros:
        words = "no value (zeros)";
        break;
    default:
        break;
    }
    return std::string(words) + " (" + std::to_string(code) + ")";
}

// The words depend on the terminal's name alone; the direction argument is only printed behind
// them. A name that no row bears keeps the default words.
std::string directionWords(const std::string& terminal, unsigned direction) {
    const char* words = "not in the terminal table";
    // A row without a name ends the table.
    for (const IEdalTermDirTbl* row = TermTable; row && row->name; ++row)
        if (terminal == row->name) {
            // Any dir other than IEDAL_TERM_DIR_OUT reads as input.
            words = row->dir == IEDAL_TERM_DIR_OUT ? "output" : "input";
            break;
        }
    return std::string(words) + " (" + hex(direction, 2) + ")";
}

std::string methodWords(unsigned method) {
    static const struct {
        unsigned bit;
        const char* words;
    } kBits[] = {
        {0x0001, "reads items"},    {0x0002, "writes items"},   {0x0010, "to terminals"},
        {0x0020, "from terminals"}, {0x0080, "adjustable end"}, {0x0400, "two-way"},
        {0x0800, "two-way"},        {0x1000, "fieldbus"},
    };
    std::string out;
    // Two bits share the words "two-way", so words already in out are skipped: 0x0C01 gives "reads
    // items, two-way (0x0C01)".
    for (const auto& b : kBits)
        if ((method & b.bit) && out.find(b.words) == std::string::npos)
            out += (out.empty() ? "" : ", ") + std::string(b.words);
    return (out.empty() ? std::string("none of the analysed bits") : out) + " (" + hex(method, 4) +
           ")";
}

}  // namespace zqtool::htmlreport
