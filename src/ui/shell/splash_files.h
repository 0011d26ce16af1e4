// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// The start-up picture: the program folder's drawing "ZNinit.svg", else its
// "ZNinit.bmp".
std::string SplashPictureFile();

// The version line the splash writes under the picture's name ("v 9.0.8 ").
std::string SplashVersionLine();

// The file in `cacheFolder` that keeps the drawing rendered at `width` x
// `height` pixels, named by the drawing's size in bytes and its time of
// change in milliseconds, so that a changed drawing is drawn afresh.
std::string KeptSplashPictureName(const std::string& cacheFolder, int width, int height,
                                  std::int64_t drawingBytes, std::int64_t drawingChangedMs);

} // namespace zn
