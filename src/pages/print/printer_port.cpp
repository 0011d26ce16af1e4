#include "pages/print/printer_port.h"

namespace zn {

PrinterPort::~PrinterPort() = default;

} // namespace zn
