/*
 * Works out how many threads a build may use and runs queued tasks on them. add() appends to one
 * queue under m_lock; the started threads, and the calling thread in finish(), take the next index
 * from it in work(). One thread must do the adding and finishing, because m_threads and
 * m_noThreads change outside the lock. stop(), which the destructor also runs, ends the stream
 * early.
 */
#include "jobs.h"

#include <algorithm>
#include <cstdlib>
#include <sched.h>

namespace zqdesc {

unsigned allowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
    // May be 0 when the count is not known; buildJobs() turns that into 1.
    return std::thread::hardware_concurrency();
}

unsigned buildJobs(size_t tasks) {
    // The CPUs this process may run on, not the machine's: a build started
    // under taskset or in a container must not start more threads than it has.
    unsigned jobs = allowedCpus();
    if (const char* set = std::getenv("ZQ_BUILD_JOBS")) {
        char* end = nullptr;
        const long n = std::strtol(set, &end, 10);
        // Takes only a whole positive number: "0", "-2" and "8x" leave the CPU count, and "1000"
        // gives 256.
        if (end != set && *end == '\0' && n > 0) jobs = static_cast<unsigned>(std::min(n, 256L));
    }
    if (jobs == 0) jobs = 1;
    // With 8 jobs, 3 tasks give 3 threads and no tasks give 1.
    return static_cast<unsigned>(std::min<size_t>(jobs, std::max<size_t>(tasks, 1)));
}

void TaskStream::add(std::function<void()> task) {
    size_t waiting;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_tasks.push_back(std::move(task));
        // The fault slot has its task's index, so finish() finds the earliest fault by going
        // through in order.
        m_faults.emplace_back();
        waiting = m_tasks.size() - m_next;
    }
    // A thread more while tasks wait, up to jobs - 1: a few tasks start few threads.
    if (waiting > 0 && m_threads.size() + 1 < m_jobs && !m_noThreads) {
        try {
            m_threads.emplace_back([this] { work(); });
        } catch (...) {
            m_noThreads = true;  // none to be had: the calling thread does the rest in finish()
        }
    }
    m_ready.notify_one();
}

void TaskStream::work() {
    for (;;) {
        std::function<void()>* task;
        size_t i;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_ready.wait(lock, [&] { return m_failed || m_closed || m_next < m_tasks.size(); });
            // Awake with nothing queued means m_closed is set; after a fault the thread leaves
            // even if tasks remain.
            if (m_failed || m_next == m_tasks.size()) return;
            i = m_next++;
            task = &m_tasks[i];
        }
        try {
            (*task)();
        } catch (...) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_faults[i] = std::current_exception();
            m_failed = true;
        }
        m_ready.notify_all();
    }
}

void TaskStream::finish() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_closed = true;
    }
    m_ready.notify_all();
    // With one job, or when no thread could be started, every task runs here.
    work();
    for (std::thread& t : m_threads) t.join();
    m_threads.clear();
    for (std::exception_ptr& f : m_faults)
        if (f) std::rethrow_exception(f);
}

void TaskStream::stop() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_closed = true;
        m_failed = true;
    }
    m_ready.notify_all();
    for (std::thread& t : m_threads) t.join();
    m_threads.clear();
}

void forEachTask(size_t count, unsigned jobs, const std::function<void(size_t)>& task) {
    TaskStream stream(jobs);
    for (size_t i = 0; i < count; ++i) stream.add([&task, i] { task(i); });
    stream.finish();
}

namespace {
thread_local unsigned t_readingThreads = 1;
}

ReadingThreads::ReadingThreads(unsigned jobs) : m_saved(t_readingThreads) {
    // The value belongs to this thread, so the object must also be destroyed on it; nested objects
    // restore each other's value.
    t_readingThreads = jobs ? jobs : 1;
}
ReadingThreads::~ReadingThreads() { t_readingThreads = m_saved; }
unsigned ReadingThreads::current() { return t_readingThreads; }

}  // namespace zqdesc
