// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The rules of the partner gender window ("Personal Details"), without the
// window: which of two charts is the male and which the female partner of a
// compatibility report. The window only hands the genders back; the caller
// enters the partners and runs the report.
struct PartnerGenderModel {
    std::string Chart1Name, Chart2Name;     // the frames' captions
    std::string Chart1Gender, Chart2Gender; // "Male", "Female" or ""

    // genderWord: the chart's event type name in capitals ("MALE", "FEMALE",
    // anything else selects neither option).
    void Load(const std::string& name1, const std::string& genderWord1, const std::string& name2,
              const std::string& genderWord2);
    // The same for the charts in two slots: their names and event types.
    void LoadSlots(int slot1, int slot2);
    // An option clicked: chart 1 or 2, "Male" or "Female".
    void Choose(int chart, const std::string& gender);
    // OK: false, the window staying open, while a chart has no gender; the
    // same gender twice makes the second chart the opposite of the first.
    bool Ok();
    // Cancel, Escape or the window frame: both genders empty.
    void Cancel();
};

} // namespace zn
