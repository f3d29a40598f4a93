// The codes of items and terminals in words, for a reader of the page: data
// type, terminal direction and terminal method.
#pragma once
#include <string>

namespace zqtool::htmlreport {

// A code in hexadecimal, zero-padded to width digits: "0x0031".
std::string hex(unsigned value, int width);

// "32-bit real in 8 bytes (29)".
std::string dataTypeWords(int code);

// Whether the terminal table names the terminal an input or an output, with
// the direction byte: "input (0x07)".
std::string directionWords(const std::string& terminal, unsigned direction);

// The method bits that the connection analysis reads, in words, with the
// code: "reads items, to terminals, from terminals (0x0031)".
std::string methodWords(unsigned method);

}  // namespace zqtool::htmlreport
