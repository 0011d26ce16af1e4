// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QPrinter>

#include "pages/output/page_output.h"

namespace zn {

// The printer a print dialog chose, as pages are drawn on it: its paged
// device, and an abort that abandons the job so that a page which failed is
// never printed half-drawn. The printer must outlive the page.
PageTarget PrinterPageTarget(QPrinter& printer);

} // namespace zn
