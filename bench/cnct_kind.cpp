// Connection-kind requests per second: IEdalInstGetCnctKind on generated
// stations of 1,000, 10,000 and 50,000 blocks (data items, S-items and
// terminals of the usual sorts, a tag per block, process I/O and word
// elements) with targets drawn from the whole station, out of a store scope
// and inside one; for scale, the same number of bare EidSearchDefInfo
// calls, the requests with label targets alone, and the store's tag query
// each in a transaction of its own, as a lookup costs without the
// connection's tag index. The aim is 1 M requests per second on one core at
// every size, in and out of a scope.
#include "cnct_station.h"
#include "summary.h"

#include <zqeeda/refstore.h>
#include <zqektgen/cnct.h>
#include <zqektgen/frame.h>
#include <zqekteda/station_image.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace zqbench;

const int kSizes[] = {1000, 10000, 50000};
constexpr double kAimMillions = 1.0;

int getKind(Bench& b, Request& r) {
    static char station[] = "FCS0101", reqTag[] = "OWNTAG";
    unsigned char addr[24];
    int len = 0, kind = 0;
    const int rc = IEdalInstGetCnctKind(&b.ref, station, nullptr, nullptr, nullptr, 1001,
                                        &r.type[0], reqTag, 1, &r.ownItem[0], &r.target[0],
                                        const_cast<char*>(r.dir), r.ownInstNo, addr, &len, &kind);
    return rc == 0 ? kind : -rc;
}

// Every request must reach a kind: a refusal would measure a shorter road.
bool allKindsDecided(Bench& b) {
    static std::map<int, bool> checked;
    auto it = checked.find(b.blocks);
    if (it != checked.end()) return it->second;
    bool ok = true;
    for (Request& r : b.requests) {
        if (getKind(b, r) <= 0) {
            std::fprintf(stderr, "request %s %s -> %s refused\n", r.type.c_str(), r.ownItem.c_str(),
                         r.target.c_str());
            ok = false;
            break;
        }
    }
    return checked[b.blocks] = ok;
}

size_t labelRequests = 0;

// Runs the requests (those with label targets only, when asked) once per
// iteration, optionally inside one store scope of the caller's.
void runKinds(benchmark::State& state, bool inScope, bool labelsOnly) {
    Bench& b = bench(static_cast<int>(state.range(0)));
    if (!allKindsDecided(b)) {
        state.SkipWithError("a request was refused");
        return;
    }
    std::vector<Request*> todo;
    for (Request& r : b.requests)
        if (!labelsOnly || r.target[0] == '%') todo.push_back(&r);
    if (labelsOnly) labelRequests = todo.size();
    if (inScope && b.ref.Begin() != 0) state.SkipWithError("cannot open a scope");
    for (auto _ : state)
        for (Request* r : todo) benchmark::DoNotOptimize(getKind(b, *r));
    if (inScope) b.ref.Rollback();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(todo.size()));
}

void runSearches(benchmark::State& state, bool inScope) {
    Bench& b = bench(static_cast<int>(state.range(0)));
    if (inScope && b.ref.Begin() != 0) state.SkipWithError("cannot open a scope");
    for (auto _ : state) {
        for (const std::string& t : b.tags) {
            _TAGDEFINFO info;
            if (EidSearchDefInfo(&b.ref, t.c_str(), &info) != 0)
                state.SkipWithError("tag not found");
            benchmark::DoNotOptimize(info.instNo);
        }
    }
    if (inScope) b.ref.Rollback();
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// The tag query on a connection of its own, one transaction per call.
void BM_TagQueryPerTransaction(benchmark::State& state) {
    Bench& b = bench(static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open_v2(b.storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT * FROM tagdef WHERE tag_name = ?1", -1, &query, nullptr) !=
            SQLITE_OK)
        state.SkipWithError("cannot read the store");
    for (auto _ : state) {
        for (const std::string& t : b.tags) {
            sqlite3_bind_text(query, 1, t.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(query) != SQLITE_ROW) state.SkipWithError("tag not found");
            sqlite3_reset(query);
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_EidSearchDefInfo(benchmark::State& state) { runSearches(state, false); }
void BM_CnctKind(benchmark::State& state) { runKinds(state, false, false); }
// A bulk caller that holds one scope over its requests: the tag index must
// hold inside it too.
void BM_EidSearchDefInfoInScope(benchmark::State& state) { runSearches(state, true); }
void BM_CnctKindInScope(benchmark::State& state) { runKinds(state, true, false); }
// Label targets need no tag lookup: the library's own share of the road.
void BM_CnctKindLabels(benchmark::State& state) { runKinds(state, false, true); }

void registerAll() {
    auto series = [](const char* name, void (*fn)(benchmark::State&), int size) {
        benchmark::RegisterBenchmark(name, fn)->Arg(size)->Iterations(1)->Unit(
            benchmark::kMillisecond);
    };
    // Sizes in order, so that each station is opened once.
    for (int n : kSizes) {
        series("BM_CnctKind", BM_CnctKind, n);
        series("BM_CnctKindInScope", BM_CnctKindInScope, n);
        series("BM_EidSearchDefInfo", BM_EidSearchDefInfo, n);
        series("BM_EidSearchDefInfoInScope", BM_EidSearchDefInfoInScope, n);
        series("BM_TagQueryPerTransaction", BM_TagQueryPerTransaction, n);
        if (n == kSizes[0]) series("BM_CnctKindLabels", BM_CnctKindLabels, n);
    }
}

std::string sizeText(int n) {
    char b[32];
    std::snprintf(b, sizeof b, "%d,%03d", n / 1000, n % 1000);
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
    auto rate = [&](const char* name, int n, double calls) {
        const double s = reporter.seconds(std::string(name) + "/" + std::to_string(n));
        return s > 0 ? calls / s : -1.0;
    };
    bool met = true;
    for (int n : kSizes) {
        const std::string at = sizeText(n) + " instances";
        const double query = rate("BM_TagQueryPerTransaction", n, kCalls);
        met &=
            printRate("`IEdalInstGetCnctKind`, " + at, rate("BM_CnctKind", n, kCalls),
                      "the store's tag query, a transaction each", query, kAimMillions, "requests");
        met &=
            printRate("`IEdalInstGetCnctKind` in one store scope, " + at,
                      rate("BM_CnctKindInScope", n, kCalls),
                      "the store's tag query, a transaction each", query, kAimMillions, "requests");
        const double search = rate("BM_EidSearchDefInfo", n, kCalls);
        const double searchInScope = rate("BM_EidSearchDefInfoInScope", n, kCalls);
        char b[64];
        std::snprintf(b, sizeof b, "%.1f M/s", searchInScope / 1e6);
        printInfo("`EidSearchDefInfo`, " + at,
                  std::to_string(static_cast<int>(search / 1e3)) + " k/s",
                  std::string("the same in one store scope: ") + b,
                  search > 0 ? searchInScope / search : -1);
    }
    const double labels = rate("BM_CnctKindLabels", kSizes[0], static_cast<double>(labelRequests));
    const double kind = rate("BM_CnctKind", kSizes[0], kCalls);
    if (labels > 0 && kind > 0) {
        char m[32], a[64];
        std::snprintf(m, sizeof m, "%.1f M/s", labels / 1e6);
        std::snprintf(a, sizeof a, "every request: %.1f M/s", kind / 1e6);
        printInfo("`IEdalInstGetCnctKind`, label targets only (no tag lookup), 1,000 instances", m,
                  a, kind / labels);
    }
    removeBenches();
    return met ? 0 : 3;
}
