// The exception boundary of the sibling objects' members: nothing they call
// may throw out to the library.
#pragma once
#include <zqccommon/guard.h>
#include <zqccommon/zqcodes.h>

namespace zqekteda {

// fn's result through the shared entry guard; a memory shortage gives
// ZQE_ERR_MEMORY, any other exception `otherwise`.
template <class Fn>
unsigned int guarded(Fn fn, unsigned int otherwise = ZQE_ERR_NO_ENTRY) {
    return zqc::guarded(zqc::memoryOr(otherwise), [&]() -> unsigned int { return fn(); });
}

}  // namespace zqekteda
