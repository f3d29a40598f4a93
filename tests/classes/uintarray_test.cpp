// The ordered unsigned array.
#include "zqektgen/classes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks ordered insertion, deletion by value, appending and index access by comparing the whole
// content after each step. This helper copies the array out, and fill appends with Add, which
// keeps the given order, so a starting state never depends on Insert.
std::vector<unsigned int> contents(const CZQEEdaUIntArray& a) {
    std::vector<unsigned int> v;
    for (int i = 0; i < a.GetSize(); ++i) v.push_back(a.GetAt(i));
    return v;
}

void fill(CZQEEdaUIntArray& a, const std::vector<unsigned int>& values) {
    for (unsigned int v : values) a.Add(v);
}

struct InsertCase {
    std::vector<unsigned int> before;
    unsigned int value;
    // Not simply the position: a value added at the end returns its index (9 into {1, 3, 5} gives
    // 3), while 0 put at the front of the same array returns 1.
    int result;
    std::vector<unsigned int> after;
};

class UIntArrayInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(UIntArrayInsert, KeepsOrderAndAnswers) {
    const InsertCase& c = GetParam();
    CZQEEdaUIntArray a;
    fill(a, c.before);
    EXPECT_EQ(a.Insert(c.value), c.result);
    EXPECT_EQ(contents(a), c.after);
}

// The last case needs an unsigned comparison; as signed numbers both large values would sort
// before 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIntArrayInsert,
    ::testing::Values(InsertCase{{}, 3, 0, {3}}, InsertCase{{5}, 3, 1, {3, 5}},
                      InsertCase{{5}, 7, 1, {5, 7}}, InsertCase{{5}, 5, 1, {5, 5}},
                      InsertCase{{1, 3, 5}, 9, 3, {1, 3, 5, 9}},
                      InsertCase{{1, 3, 5}, 0, 1, {0, 1, 3, 5}},
                      InsertCase{{1, 3, 3, 5}, 3, 1, {1, 3, 3, 3, 5}},
                      InsertCase{{1, 0xFFFFFFFFu}, 0x80000000u, 1, {1, 0x80000000u, 0xFFFFFFFFu}}));

TEST(UIntArray, InsertSortsAnySequence) {
    CZQEEdaUIntArray a;
    for (unsigned int v : {9u, 1u, 7u, 7u, 0u, 12u, 3u, 1u}) a.Insert(v);
    EXPECT_EQ(contents(a), (std::vector<unsigned int>{0, 1, 1, 3, 7, 7, 9, 12}));
}

TEST(UIntArray, DeleteRemovesOnlyTheFirstEqual) {
    CZQEEdaUIntArray a;
    // Left unsorted on purpose: Delete must search by equality and cannot rely on order.
    fill(a, {3, 5, 3, 8});
    EXPECT_EQ(a.Delete(4), 0);
    EXPECT_EQ(contents(a), (std::vector<unsigned int>{3, 5, 3, 8}));
    EXPECT_EQ(a.Delete(3), 1);
    EXPECT_EQ(contents(a), (std::vector<unsigned int>{5, 3, 8}));
    EXPECT_EQ(a.Delete(3), 1);
    EXPECT_EQ(a.Delete(3), 0);
    EXPECT_EQ(contents(a), (std::vector<unsigned int>{5, 8}));

    CZQEEdaUIntArray empty;
    EXPECT_EQ(empty.Delete(0), 0);
}

TEST(UIntArray, AddIndexAccessAndRemove) {
    CZQEEdaUIntArray a;
    EXPECT_EQ(a.Add(10), 0);
    EXPECT_EQ(a.Add(20), 1);
    EXPECT_EQ(a.Add(30), 2);
    EXPECT_EQ(a.Add(40), 3);
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[2], 30u);
    EXPECT_EQ(a.GetAt(3), 40u);
    // Takes a start index and a count, so 20 and 30 go.
    a.RemoveAt(1, 2);
    EXPECT_EQ(contents(a), (std::vector<unsigned int>{10, 40}));
}

}  // namespace
