// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/files/folder_paths.h"
#include "data/places/zone_tables.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {

// The zone table of the time-zone tables list: on opening, the table to
// highlight (0 or less: none); while a table is edited, that table (0: a new
// one); on closing, the table chosen (0 for "! No Table !") or -1 for none.
extern std::int32_t ZoneTableChoice;

// The rules of the time-zone tables list ("Time Zone Tables").
class ZoneTableModel {
  public:
    explicit ZoneTableModel(std::string folder = FolderPaths[fpPlaces]);

    struct Row {
        std::string text;
        std::int32_t id = 0;
    };
    // Load: the list, highlighting ZoneTableChoice; then the choice is -1.
    void Load();
    // "! No Table !" (id 0), then the tables in index order; highlights the
    // first row of id `highlight` when it is above 0.
    void Fill(std::int32_t highlight);
    const std::vector<Row>& Rows() const { return rows_; }
    int Highlighted() const { return highlighted_; }
    void Highlight(int row) { highlighted_ = row; }

    // "&Select": the highlighted row becomes the choice; false when none is.
    bool Select();
    // "&Edit..." and "&Add New": `edit` runs the table editor (modal) with
    // ZoneTableChoice set to the table (0 for a new one).
    void Edit(const std::function<void()>& edit);
    void AddNew(const std::function<void()>& edit);
    // "&Delete...": asks, then deletes the highlighted table from the files.
    void Delete();
    // Double click on the background: asks, then writes tztable.asc.
    void Dump();

  private:
    std::string folder_;
    std::vector<Row> rows_;
    int highlighted_ = -1;
};

// The rules of the time-zone table editor ("Edit Time Zone Table"): one
// table in memory, written back only by Save.
class ZoneEditModel {
  public:
    explicit ZoneEditModel(std::string folder = FolderPaths[fpPlaces]);

    // Opens table ZoneTableChoice, or a new one when it is below 1.
    void Load();

    ZoneTableHeader Header;
    std::vector<ZoneChange> Entries;
    std::vector<ZoneListEntry> KnownZones;
    std::string Description; // txtDesc
    std::string txtDate, txtTime, TimezoneEntry;

    // "Next Table": " None" (0), then the tables.
    struct TableRow {
        std::string text;
        std::int32_t id = 0;
    };
    const std::vector<TableRow>& NextTables() const { return nextTables_; }
    int NextTableRow() const;
    bool Verify() const { return Header.continuation == ZoneTableUncertain; }
    void SetVerify(bool checked);
    void ChooseNextTable(int row);

    // The row texts of an entry: date, time, zone, offset, TAB-separated.
    std::string EntryText(int entry) const;
    // The zone text of an entry: a known zone's abbreviation, or a fixed
    // offset written like a longitude.
    std::string ZoneText(const ZoneChange& change) const;
    int Current() const { return current_; }

    // The month and year kept when txtDate receives the focus.
    void DateEntered();
    // Reads the entry fields; false (after the message) on the first fault.
    bool ReadFields(ZoneChange& change);
    // Stores the fields into the current entry; false when they do not read.
    bool Commit();
    // Highlights row r: the current entry is stored first; false (the
    // current row stays) when that fails.
    bool SelectRow(int row);
    // Leaving a field: store; on success the field is rewritten.
    bool FieldLeft();

    void Add();
    void DeleteEntry();
    // Sorts by date; true when the order changed. `rebuild` (the button)
    // then selects the last row.
    bool Sort(bool rebuild);
    // Writes the table (asking about a changed description); true when the
    // window may close.
    bool Save();

    // The zone picker's choice: the abbreviation before the first blank.
    void ZonePicked(const std::string& choice);

  private:
    void LoadFields(int entry);
    std::string folder_;
    std::vector<TableRow> nextTables_;
    std::string opening_;
    int current_ = -1;
    int keptMonth_ = 1, keptYear_ = 0;
};

} // namespace zn
