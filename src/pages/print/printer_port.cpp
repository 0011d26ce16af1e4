// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/print/printer_port.h"

namespace zn {

PrinterPort::~PrinterPort() = default;

} // namespace zn
