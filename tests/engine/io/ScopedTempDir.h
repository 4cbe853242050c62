/*
 * Gives a running test an empty folder of its own for the lifetime of one object, with static
 * helpers that write and read whole files in binary mode.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {

// A fresh folder under the test's temp folder, named after the running test, removed after.
class ScopedTempDir {
public:
    ScopedTempDir() {
        // Null outside a running test, so the object has to be made within one, not as a global.
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Parameterised tests have slashes in their names, which would turn into nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        path = std::filesystem::path(testing::TempDir()) /
               ("chamber-" + name + "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScopedTempDir() {
        // The error_code overload does not throw, which in a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ostringstream text;
        // A file that cannot be opened reads as an empty string, just like an empty file.
        text << std::ifstream(file, std::ios::binary).rdbuf();
        return text.str();
    }

private:
    std::filesystem::path path;
};

}  // namespace engine
