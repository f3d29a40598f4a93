// "-" for standard input and output wherever a command reads or writes a
// file.
#pragma once
#include <fstream>
#include <iosfwd>
#include <string>

namespace zqtool {

inline bool isStdio(const std::string& path) { return path == "-"; }

// The path to open for reading: "-" reads standard input.
std::string inputPath(const std::string& path);

// Where a command writes a file: standard output for "-", else the file,
// created or truncated. ok() is false when the file cannot be opened.
class Output {
public:
    Output(const std::string& path, std::ostream& standardOutput);
    std::ostream& stream() { return *stream_; }
    bool ok() const { return static_cast<bool>(*stream_); }
    // Flushes; false when anything failed to be written.
    bool finish();

private:
    std::ofstream file_;
    std::ostream* stream_;
};

}  // namespace zqtool
