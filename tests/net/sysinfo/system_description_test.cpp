// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/sysinfo/system_description.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include "support/test_env.h"

namespace zn {
namespace {

// Checks the text report on the machine and its libraries. SampleMachine supplies invented facts,
// so that DescribeSystem can be compared line by line through LinesOf without regard to the real
// computer; tests change or empty single facts to see their lines change or vanish. The later
// tests describe real files, first in a temporary folder and then among the libraries of the
// running process, and the last one covers reading a whole text file.
SystemSources SampleMachine()
{
    SystemSources s;
    s.osRelease = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                  "VERSION_ID=\"12\"\nID=debian\n";
    s.kernelName = "Linux";
    s.kernelRelease = "6.1.0-18-amd64";
    s.machine = "x86_64";
    s.cpuInfo = "processor\t: 0\nmodel name\t: Example CPU @ 3.00GHz\n\n"
                "processor\t: 1\nmodel name\t: Example CPU @ 3.00GHz\n";
    s.memoryBytes = 17179869184ull + 52428800ull; // 16 GiB + 50 MiB: beyond 32 bits
    s.programVersion = "9.0.8";
    s.swissEphVersion = "2.10.03";
    s.qtVersion = "6.4.2";
    s.curlVersion = "7.88.1";
    return s;
}

// Splits at CR LF and keeps empty lines: "a\r\nb" gives "a" and "b", and a text that ends in CR LF
// gives one more, empty line. After the last piece, from is the size plus 2, which ends the loop.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find("\r\n", from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

TEST(SystemDescription, LinesFromTheGivenSources)
{
    SystemSources s = SampleMachine();
    s.screen = ScreenFacts{1920, 1080, 96, 120.5};
    s.printer = PrinterFacts{"Office", "HP LaserJet 4"};
    const std::vector<std::string> lines = LinesOf(DescribeSystem(s));
    // The fixed indexes below need at least these ten lines.
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Debian GNU/Linux 12 (bookworm) 64-bit; Linux v6.1.0-18-amd64");
    // Put together from ID and VERSION_ID of the release text.
    EXPECT_EQ(lines[1], "PlatformID: debian 12");
    // The 2 is the number of processor entries in the CPU text.
    EXPECT_EQ(lines[2], "CPU: Example CPU @ 3.00GHz x 2");
    // 16 GiB are 16384 MiB, and 50 more make 16434; a size cut to 32 bits would give 50.
    EXPECT_EQ(lines[3], "RAM: 16434.0Mb");
    EXPECT_EQ(lines[4], "Screen: 1920x1080 (96x120.5DPI)");
    EXPECT_EQ(lines[5], "Printer: Office; HP LaserJet 4");
    EXPECT_EQ(lines[6], "Zenthra: 9.0.8");
    EXPECT_EQ(lines[7], "Swiss Ephemeris: 2.10.03");
    EXPECT_EQ(lines[8], "Qt: 6.4.2");
    EXPECT_EQ(lines[9], "libcurl: 7.88.1");
    // Nothing loaded, no program folder: every companion file is absent.
    ASSERT_EQ(lines.size(), 10 + CompanionFileList().size());
    for (size_t i = 0; i < CompanionFileList().size(); ++i)
        EXPECT_EQ(lines[10 + i], CompanionFileList()[i] + ", Absent");
}

TEST(SystemDescription, UnknownFactsLeaveTheirLinesOut)
{
    SystemSources s = SampleMachine();
    // The "64-bit" after the system's name comes from x86_64, so it must disappear here.
    s.machine = "i686";
    s.memoryBytes = 0;
    s.swissEphVersion.clear();
    s.osRelease.clear();
    const std::string text = DescribeSystem(s);
    // Without release text the kernel's name takes the place of the system's name.
    EXPECT_EQ(LinesOf(text)[0], "Linux; Linux v6.1.0-18-amd64");
    EXPECT_EQ(text.find("Printer:"), std::string::npos) << "no printer, no line";
    EXPECT_EQ(text.find("Screen:"), std::string::npos);
    EXPECT_EQ(text.find("RAM:"), std::string::npos);
    EXPECT_EQ(text.find("Swiss Ephemeris:"), std::string::npos);
    // Unlike the other unknown facts, the platform line stays, with nothing after the colon.
    EXPECT_NE(text.find("\r\nPlatformID: \r\n"), std::string::npos);
}

TEST(SystemDescription, FileLinesGiveFolderDateVersionAndSize)
{
    const std::string folder = test::MakeTempFolder("companions");
    test::WriteFileBytes(folder + "libswe.so.2.10", std::string(1234, 'x'));
    // The file's own time is read back, as the clock could have moved on since the writing, and is
    // then formatted as local time like the report's.
    struct stat info {};
    ASSERT_EQ(::stat((folder + "libswe.so.2.10").c_str(), &info), 0);
    std::tm local{};
    const std::time_t when = info.st_mtime;
    localtime_r(&when, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    // The folder's name ends in a slash, which the report leaves out.
    const std::string plainFolder = folder.substr(0, folder.size() - 1);
    // The version is taken from the name after ".so." and filled up to four parts, so 2.10 becomes
    // 2.10.0.0.
    const std::string expected =
        "libswe.so.2.10, " + plainFolder + ", " + date + ", 2.10.0.0, 1234 bytes";

    std::string text;
    DescribeFileVersion("libswe.so.2.10", folder, text);
    EXPECT_EQ(text, expected);
    // text still holds the previous description, which must be replaced and not extended.
    DescribeFileVersion("libmissing.so.1", folder, text);
    EXPECT_EQ(text, "libmissing.so.1, Absent");

    SystemSources s;
    // The first path does not exist on disk, so that library is reported absent although it is
    // listed as loaded.
    s.loadedFiles = {"/nowhere/libQt6Core.so.6.4.2", folder + "libswe.so.2.10"};
    EXPECT_EQ(DescribeFileVersionIn("libswe.so", "", s), expected)
        << "a library is found by its name up to .so, whatever its version";
    EXPECT_EQ(DescribeFileVersionIn("libQt6Core.so", "", s), "libQt6Core.so, Absent");
    // The beginning of a name is no match; it must agree all the way to ".so".
    EXPECT_EQ(DescribeFileVersionIn("libsw", "", s), "libsw, Absent");
}

// The test program itself runs on libcurl: found among the loaded files.
TEST(SystemDescription, TheRunningProcessFindsItsOwnLibraries)
{
    const SystemSources s = ReadSystemSources();
    EXPECT_GT(s.memoryBytes, 0u);
    EXPECT_FALSE(s.curlVersion.empty());
    EXPECT_FALSE(s.programPath.empty());
    std::string text;
    // With no folder given, the library is looked up among the loaded files. Its version depends
    // on the machine, so just the beginning and the size are checked.
    DescribeFileVersion("libcurl.so", "", text);
    EXPECT_EQ(text.rfind("libcurl.so.", 0), 0u) << text;
    EXPECT_NE(text.find(" bytes"), std::string::npos) << text;
}

TEST(SystemDescription, WholeTextFileEndsEveryLineInCrLf)
{
    const std::string folder = test::MakeTempFolder("whole");
    // Mixes a CR LF, a bare LF and a last line without an ending, and holds the single byte E9,
    // which must come out as the UTF-8 pair C3 A9.
    test::WriteFileBytes(folder + "three.ini", "[A]\r\nKey=caf\xE9\nlast");
    std::string text = "stale";
    ReadWholeTextFile(text, folder + "three.ini");
    EXPECT_EQ(text, "[A]\r\nKey=caf\xC3\xA9\r\nlast\r\n");
    // A file that cannot be found empties the text, so the previous file's content does not
    // remain.
    ReadWholeTextFile(text, folder + "missing.ini");
    EXPECT_EQ(text, "");
}

} // namespace
} // namespace zn
