// zqektgen diff of two generated plants of 16 stations x 10,000 instances
// that differ in 1% of their blocks and of their connections, against
// reading every file of both projects; and zqektgen export of a station of
// 50,000 instances against zqektgen build of it. Time and peak memory of the
// program, in the same run.
#include "generated_description.h"
#include "run_program.h"
#include "summary.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kStations = 16, kInstances = 10000, kExportInstances = 50000;
// With every hundredth row altered in the second plant, 1000 rows give 10 differing connections
// per station, 160 over the 16 stations.
constexpr int kConnections = 1000;  // connect-table rows per station
constexpr double kLimitSeconds = 600;

// The folder is made on the first call and the same path returned from then on. Everything the
// benchmarks write lies under it, so main can clear it with one remove_all.
const std::string& scratch() {
    static const std::string dir = zqbench::makeScratchFolder("versions");
    return dir;
}

struct Run {
    bool ok = false;
    double seconds = 0, peakBytes = 0;
};

// zqektgen ARGS...; ok when it exits with one of the codes given.
Run runTool(const std::vector<std::string>& args, std::initializer_list<int> codes = {0}) {
    // A limit of 255 accepts any exit code, so p.ok is not used here. The exact codes in the list
    // decide instead, and a timed-out run fails whatever the list holds.
    const zqbench::ProgramRun p = zqbench::runProgram(args, kLimitSeconds, 255);
    Run r;
    r.seconds = p.seconds;
    r.peakBytes = p.peakBytes;
    for (int c : codes) r.ok |= !p.timedOut && p.code == c;
    return r;
}

// Every tenth instance changed in its DRP number: 1% of the blocks.
std::string changedPlant(std::string text) {
    // Matches 0, 100, 200 and so on are replaced. The new text is 11 characters like the old one,
    // so nothing after it shifts and the search can go on from at + 1.
    size_t changed = 0;
    for (size_t at = text.find("\"drpNo\": 2,"); at != std::string::npos;
         at = text.find("\"drpNo\": 2,", at + 1))
        if (changed++ % 100 == 0) text.replace(at, 11, "\"drpNo\": 3,");
    return text;
}

// Connect-table rows of one station: block i's output to block i + 1; in
// the changed version every hundredth row goes elsewhere.
bool addConnections(const std::string& store, bool changed) {
    sqlite3* db = nullptr;
    // Each step runs only while ok holds, so the first failure skips the rest down to the
    // clean-up. One transaction around the inserts spares a commit per row.
    bool ok = sqlite3_open(store.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db, "INSERT INTO cnct VALUES ('S', ?1, '', 'T1', ?2, '', 'PV', 0, 0)",
                            -1, &s, nullptr) == SQLITE_OK;
    char src[16], dst[16];
    for (int i = 0; ok && i < kConnections; ++i) {
        std::snprintf(src, sizeof src, "B%07d", i);
        // Row 200 links B0000200 to B0000201 in the first plant and to B0000207 in the changed
        // one; row 201 is the same in both.
        std::snprintf(dst, sizeof dst, "B%07d", changed && i % 100 == 0 ? i + 7 : i + 1);
        // SQLITE_TRANSIENT makes SQLite take its own copy, since src and dst are overwritten on
        // the next pass.
        sqlite3_bind_text(s, 1, src, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, dst, -1, SQLITE_TRANSIENT);
        // The statement must be reset before its parameters can be bound again for the next row.
        ok = sqlite3_step(s) == SQLITE_DONE && sqlite3_reset(s) == SQLITE_OK;
    }
    // Finalize accepts the null statement left by a failed prepare, and must come before the
    // close, which refuses while a statement is open. After a failure COMMIT is skipped and
    // closing rolls the rows back.
    sqlite3_finalize(s);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

std::string root() { return scratch() + "/projects"; }

// The two plants, built once.
bool plants() {
    // The outcome is kept either way: after a failed build each later caller gets false at once,
    // with no second try.
    static const bool built = [] {
        const std::string text = zqgen::generatedDescription("PLANTA", kStations, kInstances);
        std::string b = changedPlant(text);
        // Only the first occurrence is renamed, and it must exist: replace throws when find
        // returns npos.
        b.replace(b.find("PLANTA"), 6, "PLANTB");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the tool reads it.
        std::ofstream(scratch() + "/a.json", std::ios::binary) << text;
        std::ofstream(scratch() + "/b.json", std::ios::binary) << b;
        if (!runTool({"--projects", root(), "build", scratch() + "/a.json"}).ok ||
            !runTool({"--projects", root(), "build", scratch() + "/b.json"}).ok)
            return false;
        for (int s = 0; s < kStations; ++s) {
            char name[16];
            // s = 0 gives FCS0101 and s = 15 gives FCS0116.
            std::snprintf(name, sizeof name, "FCS01%02d", s + 1);
            // The sixth letter of the name, A or B, selects the plain or the changed connection
            // rows.
            for (const char* p : {"PLANTA", "PLANTB"})
                if (!addConnections(root() + "/" + p + "/FCS/" + name + "/reference.db",
                                    p[5] == 'B'))
                    return false;
        }
        return true;
    }();
    return built;
}

uint64_t readAll(const std::string& dir) {
    uint64_t total = 0;
    std::vector<char> buf(1 << 20);
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::FILE* f = std::fopen(e.path().c_str(), "rb");
        // A file that cannot be opened is left out of the total rather than ending the run.
        if (!f) continue;
        for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) total += n;
        std::fclose(f);
    }
    return total;
}

void BM_ReadBothProjects(benchmark::State& state) {
    // The plants are built before the timed loop, so their cost stays out of the result.
    if (!plants()) return state.SkipWithError("the plants cannot be built");
    uint64_t bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bytes = readAll(root() + "/PLANTA") + readAll(root() + "/PLANTB");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Dividing the sum of both projects by 2e6 gives megabytes per project: 300,000,000 bytes in
    // all become 150.
    state.counters["project_MB"] = static_cast<double>(bytes) / 2e6;
}

void BM_Diff(benchmark::State& state) {
    if (!plants()) return state.SkipWithError("the plants cannot be built");
    double peak = 0;
    for (auto _ : state) {
        // Exit code 1 is the one awaited from comparing two differing plants; 0 is treated as a
        // failure here.
        Run r = runTool({"--projects", root(), "diff", "PLANTA", "PLANTB"}, {1});
        if (!r.ok) return state.SkipWithError("zqektgen diff failed");
        state.SetIterationTime(r.seconds);
        peak = r.peakBytes;
    }
    state.counters["peak_MB"] = peak / 1e6;
}

std::string stationFile() {
    static const std::string path = [] {
        std::string p = scratch() + "/station.json";
        std::ofstream(p, std::ios::binary)
            << zqgen::generatedDescription("BIG", 1, kExportInstances);
        return p;
    }();
    return path;
}

void BM_BuildStation(benchmark::State& state) {
    for (auto _ : state) {
        // The first stationFile() call generates the description, but only the program's own wall
        // time is reported, so that work is not counted.
        Run r = runTool({"--projects", scratch() + "/big", "build", stationFile()});
        if (!r.ok) return state.SkipWithError("zqektgen build failed");
        state.SetIterationTime(r.seconds);
    }
}

void BM_ExportStation(benchmark::State& state) {
    // The build benchmark normally leaves this project behind. When a filter has left it out, the
    // station is built here, untimed.
    if (!fs::exists(scratch() + "/big/BIG") &&
        !runTool({"--projects", scratch() + "/big", "build", stationFile()}).ok)
        return state.SkipWithError("zqektgen build failed");
    for (auto _ : state) {
        Run r = runTool({"--projects", scratch() + "/big", "export", "BIG", "-o",
                         scratch() + "/exported.json"});
        if (!r.ok) return state.SkipWithError("zqektgen export failed");
        state.SetIterationTime(r.seconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Manual time makes the reported figure the one passed to SetIterationTime. The reporter's
    // keys use only function name and arguments, so the iteration and manual-time suffixes do not
    // disturb the lookups below.
    for (auto* b : {benchmark::RegisterBenchmark("BM_ReadBothProjects", BM_ReadBothProjects),
                    benchmark::RegisterBenchmark("BM_Diff", BM_Diff),
                    benchmark::RegisterBenchmark("BM_BuildStation", BM_BuildStation),
                    benchmark::RegisterBenchmark("BM_ExportStation", BM_ExportStation)})
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    // The &= does not short-circuit, so every row is printed even after a missed aim.
    bool met = true;
    // A benchmark that did not run yields -1, which makes its ratio -1 and the row unmet, so a
    // filtered run exits with 3.
    const double read = reporter.seconds("BM_ReadBothProjects"), diff = reporter.seconds("BM_Diff");
    met &= zqbench::printResult("`zqektgen diff`, two plants of 16 x 10,000 instances, 1% changed",
                                zqbench::timeText(diff),
                                "reading every file of both: " + zqbench::timeText(read),
                                read > 0 && diff > 0 ? diff / read : -1, true, 2.0);
    const double peak = reporter.counter("BM_Diff", "peak_MB"),
                 project = reporter.counter("BM_ReadBothProjects", "project_MB");
    char mb[2][32];
    std::snprintf(mb[0], sizeof mb[0], "%.0f MB", peak);
    std::snprintf(mb[1], sizeof mb[1], "%.0f MB", project);
    met &= zqbench::printResult("`zqektgen diff`, two plants: peak memory", mb[0],
                                std::string("the larger project: ") + mb[1],
                                peak > 0 && project > 0 ? peak / project : -1, true, 2.0);
    const double build = reporter.seconds("BM_BuildStation"),
                 exp = reporter.seconds("BM_ExportStation");
    met &= zqbench::printResult("`zqektgen export`, one station of 50,000 instances",
                                zqbench::timeText(exp),
                                "`zqektgen build` of it: " + zqbench::timeText(build),
                                build > 0 && exp > 0 ? exp / build : -1, true, 1.5);
    // The error_code overload keeps a failed clean-up from throwing or changing the exit code.
    std::error_code ec;
    fs::remove_all(scratch(), ec);
    return met ? 0 : 3;
}
