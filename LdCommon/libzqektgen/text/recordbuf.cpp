#include "text/recordbuf.h"

#include "sibling/zqcodes.h"

#if __has_include(<zqektgen/frame.h>)
#include <zqektgen/frame.h>
#else
extern "C" void EngErr2LogX(unsigned short messageId, unsigned int code, char* errorLogData,
                            char* level, char* format, ...);
#endif

#include <cstdlib>
#include <cstring>

namespace zqtext {

namespace {
constexpr size_t kStep = 1024;
constexpr unsigned short kAllocMessageId = 0x2311;
char kLevelErr[] = "ERR";
char kMallocFailed[] = "EngMalloc( %d ) error";
char kReallocFailed[] = "EngRealloc( %d ) error";

// The C logging routine itself, picked out from any C++ overloads beside it.
void (*const logError)(unsigned short, unsigned int, char*, char*, char*, ...) = EngErr2LogX;
}  // namespace

bool RecordBuffer::allocate() {
    data_ = static_cast<char*>(std::malloc(kStep));
    if (!data_) {
        logError(kAllocMessageId, ZQE_ERR_MEMORY, nullptr, kLevelErr, kMallocFailed,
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
            logError(kAllocMessageId, ZQE_ERR_MEMORY, nullptr, kLevelErr, kReallocFailed,
                     static_cast<int>(wanted));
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
