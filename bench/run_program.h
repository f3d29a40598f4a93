// Runs the zqektgen program as a user does and measures it from outside:
// wall time from start to exit and the peak resident set, with a time
// limit after which it is stopped.
#pragma once
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zqbench {

// A fresh folder under /tmp for one benchmark's files, named after it.
inline std::string makeScratchFolder(const std::string& name) {
    std::string pattern = "/tmp/zqbench-" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

struct ProgramRun {
    bool ok = false;  // exited with one of the accepted codes
    bool timedOut = false;
    int code = -1;
    double seconds = 0;
    double peakBytes = 0;
};

// zqektgen ARGS with standard output and error to /dev/null; exit codes
// up to maxCode count as a run (connect exits 1 when a row is refused).
inline ProgramRun runProgram(const std::vector<std::string>& args, double limitSeconds,
                             int maxCode = 0) {
    ProgramRun r;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ZQ_TOOL_PATH));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return r;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(ZQ_TOOL_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    for (;;) {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        if (done < 0) return r;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            limitSeconds) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.ok = !r.timedOut && r.code >= 0 && r.code <= maxCode;
    return r;
}

}  // namespace zqbench
