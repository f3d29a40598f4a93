// How many threads the description reader and the builder use: the
// machine's cores, or ZQ_BUILD_JOBS when set (1: everything on the calling
// thread), never more than there are tasks.
#pragma once
#include <cstddef>
#include <exception>
#include <functional>

namespace zqdesc {

unsigned buildJobs(size_t tasks);

// Runs task(i) for every i below count on up to jobs threads, each task on
// one thread; rethrows the exception of the lowest task that threw, after
// every started task has ended. Tasks not yet started when one throws are
// not started.
void forEachTask(size_t count, unsigned jobs, const std::function<void(size_t)>& task);

}  // namespace zqdesc
