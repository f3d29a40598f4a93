// The kept tuning data file: what is written reads back the same, and every
// file that is not whole is refused, wherever it was cut.
#include <zqekteda/tuning_data.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

using namespace zqekteda;

namespace {

// Encodes a small tuning data set, decodes it and compares, then checks that cut files, changed
// fields and data the format cannot hold are turned away. The set includes an instance without
// areas and an area without bytes, which must survive the round trip. Refusals on reading come
// back as false with a text in why, while refusals on writing are thrown.
TuningData sample() {
    TuningData d;
    d.station = "FCS0101";
    d.instances.push_back(
        {"FIC100", 0x1001, {{1, {1, 2, 3, 4}}, {2, std::vector<uint8_t>(24, 7)}}});
    d.instances.push_back({"EMPTY", 2, {}});
    d.instances.push_back({"%Z", 640, {{0, {}}, {255, {9}}}});
    return d;
}

// The lengths are compared before the elements, so indexing b stays in range; order counts as well
// as content.
bool sameData(const TuningData& a, const TuningData& b) {
    if (a.station != b.station || a.instances.size() != b.instances.size()) return false;
    for (size_t i = 0; i < a.instances.size(); ++i) {
        const TuningInstance &x = a.instances[i], &y = b.instances[i];
        if (x.name != y.name || x.number != y.number || x.areas.size() != y.areas.size())
            return false;
        for (size_t k = 0; k < x.areas.size(); ++k)
            if (x.areas[k].addr1 != y.areas[k].addr1 || x.areas[k].bytes != y.areas[k].bytes)
                return false;
    }
    return true;
}

TEST(TuningDataFile, WhatIsWrittenReadsBack) {
    const std::vector<uint8_t> bytes = encodeTuningData(sample());
    EXPECT_EQ(std::memcmp(bytes.data(), "ZQTD", 4), 0);
    TuningData back;
    std::string why;
    ASSERT_TRUE(decodeTuningData(bytes.data(), bytes.size(), &back, &why)) << why;
    EXPECT_TRUE(sameData(back, sample()));
}

TEST(TuningDataFile, AFileCutAnywhereIsRefused) {
    const std::vector<uint8_t> bytes = encodeTuningData(sample());
    // Some cuts fall right after a whole instance, where what is left is well formed up to its
    // end; these must be refused too.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        TuningData back;
        std::string why;
        EXPECT_FALSE(decodeTuningData(bytes.data(), cut, &back, &why)) << "cut at " << cut;
        EXPECT_FALSE(why.empty());
    }
}

TEST(TuningDataFile, DamagedFilesAreRefusedWithTheirFault) {
    const std::vector<uint8_t> good = encodeTuningData(sample());
    // Offsets follow the layout: 32 bytes of header, 16 of instance head, then for each area
    // addr1, a length at +4 and the bytes. The second area thus starts at 32 + 16 + 8 + 4 = 60,
    // and giving it addr1 0 after 1 breaks the order.
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        const char* fault;
    } cases[] = {
        {"magic", 0, 'X', "not a tuning data file"},
        {"version", 4, 2, "version 2"},
        {"instance count", 8, 4, "cut short"},
        {"area length", 32 + 16 + 4, 0xFF, "cut short"},
        {"area order", 32 + 16 + 8 + 4, 0, "out of order"},
        {"counted areas", good.size() - 8, 9, "does not count"},
        {"counted size", good.size() - 4, 1, "does not count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        bad[c.offset] = c.value;
        TuningData back;
        std::string why;
        EXPECT_FALSE(decodeTuningData(bad.data(), bad.size(), &back, &why));
        EXPECT_NE(why.find(c.fault), std::string::npos) << why;
    }
    // One byte too many is refused like one too few: the length must match exactly.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    TuningData back;
    std::string why;
    EXPECT_FALSE(decodeTuningData(longer.data(), longer.size(), &back, &why));
}

TEST(TuningDataFile, DataBeyondTheFormatIsNotWritten) {
    TuningData d = sample();
    d.instances[0].areas.push_back({0, {}});  // after addr1 2: out of order
    EXPECT_THROW(encodeTuningData(d), std::invalid_argument);
    // Fresh data, so the second throw can come from the area size alone.
    d = sample();
    d.instances[0].areas[0].bytes.resize(kTuningAreaMax + 1);
    EXPECT_THROW(encodeTuningData(d), std::invalid_argument);
}

}  // namespace
