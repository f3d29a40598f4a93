// The engineering allocator: malloc and free, with a live-block count and a
// failure switch for tests of memory-shortage paths.
#include <zqecommon/zqecommon.h>

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<long> g_liveBlocks{0};
std::atomic<long> g_failAfter{-1};  // -1: never fail

bool injectedFailure() {
    long n = g_failAfter.load(std::memory_order_relaxed);
    while (n >= 0) {
        if (g_failAfter.compare_exchange_weak(n, n - 1, std::memory_order_relaxed)) return n == 0;
    }
    return false;
}
}  // namespace

extern "C" {

// Size 0 still gives a unique block that __ZQEEngFree accepts.
void* __ZQEEngMalloc(size_t size, const char* /*file*/, int /*line*/) {
    if (injectedFailure()) return nullptr;
    void* block = std::malloc(size ? size : 1);
    if (block) g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void __ZQEEngFree(void* block, const char* /*file*/, int /*line*/) {
    if (!block) return;
    g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

long ZQEEngLiveBlocks(void) { return g_liveBlocks.load(std::memory_order_relaxed); }

void ZQEEngFailAllocationAfter(long count) { g_failAfter.store(count < 0 ? -1 : count); }

}  // extern "C"
