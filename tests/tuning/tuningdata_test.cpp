// Tuning sets from a list text applied to an instance's data buffers. The
// list is read by the first call of the process and kept: every test here
// passes kList, and the tests that need another first list run in a fresh
// process.
#include "log_capture.h"
#include "tuning_fixture.h"

#include <array>

using namespace tuningtest;

namespace {

const char kList[] =
    "x::::SET1::BLK01:SV=50.0,MV=12.5;\n"
    "x::::SET2::BLK01:TBL[2]=7,SV=abc,NOPE=1,TBL[3]=8,MODE=4;\r\n"
    "::::SKIP::BLK01:SV=1;\n"
    "x::::SET1::BLK02:SV=2;\n"
    "x::::TRAIL::BLK01:TBL[1]=3,TBL[4];\n"
    "x::::EMPTY::BLK01:;\n"
    "x::::ALT::BLK01:ALT=9;\n";

class TuningDataTest : public TuningTest {
protected:
    TuningDataTest() {
        for (auto& b : m_data) b.fill(0xEE);
        for (size_t i = 0; i < m_data.size(); ++i)
            m_buffers[i] = reinterpret_cast<char*>(m_data[i].data());
    }

    int apply(const char* set, const char* instance, int directIndex = 0,
              const char* list = kList) {
        return IEdalInstSetTuningData(Text(list), Text(set), Text(instance), directIndex,
                                      m_buffers.data());
    }

    template <class T>
    T at(size_t buffer, size_t offset) const {
        T v;
        std::memcpy(&v, m_data[buffer].data() + offset, sizeof v);
        return v;
    }

    bool untouched(size_t buffer, size_t from, size_t to) const {
        for (size_t i = from; i < to; ++i)
            if (m_data[buffer][i] != 0xEE) return false;
        return true;
    }

    bool allUntouched() const {
        for (size_t b = 0; b < m_data.size(); ++b)
            if (!untouched(b, 0, m_data[b].size())) return false;
        return true;
    }

    std::array<std::array<uint8_t, 512>, 4> m_data;
    std::array<char*, 4> m_buffers{};
};

TEST_F(TuningDataTest, StoresTheSetIntoTheBuffersOfItsAddresses) {
    zqtest::LogCapture log;
    ASSERT_EQ(apply("SET1", "BLK01"), 0);
    EXPECT_EQ(at<float>(0, 0), 50.0f);  // SV: address part 1 is 1
    EXPECT_EQ(at<double>(1, 8), 12.5);  // MV: address part 1 is 2
    EXPECT_TRUE(untouched(0, 4, 512));
    EXPECT_TRUE(untouched(1, 0, 8));
    EXPECT_EQ(log.records().size(), 0u);
}

TEST_F(TuningDataTest, DirectIndexSelectsTheBuffer) {
    ASSERT_EQ(apply("SET1", "BLK01", 1), 0);
    EXPECT_EQ(at<float>(1, 0), 50.0f);
    EXPECT_EQ(at<double>(2, 8), 12.5);
    EXPECT_TRUE(untouched(0, 0, 512));

    // ALT's address part 1 is 3: buffers[2], or buffers[3] directly.
    ASSERT_EQ(apply("ALT", "BLK01"), 0);
    EXPECT_EQ(at<int32_t>(2, 16), 9);
    ASSERT_EQ(apply("ALT", "BLK01", 1), 0);
    EXPECT_EQ(at<int32_t>(3, 16), 9);
}

TEST_F(TuningDataTest, BadValuesAreSkippedAndTheRestStored) {
    std::memset(m_data[0].data() + 40, 0, 4);
    m_data[0][40 + 3] = 0x80;  // old mode word 0x80000000
    ASSERT_EQ(apply("SET2", "BLK01"), 0);
    EXPECT_EQ(at<int32_t>(0, 104), 7);
    EXPECT_EQ(at<int32_t>(0, 108), 8);
    EXPECT_TRUE(untouched(0, 0, 4));  // SV=abc
    EXPECT_EQ(at<uint32_t>(0, 40), 0x80000004u);
}

TEST_F(TuningDataTest, NothingToDoIsNotAnError) {
    const struct {
        const char* set;
        const char* instance;
    } cases[] = {
        {"SET1", "BLK02"},                      // the first SET1 belongs to BLK01
        {"SET9", "BLK01"},  {"SKIP", "BLK01"},  // field 1 empty: not in the list
        {"EMPTY", "BLK01"}, {"set1", "BLK01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(apply(c.set, c.instance), 0) << c.set;
        EXPECT_TRUE(allUntouched()) << c.set;
    }
    EXPECT_EQ(IEdalInstSetTuningData(Text(kList), nullptr, Text("BLK01"), 0, m_buffers.data()), 0);
    EXPECT_EQ(IEdalInstSetTuningData(Text(kList), Text("SET1"), Text("BLK01"), 0, nullptr), 0);
    EXPECT_TRUE(allUntouched());
}

TEST_F(TuningDataTest, ItemWithoutValueDoesNotOverrunThePairs) {
    ASSERT_EQ(apply("TRAIL", "BLK01"), 0);
    EXPECT_EQ(at<int32_t>(0, 100), 3);
    EXPECT_TRUE(untouched(0, 104, 512));
}

TEST_F(TuningDataTest, TheFirstListIsKept) {
    ASSERT_EQ(apply("SET1", "BLK01"), 0);
    for (auto& b : m_data) b.fill(0xEE);
    const char other[] = "x::::OTHER::BLK01:SV=1;\n";
    EXPECT_EQ(apply("OTHER", "BLK01", 0, other), 0);
    EXPECT_TRUE(allUntouched());
    EXPECT_EQ(apply("SET1", "BLK01", 0, other), 0);
    EXPECT_EQ(at<float>(0, 0), 50.0f);
}

// Needs a process whose tuning list is still empty.
TEST_F(TuningDataTest, LastRecordWithoutLineEndIsNotTaken) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int r1 = apply("SET1", "BLK01", 0, "x::::SET1::BLK01:SV=50.0;");
            bool stored = !allUntouched();
            // The list stayed empty, so this call reads its own text.
            int r2 = apply("SET1", "BLK01", 0, "x::::SET1::BLK01:SV=50.0;\n");
            std::exit(r1 == 0 && !stored && r2 == 0 && at<float>(0, 0) == 50.0f ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
