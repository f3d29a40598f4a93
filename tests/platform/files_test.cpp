// CFile, the file handles and libzqecommon's file services on real files.
#include <zqplatform/cfile.h>
#include <zqplatform/winfile.h>

#include "temp_dir.h"
#include <zqccommon/zqcodes.h>
#include <zqecommon/zqecommon.h>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

class FileServices : public ::testing::Test {
protected:
    std::string path(const char* name) const { return m_scratch.file(name); }
    std::string write(const char* name, const std::string& bytes) const {
        zqtest::writeFile(path(name), bytes);
        return path(name);
    }
    static std::string read(const std::string& p) { return zqtest::readFile(p); }

    zqtest::TempDir m_scratch{"zqplatform"};
};

// The length is given because the text holds a NUL, at which a string built from the bare literal
// would end after 9 bytes. The CR LF pair would expose any newline translation, and the byte above
// 0x7F any conversion of characters.
const std::string kBytes = std::string("line 1;\r\n\0\x83\x5C;\n", 13);

TEST_F(FileServices, CFileReadsAWholeFile) {
    std::string p = write("data.txt", kBytes);
    CFile f;
    ASSERT_TRUE(f.Open(p.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone));
    EXPECT_EQ(f.GetLength(), kBytes.size());
    std::string buffer(64, '\0');
    EXPECT_EQ(f.Read(&buffer[0], 64), kBytes.size());
    EXPECT_EQ(buffer.substr(0, kBytes.size()), kBytes);
    EXPECT_EQ(f.Read(&buffer[0], 64), 0u) << "at the end";
    EXPECT_EQ(f.Write("x", 1), 0u) << "opened read-only";
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST_F(FileServices, CFileRefusesMissingFilesAndFolders) {
    CFile f;
    EXPECT_FALSE(f.Open(path("missing").c_str(), CFile::modeRead));
    EXPECT_FALSE(f.Open(m_scratch.path().c_str(), CFile::modeRead));
    EXPECT_FALSE(f.Open(nullptr, CFile::modeRead));
    EXPECT_EQ(f.Read(nullptr, 4), 0u);
}

TEST_F(FileServices, HandlesReadSizeAndClose) {
    std::string p = write("data.txt", kBytes);
    ZQHANDLE h = nullptr;
    ASSERT_EQ(ZQEEngCreateFile(p.c_str(), ZQ_GENERIC_READ, ZQ_FILE_SHARE_READ, ZQ_OPEN_EXISTING,
                               ZQ_FILE_FLAG_SEQUENTIAL_SCAN, nullptr, &h, 1),
              ZQE_OK);
    unsigned int high = 7;
    EXPECT_EQ(zqGetFileSize(h, &high), kBytes.size());
    EXPECT_EQ(high, 0u);
    char buffer[64];
    unsigned int got = 0;
    EXPECT_TRUE(zqReadFile(h, buffer, sizeof buffer, &got));
    EXPECT_EQ(std::string(buffer, got), kBytes);
    EXPECT_TRUE(zqReadFile(h, buffer, sizeof buffer, &got));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(ZQEEngCloseFile(h, 1), ZQE_OK);

    EXPECT_EQ(ZQEEngCloseFile(ZQ_INVALID_HANDLE_VALUE, 1), ZQE_ERR_NO_ARGUMENT);
    EXPECT_EQ(zqGetFileSize(ZQ_INVALID_HANDLE_VALUE, nullptr), ZQ_INVALID_FILE_SIZE);
    EXPECT_FALSE(zqReadFile(nullptr, buffer, 1, &got));
}

TEST_F(FileServices, CreateFileFailures) {
    ZQHANDLE h = nullptr;
    EXPECT_EQ(ZQEEngCreateFile(path("missing").c_str(), ZQ_GENERIC_READ, ZQ_FILE_SHARE_READ,
                               ZQ_OPEN_EXISTING, 0, nullptr, &h, 1),
              ZQE_ERR_FILE_OPEN);
    EXPECT_EQ(h, ZQ_INVALID_HANDLE_VALUE);
    EXPECT_EQ(ZQEEngCreateFile(m_scratch.path().c_str(), ZQ_GENERIC_READ, 0, ZQ_OPEN_EXISTING, 0,
                               nullptr, &h, 1),
              ZQE_ERR_FILE_OPEN);
    EXPECT_EQ(ZQEEngCreateFile(nullptr, ZQ_GENERIC_READ, 0, ZQ_OPEN_EXISTING, 0, nullptr, &h, 1),
              ZQE_ERR_NO_ARGUMENT);

    // The dispositions map to creation rules.
    std::string p = path("new.bin");
    EXPECT_EQ(zqCreateFile(p.c_str(), ZQ_GENERIC_WRITE, 0, ZQ_OPEN_EXISTING, 0),
              ZQ_INVALID_HANDLE_VALUE);
    h = zqCreateFile(p.c_str(), ZQ_GENERIC_WRITE, 0, ZQ_CREATE_NEW, 0);
    ASSERT_NE(h, ZQ_INVALID_HANDLE_VALUE);
    zqCloseHandle(h);
    EXPECT_EQ(zqCreateFile(p.c_str(), ZQ_GENERIC_WRITE, 0, ZQ_CREATE_NEW, 0),
              ZQ_INVALID_HANDLE_VALUE);
    EXPECT_EQ(zqCreateFile(p.c_str(), ZQ_GENERIC_READ, 0, 99, 0), ZQ_INVALID_HANDLE_VALUE);
}

TEST_F(FileServices, CopyFileHonoursFailIfExists) {
    std::string src = write("src.txt", kBytes);
    std::string dst = path("dst.txt");
    EXPECT_EQ(ZQEEngCopyFile(src.c_str(), dst.c_str(), 0, 1), ZQE_OK);
    EXPECT_EQ(read(dst), kBytes);

    write("dst.txt", "old");
    EXPECT_EQ(ZQEEngCopyFile(src.c_str(), dst.c_str(), 1, 1), ZQE_ERR_FILE_OPEN);
    EXPECT_EQ(read(dst), "old") << "an existing destination is left alone";
    EXPECT_EQ(ZQEEngCopyFile(src.c_str(), dst.c_str(), 0, 1), ZQE_OK);
    EXPECT_EQ(read(dst), kBytes) << "replaced without failIfExists";

    EXPECT_EQ(ZQEEngCopyFile(path("missing").c_str(), path("out").c_str(), 0, 1),
              ZQE_ERR_FILE_OPEN);
    EXPECT_NE(access(path("out").c_str(), F_OK), 0);
    EXPECT_EQ(ZQEEngCopyFile(src.c_str(), src.c_str(), 0, 1), ZQE_ERR_FILE_OPEN);
    EXPECT_EQ(read(src), kBytes) << "copying onto itself must not truncate the source";
    EXPECT_EQ(ZQEEngCopyFile(src.c_str(), path("no/such/dir").c_str(), 0, 1), ZQE_ERR_FILE_OPEN);
    EXPECT_EQ(ZQEEngCopyFile(nullptr, dst.c_str(), 0, 1), ZQE_ERR_NO_ARGUMENT);
}

}  // namespace
