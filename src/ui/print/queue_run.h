// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

class QPrinter;
class QWidget;

namespace zn {

// "Start Print Queue": asks, then prints every queued copy on the printer
// the settings keep (else the system's default; with none installed, into
// a PDF file the user names) while the print dialog shows the progress and
// offers Cancel.
void StartPrintQueue(QWidget* parent);
class PrintWaitDialog;

// The run itself on a printer made ready (a PDF printer in tests), with
// the print dialog as its progress window.
void RunPrintQueue(QPrinter& printer, PrintWaitDialog& dialog);
// Whether the queue holds copies and the user lets them all print now.
bool MayStartPrintQueue();
// "Clear Print Queue": asks, then empties the queue.
void ClearPrintQueue();
// Closing the main window with queued jobs: true when the user lets them go.
bool MayDropPrintQueue();

} // namespace zn
