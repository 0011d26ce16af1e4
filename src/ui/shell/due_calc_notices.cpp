// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/calc_notices.h"

#include "calc/chart/house_systems.h"
#include "platform/message_service.h"

namespace zn {

void ShowDueCalcNotices()
{
    // Taken before showing: the message box runs an event loop of its own,
    // which waits and asks again.
    if (TakePolarHouseNotice())
        CurrentMessageSink().Show(
            MessageRequest{kPolarHouseSwitchText, "Zenthra", msg::Information, {}, false, {}});
}

} // namespace zn
