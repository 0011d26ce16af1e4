// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/sysinfo/system_description.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "platform/build_info.h"
#include "platform/codepage.h"
#include "platform/helper_libs.h"
#include "platform/paths.h"

namespace zn {

namespace {

// Gathers facts about the computer into a SystemSources and turns them into the text of a report.
// ReadSystemSources fills in what the operating system tells; it sets neither screen and printer
// nor the Swiss Ephemeris and Qt versions, so its caller adds those before DescribeSystem formats
// the whole. File lines are not pure formatting: they look at the disk while the text is being
// built. A source that cannot be read stays empty, and the formatting code then falls back, leaves
// the line out or writes "Absent". ReadWholeTextFile stands apart and uses none of these facts.
std::string WholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Reads to the end of the stream instead of asking for the size first: files under /proc
    // report size 0. A file that cannot be opened gives an empty text.
    text << in.rdbuf();
    return text.str();
}

// The value of KEY= in os-release text, its quotes removed.
std::string OsReleaseValue(const std::string& text, const std::string& key)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Matching at position 0 keeps NAME from finding "PRETTY_NAME=", and the "=" keeps ID from
        // finding "ID_LIKE=". The first matching line wins.
        if (line.rfind(key + "=", 0) != 0)
            continue;
        std::string value = line.substr(key.size() + 1);
        // The length test keeps a value that is one lone quote from counting as its own closing
        // quote.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

// Strips spaces and tabs only; CpuText needs it because /proc/cpuinfo pads its keys with tabs:
// "model name\t" becomes "model name". Once a first character is found, a last one exists too, so
// the length cannot go wrong.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The processor's name and how many logical processors there are.
std::string CpuText(const std::string& cpuInfo)
{
    std::istringstream lines(cpuInfo);
    std::string model, fallback;
    int processors = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = Trimmed(line.substr(0, colon));
        const std::string value = Trimmed(line.substr(colon + 1));
        // Each logical processor has its own "processor" line, while the model name repeats in
        // every block, so only the first name is kept. The other keys serve architectures that
        // give no "model name".
        if (key == "processor")
            ++processors;
        else if (key == "model name" && model.empty())
            model = value;
        else if ((key == "Hardware" || key == "cpu model" || key == "cpu") && fallback.empty())
            fallback = value;
    }
    if (model.empty())
        model = fallback;
    // A single processor gets no count. With model "M", 8 processors give "M x 8"; with no name at
    // all, just "x 8".
    if (processors > 1)
        model += (model.empty() ? "" : " ") + std::string("x ") + std::to_string(processors);
    return model;
}

// Goes by the machine name of uname: x86_64, aarch64 and ppc64le contain "64", while s390x is
// 64-bit without saying so.
bool SixtyFourBit(const std::string& machine)
{
    return machine.find("64") != std::string::npos || machine == "s390x";
}

// The classic locale keeps the decimal point a point whatever the global locale is. Stream
// formatting drops trailing zeros: 96.0 gives "96", 96.5 gives "96.5".
std::string PlainNumber(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// The modification time in the computer's local time zone. The text has 19 characters for a
// four-digit year, well inside the buffer.
std::string FileDateText(const struct stat& info)
{
    std::tm local{};
    const std::time_t when = info.st_mtime;
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A shared library's version from its full name (libQt6Core.so.6.4.2 ->
// 6.4.2.0); our own executable's from the build, in GetFileVersion's
// order (major, minor, build, revision).
std::string VersionText(const std::string& path, const std::string& fileName)
{
    std::int32_t v[4] = {0, 0, 0, 0};
    if (!GetFileVersion(path, v[0], v[1], v[2], v[3])) {
        // Only a name with something after ".so." carries a version; a plain "libswe.so" leaves
        // the numbers as they are. Parts beyond the fourth are ignored, and a part that does not
        // start with a number counts as 0.
        const auto so = fileName.find(".so.");
        if (so != std::string::npos) {
            std::istringstream parts(fileName.substr(so + 4));
            std::string part;
            for (int i = 0; i < 4 && std::getline(parts, part, '.'); ++i)
                v[i] = std::atoi(part.c_str());
        }
    }
    return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
           std::to_string(v[3]);
}

// The added dot lets "libgif.so" match "libgif.so.7" but not "libgif.so7".
bool NamesLibrary(const std::string& fileName, const std::string& name)
{
    return fileName == name || fileName.rfind(name + ".", 0) == 0;
}

std::vector<std::string> MappedFiles()
{
    std::vector<std::string> files;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // The path is the last column of a maps line and the first to hold a slash; anonymous
        // memory has none and is skipped.
        const auto slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        std::string path = line.substr(slash);
        // A library is mapped in several segments, normally on neighbouring lines. Only such
        // neighbours are merged, so a path can still occur twice; the lookup takes the first
        // match, so that does no harm.
        if (files.empty() || files.back() != path)
            files.push_back(std::move(path));
    }
    return files;
}

std::string Described(const std::string& path, const std::string& name)
{
    // stat follows symbolic links, so date and size are those of the target while the name and
    // folder shown are those of the path given.
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return name + ", Absent";
    const std::string fileName = FileNameOf(path);
    return fileName + ", " + FolderOf(path) + ", " + FileDateText(info) + ", " +
           VersionText(path, fileName) + ", " + std::to_string(info.st_size) + " bytes";
}

} // namespace

SystemSources ReadSystemSources()
{
    SystemSources s;
    s.osRelease = WholeFile("/etc/os-release");
    if (s.osRelease.empty())
        s.osRelease = WholeFile("/usr/lib/os-release");
    struct utsname names {};
    if (::uname(&names) == 0) {
        s.kernelName = names.sysname;
        s.kernelRelease = names.release;
        s.machine = names.machine;
    }
    s.cpuInfo = WholeFile("/proc/cpuinfo");
    // Pages times page size in 64 bits: machines have more than 4 GiB.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        s.memoryBytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    s.programVersion = BuiltVersionText();
    if (const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW))
        s.curlVersion = curl->version;
    // With the error code the call reports a failure without throwing; programPath then stays
    // empty.
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        s.programPath = exe.string();
    s.loadedFiles = MappedFiles();
    return s;
}

const std::vector<std::string>& CompanionFileList()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. DescribeSystem writes its lines in this order.
    static const std::vector<std::string> files = {
        "zenthra",          "libswe.so",
        "liberfa.so",       "libcurl.so",
        "libzip.so",        "libgif.so",
        "libQt6Core.so",    "libQt6Gui.so",
        "libQt6Widgets.so", "libQt6PrintSupport.so",
        "libQt6Svg.so",
    };
    return files;
}

std::string DescribeWindowsVersion(const SystemSources& sources)
{
    // Falls back step by step: PRETTY_NAME, NAME, the kernel's name, then plain "Linux", so the
    // text never starts empty.
    std::string name = OsReleaseValue(sources.osRelease, "PRETTY_NAME");
    if (name.empty())
        name = OsReleaseValue(sources.osRelease, "NAME");
    if (name.empty())
        name = sources.kernelName.empty() ? "Linux" : sources.kernelName;
    if (SixtyFourBit(sources.machine))
        name += " 64-bit";
    const std::string kernel = sources.kernelName.empty() ? "Linux" : sources.kernelName;
    return name + "; " + kernel + " v" + sources.kernelRelease;
}

std::string DescribeFileVersionIn(const std::string& name, const std::string& folder,
                                  const SystemSources& sources)
{
    if (!folder.empty())
        return Described(JoinPath(folder, name), name);
    // The executable is compared by its exact name before the mapped files are searched.
    if (!sources.programPath.empty() && FileNameOf(sources.programPath) == name)
        return Described(sources.programPath, name);
    for (const std::string& path : sources.loadedFiles)
        if (NamesLibrary(FileNameOf(path), name))
            return Described(path, name);
    // Reached when the file is not loaded. Without a program folder the empty path makes Described
    // answer "name, Absent".
    const std::string programFolder = FolderOf(sources.programPath);
    return Described(programFolder.empty() ? std::string() : JoinPath(programFolder, name), name);
}

void DescribeFileVersion(const std::string& name, const std::string& folder, std::string& text)
{
    // The sources stay empty when a folder is given, since DescribeFileVersionIn then returns
    // before it looks at them.
    SystemSources sources;
    if (folder.empty()) {
        std::error_code error;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error)
            sources.programPath = exe.string();
        sources.loadedFiles = MappedFiles();
    }
    text = DescribeFileVersionIn(name, folder, sources);
}

std::string DescribeSystem(const SystemSources& s)
{
    std::vector<std::string> lines;
    lines.push_back(DescribeWindowsVersion(s));
    std::string id = OsReleaseValue(s.osRelease, "ID");
    const std::string versionId = OsReleaseValue(s.osRelease, "VERSION_ID");
    if (!versionId.empty())
        id += (id.empty() ? "" : " ") + versionId;
    lines.push_back("PlatformID: " + id);
    lines.push_back("CPU: " + CpuText(s.cpuInfo));
    // Bytes to units of 1024 x 1024: 8589934592 bytes are 8192 of them.
    if (s.memoryBytes > 0)
        lines.push_back("RAM: " + Format(static_cast<double>(s.memoryBytes) / 1048576.0, "0.0") +
                        "Mb");
    if (s.screen)
        lines.push_back("Screen: " + std::to_string(s.screen->width) + "x" +
                        std::to_string(s.screen->height) + " (" + PlainNumber(s.screen->dpiX) +
                        "x" + PlainNumber(s.screen->dpiY) + "DPI)");
    if (s.printer)
        lines.push_back("Printer: " + s.printer->name + "; " + s.printer->driver);
    // The pairs hold references to the strings in s, so nothing is copied; a version that is empty
    // gets no line.
    for (const auto& [label, version] :
         {std::pair<const char*, const std::string&>{"Zenthra", s.programVersion},
          std::pair<const char*, const std::string&>{"Swiss Ephemeris", s.swissEphVersion},
          std::pair<const char*, const std::string&>{"Qt", s.qtVersion},
          std::pair<const char*, const std::string&>{"libcurl", s.curlVersion}})
        if (!version.empty())
            lines.push_back(std::string(label) + ": " + version);
    for (const std::string& name : CompanionFileList())
        lines.push_back(DescribeFileVersionIn(name, "", s));
    std::string text;
    // The separator goes before every line but the first, so the text does not end in CR LF.
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

void ReadWholeTextFile(std::string& text, const std::string& path)
{
    text.clear();
    std::ifstream in(path.empty() ? MainSettingsFile : path, std::ios::binary);
    if (!in)
        return;
    for (std::string line; std::getline(in, line);) {
        // Dropping the CR first makes LF and CR LF files come out alike, without a doubled CR. A
        // last line with no line end gets one too.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += Cp1252ToUtf8(line) + "\r\n";
    }
}

} // namespace zn
