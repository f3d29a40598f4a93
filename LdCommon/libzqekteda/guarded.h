// The exception boundary of the sibling objects' members: nothing they call
// may throw out to the library.
#pragma once
#include <zqccommon/zqcodes.h>

#include <new>

namespace zqekteda {

// fn's result; a memory shortage gives ZQE_ERR_MEMORY, any other exception
// `otherwise`.
template <class Fn>
unsigned int guarded(Fn fn, unsigned int otherwise = ZQE_ERR_NO_ENTRY) {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        return ZQE_ERR_MEMORY;
    } catch (...) {
        return otherwise;
    }
}

}  // namespace zqekteda
