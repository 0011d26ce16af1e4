// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/file_utils.h"

#include <algorithm>
#include <cctype>
#include <dlfcn.h>

#include "core/basic/file_open.h"
#include "core/files/file_copy.h"
#include "core/files/folder_paths.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "platform/codepage.h"
#include "platform/file_finder.h"
#include "platform/paths.h"
#include "platform/seam.h"

namespace zn {

namespace {

// Without a window system: no folder browser, one monitor.
class NoFileServicesUi : public FileServicesUi {
  public:
    // An empty string is also what a cancelled browser returns, so callers need no separate case
    // for a missing window system.
    std::string BrowseForFolder(const std::string&, int, int, const std::string&) override
    {
        return {};
    }
    int MonitorCount() override { return 1; }
};

Seam<FileServicesUi, NoFileServicesUi> g_ui;
// Only the folder part goes through ShortPathOf; the file name is appended unchanged, so
// "/tmp/a.txt" becomes ShortPathOf("/tmp/") + "a.txt".
std::string ShortOutputPath(const std::string& path)
{
    std::string p = ToSlashes(path);
    return ShortPathOf(FolderPathOf(p)) + FileNameOf(p);
}

} // namespace

// outputFile is both input and result: it comes back rewritten by ShortOutputPath, and the caller
// must open that path to read the matches.
void RunFileSearch(const std::string& pattern, const std::string& searchFolder,
                   std::string& outputFile)
{
    std::string ignored;
    // Old results must go before the finder runs, or a search that writes nothing would seem to
    // have found them. A failure is ignored because the file is often simply not there.
    RemoveFile(outputFile, ignored);
    outputFile = ShortOutputPath(outputFile);
    RunFileFinder(ShortPathOf(searchFolder), pattern, outputFile);
}

// Searches through a temporary result file and takes the folder of its first line. folder is
// cleared before the other arguments are used, so it must not be the same string as fileName or
// searchRoot; every early exit then leaves it empty.
void FindFolderOfFile(const std::string& fileName, std::string& folder,
                      const std::string& searchRoot)
{
    folder.clear();
    std::string output = ShortOutputPath(FolderPaths[fpTemporary] + "znfindfolder.txt");
    std::string ignored;
    RemoveFile(output, ignored);
    FileFinderOptions options;
    // Only one line is read below, so a longer search would be wasted.
    options.stopAtFirst = true;
    RunFileFinder(searchRoot, fileName, output, options);
    // Handle 0 means that the result file could not be opened, which is treated as nothing found.
    int16_t f = OpenDataFile(output, dfInput, 0, false, false);
    if (f == 0)
        return;
    std::string first;
    DataFileOf(f)->ReadLine(first);
    CloseDataFile(f);
    RemoveFile(output, ignored);
    if (!first.empty())
        folder = StripTrailingBackslash(FolderOf(first));
}

bool ContainsBackslash(const std::string& text)
{
    return text.find('\\') != std::string::npos;
}

bool PathLengthOk(const std::string& fileName)
{
    // Characters, not bytes: the limit counts the name as single-byte
    // Windows-1252 text, the program's own code page for file names.
    return Cp1252Length(fileName) <= 256;
}

// "a//" becomes "a/", and a lone "/" becomes "".
std::string StripTrailingBackslash(const std::string& path)
{
    if (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        return path.substr(0, path.size() - 1);
    return path;
}

// A ':' anywhere in the path counts as a drive and returns it unchanged. An empty path gives the
// drive's root: "D" and "" make "D:\".
std::string AddDriveToPath(const std::string& drive, const std::string& path)
{
    if (path.find(':') != std::string::npos)
        return path;
    if (!path.empty() && path[0] == '\\')
        return drive + ":" + path;
    return drive + ":\\" + path;
}

std::string ShortFolderPath(const std::string& folder)
{
    return JoinPath(ShortPathOf(folder), "/");
}

std::string LongPathOf(const std::string& path)
{
    return path;
}

// Loading is a real dlopen, so the library's initialisers run in this process.
bool DllExportsFunction(const std::string& functionName, const std::string& libraryName)
{
    void* library = ::dlopen(libraryName.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return false;
    // dlsym on a handle also searches the libraries it depends on, so a function exported by a
    // dependency counts as found.
    bool found = ::dlsym(library, functionName.c_str()) != nullptr;
    ::dlclose(library);
    return found;
}

// Stops at the first file that cannot be copied and leaves the earlier copies in place. Returns 76
// when the destination cannot be made and 75 when a copy fails; a pattern without matches copies
// nothing and returns 0.
int ShellCopyFiles(const std::string& source, const std::string& destination,
                   bool confirmFolderCreation)
{
    (void)confirmFolderCreation; // no shell questions here: a missing folder is created
    std::string src = ToSlashes(source);
    std::string folder = FolderPathOf(src), pattern = FileNameOf(src);
    std::string target = WithTrailingSlash(ToSlashes(destination));
    if (!FolderExists(target) && !MakeFolderPath(target))
        return 76;
    for (const std::string& name : ListMatchingFiles(folder, pattern)) {
        std::string error;
        if (!CopyFileKeepingTime(folder + name, target + name, &error))
            return 75;
    }
    return 0;
}

int SelectFileInList(const std::vector<std::string>& entries, const std::string& name,
                     const std::string& extension, int currentIndex)
{
    if (entries.empty())
        return -1;
    // Name and extension are trimmed separately, so padded fields still join up: "B " and ".txt"
    // make "B.txt", which selects an entry "b.TXT  ".
    const std::string wanted = TrimTrailingBlanks(name) + TrimTrailingBlanks(extension);
    for (size_t i = 0; i < entries.size(); ++i)
        if (SameTextAscii(TrimTrailingBlanks(entries[i]), wanted))
            return static_cast<int>(i);
    // A currentIndex left over from a longer list falls back to 0: index 5 with two entries
    // selects the first.
    return currentIndex >= 0 && currentIndex < static_cast<int>(entries.size()) ? currentIndex : 0;
}

void InstallFileServicesUi(std::shared_ptr<FileServicesUi> ui)
{
    g_ui.Install(std::move(ui));
}

std::string BrowseForFolderPath(const std::string& prompt, int flags, int rootFolder,
                                bool allowNewFolder, const std::string& startFolder)
{
    // Bits are only added: flags 0 becomes 0x51 with the new-folder button and 0x251 without it. A
    // 0x200 passed in by the caller stays set even when allowNewFolder is true.
    int all = flags | 0x51 | (allowNewFolder ? 0 : 0x200);
    std::string chosen = g_ui.Current().BrowseForFolder(prompt, all, rootFolder, startFolder);
    // A std::string can carry NULs from a fixed-size buffer, and they would corrupt any path built
    // from it; "/home/a" followed by NULs is cut to "/home/a".
    size_t nul = chosen.find('\0');
    return nul == std::string::npos ? chosen : chosen.substr(0, nul);
}

std::string ChooseFolder(const std::string& title, const std::string& startFolder, bool newStyle)
{
    // Root 0: the desktop, the whole file system.
    return BrowseForFolderPath(title, 0, 0, newStyle, startFolder);
}

int MonitorCount()
{
    return g_ui.Current().MonitorCount();
}

// Needs the tables filled by InitFolders. An existing user file is never overwritten; a default is
// copied only when none is found in any letter case.
bool EnsureUserFile(const std::string& fileName, int folderIndex)
{
    if (folderIndex < 0 || folderIndex >= kFolderCount)
        return false;
    // The program names these files in a fixed spelling; a user's copy in
    // another letter case is the same file.
    std::string target = FolderPaths[folderIndex] + fileName;
    if (DataFileExists(ResolveCaseInsensitive(target)))
        return true;
    // Every folder listed here must be fpCharts or later, because the index into SubfolderNames
    // below is folderIndex - fpCharts; fpPlaces gives 15 - 7 = 8, "Places".
    static const int withDefaults[] = {fpCharts,   fpAspects, fpPointsColors,    fpWheelsDials,
                                       fpAlmutens, fpTasks,   fpInterpretations, fpPlaces,
                                       fpMaps,     fpSettings};
    if (std::find(std::begin(withDefaults), std::end(withDefaults), folderIndex) ==
        std::end(withDefaults))
        return false;
    std::string source =
        ResolveCaseInsensitive(FolderPaths[fpProgram] + "User Files/" +
                               SubfolderNames[folderIndex - fpCharts] + "/" + fileName);
    if (!DataFileExists(source))
        return false;
    // The target is looked up again after the copy, so true means that the file can really be
    // found under its expected name.
    return CopyFileKeepingTime(source, target) && DataFileExists(target);
}

} // namespace zn
