// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/file_open_report.h"

#include "core/basic/file_open.h"
#include "core/messages/messages.h"
#include "core/tables/resource_strings.h"
#include "platform/message_service.h"

namespace zn {

// Shows a failed file open as a message box titled with string 91 of the string table, and
// registers that function as the file-opening code's reporter.
void ReportFileOpenError(const std::string& path, int number, const std::string& description)
{
    ShowMessage(FileOpenErrorText(path, number, description), msg::OKOnly, GetResourceText(90, 1));
}

void InstallFileOpenErrorReport()
{
    SetFileOpenErrorReport(&ReportFileOpenError);
}

} // namespace zn
