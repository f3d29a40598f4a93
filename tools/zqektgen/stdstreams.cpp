#include "stdstreams.h"

#include <ostream>

namespace zqtool {

std::string inputPath(const std::string& path) { return isStdio(path) ? "/dev/stdin" : path; }

Output::Output(const std::string& path, std::ostream& standardOutput) : stream_(&standardOutput) {
    if (isStdio(path)) return;
    file_.open(path, std::ios::binary | std::ios::trunc);
    stream_ = &file_;
}

bool Output::finish() {
    stream_->flush();
    if (stream_ == &file_) file_.close();
    return static_cast<bool>(*stream_);
}

}  // namespace zqtool
