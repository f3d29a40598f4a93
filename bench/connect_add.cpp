// Registration cost: 100,000 ConnectTblAdd calls against 100,000 plain
// prepared-statement inserts into a table of the same shape (same columns,
// index, journal and synchronous settings, one transaction per insert),
// measured in the same run. Prints the ratio; the aim is at most 1.3.
#include <zqeeda/refstore.h>
#include <zqeeda/zqeeda_ref.h>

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

constexpr int kCalls = 100000;

struct Row {
    std::string s[7];
};

const std::vector<Row>& rows() {
    static const std::vector<Row> all = [] {
        std::vector<Row> v(kCalls);
        char buf[32];
        for (int i = 0; i < kCalls; ++i) {
            std::snprintf(buf, sizeof buf, "FIC%05d", i);
            v[i].s[0] = "FCS0101";
            v[i].s[1] = buf;
            std::snprintf(buf, sizeof buf, "%%BL%04d", i % 10000);
            v[i].s[2] = buf;
            v[i].s[3] = "OUT";
            std::snprintf(buf, sizeof buf, "FV%05d", i);
            v[i].s[4] = buf;
            std::snprintf(buf, sizeof buf, "%%Y%06d", 10101 + i % 1000);
            v[i].s[5] = buf;
            v[i].s[6] = "PV";
        }
        return v;
    }();
    return all;
}

std::string scratch(const char* name) {
    static const std::string dir = [] {
        char pattern[] = "/tmp/zqbench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        return std::string(pattern);
    }();
    return dir + "/" + name;
}

void removeDb(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

double bestAdd = 1e300, bestPlain = 1e300;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ConnectTblAdd(benchmark::State& state) {
    std::vector<_ZQEConnectTbl> records(kCalls);
    for (int i = 0; i < kCalls; ++i) {
        const Row& r = rows()[i];
        records[i].connectKey = r.s[0].c_str();
        records[i].srcTag = r.s[1].c_str();
        records[i].srcLabel = r.s[2].c_str();
        records[i].srcItem = r.s[3].c_str();
        records[i].dstTag = r.s[4].c_str();
        records[i].dstLabel = r.s[5].c_str();
        records[i].dstItem = r.s[6].c_str();
        records[i].unpaired = i & 1;
    }
    for (auto _ : state) {
        const std::string path = scratch("store.db");
        removeDb(path);
        if (zqeeda::writeStationStore(path, {}, {}) != 0) state.SkipWithError("cannot create the store");
        CZQEEdaRefFCS ref;
        ref.AttachFile(path.c_str(), "FCS0101");
        ref.ConnectTblOpen(0, 0);
        auto start = std::chrono::steady_clock::now();
        for (_ZQEConnectTbl& rec : records)
            if (ref.ConnectTblAdd(&rec) != 0) state.SkipWithError("ConnectTblAdd failed");
        double s = secondsSince(start);
        state.SetIterationTime(s);
        bestAdd = std::min(bestAdd, s);
    }
}

void BM_PlainInsert(benchmark::State& state) {
    for (auto _ : state) {
        const std::string path = scratch("plain.db");
        removeDb(path);
        sqlite3* db = nullptr;
        // The same connection settings as the store's own.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE cnct (connect_key TEXT NOT NULL, src_tag TEXT NOT NULL,"
                     " src_label TEXT NOT NULL, src_item TEXT NOT NULL, dst_tag TEXT NOT NULL,"
                     " dst_label TEXT NOT NULL, dst_item TEXT NOT NULL, unpaired INTEGER NOT NULL,"
                     " reserved INTEGER NOT NULL);"
                     "CREATE INDEX cnct_by_ends ON cnct(src_tag, src_label, src_item, dst_tag,"
                     " dst_label, dst_item);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO cnct VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)", -1, &s, nullptr);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) {
            const Row& r = rows()[i];
            for (int k = 0; k < 7; ++k) sqlite3_bind_text(s, k + 1, r.s[k].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(s, 8, i & 1);
            sqlite3_bind_int(s, 9, 0);
            if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError("insert failed");
            sqlite3_reset(s);
        }
        double t = secondsSince(start);
        sqlite3_finalize(s);
        sqlite3_close(db);
        state.SetIterationTime(t);
        bestPlain = std::min(bestPlain, t);
    }
}

BENCHMARK(BM_PlainInsert)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectTblAdd)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bestAdd < 1e300 && bestPlain < 1e300) {
        double ratio = bestAdd / bestPlain;
        std::printf("ConnectTblAdd x%d: %.1f ms, plain insert x%d: %.1f ms, ratio %.2f (aim: at most 1.30) %s\n",
                    kCalls, bestAdd * 1e3, kCalls, bestPlain * 1e3, ratio, ratio <= 1.3 ? "ok" : "ABOVE AIM");
    }
    std::filesystem::remove_all(std::filesystem::path(scratch("x")).parent_path());
    return 0;
}
