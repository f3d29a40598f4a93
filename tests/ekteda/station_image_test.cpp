// The station image: writer layout, validation of damaged images, the
// name-match rule of InstInf and the instance list.
#include "common/records.h"
#include <zqccommon/zqcodes.h>
#include <zqekteda/zqekteda.h>
#include <zqecommon/zqecommon.h>
#include "station_fixture.h"

#include <zqekteda/station_image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace zqekteda;
using zqektgen::rec::u16;
using zqektgen::rec::u32;
using zqektgen::rec::u8;

namespace {

// Tests build a station image with StationImageWriter, then read it back through
// validateStationImage, CZQEKTEdaInst and raw offsets, which holds writer and reader to one
// layout. The helpers locate bytes by following the image's own header and index, so a test can
// damage one field and expect one refusal code. Loads by pointer carry no length;
// setImageBufferSize supplies it as state outside the reader object, so a test that sets it clears
// it again. The last tests fix how names are matched and how the instance list is ordered.
std::vector<uint8_t> twoInstanceImage() {
    StationImageWriter w("FCS0101", "PJT");
    InstanceContents a =
        zqtest::instance("FIC001", 0x1001, {zqtest::item("PV", 3, 5, 6), zqtest::item("SV")},
                         {zqtest::terminal("IN", "PV")});
    a.drpNo = 0x2D;
    a.sItems.push_back({"S1", {}, {}});
    w.add(a);
    w.add(zqtest::instance("TIC002", 0x1002));
    return w.build();
}

// Follows the index location at header offset 16, then steps 24 bytes per entry. Within an entry
// the name is at 0, the number at 8, the record's location at 12 and its size at 16; i = 1 with
// off = 12 reads at 64 + 24 + 12 = 100.
uint32_t indexEntryField(const std::vector<uint8_t>& img, int i, size_t off) {
    return u32(img.data(), u32(img.data(), 16) + 24 * i + off);
}

TEST(StationImageWriter, LaysOutHeaderIndexAndRecords) {
    const std::vector<uint8_t> img = twoInstanceImage();
    const uint8_t* p = img.data();
    EXPECT_EQ(std::memcmp(p, "ZQSI", 4), 0);
    EXPECT_EQ(u32(p, 4), 1u);
    EXPECT_EQ(u32(p, 8), img.size());
    EXPECT_EQ(u32(p, 12), 2u);
    EXPECT_EQ(u32(p, 16), 64u);
    EXPECT_STREQ(reinterpret_cast<const char*>(p + 24), "FCS0101");
    EXPECT_STREQ(reinterpret_cast<const char*>(p + 40), "PJT");

    const uint8_t* rec = p + indexEntryField(img, 0, 12);
    const uint32_t size = indexEntryField(img, 0, 16);
    EXPECT_EQ(size, 144u + 144 + 2 * 352 + 176 + 144 + 64);
    EXPECT_EQ(std::memcmp(rec, "FIC001\0\0", 8), 0);
    EXPECT_EQ(u16(rec, 8), 0x1001);
    EXPECT_EQ(u16(rec, 12), 0x2D);
    // Directory: tag, location, count.
    const char* tags[6] = {"COMD", "DITM", "SITM", "TERM", "RSV4", "SKEL"};
    const uint32_t counts[6] = {1, 2, 1, 1, 0, 1};
    // Directory entries are 16 bytes and start at 16: tag at +0, location at +4, count at +8. The
    // location of DITM, slot 1, is thus at 36 and that of TERM, slot 3, at 68.
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(std::memcmp(rec + 16 + 16 * s, tags[s], 4), 0) << s;
        EXPECT_EQ(u32(rec, 16 + 16 * s + 8), counts[s]) << s;
    }
    EXPECT_EQ(u32(rec, 20), 144u);
    const uint8_t* items = rec + u32(rec, 36);
    EXPECT_EQ(std::memcmp(items, "PV\0\0\0\0\0\0", 8), 0);
    EXPECT_EQ(u8(items, 14), 3);
    EXPECT_EQ(u16(items, 40), 5);
    EXPECT_EQ(u16(items, 42), 6);
    EXPECT_EQ(std::memcmp(items + 352, "SV", 2), 0);
    const uint8_t* term = rec + u32(rec, 68);
    EXPECT_EQ(std::memcmp(term + 72, "PV\0", 3), 0);
    EXPECT_EQ(u32(rec, 16 + 16 * 4 + 4), 0u);  // empty slot has no location
    EXPECT_EQ(validateStationImage(img.data(), img.size()), 0u);
}

TEST(StationImageWriter, RefusesSpecsThatDoNotFit) {
    // Each breaker spoils one thing, and the loop applies it to a fresh spec, so no case leans on
    // the damage of another.
    const std::vector<std::function<void(InstanceContents&)>> breakers = {
        [](InstanceContents& s) { s.name = "NINECHARS"; },
        [](InstanceContents& s) { s.dataItems.push_back(zqtest::item("TOOLONGNAME")); },
        [](InstanceContents& s) { s.common.saveRecords.assign(9, 1); },
        [](InstanceContents& s) {
            s.dataItems.push_back(zqtest::item("X"));
            s.dataItems[0].perUse.resize(7);
        },
        [](InstanceContents& s) {
            s.dataItems.push_back(zqtest::item("X"));
            s.dataItems[0].initKind.assign(16, 'k');
        },
        [](InstanceContents& s) { s.skeleton.raw.assign(10, 0); },
    };
    for (size_t i = 0; i < breakers.size(); ++i) {
        InstanceContents spec = zqtest::instance("A", 1);
        breakers[i](spec);
        StationImageWriter w("S", "P");
        w.add(spec);
        // The same misfit is reported in two ways: build throws, writeFile returns false and lets
        // no exception out. add itself takes the bad spec without complaint.
        EXPECT_THROW(w.build(), std::invalid_argument) << i;
        EXPECT_FALSE(w.writeFile("/nonexistent-dir-never/x.zqsi")) << i;
    }
}

// ---- validation ----

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
    unsigned int code;
};

void put32(std::vector<uint8_t>& img, size_t off, uint32_t v) {
    zqektgen::rec::put32(img.data(), off, v);
}
size_t rec0(const std::vector<uint8_t>& img) { return indexEntryField(img, 0, 12); }
size_t idx0(const std::vector<uint8_t>& img) { return u32(img.data(), 16); }

// Moves the index behind the records and grows the last record over it:
// names, numbers and directories all still agree, only the overlap is wrong.
void growLastRecordOverIndex(std::vector<uint8_t>& m) {
    const size_t count = u32(m.data(), 12);
    // Copied out first, since inserting into m may reallocate and would invalidate iterators that
    // point into it.
    const std::vector<uint8_t> index(m.begin() + idx0(m), m.begin() + idx0(m) + 24 * count);
    const size_t moved = m.size();
    m.insert(m.end(), index.begin(), index.end());
    put32(m, 8, static_cast<uint32_t>(m.size()));
    put32(m, 16, static_cast<uint32_t>(moved));
    // The entry to change is the one in the moved index, as the header now points there; with two
    // instances it lies at moved + 24.
    const size_t last = moved + 24 * (count - 1);
    // The size is the image end less the record's start, so the record still ends inside the
    // image.
    put32(m, last + 16, static_cast<uint32_t>(m.size() - u32(m.data(), last + 12)));
}

// Every damage goes through the bare validator and through ReadFileWithImage, which must give the
// same code. A reader whose only load failed must then find no instance.
TEST(StationImageValidation, RefusesEveryDamagedImage) {
    // The large values aim at 32-bit wrap-around. An item count of 0x40000000 times 352 bytes is a
    // multiple of 2^32, so a 32-bit product would be 0 and seem to fit; a record size of
    // 0xFFFFFFF0 added to its location would come out 16 below it. Offset rec0 + 40 is the count
    // of slot 1: 16 + 16 + 8.
    const std::vector<Damage> damages = {
        {"magic", [](auto& m) { m[3] = 'X'; }, kErrImageMagic},
        {"version", [](auto& m) { put32(m, 4, 2); }, kErrImageVersion},
        {"size below header", [](auto& m) { put32(m, 8, 63); }, kErrImageTruncated},
        {"size beyond bytes", [](auto& m) { put32(m, 8, m.size() + 1); }, kErrImageTruncated},
        {"count beyond size", [](auto& m) { put32(m, 12, 0x10000000); }, kErrImageLayout},
        {"count wraps", [](auto& m) { put32(m, 12, 0xFFFFFFFF); }, kErrImageLayout},
        {"index in header", [](auto& m) { put32(m, 16, 8); }, kErrImageLayout},
        {"index past end", [](auto& m) { put32(m, 16, m.size() - 10); }, kErrImageLayout},
        {"record past end", [](auto& m) { put32(m, idx0(m) + 12, m.size() - 100); },
         kErrImageLayout},
        {"record size wraps", [](auto& m) { put32(m, idx0(m) + 16, 0xFFFFFFF0); }, kErrImageLayout},
        {"record in header", [](auto& m) { put32(m, idx0(m) + 12, 0); }, kErrImageLayout},
        {"record over index", [](auto& m) { put32(m, idx0(m) + 12, idx0(m) + 24); },
         kErrImageLayout},
        {"record spans the index", [](auto& m) { growLastRecordOverIndex(m); }, kErrImageLayout},
        {"record below head size", [](auto& m) { put32(m, idx0(m) + 16, 100); }, kErrImageLayout},
        {"index name differs", [](auto& m) { m[idx0(m)] = 'Z'; }, kErrImageLayout},
        {"index number differs", [](auto& m) { m[idx0(m) + 8] ^= 1; }, kErrImageLayout},
        {"wrong tag", [](auto& m) { m[rec0(m) + 16 + 16] = 'X'; }, kErrImageLayout},
        {"items past record", [](auto& m) { put32(m, rec0(m) + 40, 1000); }, kErrImageLayout},
        {"item count wraps", [](auto& m) { put32(m, rec0(m) + 40, 0x40000000); }, kErrImageLayout},
        {"items in head", [](auto& m) { put32(m, rec0(m) + 36, 16); }, kErrImageLayout},
        {"no common data",
         [](auto& m) {
             // Count and location are both cleared, because a location without a count is a fault
             // of its own, as the last case shows, and would blur what this one tests.
             put32(m, rec0(m) + 24, 0);
             put32(m, rec0(m) + 20, 0);
         },
         kErrImageLayout},
        {"two skeletons", [](auto& m) { put32(m, rec0(m) + 16 + 80 + 8, 2); }, kErrImageLayout},
        {"reserved slot used", [](auto& m) { put32(m, rec0(m) + 16 + 64 + 8, 1); },
         kErrImageLayout},
        {"location without count", [](auto& m) { put32(m, rec0(m) + 16 + 96 + 4, 200); },
         kErrImageLayout},
    };
    const std::vector<uint8_t> good = twoInstanceImage();
    for (const Damage& d : damages) {
        std::vector<uint8_t> img = good;
        d.apply(img);
        EXPECT_EQ(validateStationImage(img.data(), img.size()), d.code) << d.what;
        CZQEKTEdaInst inst;
        // Without this the reader has just the header's word for the length, and a header that
        // claims one byte more than exists could not be told from a whole image.
        setImageBufferSize(img.data(), img.size());  // the size lies only in the header
        EXPECT_EQ(inst.ReadFileWithImage("PJT", "FCS0101", img.data()), d.code) << d.what;
        // Cleared while img still lives: the setting would otherwise name memory that the next
        // round's vector may reuse.
        setImageBufferSize(nullptr, 0);
        InstPointTbl* rec = nullptr;
        EXPECT_NE(inst.InstInf("FIC001", &rec), 0u) << d.what;
    }
}

TEST(StationImageValidation, EveryShorterPrefixIsRefused) {
    const std::vector<uint8_t> good = twoInstanceImage();
    // Starts at 0, where data() may be null, so the length has to be checked before any byte is
    // read.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> prefix(good.begin(),
                                    good.begin() + n);  // exact size for the sanitizer
        EXPECT_NE(validateStationImage(prefix.data(), n), 0u) << n;
    }
    EXPECT_EQ(validateStationImage(good.data(), good.size() + 0), 0u);
}

// The same bytes are refused when declared one short and taken when declared in full. The names
// passed, P and S, differ from those in the image, which does not stop a load by pointer.
TEST(StationImageValidation, DeclaredBufferSizeBoundsACallersImage) {
    std::vector<uint8_t> img = twoInstanceImage();
    CZQEKTEdaInst inst;
    setImageBufferSize(img.data(), img.size() - 1);
    EXPECT_EQ(inst.ReadFileWithImage("P", "S", img.data()), kErrImageTruncated);
    setImageBufferSize(img.data(), img.size());
    EXPECT_EQ(inst.ReadFileWithImage("P", "S", img.data()), 0u);
    setImageBufferSize(nullptr, 0);
}

TEST(StationImageValidation, FailedLoadKeepsTheEarlierStation) {
    std::vector<uint8_t> img = twoInstanceImage();
    CZQEKTEdaInst inst;
    ASSERT_EQ(inst.ReadFileWithImage("P", "S", img.data()), 0u);
    // Breaks the magic after a good load; the next load must fail without giving up what the first
    // one took in.
    img[0] = 0;
    EXPECT_NE(inst.ReadFileWithImage("P", "S", img.data()), 0u);
    InstPointTbl* rec = nullptr;
    EXPECT_EQ(inst.InstInf("TIC002", &rec), 0u);
}

// ---- instance files ----

TEST(StationImageFile, MissingEmptyAndDamagedFiles) {
    zqtest::StationFixture st;
    CZQEKTEdaInst inst;
    EXPECT_EQ(inst.ReadFileWithImage("PJT", "FCS0101", nullptr), ZQE_ERR_FILE_OPEN);
    ASSERT_TRUE(st.writeInstanceFile({}));
    EXPECT_EQ(inst.ReadFileWithImage("PJT", "FCS0101", nullptr), kErrImageFile);
    std::vector<uint8_t> img = twoInstanceImage();
    img.resize(img.size() - 1);
    ASSERT_TRUE(st.writeInstanceFile(img));
    EXPECT_EQ(inst.ReadFileWithImage("PJT", "FCS0101", nullptr), kErrImageTruncated);
    EXPECT_NE(inst.ReadFileWithImage("PJT", "../x", nullptr), 0u);
    ASSERT_TRUE(st.writeInstanceFile(twoInstanceImage()));
    EXPECT_EQ(inst.ReadFileWithImageEqlz("PJT", "FCS0101", nullptr), 0u);
}

// ---- InstInf: the name-match rule, first in index order ----

TEST(InstInf, NameMatchRule) {
    StationImageWriter w("S", "P");
    InstanceContents blank = zqtest::instance("PV", 1);
    blank.blankFill = true;  // "PV      "
    w.add(blank);
    w.add(zqtest::instance("PV", 2));  // "PV" + NULs
    w.add(zqtest::instance("PVL", 3));
    w.add(zqtest::instance("PV", 4));  // a second "PV": never found
    w.add(zqtest::instance("ABCDEFGH", 5));
    w.add(zqtest::instance("", 6));
    std::vector<uint8_t> img = w.build();
    CZQEKTEdaInst inst;
    ASSERT_EQ(inst.ReadFileWithImage("P", "S", img.data()), 0u);

    // Matching works like strncmp over 8 characters. PV misses the blank-filled record 1, because
    // a NUL is not a space, and stops at 2; ABCDEFGHIJ counts with its first 8 and finds 5; the
    // empty query finds the record whose name starts with NUL.
    const struct {
        const char* query;
        int number;  // 0: not found
    } cases[] = {
        {"PV", 2},       {"PV      ", 1},   {"PVL", 3},     {"PVL ", 0}, {"P", 0},
        {"ABCDEFGH", 5}, {"ABCDEFGHIJ", 5}, {"ABCDEFG", 0}, {"", 6},
    };
    for (const auto& c : cases) {
        InstPointTbl* rec = nullptr;
        const unsigned int rc = inst.InstInf(c.query, &rec);
        if (c.number == 0) {
            EXPECT_NE(rc, 0u) << c.query;
        } else {
            ASSERT_EQ(rc, 0u) << c.query;
            EXPECT_EQ(u16(rec, 8), c.number) << c.query;
        }
    }
}

// Names and numbers are both added in descending order, so a list sorted by either would fail.
// Entries are 16 bytes, name at 0 and number at 8; ABCDEFGH fills its field without a NUL, hence
// memcmp.
TEST(InstList, OneBlockWithEntriesInIndexOrder) {
    StationImageWriter w("S", "P");
    w.add(zqtest::instance("B", 0x1002));
    w.add(zqtest::instance("ABCDEFGH", 0x1001));
    std::vector<uint8_t> img = w.build();
    CZQEKTEdaInst inst;
    ASSERT_EQ(inst.ReadFileWithImage("P", "S", img.data()), 0u);
    CateListMng* list = nullptr;
    ASSERT_EQ(inst.InstList(&list), 0u);
    EXPECT_EQ(u32(list, 20), 28u);
    ASSERT_EQ(zqektgen::rec::listCount(list), 2);
    const uint8_t* e = zqektgen::rec::listEntries(list);
    EXPECT_EQ(std::memcmp(e, "B\0\0\0\0\0\0\0", 8), 0);
    EXPECT_EQ(u16(e, 8), 0x1002);
    EXPECT_EQ(std::memcmp(e + 16, "ABCDEFGH", 8), 0);
    EXPECT_EQ(u16(e, 24), 0x1001);
    // The list belongs to the caller, and one free releases it with its entries.
    __ZQEEngFree(list, __FILE__, __LINE__);
}

}  // namespace
