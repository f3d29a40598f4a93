// zqektgen build on generated descriptions of one station of 1,000, 10,000
// and 50,000 instances (time and peak memory of the program), against
// streaming parses of the same file in the same run: nlohmann's SAX reader
// and simdjson's on-demand reader, each reading the file and visiting every
// value. The plant of 16 stations x 10,000 instances is built on 1 and on 8
// threads.
//
// The two parses also show why the description reader is written over the
// on-demand reader: it visits the same values in about half the time.
#include "generated_description.h"
#include "summary.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Times the tool as a child process on generated description files, times two in-process parsers
// on the same files, and compares the results. registerAll queues the series and main runs them
// through a SummaryReporter, then looks the figures up by name, so the names registered and the
// names built in main must agree. Description files and the built project live under one temporary
// directory, made on first use and removed at the end of main. main returns 0 when the aims are
// met, 3 when one is missed and 1 for unknown arguments.
const int kSizes[] = {1000, 10000, 50000};
constexpr int kPlantStations = 16;
constexpr int kPlantInstances = 10000;

const std::string& scratch() {
    static const std::string dir = [] {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // literal.
        char pattern[] = "/tmp/zqbench-build-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        return std::string(pattern);
    }();
    return dir;
}

// The description file of n instances in one station (or the plant).
const std::string& description(int n) {
    // Remembers the files already written, so that the parsers and the build of one size share a
    // file. The key 0 stands for the plant. A map keeps its elements in place, so the references
    // returned stay valid when more files are added.
    static std::map<int, std::string> files;
    auto it = files.find(n);
    if (it != files.end()) return it->second;
    const std::string path = scratch() + "/desc" + std::to_string(n) + ".json";
    const std::string text = n > 0 ? zqgen::generatedDescription("BENCH", 1, n)
                                   : zqgen::generatedDescription("PLANT", kPlantStations, kPlantInstances);
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before anyone gets the path.
    std::ofstream(path, std::ios::binary) << text;
    return files.emplace(n, path).first->second;
}

// Takes the length from the end offset and reads in one call. A file that cannot be opened or
// comes up short gives an empty string, which the SAX parse then rejects.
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

uint64_t folderBytes(const std::string& dir) {
    uint64_t total = 0;
    std::error_code ec;
    // The error_code forms do not throw: a folder that cannot be opened gives a total of 0.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakBytes = 0;
};

// zqektgen --projects ROOT build FILE, with ZQ_BUILD_JOBS=jobs when given.
Run runBuild(const std::string& file, const std::string& root, const char* jobs) {
    Run r;
    // Taken before the fork, so the time includes starting the program as well as its work.
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0) return r;
    if (child == 0) {
        // Only standard output is silenced; messages on standard error still show.
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        // Changes the child's environment only. Without jobs the variable is removed, so a value
        // inherited from the shell cannot set the thread count.
        if (jobs) setenv("ZQ_BUILD_JOBS", jobs, 1);
        else unsetenv("ZQ_BUILD_JOBS");
        execl(ZQ_TOOL_PATH, ZQ_TOOL_PATH, "--projects", root.c_str(), "build", file.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and the status 127 leaves ok false.
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this one child; the total over all children would carry the largest
    // peak of earlier builds into later ones.
    if (wait4(child, &status, 0, &usage) != child) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux reports ru_maxrss in kilobytes: 50,000 becomes 51,200,000 bytes.
    r.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    // A child ended by a signal has no exit status and counts as failed.
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

void buildOnce(benchmark::State& state, const std::string& file, const char* jobs) {
    const std::string root = scratch() + "/projects";
    double peak = 0, project = 0;
    for (auto _ : state) {
        // Each pass starts without a project, so no earlier result can be reused and the folder
        // size is that of this build alone.
        fs::remove_all(root);
        Run r = runBuild(file, root, jobs);
        if (!r.ok) {
            state.SkipWithError("zqektgen build failed");
            // Leaves the figures of the failed pass unset; with a single iteration both counters
            // are then 0, and main prints no real ratio for them.
            break;
        }
        // Only the child's run is reported; clearing the folder and adding up its files stay
        // outside the time.
        state.SetIterationTime(r.seconds);
        peak = r.peakBytes;
        project = static_cast<double>(folderBytes(root));
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["project_MB"] = project / 1e6;
    fs::remove_all(root);
}

void BM_Build(benchmark::State& state) { buildOnce(state, description(static_cast<int>(state.range(0))), nullptr); }

void BM_BuildPlant(benchmark::State& state) {
    const std::string jobs = std::to_string(state.range(0));
    buildOnce(state, description(0), jobs.c_str());
}

// Counts every value, as a reader that looks at each one must.
struct CountingHandler : nlohmann::json_sax<nlohmann::json> {
    size_t values = 0;
    // The comma counts the value and then returns true, which tells the parser to go on.
    bool null() override { return ++values, true; }
    bool boolean(bool) override { return ++values, true; }
    bool number_integer(number_integer_t) override { return ++values, true; }
    bool number_unsigned(number_unsigned_t) override { return ++values, true; }
    bool number_float(number_float_t, const string_t&) override { return ++values, true; }
    bool string(string_t&) override { return ++values, true; }
    bool binary(binary_t&) override { return ++values, true; }
    bool start_object(size_t) override { return true; }
    // Keys and container brackets are not counted, so the total agrees with visit(): {"a":[1,2]}
    // gives 2 in both.
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false stops the parse and makes sax_parse return false.
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void BM_SaxParse(benchmark::State& state) {
    // Fetched before the clock starts, because the first caller for a size also generates and
    // writes the file.
    const std::string& file = description(static_cast<int>(state.range(0)));
    size_t values = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const std::string text = readFile(file);
        CountingHandler h;
        if (!nlohmann::json::sax_parse(text, &h)) state.SkipWithError("not parsed");
        values = h.values;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["values"] = static_cast<double>(values);
}

// Counts depth first, in document order, since an on-demand value is parsed only when it is read
// and the reader moves forward through the text. Scalars are therefore converted and handed to
// DoNotOptimize; without that the walk would skip the work it is meant to measure. A failed
// value() throws.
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
        // get returns an error code, so the branch is taken when the number is no int64: 7 stops
        // here, 2.5 is read again as a double.
        if (v.get_int64().get(i)) benchmark::DoNotOptimize(v.get_double().value());
        return 1;
    }
    case json_type::string: benchmark::DoNotOptimize(v.get_string().value()); return 1;
    case json_type::boolean: benchmark::DoNotOptimize(v.get_bool().value()); return 1;
    case json_type::null: return 1;
    }
    return 0;
}

void BM_OnDemandWalk(benchmark::State& state) {
    const std::string& file = description(static_cast<int>(state.range(0)));
    size_t values = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // load adds the spare bytes after the text that simdjson may read past its end. Text and
        // parser must both outlive doc, which refers to them.
        simdjson::padded_string text = simdjson::padded_string::load(file).value();
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document doc = parser.iterate(text).value();
        values = visit(doc.get_value().value());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["values"] = static_cast<double>(values);
}

void registerAll() {
    for (int n : kSizes) {
        auto manual = [](benchmark::internal::Benchmark* b) {
            // The reported time is what the function passes to SetIterationTime, and one pass is
            // the whole sample.
            b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
        };
        manual(benchmark::RegisterBenchmark("BM_SaxParse", BM_SaxParse)->Arg(n));
        manual(benchmark::RegisterBenchmark("BM_OnDemandWalk", BM_OnDemandWalk)->Arg(n));
        manual(benchmark::RegisterBenchmark("BM_Build", BM_Build)->Arg(n));
    }
    for (int jobs : {1, 8})
        benchmark::RegisterBenchmark("BM_BuildPlant", BM_BuildPlant)
            ->Arg(jobs)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
}

std::string megabytes(double mb) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f MB", mb);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    bool met = true;
    for (int n : kSizes) {
        // The argument is part of the reported name, as in BM_Build/1000.
        const std::string arg = "/" + std::to_string(n), count = std::to_string(n);
        const double build = reporter.seconds("BM_Build" + arg), sax = reporter.seconds("BM_SaxParse" + arg);
        const double walk = reporter.seconds("BM_OnDemandWalk" + arg);
        // Build time over parse time, so 1.2 s against 1.0 s gives 1.2, and -1 goes in when either
        // is missing. The &= does not short-circuit, so a missed aim still lets the later results
        // print.
        met &= zqbench::printResult("`zqektgen build`, " + count + " instances", zqbench::timeText(build),
                                    "nlohmann SAX parse of the same file: " + zqbench::timeText(sax),
                                    build > 0 && sax > 0 ? build / sax : -1, true, 1.3);
        const double peak = reporter.counter("BM_Build" + arg, "peak_MB");
        const double project = reporter.counter("BM_Build" + arg, "project_MB");
        met &= zqbench::printResult("`zqektgen build`, " + count + " instances: peak memory", megabytes(peak),
                                    "the project it writes: " + megabytes(project),
                                    peak > 0 && project > 0 ? peak / project : -1, true, 2.0);
        // For information only: this ratio and the next do not touch met or the exit code.
        zqbench::printInfo("`zqektgen build`, " + count + " instances, against the faster parse",
                           zqbench::timeText(build), "simdjson on-demand walk of the same file: " + zqbench::timeText(walk),
                           build > 0 && walk > 0 ? build / walk : -1);
        zqbench::printInfo("reader choice, " + count + " instances: simdjson on-demand walk",
                           zqbench::timeText(walk), "nlohmann SAX parse: " + zqbench::timeText(sax),
                           walk > 0 && sax > 0 ? walk / sax : -1);
    }
    const double one = reporter.seconds("BM_BuildPlant/1"), eight = reporter.seconds("BM_BuildPlant/8");
    // The ratio is turned round here, one thread over eight: 10 s and 2 s give a speed-up of 5.
    met &= zqbench::printResult("`zqektgen build`, plant of 16 x 10,000 instances on 8 threads (speed-up)",
                                zqbench::timeText(eight), "the same on 1 thread: " + zqbench::timeText(one),
                                one > 0 && eight > 0 ? one / eight : -1, false, 5.0);
    // With an error code a failed removal does not throw, and the exit code still tells the
    // result.
    std::error_code ec;
    fs::remove_all(scratch(), ec);
    return met ? 0 : 3;
}
