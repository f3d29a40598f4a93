// The process-wide growable buffer of the ...ToAlloc readers: allocated with
// 1024 bytes on first use, grown in steps of 1024, reset by every call and
// never released. Not locked: one thread at a time.
#pragma once
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace zqtext {

class RecordBuffer {
public:
    // Empties the text, allocating the block when there is none; false (and
    // logged) when it cannot be allocated.
    bool reset() {
        if (!data_) return allocate();
        used_ = 0;
        data_[0] = '\0';
        return true;
    }
    // Appends n bytes, growing first; false (logged, block released) when the
    // block cannot grow.
    bool append(const char* p, size_t n) {
        if (!data_ || (size_ <= used_ + n && !grow(n))) return false;
        std::memcpy(data_ + used_, p, n);
        used_ += n;
        data_[used_] = '\0';
        return true;
    }
    // A heap copy of the text for the caller (released with free), or null.
    char* copy() const {
        char* c = static_cast<char*>(std::malloc(used_ + 1));
        if (c) std::memcpy(c, text(), used_ + 1);
        return c;
    }
    const char* text() const { return data_ ? data_ : ""; }
    // Whether n bytes fit without growing the block.
    bool fits(size_t n) const { return data_ && used_ + n < size_; }

private:
    bool allocate();
    bool grow(size_t n);
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
};

inline RecordBuffer& recordBuffer() {
    static RecordBuffer buffer;
    return buffer;
}

}  // namespace zqtext
