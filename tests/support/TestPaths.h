// Temporary paths of the running test: unique per process and test, since
// CTest runs the cases of one suite side by side.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// The running test's name as one path element: a parameterised test's name
// carries "/N", which would otherwise leave its parent folder behind.
inline std::string TestNameForPath() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

// `prefix` followed by the process id and the test's name, under the
// temporary directory.
inline std::filesystem::path UniqueTestPath(const std::string& prefix) {
    return std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + TestNameForPath());
}
