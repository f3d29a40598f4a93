// The boundary of the sequence-language entry points: nothing thrown inside
// (an allocation failure of a copy) leaves them; it becomes the failure code.
#pragma once

namespace zqektgen::seq {

template <typename F>
int guarded(int failure, F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

}  // namespace zqektgen::seq
