// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/splash_files.h"

#include "core/files/folder_paths.h"
#include "core/shell/startup_command_line.h"
#include "platform/paths.h"

namespace zn {

// Supplies the splash with its picture path, its version text and the name under which a rendered
// drawing is kept.
std::string SplashPictureFile()
{
    const std::string drawn = ResolveCaseInsensitive(FolderPaths[fpProgram] + "ZNinit.svg");
    if (FileExistsCaseInsensitive(drawn))
        return drawn;
    // Returned without checking that it exists, so the caller has to cope with a file that can't
    // be loaded.
    return ResolveCaseInsensitive(FolderPaths[fpProgram] + "ZNinit.bmp");
}

std::string SplashVersionLine()
{
    return DisplayVersionText(ProgramVersion()) + " ";
}

std::string KeptSplashPictureName(const std::string& cacheFolder, int width, int height,
                                  std::int64_t drawingBytes, std::int64_t drawingChangedMs)
{
    // A drawing of 1234 bytes changed at 5000 ms, rendered at 800 x 520, gives
    // "/splash-800x520-1234-5000.png" after the folder.
    return cacheFolder + "/splash-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
           std::to_string(drawingBytes) + "-" + std::to_string(drawingChangedMs) + ".png";
}

} // namespace zn
