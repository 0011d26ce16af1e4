// SPDX-License-Identifier: AGPL-3.0-or-later
#include "support/test_env.h"

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace zn::test {

namespace {
// Gives a test process its own folder tree, moves HOME, the XDG folders and TMPDIR into it, and
// offers helpers for temporary folders and file bytes. The root path is shared state:
// SetUpPrivateEnvironment fills it and the other environment and temporary folder functions build
// their paths from it, so setup has to run first.
std::string g_root;
std::atomic<int> g_counter{0};

void SetEnv(const char* name, const std::string& value)
{
    ::setenv(name, value.c_str(), 1);
}
} // namespace

void SetUpPrivateEnvironment()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zn-test-XXXXXX").string();
    // mkdtemp writes the unique name over the six X in place, so it needs the string's writable
    // buffer.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a private test folder");
    g_root = pattern + "/";
    for (const char* sub : {"home", "home/Documents", "config", "data", "cache", "runtime", "tmp"})
        std::filesystem::create_directories(g_root + sub);
    // The XDG runtime folder has to be accessible to its owner alone.
    std::filesystem::permissions(g_root + "runtime", std::filesystem::perms::owner_all);
    RestorePrivateEnvironment();
    // Honour LC_ALL from the environment, as the program does, so a run under
    // a German locale proves that file numbers ignore the locale.
    std::setlocale(LC_ALL, "");
}

void RestorePrivateEnvironment()
{
    SetEnv("HOME", g_root + "home");
    SetEnv("XDG_CONFIG_HOME", g_root + "config");
    SetEnv("XDG_DATA_HOME", g_root + "data");
    SetEnv("XDG_CACHE_HOME", g_root + "cache");
    SetEnv("XDG_RUNTIME_DIR", g_root + "runtime");
    SetEnv("XDG_DOCUMENTS_DIR", g_root + "home/Documents");
    SetEnv("TMPDIR", g_root + "tmp");
}

void TearDownPrivateEnvironment()
{
    if (g_root.empty() || std::getenv("ZN_KEEP_TEST_HOME"))
        return;
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
}

const std::string& PrivateRoot()
{
    return g_root;
}

std::string MakeTempFolder(const std::string& hint)
{
    // The rising counter keeps folders with the same hint apart, such as home1 and home2.
    std::string path = g_root + "tmp/" + hint + std::to_string(++g_counter) + "/";
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

std::string ReadFileBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FixturePath(const std::string& relative)
{
    return std::string(ZN_FIXTURES_DIR) + relative;
}

} // namespace zn::test
