#include "jobs.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace zqdesc {

unsigned buildJobs(size_t tasks) {
    unsigned jobs = std::thread::hardware_concurrency();
    if (const char* set = std::getenv("ZQ_BUILD_JOBS")) {
        char* end = nullptr;
        const long n = std::strtol(set, &end, 10);
        if (end != set && *end == '\0' && n > 0) jobs = static_cast<unsigned>(std::min(n, 256L));
    }
    if (jobs == 0) jobs = 1;
    return static_cast<unsigned>(std::min<size_t>(jobs, std::max<size_t>(tasks, 1)));
}

void forEachTask(size_t count, unsigned jobs, const std::function<void(size_t)>& task) {
    std::vector<std::exception_ptr> faults(count);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (size_t i; !failed.load() && (i = next.fetch_add(1)) < count;) {
            try {
                task(i);
            } catch (...) {
                faults[i] = std::current_exception();
                failed = true;
            }
        }
    };
    if (jobs <= 1 || count <= 1) {
        work();
    } else {
        std::vector<std::thread> threads;
        const unsigned extra = static_cast<unsigned>(std::min<size_t>(jobs, count)) - 1;
        try {
            for (unsigned t = 0; t < extra; ++t) threads.emplace_back(work);
        } catch (...) {
            // No more threads to be had: the ones started and this one do the work.
        }
        work();
        for (std::thread& t : threads) t.join();
    }
    for (std::exception_ptr& f : faults)
        if (f) std::rethrow_exception(f);
}

}  // namespace zqdesc
