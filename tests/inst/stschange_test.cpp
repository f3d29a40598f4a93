// Status-change numbers from the station's status-change file: the tables,
// bounds of a malformed file, load failures and the life of the cache.
#include "inst_fixture.h"

#include "log_capture.h"

#include <cstdio>
#include <cstring>
#include <fstream>

using namespace insttest;

namespace {

using Table = std::vector<std::pair<std::string, uint8_t>>;

// Writes four bytes in the host's byte order. The vector must already reach at + 4, because
// nothing here grows it or checks the range.
void put32(std::vector<uint8_t>& f, size_t at, uint32_t v) { std::memcpy(&f[at], &v, 4); }
void put16(std::vector<uint8_t>& f, size_t at, uint16_t v) { std::memcpy(&f[at], &v, 2); }

// Field offsets of the file that stsChangeFile lays out, for the tests that
// damage it.
constexpr size_t kDirCount = 44;
// The directory starts at byte 64 with 16 bytes per entry: a four-character tag, the section's
// offset at +4 and its count at +8.
constexpr size_t kNscpEntry = 64 + 16;  // entry 0 is an unused tag
constexpr size_t kNsctEntry = 64 + 32;
constexpr size_t kScptEntry = 64 + 48;

// Lays out a whole file image: four directory entries up to byte 128, then a 4-byte start per
// table, a 2-byte count per table and the 16-byte entries. For kTables the sections begin at 128,
// 140 and 146, and the six entries bring the size to 242. The tests that damage a file rely on
// these positions.
std::vector<uint8_t> stsChangeFile(const std::vector<Table>& tables) {
    const size_t nTables = tables.size();
    const size_t nscp = 128, nsct = nscp + 4 * nTables, scpt = nsct + 2 * nTables;
    size_t entries = 0;
    for (const Table& t : tables) entries += t.size();
    std::vector<uint8_t> f(scpt + 16 * entries, 0);
    put32(f, kDirCount, 4);
    // An unrelated tag comes first, so a reader has to find sections by tag and not by position.
    std::memcpy(&f[64], "XTRA", 4);
    const struct {
        size_t at;
        const char* tag;
        size_t offset, count;
    } dir[] = {{kNscpEntry, "NSCP", nscp, nTables},
               {kNsctEntry, "NSCT", nsct, nTables},
               {kScptEntry, "SCPT", scpt, entries}};
    for (const auto& d : dir) {
        std::memcpy(&f[d.at], d.tag, 4);
        put32(f, d.at + 4, static_cast<uint32_t>(d.offset));
        put32(f, d.at + 8, static_cast<uint32_t>(d.count));
    }
    size_t start = 0;
    for (size_t t = 0; t < nTables; ++t) {
        // A start is a byte offset within the entry section, counting the entries of earlier
        // tables. kTables gives 0, 32 and 32: the empty second table shares its start with the
        // third and differs by its count of 0.
        put32(f, nscp + 4 * t, static_cast<uint32_t>(16 * start));
        put16(f, nsct + 2 * t, static_cast<uint16_t>(tables[t].size()));
        for (const auto& [name, number] : tables[t]) {
            uint8_t* e = &f[scpt + 16 * start++];
            // Names take at most eight bytes and get no terminator when they fill the field.
            // Shorter ones are followed by the zeros the vector was created with.
            std::memcpy(e, name.data(), std::min<size_t>(name.size(), 8));
            e[10] = number;
        }
    }
    return f;
}

// Callers number the tables from 1. The second is empty; the third has a duplicate name, a name
// that fills its field and one padded with blanks.
const std::vector<Table> kTables = {
    {{"NR", 1}, {"OOP", 2}},
    {},
    {{"NR", 31}, {"LONGNAME", 32}, {"NR", 33}, {"HI      ", 34}},
};

// Tests here write a status-change file, open the station and look numbers up by table and name.
// The order matters: the first lookup after an opening reads the file, and later ones answer from
// the cached image until a close or a new opening drops it.
class StsChangeTest : public StationTest {
protected:
    // Replaces earlier content. The stream closes on return, so the bytes are in the file before
    // the next lookup.
    void writeFile(const std::vector<uint8_t>& bytes) {
        std::ofstream out(stationFile("FCCHG"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void openDefault() {
        // Some tests come through here several times, so the instance list is emptied before "A"
        // is added again.
        m_station.instances().clear();
        open({instance("A", 0x1000, {item("PV")})});
    }
    // A null name is passed on as a null pointer. The Text temporaries live until the end of the
    // return statement, so the conversion has to stay inside the call.
    int lookup(int table, const char* name, unsigned int* number) {
        return EdalObjStsChangeNoByName(Text(kProject), table,
                                        name ? static_cast<char*>(Text(name)) : nullptr, number);
    }
};

TEST_F(StsChangeTest, NumbersByTableAndName) {
    writeFile(stsChangeFile(kTables));
    openDefault();
    struct Case {
        int table;
        const char* name;
        int result;
        unsigned int number;
    } cases[] = {
        {1, "NR", 0, 1},        {1, "OOP", 0, 2},        {3, "NR", 0, 31},  // first match
        {3, "LONGNAME", 0, 32}, {3, "LONGNAMEX", 0, 32}, {3, "HI", -1, 0},
        {3, "HI      ", 0, 34}, {2, "NR", -1, 0},        {1, "XX", -1, 0},
        {0, "NR", -1, 0},       {4, "NR", -1, 0},        {-1, "NR", -1, 0},
    };
    // "LONGNAMEX" finds "LONGNAME" because eight characters count, while "HI" does not match the
    // entry padded with blanks. Table numbers 0, 4 and -1 lie outside 1 to 3 and fail.
    for (const Case& c : cases) {
        unsigned int number = 0;
        EXPECT_EQ(lookup(c.table, c.name, &number), c.result) << c.table << " " << c.name;
        EXPECT_EQ(number, c.number) << c.table << " " << c.name;
    }
    unsigned int number = 0;
    EXPECT_EQ(lookup(1, nullptr, &number), -1);
}

TEST_F(StsChangeTest, UbscUsesTheBstsItemsTable) {
    writeFile(stsChangeFile(kTables));
    DataItemContents bsts = item("BSTS");
    // "NR" gives 31, the first match in table 3. "OOP" exists in table 1 alone, so it fails
    // although the file knows the name.
    bsts.stsChangeTable = 3;
    open({instance("A", 0x1000, {bsts})});
    unsigned int bit = 0;
    ASSERT_EQ(IEdalInstGetStatusBitNo(Text("A"), Text("UBSC"), Text("NR"), &bit), 0);
    EXPECT_EQ(bit, 31u);
    EXPECT_EQ(IEdalInstGetStatusBitNo(Text("A"), Text("UBSC"), Text("OOP"), &bit), -1);
}

TEST_F(StsChangeTest, MalformedFilesGiveFailureWithoutReadingOutside) {
    const std::vector<uint8_t> good = stsChangeFile(kTables);
    const uint32_t size = static_cast<uint32_t>(good.size());
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"shorter than the count", std::vector<uint8_t>(good.begin(), good.begin() + 47)},
        {"directory past the end", good},
        {"negative directory count", good},
        {"missing SCPT", good},
        {"start array past the end", good},
        {"count array past the end", good},
        {"table start past the end", good},
        {"entries past the end", good},
        {"entries end one byte late", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"offset wraps 32 bits", good},
    };
    // With 242 bytes this is 178 / 16 + 1 = 12 entries, whose end at 64 + 192 = 256 lies past the
    // file.
    put32(cases[1].file, kDirCount, (size - 64) / 16 + 1);
    put32(cases[2].file, kDirCount, 0xFFFFFFFFu);
    std::memcpy(&cases[3].file[kScptEntry], "SCPX", 4);
    put32(cases[4].file, kNscpEntry + 4, size - 8);  // table 3's element lies past the end
    // The third count would be read at 238 + 4 = 242, the first byte after the file.
    put32(cases[5].file, kNsctEntry + 4, size - 4);
    put32(cases[6].file, 128 + 8, size);    // table 3 starts at the end
    // Table 3 starts at 146 + 32 = 178, so five entries would end at 258, beyond 242.
    put16(cases[7].file, 128 + 12 + 4, 5);  // table 3 holds one entry too many
    // Adding table 3's start of 32 in 32 bits would wrap to 16, an offset inside the file, so a
    // bounds check on the wrapped sum would accept it.
    put32(cases[9].file, kScptEntry + 4, 0xFFFFFFF0u);
    for (const Case& c : cases) {
        writeFile(c.file);
        openDefault();
        unsigned int number = 0;
        // This name belongs to the last entry of the last table, so the lookup depends on every
        // part of the layout, including the final byte.
        EXPECT_EQ(lookup(3, "HI      ", &number), -1) << c.what;
        EXPECT_EQ(number, 0u) << c.what;
        // Ends this opening, so that the next case reads its own file and gets no answer from an
        // earlier image.
        m_station.close();
    }
    // The unchanged file answers, so each case failed for its own fault.
    writeFile(good);
    openDefault();
    unsigned int number = 0;
    EXPECT_EQ(lookup(3, "HI      ", &number), 0);
}

TEST_F(StsChangeTest, LoadFailuresAreLoggedAndLeaveTheCacheEmpty) {
    openDefault();
    const std::string path = stationFile("FCCHG");
    // The station is already open here: the file is read by the lookup, not by the open, so
    // removing it now still causes the failure.
    std::remove(path.c_str());
    struct Case {
        const char* what;
        bool create;
        std::string text;
    } cases[] = {{"missing", false, "ERR:open error " + path},
                 {"empty", true, "ERR:lseek error " + path}};
    for (const Case& c : cases) {
        if (c.create) writeFile({});
        // A new capture per round keeps the expected number of errors at one.
        zqtest::LogCapture log;
        unsigned int number = 0;
        EXPECT_EQ(lookup(1, "NR", &number), -1) << c.what;
        auto errors = log.of(zqc::LogKind::SetError);
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0].text, c.text);
        EXPECT_EQ(errors[0].messageId, 0x2311);
        EXPECT_EQ(errors[0].code, 0u);
    }
    // Nothing was kept: the next call reads the file that now exists.
    writeFile(stsChangeFile(kTables));
    zqtest::LogCapture log;
    unsigned int number = 0;
    EXPECT_EQ(lookup(1, "OOP", &number), 0);
    EXPECT_EQ(number, 2u);
    EXPECT_EQ(log.setErrorCount(), 0u);
}

TEST_F(StsChangeTest, CacheLivesUntilTheSiblingObjectsClose) {
    writeFile(stsChangeFile({{{"NR", 1}}}));
    openDefault();
    unsigned int number = 0;
    ASSERT_EQ(lookup(1, "NR", &number), 0);
    EXPECT_EQ(number, 1u);

    // Changing the file while the station is open must have no effect, which the old number 1
    // proves.
    writeFile(stsChangeFile({{{"NR", 2}}}));
    ASSERT_EQ(lookup(1, "NR", &number), 0);
    EXPECT_EQ(number, 1u);  // cached

    // A second open without a close keeps the sibling objects and the cache.
    ASSERT_EQ(m_station.open(), 0);
    ASSERT_EQ(lookup(1, "NR", &number), 0);
    EXPECT_EQ(number, 1u);

    m_station.close();
    openDefault();
    ASSERT_EQ(lookup(1, "NR", &number), 0);
    EXPECT_EQ(number, 2u);  // reloaded after the close
}

// EdalOpen and EdalOpenEqlz start a new opening: the image cached before is
// dropped (and released, which the asan preset checks) and the file read
// again; EdalClose releases the last one.
TEST_F(StsChangeTest, SiblingOpensForgetTheCachedImage) {
    writeFile(stsChangeFile({{{"NR", 1}}}));
    openDefault();
    unsigned int number = 0;
    ASSERT_EQ(lookup(1, "NR", &number), 0);
    EXPECT_EQ(number, 1u);

    using OpenFn = int (*)(const char*, CZQEKTEdaInst**, CZQEKTEdaSysObj*);
    const struct {
        const char* what;
        OpenFn open;
        // The numbers 2 and 3 differ from each other and from the 1 loaded at first, so the answer
        // shows which file content was read.
        uint8_t number;
    } opens[] = {{"EdalOpen", EdalOpen, 2}, {"EdalOpenEqlz", EdalOpenEqlz, 3}};
    for (const auto& o : opens) {
        writeFile(stsChangeFile({{{"NR", o.number}}}));
        CZQEKTEdaInst* inst = nullptr;
        CZQEKTEdaSysObj sys;
        ASSERT_EQ(o.open(Text(kProject), &inst, &sys), 0) << o.what;
        ASSERT_EQ(lookup(1, "NR", &number), 0) << o.what;
        EXPECT_EQ(number, o.number) << o.what;
        EXPECT_EQ(EdalClose(inst, &sys), 0);
        // This lookup also leaves an image cached without an opening, and the next round's open
        // has to drop it before the new number can appear.
        ASSERT_EQ(lookup(1, "NR", &number), 0) << o.what;  // loaded again after the close
    }
}

}  // namespace
