// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/interp_commands.h"

#include <string>

#include <QApplication>

#include "platform/record_io.h"
#include "ui/views/int_print_dialog.h"

namespace zn {

// Writes a finished report under the wait pointer and opens it, or runs the report dialog for a
// chart pair; the pointer is restored before an error message can appear.
void WriteAndOpenInterpReport(const std::string& name, const std::string& text, bool rtf)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string path = InterpReportPath(name, rtf);
    std::string error;
    const bool written = WriteFileAtomically(path, text, &error);
    QApplication::restoreOverrideCursor();
    OpenWrittenInterpReport(path, written, error);
}

void ShowSynastryInterps(QWidget* parent, int slot1, int slot2)
{
    // May exchange the two slots, so the dialog is built from them only afterwards.
    if (!PrepareSynastryInterps(slot1, slot2))
        return;
    IntPrintDialog dialog(parent, true, slot1, slot2);
    dialog.exec();
}

} // namespace zn
