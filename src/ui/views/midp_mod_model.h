// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// "Midpoint Report Options": the modulus and orb of the planets-to-midpoints
// report, kept for this run of the program only (0: not chosen yet).
extern float MidpointReportModulus; // degrees
extern double MidpointReportOrb;    // degrees
extern bool MidpointReportCancelled;

// An angle as the dialog shows it: no sign, degrees, two-digit minutes, the
// seconds only when there are any ("90°00'", "32°43'38\"").
std::string MidpointAngleText(double degrees);

// The modulus list: 22°30' and 360 / n for n = 12 down to 1.
std::vector<std::string> MidpointModulusItems();

struct MidpModModel {
    std::vector<std::string> moduli;
    std::string modulus; // the combo's text
    std::string orb;
};
// The dialog as it opens: the stored values, or 90°00' and 2°00'.
MidpModModel MakeMidpModModel();
// OK: both texts parsed and stored; false (nothing stored, the dialog stays
// open) when a text is not an angle (ParseAngle has said so) or is 0 or less.
bool MidpModOk(const MidpModModel& model);

} // namespace zn
