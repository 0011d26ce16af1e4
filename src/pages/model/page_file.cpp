// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/page_file.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/basic/error_text.h"
#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/tables/resource_strings.h"
#include "core/text/entry_text.h"
#include "pages/model/page_object_classes.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// A damaged page file: the runtime error number and its description.
struct PageFileError : std::runtime_error {
    explicit PageFileError(int number)
        : std::runtime_error(RuntimeErrorDescription(number)), number(number)
    {
    }
    // Shadowed by the constructor's parameter of the same name, which the initialiser list tells
    // apart by position.
    int number;
};

constexpr int kErrInvalidFormat = 321;
constexpr int kErrPastEnd = 62;
constexpr int16_t kMaxObjectCharts = 5;

// Object record offsets (version 4; 2 and 3 share the first 204 bytes).
constexpr size_t kObjLegacyCharts = 4;
// Follows the four old chart numbers directly: 4 + 4 x 2 = 12. From here to the frame type the
// fields run without gaps and end at 42, where the old names start.
constexpr size_t kObjOrigin = 12;
constexpr size_t kObjLegacyNames = 42; // v2: wheel 8, generic 12, points 4 x 8, aspects 8
// The old names end exactly here: 42 + 8 + 12 + 4 x 8 + 8 = 102. The 64 column bytes and the
// fields after them, up to the 20-byte caption, then reach 204.
constexpr size_t kObjColumns = 102;
constexpr size_t kObjOptions = 204;
constexpr size_t kObjZodiac = 220;
constexpr size_t kObjForceLineColor = 222;
// From here on each block ends where the next begins: 460 + 80 = 540, 540 + 255 = 795, 795 + 4 x
// 80 = 1115 and 1115 + 80 = 1195. Widening one text would shift all that follow.
constexpr size_t kObjWheelFile = 460;
constexpr size_t kObjGenericFile = 540;
constexpr size_t kObjLegacyPoints = 795; // v3: 4 x 80
constexpr size_t kObjAspectsFile = 1115;
// Five numbers of 2 bytes reach 1205, where the five 80-byte points names begin.
constexpr size_t kObjChartNum = 1195;
constexpr size_t kObjPointsFile = 1205;

// Bounds of the Single fields of formats and objects. Placements are
// fractions of the page (an object may reach past its edges); ratios scale
// rows; font sizes are points; modulus and orb are degrees.
constexpr float kMaxPlacement = 100;
constexpr float kMaxRatio = 1000;
constexpr float kMaxFontSize = 1000;
constexpr float kMaxAngle = 3600;

// Both bounds are allowed values. NaN and the infinities fail whatever the bounds are.
bool FiniteWithin(float value, float low, float high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

// Also serves as the version check: DecodePage calls it right after reading the version, so an
// unknown one is refused before anything else is interpreted.
size_t ObjectRecordBytes(int16_t version)
{
    switch (version) {
    case 2:
        return kPageObjectBytesV2;
    case 3:
        return kPageObjectBytesV3;
    case 4:
        return kPageObjectBytesV4;
    default:
        throw PageFileError(kErrInvalidFormat);
    }
}

// Header texts trimmed at both ends; object texts cut at NUL, then trimmed.
std::string HeaderText(RecordReader& in, size_t width)
{
    return TrimBlanks(in.FixedText(width));
}

std::string ObjectText(RecordReader& in, size_t width)
{
    return TrimBlanks(in.FixedText(width));
}

// Numbers the painters scale and cast to device units: a NaN or a huge
// value makes the file damaged rather than a page drawn out of all bounds.
// The writer refuses what the reader would refuse.
bool ObjectNumbersInRange(const PageObject& obj)
{
    // Lengths share the signed range of origins, so a negative length passes.
    for (int16_t axis = 1; axis <= 2; ++axis)
        if (!FiniteWithin(obj.Origin(axis), -kMaxPlacement, kMaxPlacement) ||
            !FiniteWithin(obj.Length(axis), -kMaxPlacement, kMaxPlacement))
            return false;
    return FiniteWithin(obj.YRatio, -kMaxRatio, kMaxRatio) &&
           FiniteWithin(obj.FontSize, -kMaxFontSize, kMaxFontSize) &&
           FiniteWithin(obj.Modulus, -kMaxAngle, kMaxAngle) &&
           FiniteWithin(obj.Orb, -kMaxAngle, kMaxAngle);
}

// Reads one record whose first byte is at start. The fields common to all versions come first,
// then each version takes its chart numbers and file names from its own places. Where the stream
// ends up depends on the version, so the caller must seek before reading on.
void ReadObject(RecordReader& in, size_t start, int16_t version, PageObject& obj)
{
    in.Seek(start);
    obj.ObjectClassID = in.Int16();
    if (obj.ObjectClassID < 1 || obj.ObjectClassID > kPageObjectKindCount)
        throw PageFileError(kErrInvalidFormat);
    obj.NumCharts = in.Int16();
    // This limit is what lets the loops below use NumCharts as a bound for the five slots.
    if (obj.NumCharts < 0 || obj.NumCharts > kMaxObjectCharts)
        throw PageFileError(kErrInvalidFormat);
    // Read for every version but used only for 2 and 3; version 4 keeps its chart numbers in a
    // block of its own.
    int16_t legacyCharts[4];
    for (int16_t& c : legacyCharts)
        c = in.Int16();
    in.Seek(start + kObjOrigin);
    obj.SetOrigin(1, in.Single());
    obj.SetOrigin(2, in.Single());
    obj.SetLength(1, in.Single());
    obj.SetLength(2, in.Single());
    obj.TextJustify = in.Int16();
    obj.TextBottomUp = in.Int16();
    obj.TextLines = in.Int16();
    obj.HorzBlocks = in.Int16();
    obj.YRatio = in.Single();
    obj.FrameType = in.Int16();
    // The short names are read in file order whatever the version, but only version 2 takes its
    // file names from them.
    const std::string legacyWheel = ObjectText(in, 8);
    const std::string legacyGeneric = ObjectText(in, 12);
    std::string legacyPoints[4];
    for (std::string& p : legacyPoints)
        p = ObjectText(in, 8);
    const std::string legacyAspects = ObjectText(in, 8);
    in.Seek(start + kObjColumns);
    for (int16_t i = 1; i <= kPageObjectColumns; ++i)
        obj.SetPL_Columns(i, in.Byte());
    obj.Rulerships = in.Int16();
    obj.Modulus = in.Single();
    obj.Orb = in.Single();
    obj.FontSize = in.Single();
    obj.Weighted = in.Bool16();
    obj.TitleOn = in.Bool16();
    obj.UserCaption = ObjectText(in, 20);
    obj.AnchorBottom = in.Byte() != 0;
    // Tested before the versions part ways, so records of all three are held to the same bounds.
    if (!ObjectNumbersInRange(obj))
        throw PageFileError(kErrInvalidFormat);

    const int16_t slots = obj.NumCharts;
    if (version == 2) {
        obj.WheelFile = legacyWheel;
        obj.GenericFile = legacyGeneric;
        obj.AspectsFile = legacyAspects;
        // The old layout has places for four charts only, so a fifth is handled separately below.
        for (int16_t i = 1; i <= std::min<int16_t>(slots, 4); ++i) {
            obj.SetChartNum(i, legacyCharts[i - 1]);
            obj.SetPointsFile(i, legacyPoints[i - 1]);
        }
        // The record has nothing stored for a fifth chart, so its slot is set to chart 0 without a
        // points file.
        if (slots == 5) {
            obj.SetChartNum(5, 0);
            obj.SetPointsFile(5, "");
        }
        return;
    }

    in.Seek(start + kObjZodiac);
    obj.Zodiac = in.Int16();
    // A version 3 record is not asked for this field; the object keeps the value it was created
    // with.
    if (version == 4) {
        in.Seek(start + kObjForceLineColor);
        obj.ForceLineColor = in.Int16();
    }
    in.Seek(start + kObjWheelFile);
    obj.WheelFile = ObjectText(in, 80);
    obj.GenericFile = ObjectText(in, 255);
    in.Seek(start + kObjLegacyPoints);
    std::string longPoints[4];
    for (std::string& p : longPoints)
        p = ObjectText(in, 80);
    in.Seek(start + kObjAspectsFile);
    obj.AspectsFile = ObjectText(in, 80);

    // Version 3 mixes both layouts: chart numbers from the old block at the start, points names
    // from the long 80-byte block.
    if (version == 3) {
        for (int16_t i = 1; i <= std::min<int16_t>(slots, 4); ++i) {
            obj.SetChartNum(i, legacyCharts[i - 1]);
            obj.SetPointsFile(i, longPoints[i - 1]);
        }
        if (slots == 5) {
            obj.SetChartNum(5, 0);
            obj.SetPointsFile(5, "");
        }
        return;
    }

    in.Seek(start + kObjChartNum);
    int16_t charts[kPageObjectCharts];
    for (int16_t& c : charts)
        c = in.Int16();
    // Only the slots in use are filled. The name of slot 3, for example, is read at 1205 + 2 x 80
    // = 1365 from the start of the record.
    for (int16_t i = 1; i <= slots; ++i) {
        obj.SetChartNum(i, charts[i - 1]);
        in.Seek(start + kObjPointsFile + static_cast<size_t>(i - 1) * 80);
        obj.SetPointsFile(i, ObjectText(in, 80));
    }
}

// Decodes the header, then one format after another until the bytes run out. Damage is reported by
// throwing, so the caller gets either a complete page or none. Each format's own fields are read
// even when its objects are not wanted.
PagePtr DecodePage(const std::string& bytes, int16_t formatIndex)
{
    // A file shorter than the header is refused before its version is looked at.
    if (bytes.size() < kPageHeaderBytes)
        throw PageFileError(kErrPastEnd);
    RecordReader in(bytes);
    const int16_t version = in.Int16();
    const size_t objectBytes = ObjectRecordBytes(version);
    auto page = std::make_shared<PageClass>();
    page->ReadVersion = version;
    page->Description = HeaderText(in, 80);
    page->Title = HeaderText(in, 20);
    page->ListAbbreviation = HeaderText(in, 5);
    page->NumCharts = in.Int16();
    if (page->NumCharts < 0 || page->NumCharts > kPagePlacements)
        throw PageFileError(kErrInvalidFormat);
    // All twelve texts are read whatever NumCharts says, because the first format starts where
    // this loop ends: 2 + 80 + 20 + 5 + 2 + 12 x 20 = 349 bytes in.
    for (int16_t i = 1; i <= kPagePlacements; ++i)
        page->SetChartPlacementDesc(i, HeaderText(in, 20));

    // Formats follow one another while at least two bytes remain.
    while (in.Remaining() >= 2) {
        const size_t p = in.Position();
        // Between 2 bytes and a whole format header means a cut-off file. A single byte left over
        // ends the loop above and is ignored.
        if (in.Remaining() < kPageFormatBytes)
            throw PageFileError(kErrPastEnd);
        const int16_t count = in.Int16();
        if (count < 0)
            throw PageFileError(kErrInvalidFormat);
        // The format count is an Int16 like the object count.
        if (page->NumFormats() == std::numeric_limits<int16_t>::max())
            throw VbError(VbError::Overflow);
        auto format = std::make_shared<PageFormat>();
        page->AddFormat(format);
        const int16_t k = page->NumFormats();
        // A negative index loads the objects of every format, 2 loads only those of the second,
        // and 0 matches no format, since numbering starts at 1.
        const bool load = formatIndex == k || formatIndex < 0;
        format->YRatio = in.Single();
        format->NoTextYRatio = in.Single();
        for (int16_t m = 1; m <= 4; ++m)
            format->SetNewMargin(m, in.Single());
        format->XPixels = in.Int16();
        format->YPixels = in.Int16();
        format->LogPixels = in.Int16();
        format->ForPrinter = in.Bool16();
        // The format's numbers are tested before any of its objects are read.
        if (!FiniteWithin(format->YRatio, 0, kMaxRatio) ||
            !FiniteWithin(format->NoTextYRatio, 0, kMaxRatio))
            throw PageFileError(kErrInvalidFormat);
        for (int16_t m = 1; m <= 4; ++m)
            if (!FiniteWithin(format->NewMargin(m), -1, 1))
                throw PageFileError(kErrInvalidFormat);
        format->SetNumObjects(count, load);

        const size_t objectsStart = p + kPageFormatBytes;
        // Computed in size_t, as an Int16 count times the record size can go far beyond 16 bits.
        // The test below covers skipped formats too, so a file cut short there is still found.
        const size_t objectsEnd = objectsStart + static_cast<size_t>(count) * objectBytes;
        if (objectsEnd > bytes.size())
            throw PageFileError(kErrPastEnd);
        if (load)
            for (int16_t i = 1; i <= count; ++i)
                ReadObject(in, objectsStart + static_cast<size_t>(i - 1) * objectBytes, version,
                           *format->Object(i));
        // Needed in both cases: a skipped format has left the stream before its objects, and
        // ReadObject may stop short of the end of the last record.
        in.Seek(objectsEnd);
    }
    return page;
}

// Writes one version 4 record at the current position, whatever version the object was read from.
// The fields must keep the order and widths that ReadObject expects.
void WriteObject(RecordWriter& out, const PageObject& obj)
{
    const size_t start = out.Position();
    // Lays down the whole record as zeros, then goes back to fill it in. The old chart numbers and
    // names, the gaps and the unused slots stay zero that way.
    out.RawBytes(std::string(kPageObjectBytesV4, '\0'));
    out.Seek(start);
    out.Int16(obj.ObjectClassID);
    out.Int16(obj.NumCharts);
    out.Seek(start + kObjOrigin);
    out.Single(obj.Origin(1));
    out.Single(obj.Origin(2));
    out.Single(obj.Length(1));
    out.Single(obj.Length(2));
    out.Int16(obj.TextJustify);
    out.Int16(obj.TextBottomUp);
    out.Int16(obj.TextLines);
    out.Int16(obj.HorzBlocks);
    out.Single(obj.YRatio);
    out.Int16(obj.FrameType);
    out.Seek(start + kObjColumns);
    for (int16_t i = 1; i <= kPageObjectColumns; ++i)
        out.Byte(obj.PL_Columns(i));
    out.Int16(obj.Rulerships);
    out.Single(obj.Modulus);
    out.Single(obj.Orb);
    out.Single(obj.FontSize);
    out.Bool16(obj.Weighted);
    out.Bool16(obj.TitleOn);
    out.FixedText(obj.UserCaption, 20);
    out.Byte(obj.AnchorBottom ? 1 : 0);
    out.Seek(start + kObjZodiac);
    out.Int16(obj.Zodiac);
    // Needs no seek of its own: the zodiac at 220 takes 2 bytes, which leads straight to 222.
    out.Int16(obj.ForceLineColor);
    out.Seek(start + kObjWheelFile);
    out.FixedText(obj.WheelFile, 80);
    out.FixedText(obj.GenericFile, 255);
    out.Seek(start + kObjAspectsFile);
    out.FixedText(obj.AspectsFile, 80);
    // Goes back and forth between two blocks: for slot 2 the number goes to 1197 and the name to
    // 1285 from the start of the record. EncodePageFile has checked NumCharts before this.
    for (int16_t i = 1; i <= obj.NumCharts; ++i) {
        out.Seek(start + kObjChartNum + static_cast<size_t>(i - 1) * 2);
        out.Int16(obj.ChartNum(i));
        out.Seek(start + kObjPointsFile + static_cast<size_t>(i - 1) * 80);
        out.FixedText(obj.PointsFile(i), 80);
    }
    // The last write lies somewhere inside the record, so the position is moved to its end for the
    // next object or format.
    out.Seek(start + kPageObjectBytesV4);
}

void ShowReadError(const std::string& path, const std::string& description)
{
    ShowMessage("Error whilst attempting to read page formats " + path + "\r\n\r\n" + description,
                msg::Critical, "Open Error");
}

void ShowSaveError(const std::string& path, const std::string& description)
{
    ShowMessage("Error whilst attempting to save page " + path + "\r\n\r\n" + description,
                msg::Critical, "Save Error");
}

} // namespace

bool EncodePageFile(const PageClass& page, std::string& bytes, std::string& error)
{
    // Must come first: the loops below dereference every format and object without a test, and a
    // page read with only one format's objects would lose the others on saving.
    if (!page.AllObjectsLoaded()) {
        error = "The page was read without the objects of some of its formats.";
        return false;
    }
    RecordWriter out;
    // Files are written in the current version even when ReadVersion is older, so saving converts
    // a version 2 or 3 page.
    out.Int16(kPageFileVersion);
    out.FixedText(page.Description, 80);
    out.FixedText(page.Title, 20);
    out.FixedText(page.ListAbbreviation, 5);
    out.Int16(page.NumCharts);
    for (int16_t i = 1; i <= kPagePlacements; ++i)
        out.FixedText(page.ChartPlacementDesc(i), 20);
    for (int16_t f = 1; f <= page.NumFormats(); ++f) {
        const PageFormat& format = *page.GetFormat(f);
        // The count leads each format because DecodePage needs it to find where the objects end
        // and the next format starts.
        out.Int16(format.NumObjects());
        out.Single(format.YRatio);
        out.Single(format.NoTextYRatio);
        for (int16_t m = 1; m <= 4; ++m)
            out.Single(format.NewMargin(m));
        out.Int16(format.XPixels);
        out.Int16(format.YPixels);
        out.Int16(format.LogPixels);
        out.Bool16(format.ForPrinter);
        for (int16_t i = 1; i <= format.NumObjects(); ++i) {
            const PageObject& obj = *format.Object(i);
            // The reader refuses more charts than the record holds.
            if (obj.NumCharts < 0 || obj.NumCharts > kMaxObjectCharts) {
                error = RuntimeErrorDescription(VbError::SubscriptOutOfRange);
                return false;
            }
            if (!ObjectNumbersInRange(obj)) {
                error = "An object of the page has a position, size or value that is not a "
                        "number within its range.";
                return false;
            }
            WriteObject(out, obj);
        }
    }
    // Set only on success; after a refusal the caller's bytes are as they were.
    bytes = out.Take();
    return true;
}

// Returns null in three cases: a missing file, without any message; a file that cannot be read,
// with a message; and a damaged one, with a message only if showErrors is set.
PagePtr ReadPageFile(const std::string& path, int16_t formatIndex, bool showErrors)
{
    if (!DataFileExists(path))
        return nullptr;
    std::string bytes;
    // Cleared so that the number reported below cannot be left over from an earlier call.
    errno = 0;
    if (!ReadWholeFile(path, bytes)) {
        const int number = FileErrorNumberOf(errno);
        // Shown even when showErrors is false; that flag covers only errors in the content.
        ShowMessage(path + "\r\n\r\nError " + std::to_string(number) + ": " +
                        FileErrorDescription(number),
                    msg::OKOnly, GetResourceText(90, 1));
        return nullptr;
    }
    try {
        return DecodePage(bytes, formatIndex);
    } catch (const PageFileError& e) {
        if (showErrors)
            ShowReadError(path, e.what());
    } catch (const ShortRecordError&) {
        // A read beyond the data gets the same text as the end-of-file cases DecodePage finds
        // itself.
        if (showErrors)
            ShowReadError(path, RuntimeErrorDescription(kErrPastEnd));
    } catch (const VbError& e) {
        if (showErrors)
            ShowReadError(path, e.what());
    }
    return nullptr;
}

// Encodes the whole page in memory before touching the disk, so a page that is refused leaves the
// existing file as it is. Either failure is shown to the user and gives false.
bool WritePageFile(const std::string& path, const PageClass& page)
{
    std::string bytes, error;
    if (!EncodePageFile(page, bytes, error)) {
        ShowSaveError(path, error);
        return false;
    }
    if (!WriteFileAtomically(path, bytes, &error)) {
        ShowSaveError(path, error);
        return false;
    }
    return true;
}

int16_t GetPageChartCount(const std::string& path)
{
    // Index 0 loads no objects, which is enough for a header field. The formats are still checked,
    // so a file damaged further on gives null and the count falls back to 1, as for a missing
    // file.
    const PagePtr page = ReadPageFile(path, 0, false);
    return page ? page->NumCharts : int16_t{1};
}

} // namespace zn
