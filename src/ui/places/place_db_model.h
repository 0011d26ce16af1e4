// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/files/folder_paths.h"
#include "data/places/place_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// Helpers of the place windows' whole-file commands: the question of one
// record (fields as stored, padded), reading and atomically replacing a
// place file (with the program's message on failure), and the 73 bytes of
// record n (empty when the file has no such whole record).
std::string PlaceRecordQuestion(const std::string& head, const PlaceRecord& record);
bool ReadPlaceBytes(const std::string& path, std::string& bytes);
bool WritePlaceBytes(const std::string& path, const std::string& bytes);
std::string_view PlaceRecordBytesOf(const std::string& file, std::int16_t recordNumber);

// A window that receives a chosen place by control name ("Placename",
// "Country", "TimezoneEntry", "Latitude", "Longitude", "ChartDate",
// "ChartTime"). A box the window lacks reads empty and ignores writes.
class PlaceDbTarget {
  public:
    virtual ~PlaceDbTarget() = default;
    virtual std::string Text(const std::string& control) const = 0;
    virtual void SetText(const std::string& control, const std::string& text) = 0;
    // The chart, event and subsidiary entry windows' "Lookup successful".
    virtual void ShowLookupSuccess() {}
};

// The rules of the place database window ("Place Database"): the current
// place file as a sorted, multi-selection list, the fields of the record
// shown, and the commands on the records. The list is PlaceFile's
// (data/places/place_file.h); list position p (from 0) shows record
// PlaceFile.PlaceOrder[p + 1].
class PlaceDbModel {
  public:
    // An empty folder is the Places folder of the moment.
    explicit PlaceDbModel(std::string folder = {});

    // The file of the setting "PlaceFileName" in the chosen name order.
    void Load(PlaceNameOrder order);
    // Activation: reloads when the setting names another file.
    void Activate();
    void SetNameOrder(PlaceNameOrder order);

    int Count() const { return PlaceFile.PlaceCount; }
    std::string ItemText(int position) const;
    int CurrentPosition() const;
    bool IsSelected(int position) const;
    void SetSelected(int position, bool selected);
    int SelectedCount() const;
    void SelectAll(bool selected);

    // A click on a list position: pending edits saved, the record shown.
    void Click(int position);

    PlaceFields Fields;
    std::string FileName;

    // Field boxes: the text a box held when it received the focus, and the
    // change test when it is left.
    void FieldEntered(const std::string& text);
    void FieldLeft(const std::string& text);
    // Leaving Latitude, Longitude or TimezoneEntry: parse and rewrite.
    void LatitudeLeft();
    void LongitudeLeft();
    void TimezoneLeft();
    // The record's box of that control name left (or Enter in it): the
    // latitude, longitude and zone are checked, any other box as FieldLeft.
    void BoxLeft(const std::string& box, const std::string& text);

    // Double click on the window's background: the current record read
    // again from the file and shown, edits not yet saved dropped. A record
    // that follows a zone table shows "Uses Table #n" (its zone cannot be
    // typed). False, and nothing changed, when no record is current or it
    // cannot be read.
    bool ShowCurrentAgain();

    // Saves pending edits of the fields (SavePlaceRecord).
    PlaceSaveResult SavePending();

    // "&New", "&Enter", "&Cancel" (true when the window closes).
    void New();
    void Enter();
    bool Cancel();
    bool EnteringNew() const { return PlaceFile.PlaceIsNew; }
    // Whether the zone box and button take a zone: not while the record
    // shown keeps its zone in a zone table, except for a new place.
    bool ZoneTyped() const { return PlaceFile.PlaceRecordBuffer.zoneTable < 1 || EnteringNew(); }
    // The list's tab stop between place and country for the name order.
    int ListTabStop() const { return PlaceFile.order == PlaceNameOrder::CountryFirst ? 56 : 92; }

    // "&Table..": `choose` shows the zone table window with the caption and
    // the table to preselect and returns the choice (below 0: none).
    using TableChooser = std::function<std::int32_t(const std::string& caption, std::int32_t)>;
    void Table(const TableChooser& choose);

    // "F&ind...": asks for the text; false when nothing was asked or typed.
    bool Find();

    // "&Delete...": asks, then rewrites the file without the deleted records
    // (kept records in list order). The file is replaced only when the new
    // content is complete; a cancelled scan changes nothing.
    void Delete();

    // "&Select": hands the current record back to the window named
    // `caller` (LookupCallerName); `target` is that window (null for the
    // preferences and the main window, which take no boxes). False when no
    // record is current.
    bool Select(const std::string& caller, PlaceDbTarget* target);

    std::string Folder() const;
    // Path of the current place file.
    std::string FilePath() const;

  private:
    void Reload();
    bool ReadCurrentRecord(PlaceRecord& record) const;
    std::string folder_;
    std::vector<bool> selected_;
    std::string keptText_;
    std::int16_t currentBeforeNew_ = 0;
};

} // namespace zn
