// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/queue_print_host.h"

#include <QApplication>

#include "pages/print/print_state.h"

namespace zn {

// Runs pending events before reading CancelRequest, so a waiting Cancel press counts.
bool QueuePrintHost::CancelRequested()
{
    QApplication::processEvents();
    return CancelRequest;
}

} // namespace zn
