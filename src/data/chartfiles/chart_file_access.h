// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/records/chart_record.h"

namespace zn {

// The one layer through which chart files of every kind are read and
// written. Files of kind 3 are read whole into HeldChartFiles, changed there
// and written back whole; the other kinds are read and written record by
// record. Every operation takes the file's kind (CurrentChartFileKind right
// after opening) and the file number the open gave.
//
// File numbers are never reused within a run: a number whose file has been
// closed (or released) is stale, and every operation on it does nothing.

class OstrelCalculation;

struct ChartFileHeader {
    std::int16_t Kind = ChartFileV67;
    std::string Title; // 80 characters
    std::int32_t Count = 0;
};

struct HeldChartEntry {
    ChartRecord Chart;
    EventList Events;
    std::string Comment;
};

// A chart file held in memory, or the image of a whole chart file that
// WriteChartFileImage writes. Entries[n - 1] is chart n; Header.Count is the
// number of charts.
struct HeldChartFile {
    std::string Path;
    std::int16_t Kind = ChartFileV67;
    bool Changed = false;
    int OpenCount = 0;  // opens not yet matched by a close
    int FileNumber = 0; // the number handed out for it
    ChartFileHeader Header;
    std::vector<HeldChartEntry> Entries;
};

// The kind-3 files held in memory, matched by their exact path. A list, so a
// pointer to a held file stays valid while others are opened and released.
extern std::list<HeldChartFile> HeldChartFiles;
// The kind of the chart file opened or created last.
extern std::int16_t CurrentChartFileKind;

// Opens a chart file and returns its number (0 when it cannot be opened;
// silently when it does not exist, with the file-open message when it cannot
// be read or is damaged). What a write cut short left is tidied first: a
// committed rewrite is finished, temporary files of no running writer are
// removed, and in a writable file of kind 1 or 2 comment records that no
// chain reaches are freed (only when the chains are whole). An extension "ost" (any case) or
// forceOstrel opens it as the other chart-wheel program's file. A kind-3 file already held is
// shared: the same number, its open count raised. A read-only file opens for
// reading; writes to it are refused with a message.
int OpenChartFile(const std::string& path, std::int32_t& chartCount, bool forceOstrel = false,
                  bool skipEvents = false);

// Creates an empty chart file of the kind (an existing file is replaced, so
// stale bytes never become charts). Status 0 on success, -1 on failure.
void CreateChartFile(const std::string& path, int kind, const std::string& title, int& status);

// Creates an empty chart file titled "New Chart File"; ".cht" gives a
// version 3 file named stem + ".ZNcht", any other extension version 0 under
// the path as given. False when it could not be written.
bool CreateNewChartFile(const std::string& path, const std::string& extension);

// Chart n (1-based) of an open file; false when nothing could be read (stale
// number, record out of range, damaged record: short, or its zone, latitude or
// longitude outside ChartRecordInRange). The chart's class and type are
// brought into range. A chart of the oldest kind, whose records hold no SVP,
// takes legacyUserSVP: the "UserSVP" setting, handed in by the caller.
bool ReadChartFileRecord(int kind, int fileNumber, std::int32_t n, ChartRecord& chart,
                         float legacyUserSVP = 0);
// Writes chart n; count + 1 appends. Kind 0 is never written, nor a record of
// the other chart-wheel program's files without the calculation of the
// positions it stores.
bool WriteChartFileRecord(int kind, int fileNumber, std::int32_t n, const ChartRecord& chart,
                          OstrelCalculation* ostrelPositions = nullptr);
void ReadChartEvents(int kind, int fileNumber, std::int32_t n, EventList& events);
void StoreChartEvents(int kind, int fileNumber, std::int32_t n, const EventList& events);
std::string ChartFileTitle(int kind, int fileNumber);
void SetChartFileTitle(int kind, int fileNumber, const std::string& title);
// Closes the file and sets the number to 0. A changed held file is written
// back at every close; it is released when the last opener has closed it. A
// failed write-back keeps it held and changed.
void CloseChartFile(int kind, int& fileNumber);
// Renames the file, and for kinds 1 and 2 its ".chm" comment file with it; a
// held file keeps being held under the new path. False, with nothing renamed,
// when the new path is taken by another file.
bool RenameChartFile(int kind, const std::string& oldPath, const std::string& newPath);
// Deletes the file (true also when there is none); a read-only file is kept,
// with the file-open message, and false returned.
bool DeleteChartFile(int kind, const std::string& path);
// The comment links of every chart of an open file of kind 1 or 2, read as
// they stand (damaged records included), chart n at [n - 1]; false for other
// kinds or when the file cannot be read.
bool ReadChartCommentLinks(int kind, int fileNumber, std::vector<std::int32_t>& links);
// The file number of the held file with exactly this path, 0 when none.
int HeldChartFileIndex(const std::string& path);
// The held file of a file number, nullptr when the number is not a held file.
HeldChartFile* HeldChartFileOf(int fileNumber);

// Writes a whole image as a file of the kind: the new file is built in a
// temporary file beside it and replaces the file only when complete and
// synced; the previous file is kept as path + ".bak". A chart file and its
// ".chm" comment file are replaced together through a journal: a crash at
// any step leaves the old pair or the new pair. A link is written through
// only when it is the user's own. Kinds 1 and 2 rebuild the ".chm" comment chains from
// the entries' comments. On success the image takes the path and kind and
// is no longer changed, and a held copy of the path shows the new content (or
// is let go when the file is no longer of the held kind); on failure the
// message is shown and the file is as it was.
// The other chart-wheel program's files are written only with the
// calculation of the positions they store.
bool WriteChartFileImage(const std::string& path, int kind, HeldChartFile& image,
                         OstrelCalculation* ostrelPositions = nullptr);
// Finishes a rewrite of the chart file and its ".chm" comment file that a
// crash cut short after it was committed (its journal, path + ".znj", is
// there); OpenChartFile and WriteChartFileImage do this first.
void RecoverChartFileJournal(const std::string& path);

// Fault injection for tests: WriteChartFileImage stops dead after this many
// of its steps (temporary files, backups, journal, renames), as a crash there
// would; 0 turns it off.
void SetChartWriteCrashStep(int step);

// Reads a kind-3 file into the entry; false (with the entry's data not to be
// used) when it cannot be read or is damaged.
bool LoadHeldChartFile(const std::string& path, HeldChartFile& entry);

// Closes every open chart file without writing anything back, and empties
// HeldChartFiles (program reset and tests).
void ResetChartFiles();

// Shows the file-open message: the path, an empty line and
// "Error <n>: <description>", titled "File Open Error".
void ShowChartFileError(const std::string& path, int errorNumber);

} // namespace zn
