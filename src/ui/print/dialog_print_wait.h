// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/print/print_wait.h"
#include "ui/print/print_wait_model.h"

namespace zn {

// The chart database and search windows' listings through the print
// dialog: copies, colour, printer or PDF file; a listing cannot be queued.
class DialogPrintWait : public PrintWait {
  public:
    void Show(const PrintWaitRequest& request) override;
};

// The print dialog's job for a listing: each copy opens the printer whole,
// so a PDF file holds one copy.
PrintJobRequest PrintJobOfWaitRequest(const PrintWaitRequest& request);

} // namespace zn
