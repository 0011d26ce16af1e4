// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/dynamic_run_cancel.h"

#include "calc/dynamic/dynamic_settings.h"
#include "core/messages/event_pump.h"

namespace zn {

bool KeepDynamicRunGoing()
{
    LetEventsRun();
    return !DynamicState.DynamicCancelRequested;
}

} // namespace zn
