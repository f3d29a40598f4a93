// A writable copy of a text, for the library's char* arguments.
#pragma once
#include <string>
#include <vector>

namespace zqtest {

struct Text {
    explicit Text(const std::string& s) : buf(s.begin(), s.end()) { buf.push_back('\0'); }
    operator char*() { return buf.data(); }
    std::vector<char> buf;
};

}  // namespace zqtest
