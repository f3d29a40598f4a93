// The reference stores opened from disk over arbitrary bytes. Input: one
// byte that picks the store (station or engineering), then the file. Every
// operation answers with one of the store's documented codes.
#include "fuzz_files.h"
#include <zqeeda/zqeeda_ref.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Accepts zero, three single codes and a run of thirteen: 0x2000040D passes and 0x2000040E does
// not.
bool documented(unsigned int rc) {
    return rc == 0 || rc == 0x20000101u || rc == 0x2000010Au || rc == 0x20000116u ||
           (rc >= 0x20000401u && rc <= 0x2000040Du);
}

void expectDocumented(unsigned int rc) {
    if (!documented(rc)) std::abort();
}

// A refused attach does not end the run. The calls after it still go ahead, so operations on a
// store that failed to open must also answer with a documented code.
void runStation(const std::string& path) {
    CZQEEdaRefFCS ref;
    expectDocumented(ref.AttachFile(path.c_str(), "S1"));
    _ZQEElemTbl e{};
    expectDocumented(ref.ElemTblOpen(0, 0));
    expectDocumented(ref.ElemTblSearch("FIC100", &e));
    expectDocumented(ref.ElemTblSearch("%Z011101", &e));
    // The searches may have filled the record, so it is zeroed again and the edit carries nothing
    // but the tag name.
    e = _ZQEElemTbl{};
    e.tagName = "FIC100";
    expectDocumented(ref.ElemTblEdit("FIC100", &e));
    _ZQEConnectTbl c{};
    expectDocumented(ref.ConnectTblOpen(0, 0));
    expectDocumented(ref.ConnectTblSearch("FIC100", "", "OUT", "TIC200", "", "SET", &c));
    c = _ZQEConnectTbl{};
    // Initialised before the two tags are set, so that the defaults cannot overwrite them.
    ref.ConnectTblInit(&c);
    c.srcTag = "FIC100";
    c.dstTag = "TIC200";
    expectDocumented(ref.ConnectTblAdd(&c));
    _TAGDEFINFO t;
    expectDocumented(EidSearchDefInfo(&ref, "FIC100", &t));
}

void runEngineering(const std::string& path) {
    CZQEEdaRefEng eng;
    expectDocumented(eng.AttachFile(path.c_str()));
    expectDocumented(eng.EngDefTblOpen(0, 0));
    // The delete comes before the add of the same type and name, so it meets only what the input
    // file itself contained.
    expectDocumented(eng.EngDefTblDel("BLK", "FIC100"));
    _ZQEEngDefTbl d{};
    eng.EngDefTblInit(&d);
    d.defType = "BLK";
    d.defName = "FIC100";
    expectDocumented(eng.EngDefTblAdd(&d));
    _ZQEEngRefTbl r{};
    eng.EngRefTblInit(&r);
    r.fromType = "BLK";
    r.fromName = "FIC100";
    expectDocumented(eng.EngRefTblOpen(0, 0));
    expectDocumented(eng.EngRefTblAdd(&r));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    for (const char* s : {"", "-wal", "-shm", "-journal"})
        zqfuzz::removeProjectFile(std::string("store.db") + s);
    const std::string path = zqfuzz::putProjectFile("store.db", data + 1, size - 1);
    if (data[0] & 1)
        runEngineering(path);
    else
        runStation(path);
    return 0;
}
