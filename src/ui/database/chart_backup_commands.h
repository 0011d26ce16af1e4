// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Utilities > "&Backup Chart Files..." (chartsOnly) and "Backup All &User
// Files...": the user picks a folder, confirms, and the files are packed into
// one archive there.
void BackupChartFiles(bool chartsOnly);

// Utilities > "&Restore Chart Files...": the user picks the folder of a
// backup, confirms, and its chart files come back into the Charts folder.
void RestoreChartFiles();

} // namespace zn
