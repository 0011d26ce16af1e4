// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/printer_page_target.h"

namespace zn {

// Lets page drawing use a printer, which is referred to and not owned.
PageTarget PrinterPageTarget(QPrinter& printer)
{
    PageTarget target;
    target.Printer = &printer;
    target.AbortJob = [&printer]() { printer.abort(); };
    return target;
}

} // namespace zn
