// The file map's address arithmetic over a real view of a file, and the
// tag-file manager's size.
#include "temp_dir.h"
#include "zqektgen/classes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using zqtest::TempDir;
using zqtest::writeFile;

// Maps a small file and checks that offsets and view addresses convert into each other, then that
// failed loads leave nothing behind. Offsets travel as void pointers, so this helper casts a plain
// number to one, and results are compared with the base address of the view.
void* asOffset(uintptr_t n) { return reinterpret_cast<void*>(n); }

TEST(FileMap, OffsetsTurnIntoViewAddressesAndBack) {
    TempDir dir;
    const std::string path = dir.file("map.bin");
    // Each byte is the digit of its own offset, so reading at offset 7 must give '7'.
    writeFile(path, "0123456789");

    CZQEEdaFileMap map;
    ASSERT_EQ(map.MapFile(path.c_str()), 0u);
    auto* base = static_cast<char*>(map.GetMapAddress());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(map.GetFileSize(), 10u);
    EXPECT_STREQ(map.GetFileName(), path.c_str());
    // The commit address lies one past the last mapped byte.
    EXPECT_EQ(map.GetMapCommitAddress(), base + 10);

    EXPECT_EQ(*static_cast<char*>(map.ConvMapAddr(asOffset(7))), '7');
    EXPECT_EQ(map.ConvMapAddr2(asOffset(3)), base + 3);
    EXPECT_EQ(map.ConvFileAddr(base + 9), asOffset(9));
    EXPECT_EQ(map.ConvFileAddr(map.ConvMapAddr(asOffset(5))), asOffset(5));

    // Null stays null except in the second form, which gives the offset itself.
    EXPECT_EQ(map.ConvMapAddr(nullptr), nullptr);
    EXPECT_EQ(map.ConvMapAddr2(nullptr), base);
    EXPECT_EQ(map.ConvFileAddr(nullptr), nullptr);
}

TEST(FileMap, UnmappableFilesLeaveNoView) {
    TempDir dir;
    const std::string empty = dir.file("empty.bin");
    writeFile(empty, "");

    CZQEEdaFileMap map;
    EXPECT_EQ(map.MapFile(dir.file("missing.bin").c_str()), ZQE_ERR_FILE_OPEN);
    EXPECT_EQ(map.MapFile(empty.c_str()), ZQE_ERR_FILE_READ);
    EXPECT_EQ(map.GetMapAddress(), nullptr);
    EXPECT_EQ(map.GetFileSize(), 0u);
    // Without a view the base counts as 0, so offset 4 comes back as 4.
    EXPECT_EQ(map.ConvMapAddr2(asOffset(4)), asOffset(4));
}

TEST(OdtTagFileMng, SizeIsTheBytesLoaded) {
    TempDir dir;
    const std::string path = dir.file("tags.bin");
    // The length is needed because of the embedded zero; without it the string would end after
    // "TAG".
    writeFile(path, std::string("TAG\0ONE;", 8));

    CZQEEdaOdtTagFileMng tags;
    EXPECT_EQ(tags.GetSize(), 0u);
    ASSERT_EQ(tags.Load(path.c_str()), 0u);
    EXPECT_EQ(tags.GetSize(), 8u);
    EXPECT_EQ(tags.Load(dir.file("missing.bin").c_str()), ZQE_ERR_FILE_OPEN);
    // The failed load also drops the 8 bytes of the earlier one.
    EXPECT_EQ(tags.GetSize(), 0u);
}

}  // namespace
