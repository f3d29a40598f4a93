// The fixed tables and the station-free helpers: number ranges, process-I/O
// dictionary numbers, fieldbus parameters, list cutting, directory search.
#include "inst_fixture.h"

#include <cstring>

using namespace insttest;

namespace {

TEST(NumberRanges, BlockAndFieldbusInstances) {
    // Both sides of each boundary are tested. Blocks run from 0x1000 to 0x5FFF except 0x5050 and
    // 0x5051, and the fieldbus range 0x50C0 to 0x50DF lies inside them.
    struct Case {
        int number;
        int block, fieldbus;
    } cases[] = {{0x0FFF, 0, 0}, {0x1000, 1, 0}, {0x504F, 1, 0}, {0x5050, 0, 0}, {0x5051, 0, 0},
                 {0x5052, 1, 0}, {0x50BF, 1, 0}, {0x50C0, 1, 1}, {0x50DF, 1, 1}, {0x50E0, 1, 0},
                 {0x5FFF, 1, 0}, {0x6000, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IEdalCheckBlockInst(c.number), c.block) << std::hex << c.number;
        // The cast turns -1 into 0xFFFF here, while the block check above receives it as a
        // negative int. Both must answer 0.
        EXPECT_EQ(IEdalInstCheckFBByNo(static_cast<unsigned short>(c.number)), c.fieldbus)
            << std::hex << c.number;
    }
}

TEST(PioDicNo, EveryKindOfTheTableAndNoOther) {
    const std::vector<std::pair<int, std::vector<int>>> table = {
        {1, {0x20, 0x28, 0x30, 0x34, 0x38, 0x3C, 0x58, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
             0x36, 0x60, 0x68, 0xE9, 0xB0, 0xB1, 0xB3, 0xB2, 0xB4, 0xB5, 0xB9, 0xBA}},
        {2, {0x50, 0xB6}},
        {3, {0x80, 0x81, 0xE6, 0x90, 0x91, 0xE2, 0xE0, 0xE1, 0xB7, 0xB8, 0xBB, 0xBC}},
        {4, {0x98, 0xE3, 0xE4, 0xE5}},
        {6, {0xBD, 0xBE}},
    };
    int expected[256];
    for (int& e : expected) e = -1;
    size_t entries = 0;
    for (const auto& [dictNo, kinds] : table)
        for (int k : kinds) expected[k] = dictNo, ++entries;
    ASSERT_EQ(entries, 45u);
    for (int kind = 0; kind < 256; ++kind)
        EXPECT_EQ(IEdalGetPioDicNo(static_cast<unsigned char>(kind)), expected[kind])
            << std::hex << kind;
}

TEST(FBParam, TerminalThenDataItemLookups) {
    struct Case {
        const char* model;
        const char* terminal;
        const char* dataItem;
        unsigned int result;
        const char* parameter;
    } cases[] = {
        {"FF-PID", "SET", nullptr, 0, "CAS_IN"},
        {"FF-PID", "SET", "RMV", 0, "ROUT_IN"},  // the data-item lookup wins
        {"FF-PID", "", nullptr, 0, "RCAS_IN"},   // first row without a terminal
        {"FF-PID", nullptr, "RMV", 0, "ROUT_IN"},
        {"FF-AI", "OUT", nullptr, 0, "OUT"},
        {"FF-DI", nullptr, "OUT_V", 0, "OUT_D"},
        {"FF-DO", "SET", nullptr, 0, "CAS_IN_D"},
        {"FF-MDI", "OUT8", nullptr, 0, "OUT_D8"},
        {"FF-MAO", nullptr, "IN3_V", 0, "IN_3"},
        {"FF-OS", "OUT2", nullptr, 0, "OUT_2"},
        {"FF-IT", nullptr, "RSTC_V", 0, "RESET_CONFIRM"},
        {"FF-IS", "OSEL", nullptr, 0, "OP_SELECT"},
        {"FF-PID", "OUT9", nullptr, 0x20000116, "before"},
        {"FF-PID", "SET", "NOPE", 0x20000116, "CAS_IN"},  // step 1 already set it
        {"ff-pid", "SET", nullptr, 0x20000116, "before"},
        {"FF-AI", "", nullptr, 0x20000116, "before"},
        {nullptr, "SET", nullptr, 0x20000116, "before"},
        {"FF-PID", nullptr, nullptr, 0, "before"},
    };
    for (const Case& c : cases) {
        CString parameter = "before";
        EXPECT_EQ(IEdalInstGetFBParam(c.model, c.terminal, c.dataItem, parameter), c.result)
            << (c.model ? c.model : "null") << " " << (c.terminal ? c.terminal : "null");
        EXPECT_STREQ(parameter, c.parameter);
    }
}

TEST(FBParam, TerminalAndItemByParameter) {
    struct Case {
        const char* suffix;
        const char* parameter;
        unsigned int result;
        const char* terminal;
        const char* dataItem;
    } cases[] = {
        {"PID", "RCAS_IN", 0, "", "RSV"},      {"PID", "CAS_IN", 0, "SET", "CSV"},
        {"ML", "ROUT_IN", 0, "", "RMV"},       {"MAI", "OUT_5", 0, "OUT5", "OUT5_V"},
        {"IT", "OUT_TRIP", 0, "OTR", "OTR_V"}, {"PID", "NOPE", 0x20000116, "", ""},
        {"XX", "OUT", 0x20000116, "", ""},     {"", "OUT", 0x2000010A, "", ""},
        {nullptr, "OUT", 0x2000010A, "", ""},  {"PID", "", 0x2000010A, "", ""},
        {"PID", nullptr, 0x2000010A, "", ""},
    };
    for (const Case& c : cases) {
        CString terminal = "t", dataItem = "d";
        EXPECT_EQ(IEdalInstGetFBTermItemByParam(c.suffix, c.parameter, terminal, dataItem),
                  c.result)
            << (c.suffix ? c.suffix : "null") << " " << (c.parameter ? c.parameter : "null");
        EXPECT_STREQ(terminal, c.terminal);
        EXPECT_STREQ(dataItem, c.dataItem);
    }
}

TEST(ListCut, WalksAListPieceByPiece) {
    char list[] = "A:B";
    char piece[16];
    char* p = IEdalInstGetListCut(list, ':', piece);
    EXPECT_STREQ(piece, "A");
    EXPECT_EQ(p, list + 2);
    p = IEdalInstGetListCut(p, ':', piece);
    EXPECT_STREQ(piece, "B");
    EXPECT_EQ(p, list + 3);
    EXPECT_EQ(IEdalInstGetListCut(p, ':', piece), nullptr);
    EXPECT_EQ(IEdalInstGetListCut(nullptr, ':', piece), nullptr);

    char empties[] = ":X:";
    p = IEdalInstGetListCut(empties, ':', piece);
    EXPECT_STREQ(piece, "");
    p = IEdalInstGetListCut(p, ':', piece);
    EXPECT_STREQ(piece, "X");
    EXPECT_EQ(IEdalInstGetListCut(p, ':', piece), nullptr);  // a trailing separator adds nothing

    char whole[] = "ABC";
    p = IEdalInstGetListCut(whole, '\0', piece);
    EXPECT_STREQ(piece, "ABC");
    EXPECT_EQ(p, whole + 3);
}

TEST(SearchContents, FirstEntryOfTheTagWithinCount) {
    _OdtContents dir[4] = {};
    std::memcpy(dir[0].tag, "COMD", 4);
    std::memcpy(dir[1].tag, "DITM", 4);
    std::memcpy(dir[2].tag, "SK\0Z", 4);
    std::memcpy(dir[3].tag, "DITM", 4);
    EXPECT_EQ(EngSearchContents(dir, Text("DITM"), 4), &dir[1]);
    EXPECT_EQ(EngSearchContents(dir, Text("DITMX"), 4), &dir[1]);  // 4 characters compared
    EXPECT_EQ(EngSearchContents(dir, Text("SK"), 4), &dir[2]);     // strncmp stops at the NUL
    EXPECT_EQ(EngSearchContents(dir, Text("DITM"), 1), nullptr);
    EXPECT_EQ(EngSearchContents(dir, Text("TERM"), 4), nullptr);
    EXPECT_EQ(EngSearchContents(dir, nullptr, 4), nullptr);
    EXPECT_EQ(EngSearchContents(dir, Text("COMD"), 0), nullptr);
}

}  // namespace
