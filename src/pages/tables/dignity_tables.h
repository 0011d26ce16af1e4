// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/report_settings.h"
#include "core/tables/dignity_files.h"

namespace zn {

class PageObject;

// The almuten type file of a dignity table: `defaultName` in the program
// folder when the object names no file of its own, else the file-name part
// of the object's name + ".alm" in the user's "Almutens & Dignities" folder.
std::string AlmutenTypeFilePath(const PageObject& object, const std::string& defaultName);

// The types of an almuten type file; nothing when it is missing (reported
// when `reportMissing`), cannot be opened (reported) or is damaged.
std::optional<std::vector<AlmutenType>> TableAlmutenTypes(const std::string& path,
                                                          bool reportMissing);

// Whether a point is listed for the table's first chart: the report point
// selection of the chart, or the chart's displayed points while no report
// selection has been made. Points above 50 never are.
bool TablePointSelected(int slot, int point);

// Dignity and almuten scores (kind 30): per type of the file the seven best
// points and their scores. rows: 3 per type with a result (the heading not
// counted), set once the file is open; measureOnly adds no data cells.
void DrawDignityScoresTable(int slot, int chartsOnPage, const PageObject& object,
                            const CalcSettings& options, std::int16_t& rows, bool measureOnly);
// Essential dignities (kind 16): per selected point its dignity holders,
// marks and score.
void DrawEssentialDignitiesTable(int slot, int chartsOnPage, const PageObject& object,
                                 const CalcSettings& options);
// Mutual receptions (kind 33), mixed ones too.
void DrawMutualReceptionsTable(int slot, int chartsOnPage, const PageObject& object,
                               const CalcSettings& options);
// House cusps (kind 14) and house almutens (kind 15).
void DrawHouseCuspsTable(int slot, const PageObject& object, const CalcSettings& options);
// The hyleg by the three methods of "hyleg.alm" (kind 66).
void DrawHylegTable(int slot, int chartsOnPage, const PageObject& object,
                    const ReportSettings& settings);

} // namespace zn
