// Registration cost: 100,000 ConnectTblAdd calls in one scope of the store
// against the same 100,000 rows inserted by a prepared statement of one's
// own into the same table of a store made the same way, in one transaction,
// in the same run; and, for scale, ConnectTblAdd with a transaction each.
// The cost of a durable commit: the same inserts with the connection's
// synchronous setting FULL (every commit waits for the disk) against
// NORMAL, in one transaction and one row per transaction.
#include <zqeeda/refstore.h>
#include <zqeeda/zqeeda_ref.h>

#include "summary.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One generated set of rows feeds both sides of the comparison, so the store's calls and the plain
// statement write the same seven texts and the same flag. Each iteration creates an empty store in
// a shared scratch directory, connects or prepares, and starts the clock only then; the measured
// seconds are handed over as manual time. The main function runs the registered series, looks up
// their seconds by name and prints ratios. It must delete the scratch directory last, since every
// series writes there.
constexpr int kCalls = 100000;

// The order of the texts is a contract: records() maps s[0] to s[6] onto named fields, and
// plainInserts binds them as parameters ?1 to ?7.
struct Row {
    std::string s[7];
};

// Built on the first call and kept until the process ends, so pointers into the strings stay valid
// for records() and for statically bound parameters.
const std::vector<Row>& rows() {
    static const std::vector<Row> all = [] {
        std::vector<Row> v(kCalls);
        char buf[32];
        for (int i = 0; i < kCalls; ++i) {
            std::snprintf(buf, sizeof buf, "FIC%05d", i);
            v[i].s[0] = "FCS0101";
            v[i].s[1] = buf;
            // Labels repeat after 10,000 rows while the tags stay distinct: rows 5 and 10005 both
            // get %BL0005, but FIC00005 and FIC10005.
            std::snprintf(buf, sizeof buf, "%%BL%04d", i % 10000);
            v[i].s[2] = buf;
            v[i].s[3] = "OUT";
            std::snprintf(buf, sizeof buf, "FV%05d", i);
            v[i].s[4] = buf;
            // Cycles through 1,000 labels, from %Y010101 to %Y011100; row 1234 gets 10101 + 234,
            // so %Y010335.
            std::snprintf(buf, sizeof buf, "%%Y%06d", 10101 + i % 1000);
            v[i].s[5] = buf;
            v[i].s[6] = "PV";
        }
        return v;
    }();
    return all;
}

// The directory is made by the first call and shared by all later ones; only the path is composed
// here, no file is created.
std::string scratch(const char* name) {
    static const std::string dir = [] {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/zqbench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        return std::string(pattern);
    }();
    return dir + "/" + name;
}

// SQLite keeps its write-ahead log and shared memory beside the database, and a log left behind
// would be taken up with the next file of that name. Removing a file that does not exist is no
// error.
void removeDb(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// n must not exceed kCalls, since rows() is indexed without a check.
std::vector<_ZQEConnectTbl> records(int n) {
    std::vector<_ZQEConnectTbl> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Row& r = rows()[static_cast<size_t>(i)];
        _ZQEConnectTbl& c = out[static_cast<size_t>(i)];
        c.connectKey = r.s[0].c_str();
        c.srcTag = r.s[1].c_str();
        c.srcLabel = r.s[2].c_str();
        c.srcItem = r.s[3].c_str();
        c.dstTag = r.s[4].c_str();
        c.dstLabel = r.s[5].c_str();
        c.dstItem = r.s[6].c_str();
        // Odd rows are marked unpaired, the same pattern that plainInserts binds as parameter 8.
        c.unpaired = i & 1;
    }
    return out;
}

// A new, empty station store at path.
bool freshStore(const std::string& path) {
    removeDb(path);
    return zqeeda::writeStationStore(path, {}, {}) == 0;
}

// ConnectTblAdd n times, each call its own transaction, or all of them in
// one scope of the store (Begin ... Commit).
void addAll(benchmark::State& state, int n, bool inScope) {
    // Converted before the loop, so that building the records is not charged to the store.
    std::vector<_ZQEConnectTbl> all = records(n);
    for (auto _ : state) {
        const std::string path = scratch("store.db");
        if (!freshStore(path)) state.SkipWithError("cannot create the store");
        CZQEEdaRefFCS ref;
        ref.AttachFile(path.c_str(), "FCS0101");
        ref.ConnectTblOpen(0, 0);
        // Attaching and opening are already done, so the time covers the adds and, in a scope,
        // Begin and Commit.
        auto start = std::chrono::steady_clock::now();
        if (inScope && ref.Begin() != 0) state.SkipWithError("Begin failed");
        for (_ZQEConnectTbl& rec : all)
            if (ref.ConnectTblAdd(&rec) != 0) state.SkipWithError("ConnectTblAdd failed");
        if (inScope && ref.Commit() != 0) state.SkipWithError("Commit failed");
        state.SetIterationTime(secondsSince(start));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}

void BM_ConnectTblAddEach(benchmark::State& state) {
    addAll(state, static_cast<int>(state.range(0)), false);
}
void BM_ConnectTblAddScope(benchmark::State& state) { addAll(state, kCalls, true); }

// The alternative: the same rows inserted into the same table of a store
// made the same way, by a prepared statement of one's own, in one
// transaction.
void plainInserts(benchmark::State& state, const char* synchronous, int n, int perCommit) {
    for (auto _ : state) {
        const std::string path = scratch("plain.db");
        if (!freshStore(path)) state.SkipWithError("cannot create the store");
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // The setting belongs to the connection, not to the file, so each new connection needs it,
        // and SQLite does not let it change inside a transaction.
        sqlite3_exec(db, synchronous, nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO cnct (connect_key, src_tag, src_label, src_item, dst_tag, dst_label,"
            " dst_item, unpaired, reserved) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
            -1, &s, nullptr);
        if (!s) state.SkipWithError("cannot prepare the insert");
        auto start = std::chrono::steady_clock::now();
        // SkipWithError does not leave the function, so the test of s keeps a failed prepare out
        // of the loop.
        for (int i = 0; s && i < n; ++i) {
            // With perCommit 1 every row opens and commits its own transaction; with perCommit
            // equal to n only row 0 opens one and only the last row commits.
            if (i % perCommit == 0) sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            const Row& r = rows()[static_cast<size_t>(i)];
            // Parameters count from 1, hence k + 1. SQLITE_STATIC makes SQLite use the text
            // without copying it, which holds because rows() outlives the statement.
            for (int k = 0; k < 7; ++k)
                sqlite3_bind_text(s, k + 1, r.s[k].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(s, 8, i & 1);
            sqlite3_bind_int(s, 9, 0);
            if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError("insert failed");
            sqlite3_reset(s);
            // The second condition closes a last group that is not full: 5 rows with perCommit 2
            // commit after rows 1, 3 and 4.
            if ((i + 1) % perCommit == 0 || i + 1 == n)
                if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                    state.SkipWithError("commit failed");
        }
        // Taken before the statement and connection are closed, so that SQLite's work at closing
        // is not counted.
        state.SetIterationTime(secondsSince(start));
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}

constexpr int kEachCalls = 20000;  // one transaction each: fewer, for time
// Shared by the FULL and NORMAL series, so their times can be divided directly.
constexpr int kDurableEachCalls = 2000;
const char* const kNormal = "PRAGMA synchronous = NORMAL";
const char* const kFull = "PRAGMA synchronous = FULL";

void BM_PlainInsertOneTransaction(benchmark::State& state) {
    plainInserts(state, kNormal, kCalls, kCalls);
}
void BM_PlainInsertOneTransactionFull(benchmark::State& state) {
    plainInserts(state, kFull, kCalls, kCalls);
}
void BM_PlainInsertEachNormal(benchmark::State& state) {
    plainInserts(state, kNormal, kDurableEachCalls, 1);
}
void BM_PlainInsertEachFull(benchmark::State& state) {
    plainInserts(state, kFull, kDurableEachCalls, 1);
}

// Series run in the order registered here, and main looks them up by these function names, so a
// rename must be made in both places.
BENCHMARK(BM_PlainInsertOneTransaction)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectTblAddScope)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectTblAddEach)
    ->Arg(kEachCalls)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainInsertOneTransactionFull)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainInsertEachNormal)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainInsertEachFull)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double scope = reporter.seconds("BM_ConnectTblAddScope");
    const double plain = reporter.seconds("BM_PlainInsertOneTransaction");
    // The argument is part of the name of a series registered with Arg, here "/20000".
    const double each = reporter.seconds("BM_ConnectTblAddEach/" + std::to_string(kEachCalls));
    // 100,000 calls in 0.5 s give "200.0 k/s"; a time that is not positive gives 0.0 instead of a
    // division by zero.
    auto rate = [](double seconds, int n) {
        char b[48];
        std::snprintf(b, sizeof b, "%.1f k/s", seconds > 0 ? n / seconds / 1e3 : 0.0);
        return std::string(b);
    };
    std::printf("\n");
    // Both sides have kCalls rows, so the ratio of times is the ratio of costs; -1 stands for a
    // missing time. This result alone decides the exit code.
    const bool met = zqbench::printResult(
        "registering 100,000 connections in one scope (`Begin`/`Commit`)", rate(scope, kCalls),
        "the same inserts in one transaction: " + rate(plain, kCalls),
        scope > 0 && plain > 0 ? scope / plain : -1, true, 1.2);
    // The counts differ, so each time is first divided by its own: 1 s for 20,000 calls is 50 us,
    // 0.5 s for 100,000 is 5 us, ratio 10.
    zqbench::printInfo("`ConnectTblAdd` one transaction each (20,000)", rate(each, kEachCalls),
                       "the same inserts in one transaction: " + rate(plain, kCalls),
                       each > 0 && plain > 0 ? (each / kEachCalls) / (plain / kCalls) : -1);
    const double full = reporter.seconds("BM_PlainInsertOneTransactionFull");
    zqbench::printInfo("durable commit: 100,000 inserts in one transaction, synchronous FULL",
                       zqbench::timeText(full), "the same with NORMAL: " + zqbench::timeText(plain),
                       full > 0 && plain > 0 ? full / plain : -1);
    const double eachFull = reporter.seconds("BM_PlainInsertEachFull");
    const double eachNormal = reporter.seconds("BM_PlainInsertEachNormal");
    zqbench::printInfo("durable commit: 2,000 inserts a transaction each, synchronous FULL",
                       zqbench::timeText(eachFull),
                       "the same with NORMAL: " + zqbench::timeText(eachNormal),
                       eachFull > 0 && eachNormal > 0 ? eachFull / eachNormal : -1);
    // The name "x" is a dummy: its parent is the scratch directory, which goes with everything in
    // it.
    std::filesystem::remove_all(std::filesystem::path(scratch("x")).parent_path());
    return met ? 0 : 3;
}
