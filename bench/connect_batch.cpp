// Connections analysed and registered, against bare inserts of the same
// connect rows with a prepared statement, all in the same run, on the
// requests of the shared station's mix that the whole road accepts:
// - as the connect command runs a sheet: one batch in one transaction, a
//   nested scope per request, against the inserts in one transaction (and
//   the store's own ConnectTblAdd in one scope);
// - one request at a time without a scope, against one insert per
//   transaction.
// The station has 50,000 blocks, the requests' targets drawn from all of
// them. Aims: at most 1.5x the bare inserts both ways, and at most 4 us per
// request of the batch.
#include "cnct_station.h"
#include "cnctbatch.h"
#include "summary.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

using namespace zqbench;
namespace fs = std::filesystem;

constexpr int kStationBlocks = 50000;
constexpr double kAim = 1.5;
constexpr double kAimMicroseconds = 4.0;

size_t registered = 0;

Bench& station() { return bench(kStationBlocks); }

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A fresh copy of the shared store for each run, so that every run
// registers into the same tables.
std::string freshStore(const std::string& name) {
    const std::string path = station().root + "/" + name;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    fs::copy_file(station().storePath, path);
    return path;
}

zqtool::CnctRequest batchRequest(const Request& r) {
    zqtool::CnctRequest c;
    c.station = "FCS0101";
    c.type = r.type;
    c.own = blockName(r.own);
    c.ownItem = r.ownItem;
    c.target = r.target;
    c.hasDir = r.dir != nullptr;
    if (r.dir) c.dir = r.dir;
    return c;
}

// The requests of the mix that the whole road accepts, found by a dry run:
// label targets need the station's constant table and process I/O records,
// and sub-item requests a descriptor, which the generated station does not
// all carry. A refusal would measure a shorter road.
const std::vector<const Request*>& acceptedRequests() {
    static const std::vector<const Request*> accepted = [] {
        std::vector<zqtool::CnctRequest> all;
        for (const Request& r : station().requests) all.push_back(batchRequest(r));
        CZQEEdaRefFCS ref;
        ref.AttachFile(freshStore("dry.db").c_str(), "FCS0101");
        std::vector<zqtool::CnctOutcome> outcomes;
        std::vector<const Request*> out;
        if (zqtool::runCnctBatch(ref, all, true, &outcomes) != 0) return out;
        for (size_t i = 0; i < outcomes.size(); ++i)
            if (outcomes[i].result == 0) out.push_back(&station().requests[i]);
        return out;
    }();
    return accepted;
}

std::vector<zqtool::CnctRequest> batchRequests() {
    std::vector<zqtool::CnctRequest> out;
    for (const Request* r : acceptedRequests()) out.push_back(batchRequest(*r));
    return out;
}

void BM_ConnectBatch(benchmark::State& state) {
    std::vector<zqtool::CnctRequest> requests = batchRequests();
    for (auto _ : state) {
        CZQEEdaRefFCS ref;
        ref.AttachFile(freshStore("batch.db").c_str(), "FCS0101");
        std::vector<zqtool::CnctOutcome> outcomes;
        const auto start = std::chrono::steady_clock::now();
        if (zqtool::runCnctBatch(ref, requests, false, &outcomes) != 0)
            state.SkipWithError("the batch failed");
        const double s = secondsSince(start);
        registered = static_cast<size_t>(
            std::count_if(outcomes.begin(), outcomes.end(),
                          [](const zqtool::CnctOutcome& o) { return o.registered; }));
        if (std::any_of(outcomes.begin(), outcomes.end(),
                        [](const zqtool::CnctOutcome& o) { return o.result; }))
            state.SkipWithError("a request was refused");
        state.SetIterationTime(s);
    }
}

// The rows the batch registers, one per request, for both baselines.
std::vector<_ZQEConnectTbl> connectRows() {
    const std::vector<const Request*>& requests = acceptedRequests();
    std::vector<_ZQEConnectTbl> rows(requests.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Request& r = *requests[i];
        rows[i].connectKey = "FCS0101";
        rows[i].srcTag = blockName(r.own).c_str();
        rows[i].srcLabel = "%BL0001";
        rows[i].srcItem = r.ownItem.c_str();
        rows[i].dstTag = r.target.substr(0, r.target.find('.')).c_str();
        rows[i].dstLabel = "%BL0002";
        rows[i].dstItem = "PV";
    }
    return rows;
}

void BM_ConnectTblAddInScope(benchmark::State& state) {
    std::vector<_ZQEConnectTbl> rows = connectRows();
    for (auto _ : state) {
        CZQEEdaRefFCS ref;
        ref.AttachFile(freshStore("add.db").c_str(), "FCS0101");
        const auto start = std::chrono::steady_clock::now();
        CZQEEdaRefScope scope(ref);
        for (_ZQEConnectTbl& row : rows)
            if (ref.ConnectTblAdd(&row) != 0) state.SkipWithError("ConnectTblAdd failed");
        if (scope.Commit() != 0) state.SkipWithError("commit failed");
        const double s = secondsSince(start);
        state.SetIterationTime(s);
    }
}

// One request at a time, as a caller without a scope sends them: every
// operation of the store is its own transaction.
void BM_CnctEach(benchmark::State& state) {
    std::vector<zqtool::CnctRequest> requests = batchRequests();
    for (auto _ : state) {
        CZQEEdaRefFCS ref;
        ref.AttachFile(freshStore("each.db").c_str(), "FCS0101");
        const auto start = std::chrono::steady_clock::now();
        for (zqtool::CnctRequest& r : requests) {
            std::string why;
            uint8_t addr[24];
            int len = 0, kind = 0;
            if (!zqtool::resolveOwn(ref, r, &why) ||
                zqtool::callCnct(IEdalInstGetCnct, ref, r, addr, &len, &kind) != 0)
                state.SkipWithError("a request was refused");
        }
        const double s = secondsSince(start);
        state.SetIterationTime(s);
    }
}

// The bare insert of the same rows: prepared once, each row in a
// transaction of its own (autocommit) or all in one.
void plainInserts(benchmark::State& state, bool oneTransaction) {
    std::vector<_ZQEConnectTbl> rows = connectRows();
    for (auto _ : state) {
        const std::string path = freshStore("plain.db");
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // The store's own connection settings.
        sqlite3_exec(
            db,
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA cache_size = -8192;",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO cnct VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)", -1,
                           &st, nullptr);
        if (!st) state.SkipWithError("the store has no connect table of the expected shape");
        const auto start = std::chrono::steady_clock::now();
        if (oneTransaction) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const _ZQEConnectTbl& row : rows) {
            const CString* texts[] = {&row.connectKey, &row.srcTag,   &row.srcLabel, &row.srcItem,
                                      &row.dstTag,     &row.dstLabel, &row.dstItem};
            for (int k = 0; k < 7; ++k)
                sqlite3_bind_text(st, k + 1, texts[k]->GetString(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 8, 0);
            sqlite3_bind_int(st, 9, 0);
            if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("insert failed");
            sqlite3_reset(st);
        }
        if (oneTransaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        const double s = secondsSince(start);
        sqlite3_finalize(st);
        sqlite3_close(db);
        state.SetIterationTime(s);
    }
}

void BM_PlainInsertOneTransaction(benchmark::State& state) { plainInserts(state, true); }
void BM_PlainInsertEach(benchmark::State& state) { plainInserts(state, false); }

#define ZQ_SERIES(fn) BENCHMARK(fn)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)
ZQ_SERIES(BM_PlainInsertOneTransaction);
ZQ_SERIES(BM_ConnectTblAddInScope);
ZQ_SERIES(BM_ConnectBatch);
ZQ_SERIES(BM_PlainInsertEach);
ZQ_SERIES(BM_CnctEach);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double batch = reporter.seconds("BM_ConnectBatch"),
                 add = reporter.seconds("BM_ConnectTblAddInScope");
    const double plain = reporter.seconds("BM_PlainInsertOneTransaction");
    const double each = reporter.seconds("BM_CnctEach"),
                 plainEach = reporter.seconds("BM_PlainInsertEach");
    const size_t n = acceptedRequests().size();
    const std::string count = std::to_string(n);
    std::printf("\n%zu requests accepted by the whole road, %zu registered by the batch\n", n,
                registered);
    bool met = true;
    met &= printResult("`connect` batch of " + count +
                           " requests, 50,000 instances (one transaction, a scope each)",
                       timeText(batch),
                       "bare inserts of the same rows in one transaction: " + timeText(plain),
                       batch > 0 && plain > 0 ? batch / plain : -1, true, kAim);
    const double perRequest = batch > 0 && n ? batch / static_cast<double>(n) : -1;
    met &= printBound(
        "`IEdalInstGetCnct` with registration, 50,000 instances, per request of the batch",
        perRequest, kAimMicroseconds * 1e-6, timeText(perRequest),
        timeText(kAimMicroseconds * 1e-6),
        "bare insert of its row: " +
            timeText(plain > 0 && n ? plain / static_cast<double>(n) : -1));
    printInfo("`ConnectTblAdd` x" + count + " in one scope", timeText(add),
              "bare inserts in one transaction: " + timeText(plain),
              add > 0 && plain > 0 ? add / plain : -1);
    met &=
        printResult("`IEdalInstGetCnct` with registration one at a time, no scope (" + count + ")",
                    timeText(each), "bare inserts, a transaction each: " + timeText(plainEach),
                    each > 0 && plainEach > 0 ? each / plainEach : -1, true, kAim);
    removeBenches();
    return met ? 0 : 3;
}
