#include "tests/support/TestSupport.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/GameServices.h"

namespace hamroll::test {

std::filesystem::path AssetsDir() {
    if (const char* dir = std::getenv("HAMROLL_ASSETS"); dir && *dir) return dir;
    return std::filesystem::current_path() / "assets";
}

ProgramRun RunProgram(const std::string& commandLine) {
    const std::string command = commandLine + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TempDir::TempDir() {
    static std::mt19937_64 rng{std::random_device{}()};
    auto base = std::filesystem::temp_directory_path();
    do {
        path_ = base / ("hamroll-test-" + std::to_string(rng()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& content) const {
    auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
    return file;
}

void RuntimeTest::SetUp() {
    Runtime::Reset();
    Resources::SetRoot(AssetsDir());
    Application::SetPersistentDataPath(data_.path());
    // Fresh service accounts over this test's data folder.
    GameServices::SetClient(nullptr);
    Analytics::SetClient(nullptr);
    Application::SetHeadless(true);
    Application::ClearQuit();
    Random::Seed(12345);
}

void RuntimeTest::TearDown() { Runtime::Reset(); }

}  // namespace hamroll::test
