// The threads of the description reader and the builder: the CPUs the
// process may run on, or ZQ_BUILD_JOBS when set (1: everything on the
// calling thread).
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zqdesc {

// The threads to use for count tasks: never more than there are tasks.
unsigned buildJobs(size_t tasks);

// Runs tasks handed in one at a time on up to jobs - 1 threads of its own,
// started as tasks wait, and on the calling thread in finish(). Tasks start
// in the order they are added. When one throws, those not yet started are
// dropped.
class TaskStream {
public:
    explicit TaskStream(unsigned jobs) : m_jobs(jobs) {}
    ~TaskStream() { stop(); }
    TaskStream(const TaskStream&) = delete;
    TaskStream& operator=(const TaskStream&) = delete;

    void add(std::function<void()> task);
    // Runs what is left, waits for every task, and rethrows the exception of
    // the first task (in the order added) that threw.
    void finish();
    // Drops the tasks not yet started and waits for those running.
    void stop();

private:
    void work();

    unsigned m_jobs;
    std::deque<std::function<void()>> m_tasks;  // elements stay in place as it grows
    std::deque<std::exception_ptr> m_faults;
    size_t m_next = 0;
    bool m_closed = false, m_failed = false;
    bool m_noThreads = false;  // touched by the adding thread only
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::vector<std::thread> m_threads;
};

// Runs task(i) for every i below count on up to jobs threads; rethrows the
// exception of the lowest task that threw, after every started task ended.
void forEachTask(size_t count, unsigned jobs, const std::function<void(size_t)>& task);

// The threads the reading of one document may use for its instance lists,
// for as long as the object lives, on the thread that reads (1 elsewhere).
class ReadingThreads {
public:
    explicit ReadingThreads(unsigned jobs);
    ~ReadingThreads();
    static unsigned current();

private:
    unsigned m_saved;
};

}  // namespace zqdesc
