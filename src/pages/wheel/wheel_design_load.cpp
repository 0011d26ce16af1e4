#include "pages/wheel/wheel_design_load.h"

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "platform/paths.h"

namespace zn {

std::string LoadedDesignName;
std::int16_t LoadedDesignType = 0;

void ResetLoadedDesign()
{
    LoadedDesignName.clear();
    LoadedDesignType = 0;
}

WheelDesignOptions WheelDesignOptionsNow(bool dialStyle)
{
    WheelDesignOptions o;
    o.wheelFiles = ProgramSettings.WheelFile;
    o.dialFiles = ProgramSettings.DialFile;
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
    WheelDesignRecord read;
    if (!ReadWheelDesignFile(path, read))
        return;
    design = read;
    LoadedDesignName = name;
    LoadedDesignType = static_cast<std::int16_t>(type);
    status = 0;
}

} // namespace zn
