// Instance records read back into the writer's contents: every named field
// by name, bytes of no field or not of the writer's form kept raw, and
// records a contents cannot give refused.
#include "station_fixture.h"

#include <zqekteda/station_image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace zqekteda;

namespace {

uint32_t u32(const std::vector<uint8_t>& b, size_t off) {
    uint32_t v;
    std::memcpy(&v, b.data() + off, sizeof v);
    return v;
}

std::vector<uint8_t> imageOf(const InstanceContents& in) {
    StationImageWriter w("FCS0101", "PJT");
    w.add(in);
    return w.build();
}

// The first record's place and size, from the index.
size_t recordAt(const std::vector<uint8_t>& img) { return u32(img, u32(img, 16) + 12); }
uint32_t recordSize(const std::vector<uint8_t>& img) { return u32(img, u32(img, 16) + 16); }

bool decodeFirst(const std::vector<uint8_t>& img, InstanceContents* out, std::string* why) {
    return decodeInstanceRecord(img.data() + recordAt(img), recordSize(img), out, why);
}

PerUseEntry perUse(uint8_t first) {
    PerUseEntry e{};
    e[0] = first;
    e[15] = 0x7F;
    return e;
}

// An instance whose every named field holds a value of its own.
InstanceContents everyField() {
    InstanceContents in = zqtest::instance("FIC1", 0x1234);
    in.blankFill = true;
    in.drpNo = 0x2D;
    in.common.firstDictNo = -7;
    in.common.scaleItems = {"PV", "SV", "MV"};
    in.common.saveRecords = {3, 1, 4};
    in.common.modeWord = 0xA5A5A5A5u;
    DataItemContents d = zqtest::item("PV", 3, -5, 6);
    d.dim1 = 2;
    d.dim2 = 3;
    d.voxalType = 9;
    d.elemSize = 4;
    d.checkMethods = {1, 2, 3, 4};
    d.stsChangeTable = 5;
    d.statusGroup = 6;
    d.referenceAttrs = 0x40;
    d.shapeAttrs = 0x20;
    d.perUse = {perUse(1), PerUseEntry{}, perUse(3)};
    d.initKind = "CONST";
    d.initSource = "ÄLTE 0.5";
    d.tuneFlags = 1;
    d.parFlags = 1;
    d.altAddr1 = -1;
    d.altAddr2 = 300;
    in.dataItems = {d, zqtest::item("SV")};
    in.sItems = {{"S1", {perUse(8)}, {}}};
    TerminalContents t = zqtest::terminal("IN", "PV");
    t.cnct1 = 1;
    t.cnct2 = 0x102;
    t.cnct3 = 0x304;
    t.type = 2;
    t.direction = 1;
    t.method = 0x506;
    in.terminals = {t};
    in.skeleton.name = "PID";
    in.skeleton.attribute = 0x11;
    return in;
}

TEST(DecodeInstanceRecord, TakesEveryNamedFieldBack) {
    const std::vector<uint8_t> img = imageOf(everyField());
    InstanceContents got;
    std::string why;
    ASSERT_TRUE(decodeFirst(img, &got, &why)) << why;

    EXPECT_EQ(got.name, "FIC1");
    EXPECT_TRUE(got.blankFill);
    EXPECT_EQ(got.number, 0x1234);
    EXPECT_EQ(got.drpNo, 0x2D);
    EXPECT_EQ(got.common.firstDictNo, -7);
    EXPECT_EQ(got.common.scaleItems[2], "MV");
    EXPECT_EQ(got.common.saveRecords, (std::vector<uint8_t>{3, 1, 4}));
    EXPECT_EQ(got.common.modeWord, 0xA5A5A5A5u);
    ASSERT_EQ(got.dataItems.size(), 2u);
    const DataItemContents& d = got.dataItems[0];
    EXPECT_EQ(d.name, "PV");
    EXPECT_EQ(d.addr1, -5);
    EXPECT_EQ(d.checkMethods[3], 4);
    EXPECT_EQ(d.shapeAttrs, 0x20);
    ASSERT_EQ(d.perUse.size(), 3u);  // the empty entry between two others is kept
    EXPECT_EQ(d.perUse[2], perUse(3));
    EXPECT_EQ(d.initKind, "CONST");
    EXPECT_EQ(d.initSource, "ÄLTE 0.5");
    EXPECT_EQ(d.altAddr2, 300);
    EXPECT_EQ(got.dataItems[1].name, "SV");
    ASSERT_EQ(got.sItems.size(), 1u);
    EXPECT_EQ(got.sItems[0].perUse.size(), 1u);
    ASSERT_EQ(got.terminals.size(), 1u);
    EXPECT_EQ(got.terminals[0].dataItem, "PV");
    EXPECT_EQ(got.terminals[0].method, 0x506);
    EXPECT_EQ(got.skeleton.name, "PID");
    EXPECT_EQ(got.skeleton.attribute, 0x11);
    // Every byte was a named field's.
    EXPECT_TRUE(got.common.raw.empty() && d.raw.empty() && got.sItems[0].raw.empty() &&
                got.terminals[0].raw.empty() && got.skeleton.raw.empty());
    EXPECT_EQ(imageOf(got), img);
}

// Bytes the writer would not lay down for a field stay raw, so that the
// record is written again byte for byte.
TEST(DecodeInstanceRecord, KeepsBytesOfNoFieldRaw) {
    struct Case {
        const char* what;
        std::function<void(InstanceContents&)> set;
        std::function<bool(const InstanceContents&)> keptRaw;
    };
    auto itemRaw = [](size_t at, std::vector<uint8_t> bytes) {
        return [=](InstanceContents& in) {
            in.dataItems[0].raw.assign(kDataItemSize, 0);
            std::memcpy(in.dataItems[0].raw.data() + at, bytes.data(), bytes.size());
        };
    };
    auto itemKept = [](const InstanceContents& in) { return !in.dataItems[0].raw.empty(); };
    const std::vector<Case> cases = {
        {"a byte between named fields", itemRaw(20, {0x55}), itemKept},
        {"a name with bytes after its end", itemRaw(0, {'A', 0, 'X'}),
         [](const InstanceContents& in) {
             return in.dataItems[0].name.empty() && !in.dataItems[0].raw.empty();
         }},
        {"a text filling its room", itemRaw(272, std::vector<uint8_t>(16, 'k')),
         [](const InstanceContents& in) {
             return in.dataItems[0].initKind.empty() && !in.dataItems[0].raw.empty();
         }},
        {"a text with bytes after its end", itemRaw(288, {'A', 0, 0, 'B'}),
         [](const InstanceContents& in) {
             return in.dataItems[0].initSource.empty() && !in.dataItems[0].raw.empty();
         }},
        {"a name that is not UTF-8", itemRaw(0, {0xC3, 0x28}), itemKept},
        {"skeleton bytes",
         [](InstanceContents& in) { in.skeleton.raw.assign(kSkeletonSize, 0x01); },
         [](const InstanceContents& in) { return in.skeleton.raw.size() == kSkeletonSize; }},
    };
    for (const Case& c : cases) {
        InstanceContents in = zqtest::instance("A", 1, {zqtest::item("")});
        c.set(in);
        const std::vector<uint8_t> img = imageOf(in);
        InstanceContents got;
        std::string why;
        ASSERT_TRUE(decodeFirst(img, &got, &why)) << c.what << ": " << why;
        EXPECT_TRUE(c.keptRaw(got)) << c.what;
        EXPECT_EQ(imageOf(got), img) << c.what;
    }
}

TEST(DecodeInstanceRecord, RefusesRecordsContentsCannotGive) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&, size_t rec)> damage;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"an empty name", [](std::vector<uint8_t>& b, size_t r) { std::memset(&b[r], 0, 8); },
         "instance name"},
        {"a name that is not UTF-8", [](std::vector<uint8_t>& b, size_t r) { b[r] = 0xFF; },
         "instance name"},
        {"two common entries", [](std::vector<uint8_t>& b, size_t r) { b[r + 16 + 8] = 2; },
         "not laid out"},
        {"no skeleton", [](std::vector<uint8_t>& b, size_t r) { b[r + 16 + 5 * 16 + 8] = 0; },
         "not laid out"},
        {"items past the record's end",
         [](std::vector<uint8_t>& b, size_t r) { b[r + 16 + 16 + 8] = 200; }, "not laid out"},
        {"a location inside the head",
         [](std::vector<uint8_t>& b, size_t r) {
             b[r + 16 + 4] = 8;
             b[r + 16 + 5] = 0;
         },
         "not laid out"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> img = imageOf(zqtest::instance("A", 1, {zqtest::item("PV")}));
        c.damage(img, recordAt(img));
        InstanceContents got;
        std::string why;
        EXPECT_FALSE(decodeFirst(img, &got, &why)) << c.what;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
    const std::vector<uint8_t> img = imageOf(zqtest::instance("A", 1));
    InstanceContents got;
    std::string why;
    EXPECT_FALSE(decodeInstanceRecord(img.data() + recordAt(img), kInstHeadSize - 1, &got, &why));
}

}  // namespace
