// A path object on project "P1" under a fixed absolute projects root. The path
// service only composes paths, so the root need not exist.
#pragma once
#include <zqeeda/zqeeda_path.h>

#include <zqeeda/settings.h>

#include <gtest/gtest.h>

namespace zqtest {

constexpr const char* kRoot = "/data/zqprojects";
constexpr const char* kTop = "/data/zqprojects/P1";

class ProjectPaths : public ::testing::Test {
protected:
    void SetUp() override {
        zqeeda::setProjectsRoot(kRoot);
        ASSERT_EQ(paths.InitProject("P1"), 0u);
    }
    void TearDown() override { zqeeda::setProjectsRoot(nullptr); }

    CZQEFilePath paths;
};

}  // namespace zqtest
