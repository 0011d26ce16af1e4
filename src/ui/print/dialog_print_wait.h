// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/print/print_wait.h"

namespace zn {

// The chart database and search windows' listings through the print
// dialog: copies, colour, printer or PDF file; a listing cannot be queued.
class DialogPrintWait : public PrintWait {
  public:
    void Show(const PrintWaitRequest& request) override;
};

} // namespace zn
