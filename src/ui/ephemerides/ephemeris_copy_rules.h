// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The task destination a copy code of the graphic ephemeris stands for; 0
// for the e-mail forms, which a task does not keep.
int TaskDestinationOfCopy(int code);

// The file ending of the picture an e-mail form attaches, by the file form's
// copy code: JPEG, GIF, else PDF.
std::string EphemerisAttachmentEnding(int fileCode);

// What the user reads when a copy fails.
std::string EphemerisCopyFailedText(const std::string& error);

} // namespace zn
