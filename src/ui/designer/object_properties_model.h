// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

struct DrawnWheelRecord;

// One row of the properties list: its name, the value shown and the option
// bit of the object kind it stands for (1: the wheel design). pointsIndex is
// the chart 1..4 of a points file row, 0 otherwise.
struct PropertyRow {
    std::string name;
    std::string value;
    std::int32_t code = 0;
    int pointsIndex = 0;
};

// Property codes beyond the kind's option bits.
inline constexpr std::int32_t kWheelFileProperty = 1;

// What the value editor under the list shows for the selected row: a list of
// choices (one preselected) or a text, and whether " >" opens a file dialog.
struct PropertyEditor {
    std::string label; // "Select " + the row's name
    bool isList = false;
    std::vector<std::string> entries;
    int selected = -1;
    std::string text;
    bool moreEnabled = false;
};

// The file dialog " >" opens for a row.
struct PropertyFileDialog {
    std::string title;         // "Select " + the kind of file
    std::string filter;        // "Desc|pattern" pairs
    std::string defaultFolder; // the kind's folder, ending in '/'
    std::string startFolder;   // the current file's folder, else the default one without '/'
    std::string fileName;      // the current file's name part
};

// The text of a choice: frame types, rulership levels, weighting and zodiacs
// ("0 - No Frame", "12 - <level name>", "1 - Weighted"); "" for other values.
std::string ChoiceText(std::int32_t code, int value);

// The properties window without its window: the rows of the edited object's
// kind (frame, points and aspect files, rulership level, weighting, zodiac,
// modulus, maximum orb, its one data file, the wheel design) built from
// EditedObjectRecord, and every edit written straight back into it. Names too
// long for their fields are refused, not cut; a modulus must be above 0; a
// maximum orb above 30 degrees becomes 30.
class ObjectPropertiesModel {
  public:
    // Rebuilds the rows and selects `row` (1-based) when there is one.
    void FillPropertyList(int row);
    const std::vector<PropertyRow>& Rows() const { return rows_; }
    // The full name of the object's kind.
    const std::string& ObjectName() const { return objectName_; }
    int CurrentRow() const { return currentRow_; }
    const PropertyEditor& Editor() const { return editor_; }
    int ChartCount() const { return chartCount_; }

    void SelectRow(int row);
    // A choice from the list of the current row (0-based).
    void ChooseEntry(int index);
    // The editor's text when it loses the focus or on Enter.
    void CommitText(const std::string& text);
    // The dialog of the current row; false when its row has none.
    bool FileDialogFor(PropertyFileDialog& dialog) const;
    // The file the dialog chose (a full path), or "" when it was cancelled.
    void TakeChosenFile(const std::string& path);

  private:
    void AddRow(const std::string& name, const std::string& value, std::int32_t code,
                int pointsIndex = 0);
    // The field a file row edits and its width in Windows-1252 bytes.
    std::string* FileField(const PropertyRow& row, size_t& width) const;
    bool StoreFileName(const PropertyRow& row, const std::string& name);

    std::vector<PropertyRow> rows_;
    std::string objectName_;
    PropertyEditor editor_;
    int currentRow_ = 0;
    int chartCount_ = 0;
};

// The name to keep for a chosen file: its name alone when it lies in the
// kind's default folder, else the whole path; without the extension for
// every kind but the graphic file. The letter case stays as chosen.
std::string StoredFileName(std::int32_t code, const std::string& chosenPath,
                           const std::string& defaultFolder);

} // namespace zn
