// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>

namespace zn {

class ChartSaveServices;
class StoredChartDoor;
class SwissEphNoticeMemory;
struct ProgramSettingsData;

// The searches of stored derived charts ask through the search commands'
// windows.
std::shared_ptr<StoredChartDoor> MakeSearchStoredChartDoor();
// The missing ephemeris files warning is remembered in the main settings
// file, so that it greets one start, not every start.
std::shared_ptr<SwissEphNoticeMemory> MakeSettingsNoticeMemory();
// Saving asks the file manager for the chart file to write into.
std::shared_ptr<ChartSaveServices> MakeFileManagerChartChoice();

// The aspect manager, aspect order, aspect test options and the standing
// point selections follow the settings just loaded.
void ApplyAspectSettings(const ProgramSettingsData& s);

} // namespace zn
