// Connection kind of any request: IEdalInstGetCnctKind with fuzzed type,
// own instance, own item, target, direction and adjustable end, against a
// small station with tags and elements. A result is one of the request
// codes; a success gives a kind the rules know, zero address and length; a
// failure leaves the kind as it was.
#include <zqeeda/refstore.h>
#include <zqeeda/settings.h>
#include <zqekteda/station_image.h>
#include <zqektgen/cnct.h>
#include <zqektgen/frame.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Each terminal made here points at the data item PV, so only method, direction, type and the word
// stored in cnct3 tell one from another. Most callers leave that word at 0.
zqekteda::TerminalContents term(const char* name, uint16_t method, uint8_t direction, uint8_t type,
                                uint16_t cnctWord = 0) {
    zqekteda::TerminalContents t;
    t.name = name;
    t.dataItem = "PV";
    t.method = method;
    t.direction = direction;
    t.type = type;
    t.cnct3 = cnctWord;
    return t;
}

// Four per-use entries are made but only the first two are marked, so an item is present for some
// uses and absent for others. The item() of cnct_register.cpp marks all four.
zqekteda::DataItemContents item(const char* name, uint8_t dataType = 3, uint16_t dim1 = 0,
                                uint16_t dim2 = 0) {
    zqekteda::DataItemContents d;
    d.name = name;
    d.dataType = dataType;
    d.elemSize = 4;
    d.dim1 = dim1;
    d.dim2 = dim2;
    d.perUse.resize(4);
    d.perUse[0][0] = d.perUse[1][0] = 1;
    return d;
}

// Every block carries terminals of each sort the kind rules tell apart.
zqekteda::InstanceContents block(const char* name, uint16_t number) {
    zqekteda::InstanceContents s;
    s.name = name;
    s.number = number;
    // X is the only item with dimensions, 4 by 2, which gives bracketed indexes built from the
    // word list an array to fall inside or outside of.
    s.dataItems = {item("PV"), item("SV", 8), item("MV"), item("MODE"), item("X", 3, 4, 2)};
    s.sItems.push_back({"SUM", {}, {}});
    s.terminals = {
        term("IN", 0x0001, 0x07, 0x01),  term("OUT", 0x0032, 0x07, 0x02, 16),
        term("SET", 0x0030, 0x04, 0x01), term("IO", 0x0C01, 0x07, 0x03, 8),
        term("J", 0x0010, 0x04, 0x02),   term("JF", 0x1010, 0x04, 0x02),
        term("FB", 0x1000, 0x04, 0x01),  term("B4", 0x0400, 0x04, 0x00),
        term("SUB", 0x004C, 0x08, 0x00), term("NOADL", 0x0081, 0x04, 0x00),
        term("TY", 0x0301, 0x07, 0x00),  term("J20", 0x0020, 0x04, 0x00),
    };
    return s;
}

// An element group has the single item PV and no terminals, unlike block().
zqekteda::InstanceContents group(const char* name, uint16_t number) {
    zqekteda::InstanceContents s;
    s.name = name;
    s.number = number;
    s.dataItems = {item("PV")};
    return s;
}

zqeeda::TagDefinition tag(const char* name, const char* inst, uint16_t instNo, int32_t blockNo,
                          int32_t elemNo, uint16_t word280 = 0) {
    zqeeda::TagDefinition t;
    t.tagName = name;
    t.instName = inst;
    t.instNo = instNo;
    t.blockNo = blockNo;
    t.elemNo = elemNo;
    t.word280 = word280;
    return t;
}

// The image bytes stay allocated beside the reference object for the whole run, because the
// station is opened with a pointer into them.
struct Station {
    std::vector<uint8_t> image;
    CZQEEdaRefFCS ref;
};

// Built on the first input and never freed, so all later inputs share one station. A setup step
// that is checked and fails aborts at once instead of letting requests run against half a station.
Station& station() {
    static Station* st = [] {
        auto* s = new Station;
        char root[] = "/tmp/zqfuzzkindXXXXXX";
        if (!mkdtemp(root)) std::abort();
        zqeeda::setProjectsRoot(root);
        mkdir((std::string(root) + "/FZPJT").c_str(), 0700);
        zqekteda::StationImageWriter w("FCS0101", "FZPJT");
        // Blocks come in pairs with neighbouring numbers, such as 0x1001 and 0x1002, so that a
        // request can have its own end in one and its target in another of the same sort.
        w.add(block("OWN", 0x1001));
        w.add(block("TGT", 0x1002));
        w.add(block("FBOWN", 0x50C0));
        w.add(block("FBTGT", 0x50C1));
        w.add(block("SEQ", 0x1400));
        w.add(block("SEQX", 0x1432));
        const std::pair<const char*, uint16_t> groups[] = {
            {"%GS", 0x0200}, {"%SW", 0x0201}, {"%PR", 0x0202},
            {"%WW", 0x5050}, {"%WB", 0x5051}, {"%AN", 0x0300},
        };
        for (const auto& [name, number] : groups) w.add(group(name, number));
        zqekteda::InstanceContents adl;
        adl.name = "ADL";
        adl.number = 0x187C;
        adl.terminals = {term("S01", 0, 0, 0), term("S02", 0, 0, 0)};
        w.add(adl);
        s->image = w.build();
        char project[] = "FZPJT", stn[] = "FCS0101";
        if (IEdalInstOpenWithImage(project, stn, s->image.data()) != 0) std::abort();

        const std::string db = std::string(root) + "/reference.db";
        // Several tags are near copies that isolate one condition. OLD equals FIC100 except for
        // word280 being 1, NOINST names TGT but has instance number 0, and BADWB differs from BTAG
        // in element 17 against 201. ZTAG and YTAG name groups that the image above does not hold.
        const std::vector<zqeeda::TagDefinition> tags = {
            tag("FIC100", "TGT", 0x1002, 7, 0),  tag("FIC200", "OWN", 0x1001, 6, 0),
            tag("FF100", "FBTGT", 0x50C1, 8, 0), tag("FF200", "FBOWN", 0x50C0, 9, 0),
            tag("SEQ1", "SEQ", 0x1400, 10, 0),   tag("SEQX", "SEQX", 0x1432, 11, 0),
            tag("WTAG", "%WW", 0x5050, 0, 3),    tag("BTAG", "%WB", 0x5051, 0, 201),
            tag("BADWB", "%WB", 0x5051, 0, 17),  tag("ZTAG", "%Z", 0x0280, 0, 11101),
            tag("YTAG", "%Y", 0x0290, 0, 11102), tag("GSTAG", "%GS", 0x0200, 0, 12),
            tag("SWTAG", "%SW", 0x0201, 0, 200), tag("PRTAG", "%PR", 0x0202, 0, 4),
            tag("OLD", "TGT", 0x1002, 7, 0, 1),  tag("NOINST", "TGT", 0, 7, 0),
            tag("%%ABC", "TGT", 0x1002, 8, 0),
        };
        // The store is written with tags and no element rows, and it must exist before the
        // reference object is attached to it.
        if (zqeeda::writeStationStore(db, {}, tags) != 0) std::abort();
        if (s->ref.AttachFile(db.c_str(), "FCS0101") != 0) std::abort();
        return s;
    }();
    return *st;
}

// A text from the input: mostly a word the station knows with fuzzed
// pieces around it, sometimes raw bytes, sometimes no text at all.
const char* const kWords[] = {
    "PV",      "SV",      "MV",        "MODE",     "X",        "SUM",    "IN",       "OUT",
    "SET",     "IO",      "J",         "JF",       "FB",       "B4",     "SUB",      "NOADL",
    "TY",      "J20",     "FIC100",    "FIC200",   "FF100",    "FF200",  "SEQ1",     "SEQX",
    "WTAG",    "BTAG",    "BADWB",     "ZTAG",     "YTAG",     "GSTAG",  "SWTAG",    "PRTAG",
    "OLD",     "NOINST",  "%%ABC",     "%Z011101", "%Y011101", "%GS012", "%GS01203", "%SW0200",
    "%PR0001", "%WW0001", "%WB000116", "XMODE",    "XALRM",    "XAF",    "XS",       "XACT",
    "UBSC",    "ADL1",    "S01",       ".",        "[",        "]",      ",",        "=",
};

// Separates no text from an empty one: given false yields a null pointer, while given true with an
// empty string yields a pointer to a lone NUL. The pointer is writable and lives only as long as
// the Text.
struct Text {
    bool given = false;
    std::string s;
    char* arg() { return given ? &s[0] : nullptr; }
};

// A nullable text is null when the draw from 0 to 7 gives 0. An exhausted input also draws 0, so
// trailing nullable arguments become null and the others become empty.
Text text(FuzzedDataProvider& in, bool nullable) {
    Text t;
    if (nullable && in.ConsumeIntegralInRange(0, 7) == 0) return t;
    t.given = true;
    // Up to five pieces are joined without separators, so the words FIC100, a dot and PV make
    // FIC100.PV.
    const int pieces = in.ConsumeIntegralInRange(0, 5);
    for (int i = 0; i < pieces; ++i) {
        if (in.ConsumeBool())
            t.s += kWords[in.ConsumeIntegralInRange<size_t>(0, std::size(kWords) - 1)];
        else
            t.s += in.ConsumeRandomLengthString(40);
    }
    // Cuts at the first NUL a raw piece may have brought in, so the string's length agrees with
    // what the library can see.
    t.s = t.s.c_str();  // the arguments are C texts
    return t;
}

const char* const kTypes[] = {"CNCT", "CALC", "ECNC",  "ACNC", "TCNC", "PRCD", "COND",
                              "ACTN", "MTRX", "ARLNK", "JMOD", "JBST", "JALM", "ALMP"};
// Numbers of instances in the station, plus 0, which none of them has.
const int kOwnNumbers[] = {0, 0x1001, 0x1002, 0x50C0, 0x50C1, 0x1400, 0x0200, 0x187C};

// Accepts 0 to 25 without 16 and 24: 15 and 17 pass, 16 and 26 do not.
bool knownKind(int kind) { return kind >= 0 && kind <= 25 && kind != 16 && kind != 24; }

}  // namespace

// The draws below happen in a fixed order. Moving, adding or removing one changes what every saved
// input means.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Station& st = station();
    FuzzedDataProvider in(data, size);

    Text type;
    // One draw in sixteen leaves the known type names. An empty input draws 0 here and again
    // inside text(), so it asks with a null type.
    if (in.ConsumeIntegralInRange(0, 15) == 0)
        type = text(in, true);
    else
        type.given = true,
        type.s = kTypes[in.ConsumeIntegralInRange<size_t>(0, std::size(kTypes) - 1)];
    const int ownInstNo =
        in.ConsumeBool()
            ? kOwnNumbers[in.ConsumeIntegralInRange<size_t>(0, std::size(kOwnNumbers) - 1)]
            : in.ConsumeIntegral<int>();
    Text dir;
    // Covers a null direction, an empty one, the two plain letters and an arbitrary text that is
    // never null.
    switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0:
        break;
    case 1:
        dir.given = true;
        break;
    case 2:
        dir.given = true, dir.s = "I";
        break;
    case 3:
        dir.given = true, dir.s = "O";
        break;
    default:
        dir = text(in, false);
    }
    Text adlTag, adlItem;
    // Usually both adjustable texts stay null. When they are drawn, each can be null on its own,
    // so one may arrive without the other.
    if (in.ConsumeIntegralInRange(0, 3) == 0) {
        adlTag = text(in, true);
        adlItem = text(in, true);
    }
    // Normally a code from 1001 to 1004, and for one draw in sixteen any int, negative ones
    // included.
    const int reqKind = in.ConsumeIntegralInRange(0, 15) == 0
                            ? in.ConsumeIntegral<int>()
                            : 1001 + in.ConsumeIntegralInRange(0, 3);
    Text reqTag = text(in, true);
    Text ownItem = text(in, true);
    Text target = text(in, true);

    char stationName[] = "FCS0101";
    uint8_t addr[24];
    // Filled with a non-zero byte so that the zero test below proves the call cleared the whole
    // record.
    std::memset(addr, 0xEE, sizeof addr);
    // -7 is neither a valid length nor a known kind, so an output the call forgot to write on
    // success is caught, as is a kind written on failure.
    int len = -7, kind = -7;
    const int rc = IEdalInstGetCnctKind(&st.ref, stationName, adlTag.arg(), adlItem.arg(), nullptr,
                                        reqKind, type.arg(), reqTag.arg(), 1, ownItem.arg(),
                                        target.arg(), dir.arg(), ownInstNo, addr, &len, &kind);
    if (rc < -1 || rc > 9) std::abort();  // -1: out of memory
    // Holds for success and failure alike: this call decides a kind and hands out no address.
    if (len != 0) std::abort();
    for (uint8_t b : addr)
        if (b != 0) std::abort();
    // With result 0, kind 16 aborts and 15 passes; with result 3, only an untouched -7 passes.
    if (rc == 0 ? !knownKind(kind) : kind != -7) std::abort();
    return 0;
}
