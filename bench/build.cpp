// zqektgen build on generated descriptions of one station of 1,000, 10,000
// and 50,000 instances (time and peak memory of the program), thread for
// thread against the fastest reader of the same file in the same run:
// simdjson's on-demand walk on one thread against the build on one thread,
// and, on N threads, against the floor of writing and syncing the files the
// build writes on N threads. N is 8, or fewer when the process may run on
// fewer CPUs. Plants of 16 stations x 10,000 instances and of one 50,000
// station beside 15 of 1,000 are built on 1 and on N threads.
//
// nlohmann's SAX reader is measured beside the walk: it shows why the
// description reader is written over the on-demand reader.
#include "generated_description.h"
#include "run_program.h"
#include "summary.h"
#include "write_floor.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// registerAll measures each size and main reports each one. kLarge has to stay in this list,
// because the limits on a single station are checked only for that size.
const int kSizes[] = {1000, 10000, 50000};
constexpr int kLarge = 50000;
constexpr int kPlantStations = 16;
constexpr int kPlantInstances = 10000;
// Descriptions other than one station, by a key below 0.
constexpr int kEvenPlant = -1;     // 16 x 10,000
// Being negative, the plant keys cannot collide with an instance count in the map of description()
// or in a benchmark name.
constexpr int kUnequalPlant = -2;  // 1 x 50,000 + 15 x 1,000

// The threads compared with one: 8, or the CPUs the process may use.
unsigned threads() {
    // A process allowed 4 CPUs gives 4, one allowed 12 gives 8, and a failed query counts as 8.
    // The lower bound keeps the result at 1 or more.
    cpu_set_t set;
    CPU_ZERO(&set);
    const int allowed = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 8;
    return static_cast<unsigned>(std::max(1, std::min(8, allowed)));
}

// The folder is made on the first call and the same path is returned from then on. Descriptions,
// projects and floor files all live below it, and main removes it at the end.
const std::string& scratch() {
    static const std::string dir = zqbench::makeScratchFolder("build");
    return dir;
}

// The description file of n instances in one station (or the plant).
const std::string& description(int n) {
    // Each description is generated and written once, then shared by all benchmarks that ask for
    // the same key. References to map values stay valid when others are added, so callers may keep
    // the returned one.
    static std::map<int, std::string> files;
    auto it = files.find(n);
    if (it != files.end()) return it->second;
    const std::string path = scratch() + "/desc" + std::to_string(n) + ".json";
    std::vector<int> unequal(kPlantStations, 1000);
    // One station of 50,000 and 15 of 1,000 make 65,000 instances, against 160,000 in the even
    // plant.
    unequal[0] = kLarge;
    const std::string text =
        n > 0             ? zqgen::generatedDescription("BENCH", 1, n, zqgen::Form::full)
        : n == kEvenPlant ? zqgen::generatedDescription("PLANT", kPlantStations, kPlantInstances)
                          : zqgen::generatedPlant("PLANT", unequal);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before any reader gets its path.
    std::ofstream(path, std::ios::binary) << text;
    return files.emplace(n, path).first->second;
}

// Gives an empty string when the file cannot be opened or comes up short; BM_SaxParse then reports
// it as not parsed.
std::string readFile(const std::string& path) {
    std::string text;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return text;
    std::fseek(f, 0, SEEK_END);
    text.resize(static_cast<size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(text.data(), 1, text.size(), f) != text.size()) text.clear();
    std::fclose(f);
    return text;
}

// Adds up the regular files below dir, at any depth. The error_code overloads keep a file system
// error from throwing out of a benchmark.
uint64_t folderBytes(const std::string& dir) {
    uint64_t total = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}

// ok stays false when the fork, the wait or the program fails, so the two figures count only after
// ok has been checked.
struct Run {
    bool ok = false;
    double seconds = 0;
    double peakBytes = 0;
};

// zqektgen --projects ROOT build FILE, with ZQ_BUILD_JOBS=jobs when given (else all the CPUs it may use).
Run runBuild(const std::string& file, const std::string& root, const char* jobs) {
    Run r;
    // A projects root that is there already, as it is for every build after
    // the first: a build into a new root reads the whole description first.
    std::error_code ec;
    fs::create_directories(root, ec);
    // The clock starts before fork, so process creation and program start are part of the measured
    // time.
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0) return r;
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        // Drops the program's standard output so that it does not mix with the benchmark table;
        // its error output still shows.
        dup2(null, 1);
        if (jobs)
            setenv("ZQ_BUILD_JOBS", jobs, 1);
        else
            unsetenv("ZQ_BUILD_JOBS");
        // execl returns only when it fails. _exit then leaves without running the parent's exit
        // handlers or flushing its copied stdio buffers, and status 127 makes the run count as
        // failed.
        execl(ZQ_TOOL_PATH, ZQ_TOOL_PATH, "--projects", root.c_str(), "build", file.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 reports the usage of this one child. getrusage with RUSAGE_CHILDREN would give the
    // largest peak of all children waited for so far, so a small build after a large one would
    // show the wrong figure.
    if (wait4(child, &status, 0, &usage) != child) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in units of 1024 bytes.
    r.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    // A program ended by a signal fails the first test, whatever its status bits hold.
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

void buildOnce(benchmark::State& state, const std::string& file, const char* jobs) {
    const std::string root = scratch() + "/projects";
    double peak = 0, project = 0;
    for (auto _ : state) {
        // Clears the last build's output, so that folderBytes measures one project and each build
        // writes all its files. This is outside the reported time, which is only what runBuild
        // measured.
        fs::remove_all(root);
        Run r = runBuild(file, root, jobs);
        if (!r.ok) {
            state.SkipWithError("zqektgen build failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        state.SetIterationTime(r.seconds);
        peak = r.peakBytes;
        project = static_cast<double>(folderBytes(root));
    }
    // These are the figures of the last iteration, in units of 1,000,000 bytes. main looks the
    // counters up by these exact names.
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["project_MB"] = project / 1e6;
    fs::remove_all(root);
}

// Build of description range(0) on range(1) threads.
void BM_Build(benchmark::State& state) {
    // The thread count travels as text because it reaches the program through an environment
    // variable.
    const std::string jobs = std::to_string(state.range(1));
    buildOnce(state, description(static_cast<int>(state.range(0))), jobs.c_str());
}

// Writing and syncing the files that the build of description range(0)
// writes, held in memory, on range(1) threads.
void BM_WriteFloor(benchmark::State& state) {
    const std::string root = scratch() + "/projects";
    fs::remove_all(root);
    // This build only produces the files to copy and is not timed, so it may use all the CPUs.
    if (!runBuild(description(static_cast<int>(state.range(0))), root, nullptr).ok) {
        state.SkipWithError("zqektgen build failed");
        return;
    }
    // Everything is read into memory before the loop, which keeps reading out of the floor. The
    // project folder can then go.
    const zqbench::ProjectFiles files = zqbench::readProject(root);
    fs::remove_all(root);
    const std::string into = scratch() + "/floor";
    for (auto _ : state) {
        // The old copy is removed before the clock starts, so deleting is not counted.
        fs::remove_all(into);
        const auto start = std::chrono::steady_clock::now();
        if (!zqbench::writeAndSync(files, into, static_cast<unsigned>(state.range(1))))
            state.SkipWithError("cannot write the files");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    fs::remove_all(into);
}

// Counts every value, as a reader that looks at each one must.
struct CountingHandler : nlohmann::json_sax<nlohmann::json> {
    // Keys and the starts and ends of containers are not counted, as in visit(), so the two
    // "values" counters can be compared: {"a":1,"b":[true,null]} gives 3 in both. Each callback
    // returns true to let the parser go on.
    size_t values = 0;
    bool null() override { return ++values, true; }
    bool boolean(bool) override { return ++values, true; }
    bool number_integer(number_integer_t) override { return ++values, true; }
    bool number_unsigned(number_unsigned_t) override { return ++values, true; }
    bool number_float(number_float_t, const string_t&) override { return ++values, true; }
    bool string(string_t&) override { return ++values, true; }
    bool binary(binary_t&) override { return ++values, true; }
    bool start_object(size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override {
        // This becomes the result of sax_parse, which is how BM_SaxParse learns of a malformed
        // text.
        return false;
    }
};

void BM_SaxParse(benchmark::State& state) {
    // Fetched before the loop, so generating the description is never timed.
    const std::string& file = description(static_cast<int>(state.range(0)));
    size_t values = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Reading the file is inside the timed part, as it is in BM_OnDemandWalk; both must
        // include it for their ratio to mean anything.
        const std::string text = readFile(file);
        CountingHandler h;
        if (!nlohmann::json::sax_parse(text, &h)) state.SkipWithError("not parsed");
        values = h.values;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["values"] = static_cast<double>(values);
}

// Walks a value depth first and returns the number of scalars in it. The on-demand reader parses a
// value only when it is asked for, so each number, string and boolean is converted here to make
// the walk pay for it. The input is read forward once, so a value cannot be visited again. An
// error makes value() throw.
size_t visit(simdjson::ondemand::value v) {
    using simdjson::ondemand::json_type;
    switch (v.type().value()) {
    case json_type::object: {
        size_t n = 0;
        for (auto field : v.get_object()) n += visit(field.value());
        return n;
    }
    case json_type::array: {
        size_t n = 0;
        for (auto element : v.get_array()) n += visit(element.value());
        return n;
    }
    case json_type::number: {
        int64_t i;
        // get() returns an error code, so a true condition means the number is no int64. 12 is
        // taken as an integer, while 1.5 fails that and is read again as a double.
        if (v.get_int64().get(i)) benchmark::DoNotOptimize(v.get_double().value());
        return 1;
    }
    case json_type::string:
        // Without this the compiler could drop the conversion, as its result is not used.
        benchmark::DoNotOptimize(v.get_string().value());
        return 1;
    case json_type::boolean:
        benchmark::DoNotOptimize(v.get_bool().value());
        return 1;
    case json_type::null:
        return 1;
    }
    // Reached only for a type that none of the cases names.
    return 0;
}

void BM_OnDemandWalk(benchmark::State& state) {
    const std::string& file = description(static_cast<int>(state.range(0)));
    size_t values = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // load() adds the padding after the text that iterate() requires. The text and the parser
        // must both outlive doc, which refers into them.
        simdjson::padded_string text = simdjson::padded_string::load(file).value();
        // Made anew in each iteration, so allocating the parser's buffers is part of the time.
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document doc = parser.iterate(text).value();
        values = visit(doc.get_value().value());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["values"] = static_cast<double>(values);
}

// The stations of a plant walked on jobs threads, each station's text a
// file of its own: the reading a plant's build does, with nothing built.
void BM_PlantWalk(benchmark::State& state) {
    // The static initializer writes the 16 station files on the first call, before any timing, and
    // the run with the other thread count reuses them.
    static std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kPlantStations; ++i) {
            const std::string path = scratch() + "/station" + std::to_string(i) + ".json";
            std::ofstream(path, std::ios::binary)
                << zqgen::generatedStationText("FCS" + std::to_string(i), kPlantInstances);
            out.push_back(path);
        }
        return out;
    }();
    const unsigned jobs = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Starts again at 0 for each iteration, or a second one would find no files left.
        std::atomic<size_t> next{0};
        auto work = [&] {
            // A parser serves one document at a time, so each thread has its own and reuses it for
            // file after file.
            simdjson::ondemand::parser parser;
            // The atomic increment gives each index to exactly one thread, and a thread that
            // finishes early takes the next file. With 16 files a thread stops when it draws 16 or
            // more.
            for (size_t i; (i = next++) < files.size();) {
                simdjson::padded_string text = simdjson::padded_string::load(files[i]).value();
                simdjson::ondemand::document doc = parser.iterate(text).value();
                benchmark::DoNotOptimize(visit(doc.get_value().value()));
            }
        };
        std::vector<std::thread> pool;
        // Counts from 1 because the calling thread works too: 8 jobs start 7 threads, and 1 job
        // starts none.
        for (unsigned t = 1; t < jobs; ++t) pool.emplace_back(work);
        work();
        // The threads use next and work by reference, so they must end before this iteration's
        // locals do. Joining before the clock is read also makes the time that of the slowest
        // thread.
        for (std::thread& t : pool) t.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The names and arguments registered here are the keys by which main looks up its results, so a
// change here needs the same change there.
void registerAll() {
    const int n8 = static_cast<int>(threads());
    auto manual = [](benchmark::internal::Benchmark* b) {
        // Manual time makes the library report what SetIterationTime was given, which leaves out
        // the setup inside the loops. Each figure comes from a single iteration.
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    };
    for (int n : kSizes) {
        manual(benchmark::RegisterBenchmark("BM_SaxParse", BM_SaxParse)->Arg(n));
        manual(benchmark::RegisterBenchmark("BM_OnDemandWalk", BM_OnDemandWalk)->Arg(n));
        manual(benchmark::RegisterBenchmark("BM_Build", BM_Build)->Args({n, 1}));
        // With one CPU the pair would be the same as the one just registered.
        if (n8 > 1) manual(benchmark::RegisterBenchmark("BM_Build", BM_Build)->Args({n, n8}));
    }
    // The floor is measured for the large station here and for the even plant below, the two
    // descriptions main compares with it.
    manual(benchmark::RegisterBenchmark("BM_WriteFloor", BM_WriteFloor)->Args({kLarge, n8}));
    for (int plant : {kEvenPlant, kUnequalPlant})
        for (int jobs : {1, n8})
            manual(benchmark::RegisterBenchmark("BM_Build", BM_Build)->Args({plant, jobs}));
    manual(benchmark::RegisterBenchmark("BM_WriteFloor", BM_WriteFloor)->Args({kEvenPlant, n8}));
    for (int jobs : {1, n8})
        manual(benchmark::RegisterBenchmark("BM_PlantWalk", BM_PlantWalk)->Arg(jobs));
}

std::string megabytes(double mb) {
    char b[32];
    // Rounds to whole megabytes, so 123.6 prints as "124 MB".
    std::snprintf(b, sizeof b, "%.0f MB", mb);
    return b;
}

// "BM_Name/a/b".
std::string key(const char* name, int a, int b) {
    // Arguments of 50000 and 8 give "BM_Build/50000/8", and the even plant on one thread gives
    // "BM_Build/-1/1".
    return std::string(name) + "/" + std::to_string(a) + "/" + std::to_string(b);
}
// Gives -1 unless both figures are above 0, which also rules out a division by zero.
double ratioOf(double a, double b) { return a > 0 && b > 0 ? a / b : -1; }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options it knows, so what is left over is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    // Keeps the measured results, which the rest of main reads back by name.
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    using zqbench::printInfo;
    using zqbench::printResult;
    using zqbench::timeText;
    std::printf("\n");
    // Has to equal the value registerAll used, as it is part of the names looked up below.
    const int n8 = static_cast<int>(threads());
    const std::string on8 = std::to_string(n8) + (n8 == 1 ? " thread" : " threads");
    // Combined with &= and not &&, so printResult still runs and prints its row after an earlier
    // limit was missed.
    bool met = true;
    for (int n : kSizes) {
        const std::string arg = "/" + std::to_string(n), count = std::to_string(n);
        // With one CPU both names are the same run and the speed-up comes out as 1.
        const double one = reporter.seconds(key("BM_Build", n, 1)),
                     many = reporter.seconds(key("BM_Build", n, n8));
        const double walk = reporter.seconds("BM_OnDemandWalk" + arg),
                     sax = reporter.seconds("BM_SaxParse" + arg);
        const std::string job = "`zqektgen build`, " + count + " instances";
        const std::string against =
            "simdjson on-demand walk of the same file, 1 thread: " + timeText(walk);
        // Only the largest size has limits that affect the exit status; the smaller ones are
        // printed for information. A build of 300 ms against a walk of 200 ms has the ratio 1.5,
        // the limit given here.
        if (n == kLarge)
            met &= printResult(job + ", 1 thread", timeText(one), against, ratioOf(one, walk), true,
                               1.5);
        else
            printInfo(job + ", 1 thread", timeText(one), against, ratioOf(one, walk));
        // A speed-up puts the one-thread time on top: 10 s on one thread and 2 s on many give 5.
        // The other ratios put the measured figure over its reference.
        printInfo(job + ", " + on8 + " (speed-up)", timeText(many),
                  "the same on 1 thread: " + timeText(one), ratioOf(one, many));
        // Peak memory and project size both come from the one-thread build, so the ratio does not
        // depend on the number of CPUs.
        const double peak = reporter.counter(key("BM_Build", n, 1), "peak_MB");
        const double project = reporter.counter(key("BM_Build", n, 1), "project_MB");
        if (n == kLarge)
            met &= printResult(job + ": peak memory", megabytes(peak),
                               "the project it writes: " + megabytes(project),
                               ratioOf(peak, project), true, 1.0);
        else
            printInfo(job + ": peak memory", megabytes(peak),
                      "the project it writes: " + megabytes(project), ratioOf(peak, project));
        printInfo("reader choice, " + count + " instances: simdjson on-demand walk", timeText(walk),
                  "nlohmann SAX parse: " + timeText(sax), ratioOf(walk, sax));
    }
    const double large8 = reporter.seconds(key("BM_Build", kLarge, n8));
    // Both sides use the same number of threads, so the ratio shows what the build costs beyond
    // writing and syncing its output.
    const double floor8 = reporter.seconds(key("BM_WriteFloor", kLarge, n8));
    met &= printResult("`zqektgen build`, 50000 instances, " + on8, timeText(large8),
                       "writing and syncing the same files on " + on8 + ": " + timeText(floor8),
                       ratioOf(large8, floor8), true, 2.5);
    const double even1 = reporter.seconds(key("BM_Build", kEvenPlant, 1));
    const double even8 = reporter.seconds(key("BM_Build", kEvenPlant, n8));
    met &= printResult("`zqektgen build`, plant of 16 x 10,000 instances on " + on8 + " (speed-up)",
                       timeText(even8), "the same on 1 thread: " + timeText(even1),
                       ratioOf(even1, even8), false, 5.0);
    // Uses the even8 time again, this time against the write floor, and sets no limit.
    const double evenFloor = reporter.seconds(key("BM_WriteFloor", kEvenPlant, n8));
    printInfo("`zqektgen build`, plant of 16 x 10,000 instances, " + on8, timeText(even8),
              "writing and syncing the same files on " + on8 + ": " + timeText(evenFloor),
              ratioOf(even8, evenFloor));
    // The walk reads the same number of stations and instances from separate files and builds
    // nothing, so these two rows set the build beside reading alone.
    const double walk1 = reporter.seconds("BM_PlantWalk/1"),
                 walk8 = reporter.seconds("BM_PlantWalk/" + std::to_string(n8));
    printInfo("`zqektgen build`, plant of 16 x 10,000 instances, 1 thread", timeText(even1),
              "simdjson walk of the 16 stations, 1 thread: " + timeText(walk1),
              ratioOf(even1, walk1));
    printInfo("`zqektgen build`, plant of 16 x 10,000 instances, " + on8, timeText(even8),
              "simdjson walk of the 16 stations, " + on8 + ": " + timeText(walk8),
              ratioOf(even8, walk8));
    // The single large station holds 50,000 of the 65,000 instances, so handing out whole stations
    // could gain at most 1.3 times; the limit of 2.0 needs work shared inside a station.
    const double unequal1 = reporter.seconds(key("BM_Build", kUnequalPlant, 1));
    const double unequal8 = reporter.seconds(key("BM_Build", kUnequalPlant, n8));
    met &= printResult(
        "`zqektgen build`, unequal plant (1 x 50,000 + 15 x 1,000) on " + on8 + " (speed-up)",
        timeText(unequal8), "the same on 1 thread: " + timeText(unequal1),
        ratioOf(unequal1, unequal8), false, 2.0);
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing or changing the exit status.
    fs::remove_all(scratch(), ec);
    // Status 3 means a limit was missed, apart from the 1 given for bad arguments.
    return met ? 0 : 3;
}
