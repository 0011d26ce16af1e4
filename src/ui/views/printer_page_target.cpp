#include "ui/views/printer_page_target.h"

namespace zn {

PageTarget PrinterPageTarget(QPrinter& printer)
{
    PageTarget target;
    target.Printer = &printer;
    target.AbortJob = [&printer]() { printer.abort(); };
    return target;
}

} // namespace zn
