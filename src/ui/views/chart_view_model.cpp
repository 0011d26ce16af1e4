// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_view_model.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "calc/chartlist/chart_list_management.h"
#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/messages/text_input.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "pages/model/page_file.h"
#include "pages/output/recent_pages.h"
#include "platform/paths.h"

namespace zn {

// Works out the chart page window's behaviour as values and texts and leaves the drawing to its
// callers: panel layout, chart order, picture and pointer positions, click timing and failure
// messages. Chart ids travel in arrays filled from element 1, and ChartListRowOfImage turns them
// into the same kind of row that SwappedChartRow takes apart. ProgramSettings and the chart slots
// are shared with the rest of the program, so results that draw on them can change between calls.
// SecondClickWait keeps its own state from one Press to the next.
int WheelType = 0;

ChartViewLayout ChartViewLayoutFor(double heightTwips, double scaleY)
{
    ChartViewLayout layout;
    layout.pageButtonsVisible = heightTwips > 8400;
    // The scale cancels out again below: Quit sits at 7500 / 14 * 15, about 8036 twips, with the
    // page buttons and at about 6879 without them. scaleY must still not be 0.
    const double panelPixels = (layout.pageButtonsVisible ? 7500.0 : 6420.0) / 14.0 * scaleY;
    // Panel pixels back to twips at the screen's vertical scale.
    layout.quitTopTwips = panelPixels * 15.0 / scaleY;
    return layout;
}

std::string SwappedChartRow(const std::string& row)
{
    const size_t blank = row.find(' ');
    if (blank == std::string::npos)
        return row;
    std::vector<std::string> ids;
    std::istringstream words(row.substr(blank + 1));
    for (std::string id; words >> id;)
        ids.push_back(id);
    if (ids.size() < 2)
        return row;
    std::string swapped = row.substr(0, blank + 1);
    // The index i % size starts at the second id and wraps to the first at the end: for 12, 15, 18
    // it picks 1, 2, 0 and gives "15 18 12". Runs of blanks between ids shrink to one.
    for (size_t i = 1; i <= ids.size(); ++i) {
        swapped += ids[i % ids.size()];
        if (i < ids.size())
            swapped += ' ';
    }
    return swapped;
}

void SwapImageCharts(std::array<std::int16_t, 13>& ids, int count)
{
    // The loop reads up to ids[count], so 12 is the highest count the 13 elements allow.
    if (count < 2 || count > 12)
        return;
    const std::int16_t first = ids[1];
    for (int i = 1; i < count; ++i)
        ids[static_cast<size_t>(i)] = ids[static_cast<size_t>(i) + 1];
    ids[static_cast<size_t>(count)] = first;
}

bool PictureKeyPosition(int key, int pictureWidth, int pictureHeight, int pageAreaWidth,
                        int scaleHeight, PicturePosition& position)
{
    if (key == kKeyPageUp) {
        position = {0, 0};
        return true;
    }
    if (key != kKeyPageDown)
        return false;
    // Only one coordinate changes; the other keeps what the caller passed in. A picture 900 high
    // with a scaleHeight of 600 gets top -300, which brings its lower edge into view.
    if (pictureHeight > scaleHeight)
        position.top = scaleHeight - pictureHeight;
    else
        position.left = pageAreaWidth - pictureWidth;
    return true;
}

double DragLongitude(double dx, double dy, double rotation, double modulus)
{
    // Negating dx puts zero to the left of the centre. Straight below it the angle is 90, which
    // with modulus 90 and no rotation becomes 90 * 90 / 360 = 22.5.
    const double angle = std::atan2(dy, -dx) * 180.0 / std::numbers::pi;
    return ModReal(modulus * (rotation + angle) / 360.0, modulus);
}

SecondClickWait::Outcome SecondClickWait::Press(float x, float y, std::int64_t now, bool hitPoint)
{
    // A press within the wait counts even when it misses a point, as hitPoint is not looked at
    // here. Expire zeroes the stored position, so PointHitX and PointHitY read 0 once Interpret is
    // returned.
    if (Waiting(now)) {
        Expire();
        return Interpret;
    }
    armedAt_ = -1;
    if (!hitPoint)
        return None;
    hitX_ = x;
    hitY_ = y;
    armedAt_ = now;
    return Armed;
}

void SecondClickWait::Expire()
{
    hitX_ = hitY_ = 0;
    armedAt_ = -1;
}

bool SecondClickWait::Waiting(std::int64_t now) const
{
    // -1 marks that nothing is armed. Armed at 1000, the wait lasts through 3999, and a press at
    // 4000 starts afresh.
    return armedAt_ >= 0 && now - armedAt_ < kWaitMs;
}

int AnimateModeOfPage(const std::string& page, const std::vector<std::string>& viewPages,
                      int chartCount)
{
    static constexpr int modes[] = {1, 1, 1, 1, 0, 2, 3, 4, 5};
    for (size_t entry = 0; entry < viewPages.size() && entry < std::size(modes); ++entry)
        if (modes[entry] != 0 && SameTextAscii(page, viewPages[entry]))
            return modes[entry];
    return chartCount;
}

int ListRowUnderMouse(double mouseYPixels, double listHeightPixels)
{
    if (listHeightPixels <= 0)
        return 0;
    // floor matters above the list: with a height of 300, a mouse at -1 gives -0.05, which becomes
    // row 0 and is rejected, where a plain cast would give row 1. A mouse at 45 gives row 3.
    const int row = static_cast<int>(std::floor(mouseYPixels * 15.0 / listHeightPixels)) + 1;
    return row >= 1 && row <= 15 ? row : 0;
}

bool AskDialOrb()
{
    std::string text = FormatSignedDMS(ProgramSettings.DialOrb + 0.00007, 0, 1, VbTrue, VbTrue,
                                       VbFalse, VbFalse, VbFalse, VbFalse);
    if (!AskUserText("Midpoint Orb", "Enter the maximum orb within which midpoints may be found.",
                     text))
        return false;
    double orb = 0;
    VbBool error = VbFalse;
    ParseAngle(text, orb, error);
    // An answer that does not parse is reported through error, so the setting and the settings
    // file change only after this check.
    if (error)
        return false;
    ProgramSettings.DialOrb = orb;
    WriteIniString(kMainSection, "DialOrb", IniNumberText(orb));
    return true;
}

std::string ChartListRowOfImage(const std::string& description,
                                const std::array<std::int16_t, 13>& ids, int numCharts)
{
    std::string text = TrimBlanks(description);
    for (int i = 1; i <= numCharts && i < static_cast<int>(ids.size()); ++i)
        text += " " + std::to_string(ids[static_cast<size_t>(i)]);
    return text;
}

std::pair<int, int> ReportSlotsOfImage(const std::array<std::int16_t, 13>& ids, int count)
{
    int first = ChartSlotOfId(ids[1]);
    int second = 0;
    if (count >= 2) {
        second = ChartSlotOfId(ids[2]);
        // Loading chart B may have reused chart A's slot: look A up again.
        if (second == first)
            first = ChartSlotOfId(ids[1]);
    }
    return {first, second};
}

bool RectifyAvailableFor(const ChartRecord& chart)
{
    return (chart.ChartClass == ChartClassNatal || chart.ChartClass == ChartClassPreNatal) &&
           chart.Coordinates == CoordinatesGeocentric;
}

std::string WheelStyleDesignName(const std::string& drawnWith, int style, bool dials)
{
    std::string name = drawnWith;
    const auto& designs = dials ? ProgramSettings.DialFile : ProgramSettings.WheelFile;
    // A name the wheels were drawn with wins whatever the style. A style outside the list, such as
    // the -1 CommonWheelStyle gives for mixed wheels, leaves the name blank instead of indexing
    // past the designs.
    if (TrimBlanks(name).empty() && style >= 1 && style <= static_cast<int>(designs.size()))
        name = designs[static_cast<size_t>(style - 1)];
    return NameWithoutExtension(FileNameOf(TrimBlanks(name)));
}

std::array<std::int16_t, 12> QueuedChartIds(const std::vector<std::int16_t>& charts)
{
    std::array<std::int16_t, 12> ids{};
    // Source element 1 lands at index 0; a thirteenth chart is dropped, and fewer than twelve
    // leave zeros at the end.
    for (std::size_t i = 1; i < charts.size() && i <= ids.size(); ++i)
        ids[i - 1] = charts[i];
    return ids;
}

int AnimateModeOfPageNow(const std::string& page)
{
    const std::vector<std::string> views(ProgramSettings.ViewMenu.begin(),
                                         ProgramSettings.ViewMenu.end());
    return AnimateModeOfPage(page, views, GetPageChartCount(page));
}

void OfferAsRecentPage(const std::string& pageFile)
{
    const std::vector<std::string> standard(ProgramSettings.ViewMenu.begin(),
                                            ProgramSettings.ViewMenu.end());
    if (DataFileExists(pageFile) && IsRecentPageCandidate(pageFile, standard))
        AddToRecentFiles(pageFile);
}

ChartImageFormat ChartImageFormatOfCopy(CopyFileType type)
{
    switch (type) {
    case cftBitmap:
        return ChartImageFormat::Bmp;
    case cftMetafile:
        return ChartImageFormat::Wmf;
    case cftJpeg:
        return ChartImageFormat::Jpeg;
    case cftGif:
        return ChartImageFormat::Gif;
    case cftPdf:
        return ChartImageFormat::Pdf;
    }
    return ChartImageFormat::Bmp;
}

std::string FileWriteFailureText(const std::string& path, const std::string& reason)
{
    return "Unable to write to file: " + path + "\n\nReason: " + reason;
}

bool TabulationImageFormatOf(const std::string& path, ChartImageFormat& format)
{
    // The format is filled in before the vector forms are turned down, so on false it can still
    // hold one of them.
    return ChartImageFormatOf(path, format) && format != ChartImageFormat::Svg &&
           format != ChartImageFormat::Pdf && format != ChartImageFormat::Wmf;
}

std::string PictureWriteFailureText(const std::string& path, const std::string& reason,
                                    ChartImageFormat named)
{
    return FileWriteFailureText(path, reason) +
           (named == ChartImageFormat::Pdf ? "\n\nPlease make sure you have closed your PDF "
                                             "viewer before trying again."
                                           : "");
}

std::string MailPictureFailureText(const std::string& error)
{
    return "Unable to write the picture for the e-mail" +
           (error.empty() ? std::string(".") : ": " + error);
}

} // namespace zn
