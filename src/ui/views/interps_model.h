// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/process_runner.h"
#include "reports/interpretations/interp_file.h"
#include "reports/interpretations/interp_topics.h"
#include "ui/common/control_table.h"
#include "ui/common/window_placement_rules.h"

namespace zn {

// Kinds of the item lists: the info type's own number in general mode, and
// these shared ones.
enum InterpListKind : int {
    ilNone = 0,
    ilHouses = 7,
    ilSigns = 4,
    ilAspects = 10,
    ilPoints = 14,
    ilEmphasis = 24,
};

// One drop-down list of the Interpretations window. A hidden list keeps its
// items and selection, so an info type without lists reuses the last point.
struct InterpItemList {
    bool visible = false;
    int kind = ilNone;
    std::vector<std::string> items;
    int selected = -1; // 0-based, -1 none
    int width = 1500;  // twips
};
// The three lists in a row above the title, hidden until a topic shows them.
inline constexpr ControlCell kInterpItemListCells[] = {
    {.name = "ItemName1", .kind = ControlKind::ComboBox, .hidden = true},
    {.name = "ItemName2", .kind = ControlKind::ComboBox, .hidden = true},
    {.name = "ItemName3", .kind = ControlKind::ComboBox, .hidden = true},
};

// The Interpretations window as plain values; the topic itself lives in
// InterpTopic and InterpFiles (the type and info type).
struct InterpsModel {
    bool chartMode = false;
    bool chartModeEnabled = false;
    std::array<bool, kInterpInfoTypeCount + 1> infoEnabled{}; // 1..22
    std::array<InterpItemList, 3> lists{};                    // lists 1..3 at 0..2
    bool itemListsReady = true;
    int lastChartSlot1 = 0, lastChartSlot2 = 0;
    int lastSelectionKind = -1;
    // The place of InterpPoint2 in chart 2's point list (1-based; 0 absent).
    int pointPosition2 = 0;
    // The names, genders and point orders of the two charts are prepared;
    // cleared when another chart or a new point selection comes.
    bool chartsPrepared = false;
    std::string caption = "Interpretations";
    std::string title, text;
    bool genderVisible = false;
    std::array<std::string, 2> genderCaptions{"Chart 1 Gender", "Chart 2 Gender"};
    // The extra ring point name of a position beyond the chart's points, as
    // the topic texts take it.
    std::function<std::string(int slot, int position)> extraPointName;
};

// The model as the window opens (load): "RTFOn" is left as the user set it.
InterpsModel MakeInterpsModel();

// Takes over what a wheel click or a command chose (InterpSelection and
// CurrentInterpType) into the topic state.
void TakeInterpSelection();

// The chart's points as its point list shows them (1-based position n at
// index n - 1).
std::vector<int> InterpChartPoints(int slot);

void SetInterpsCaption(InterpsModel& m);
void ChooseItemLists(InterpsModel& m);
void FillItemLists(InterpsModel& m, int kind1, int kind2, int kind3, int count);
void ReadItemChoices(InterpsModel& m);

// The window's handlers; each ends with the topic shown (title and text).
void ActivateInterps(InterpsModel& m);
void EnterInterpChartMode(InterpsModel& m);
void EnterInterpGeneralMode(InterpsModel& m);
void SelectInterpInfoType(InterpsModel& m, int infoType);
// d 0 previous, 1 next, skipping disabled info types.
void ScrollInterpInfoType(InterpsModel& m, int d);
// A click on item `index` of list `list` (1..3).
void ClickInterpItem(InterpsModel& m, int list, int index);
// Chart 1 or 2 (chart 0, 1) said male (0) or female (1): only the wording of
// the texts changes, never the chart record.
void ChooseInterpGender(InterpsModel& m, int chart, int sex);
void ChooseInterpRulerScheme(InterpsModel& m, int scheme);
void ShowInterpTopic(InterpsModel& m);

// Arrow keys on list i (1..3): the new selection or focus list. Returns the
// list that gets the focus (i when it stays); `selected` changes for Up and
// Down at the ends.
enum class InterpArrow { Up, Down, Left, Right };
int InterpListArrow(InterpsModel& m, int list, InterpArrow key, bool& handledHere);

// Speaks title + "; " + text through the speech service; false when it
// could not.
bool SpeakInterpTopic(const InterpsModel& m);
// The speech engine was started by a Speak (this run); the window stops
// speech when it closes. Line breaks of the text are spoken as "; ".
extern bool SpeechStarted;
void StopInterpSpeech();

// The editor's section code of an info type (0 for 20..22).
int InterpEditorSectionCode(int infoType);

// The companion interpretation editor, started beside the program: the
// editor in the program folder, the interpretation file, the section code of
// the info type and "1", "1", "1", each handed over whole.
inline constexpr const char* kInterpEditorProgram = "zninterpedit";
ProcessRequest InterpEditorRequest(const std::string& programFolder, const std::string& interpFile,
                                   int infoType);
// Starts the editor through the process runner; a program that cannot start
// is reported as error 53 (file not found) with its command. The open
// interpretation file is closed either way, so that the editor may write it;
// the next topic opens it again.
bool StartInterpEditor(const ProcessRequest& request);

// The window's placement in twips, kept in the settings with its font and
// speech switch, all written in one go. Without a placement (the window is
// maximised or minimised) the last normal one is written again.
struct InterpsPlacement {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
};
void StoreInterpsSettings(const std::optional<InterpsPlacement>& placement);
// The placement of the window standing at `geometry`.
InterpsPlacement InterpsPlacementOf(const PixelArea& geometry);
// Where the stored placement puts the window; no size (0 by 0) unless both
// a width and a height are stored.
PixelArea StoredInterpsGeometry();
// The font chosen for the text (Options > Font), kept with those settings.
void StoreInterpsFont(const std::string& family, float pointSize, bool bold, bool italic);

// The Rulerships menu: one item per rulership scheme (at least one), named
// by its abbreviation; a scheme without one is the modern rulership.
std::vector<std::string> InterpRulershipCaptions();
// File > Edit Interpretations: the companion editor on the interpretation
// file and info type in use.
void EditInterpFile();
// File > Open: the file manager chooses the interpretation file of the type
// in use; the file then in the settings is opened and its topic shown. A
// file that cannot be opened or indexed has said so, and shows nothing more.
void OpenOtherInterpFile(InterpsModel& m);
// The second chart of the full report of the topic's charts: none when it
// is the first.
int InterpReportSecondSlot();

} // namespace zn
