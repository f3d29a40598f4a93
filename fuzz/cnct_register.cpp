// A whole connection request, IEdalInstGetCnct with its registration, of
// fuzzed type, own end, target and direction, against a small station and a
// throw-away copy of its reference tables taken afresh for every input.
// Results stay within their table, an address record has a valid length and
// nothing beyond it, and a request that fails registers nothing: the
// connection stored beforehand keeps its mark and no row is added.
#include <zqeeda/refstore.h>
#include <zqeeda/settings.h>
#include <zqekteda/project_files.h>
#include <zqekteda/station_image.h>
#include <zqektgen/cnct.h>
#include <zqektgen/frame.h>

#include <zqeeda/zqeeda_ref.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zqekteda;

const char kProject[] = "FZ";
const char kStation[] = "FCS0101";

const char* const kTypes[] = {"CNCT", "CALC", "ECNC",  "ACNC", "TCNC", "PRCD", "COND",
                              "ACTN", "MTRX", "ARLNK", "JMOD", "JBST", "JALM", "ALMP"};
// Doubles as the selector value that means a type taken from the input instead of this table.
constexpr size_t kTypeCount = sizeof kTypes / sizeof kTypes[0];

struct Own {
    const char* tag;  // null: no own instance
    int instNo;
    int blockNo;
};
// Instance and block numbers repeat those of the tags stored by Fixture. The last three rows are
// the odd ones: a name no stored tag has, with the numbers of A, then no own instance at all, then
// an empty tag with A's numbers.
const Own kOwns[] = {{"A", 0x1001, 1},  {"B", 0x1002, 2},    {"FB", 0x50C0, 3}, {"ST", 0x1400, 4},
                     {"AL", 0x1070, 5}, {"%%1X", 0x1001, 1}, {nullptr, 0, 0},   {"", 0x1001, 1}};
constexpr size_t kOwnCount = sizeof kOwns / sizeof kOwns[0];

// All four per-use entries are marked present, so a request is not turned down here for an item
// missing from one use.
DataItemContents item(const char* name, uint8_t type, uint8_t size, int16_t a1, int16_t a2) {
    DataItemContents d;
    d.name = name;
    d.dataType = type;
    d.elemSize = size;
    d.addr1 = a1;
    d.addr2 = a2;
    PerUseEntry present{};
    present[0] = 1;
    d.perUse.assign(4, present);
    return d;
}

TerminalContents terminal(const char* name, const char* dataItem, uint8_t type, uint8_t dir,
                          uint16_t method) {
    TerminalContents t;
    t.name = name;
    t.dataItem = dataItem;
    t.cnct1 = 1;
    t.cnct2 = 2;
    t.type = type;
    t.direction = dir;
    t.method = method;
    return t;
}

// Every block gets the same items and terminals; only name, number and drpNo vary. Terminals name
// their data item by text, so renaming PV, SV or MV means changing the terminal list too.
InstanceContents block(const char* name, uint16_t number, uint16_t drp) {
    InstanceContents b;
    b.name = name;
    b.number = number;
    b.drpNo = drp;
    b.common.firstDictNo = 100;
    // Among items sharing the first address number, the second rises by the element size: PV, SV
    // and MV take 8 bytes each at 0, 8 and 16. Keep this when adding an item, or two of them
    // overlap.
    b.dataItems = {item("MODE", 12, 4, 1, 0), item("ALRM", 12, 4, 1, 4), item("PV", 29, 8, 2, 0),
                   item("SV", 29, 8, 2, 8),   item("MV", 29, 8, 2, 16),  item("SW", 12, 4, 3, 0),
                   item("XMOD", 12, 4, 4, 0), item("DT01", 29, 8, 5, 0), item("SD01", 29, 8, 5, 8)};
    // Positions 0 and 1 are MODE and ALRM, so the list order matters. Groups 2 and 4 match the
    // status rows in Fixture, which give MAN and AUT to group 2 and HI to group 4.
    b.dataItems[0].statusGroup = 2;
    b.dataItems[1].statusGroup = 4;
    DataItemContents array = item("CPV", 29, 8, 6, 0);
    array.dim1 = 4;
    array.dim2 = 2;
    b.dataItems.push_back(array);
    b.sItems = {{"X01", {}, {}}, {"SA", {}, {}}, {"SUM", {}, {}}};
    // The braces above leave the per-use lists empty, so they are filled here with the same mark
    // that item() sets.
    for (SItemContents& s : b.sItems) s.perUse.assign(4, PerUseEntry{1});
    b.terminals = {terminal("IN", "PV", 1, 7, 0x0011),   terminal("SET", "SV", 1, 15, 0x0031),
                   terminal("OUT", "MV", 2, 7, 0x0032),  terminal("BIN", "PV", 1, 15, 0x0055),
                   terminal("RL1", "PV", 1, 7, 0x0411),  terminal("SW10", "PV", 1, 7, 0x0411),
                   terminal("SW11", "PV", 1, 7, 0x0811), terminal("SUB", "MV", 3, 7, 0x00A2),
                   terminal("J001", "PV", 2, 7, 0x0022), terminal("Q01", "PV", 1, 7, 0x0030)};
    return b;
}

InstanceContents element(const char* name, uint16_t number) {
    InstanceContents e;
    e.name = name;
    e.number = number;
    e.dataItems = {item("PV", 12, 2, 1, 0), item("PV16", 25, 8, 1, 8), item("OPMK", 12, 2, 1, 16)};
    return e;
}

// Value initialisation zeroes the fields not set here, so a row differs from its neighbours only
// in what the caller names.
_ZQEElemTbl elem(const char* tag, const char* label, int pioKind = 0, int acm = 0) {
    _ZQEElemTbl e{};
    e.tagName = tag;
    e.label = label;
    e.pioKind = pioKind;
    e.acm = acm;
    return e;
}

zqeeda::TagDefinition tag(const char* name, const char* inst, uint16_t instNo, int blockNo,
                          int elemNo) {
    zqeeda::TagDefinition t;
    t.tagName = name;
    t.instName = inst;
    t.instNo = instNo;
    t.blockNo = blockNo;
    t.elemNo = elemNo;
    return t;
}

// The project, written once; the station stays open for the whole run.
struct Fixture {
    // pristine is the master that is only copied from once the constructor is done; work is the
    // copy at the project's own path, which requests may change.
    std::string pristine, work;
    CZQEEdaRefFCS ref;

    Fixture() {
        char folder[] = "/tmp/zqfuzz-cnct-XXXXXX";
        if (::mkdtemp(folder) == nullptr) std::abort();
        // Must precede every project write and path lookup below, since they find the project
        // under this root.
        zqeeda::setProjectsRoot(folder);
        StationImageWriter w(kStation, kProject);
        for (const InstanceContents& b :
             {block("A", 0x1001, 2), block("B", 0x1002, 2), block("FB", 0x50C0, 40),
              block("ST", 0x1400, 80), block("AL", 0x1070, 9)})
            w.add(b);
        for (const InstanceContents& e :
             {element("%Z", 0x0280), element("%Y", 0x0290), element("%GS", 0x0200),
              element("%SW", 0x0201), element("%WW", 0x5050), element("%WB", 0x5051)})
            w.add(e);
        InstanceContents adl;
        adl.name = "ADL";
        adl.number = 0x187C;
        adl.terminals = {terminal("S01", "", 1, 2, 0x0011), terminal("S02", "", 1, 2, 0x0011)};
        w.add(adl);
        StationConfig conf;
        conf.stationName = kStation;
        conf.subNo = 1;
        StatusTables status;
        status.table1 = {{kStation, 2, "MAN", 4}, {kStation, 2, "AUT", 5}, {kStation, 4, "HI", 5}};
        if (!writeProjectStationImage(kProject, kStation, w.build()) ||
            !writeProjectStationConfig(kProject, kStation, conf) ||
            !writeProjectStatusTables(kProject, status))
            std::abort();
        // A block of the minimum size, all zero except for the word limit of 64.
        std::vector<uint8_t> constants(zqeeda::kStnConstMinSize, 0);
        zqeeda::putStnConstWordLimit(constants.data(), 64);
        if (zqeeda::writeStationConstants(projectFilePath(kProject, kStation, "FCSTNCONST"),
                                          constants) != 0)
            std::abort();

        pristine = std::string(folder) + "/pristine.db";
        work = projectFilePath(kProject, kStation, "FCREFRDB");
        // Labels agree with the tag rows below: %BL0003 is block 3, %WB000116 is element 116,
        // %Z011101 is element 11101. Two names are one-sided on purpose of coverage: FQ1 has an
        // element row and no tag, NOEL a tag and no element row.
        const std::vector<_ZQEElemTbl> elements = {
            elem("A", "%BL0001"),        elem("B", "%BL0002"),
            elem("FB", "%BL0003"),       elem("ST", "%BL0004"),
            elem("AL", "%BL0005"),       elem("PT1", "%Z011101", 32),
            elem("PV1", "%Y011101", 80), elem("FQ1", "%Z170101", 160, 25),
            elem("W1", "%WW0001", 0, 5), elem("WB1", "%WB000116"),
            elem("GS1", "%GS00101"),     elem("SW1", "%SW0200")};
        const std::vector<zqeeda::TagDefinition> tags = {
            tag("A", "A", 0x1001, 1, 0),        tag("B", "B", 0x1002, 2, 0),
            tag("FB", "FB", 0x50C0, 3, 0),      tag("ST", "ST", 0x1400, 4, 0),
            tag("AL", "AL", 0x1070, 5, 0),      tag("PT1", "%Z", 0x0280, 0, 11101),
            tag("PV1", "%Y", 0x0290, 0, 11101), tag("W1", "%WW", 0x5050, 0, 1),
            tag("WB1", "%WB", 0x5051, 0, 116),  tag("GS1", "%GS", 0x0200, 0, 1),
            tag("SW1", "%SW", 0x0201, 0, 200),  tag("NOEL", "B", 0x1002, 2, 0)};
        if (zqeeda::writeStationStore(pristine, elements, tags) != 0) std::abort();
        // One connection stored beforehand, unpaired, for the pairing to find.
        CZQEEdaRefFCS seed;
        // The row runs from B.SET to A.OUT. A request with own tag A, own item OUT and target
        // B.SET names the same two ends from the other side.
        _ZQEConnectTbl c{};
        if (seed.AttachFile(pristine.c_str(), kStation) != 0) std::abort();
        seed.ConnectTblInit(&c);
        c.srcTag = "B";
        c.srcLabel = "%BL0002";
        c.srcItem = "SET";
        c.dstTag = "A";
        c.dstLabel = "%BL0001";
        c.dstItem = "OUT";
        c.unpaired = 1;
        if (seed.ConnectTblAdd(&c) != 0) std::abort();
        // Comes after the image, configuration, status tables and constants are on disk, because
        // the station is opened by name and not from memory.
        if (IEdalInstOpen(const_cast<char*>(kProject), const_cast<char*>(kStation)) != 0)
            std::abort();
    }

    // A fresh copy of the tables, the object bound to it with no connection open.
    void freshTables() {
        // Attaching comes first so that no open connection still holds the file while it is
        // replaced.
        if (ref.AttachFile(work.c_str(), kStation) != 0)
            std::abort();  // closes the last connection
        // These are SQLite's side files. A leftover write-ahead log beside the new copy could
        // bring back rows of the previous input. Removing a file that is not there is no error.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(work + suffix);
        // From the second input on the target exists, and without the overwrite option the copy
        // would throw.
        fs::copy_file(pristine, work, fs::copy_options::overwrite_existing);
    }
};

Fixture& fixture() {
    static Fixture* f = new Fixture;
    return *f;
}

// The input's texts: lines of the bytes after the two control bytes.
std::vector<std::string> lines(const uint8_t* data, size_t size) {
    // Starts with one empty string so that back() is valid before any newline. NUL bytes are
    // dropped, not treated as an end: A, NUL, B gives AB.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size && out.size() <= 4; ++i) {
        if (data[i] == '\n')
            out.emplace_back();
        else if (data[i] != '\0')
            out.back() += static_cast<char>(data[i]);
    }
    // Pads missing lines with empty texts and drops the fifth string that a fourth newline opens.
    // The input IN, newline, B.SET gives IN, B.SET and two empty texts.
    out.resize(4);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both control bytes are required; an input of exactly two bytes runs with four empty texts.
    if (size < 2) return 0;
    Fixture& f = fixture();
    f.freshTables();
    const uint8_t control = data[0];
    // The low four bits choose the own end and the high bits turn texts into null: 0x42 picks row
    // 2, FB, and passes a null own item.
    const Own& own = kOwns[(control & 0x0F) % kOwnCount];
    std::vector<std::string> text = lines(data + 2, size - 2);  // own item, target, direction, type
    // The remainder by 15 picks a name for 0 to 13 and the fourth input line for 14. A byte of 20
    // gives 5, PRCD.
    std::string type =
        data[1] % (kTypeCount + 1) < kTypeCount ? kTypes[data[1] % (kTypeCount + 1)] : text[3];
    std::string reqTag = own.tag ? own.tag : "";
    char station[] = "FCS0101";

    std::vector<_ZQEConnectTbl> before, after;
    // Taken after the tables are fresh, so it holds the stored connection and index 0 is valid in
    // the comparison below.
    if (f.ref.ConnectTblList(&before) != 0) std::abort();

    uint8_t addr[24];
    std::memset(addr, 0xEE, sizeof addr);
    int len = -7, kind = -7;
    // The request code stays 1001 and the adjustable end null. The strings are passed as writable
    // buffers, local to this input, so changes made in place do not reach the next one.
    const int rc = IEdalInstGetCnct(
        &f.ref, station, nullptr, nullptr, nullptr, 1001, &type[0], own.tag ? &reqTag[0] : nullptr,
        own.blockNo, (control & 0x40) ? nullptr : &text[0][0],
        (control & 0x20) ? nullptr : &text[1][0], (control & 0x80) ? nullptr : &text[2][0],
        own.instNo, addr, &len, &kind);
    if (rc < -1 || rc > 10) std::abort();
    // Must come before the loop, which starts at len: an unwritten -7 would read in front of addr.
    if (len != 0 && len != 8 && len != 12 && len != 16 && len != 24) std::abort();
    for (int i = len; i < 24; ++i)
        if (addr[i] != 0) std::abort();
    if (rc != 0 && rc != -1 && len != 0) std::abort();  // an address only from a finished analysis
    // Kind 0 is refused here, although the check in cnct_kind.cpp accepts it.
    if (rc == 0 && (kind < 1 || kind > 25 || kind == 16 || kind == 24)) std::abort();

    if (f.ref.ConnectTblList(&after) != 0) std::abort();
    // Sizes are compared first, so after[0] is read only when the list is as long as before and
    // therefore not empty.
    if (rc != 0) {
        // Nothing registered, and the stored connection's mark untouched.
        if (after.size() != before.size() || after[0].unpaired != before[0].unpaired) std::abort();
    } else if (after.size() > before.size() + 1) {
        // A success may add no row or one: starting from one row, two pass and three abort.
        std::abort();
    }
    return 0;
}
