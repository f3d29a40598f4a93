// zqektgen connect of a sheet of 100,000 rows on a station of 10,000
// instances, with a JSON report (--report x.json) against the same run
// without a report, and with a CSV report for scale: time and peak memory
// of the program, each run on a freshly built project.
#include "generated_description.h"
#include "run_program.h"
#include "summary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kInstances = 10000;
// The printed rows in main spell out 100,000 themselves, so a new value must be changed there too.
// Above about 271,000 the product i * 7919 in sheet() no longer fits a 32-bit int.
constexpr int kRows = 100000;
constexpr double kLimitSeconds = 120;

// Made on the first call and shared by the sheet, the description, the projects and the reports;
// main removes it as its last step.
const std::string& scratch() {
    static const std::string dir = zqbench::makeScratchFolder("connect");
    return dir;
}

// Rows from every instance's PV to a terminal of a tagged instance (every
// tenth one has a tag), spread over the station.
std::string sheet() {
    const std::string path = scratch() + "/sheet.csv";
    std::ofstream out(path, std::ios::binary);
    out << "type,own,own_item,target,direction,request_kind\n";
    char line[96];
    for (int i = 0; i < kRows; ++i) {
        // Ten rounds over the instances. From one round to the next the target of the same
        // instance moves by 7919 + 10000, which is 919 modulo 1000, so its ten rows reach ten
        // different targets: B0000000 goes to B0000000, then B0009190 (row 10000), then B0008380
        // (row 20000). The last factor of 10 keeps the target on a tagged instance.
        const int own = i % kInstances,
                  target = (i * 7919 / kInstances + i) % (kInstances / 10) * 10;
        std::snprintf(line, sizeof line, "CNCT,B%07d,PV,B%07d.T2,,1001\n", own, target);
        out << line;
    }
    return path;
}

const std::string& description() {
    static const std::string path = [] {
        const std::string p = scratch() + "/desc.json";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a build reads it.
        std::ofstream(p, std::ios::binary) << zqgen::generatedDescription("BENCH", 1, kInstances);
        return p;
    }();
    return path;
}

// report: "" none, else the report file's extension.
void BM_Connect(benchmark::State& state, const std::string& report) {
    static const std::string rows = sheet();
    const std::string root = scratch() + "/projects";
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Connections registered by an earlier run must not be there when the next one starts, so
        // the project is built anew, outside the measured time.
        fs::remove_all(root);
        if (!zqbench::runProgram({"--projects", root, "build", description()}, kLimitSeconds).ok) {
            state.SkipWithError("zqektgen build failed");
            break;
        }
        state.ResumeTiming();
        std::vector<std::string> args = {"--projects", root, "connect", "FCS0101", rows};
        if (!report.empty()) args.insert(args.end(), {"--report", scratch() + "/report." + report});
        const zqbench::ProgramRun r = zqbench::runProgram(args, kLimitSeconds, 1);
        if (!r.ok) {
            state.SkipWithError("zqektgen connect failed");
            break;
        }
        // Needed by UseManualTime: only the connect run counts, not the build.
        state.SetIterationTime(r.seconds);
        peak = r.peakBytes;
    }
    state.counters["peak_MB"] = peak / 1e6;
    fs::remove_all(root);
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
    // The lambda keeps just the pointer, which stays valid until the benchmarks run because it
    // points to a string literal.
    for (const char* report : {"", "json", "csv"})
        benchmark::RegisterBenchmark(
            (std::string("BM_Connect/") + (*report ? report : "none")).c_str(),
            [report](benchmark::State& s) { BM_Connect(s, report); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    using zqbench::timeText;
    const double none = reporter.seconds("BM_Connect/none"),
                 json = reporter.seconds("BM_Connect/json");
    const double csv = reporter.seconds("BM_Connect/csv");
    const double noneMB = reporter.counter("BM_Connect/none", "peak_MB");
    const double jsonMB = reporter.counter("BM_Connect/json", "peak_MB");
    const double csvMB = reporter.counter("BM_Connect/csv", "peak_MB");
    // Gives -1 when either value is missing or zero, which also avoids a division by zero.
    auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1; };
    std::printf("\n");
    bool met = zqbench::printResult("`connect` of 100,000 rows with `--report x.json`",
                                    timeText(json), "the same without a report: " + timeText(none),
                                    ratio(json, none), true, 1.2);
    // With &= this row is printed even when the time row has failed; && would skip it.
    met &= zqbench::printResult(
        "`connect` of 100,000 rows with `--report x.json`: peak memory", megabytes(jsonMB),
        "the same without a report: " + megabytes(noneMB), ratio(jsonMB, noneMB), true, 1.2);
    // Leaves met alone, so the CSV figures don't affect the exit status.
    zqbench::printInfo("`connect` of 100,000 rows with `--report x.csv`",
                       timeText(csv) + ", " + megabytes(csvMB),
                       "the same without a report: " + timeText(none) + ", " + megabytes(noneMB),
                       ratio(csv, none));
    // With an error code the removal doesn't throw, so a failed cleanup can't change the result.
    std::error_code ec;
    fs::remove_all(scratch(), ec);
    return met ? 0 : 3;
}
