// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/table_objects.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/aspects/aspect_manager.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/shell/startup_command_line.h"
#include "core/tables/chart_type_names.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_text.h"
#include "core/values/value_text_settings.h"
#include "pages/drawing/image_draw.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/page_windows.h"
#include "pages/tables/object_points.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_fillers.h"
#include "platform/paths.h"

namespace zn {

namespace {

// Draws one page object at a time, as a table, picture or diagram. RenderTableObject drives the
// work: it clones the object, puts its point file, aspect set and calendar style in force through
// scope guards, has the rows built in the shared page tables, fits the clone to the row count and
// then draws the frame and contents. The guards must outlive both filling and drawing, since both
// read that global state. The box is computed from the clone's fractions of the page, so it has to
// be measured after fitting.
constexpr const char* kProductName = "Zenthra";

// Puts a slot's own point file back when the object's scope ends.
class SlotPointFileGuard {
  public:
    // Slot 0 makes the guard inert: nothing is saved or written back, so a caller without a valid
    // chart can still declare it unconditionally.
    explicit SlotPointFileGuard(int slot) : slot_(slot)
    {
        if (slot_ >= 1)
            saved_ = ChartSlot(slot_).PointFile;
    }
    ~SlotPointFileGuard()
    {
        if (slot_ >= 1)
            ChartSlot(slot_).PointFile = saved_;
    }
    // A copy would write the saved name back a second time, when its own scope ends, perhaps over
    // a newer value.
    SlotPointFileGuard(const SlotPointFileGuard&) = delete;
    SlotPointFileGuard& operator=(const SlotPointFileGuard&) = delete;

  private:
    int slot_;
    std::string saved_;
};

// Returns to the standard aspect set when the object named its own.
class AspectSetGuard {
  public:
    // An empty name leaves the current set alone, and active_ keeps the destructor from resetting
    // a set that was not switched here. No earlier set is saved, so these guards are not meant to
    // be nested.
    explicit AspectSetGuard(const std::string& file) : active_(!file.empty())
    {
        if (active_)
            TheAspectManager.SetTempAspects(file, true);
    }
    ~AspectSetGuard()
    {
        if (active_)
            TheAspectManager.ResetAspectFile(true);
    }
    AspectSetGuard(const AspectSetGuard&) = delete;
    AspectSetGuard& operator=(const AspectSetGuard&) = delete;

  private:
    bool active_;
};

// Dates of one object's tables written in the default calendar style: the
// value texts read their options snapshot, so the switch is turned on there
// and the snapshot put back afterwards.
class DefaultCalendarGuard {
  public:
    explicit DefaultCalendarGuard(bool active) : saved_(CurrentValueTextOptions())
    {
        ValueTextOptions options = saved_;
        // The "or" can only turn the switch on: with active false, a default style that is already
        // in force stays in force.
        options.calendarUseDefault = saved_.calendarUseDefault || active;
        SetValueTextOptions(options);
    }
    ~DefaultCalendarGuard() { SetValueTextOptions(saved_); }
    DefaultCalendarGuard(const DefaultCalendarGuard&) = delete;
    DefaultCalendarGuard& operator=(const DefaultCalendarGuard&) = delete;

  private:
    ValueTextOptions saved_;
};

int SlotOfPlacement(const std::vector<int>& chartSlots, int placement)
{
    // With chartSlots {0, 7, 9}, placement 2 gives slot 9, while placements 0 and 3 give 0,
    // meaning no chart.
    if (placement < 1 || placement >= static_cast<int>(chartSlots.size()))
        return 0;
    return chartSlots[static_cast<size_t>(placement)];
}

void DrawPicture(DrawContext& dc, const PageObject& object, const DeviceBox& box)
{
    // Either kind of slash counts as a folder. The prefix is joined as it stands, so the pages
    // folder entry must end with its own separator.
    std::string path = object.GenericFile;
    // A name without a folder lies in the pages folder.
    if (path.find('/') == std::string::npos && path.find('\\') == std::string::npos)
        path = FolderPaths[fpPages] + path;
    DrawImageFile(dc, path, box);
}

} // namespace

DeviceBox ObjectBox(const PageObject& object)
{
    const PageDevice& d = CurrentPageDevice;
    const double left = d.Left + static_cast<double>(object.Origin(1)) * d.Width;
    const double top = d.Top + static_cast<double>(object.Origin(2)) * d.Height;
    // Position and size are rounded separately, so equal lengths give equal device widths wherever
    // an object stands. With d.Left 0, d.Width 1000, origin 0.1004 and length 0.2004 the box runs
    // from 100 to 100 + 200 = 300, although the exact right edge, 300.8, would round to 301.
    const std::int32_t l = RoundEven(left);
    const std::int32_t t = RoundEven(top);
    return {l, t, l + RoundEven(static_cast<double>(object.Length(1)) * d.Width),
            t + RoundEven(static_cast<double>(object.Length(2)) * d.Height)};
}

std::string PageFooterText(int objectType, const PageClass& page, const PageObject& object,
                           const std::string& pageFile)
{
    switch (objectType) {
    case potCaption:
        return object.UserCaption;
    case potPageFileName:
        return FileNameOf(pageFile);
    case potPageDescription:
        return page.Description;
    case potProducedBy:
        return std::string("Produced by ") + kProductName;
    case potVersionLine: {
        const ProgramVersionNumbers v = ProgramVersion();
        return std::string(kProductName) + " v " + std::to_string(v.major) + "." +
               std::to_string(v.minor) + "." + std::to_string(v.revision);
    }
    case potDateTime: {
        // One clock reading serves both parts, so the date and the time cannot fall on different
        // sides of midnight.
        const DateTimeRecord now = CurrentDateTimeRecord();
        return DateRecordText(now) + "  " + TimeRecordText(now);
    }
    case potSuperimposition:
        return SuperimpositionCaption();
    // Other types get an empty text; DrawPageFooter still adds its one cell for them.
    default:
        return {};
    }
}

void DrawPageFooter(const DeviceTraits& traits, int, int, const PageClass& page,
                    const PageObject& object, const std::string& pageFile)
{
    const std::int16_t table = AddPageTable(1);
    SetTableColumn(table, 1, 1.0f, object.TextJustify, 0);
    // 9 points on the designed page: the text grows with the page as the
    // captions do, unless the device takes sizes as points on paper.
    float size = 9;
    // With a device scale of 2 and a screen font scale of 1.5 the 9 points become 12. A device
    // scale of 0 or less keeps 9, so the text cannot end up with size zero.
    if (!traits.PointSizedText && CurrentPageDevice.DeviceScale > 0)
        size = size * CurrentPageDevice.DeviceScale / ScreenFontScale();
    std::int16_t font = 0;
    // Without a font manager the cell keeps font number 0; unlike DrawCaptionLine, this function
    // does not create one.
    if (TheFontManager)
        font = TheFontManager->CatalogFont("Default", size, false, false);
    const int type = object.POClass() ? object.POClass()->ObjectType : 0;
    AddTableCell(table, 1, 1, PageFooterText(type, page, object, pageFile), font, 0, false);
}

void ObjectTextOrigin(PageObject& object, std::int32_t& x, std::int32_t& y, std::uint32_t& align)
{
    // This acts on the caller's object and must come before the box is measured, or the text would
    // start from the old position.
    object.ForceInsideFrame();
    const DeviceBox box = ObjectBox(object);
    align = 0;
    switch (object.TextJustify) {
    case 0:
        x = box.Left;
        align = taLeft;
        break;
    case 1:
        x = box.Right - 1;
        align = taRight;
        break;
    case 2:
        x = (box.Left + box.Right) / 2;
        align = taCenter;
        break;
    // An unknown justification adds no horizontal flag and leaves x as the caller set it, so
    // callers should initialise x first.
    default:
        break;
    }
    if (object.TextBottomUp != 0) {
        y = box.Bottom;
        align |= taBottom;
    } else {
        y = box.Top;
    }
    align |= taUpdateCP;
}

void DrawCaptionLine(DrawContext& dc, PageObject& object, const std::string& text)
{
    std::int32_t x = 0, y = 0;
    std::uint32_t align = 0;
    ObjectTextOrigin(object, x, y, align);
    const DrawStateGuard state(dc);
    dc.SetTextAlign(align);
    dc.SetTextColour(AdjustDrawColour(0));
    float size = object.FontSize;
    if (!dc.Traits().PointSizedText)
        size = size * CurrentPageDevice.DeviceScale / ScreenFontScale();
    if (!TheFontManager)
        CreateFontManager();
    const FontResetGuard fonts(*TheFontManager);
    TheFontManager->SetFont(&dc, 5, size, true, false, 0, 1.0f, "");
    // The alignment includes taUpdateCP, which makes text start at the current position, so the
    // position has to be set before the text goes out.
    dc.MoveTo(QPoint(x, y));
    dc.TextOut(QPoint(x, y), QString::fromStdString(text));
}

void FitTableObject(PageObject& object, int neededLines, float& rowScale)
{
    // Set first, so that an object that is not shrunk reports its own ratio.
    rowScale = object.YRatio;
    if (object.TextLines >= 1 && object.POClass()) {
        const PageObjectClass& kind = *object.POClass();
        int fixed = kind.DefaultFixedLines;
        if (kind.OCUFlag(2048) && !object.TitleOn)
            --fixed;
        // Taking off 0.01 before the floor and adding 1 afterwards rounds up: 30 lines in 2 blocks
        // give floor(14.99) + 1 = 15 rows, 31 give floor(15.49) + 1 = 16. The fixed lines come on
        // top.
        const int blocks = std::max<int>(1, object.HorzBlocks);
        const int available =
            static_cast<int>(std::floor(static_cast<double>(object.TextLines) / blocks - 0.01)) +
            fixed + 1;
        // Fitting only shrinks; a table that needs all the available lines or more keeps its size.
        // With 10 lines needed of 20 and a ratio of 1, the new ratio is 10.5 / 20.5, about 0.512,
        // and the height shrinks by the same factor.
        if (neededLines < available) {
            rowScale = static_cast<float>((neededLines + 0.5) / (available + 0.5) * object.YRatio);
            // A ratio of 0 cannot be divided by, so the height is then left as it is.
            const float f = object.YRatio != 0 ? rowScale / object.YRatio : 1.0f;
            const float oldHeight = object.Length(2);
            object.YRatio *= f;
            object.SetLength(2, object.Length(2) * f);
            // The origin is the top edge. A bottom-anchored object shrunk from 0.5 to 0.3 moves
            // down by 0.2, which keeps its bottom edge in place.
            if (kind.OCUFlag(0x40000) && object.AnchorBottom)
                object.SetOrigin(2, object.Origin(2) + (oldHeight - object.Length(2)));
        }
    }
    // Runs for unshrunk objects too. The length is capped at 1 first, as otherwise 1 - length
    // could make the origin negative. Origin 0.8 with length 0.3 becomes origin 0.7.
    for (std::int16_t axis = 1; axis <= 2; ++axis) {
        object.SetLength(axis, std::min(1.0f, object.Length(axis)));
        object.SetOrigin(axis, std::max(0.0f, object.Origin(axis)));
        if (object.Origin(axis) + object.Length(axis) > 1.0f)
            object.SetOrigin(axis, 1.0f - object.Length(axis));
    }
}

void RenderTableObject(const TableObjectContext& context, const PageObject& source)
{
    DrawContext& dc = *context.Dc;
    const PageObjectClassPtr& kindPtr = source.POClass();
    const int type = kindPtr ? kindPtr->ObjectType : -1;
    const bool copy = dc.Traits().PageCopy;
    if (copy && kindPtr && kindPtr->Group == "Captions" && !context.CopyIncludeCaptions)
        return;
    // The object is drawn from a copy: fitting never changes the page.
    const std::shared_ptr<PageObject> object = source.Clone();
    // The page tables are shared between objects: rows left by the previous one would be counted
    // in the fit and drawn again.
    ClearPageTables();
    const int charts = context.Page ? context.Page->NumCharts : 0;
    const int first = charts > 0 ? SlotOfPlacement(context.Slots, object->ChartNum(1)) : 0;
    // On a page with one chart the second slot repeats the first; with two or more it is 0 when
    // the placement has no entry.
    const int second = charts >= 2 ? SlotOfPlacement(context.Slots, object->ChartNum(2)) : first;
    const bool firstValid = first >= 1 && first <= kChartSlots;
    {
        // Must be built before PointFile is overwritten below, or it would save the object's file
        // as the chart's own.
        const SlotPointFileGuard pointFile(firstValid ? first : 0);
        if (firstValid) {
            const std::string own = TrimBlanks(StripAtNull(object->PointsFile(1)));
            if (!own.empty())
                ChartSlot(first).PointFile = own;
            CurrentChartSlot = static_cast<std::int16_t>(first);
        }
        const AspectSetGuard aspects(TrimBlanks(StripAtNull(object->AspectsFile)));
        // Only the boxed chart details keep the user's calendar marks.
        const DefaultCalendarGuard calendar(type != potChartDetailsBoxed);
        const bool userPointsTable = type == potUserPoints && context.UserPointsInUse > 50;
        TableFillRequest fill;
        fill.FirstSlot = firstValid ? first : 0;
        fill.SecondSlot = second;
        fill.Charts = charts;
        fill.Page = context.Page;
        // Fillers work on the clone, so whatever they change in it carries over into the fitting
        // and drawing below.
        fill.Object = object.get();
        fill.PageFile = context.PageFile;
        fill.Dc = &dc;
        fill.Settings = &context.Settings;
        // Footers are filled directly, not through FillTable, and context.Page must be set for
        // them.
        if (TableFillerFor(type).Routine == "DrawPageFooter") {
            DrawPageFooter(dc.Traits(), fill.FirstSlot, second, *context.Page, *object,
                           context.PageFile);
        } else if (type != potUserPoints || userPointsTable) {
            // Each table lists the points of its own object's point file, not
            // whatever selection an object drawn before it left behind.
            std::optional<ObjectPointSelection> points;
            // The optional is declared outside this test so that the selection lives until
            // FillTable returns. It has to follow the PointFile switch above, as it depends on the
            // file then in force.
            if (firstValid)
                points.emplace(first, second >= 1 ? second : first, context.Settings.reports);
            FillTable(type, fill);
        }
        CloseTableRows();
        int needed = CurrentPageTables().RowCount();
        // A chart comment is sized by its own line count instead of table rows, and its tables are
        // emptied once the fit is done.
        if (type == potChartComment)
            needed = object->TextLines;
        // Widened before the fit, which then caps the length and moves the object back onto the
        // page if needed.
        if (type == potSignLegend)
            object->SetLength(1, object->Length(1) + 0.01f);
        float rowScale = object->YRatio;
        FitTableObject(*object, needed, rowScale);
        if (type == potChartComment)
            CurrentPageTables().Clear();
        const DeviceBox outer = ObjectBox(*object);
        DeviceBox frame{outer.Left + 1, outer.Top + 1, outer.Right - 1, outer.Bottom - 1};
        if (type != potUserPoints || userPointsTable)
            frame = DrawObjectFrame(dc, *object);
        // Undoes a one-unit inset: an outer box from 100 to 300 gives a plain frame from 101 to
        // 299, and widening that gives 100 to 300 again.
        const DeviceBox widened{frame.Left - 1, frame.Top - 1, frame.Right + 1, frame.Bottom + 1};
        DiagramRequest diagram;
        diagram.Dc = &dc;
        diagram.FirstSlot = fill.FirstSlot;
        diagram.Object = object.get();
        diagram.Format = context.Format;
        diagram.Box = frame;
        diagram.ObjectType = type;
        diagram.Settings = &context.Settings;
        if (type == potGraphic) {
            // A picture never asks for a painter. For other types the painter goes first, and the
            // page tables are drawn only when it reports false.
            DrawPicture(dc, *object, widened);
        } else if (!PaintDiagram(diagram)) {
            RenderPageTables(dc, frame, rowScale, context.Links);
            if (CurrentPageTables().GraphicCount() >= 1)
                DrawPageTableLines(dc, frame, rowScale);
        }
        if (dc.Traits().Interactive && context.Window > 0) {
            DrawnWheelRecord r;
            r.ObjectClassID = object->ObjectClassID;
            r.Left = outer.Left;
            r.Top = outer.Top;
            r.Right = outer.Right;
            r.Bottom = outer.Bottom;
            r.FrameType = object->FrameType;
            r.WheelFile = object->WheelFile.substr(0, 80);
            r.GenericFile = object->GenericFile.substr(0, 255);
            // Points files are numbered from 1 on the object and from 0 in the record.
            for (std::int16_t i = 1; i <= 4; ++i)
                r.PointsFile[static_cast<size_t>(i - 1)] = object->PointsFile(i).substr(0, 80);
            r.AspectsFile = object->AspectsFile.substr(0, 80);
            r.Rulerships = object->Rulerships;
            r.Modulus = object->Modulus;
            r.Orb = object->Orb;
            r.Weighted = object->Weighted ? -1 : 0;
            r.UserCaption = object->UserCaption.substr(0, 20);
            r.Zodiac = object->Zodiac;
            AddDrawnObject(context.Window, r);
        }
    }
}

} // namespace zn
