// Connection-kind requests per second: IEdalInstGetCnctKind on a generated
// station of 1,000 blocks (data items, S-items and terminals of the usual
// sorts, a tag per block, process I/O and word elements), against the same
// number of bare EidSearchDefInfo calls in the same run; both again inside
// one store scope, and the requests with label targets alone; and, as the
// baseline of the tag lookup, the store's tag query each in a transaction
// of its own, as a lookup costs when the store has just been written.
// Prints the rates and whether the kind path reaches its aim of 500,000
// requests per second on one core.
#include "cnct_station.h"

#include <zqeeda/refstore.h>
#include <zqektgen/cnct.h>
#include <zqektgen/frame.h>
#include <zqekteda/station_image.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace zqbench;

constexpr double kAim = 500000.0;   // requests per second

// Best times of each series, by name.
struct Best {
    double kind = 1e300, search = 1e300, kindInScope = 1e300, searchInScope = 1e300, labels = 1e300,
           query = 1e300;
} best;
size_t labelRequests = 0;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int getKind(Bench& b, Request& r) {
    static char station[] = "FCS0101", reqTag[] = "OWNTAG";
    unsigned char addr[24];
    int len = 0, kind = 0;
    const int rc = IEdalInstGetCnctKind(&b.ref, station, nullptr, nullptr, nullptr, 1001, &r.type[0],
                                        reqTag, 1, &r.ownItem[0], &r.target[0],
                                        const_cast<char*>(r.dir), r.ownInstNo, addr, &len, &kind);
    return rc == 0 ? kind : -rc;
}

// Every request must reach a kind: a refusal would measure a shorter road.
bool allKindsDecided(Bench& b) {
    static const bool ok = [&b] {
        for (Request& r : b.requests) {
            if (getKind(b, r) <= 0) {
                std::fprintf(stderr, "request %s %s -> %s refused\n", r.type.c_str(),
                             r.ownItem.c_str(), r.target.c_str());
                return false;
            }
        }
        return true;
    }();
    return ok;
}

// Runs the requests (those with label targets only, when asked) once per
// iteration, optionally inside one store scope of the caller's.
void runKinds(benchmark::State& state, bool inScope, bool labelsOnly, double& bestTime) {
    Bench& b = bench();
    if (!allKindsDecided(b)) {
        state.SkipWithError("a request was refused");
        return;
    }
    std::vector<Request*> todo;
    for (Request& r : b.requests)
        if (!labelsOnly || r.target[0] == '%') todo.push_back(&r);
    if (labelsOnly) labelRequests = todo.size();
    if (inScope && b.ref.Begin() != 0) state.SkipWithError("cannot open a scope");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (Request* r : todo) benchmark::DoNotOptimize(getKind(b, *r));
        const double s = secondsSince(start);
        state.SetIterationTime(s);
        bestTime = std::min(bestTime, s);
    }
    if (inScope) b.ref.Rollback();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(todo.size()));
}

void runSearches(benchmark::State& state, bool inScope, double& bestTime) {
    Bench& b = bench();
    if (inScope && b.ref.Begin() != 0) state.SkipWithError("cannot open a scope");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& t : b.tags) {
            _TAGDEFINFO info;
            if (EidSearchDefInfo(&b.ref, t.c_str(), &info) != 0) state.SkipWithError("tag not found");
            benchmark::DoNotOptimize(info.instNo);
        }
        const double s = secondsSince(start);
        state.SetIterationTime(s);
        bestTime = std::min(bestTime, s);
    }
    if (inScope) b.ref.Rollback();
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// The tag query on a connection of its own, one transaction per call.
void BM_TagQueryPerTransaction(benchmark::State& state) {
    Bench& b = bench();
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open_v2(b.storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT * FROM tagdef WHERE tag_name = ?1", -1, &query, nullptr) != SQLITE_OK)
        state.SkipWithError("cannot read the store");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& t : b.tags) {
            sqlite3_bind_text(query, 1, t.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(query) != SQLITE_ROW) state.SkipWithError("tag not found");
            sqlite3_reset(query);
        }
        const double s = secondsSince(start);
        state.SetIterationTime(s);
        best.query = std::min(best.query, s);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_EidSearchDefInfo(benchmark::State& state) { runSearches(state, false, best.search); }
void BM_CnctKind(benchmark::State& state) { runKinds(state, false, false, best.kind); }
// A bulk caller that holds one scope over its requests spares the store a
// transaction per lookup.
void BM_EidSearchDefInfoInScope(benchmark::State& state) { runSearches(state, true, best.searchInScope); }
void BM_CnctKindInScope(benchmark::State& state) { runKinds(state, true, false, best.kindInScope); }
// Label targets need no tag lookup: the library's own share of the road.
void BM_CnctKindLabels(benchmark::State& state) { runKinds(state, false, true, best.labels); }

#define ZQ_SERIES(fn) BENCHMARK(fn)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)
ZQ_SERIES(BM_TagQueryPerTransaction);
ZQ_SERIES(BM_EidSearchDefInfo);
ZQ_SERIES(BM_CnctKind);
ZQ_SERIES(BM_EidSearchDefInfoInScope);
ZQ_SERIES(BM_CnctKindInScope);
ZQ_SERIES(BM_CnctKindLabels);

void printRate(const char* what, size_t calls, double seconds, bool aim) {
    if (seconds >= 1e300) return;
    const double rate = calls / seconds;
    std::printf("%-44s x%zu: %9.0f per second", what, calls, rate);
    if (aim) std::printf("  (aim %.0f: %s)", kAim, rate >= kAim ? "ok" : "BELOW AIM");
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRate("tag query, a transaction per call", kCalls, best.query, false);
    printRate("EidSearchDefInfo", kCalls, best.search, false);
    printRate("IEdalInstGetCnctKind", kCalls, best.kind, true);
    printRate("EidSearchDefInfo in one scope", kCalls, best.searchInScope, false);
    printRate("IEdalInstGetCnctKind in one scope", kCalls, best.kindInScope, true);
    printRate("IEdalInstGetCnctKind, label targets only", labelRequests, best.labels, true);
    if (best.kind < 1e300 && best.search < 1e300)
        std::printf("kind request / tag lookup time: %.2f (%.2f in one scope)\n", best.kind / best.search,
                    best.kindInScope / best.searchInScope);
    if (best.query < 1e300 && best.search < 1e300)
        std::printf("tag query / tag lookup time: %.2f\n", best.query / best.search);
    IEdalInstClose();
    std::filesystem::remove_all(bench().root);
    return 0;
}
