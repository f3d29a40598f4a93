// zqektgen graph of a station of 1,000 blocks with 8,000 registered
// connections, drawn as a picture per loop where the program draws loops
// (--loops), against the same drawing's source alone (--format dot) in the
// same run. The aim is 3 s; a drawing still running after the limit below
// is stopped and reported as taking longer.
#include "generated_description.h"
#include "run_program.h"
#include "summary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kBlocks = 1000;
constexpr int kConnections = 8000;
constexpr double kAimSeconds = 3;
constexpr double kLimitSeconds = 15;

const std::string& scratch() {
    static const std::string dir = zqbench::makeScratchFolder("graph");
    return dir;
}

std::string root() { return scratch() + "/projects"; }

// Eight connections from each block's PV to terminals of tagged blocks of
// its hundred, no two alike: ten loops of 100 blocks and 800 connections,
// each within the bound of one picture.
bool makeProject() {
    const std::string desc = scratch() + "/desc.json", sheet = scratch() + "/sheet.csv";
    std::ofstream(desc, std::ios::binary) << zqgen::generatedDescription("BENCH", 1, kBlocks);
    {
        std::ofstream out(sheet, std::ios::binary);
        out << "type,own,own_item,target,direction,request_kind\n";
        char line[96];
        for (int i = 0; i < kConnections; ++i) {
            const int own = i % kBlocks, k = i / kBlocks,
                      target = own / 100 * 100 + (own + k) % 10 * 10;
            std::snprintf(line, sizeof line, "CNCT,B%07d,PV,B%07d.T2,,1001\n", own, target);
            out << line;
        }
    }
    return zqbench::runProgram({"--projects", root(), "build", desc}, 120).ok &&
           zqbench::runProgram({"--projects", root(), "connect", "FCS0101", sheet}, 120, 1).ok;
}

// Whether the program draws per-loop pictures: its help for graph names --loops.
bool hasLoops() {
    const std::string help = scratch() + "/help.txt";
    const std::string cmd =
        std::string("'") + ZQ_TOOL_PATH + "' graph --help > '" + help + "' 2>&1";
    if (std::system(cmd.c_str()) < 0) return false;
    std::ifstream in(help);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find("--loops") != std::string::npos;
}

bool g_loops = false;
bool g_timedOut = false;

void BM_Graph(benchmark::State& state) {
    const bool dot = state.range(0) != 0;
    std::vector<std::string> args = {"--projects", root(),     "graph",
                                     "FCS0101",    "--format", dot ? "dot" : "svg"};
    if (g_loops) {
        args.push_back("--loops");
        args.push_back(scratch() + (dot ? "/loops-dot" : "/loops-svg"));
    }
    for (auto _ : state) {
        const zqbench::ProgramRun r = zqbench::runProgram(args, kLimitSeconds);
        if (r.timedOut && !dot) g_timedOut = true;
        if (!r.ok && !r.timedOut) {
            state.SkipWithError("zqektgen graph failed");
            break;
        }
        state.SetIterationTime(r.seconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!makeProject()) {
        std::fprintf(stderr, "cannot build the station or register its connections\n");
        return 1;
    }
    g_loops = hasLoops();
    benchmark::RegisterBenchmark("BM_Graph", BM_Graph)
        ->Arg(1)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Graph", BM_Graph)
        ->Arg(0)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double svg = reporter.seconds("BM_Graph/0"), dot = reporter.seconds("BM_Graph/1");
    std::printf("\n");
    const std::string job =
        std::string("`graph` of 1,000 blocks with 8,000 connections") +
        (g_loops ? " (`--loops`)" : " (one picture: the program draws no loops)");
    std::string measured = zqbench::timeText(svg);
    if (g_timedOut) measured = "stopped after " + zqbench::timeText(kLimitSeconds);
    const bool met =
        zqbench::printBound(job, g_timedOut ? kLimitSeconds * 1.01 : svg, kAimSeconds, measured,
                            zqbench::timeText(kAimSeconds),
                            "its source alone (`--format dot`): " + zqbench::timeText(dot));
    std::error_code ec;
    fs::remove_all(scratch(), ec);
    return met ? 0 : 3;
}
