// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace zn {

// The shared print dialog: the window that asks names itself (the
// requester), gives the dialog's caption and the question of its label, and
// how its output is painted on a paged device. The program installs the
// print dialog (ui/print); the Qt print preview stands in until it does.
struct PrintWaitRequest {
    std::string Requester; // "ChartDB1".."ChartDB3", ...
    std::string Caption;
    std::string Text;
    std::function<void(QPagedPaintDevice&)> Paint;
};

class PrintWait {
  public:
    virtual ~PrintWait() = default;
    virtual void Show(const PrintWaitRequest& request) = 0;
};

// The print preview on a high-resolution printer, titled with the caption.
class PreviewPrintWait : public PrintWait {
  public:
    void Show(const PrintWaitRequest& request) override;
};

// Records each request and, when `pdf` is set, prints it into that PDF file
// (tests).
class RecordingPrintWait : public PrintWait {
  public:
    void Show(const PrintWaitRequest& request) override;
    std::vector<PrintWaitRequest> shown;
    std::string pdf;
};

// nullptr puts back the print preview.
void InstallPrintWait(std::shared_ptr<PrintWait> dialog);
PrintWait& CurrentPrintWait();

} // namespace zn
