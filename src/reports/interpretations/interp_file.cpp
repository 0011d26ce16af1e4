// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/interp_file.h"

#include <algorithm>

#include "core/basic/file_open.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/text/text_replace.h"
#include "core/text/trim.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

namespace zn {

// Turns a topic, given as a category and up to three items, into its text from an interpretation
// file held whole in memory. OpenInterpFile picks the file from InterpType and reads its bytes,
// and LoadInterpIndex decodes header, aspect map and aspect names into InterpFiles. ReadInterpText
// then gets an index position from GetInterpIndex, which relies on InterpEntryNumber for the place
// within a section, and follows that entry to the text. InterpFiles is shared state, so InterpType
// and the chart names must be set, and the file opened, before a text is read.
InterpFileData InterpFiles;

// Replaces the whole state, so the chosen file names and folder go back to their defaults along
// with the open file.
void ResetInterpFiles()
{
    InterpFiles = InterpFileData{};
}
ZN_PROGRAM_STATE_RESET(kResetReports + 10, InterpFiles, ResetInterpFiles);

namespace {

constexpr int kHeaderLength = 166;
constexpr int kOldHeaderLength = 154;
constexpr int kOldSectionCount = 19;
constexpr int kAspectNameChars = 12;
constexpr int kIndexEntryBytes = 6;
constexpr int kChartPointsWithTexts = 50;

// A type outside 1..12 gives an empty name instead of indexing past the array; blanks at the end
// are dropped so that padded settings still compare equal and form a usable path.
std::string NameOfType(const InterpFileChoice& choice, int type)
{
    if (type < 1 || type > kInterpTypeCount)
        return {};
    return TrimTrailingBlanks(choice.names[static_cast<std::size_t>(type)]);
}

// The result ends in a slash unless it is empty; an empty folder stays empty, which leaves the
// file name relative.
std::string FolderOf(const InterpFileChoice& choice)
{
    std::string folder =
        choice.folder.empty() ? FolderOfFileKind(fkInterpretations) : choice.folder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

InterpFileChoice DefaultInterpFileChoice()
{
    // Slot 0 of the names stays empty because types count from 1.
    InterpFileChoice c;
    const char* names[kInterpTypeCount + 1] = {
        "",         "standard", "progress", "SolReturn", "standard", "standard", "synastry",
        "transits", "progress", "progress", "calendar",  "firdaria", "midpoints"};
    for (int i = 1; i <= kInterpTypeCount; ++i)
        c.names[static_cast<std::size_t>(i)] = names[i];
    return c;
}

// This count is also the stride of the entry formulas in InterpEntryNumber, so changing a value
// moves the entries of existing files of that version.
int InterpBodyCount(int version)
{
    if (version < 200)
        return 26;
    if (version < 300)
        return 36;
    return 50;
}

int InterpAspectTableSize(int /*version*/)
{
    return kInterpAspectSlots;
}

std::string InterpFilePathOfType(int type)
{
    return FolderOf(InterpFiles.Choice) + NameOfType(InterpFiles.Choice, type) + ".int";
}

void SetInterpFilePath()
{
    InterpFiles.InterpFilePath = InterpFilePathOfType(InterpFiles.InterpType);
}

// Leaves OpenInterpType and the decoded index fields as they were; FileOpen being false is what
// makes ReadInterpText refuse to use them.
void CloseInterpFile()
{
    InterpFiles.FileOpen = false;
    InterpFiles.Bytes.clear();
    InterpFiles.OpenFilePath.clear();
}

bool ReadInterpHeader(const std::string& bytes, InterpFileHeader& header, int& headerLength,
                      bool reportErrors)
{
    try {
        RecordReader r(bytes);
        // Starting from zeros leaves sections 20..22 absent for an older file, whose header fills
        // 1..19.
        header = InterpFileHeader{};
        header.version = r.Int16();
        // The version is tested before the rest is decoded, since the number of section positions
        // that follow depends on it.
        if (header.version > kInterpCurrentVersion) {
            if (reportErrors)
                ShowMessage(kInterpVersionText, msg::Critical, kInterpVersionTitle);
            return false;
        }
        const bool current = header.version == kInterpCurrentVersion;
        const int sections = current ? kInterpCategoryCount : kOldSectionCount;
        for (int i = 1; i <= sections; ++i)
            header.sections[static_cast<std::size_t>(i)] = r.Int32();
        header.pairOrder = r.Int32();
        header.aspectCount = r.Int16();
        // The balance values are stored as three separate runs, all flags, then all lows, then all
        // highs, so one loop over whole descriptors would read the wrong bytes.
        for (InterpBalanceDescriptor& b : header.balances)
            b.weighted = r.Int16();
        for (InterpBalanceDescriptor& b : header.balances)
            b.low = r.Single();
        for (InterpBalanceDescriptor& b : header.balances)
            b.high = r.Single();
        // Three section positions fewer make the old header 12 bytes shorter: 166 - 3 x 4 = 154.
        headerLength = current ? kHeaderLength : kOldHeaderLength;
        return true;
    } catch (const ShortRecordError&) {
        return false;
    }
}

bool LoadInterpIndex(bool reportErrors)
{
    InterpFileData& s = InterpFiles;
    InterpFileHeader header;
    int length = 0;
    // The -1 makes the next OpenInterpFile drop what is held and try again, because it treats a
    // type below 1 as not open.
    auto fail = [&] {
        s.OpenInterpType = -1;
        CloseInterpFile();
        return false;
    };
    if (!ReadInterpHeader(s.Bytes, header, length, reportErrors))
        return fail();
    // More aspects than the map can name would put the names over the index.
    if (header.aspectCount < 0 || header.aspectCount > kInterpAspectSlots)
        return fail();
    try {
        RecordReader r(s.Bytes, static_cast<std::size_t>(length));
        // Map and names are read into locals first, so a file that ends early throws before the
        // shared index is touched.
        std::array<std::int16_t, kInterpAspectSlots + 1> map{};
        for (int i = 1; i <= kInterpAspectSlots; ++i)
            map[static_cast<std::size_t>(i)] = r.Int16();
        std::array<std::string, kInterpAspectSlots + 1> names{};
        for (int i = 1; i <= header.aspectCount; ++i)
            names[static_cast<std::size_t>(i)] = r.FixedText(kAspectNameChars);
        s.InterpFileVersion = header.version;
        s.InterpSections = header.sections;
        // Narrowing to 16 bits keeps -1 as -1, the value that the entry formulas compare with.
        s.InterpPairOrder = static_cast<std::int16_t>(header.pairOrder);
        s.InterpAspectCount = header.aspectCount;
        s.InterpBalanceTable = header.balances;
        s.InterpAspectMap = map;
        s.InterpAspectNames = names;
        // The names end where the index begins, and the 1 turns that offset into a position
        // counted from 1. With 10 aspects in a version 300 file this is 218 + 120 + 1 = 339.
        s.InterpIndexBase = static_cast<std::int32_t>(r.Position()) + 1;
    } catch (const ShortRecordError&) {
        return fail();
    }
    // A value the caller has already chosen is kept; 14 is filled in just for an unset one.
    if (s.InterpInfoType == 0)
        s.InterpInfoType = 14;
    s.OpenInterpType = s.InterpType;
    return true;
}

bool OpenInterpFile(bool reportErrors)
{
    InterpFileData& s = InterpFiles;
    SetInterpFilePath();
    // Names are compared as well as types, so types 4 and 5, both "standard" by default, reuse the
    // bytes loaded for type 1. The path test catches a changed folder.
    if (s.OpenInterpType < 1 ||
        NameOfType(s.Choice, s.OpenInterpType) != NameOfType(s.Choice, s.InterpType) ||
        s.OpenFilePath != s.InterpFilePath)
        CloseInterpFile();
    if (s.FileOpen)
        return true;
    // Opening and closing the file first lets OpenDataFile report a failure in the usual way
    // before ReadWholeFile takes the bytes.
    std::int16_t number = OpenDataFile(s.InterpFilePath, dfInput, 0, false, reportErrors);
    if (number < 1) {
        s.OpenInterpType = 0;
        return false;
    }
    CloseDataFile(number);
    if (!ReadWholeFile(s.InterpFilePath, s.Bytes)) {
        s.OpenInterpType = 0;
        s.Bytes.clear();
        return false;
    }
    // FileOpen is set before the index is loaded; if that fails, LoadInterpIndex closes the file
    // again, so true is not left behind.
    s.FileOpen = true;
    s.OpenFilePath = s.InterpFilePath;
    return LoadInterpIndex(reportErrors);
}

// Computes how many entries precede the topic in its section. The strides must match the way the
// file was laid out, so they depend on version, pair order and aspect count.
std::int64_t InterpEntryNumber(int category, int item1, int item2, int item3, int version,
                               int pairOrder, int aspectCount)
{
    const std::int64_t n = InterpBodyCount(version);
    const std::int64_t k = aspectCount;
    std::int64_t a = item1, b = item2, c = item3;
    std::int64_t entry = 0;
    switch (category) {
    case 1:
    case 2:
    case 3:
        entry = 0;
        break;
    case 4:
    case 5:
    case 11:
    case 12:
    case 15:
        if (category == 15 && a > n)
            return -1;
        entry = a - 1;
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 13:
    case 14:
        // Three entries per item: plain (b = 0), weak (1) and strong (2). Item 2 weak is entry 3 x
        // 1 + 1 = 4.
        entry = 3 * (a - 1) + b;
        break;
    case 16:
    case 17:
    case 18:
        if ((category == 16 || category == 17) && a > n)
            return -1;
        // Twelve houses or signs per first item: point 5 in house 7 is entry 12 x 4 + 6 = 54.
        entry = 12 * (a - 1) + b - 1;
        break;
    case 19: {
        std::int64_t p = a, q = c;
        // The aspect is checked against the file's own count k; a larger one would land in the
        // entries of another pair.
        if (p < 1 || b < 1 || q < 1 || p > n || q > n || b > k)
            return -1;
        if (version < 200) {
            if (q < p)
                std::swap(p, q);
            // Half a table including the diagonal: row 1 has 26 pairs, row 2 has 25. For p = 2, q
            // = 3, b = 1 and k = 10 the entry is (26 + 1) x 10 = 270.
            entry = (n * (p - 1) - (p - 1) * (p - 2) / 2 + (q - p)) * k + b - 1;
        } else if (version < 300) {
            if (pairOrder != -1 && q < p)
                std::swap(p, q);
            entry = ((p - 1) * n + q - 1) * k + b - 1;
        } else if (pairOrder == -1) {
            entry = ((p - 1) * n + q - 1) * k + b - 1;
        } else {
            if (q < p)
                std::swap(p, q);
            // Here the aspect runs outside the second point, unlike the other layouts. With n = 50
            // and k = 10, point 5, aspect 4, point 1 is swapped to 1 and 5 and gives 3 x 50 + 4 =
            // 154.
            entry = (p - 1) * n * k + (b - 1) * n + q - 1;
        }
        break;
    }
    case 20:
        if (b < a)
            std::swap(a, b);
        entry = n * (a - 1) + b - 1;
        break;
    case 21:
    case 22: {
        // Category 21 passes the point first and category 22 passes it last; both end up as point
        // r and sorted midpoint p/q. Point 5 with midpoint 1/2 at n = 50 is 2500 x 4 + 1 = 10001.
        std::int64_t r = category == 21 ? a : c;
        std::int64_t p = category == 21 ? b : a;
        std::int64_t q = category == 21 ? c : b;
        if (q < p)
            std::swap(p, q);
        entry = n * n * (r - 1) + n * (p - 1) + q - 1;
        break;
    }
    default:
        return -1;
    }
    // Items below their range would reach into another section's entries.
    return entry < 0 ? -1 : entry;
}

std::int64_t GetInterpIndex(int category, int item1, int item2, int item3)
{
    const InterpFileData& s = InterpFiles;
    if (category < 1 || category > kInterpCategoryCount)
        return -1;
    const std::int64_t section = s.InterpSections[static_cast<std::size_t>(category)];
    // An absent section is told apart from a bad item, so ReadInterpText can choose between its
    // two messages.
    if (section == 0)
        return 0;
    const std::int64_t entry = InterpEntryNumber(category, item1, item2, item3, s.InterpFileVersion,
                                                 s.InterpPairOrder, s.InterpAspectCount);
    if (entry < 0)
        return -1;
    return s.InterpIndexBase + section + kIndexEntryBytes * entry;
}

void ReadInterpText(int category, int item1, int item2, int item3, std::string& text, bool& noText)
{
    const InterpFileData& s = InterpFiles;
    noText = false;
    text.clear();
    if (!s.FileOpen) {
        text = kInterpReadErrorText;
        noText = true;
        return;
    }
    const std::int64_t position = GetInterpIndex(category, item1, item2, item3);
    if (position == 0) {
        text = kInterpNoSectionText;
        noText = true;
        return;
    }
    if (position < 0) {
        // Points above 50 have no texts in any version, so they come back blank. Point 40 in a
        // file covering 36 points gets the old-version message instead.
        const bool beyondTexts = ((category == icPointInHouse || category == icPointInSign) &&
                                  item1 > kChartPointsWithTexts) ||
                                 (category == icAspect &&
                                  (item1 > kChartPointsWithTexts || item3 > kChartPointsWithTexts));
        if (!beyondTexts)
            text = kInterpOutOfRangeText;
        noText = true;
        return;
    }
    const std::int64_t size = static_cast<std::int64_t>(s.Bytes.size());
    // The six bytes of the index entry must lie wholly inside the file before they are read.
    if (position < 1 || position - 1 + kIndexEntryBytes > size) {
        text = kInterpReadErrorText;
        noText = true;
        return;
    }
    RecordReader r(s.Bytes, static_cast<std::size_t>(position - 1));
    const std::int64_t textPos = r.Int32();
    const std::int64_t length = r.Int16();
    // A zero text position marks an entry without a text; it returns an empty string, not an
    // error.
    if (textPos == 0) {
        noText = true;
        return;
    }
    // The length is a signed 16-bit value, so a negative one is refused before it could become a
    // huge size.
    if (textPos < 1 || length < 0 || textPos - 1 + length > size) {
        text = kInterpReadErrorText;
        noText = true;
        return;
    }
    text = Cp1252ToUtf8(std::string_view(s.Bytes).substr(static_cast<std::size_t>(textPos - 1),
                                                         static_cast<std::size_t>(length)));
    if (text.compare(0, sizeof(kInterpNoTextMark) - 1, kInterpNoTextMark) == 0) {
        text.clear();
        return;
    }
    // Mirrors the swap in InterpEntryNumber: when the entry was found with the points exchanged,
    // names and sexes must be exchanged too, or the text would credit each point to the wrong
    // chart.
    const bool swap = category == icAspect &&
                      (s.InterpFileVersion < 200 || s.InterpPairOrder != -1) &&
                      !s.InterpChartNames[1].empty() && item3 < item1;
    const std::string& name1 = s.InterpChartNames[swap ? 1 : 0];
    const std::string& name2 = s.InterpChartNames[swap ? 0 : 1];
    if (text.find('%') != std::string::npos)
        text = FillTextPlaceholders(text, {name1, name2});
    if (text.find('[') != std::string::npos)
        text = ResolveBracketChoices(text, s.InterpChartSexes[swap ? 1 : 0],
                                     s.InterpChartSexes[swap ? 0 : 1]);
}

} // namespace zn
