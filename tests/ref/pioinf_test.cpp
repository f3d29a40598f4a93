// Process-I/O points: element lookups with their error reports, and the
// connection description of "<label>.<item>" texts against a real station
// reference store.
#include "elements.h"
#include "log_capture.h"
#include "temp_dir.h"
#include "zqektgen/ref.h"
#include "zqektgen/seq.h"
#include <zqeeda/refstore.h>
#include <zqeeda/zqeeda_ref.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Bytes = std::array<uint8_t, 8>;

using zqtest::element;

class PioInf : public ::testing::Test {
protected:
    void SetUp() override {
        m_db = m_scratch.file("reference.db");
        const std::vector<_ZQEElemTbl> elements = {
            element("AI01", "%Z011101", 32),      // dictionary 1
            element("AI02", "%Z001101", 40),      // dictionary 1, short number
            element("AI03", "%Z015432", 104),     // dictionary 1, every group at its limit
            element("AI16", "%Z161101", 32),      // the last first group of the element rule
            element("AI66", "%Z166101", 32, 29),  // beyond the bounds of that rule, not of the next
            element("AO01", "%Y011101", 128),     // dictionary 3
            element("AO02", "%Y011102", 80),      // dictionary 2
            element("AO03", "%Y011103", 229),     // dictionary 4
            element("AC24", "%Z011102", 160, 24),
            element("AC20", "%Z011103", 160, 20),
            element("AC13", "%Z011104", 160, 13),
            element("DK54", "%Z011105", 54),  // a kind of no dictionary here
            element("HI25", "%Z170101", 0, 25),
            element("HI24", "%Z170102", 0, 24),
            element("HI29", "%Z288464", 0, 29),
        };
        ASSERT_EQ(zqeeda::writeStationStore(m_db, elements, {}), 0u);
        ASSERT_EQ(m_fcs.AttachFile(m_db.c_str(), "FCS0101"), 0u);
        // The description looks its elements up in the general-function
        // context's object.
        ASSERT_EQ(CpGfncOpenWithoutIEdal(nullptr, nullptr, nullptr, &m_fcs), 0);
        m_log.clear();
    }
    void TearDown() override { forgetReferenceObject(); }

    static void forgetReferenceObject() {
        CpGfncOpenWithoutIEdal(nullptr, nullptr, nullptr, nullptr);
        CpGfncClose();
    }

    // Runs the description on a copy of text; out and outLen start as
    // sentinels so that a failure shows whether they were touched.
    int describe(const std::string& text, Bytes* out, int* outLen, std::string* after = nullptr) {
        std::vector<char> buf(text.begin(), text.end());
        buf.push_back('\0');
        out->fill(0xEE);
        *outLen = -7;
        char a[] = "A", b[] = "B", c[] = "C";
        const int result = IEdalInstGetPioCnct(a, b, c, buf.data(), out->data(), outLen);
        if (after) *after = buf.data();
        return result;
    }

    zqtest::TempDir m_scratch{"zqpioinf"};
    std::string m_db;
    CZQEEdaRefFCS m_fcs;
    zqtest::LogCapture m_log;
};

TEST_F(PioInf, DescribesPoints) {
    struct Case {
        const char* text;
        Bytes expected;
    };
    const Case cases[] = {
        {"%Z011101.PV", {1, 1, 1, 1, 1, 1, 29, 8}},
        {"%Y011101.PV", {2, 1, 1, 1, 1, 1, 25, 8}},
        {"%Y011101.PV16", {2, 1, 1, 1, 1, 49, 25, 8}},
        {"%Y011101.OPMK", {2, 1, 1, 1, 1, 64, 12, 2}},
        {"%Y011102.PV", {2, 1, 1, 1, 2, 1, 49, 8}},
        {"%Y011103.PV", {2, 1, 1, 1, 3, 1, 21, 8}},
        {"%Y011103.PV16", {2, 1, 1, 1, 3, 49, 25, 8}},
        // Any prefix but Z is an output and looked up as %Y.
        {"%X011101.PV", {2, 1, 1, 1, 1, 1, 25, 8}},
        // The number is read from its leading digits and recomposed.
        {"%Z1101.PV", {1, 0, 1, 1, 1, 1, 29, 8}},
        {"%Z015432x.PV", {1, 1, 5, 4, 32, 1, 29, 8}},
        // Kind 160 and P1 above 16 are decided by acm; the item is not read.
        {"%Z011102.ANY", {1, 1, 1, 1, 2, 1, 24, 4}},
        {"%Z011104.", {1, 1, 1, 1, 4, 1, 13, 8}},
        {"%Z161101.PV", {1, 16, 1, 1, 1, 1, 29, 8}},  // acm 0: the element rule decides
        {"%Z170101.PV", {1, 17, 0, 1, 1, 1, 25, 8}},
        {"%Z288464.X", {1, 28, 8, 4, 64, 1, 29, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Bytes out;
        int outLen = 0;
        std::string after;
        EXPECT_EQ(describe(c.text, &out, &outLen, &after), 0);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(outLen, 8);
        const std::string text = c.text;
        EXPECT_EQ(after, text.substr(0, text.find('.')));  // the '.' became the end
    }
    EXPECT_EQ(m_log.setErrorCount(), 0u);
}

TEST_F(PioInf, RefusalsLeaveOutputsUntouched) {
    struct Case {
        const char* text;
        int result;
        bool reported;  // a missing element is reported by the lookup
    };
    const Case cases[] = {
        {"%Z011101", 3, false},
        {"%Z011101.pv", -1, false},    // items compare case-sensitively
        {"%Z011101.PV16", -1, false},  // dictionary 1 has PV only
        {"%Z011103.PV", -1, false},    // kind 160 with acm 20
        {"%Z011105.PV", -1, false},    // kind without a dictionary number here
        {"%Z170102.PV", -1, false},    // P1 above 16 takes acm 25 or 29 only
        {"%Z016101.PV", -1, false},    // P2 6 with P1 up to 16
        {"%Z166101.PV", -1, false},    // P2 6 with P1 16 too
        {"%Z015433.PV", -1, false},    // P4 33 with P1 up to 16
        {"%Z011501.PV", -1, false},    // P3 5
        {"%Z179101.PV", -1, false},    // P2 9 with P1 above 16
        {"%Z288465.PV", -1, false},    // P4 65
        {"%Z290101.PV", -1, false},    // P1 29
        {"%Z99999999999999999999.PV", -1, false},
        {"%Z015101.PV", -1, true},  // within the ranges, no such element
        {"%Z.PV", -1, true},        // no digits: %Z000000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_log.clear();
        Bytes out;
        int outLen = 0;
        EXPECT_EQ(describe(c.text, &out, &outLen), c.result);
        Bytes untouched;
        untouched.fill(0xEE);
        EXPECT_EQ(out, untouched);
        EXPECT_EQ(outLen, -7);
        EXPECT_EQ(m_log.setErrorCount(), c.reported ? 1u : 0u);
    }
}

TEST_F(PioInf, DescriptionCutsTextAtFirstDot) {
    Bytes out;
    int outLen = 0;
    std::string after;
    // The item is "PV.X": no row holds it.
    EXPECT_EQ(describe("%Z011101.PV.X", &out, &outLen, &after), -1);
    EXPECT_EQ(after, "%Z011101");
    EXPECT_EQ(describe("%Z011101", &out, &outLen, &after), 3);
    EXPECT_EQ(after, "%Z011101");
}

TEST_F(PioInf, OverlongPiecesAreRefused) {
    Bytes out;
    int outLen = 0;
    const std::string item63(63, 'I');
    EXPECT_EQ(describe("%Z011102." + item63, &out, &outLen), 0);
    EXPECT_EQ(describe("%Z011102." + item63 + "I", &out, &outLen), -1);
    const std::string label63 = "%Z" + std::string(55, '0') + "011102";
    ASSERT_EQ(label63.size(), 63u);
    EXPECT_EQ(describe(label63 + ".PV", &out, &outLen), 0);
    EXPECT_EQ(describe("%Z0" + label63.substr(2) + ".PV", &out, &outLen), -1);
}

TEST_F(PioInf, DescriptionWithoutReferenceObjectFails) {
    forgetReferenceObject();
    Bytes out;
    int outLen = 0;
    EXPECT_EQ(describe("%Z011101.PV", &out, &outLen), -1);
    EXPECT_EQ(outLen, -7);
    char text[] = "%Z011101.PV";
    EXPECT_EQ(IEdalInstGetPioCnct(nullptr, nullptr, nullptr, text, nullptr, &outLen), -1);
    EXPECT_EQ(IEdalInstGetPioCnct(nullptr, nullptr, nullptr, nullptr, out.data(), &outLen), -1);
}

TEST_F(PioInf, ElementRecordAndAcm) {
    char label[] = "%Y011103";
    _ZQEElemTbl elem{};
    ASSERT_EQ(IEdalGetPioInf(&m_fcs, label, &elem), 0);
    EXPECT_STREQ(static_cast<const char*>(elem.tagName), "AO03");
    EXPECT_EQ(elem.pioKind, 229);

    char tag[] = "HI29";  // the element table answers tag names too
    unsigned int acm = 0;
    ASSERT_EQ(IEdalGetPioInfACM(&m_fcs, tag, &acm), 0);
    EXPECT_EQ(acm, 29u);
    EXPECT_EQ(m_log.setErrorCount(), 0u);
}

TEST_F(PioInf, LookupFailuresAreReportedToErrorService) {
    CZQEEdaRefFCS unbound;
    struct Case {
        CZQEEdaRefFCS* fcs;
        const char* text;
        unsigned int code;
    };
    const Case cases[] = {
        {&m_fcs, "CZQEEdaRefFCS::ElemTblSearch", 0x20000116u},
        {&unbound, "CZQEEdaRefFCS::ElemTblOpen", ZQE_ERR_REF_NOT_ATTACHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (bool acmOnly : {false, true}) {
            m_log.clear();
            char name[] = "%Z019999";
            unsigned int acm = 77;
            _ZQEElemTbl elem{};
            const int result =
                acmOnly ? IEdalGetPioInfACM(c.fcs, name, &acm) : IEdalGetPioInf(c.fcs, name, &elem);
            EXPECT_EQ(result, -1);
            EXPECT_EQ(acm, 77u);
            const std::vector<zqc::LogRecord> records = m_log.records();
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].kind, zqc::LogKind::SetError);
            EXPECT_EQ(records[0].messageId, 0x2311);
            EXPECT_EQ(records[0].source, "pioinf");
            EXPECT_GT(records[0].line, 0);
            EXPECT_EQ(records[0].code, c.code);
            EXPECT_EQ(records[0].text, c.text);
        }
    }
}

}  // namespace
