// The texts of the analysis's numbers: every result, kind and class the
// entry points can give has one of its own, and anything else an "unknown"
// text, never null.
#include "cnct/request.h"

#include <zqektgen/cnct.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace zqektgen::cnct;

std::string unknownOf(int what) { return ZqCnctMeaning(what, 9999); }

TEST(Meaning, EveryGivenNumberHasATextOfItsOwn) {
    struct Range {
        int what;
        std::set<int> values;
    } ranges[] = {
        {ZQ_CNCT_RESULT, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {ZQ_CNCT_KIND,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 25}},
        {ZQ_CNCT_CLASS, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {ZQ_CNCT_CASE, {kCaseItem, kCaseTerm, kCaseSubItem}},
    };
    for (const Range& r : ranges) {
        std::set<std::string> texts;
        for (int v : r.values) {
            const char* text = ZqCnctMeaning(r.what, v);
            ASSERT_NE(text, nullptr);
            EXPECT_NE(text, unknownOf(r.what)) << r.what << " " << v;
            texts.insert(text);
        }
        EXPECT_EQ(texts.size(), r.values.size()) << "texts shared within " << r.what;
    }
}

TEST(Meaning, NumbersNeverGivenAreUnknown) {
    const struct {
        int what, value;
    } cases[] = {{ZQ_CNCT_RESULT, 11},
                 {ZQ_CNCT_RESULT, -2},
                 {ZQ_CNCT_KIND, 16},
                 {ZQ_CNCT_KIND, 24},
                 {ZQ_CNCT_KIND, 26},
                 {ZQ_CNCT_CLASS, 16},
                 {ZQ_CNCT_CASE, 0},
                 {ZQ_CNCT_CASE, 4},
                 {-1, 0},
                 {4, 0}};
    for (const auto& c : cases) {
        const char* text = ZqCnctMeaning(c.what, c.value);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text).rfind("unknown", 0), 0u)
            << c.what << " " << c.value << ": " << text;
    }
}

}  // namespace
