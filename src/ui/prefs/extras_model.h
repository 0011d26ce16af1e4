// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reports/text/extra_point_files.h"

namespace zn {

// The user-defined points editor without the window: one file of extra ring
// points (.pte, mode 0) or user-defined points (.ptu, mode 1), its records as
// a list, the points available for each point kind, and the appearance of
// the selected point (abbreviation, glyph bytes, glyph font and colour).
//
// Kinds: 0 chart point, 1 midpoint, 2 fixed position, 3 fixed star, 4 Arabic
// part, 5 asteroid, 6 extra body, 7 prior lunar phase, 8 prior eclipse,
// 9 node of a planet.

// The row text of a record: label and abbreviation without trailing blanks,
// joined by "; ".
std::string PointListText(const ExtraPointRecord& record);

// The glyph font the program stands on: the font manager's TrueType glyph
// font, or the standard one without a manager.
std::string StandardGlyphFontName();

// One row of the available list: its text, its item data (the numbers) and
// what DescribeExtraPoint gave for it.
struct AvailablePointRow {
    std::string text;
    int data = 0;
    std::string name, shortName, glyph;
};

// What the appearance controls show for the selected point.
struct ExtraPointLook {
    bool enabled = false;       // abbreviation, glyph and font controls
    bool colourEnabled = false; // kinds 1-9
    std::string abbreviation;
    std::string glyph; // bytes, never UTF-8
    std::string font;  // the font name of the label
    bool fontMissing = false;
    std::int32_t colour = 0; // the preview's glyph colour
};

class ExtrasModel {
  public:
    static constexpr int kMaxUserPoints = 50;
    static constexpr int kMaxRingPoints = 100;

    std::int16_t formMode = 0;

    // Reads the file (always: no shortcut for the file read last). In mode
    // 1 a file of more than 50 records is read as its first 50 with a
    // message, and the chart point count follows when it is the current
    // user-defined points file.
    void LoadFileForEdit(const std::string& path);
    // The opening: name tables, source files of kinds 3-6 from the current
    // files, kind 0 listed, the first record selected.
    void Form_Load();

    std::vector<ExtraPointRecord> Records;
    std::string FilePath;
    std::string Caption;
    int CurrentKind = 0;
    // The editor's source file of kinds 3..6 (name without folder and
    // extension).
    std::array<std::string, 10> SourceFile;
    std::vector<AvailablePointRow> Available;
    std::vector<int> AvailableSelection; // selected rows
    int AvailableCurrent = -1, AvailableTop = 0;
    bool AvailableEnabled = true, FixedEnabled = false, FileEnabled = false, AddEnabled = false;
    std::string FileLabel;
    std::string FixedText;
    int Selected = -1; // row of the selected list
    ExtraPointLook Look;

    std::vector<std::string> SelectedLines() const;

    void FillAvailableList(int kind);
    void txtFixed_LostFocus(const std::string& text);
    // Adds the selected available rows (kind 2: the typed position).
    void AddSelectedPoints();
    // False when the limit refused it; a duplicate is silently not added.
    bool AddPointRecord(ExtraPointRecord record);
    void lstSelected_Click(int row);
    void btnDel_Click();
    // The source file of a kind chosen in the file manager ("" keeps the
    // program's current file of the kind): the list refilled from it.
    void SourceFileChosen(int kind, const std::string& name);
    // Writes count x 172 bytes through a temporary file; false with the
    // message shown, the old file kept.
    bool SavePointFile();
    // Closing without saving: the chart point count as it was when the file
    // was loaded.
    void Cancel();

    // Appearance edits of the selected point.
    void txtAbbr_Change(const std::string& text);
    void txtGlyph_Change(const std::string& bytes);
    void FontChosen(const std::string& font);
    void ColourChosen(std::int32_t colour);
    // The extra glyph of the glyph set whose asteroid number (an
    // abbreviation of digits) or abbreviation (any case) the record's
    // abbreviation names, with the standard asteroid font.
    void AssignExtraGlyph(int index);

    // Whether a font name can be drawn: the program's own fonts and the
    // installed families. Set by the window; all fonts count without it.
    std::function<bool(const std::string&)> fontInstalled;

  private:
    void ShowLook();
    void FollowPointCount();
    bool IsCurrentUserPointsFile() const;
    std::int16_t loadedPointCount_ = 50;
    // The file whose entries the available list shows, by kind.
    std::array<std::string, 10> listedFile_;
};

// The program's current file of a point kind read from a file (3 fixed
// stars, 4 Arabic parts, 5 asteroids, 6 extra bodies), and its file kind.
std::string& ExtrasSourceFileSetting(int kind);
std::int16_t ExtrasSourceFileKind(int kind);

} // namespace zn
