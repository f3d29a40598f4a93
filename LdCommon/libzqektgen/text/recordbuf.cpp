#include "text/recordbuf.h"

#include "frame/log.h"
#include "sibling/zqcodes.h"

#include <cstdlib>
#include <cstring>

namespace zqtext {

namespace {
constexpr size_t kStep = 1024;
}  // namespace

bool RecordBuffer::allocate() {
    data_ = static_cast<char*>(std::malloc(kStep));
    if (!data_) {
        zqektgen::logError(zqektgen::kLibraryMessageId, ZQE_ERR_MEMORY, "EngMalloc( %d ) error",
                           static_cast<int>(kStep));
        size_ = 0;
        used_ = 0;
        return false;
    }
    size_ = kStep;
    used_ = 0;
    data_[0] = '\0';
    return true;
}

bool RecordBuffer::grow(size_t n) {
    // Strictly larger than the text to come, so the NUL always fits.
    while (size_ <= used_ + n) {
        size_t wanted = size_ + kStep;
        char* block = static_cast<char*>(std::realloc(data_, wanted));
        if (!block) {
            zqektgen::logError(zqektgen::kLibraryMessageId, ZQE_ERR_MEMORY,
                               "EngRealloc( %d ) error", static_cast<int>(wanted));
            std::free(data_);
            data_ = nullptr;
            size_ = 0;
            used_ = 0;
            return false;
        }
        data_ = block;
        size_ = wanted;
    }
    return true;
}

}  // namespace zqtext
