// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/wheel_design_load.h"

#include <sys/stat.h>

#include <map>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/settings/page_settings.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "platform/paths.h"
#include "platform/program_state.h"

namespace zn {

std::string LoadedDesignName;
std::int16_t LoadedDesignType = 0;

namespace {

// A design as read from its file, kept while the file is the same: pages
// and previews load their designs on every repaint, and a design file
// changes only when the designer saves it. The file is the same while its
// inode (a save replaces the file), size and modification time are.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

struct CachedDesign {
    FileStamp stamp;
    WheelDesignRecord design;
};

std::map<std::string, CachedDesign>& DesignCache()
{
    static std::map<std::string, CachedDesign> cache;
    return cache;
}

bool StampOf(const std::string& path, FileStamp& stamp)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    stamp = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}

// The design of a file, from the cache while the file is unchanged; a file
// that cannot be read is never kept, so its message shows on every try.
bool ReadDesignCached(const std::string& path, WheelDesignRecord& design)
{
    auto& cache = DesignCache();
    CachedDesign now;
    if (!StampOf(path, now.stamp)) {
        cache.erase(path);
        // A failed read leaves the caller's design as it was.
        if (!ReadWheelDesignFile(path, now.design))
            return false;
        design = now.design;
        return true;
    }
    const auto found = cache.find(path);
    if (found != cache.end() && found->second.stamp == now.stamp) {
        design = found->second.design;
        return true;
    }
    if (!ReadWheelDesignFile(path, now.design)) {
        cache.erase(path);
        return false;
    }
    design = now.design;
    cache[path] = std::move(now);
    return true;
}

} // namespace

void ResetLoadedDesign()
{
    LoadedDesignName.clear();
    LoadedDesignType = 0;
    DesignCache().clear();
}

WheelDesignOptions WheelDesignOptionsOf(const PageSettings& settings, bool dialStyle)
{
    WheelDesignOptions o;
    o.wheelFiles = settings.WheelFile;
    o.dialFiles = settings.DialFile;
    o.dialStyle = dialStyle;
    o.folder = FolderPaths[fpWheelsDials];
    return o;
}

int WheelDesignDigit(int type)
{
    return type >= 1 && type <= 5 ? type : 1;
}

std::string WheelDesignPath(const std::string& name, int type, bool allowDial,
                            const WheelDesignOptions& options)
{
    const int digit = WheelDesignDigit(type);
    const bool dial = allowDial && options.dialStyle;
    const std::string& fallback = dial ? options.dialFiles[static_cast<size_t>(digit - 1)]
                                       : options.wheelFiles[static_cast<size_t>(digit - 1)];
    const std::string base = TrimBlanks(StripAtNull(name));
    std::string path =
        base.empty() ? fallback : base + (dial ? ".di" : ".wh") + std::to_string(digit);
    if (FolderOf(path).empty())
        path = options.folder + path;
    if (!DataFileExists(path))
        path = options.folder + fallback;
    return path;
}

void LoadWheelDesign(const std::string& name, int type, WheelDesignRecord& design,
                     std::int16_t& status, bool allowDial, const WheelDesignOptions& options)
{
    status = -1;
    const std::string path = WheelDesignPath(name, type, allowDial, options);
    if (!ReadDesignCached(path, design))
        return;
    LoadedDesignName = name;
    LoadedDesignType = static_cast<std::int16_t>(type);
    status = 0;
}

ZN_PROGRAM_STATE_RESET(kResetPages + 5, LoadedDesign, ResetLoadedDesign);

} // namespace zn
