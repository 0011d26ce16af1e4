// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The program's report of a file that cannot be opened: the one message box
// (with its beep), titled "File Open Error" or the loaded language's text.
void ReportFileOpenError(const std::string& path, int number, const std::string& description);

// Makes OpenDataFile report through ReportFileOpenError (start-up).
void InstallFileOpenErrorReport();

} // namespace zn
