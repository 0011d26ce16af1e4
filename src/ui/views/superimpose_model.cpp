// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/superimpose_model.h"

#include <algorithm>

#include "core/settings/program_settings.h"
#include "core/text/name_text.h"

namespace zn {

// Keeps the superimposition choices in step between the dialog's model and the program settings.
// LoadSuperimpose builds the model, and each later change writes both sides in one call. Points
// are stored by number but chosen by list position, and the entries translate between the two.
bool ReportRedrawPending = false;

namespace {

constexpr std::int16_t kAscendant = 22;
constexpr std::int16_t kHouseCuspBase = 100;

// Gives the first match, or -1 when the number is not listed.
int IndexOf(const std::vector<SuperimposeEntry>& entries, std::int16_t data)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].data == data)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// Unnamed points are left out, so position and number can differ. Cusps are numbered 101 to 112,
// and point numbers must stay below these to be found again.
std::vector<SuperimposeEntry> SuperimposeEntries(const std::vector<std::string>& pointNames)
{
    std::vector<SuperimposeEntry> entries;
    for (size_t p = 1; p < pointNames.size(); ++p)
        if (!pointNames[p].empty())
            entries.push_back({pointNames[p], static_cast<std::int16_t>(p)});
    for (int house = 1; house <= 12; ++house)
        entries.push_back({OrdinalText(house) + " House Cusp",
                           static_cast<std::int16_t>(kHouseCuspBase + house)});
    return entries;
}

SuperimposeModel LoadSuperimpose(ProgramSettingsData& s, const std::vector<std::string>& pointNames)
{
    // 0 means no point chosen yet, as entries start at 1; the default goes into the settings
    // themselves.
    if (s.SuperPoint == 0)
        s.SuperPoint = kAscendant;
    if (s.SuperPoint2 == 0)
        s.SuperPoint2 = kAscendant;
    SuperimposeModel m;
    m.entries = SuperimposeEntries(pointNames);
    // A stored type outside 0 to 2 is brought to the nearest one, in the model only.
    m.type = std::clamp<int>(s.SuperType, 0, 2);
    m.pointIndex = IndexOf(m.entries, s.SuperPoint);
    m.point2Index = IndexOf(m.entries, s.SuperPoint2);
    m.showImposed = s.SuperShowImposed;
    m.useRadix = s.SuperUseRadixPoint;
    return m;
}

void ChooseSuperimposeType(SuperimposeModel& m, ProgramSettingsData& s, int type)
{
    m.type = std::clamp(type, 0, 2);
    s.SuperType = m.type;
}

// An index outside the entries, such as -1, changes nothing. Any `list` other than 1 means the
// second list.
void ChooseSuperimposePoint(SuperimposeModel& m, ProgramSettingsData& s, int list, int index)
{
    if (index < 0 || index >= static_cast<int>(m.entries.size()))
        return;
    const std::int16_t data = m.entries[static_cast<size_t>(index)].data;
    if (list == 1) {
        m.pointIndex = index;
        s.SuperPoint = data;
    } else {
        m.point2Index = index;
        s.SuperPoint2 = data;
    }
}

void SetSuperimposeChecks(SuperimposeModel& m, ProgramSettingsData& s, bool showImposed,
                          bool useRadix)
{
    m.showImposed = s.SuperShowImposed = showImposed;
    m.useRadix = s.SuperUseRadixPoint = useRadix;
}

} // namespace zn
