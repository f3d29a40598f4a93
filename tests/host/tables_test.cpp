// libzqhost's records of a station's reference tables as a C host reads
// them: the connect table snapshot and the process I/O element, within the
// caller's buffers and refusing what is out of range.
#include <zqhost/zqhost.h>

#include <zqccommon/zqcodes.h>

#include "store_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zqtest::connection;
using zqtest::element;

class HostTables : public zqtest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        writeStation({element("FT100", "%Z011101", 32, 7)});
        for (const _ZQEConnectTbl& row :
             {connection("FIC100", "%BL0001", "IN", "FT100", "%Z011101", "PV"),
              connection("FT200", "%BL0004", "OUT", "TIC101", "%BL0002", "IN", 1)}) {
            _ZQEConnectTbl c{};
            ref.ConnectTblInit(&c);
            const CString key = c.connectKey;
            c = row;
            c.connectKey = key;
            ASSERT_EQ(ref.ConnectTblAdd(&c), 0u);
        }
    }
    void* host() { return &ref; }
};

TEST_F(HostTables, ConnectTableSnapshotInRegistrationOrder) {
    int rows = -1;
    unsigned int rc = 1;
    void* table = ZqHostConnectTableRead(host(), &rows, &rc);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((std::pair<int, unsigned int>{rows, rc}), (std::pair<int, unsigned int>{2, 0u}));
    auto field = [&](int row, int which) {
        char buf[16];
        const int n = ZqHostConnectTableField(table, row, which, buf, sizeof buf);
        return n < 0 ? std::string("<refused>") : std::string(buf);
    };
    EXPECT_EQ(field(0, ZQHOST_CONNECT_SRC_TAG) + " " + field(0, ZQHOST_CONNECT_DST_LABEL) + " " +
                  field(1, ZQHOST_CONNECT_DST_ITEM),
              "FIC100 %Z011101 IN");
    EXPECT_EQ((std::pair<int, int>{ZqHostConnectTableUnpaired(table, 0),
                                   ZqHostConnectTableUnpaired(table, 1)}),
              (std::pair<int, int>{0, 1}));

    // Out of range: refused, the caller's buffer left empty.
    const struct { int row, field; } outside[] = {{-1, 0}, {2, 0}, {0, -1}, {0, 6}};
    for (const auto& o : outside) {
        char buf[8] = "xxxxxxx";
        EXPECT_EQ(ZqHostConnectTableField(table, o.row, o.field, buf, sizeof buf), -1)
            << o.row << "," << o.field;
        EXPECT_STREQ(buf, "");
    }
    EXPECT_EQ(ZqHostConnectTableUnpaired(table, 2), -1);

    // A text is cut to the buffer and its full length answered.
    char small[4];
    EXPECT_EQ(ZqHostConnectTableField(table, 0, ZQHOST_CONNECT_SRC_TAG, small, sizeof small), 6);
    EXPECT_STREQ(small, "FIC");
    EXPECT_EQ(ZqHostConnectTableField(table, 0, ZQHOST_CONNECT_SRC_TAG, nullptr, 0), 6);
    ZqHostConnectTableFree(table);
}

TEST_F(HostTables, ProcessIoElementWithinTheCallersBuffer) {
    char tag[4];
    int len = 0, kind = 0;
    unsigned int acm = 0;
    ASSERT_EQ(ZqHostPio(host(), "%Z011101", tag, sizeof tag, &len, &kind, &acm), 0);
    EXPECT_EQ((std::string(tag) + " " + std::to_string(len) + " " + std::to_string(kind) + " " +
               std::to_string(acm)),
              "FT1 5 32 7");
    EXPECT_NE(ZqHostPio(host(), "%Z099999", tag, sizeof tag, &len, &kind, &acm), 0);
    EXPECT_EQ((std::string(tag) + std::to_string(len) + std::to_string(kind)), "00");
}

TEST(HostBoundary, MissingArgumentsAreRefusedWithoutReading) {
    int rows = 5;
    unsigned int rc = 0;
    EXPECT_EQ(ZqHostConnectTableRead(nullptr, &rows, &rc), nullptr);
    EXPECT_EQ((std::pair<int, unsigned int>{rows, rc}),
              (std::pair<int, unsigned int>{0, ZQE_ERR_NO_ARGUMENT}));
    char buf[8] = "xxxxxxx";
    EXPECT_EQ(ZqHostConnectTableField(nullptr, 0, 0, buf, sizeof buf), -1);
    EXPECT_EQ(ZqHostConnectTableUnpaired(nullptr, 0), -1);
    ZqHostConnectTableFree(nullptr);
    EXPECT_EQ(ZqHostPio(nullptr, "%Z011101", buf, sizeof buf, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(ZqHostProjectFile(nullptr, "FCS0101", "FCINSTIMG", buf, sizeof buf), 0);
    EXPECT_EQ(ZqHostProjectFile("PLANT", "../x", "FCINSTIMG", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
}

}  // namespace
