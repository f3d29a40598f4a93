// A description's text: a regular file mapped with zero padding after it,
// a file that shrinks while mapped reading as zeros instead of stopping
// the program, a pipe read whole.
#include "description/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DescriptionTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zqtext-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& text) {
        const std::string path = (dir / "d.json").string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Every byte through a volatile read, so that each page is touched.
    static std::string bytes(const zqdesc::Text& t, size_t n) {
        std::string out(n, '\0');
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<const volatile char*>(t.data)[i];
        return out;
    }
    fs::path dir;
};

TEST_F(DescriptionTextTest, AFileIsReadWithZeroPaddingAfterIt) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Ending just short of a page, so that the padding runs into the next.
    for (size_t size : {size_t{1}, page - 10, 3 * page}) {
        SCOPED_TRACE(size);
        std::string text(size, 'x');
        text.front() = '{';
        zqdesc::DescriptionText d;
        std::string why;
        ASSERT_TRUE(d.load(write(text), &why)) << why;
        const zqdesc::Text t = d.text();
        ASSERT_EQ(t.length, size);
        ASSERT_GE(t.readable, size + zqdesc::kPadding);
        EXPECT_EQ(bytes(t, size), text);
        EXPECT_EQ(bytes(t, t.readable).substr(size), std::string(t.readable - size, '\0'));
        EXPECT_FALSE(d.cutShort());
    }
}

TEST_F(DescriptionTextTest, AFileCutShortWhileMappedReadsAsZeros) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const std::string path = write(std::string(4 * page, 'y'));
    zqdesc::DescriptionText d;
    std::string why;
    ASSERT_TRUE(d.load(path, &why)) << why;
    const zqdesc::Text t = d.text();
    EXPECT_EQ(bytes(t, page), std::string(page, 'y'));
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(page)), 0);
    const std::string after = bytes(t, t.length);
    EXPECT_EQ(after.substr(0, page), std::string(page, 'y'));
    EXPECT_EQ(after.substr(page), std::string(3 * page, '\0'));
    EXPECT_TRUE(d.cutShort());
}

TEST_F(DescriptionTextTest, APipeIsReadWhole) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string text = "{\"project\": \"P\"}";
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fds[1]);
    zqdesc::DescriptionText d;
    std::string why;
    ASSERT_TRUE(d.load("/dev/fd/" + std::to_string(fds[0]), &why)) << why;
    close(fds[0]);
    const zqdesc::Text t = d.text();
    EXPECT_EQ(std::string(t.data, t.length), text);
    EXPECT_EQ(t.readable, text.size() + zqdesc::kPadding);
    EXPECT_FALSE(d.cutShort());
}

}  // namespace
