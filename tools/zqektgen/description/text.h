// The text of a description file as the reader takes it.
#pragma once
#include "jsonread.h"

#include <cstddef>
#include <string>

namespace zqdesc {

// The most bytes of a description: a regular file or a pipe, read to this
// bound (anything else is refused before it is read).
constexpr std::size_t kDescriptionByteLimit = std::size_t{1} << 30;

// A description's text with zero bytes after it for the parser's padding.
// A regular file is mapped read-only, so the text costs no copy and no
// fresh memory; a page that a writer cuts off while it is mapped reads as
// zero bytes (the reading then fails) instead of stopping the program.
// Other files (a pipe, an empty file) are read into a string.
class DescriptionText {
public:
    DescriptionText() = default;
    ~DescriptionText();
    DescriptionText(const DescriptionText&) = delete;
    DescriptionText& operator=(const DescriptionText&) = delete;

    // False with *why when the file cannot be read, is no regular file or
    // pipe, or is larger than kDescriptionByteLimit.
    bool load(const std::string& file, std::string* why);
    Text text() const;
    // True when the file shrank while it was mapped.
    bool cutShort() const;

private:
    bool map(int fd, size_t size);
    bool readWhole(int fd, std::string* why);
    static std::string tooLarge();

    void* m_base = nullptr;
    size_t m_region = 0, m_length = 0;
    std::string m_string;
    Text m_padded{nullptr, 0, 0};
};

}  // namespace zqdesc
