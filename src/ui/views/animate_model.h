// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "data/places/place_entry.h"
#include "ui/common/control_table.h"
#include "ui/places/location_model.h"
#include "ui/print/print_wait_model.h"
#include "ui/views/animate_commands.h"
#include "ui/views/event_sel_model.h"

namespace zn {

class PageClass;
class WindowBuffer;
struct ChartMenuItem;

// The rules of the animated chart window ("Animated Page") that need no
// window: the animation moment and its zone, the step, the moving charts of
// AnimatedCharts in slots 110 to 114, their recalculation, the atlas zone of
// moving charts, saving them as charts of the list, and the life event and
// location changes. The window only draws what this holds.

// The animated chart window's number in every chart window table.
inline constexpr int kAnimateWindow = 16;
// The control panel along the window's right edge, twips.
inline constexpr int kAnimatePanelTwips = 1425;
// The slot of moving entry n (1..5): 114 down to 110, outside the user's
// slots 1..101.
constexpr int MovingSlotOf(int entry)
{
    return 115 - entry;
}

enum AnimStepUnit {
    asuSeconds = 0,
    asuMinutes = 1,
    asuHours = 2,
    asuDays = 3,
    asuWeeks = 4,
    asuMonths = 5,
    asuYears = 6
};
// "Seconds" .. "Years", item data 0..6.
const std::array<const char*, 7>& StepUnitNames();

// The moment moved by `amount` step units. Seconds to weeks move the Julian
// day (the day and its fraction in single precision, as the program keeps
// it); whole months move the month with the year carried and the day cut to
// the month's length; whole years move the year, and 29 February in a common
// year becomes 28 February; fractional months and years move by
// 365.24219907 / 12 and 365.24219907 days per unit. A whole second survives
// the single-precision day: 3,600 one-second steps are one hour exactly.
DateTimeRecord SteppedMoment(const DateTimeRecord& moment, int unit, double amount);

// The local moment moved by minus `hours` (plus with negate): a clock time
// read in a zone `hours` further west keeps its universal time. 0 copies.
void ShiftDateTimeByZone(float hours, const DateTimeRecord& source, DateTimeRecord& target,
                         bool negate);

// The speed slider (0..1000): 20 x 10^(v / 500) ms rounded: 20 at 0, 32 at
// 100, 2000 at 1000. Its tool tip: the seconds as "#.##s" ("0.02s", "2s").
int TimerIntervalOfSlider(int value);
std::string SpeedToolTip(int intervalMs);
// The step count typed: its number; 0 and text that is no number give 1.
// Negative counts stay.
double StepCountOfText(const std::string& text);

// The speed, the step unit and the step count the window closes with: into
// the program's settings and the settings file's "Animation" section, each
// key in turn (one that cannot be written does not stop the next).
void StoreAnimationSteps(int speed, int stepUnit, double stepCount);
// The Auto DST switch, kept the same way.
void StoreAnimateAutoDST(bool on);
// The animation chart selection for the charts of a page: the page's
// description and its charts' placements handed to `show`. False when the
// page cannot be read, the selection is cancelled or there is no selection
// window (which is said).
bool AskAnimSelForPage(const std::string& pageFile, bool fromCharts, const AnimSelShower& show);

// The entries in use from the first, as the location picker counts them:
// at least 1.
int AnimatedWheelsInUse();

// The height a resized window takes (pixels): on a screen wider than high
// the drawing area left of the panel is never higher than it is wide.
int AnimateWindowHeight(int width, int height, int screenWidth, int screenHeight);

// The format of `page` that fits a drawing area of `width` x `height`
// pixels best (1-based): a screen format when the page has one, scored as
// the chart page window scores them. `printerOnly` tells that the page has
// printer formats alone.
int ChooseAnimationFormat(const PageClass& page, int width, int height, bool& printerOnly);
// Where the picture of a printer format goes in the area: as large as its
// shape allows, centred across the spare width or height. A format without
// a size takes the whole area.
struct AnimationPictureBox {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const AnimationPictureBox&) const = default;
};
AnimationPictureBox FitFormatInArea(int formatWidth, int formatHeight, int width, int height);
// Where a page goes in a drawing area of `width` by `height` pixels: the
// format ChooseAnimationFormat picks (its index into `formatIndex`), filling
// the area, or fitted into it for a format for printers only.
AnimationPictureBox PlaceAnimationPage(const PageClass& page, int width, int height,
                                       int& formatIndex);
// The animation's page `page` drawn on the screen into `buffer` (chart
// window 16) in format `formatIndex`, with the charts of its wheels; false
// when it failed.
bool DrawAnimationPage(WindowBuffer& buffer, const std::shared_ptr<PageClass>& page,
                       int formatIndex);
// The animation's current image through the print dialog (not queued): the
// page read again when it prints and drawn with the print settings.
PrintJobRequest AnimationPrintRequest(const std::string& pageFile);
// The buttons of the run, left to right: tool tip, the desktop theme's icon
// name and the program's own picture ("animate/" + file + ".svg").
struct AnimateRunButton {
    const char* tip;
    const char* themeIcon;
    const char* file;
};
inline constexpr AnimateRunButton kAnimateRunButtons[] = {
    {"Stop", "media-playback-stop", "stop"},
    {"Step back", "media-seek-backward", "step-back"},
    {"Step forward", "media-seek-forward", "step-forward"},
    {"Run backwards", "media-playback-start-rtl", "run-back"},
    {"Run forwards", "media-playback-start", "run-forward"}};
// The commands under the pointer panel, top to bottom, and the entries of
// the "Actions" menu.
inline constexpr ButtonRow kAnimatePanelButtonRows[] = {{"btnLocation", "Location"},
                                                        {"btnEvents", "Events..."},
                                                        {"btnCharts", "Charts..."},
                                                        {"btnPage", "Page..."},
                                                        {"btnPrint", "&Print..."}};
inline constexpr const char* kAnimateActionCaptions[] = {"Add To Calculated Chart List",
                                                         "Go to View Chart Page"};
// The moment's controls of the panel, top to bottom: the mode switch
// (animation, then clock), the date and time boxes, the step with its
// caption in a row of their own (box 1) and the step's unit.
inline constexpr ControlCell kAnimateMomentCells[] = {
    {.name = "", .kind = ControlKind::RadioButton, .text = "&Animation"},
    {.name = "", .kind = ControlKind::RadioButton, .text = "&Clock"},
    {.name = "txtDate", .kind = ControlKind::LineEdit},
    {.name = "txtTime", .kind = ControlKind::LineEdit},
    {.name = "", .kind = ControlKind::Label, .text = "Step by", .grid = 1},
    {.name = "txtSteps", .kind = ControlKind::LineEdit, .maxWidth = 36, .grid = 1},
    {.name = "", .kind = ControlKind::ComboBox}};

// The event type of a transits chart.
inline constexpr std::uint8_t kTransitEventType = 3;

// What the model asks of the windows around it. Unset functions do nothing.
struct AnimateServices {
    // The atlas look-up dialog on a duplicate place name: the user picks one
    // place; false when none was picked.
    std::function<bool(const std::string& place, const std::string& country, PlaceEntry& picked)>
        PickDuplicatePlace;
    // Redraws the page (recalculate-and-redraw's drawing half).
    std::function<void(bool reloadPage)> Redraw;
    // Keeps a chart saved from the animation as a new chart of the list.
    std::function<void(int slot)> KeepNewChart;
};

// A place the daylight-saving look-up found, kept for the window's lifetime
// so that a step looks up only the zone at its moment.
struct RememberedAtlasPlace {
    bool found = false;
    PlaceEntry place;
};

class AnimateModel {
  public:
    AnimateModel();

    // Window state.
    DateTimeRecord Moment;
    float Zone = 0; // hours, west positive
    std::string MovingName;
    int StepUnit = asuDays;
    double StepCount = 1;
    int Direction = 1;
    int TimerInterval = 32; // ms, from the slider
    bool AnimationMode = true;
    bool AutoDST = true;
    bool Loading = false;
    bool RTC = false;
    bool UpdateDTBoxes = true;
    std::string AnimPageFileUsed;
    // The slot of entries 1..5 (element 0 unused).
    std::array<int, 6> Slots{};
    int EntryCount = 1;
    AnimateServices Services;

    // The public members of the window that fill AnimatedCharts.
    void ClearAnimCharts();
    void SetTransitsOnly();
    void SetTransitsToBaseChart(int baseChartId);
    // Entry 1 moving with method `method` over the base chart; slots
    // assigned and charts prepared.
    void InitializeToSingleChart(int baseChartId, int method);
    // ViewAnimCharts' entries from the chosen chart ids (1-based, element 0
    // unused) for a page of `positions` charts; true when the selection is
    // incomplete (fewer ids than positions, or a 0 among them).
    bool FillFromSelection(std::vector<std::int16_t> ids, int numSelected, int positions);

    // Slots of the entries (fixed: their chart's slot; moving n: 115 - n),
    // the entry count, and the renderer's animation chart table.
    void AssignChartSlots();
    // The chart records of the moving entries.
    void PrepareAnimatedCharts();
    void MakeEventName();
    // The moment moved by `amount` units, renamed unless 0, recalculated and
    // redrawn; zones looked up for days and longer.
    void StepAnimation(double amount);
    // Every entry in use that moves or got another zone is recalculated into
    // its slot, then the page is redrawn.
    void RecalcAndRedraw(bool reloadPage, bool lookUpZones);
    void RecalcCharts(bool lookUpZones);

    float BaseChartZone() const;
    float MovingChartZone() const;
    // The present local time of entry n for clock mode (an OLE date).
    double ClockTimeForChart(int entry) const;
    // Clock mode's tick: the moment is the present time in entry 1's zone.
    void ClockTick();
    // The zone of entry n at its moment from the atlas (Auto DST).
    void LookUpChartZone(int entry);
    // Times the user was asked to pick among duplicate places.
    int DuplicateQuestions() const { return duplicateQuestions_; }

    // The moving charts as new charts of the list; fixed entries give their
    // own ids. `added` counts the new charts.
    std::vector<std::int16_t> SaveAnimatedCharts(int& added);
    static std::string AddedChartsMessage(int added);

    // After the location picker: fixed entries keep their universal time,
    // moving entries move the animation moment and zone.
    void ApplyLocationChanges();
    // A life event of `events` (1-based index) chosen in the event
    // selection: the moving entries take its place and zone, the moment and
    // zone move to it. False (nothing changed) for an index below 1 or
    // beyond the list.
    bool SetAnimEvent(const EventList& events, int index);
    // The first entry in use (0: none): the chart whose events are offered.
    int FirstEntryInUse() const;
    // The slot of that entry's base chart, whose events "Events..." offers;
    // 0 when it is not loaded, or when there is no base chart (a transits
    // entry), which is said.
    int EventsChartSlot() const;

    // The reference that the pointer menu's item i (1..5) gives the dial:
    // -(115 - i) for a moving entry, the chart id for a fixed one.
    std::int16_t ChartMenuReference(int entry) const;

    // SetAnimateMode's state half: the mode and the zone.
    void SetModeState(bool animMode);

    // A typed date or time: the moment takes it and is recalculated and
    // redrawn (a date renames it first; the window renames after a time).
    // False, the moment kept, for text that is no date or time. A date
    // without month or year takes those of the last date typed.
    bool TypeDate(const std::string& text);
    bool TypeTime(const std::string& text);

    // Form_Load: the step unit, count and Auto DST of the settings.
    void LoadStepSettings();
    // The first showing: the charts of the wheels made for now in the base
    // chart's zone, on `pageFile`.
    void StartNow(const std::string& pageFile);
    // "Charts..." chosen: the wheels' charts made again, or (with the boxes
    // not to be updated) the moment and zone of the first moving chart taken.
    void ChartsChosen();
    // The page for chart ids 1..numSelected (element 0 unused): the wheels
    // filled from them and made, in animation mode; `chooseMissing` asks for
    // the charts of an incomplete selection. False when the page cannot be
    // read or the choice was cancelled.
    bool ViewCharts(const std::string& pageFile, std::vector<std::int16_t> ids, int numSelected,
                    const std::function<bool()>& chooseMissing);
    // Form_Activate: the page the window used last is the animation's page
    // again; at the first showing the animation's page becomes the one used,
    // and true when the first wheel has no base chart (the clock runs).
    bool Activate(bool first);
    // Another page for the window, drawn read again.
    void UsePage(const std::string& pageFile);
    // "Page...": the page browser for the page's chart positions (of
    // `shown`, the page drawn, else of the page file); the chosen page is
    // used.
    void BrowsePage(const PageClass* shown);
    // The pointer menu's chart `item` (1..5) for dial `dial`: the item alone
    // is checked in `menu` and the dial's pointer reads its chart. False for
    // an item outside 1..5.
    bool PointToChart(std::vector<ChartMenuItem>& menu, int dial, int item) const;
    // "Events...": the life events of the first chart that can take one,
    // made the events shown (its slot; 0, nothing shown, for none), the
    // event selection told what it applies and edits, and the choice ended
    // once the selection closed.
    int BeginEventChoice() const;
    void PrepareEventChoice(EventSelModel& selection, int slot, std::function<void()> apply,
                            EventSelModel::Editor editor) const;
    static void EndEventChoice();

  private:
    int dateDefaultMonth_ = 1, dateDefaultYear_ = 2000;
    void SetSubsidiaryRequest(int baseSlot, int entry, const DateTimeRecord& when);
    std::map<std::string, RememberedAtlasPlace> places_;
    int duplicateQuestions_ = 0;
};

// The main window's Animate commands 1..4 ("&Animate Chart..." to "Animate
// &QuadriWheel..."): the wheels of AnimatedCharts for the current chart and
// the page they are drawn on: the view page of the command (entries 0, 5, 6
// and 7) unless the current page needs exactly that many charts.
struct AnimateWheelRow {
    std::int16_t method;
    bool fixed;
};
const std::vector<AnimateWheelRow>& AnimateWheelTable(int item);
int AnimateViewPageEntry(int item);

// The location picker's rows from the animated charts 1..5, and back: only
// the entries in use take the place, zone and coordinates picked.
void AnimatedChartsToWheels(std::array<AnimationWheel, 5>& wheels);
void WheelsToAnimatedCharts(const std::array<AnimationWheel, 5>& wheels);
// Fills AnimatedCharts for item 1..4 and the chart id; the page file chosen.
// False for an item outside 1..4.
bool FillAnimateWheels(int item, int chartId, const std::string& currentPage,
                       std::string& pageFile);

} // namespace zn
