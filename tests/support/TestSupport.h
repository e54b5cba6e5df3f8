#pragma once
// Test harness: a fresh runtime, a temporary data folder, and the real assets folder.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace hamroll::test {

// The repository's assets folder (HAMROLL_ASSETS, set by CTest).
std::filesystem::path AssetsDir();

// A temporary folder removed at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes a file (creating folders) and returns its path.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// Runs a shell command line, stderr joined to stdout; exitCode is -1 when it did not exit
// normally (a crash).
struct ProgramRun {
    int exitCode = -1;
    std::string out;
};
ProgramRun RunProgram(const std::string& commandLine);

// Base fixture: resets the runtime and points resources at the real assets, the persistent
// data folder at a temporary one, and seeds the random source.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TempDir data_;
};

}  // namespace hamroll::test
