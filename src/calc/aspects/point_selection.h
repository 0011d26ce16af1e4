// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_slot.h"

namespace zn {

// The name of the point file being edited.
extern std::string PointEditFile;

// Point file kinds offered by the new-file dialog.
enum PointFileKind : int {
    pfkDisplayed = 0,
    pfkAspected = 1,
    pfkTransiting = 2,
    pfkProgressing = 3,
    pfkRadix = 4,
    pfkExtraTransiting = 5,
    pfkExtraProgressing = 6,
    pfkExtraRadix = 7,
    pfkDisplayedTransiting = 8,
    pfkAspectPattern = 9,
};
std::string PointFileKindName(int kind);
std::string PointFileKindExtension(int kind);

// Point files: no header, 22-byte records, record n for point n: the point's
// name in 20 bytes (for people reading the file; ignored on reading) and an
// Int16 flag, -1 selected. Missing records read as not selected.
constexpr int kPointFileRecordSize = 22;

// Reads a point file, or an inline list when the path holds "~|", into the
// selection; result 0 read, -1 not read (the selection unchanged). Files are
// opened read-only; an unreadable file is reported; an empty one only with
// showMessages. Points above 50 in use are then all selected.
void ReadPointFile(const std::string& path, PointSelection& selection, bool showMessages,
                   std::int16_t& result);

// The text after the first "~|" (to the next "~|", at most 999 characters) is
// a run of two-digit point numbers: "0103" selects points 1 and 3. Pairs that
// are not numbers or lie outside 1..PointCount are ignored.
void ReadInlinePointList(const std::string& text, PointSelection& selection);

// The bytes of a point file selecting column 1 of `selection` for points
// 1..PointCount.
std::string PointFileBytes(const PointSelection& selection);

// Creates a new point file of `kind` from DisplayedPoints (the extra-point
// kinds an empty file) and remembers editName as PointEditFile; the command
// that asked then opens the point editor on it with PointEditorLists, or the
// extra points editor. False, reported, when the file cannot be written.
bool WritePointFile(const std::string& path, const std::string& editName, int kind);
bool IsExtraPointFileKind(int kind);

// The glyph of a point 0..100 as the glyph set draws it, handed in by the
// caller that holds the glyph set; empty: every glyph is a blank.
using PointGlyphLookup = std::function<std::string(int point)>;
std::string PointGlyphOf(const PointGlyphLookup& pointGlyph, int point);

// The items of the point editor's "on" and "off" lists from a point file
// (points 1..50): the point's glyph, a blank and its name, and its number.
struct PointEditorItem {
    std::string text;
    int point = 0;
};
void PointEditorLists(const std::string& path, std::vector<PointEditorItem>& on,
                      std::vector<PointEditorItem>& off, const PointGlyphLookup& pointGlyph);

// The three standing selections from the files their settings name
// ("Points & Colors" folder), messages off.
struct PointFileSettings {
    std::string PointFileName = "plan&ch";
    std::string AspPntFileName = "all";
    std::string WheelTransitFileName = "allpoint";
};
void LoadPointSelectionFiles(const PointFileSettings& settings);

// Loads the point file of a calculated chart (newName, else the chart's own,
// else the general one) into DisplayedPoints when it differs from loadedName;
// returns the name loaded, or "" when nothing was loaded.
std::string LoadChartPointFile(int slot, const std::string& newName, const std::string& loadedName,
                               const std::string& generalPointFile);

// Keeps in `selection` only what `other` selects too.
void IntersectPointSelections(PointSelection& selection, const PointSelection& other);

// clear: points 51..100 off; otherwise points 51..PointCount on (nothing when
// no extra points are in use). The counts are recounted either way.
void SetPointSelectionAbove50(bool clear, PointSelection& selection);

// The points a heliocentric chart lacks: the Moon, the nodes, the Part of
// Fortune, the Black Moon and Selena (the Sun stands there as the Earth).
bool NeverHeliocentric(int point);

// The heliocentric counterpart of a midpoint member: false for the Moon,
// nodes, angles and points with no heliocentric position; the Sun becomes
// the Earth.
bool CheckMidpointMember(std::int16_t& point);

// User-defined points (51 and above) of the charts in the given slots: the
// definitions come from the user point file; an installed calculator
// computes each one. The points are computed for exactly the slots passed.
struct UserPointDefinition {
    std::string name;  // up to 24 characters
    std::string glyph; // up to 3 glyph bytes
    int position = 0;  // 1-based position in the file read last
};
class UserPointCalculator {
  public:
    virtual ~UserPointCalculator() = default;
    // False for the stand-in that calculates nothing.
    virtual bool Available() { return true; }
    // The definitions of a ".ptu" file, in order; empty when there are none.
    virtual std::vector<UserPointDefinition> ReadDefinitions(const std::string& path) = 0;
    // The point of a definition that the last ReadDefinitions gave, in the
    // chart of slot 1..114; a longitude below 0 when it has no position.
    virtual PointRecord Calculate(int slot, const UserPointDefinition& d) = 0;
};
void InstallUserPointCalculator(std::shared_ptr<UserPointCalculator> calculator);

void ClearUserPoints(const std::vector<int>& slots);
// The glyph a user-defined point's definition asks for (its first three
// characters), for the glyph set to take on.
struct UserPointGlyph {
    int point = 0;
    std::string glyph;
};
// The definitions of the user point file ("UDPFileName", without ".ptu"),
// as many as the points in use; empty without a calculator or points. A run
// that places the points at many moments reads them once.
std::vector<UserPointDefinition> ReadUserPointDefinitions(const std::string& userPointFile);
// Places user-defined point 51 + d of definition d (from the last
// ReadUserPointDefinitions) in the chart of the slot as it stands: its
// standard points, angles, obliquity and zodiac offset must be calculated.
void CalcUserPointsInSlot(int slot, const std::vector<UserPointDefinition>& definitions);
// userPointFile: the "UDPFileName" setting (default "none"). Returns the
// glyphs of the points calculated, in point order; none when no slot was.
std::vector<UserPointGlyph> CalcUserDefinedPoints(const std::vector<int>& slots,
                                                  const std::string& userPointFile);

// The three standing selections back to their start state.
void ResetPointSelections();

} // namespace zn
