// The process-wide growable buffer of the ...ToAlloc readers: allocated with
// 1024 bytes on first use, grown in steps of 1024, reset by every call and
// never released. Not locked: one thread at a time.
#pragma once
#include <cstddef>

namespace zqtext {

class RecordBuffer {
public:
    // Empties the text, allocating the block when there is none; false (and
    // logged) when it cannot be allocated.
    bool reset();
    // Appends n bytes, growing first; false (logged, block released) when the
    // block cannot grow.
    bool append(const char* p, size_t n);
    // A heap copy of the text for the caller (released with free), or null.
    char* copy() const;
    const char* text() const { return data_ ? data_ : ""; }
    size_t length() const { return used_; }

private:
    bool grow(size_t n);
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
};

RecordBuffer& recordBuffer();

}  // namespace zqtext
