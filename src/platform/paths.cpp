// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zn {

namespace fs = std::filesystem;

// Builds, splits and resolves file paths, and finds the folders in which the program keeps its
// data. The text helpers turn backslashes into slashes first, and ResolveCaseInsensitive fits a
// path to the spelling found on disk. SpecialFolderPath leads into the folder code, which combines
// environment variables, the desktop's settings and fallbacks under the home folder. Process
// temporary folders are kept in one list behind a lock, reused while their base stays the same and
// removed at exit.
std::string ToSlashes(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string WithTrailingSlash(std::string_view folder)
{
    std::string out = ToSlashes(folder);
    // An empty folder stays empty; a slash added here would turn it into the root.
    if (out.empty())
        return out;
    // "a//" shrinks to "a/" and "//" to "/"; doubled slashes further inside are left as they are.
    while (out.size() > 1 && out.back() == '/' && out[out.size() - 2] == '/')
        out.pop_back();
    if (out.back() != '/')
        out += '/';
    return out;
}

// One slash at the end is dropped, so "/x" with "b/" gives "/x/b" and "/x" with an empty name
// gives "/x". An empty folder puts the name under the root: "" with "a" gives "/a".
std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string joined = ToSlashes(folder);
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    joined += ToSlashes(name);
    if (joined.back() == '/')
        joined.pop_back();
    return joined;
}

// The slash itself is dropped: "/a/b" gives "/a", but "/a" gives the empty text, just as a bare
// name does. FolderPathOf keeps the slash and so tells these two apart.
std::string FolderOf(std::string_view path)
{
    std::string p = ToSlashes(path);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

std::string FolderPathOf(std::string_view path)
{
    std::string p = ToSlashes(path);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

std::string FileNameOf(std::string_view path)
{
    std::string p = ToSlashes(path);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Only ASCII letters fold. Bytes from 0x80 up belong to multi-byte UTF-8 characters and
        // must match exactly.
        if (x < 0x80 && y < 0x80 ? std::tolower(x) != std::tolower(y) : x != y)
            return false;
    }
    return true;
}

bool Exists(const std::string& p)
{
    struct stat st {};
    // lstat does not follow links, so a link whose target is missing still counts as existing.
    return ::lstat(p.c_str(), &st) == 0;
}

} // namespace

// Goes through the path part by part and, where a part does not exist as spelled, lists the folder
// reached so far for a name equal but for case. With "data/A.txt" on disk, "DATA/a.txt" gives
// "data/A.txt". If some part has no match, the whole path comes back as asked, changed only in its
// slashes.
std::string ResolveCaseInsensitive(std::string_view path)
{
    std::string wanted = ToSlashes(path);
    if (wanted.empty() || Exists(wanted))
        return wanted;

    bool trailing = wanted.back() == '/';
    std::string current = wanted.front() == '/' ? "/" : "";
    size_t pos = wanted.front() == '/' ? 1 : 0;
    while (pos < wanted.size()) {
        size_t next = wanted.find('/', pos);
        std::string part =
            wanted.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        pos = next == std::string::npos ? wanted.size() : next + 1;
        if (part.empty())
            continue;
        std::string candidate = current + part;
        // The exact spelling wins where names differ only in case. "." and ".." are kept as they
        // are, since a directory_iterator does not list them.
        if (!Exists(candidate) && part != "." && part != "..") {
            std::error_code ec;
            bool found = false;
            fs::path dir = current.empty() ? fs::path(".") : fs::path(current);
            // A folder that cannot be read sets ec and ends the loop with nothing found, without
            // an exception.
            for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
                std::string name = it->path().filename().string();
                if (EqualsNoCase(name, part)) {
                    candidate = current + name;
                    found = true;
                    break;
                }
            }
            if (!found)
                return wanted;
        }
        current = candidate + (pos < wanted.size() ? "/" : "");
    }
    // The loop adds a slash only while text remains, so the one that ended the input is put back
    // here.
    if (trailing && current.back() != '/')
        current += '/';
    return current;
}

bool FileExistsCaseInsensitive(std::string_view path)
{
    return Exists(ResolveCaseInsensitive(path));
}

bool FolderIsOwnAndWritable(std::string_view folder)
{
    const std::string path(folder);
    struct stat st {};
    // Making entries in a folder takes both write and search permission. access checks with the
    // real user id, which is why the owner is compared with getuid.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string FindExecutable(std::string_view program)
{
    auto runnable = [](const std::string& path) {
        struct stat st {};
        // Folders usually carry the execute bit too, so the regular-file test is what rules them
        // out.
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
               ::access(path.c_str(), X_OK) == 0;
    };
    if (program.empty())
        return {};
    const std::string name(program);
    // A name with a slash is a path already, and PATH is not searched for it.
    if (name.find('/') != std::string::npos)
        return runnable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // "<=" lets an empty last entry count: "/bin:" gives "/bin" and then ".". A PATH that is set
    // but empty likewise means the current folder alone.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
        if (runnable(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

namespace {

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    // A variable set to nothing is treated as unset.
    return v && *v ? std::string(v) : std::string();
}

std::string HomeFolder()
{
    std::string home = Env("HOME");
    return home.empty() ? std::string("/") : home;
}

std::string FromEnvOr(const char* name, const std::string& fallback)
{
    std::string v = Env(name);
    // A relative value is ignored in favour of the fallback, as the XDG rules ask; either one
    // comes back ending in a slash.
    return WithTrailingSlash(v.empty() || v.front() != '/' ? fallback : v);
}

// The Documents folder the user named in the desktop's user-dirs.dirs
// ($XDG_CONFIG_HOME/user-dirs.dirs, lines XDG_DOCUMENTS_DIR="$HOME/..."), as
// the file managers and the desktop libraries read it: "" when the file or
// the line is missing, or names no absolute folder other than the home.
std::string DocumentsOfUserDirs(const std::string& home)
{
    // `home` must end in a slash, since ".config" is appended directly.
    const std::string file = FromEnvOr("XDG_CONFIG_HOME", home + ".config") + "user-dirs.dirs";
    std::FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return {};
    std::string found;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, in)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        const std::string key = "XDG_DOCUMENTS_DIR=";
        const std::size_t at = line.find_first_not_of(" \t");
        // A line commented out with '#' fails this comparison, because the key has to be the first
        // text after the blanks.
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
            continue;
        std::string value = line.substr(at + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // The slash ending `home` is cut because the rest of the value brings its own: with home
        // "/home/u/", "$HOME/Docs" becomes "/home/u/Docs".
        if (value.rfind("$HOME", 0) == 0)
            value = home.substr(0, home.size() - 1) + value.substr(5);
        // The loop does not stop at a hit, so the last acceptable line wins.
        if (!value.empty() && value.front() == '/' && WithTrailingSlash(value) != home)
            found = WithTrailingSlash(value);
    }
    std::fclose(in);
    return found;
}

std::string SharedTempBase()
{
    return FromEnvOr("TMPDIR", "/tmp");
}

// Folders made for this process, removed when it exits. Kept apart per base
// so that a process whose TMPDIR changes (tests do) keeps its old folder
// tidy as well.
struct ProcessTempFolders {
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> made; // base, folder
    pid_t owner = ::getpid();
    ~ProcessTempFolders()
    {
        // A forked child that exits must not take its parent's files along.
        if (::getpid() != owner)
            return;
        for (const auto& entry : made) {
            std::error_code ec;
            fs::remove_all(entry.second, ec);
        }
    }
};

ProcessTempFolders& TempFoldersOfProcess()
{
    // Built on first use and destroyed at normal exit, which is when the folders are removed; a
    // process that is killed leaves them behind.
    static ProcessTempFolders folders;
    return folders;
}

// A private folder (mode 0700, unpredictable name) for the temporary files of
// this process: the shared /tmp never sees a fixed file name of ours, so no
// other user can plant or read one.
std::string ProcessTempFolder()
{
    ProcessTempFolders& folders = TempFoldersOfProcess();
    // Held over both the search and the creation, so two threads cannot each make a folder for the
    // same base.
    std::lock_guard guard(folders.lock);
    const std::string base = SharedTempBase();
    // An entry whose folder has been deleted meanwhile fails the second test, and a new folder is
    // made below.
    for (const auto& entry : folders.made)
        if (entry.first == base && fs::is_directory(entry.second))
            return entry.second;
    for (const std::string& root :
         {base, std::string("/tmp/"), FromEnvOr("XDG_CACHE_HOME", HomeFolder() + "/.cache")}) {
        std::error_code ec;
        fs::create_directories(root, ec);
        std::string pattern = root + "zenthra-" + std::to_string(::getpid()) + "-XXXXXX";
        // mkdtemp replaces the six X in place and needs them at the very end, so the slash is
        // added afterwards.
        if (::mkdtemp(pattern.data())) {
            std::string folder = pattern + "/";
            // Recorded under the wanted base even when another root had to serve, so the next call
            // with the same TMPDIR finds it.
            folders.made.emplace_back(base, folder);
            return folder;
        }
    }
    // Nowhere to make one: the user's own home is still private to them.
    return WithTrailingSlash(HomeFolder());
}

} // namespace

std::string SpecialFolderPath(SpecialFolder which)
{
    // The fallbacks below append to this directly and need its closing slash.
    std::string home = WithTrailingSlash(HomeFolder());
    switch (which) {
    case SpecialFolder::Documents: {
        const std::string named = DocumentsOfUserDirs(home);
        // The desktop's own file comes before the environment variable here.
        return !named.empty() ? named : FromEnvOr("XDG_DOCUMENTS_DIR", home + "Documents");
    }
    case SpecialFolder::RoamingAppData:
        return FromEnvOr("XDG_CONFIG_HOME", home + ".config");
    case SpecialFolder::LocalAppData:
        return FromEnvOr("XDG_DATA_HOME", home + ".local/share");
    case SpecialFolder::Cache:
        return FromEnvOr("XDG_CACHE_HOME", home + ".cache");
    case SpecialFolder::Temp:
        return ProcessTempFolder();
    case SpecialFolder::Runtime: {
        // The session's folder counts only when it is ours and closed to
        // others, as the desktop libraries require.
        std::string runtime = Env("XDG_RUNTIME_DIR");
        struct stat session {};
        // Any permission for group or others rules the folder out: mode 0700 leaves 0 after the
        // mask, 0750 leaves 050.
        if (!runtime.empty() && runtime.front() == '/' && ::stat(runtime.c_str(), &session) == 0 &&
            S_ISDIR(session.st_mode) && session.st_uid == ::getuid() &&
            (session.st_mode & 077) == 0)
            return WithTrailingSlash(runtime);
        // No per-user runtime folder: make a private one under the temporary folder.
        // Only a real folder of our own that nobody else may enter will do;
        // anything else planted under that name is passed over.
        std::string own = SharedTempBase() + "zenthra-" + std::to_string(::getuid());
        ::mkdir(own.c_str(), 0700);
        struct stat st {};
        // This check decides, not the result of mkdir, which also fails when an earlier run
        // already made the folder. lstat keeps a link under that name from passing as a folder.
        if (::lstat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
            (st.st_mode & 077) == 0)
            return own + "/";
        std::string made = SharedTempBase() + "zenthra-XXXXXX";
        if (::mkdtemp(made.data()))
            return made + "/";
        return own + "/";
    }
    case SpecialFolder::Home:
        return home;
    }
    return home;
}

} // namespace zn
