// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/table_columns.h"

#include <array>

namespace zn {

namespace {

// Holds two fixed column catalogues and answers lookups in them by column code. The place of an
// entry is its code: the first is code 1, and Lookup takes one off to index the array. The two
// public functions pick the catalogue and share the template, which gets its upper bound from the
// array's own size. A code out of range is answered with a placeholder and not an error, which is
// what ends a caller's walk through the codes.
struct ColumnEntry {
    const char* heading;
    // Not unique: several entries share "Long." or "Decl.", so a column can be told apart by its
    // code but not by this text.
    const char* shortHeading;
    std::int16_t width;
    // Reported to callers as alignment -1 when true and 0 when false.
    bool mark;
};

// Inserting, removing or moving an entry shifts the codes of those after it, so a new column
// belongs at the end. The size has to be raised with it: too many entries do not compile, while
// too few leave the last ones with null headings.
constexpr std::array<ColumnEntry, 63> kPointColumns = {{
    {"Point's Symbol", "Pt", 5, true},
    {"Point's Abbreviation", "Abbr", 6, false},
    {"Point's Full Name", "Name", 15, false},
    {"Longitude (Mins) & Retro", "Long.", 13, true},
    {"Daily Travel", "Travel", 9, true},
    {"Latitude (Mins)", "Lat.", 9, true},
    {"Right Ascension (Mins)", "R.A.", 9, true},
    {"Declination (Mins)", "Decl.", 9, true},
    {"Azimuth", "Azi.(0N)", 9, true},
    {"Altitude", "Alt.", 9, true},
    {"Sign Placement", "Sg", 4, false},
    {"House Placement", "Hs", 4, false},
    {"House Rulerships", "Rules", 10, false},
    {"Dispositor", "Dsp", 5, false},
    {"Dispositor's House", "Hs", 4, false},
    {"Modulus of Longitude", "Mod", 9, false},
    {"Ascending Node", "NNode", 12, false},
    {"Travel of Ascending Node", "NNTrav", 9, false},
    {"Descending Node", "SNode", 12, false},
    {"Travel of Descending Node", "SNTrav", 9, false},
    {"Antiscia", "Antiscia", 11, false},
    {"Contra Antiscia", "C.Ant.", 11, false},
    {"Orb Ratio", "Orb", 8, false},
    {"Gauquelin Sector (36)", "G.S.", 5, false},
    {"Gauquelin Plus Zone", "G+", 4, false},
    {"Point's Long Symbol", "Pt", 7, true},
    {"Point's Long Abbreviation", "Abbr", 15, false},
    {"Point's Long Name", "Name", 32, false},
    {"Time of Rising", "Rise", 10, false},
    {"Time of Culmination", "Culm", 10, false},
    {"Time of Setting", "Set", 10, false},
    {"Time of Anti-Culm.", "ACulm", 10, false},
    {"Point's Distance", "Dist", 9, false},
    {"Co-Rising Angle", "CoRise", 11, false},
    {"Co-Culmination Angle", "CoCulm", 11, false},
    {"Co-Set Angle", "CoSet", 11, false},
    {"Co Anti-Culm. Angle", "CoACulm", 11, false},
    {"Abs(Decl) (Mins)", "Decl.", 9, false},
    {"Placidus Mundoscope", "Mund.Pl", 9, false},
    {"Prime Vertical Angle", "P.Vert", 9, false},
    {"Prime Vertical Amplitude", "PV.Amp", 9, false},
    {"Longitude (Secs) & Retro", "Long.", 15, false},
    {"Arabic Mansion (Tropical)", "Mansion (Trop.)", 20, false},
    {"Arabic Mansion (Sidereal)", "Mansion (Sid.)", 20, false},
    {"Nakshatra", "Nakshatra", 20, false},
    {"Chinese Lunar Mansion", "Chinese L.M.", 20, false},
    {"Time Since Last Station", "Last Stn", 12, false},
    {"Time To Next Station", "Next Stn", 12, false},
    {"Position of Last Station", "Last Stn", 13, false},
    {"Position of Next Station", "Next Stn", 13, false},
    {"Distance from Last Station", "Last Stn", 12, false},
    {"Distance to Next Station", "Next Stn", 12, false},
    {"Relative Speed", "Speed (%)", 10, false},
    {"Fast/Station/Slow", "F/S", 6, false},
    {"Longitude (Mins)", "Long.", 10, false},
    {"Longitude (Secs)", "Long.", 13, false},
    {"Longitude Equiv. of Declination", "L.E.Dec", 10, false},
    {"Latitude (Secs)", "Lat.", 12, false},
    {"Right Ascension (Secs)", "R.A.", 12, false},
    {"Declination (Secs)", "Decl.", 12, false},
    {"Element", "Element", 9, false},
    {"Humor", "Humor", 12, false},
    {"Temprature", "Temper.", 25, false},
}};

// The same rule of place and code holds here. Codes 12 to 14 are the graph forms of the figures in
// codes 9 to 11, with a width of 20 to give the bars room.
constexpr std::array<ColumnEntry, 14> kAspectColumns = {{
    {"Aspect's Symbol", "Asp", 5, true},
    {"Aspect's Abbreviation", "Abbr", 6, false},
    {"Aspect's Full Name", "Name", 16, false},
    {"Angle", "Angle", 10, true},
    {"Orb (Luminary Applying)", "Lum-A", 8, true},
    {"Orb (Luminary Separating)", "Lum-S", 8, true},
    {"Orb (Other Applying)", "Oth-A", 8, true},
    {"Orb (Other Separating)", "Oth-S", 8, true},
    {"Actual Hits", "Hits", 5, false},
    {"Expected Hits", "Likely", 7, false},
    {"Deviation from Avg", "Dev.", 8, false},
    {"Actual Hits (Graph)", "Actual Hits", 20, false},
    {"Expected Hits (Graph)", "Likely Hits", 20, false},
    {"Deviation (Graph)", "Deviation", 20, false},
}};

template <std::size_t N>
TableColumnInfo Lookup(const std::array<ColumnEntry, N>& table, std::int16_t code)
{
    TableColumnInfo info;
    // Testing for less than 1 first keeps a negative code from being cast to a huge unsigned
    // number. The bound is inclusive because codes start at 1, so code 63 is the last point
    // column.
    if (code < 1 || static_cast<std::size_t>(code) > N) {
        info.shortHeading = "-";
        return info;
    }
    // Code 4 of the point columns reads index 3, "Longitude (Mins) & Retro", and gives width 13
    // with alignment -1.
    const ColumnEntry& e = table[static_cast<std::size_t>(code - 1)];
    info.code = code;
    info.heading = e.heading;
    info.shortHeading = e.shortHeading;
    info.width = e.width;
    info.alignment = e.mark ? -1 : 0;
    return info;
}

} // namespace

TableColumnInfo PointTableColumn(std::int16_t code)
{
    return Lookup(kPointColumns, code);
}

// Codes are separate for each catalogue: 4 is the angle here but a longitude in the point columns.
TableColumnInfo AspectTableColumn(std::int16_t code)
{
    return Lookup(kAspectColumns, code);
}

} // namespace zn
