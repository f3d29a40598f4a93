// The project's text tables over arbitrary bytes. Input: one byte that picks
// the table (status, check methods, other-station instances), then the file.
// Whatever a reader accepts, the system object loads alike and answers
// lookups on; whatever its writer can write again reads back the same.
#include "fuzz_files.h"
#include <zqekteda/zqekteda.h>

#include <zqekteda/project_files.h>

#include <cstdlib>

namespace {

using namespace zqekteda;

const char* const kFiles[3] = {"SYSTEM/status.tbl", "SYSTEM/checkmethod.tbl",
                               "SYSTEM/otherinst.tbl"};

bool sameEntries(const std::vector<StatusEntry>& a, const std::vector<StatusEntry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].station != b[i].station || a[i].group != b[i].group || a[i].name != b[i].name ||
            a[i].bit != b[i].bit)
            return false;
    return true;
}

// Written again, the tables read back as they were.
void checkStatusRoundTrip(const std::string& path, const StatusTables& t) {
    const std::string again = path + ".again";
    StatusTables back;
    if (writeStatusTables(again, t) &&
        (!readStatusTables(again, &back) || !sameEntries(t.table1, back.table1) ||
         !sameEntries(t.table2, back.table2)))
        std::abort();
}

void askLookups(CZQEKTEdaSysObj& sys) {
    unsigned int bit;
    for (const char* name : {"AUT", "MAN", "CAS", ""}) {
        sys.FcsStatusNoByName("FCS0101", 1, name, &bit);
        sys.FcsStatusNoByName2("FCS0101", 2, name, &bit);
    }
    CZQEKTEdaInst inst;
    FcDbWriteChkInfo info;
    inst.CheckMethod(1, 1, &info);
    CZQEKTEdaOtherInst other;
    _OdtInstData data;
    char blockType[32];
    _ItemData item;
    for (unsigned short n : {0, 1, 0x6001, 65535}) {
        other.GetInstInf(n, &data, blockType);
        other.GetInstItemInf(n, "PV", &item);
    }
    other.GetInstInf("FIC100", "FCS0202", &data);
    other.GetCheckMethodTable("PID", 1, &info);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int kind = data[0] % 3;
    for (const char* f : kFiles) zqfuzz::removeProjectFile(f);
    const std::string path = zqfuzz::putProjectFile(kFiles[kind], data + 1, size - 1);

    bool read = false;
    if (kind == 0) {
        StatusTables t;
        read = readStatusTables(path, &t);
        if (read) checkStatusRoundTrip(path, t);
    } else if (kind == 1) {
        CheckMethodTables t;
        read = readCheckMethodTables(path, &t);
    } else {
        std::vector<OtherInstance> t;
        read = readOtherInstances(path, &t);
    }
    // One object for every run: each object's tables stay registered for
    // its copies, so a new object per run would only grow the registry.
    static CZQEKTEdaSysObj sys;
    const unsigned int rc = sys.Init("P");
    // Init reads the status and check-method tables; the other-instance file
    // is read on first use.
    if (kind != 2 && (rc == 0) != read) std::abort();
    if (rc == 0) askLookups(sys);
    return 0;
}
