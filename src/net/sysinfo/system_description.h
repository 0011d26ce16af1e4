// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zn {

// The description of the computer that the support e-mail carries, built
// from facts gathered once: what the operating system files and calls say,
// and what the window system adds (screen, default printer, toolkit).

struct ScreenFacts {
    int width = 0, height = 0; // pixels
    double dpiX = 0, dpiY = 0; // dots per inch
};

struct PrinterFacts {
    std::string name, driver; // the driver: make and model as the print system names it
};

struct SystemSources {
    std::string osRelease;                          // the text of /etc/os-release
    std::string kernelName, kernelRelease, machine; // uname
    std::string cpuInfo;                            // the text of /proc/cpuinfo
    std::uint64_t memoryBytes = 0;                  // physical memory; 0 when unknown
    std::optional<ScreenFacts> screen;
    std::optional<PrinterFacts> printer; // none: no default printer
    std::string programVersion, swissEphVersion, qtVersion, curlVersion;
    std::string programPath;              // our executable
    std::vector<std::string> loadedFiles; // files mapped into this process
};

// What the operating system says, without the window system's part.
SystemSources ReadSystemSources();

// Our executable and the libraries it runs on, in the order listed. A
// library is named by its file name up to ".so" and matches any version.
const std::vector<std::string>& CompanionFileList();

// Distribution name (" 64-bit" on a 64-bit machine) + "; " + kernel and
// release: "Debian GNU/Linux 12 (bookworm) 64-bit; Linux v6.1.0-18-amd64".
std::string DescribeWindowsVersion(const SystemSources& sources);

// "name, folder, date, version, size bytes" of a file, or "name, Absent".
// With a folder, the file of that name in it. Without one, the executable
// or library of that name this process runs (the file's full name shown),
// else the file in the program's own folder.
void DescribeFileVersion(const std::string& name, const std::string& folder, std::string& text);
// The same looking in the given files when no folder is given.
std::string DescribeFileVersionIn(const std::string& name, const std::string& folder,
                                  const SystemSources& sources);

// The lines, CR LF between them: the system, its identity, CPU, memory,
// screen and printer (each left out when unknown), our own and our
// libraries' versions, then one line per companion file.
std::string DescribeSystem(const SystemSources& sources);

// A text file as one text, each line followed by CR LF, the program's
// Windows-1252 text as UTF-8; empty when it cannot be read. An empty path is
// the main settings file.
void ReadWholeTextFile(std::string& text, const std::string& path);

} // namespace zn
