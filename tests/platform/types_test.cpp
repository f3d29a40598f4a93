// CString, CUIntArray and CObject: the behaviour callers build on.
#include <zqplatform/cobject.h>
#include <zqplatform/cstring.h>
#include <zqplatform/cuintarray.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CString, FormatGrowsPastAnyFirstGuess) {
    CString s;
    s.Format("%s:%04d-%X", "ERR", 42, 0x2311u);
    EXPECT_EQ(s, "ERR:0042-2311");
    std::string big(5000, 'x');
    s.Format("<%s>", big.c_str());
    EXPECT_EQ(s.GetLength(), 5002);
    EXPECT_EQ(s.GetAt(5001), '>');
    s.Format("%s%s", s.GetString(), "!");  // its own text as an argument
    EXPECT_EQ(s.GetLength(), 5003);
}

TEST(CString, ComparesAndConcatenates) {
    CString a("abc");
    EXPECT_EQ(a.Compare("abc"), 0);
    EXPECT_LT(a.Compare("abd"), 0);
    EXPECT_GT(a.Compare("ab"), 0);
    EXPECT_GT(CString("\x83").Compare("a"), 0) << "bytes compare unsigned";
    EXPECT_TRUE(a == "abc" && "abc" == a && a != "ab");
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_EQ(a + "d" + CString("e"), "abcde");
    EXPECT_EQ(CString(nullptr), "");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString("ab", 10), "ab") << "a length past the NUL stops at the NUL";
    EXPECT_EQ(a.GetAt(3), '\0');
    EXPECT_EQ(a.GetAt(-1), '\0');
    a += nullptr;
    a += 'x';
    EXPECT_EQ(a, "abcx");
}

std::vector<unsigned int> values(const CUIntArray& a) {
    std::vector<unsigned int> out;
    for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i]);
    return out;
}

TEST(CUIntArray, InsertsAndRemoves) {
    CUIntArray a;
    for (unsigned int v : {1u, 2u, 3u, 4u}) EXPECT_EQ(a.Add(v), static_cast<int>(v) - 1);
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(values(a), (std::vector<unsigned int>{1, 9, 9, 2, 3, 4}));
    a.RemoveAt(2, 3);
    EXPECT_EQ(values(a), (std::vector<unsigned int>{1, 9, 4}));
    a.InsertAt(3, 7);
    EXPECT_EQ(values(a), (std::vector<unsigned int>{1, 9, 4, 7}));
    a.RemoveAt(0);
    EXPECT_EQ(values(a), (std::vector<unsigned int>{9, 4, 7}));
    EXPECT_EQ(a.GetUpperBound(), 2);
}

TEST(CUIntArray, OutOfRangeIndexesStayInside) {
    CUIntArray a;
    a.Add(5);
    a.Add(6);
    a.RemoveAt(1, 10);  // count clamped
    EXPECT_EQ(values(a), (std::vector<unsigned int>{5}));
    a.RemoveAt(3);
    a.RemoveAt(-1);
    a.InsertAt(-2, 1);
    a.SetAt(4, 1);
    EXPECT_EQ(values(a), (std::vector<unsigned int>{5}));
    EXPECT_EQ(a.GetAt(7), 0u);
    a.ElementAt(9) = 3;  // scratch element: lost
    EXPECT_EQ(a.GetSize(), 1);
    a.InsertAt(3, 8);  // past the end: zeros first
    EXPECT_EQ(values(a), (std::vector<unsigned int>{5, 0, 0, 8}));
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(CObject, RuntimeClassIsCObject) {
    CUIntArray a;
    const CObject& o = a;
    ASSERT_NE(o.GetRuntimeClass(), nullptr);
    EXPECT_STREQ(o.GetRuntimeClass()->className, "CObject");
}

}  // namespace
