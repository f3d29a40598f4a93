// What every C entry point of the host library does alike: take the opaque
// store handle back, and hand a text out through a caller's buffer.
#pragma once
#include <zqeeda/zqeeda_ref.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace zqtool {

inline CZQEEdaRefFCS* refOf(void* ref) { return static_cast<CZQEEdaRefFCS*>(ref); }

// Copies text into out (cut to fit, always terminated) and gives its whole
// length, so a caller can tell that it was cut and ask again.
inline int copyOut(const std::string& text, char* out, int outSize) {
    if (out && outSize > 0) {
        std::size_t n = std::min(text.size(), static_cast<std::size_t>(outSize - 1));
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return static_cast<int>(text.size());
}

}  // namespace zqtool
