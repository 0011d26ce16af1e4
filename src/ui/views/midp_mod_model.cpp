// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/midp_mod_model.h"

#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

namespace zn {

// Holds the midpoint report's choices as numbers and converts them to and from the text the dialog
// edits. MakeMidpModModel turns the stored numbers into text, and MidpModOk parses the edited text
// back. A stored 0 counts as not chosen and brings up the defaults, which is why MidpModOk accepts
// only values above 0.
float MidpointReportModulus = 0;
double MidpointReportOrb = 0;
bool MidpointReportCancelled = false;

std::string MidpointAngleText(double degrees)
{
    return FormatSignedDMS(degrees, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse);
}

std::vector<std::string> MidpointModulusItems()
{
    std::vector<std::string> items{MidpointAngleText(22.5)};
    for (int n = 12; n >= 1; --n)
        items.push_back(MidpointAngleText(360.0 / n));
    return items;
}

MidpModModel MakeMidpModModel()
{
    MidpModModel m;
    m.moduli = MidpointModulusItems();
    // Item 0 is 22.5° and item k is 360 / (13 - k), so item 9 is 360 / 4 = 90°. Changing the
    // list's order or length moves this default.
    m.modulus = MidpointReportModulus > 0 ? MidpointAngleText(MidpointReportModulus) : m.moduli[9];
    m.orb = MidpointReportOrb > 0 ? MidpointAngleText(MidpointReportOrb) : MidpointAngleText(2);
    return m;
}

bool MidpModOk(const MidpModModel& model)
{
    double modulus = 0, orb = 0;
    VbBool error = VbFalse;
    ParseAngle(model.modulus, modulus, error);
    if (IsVbTrue(error))
        return false;
    ParseAngle(model.orb, orb, error);
    if (IsVbTrue(error))
        return false;
    // A modulus or orb of 0 or less would make an empty or endless report.
    if (modulus <= 0 || orb <= 0) {
        ShowMessage("The modulus and the orb must be angles above 0.", msg::Exclamation,
                    "Midpoint Report Options");
        return false;
    }
    // Stored only after both values have passed, so a bad orb cannot leave a new modulus beside
    // the old orb.
    MidpointReportModulus = static_cast<float>(modulus);
    MidpointReportOrb = orb;
    return true;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 9, MidpointReportOptions, [] {
    MidpointReportModulus = 0;
    MidpointReportOrb = 0;
    MidpointReportCancelled = false;
});

} // namespace zn
