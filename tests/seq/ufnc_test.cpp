// The argument table of a user-defined function, from object files of every
// shape laid in the station's sequence library.
#include "seq_fixture.h"

#include "temp_dir.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace seqtest {
namespace {

// Describes an object file image: 64 leading bytes, a 256-byte header, then table entries of 8
// bytes. The defaults give a valid file without arguments, and a test changes just the fields it
// is about. The count in the header and the entries written are separate, so a file can promise
// more than it holds.
struct ObjectFile {
    uint16_t format = 1;
    int16_t count = 0;
    uint32_t tableOffset = 256;  // from file offset 64: just after the header
    uint16_t signature = 0x4D47;
    size_t tableEntries = 0;  // entries actually written
    size_t cutTo = 0;         // when nonzero, the file's length

    std::string bytes() const {
        std::string b(64 + 256, '\0');
        // Header positions count from file offset 64, so the format word at 14 lands at byte 78.
        // The copy keeps the host's byte order.
        auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&b[64 + at], &v, 2); };
        put16(14, format);
        put16(62, static_cast<uint16_t>(count));
        std::memcpy(&b[64 + 132], &tableOffset, 4);
        put16(238, signature);
        // Bytes count up from 0x10, so entry 0 holds 0x10 to 0x17 and entry 1 holds 0x18 to 0x1F.
        // Even 32 entries give 256 different values, which shows up an entry copied from the wrong
        // place.
        for (size_t i = 0; i < tableEntries * 8; ++i) b.push_back(static_cast<char>(0x10 + i));
        // The cut comes last so that it can fall inside the header. Zero means no cut, so an empty
        // file has to be given as an empty string.
        if (cutTo) b.resize(cutTo);
        return b;
    }
};

// Points TMPDIR at a scratch folder of its own for each test, so a temporary file left behind by
// the check can be seen.
class UFnc : public SeqStation {
protected:
    void SetUp() override {
        SeqStation::SetUp();
        const char* old = std::getenv("TMPDIR");
        // The text is copied before setenv, which may invalidate the pointer from getenv. The flag
        // beside it tells an unset variable from an empty one.
        m_oldTmp = old ? old : "";
        m_hadTmp = old != nullptr;
        setenv("TMPDIR", m_tmp.path().c_str(), 1);
        m_folder = m_station.path("FCSEQVXLFNCO", kStation);
        ASSERT_FALSE(m_folder.empty());
        std::filesystem::create_directories(m_folder);
    }
    // The variable is restored here because m_tmp is destroyed only after TearDown; TMPDIR must
    // not go on naming its folder.
    void TearDown() override {
        if (m_hadTmp)
            setenv("TMPDIR", m_oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        SeqStation::TearDown();
    }

    void put(const std::string& name, const std::string& bytes) {
        zqtest::writeFile(m_folder + "/" + name, bytes);
    }
    bool noTemporaryLeft() const { return std::filesystem::is_empty(m_tmp.path()); }

    zqtest::TempDir m_tmp{"zqsuf"};
    std::string m_folder, m_oldTmp;
    bool m_hadTmp = false;
};

TEST_F(UFnc, ObjectFiles) {
    ObjectFile three;
    three.count = 3;
    three.tableEntries = 3;
    ObjectFile shortTable = three;
    shortTable.tableEntries = 2;
    ObjectFile full;
    full.count = 32;
    full.tableEntries = 32;
    ObjectFile moved = three;  // a table that does not follow the header
    // The table then starts at byte 64, on the header itself. Its 24 bytes take in the format word
    // at 78, which becomes the last two bytes of entry 1.
    moved.tableOffset = 0;
    ObjectFile wraps = three;  // 64 + offset wraps in 32 bits to a place inside the file
    // 64 + 0xFFFFFFF0 is 0x100000030, which 32 bits would cut to 48.
    wraps.tableOffset = 0xFFFFFFF0u;
    ObjectFile negative;
    negative.count = -1;
    ObjectFile tooMany;
    // One more than the caller's array holds. All 33 entries are written, so the refusal comes
    // from the count and not from a short table.
    tooMany.count = 33;
    tooMany.tableEntries = 33;
    ObjectFile noTable;
    noTable.tableOffset = 0xFFFFFFFFu;  // count 0 reads no table
    ObjectFile format2 = three;
    format2.format = 2;
    ObjectFile badSignature = three;
    badSignature.signature = 0x474D;
    ObjectFile cutHeader;
    cutHeader.cutTo = 64 + 255;

    // An argCount of -7 means the call left the variable alone, as with a bad format, signature or
    // header. Where the header is accepted but the count or table is refused, the count is still
    // reported.
    struct Case {
        const char* what;
        std::string bytes;
        int rc, argCount;
    } cases[] = {
        {"count 0", ObjectFile{}.bytes(), 0, 0},
        {"count 0 with a wild table offset", noTable.bytes(), 0, 0},
        {"count 3", three.bytes(), 0, 3},
        {"count 32", full.bytes(), 0, 32},
        {"table inside the header", moved.bytes(), 0, 3},
        {"table cut short", shortTable.bytes(), 1, 3},
        {"offset that would wrap", wraps.bytes(), 1, 3},
        {"count -1", negative.bytes(), 1, -1},
        {"count 33", tooMany.bytes(), 1, 33},
        {"format word 2", format2.bytes(), 1, -7},
        {"wrong signature", badSignature.bytes(), 1, -7},
        {"header one byte short", cutHeader.bytes(), 1, -7},
        {"empty file", std::string(), 1, -7},
        {"header only partly there", std::string(100, '\0'), 1, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("FUNC", c.bytes);
        FcUtArguementsTable args[32];
        // The fill pattern marks entries the call did not write; the last loop looks for it from
        // the first entry not expected to be copied.
        std::memset(args, 0xEE, sizeof args);
        int argCount = -7;
        EXPECT_EQ(CpVoxalUFncChk("FUNC", args, &argCount), c.rc);
        EXPECT_EQ(argCount, c.argCount);
        EXPECT_TRUE(noTemporaryLeft());
        // A success copies the table from 64 + its offset; a failure copies nothing.
        const size_t at = c.rc == 0 ? static_cast<size_t>(c.argCount) : 0;
        // The table position is picked by the case's text, so renaming that case without changing
        // this line would compare the wrong bytes.
        const size_t tableAt = std::string(c.what) == "table inside the header" ? 64 : 64 + 256;
        for (size_t i = 0; i < at; ++i)
            EXPECT_EQ(std::memcmp(args[i].bytes, c.bytes.data() + tableAt + 8 * i, 8), 0)
                << "entry " << i;
        for (size_t i = at; i < 32; ++i) EXPECT_EQ(args[i].bytes[0], 0xEE) << "entry " << i;
    }
}

TEST_F(UFnc, ArgumentsAreTheFileBytes) {
    ObjectFile two;
    two.count = 2;
    two.tableEntries = 2;
    put("Scale", two.bytes());
    FcUtArguementsTable args[32];
    int argCount = 0;
    ASSERT_EQ(CpVoxalUFncChk("Scale", args, &argCount), 0);  // the name keeps its case
    ASSERT_EQ(argCount, 2);
    EXPECT_EQ(args[0].bytes[0], 0x10);
    // Byte 7 of entry 1 is table byte 15, and 0x10 + 15 is 0x1F.
    EXPECT_EQ(args[1].bytes[7], 0x1F);
    EXPECT_EQ(CpVoxalUFncChk("SCALE", args, &argCount), 1);
}

TEST_F(UFnc, MissingFileOrContext) {
    FcUtArguementsTable args[32];
    int argCount = -7;
    EXPECT_EQ(CpVoxalUFncChk("NOFUNC", args, &argCount), 1);
    EXPECT_EQ(CpVoxalUFncChk("../FUNC", args, &argCount), 1);  // never out of the library
    EXPECT_EQ(CpVoxalUFncChk(nullptr, args, &argCount), 1);
    EXPECT_EQ(argCount, -7);
    EXPECT_TRUE(noTemporaryLeft());

    // A valid file is put in place first, so the failure after the close can only come from the
    // closed context.
    put("FUNC", ObjectFile{}.bytes());
    CpGfncClose();  // no project or station to find the library by
    EXPECT_EQ(CpVoxalUFncChk("FUNC", args, &argCount), 1);
    EXPECT_TRUE(noTemporaryLeft());
}

}  // namespace
}  // namespace seqtest

namespace seqtest {
namespace {

// The library is found by the context's project and station texts: a failed
// open leaves them, a later open replaces them.
TEST_F(UFnc, ContextTextsFindTheLibrary) {
    put("FUNC", ObjectFile{}.bytes());
    FcUtArguementsTable args[32];
    int argCount = -7;
    char missing[] = "NOFCS", other[] = "FCS0102";
    EXPECT_EQ(CpGfncOpen(m_station.projectArg(), missing, nullptr, &m_fcs), 9);
    EXPECT_EQ(CpVoxalUFncChk("FUNC", args, &argCount), 0);
    // This open succeeds, but FUNC was put only in the first station's library, so the next check
    // fails. Opening the first station again finds the same file.
    EXPECT_EQ(CpGfncOpenWithoutIEdal(m_station.projectArg(), other, nullptr, &m_fcs), 0);
    EXPECT_EQ(CpVoxalUFncChk("FUNC", args, &argCount), 1);
    EXPECT_EQ(CpGfncOpen2WithoutIEdal(m_station.projectArg(), m_station.stationArg(), nullptr,
                                      nullptr, &m_fcs),
              0);
    EXPECT_EQ(CpVoxalUFncChk("FUNC", args, &argCount), 0);
    EXPECT_TRUE(noTemporaryLeft());
}

}  // namespace
}  // namespace seqtest
