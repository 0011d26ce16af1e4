// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chartlist/retained_charts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/files/folder_paths.h"
#include "core/records/chart_ranges.h"
#include "core/records/chart_record_bytes.h"
#include "core/text/text_case.h"
#include "platform/codepage.h"
#include "platform/folder_listing.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

namespace zn {

// Keeps chart images on disk as fixed-length records, with comments and events in companion files
// beside them. Writing goes from RetainChart through WriteRetainedImage, once for each layout: the
// comment is appended first because the image stores its position, then the image goes to its
// record offset, then the event file is rebuilt. Reading takes only the larger layout, checks the
// decoded values and then fetches comment and events. The encoder and decoder must name the same
// fields in the same order, since the records carry no field tags. RetainedChartCount is shared by
// appending and clearing and decides the next record number.
int RetainedChartCount = 0;

namespace fs = std::filesystem;

namespace {

// The count is passed in because the version-5 layout writes only the first 36 values of arrays
// that the larger layout writes in full.
template <typename Array> void WriteDoubles(RecordWriter& out, const Array& values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out.Double(values[i]);
}

template <typename Array> void WriteInt16s(RecordWriter& out, const Array& values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out.Int16(values[i]);
}

// Reads as many values as the array has elements, so the array's size is part of the file format.
template <typename Array> void ReadDoubles(RecordReader& in, Array& values)
{
    for (auto& v : values)
        v = in.Double();
}

template <typename Array> void ReadInt16s(RecordReader& in, Array& values)
{
    for (auto& v : values)
        v = in.Int16();
}

// A raw block of the slot cut or padded with zeros to its width.
std::string RawBlock(std::string bytes, size_t width)
{
    bytes.resize(width, '\0');
    return bytes;
}

// Offsets 0..407: the chart record and the slot fields up to the displayed
// point count, the same in both layouts.
void WriteImageHead(RecordWriter& out, const CalcChartImage& m)
{
    WriteChartRecordBytes(out, m.Chart);
    out.Int16(m.NodeType);
    out.Int16(m.MoonParallax);
    out.Int16(m.GeocentricLatitude);
    out.Double(m.EphemerisJulianDay);
    out.Int16(m.Cusp1IsAscendant);
    out.Int16(m.Cusp10IsMC);
    WriteDoubles(out, m.Cusps, m.Cusps.size());
    out.Int16(m.DisplayedPointCount);
    out.FixedText(m.PointFile, CalcChartImage::PointFileChars);
}

// From the seven per-chart Doubles to the end, the same in both layouts.
void WriteImageTail(RecordWriter& out, const CalcChartImage& m)
{
    for (double v : {m.LatitudeUsed, m.Centuries, m.RAMC, m.Obliquity, m.ZodiacOffset, m.DeltaT,
                     m.SiderealTime})
        out.Double(v);
    out.Int16(m.ChartId);
    out.Int16(m.Saved);
    out.Int32(m.CommentPosition);
    out.Int32(m.CommentLength);
    out.Int16(m.Retained);
    out.FixedText(m.SavedFile, CalcChartImage::SavedFileChars);
    out.Int32(m.RecordNumber);
}

} // namespace

// The order and width of these writes are the record format. A change here needs the same change
// in DecodeRetainedSlotImage, and the total must stay RetainedSlotImageBytes, because records are
// found by multiplying that length.
std::string EncodeRetainedSlotImage(const CalcChartImage& m)
{
    constexpr size_t P = CalcChartImage::Points;
    RecordWriter out;
    WriteImageHead(out, m);
    WriteDoubles(out, m.Longitude, P);
    WriteDoubles(out, m.Latitude, P);
    WriteDoubles(out, m.LongitudeSpeed, P);
    WriteDoubles(out, m.LatitudeSpeed, P);
    WriteDoubles(out, m.Declination, P);
    WriteDoubles(out, m.RightAscension, P);
    WriteInt16s(out, m.Retrograde, P);
    WriteDoubles(out, m.DisplayAngle, P);
    WriteInt16s(out, m.DisplayedPoints, P);
    WriteInt16s(out, m.PointHouse, P);
    for (float v : m.DrawingValues)
        out.Single(v);
    WriteDoubles(out, m.Distance, P);
    WriteDoubles(out, m.DistanceSpeed, P);
    out.RawBytes(RawBlock(m.ReservedRoom, CalcChartImage::ReservedRoomBytes));
    out.RawBytes(RawBlock(m.StationBlock, CalcChartImage::StationBlockBytes));
    WriteInt16s(out, m.OrderedPoints, P);
    out.Int16(m.HouseSlot);
    WriteImageTail(out, m);
    return out.Take();
}

// Longer input is accepted and only the first record's bytes are used, which lets the caller pass
// everything from a record's start to the end of the file.
bool DecodeRetainedSlotImage(std::string_view bytes, CalcChartImage& image)
{
    if (bytes.size() < static_cast<size_t>(RetainedSlotImageBytes))
        return false;
    // Decoding fills a local image, so a short record or a rejected value leaves the caller's
    // image as it was.
    CalcChartImage m;
    try {
        RecordReader in(bytes);
        ReadChartRecordBytes(in, m.Chart);
        m.NodeType = in.Int16();
        m.MoonParallax = in.Int16();
        m.GeocentricLatitude = in.Int16();
        m.EphemerisJulianDay = in.Double();
        m.Cusp1IsAscendant = in.Int16();
        m.Cusp10IsMC = in.Int16();
        ReadDoubles(in, m.Cusps);
        m.DisplayedPointCount = in.Int16();
        m.PointFile = Cp1252ToUtf8(in.RawBytes(CalcChartImage::PointFileChars));
        ReadDoubles(in, m.Longitude);
        ReadDoubles(in, m.Latitude);
        ReadDoubles(in, m.LongitudeSpeed);
        ReadDoubles(in, m.LatitudeSpeed);
        ReadDoubles(in, m.Declination);
        ReadDoubles(in, m.RightAscension);
        ReadInt16s(in, m.Retrograde);
        ReadDoubles(in, m.DisplayAngle);
        ReadInt16s(in, m.DisplayedPoints);
        ReadInt16s(in, m.PointHouse);
        for (float& v : m.DrawingValues)
            v = in.Single();
        ReadDoubles(in, m.Distance);
        ReadDoubles(in, m.DistanceSpeed);
        m.ReservedRoom = in.RawBytes(CalcChartImage::ReservedRoomBytes);
        m.StationBlock = in.RawBytes(CalcChartImage::StationBlockBytes);
        ReadInt16s(in, m.OrderedPoints);
        m.HouseSlot = in.Int16();
        for (double* v : {&m.LatitudeUsed, &m.Centuries, &m.RAMC, &m.Obliquity, &m.ZodiacOffset,
                          &m.DeltaT, &m.SiderealTime})
            *v = in.Double();
        m.ChartId = in.Int16();
        m.Saved = in.Int16();
        m.CommentPosition = in.Int32();
        m.CommentLength = in.Int32();
        m.Retained = in.Int16();
        m.SavedFile = Cp1252ToUtf8(in.RawBytes(CalcChartImage::SavedFileChars));
        m.RecordNumber = in.Int32();
    } catch (const ShortRecordError&) {
        // The reader throws when it runs out of bytes; here that becomes an ordinary failed read.
        return false;
    }
    // A place, zone or moment no chart can have marks a damaged image: it is
    // neither shown nor calculated again.
    bool finite = std::isfinite(m.LatitudeUsed) && std::fabs(m.LatitudeUsed) <= MaxChartLatitude;
    for (double v : {m.EphemerisJulianDay, m.Centuries, m.RAMC, m.Obliquity, m.ZodiacOffset,
                     m.DeltaT, m.SiderealTime})
        finite = finite && std::isfinite(v);
    for (double v : m.Cusps)
        finite = finite && std::isfinite(v);
    if (!finite || !ChartRecordInRange(m.Chart))
        return false;
    image = std::move(m);
    return true;
}

// Besides keeping 36 points, this layout narrows declination and right ascension to single
// precision and leaves out the distance speeds, the reserved room and the station block. The head
// and tail are shared with the larger layout.
std::string ConvertSlotToV5(const CalcChartImage& m)
{
    constexpr size_t P = RetainedV5Points;
    RecordWriter out;
    WriteImageHead(out, m);
    WriteDoubles(out, m.Longitude, P);
    WriteDoubles(out, m.Latitude, P);
    WriteDoubles(out, m.LongitudeSpeed, P);
    WriteDoubles(out, m.LatitudeSpeed, P);
    for (size_t a = 0; a < P; ++a)
        out.Single(static_cast<float>(m.Declination[a]));
    for (size_t a = 0; a < P; ++a)
        out.Single(static_cast<float>(m.RightAscension[a]));
    WriteInt16s(out, m.Retrograde, P);
    WriteDoubles(out, m.DisplayAngle, P);
    WriteInt16s(out, m.DisplayedPoints, P);
    WriteInt16s(out, m.PointHouse, P);
    for (float v : m.DrawingValues)
        out.Single(v);
    WriteDoubles(out, m.Distance, P);
    WriteInt16s(out, m.OrderedPoints, P);
    out.Int16(m.HouseSlot);
    WriteImageTail(out, m);
    return out.Take();
}

// Mode 0 ignores the chart id. For mode 1, id 42 gives "~S700042.CH~", or "~S500042.CH~" with v5.
// The folder path is joined without a separator, so it has to end in one.
std::string RetainedChartFileName(int chartId, int mode, bool v5)
{
    if (mode == 0)
        return FolderPaths[fpAppDataRoaming] + (v5 ? "retain5.cha" : "retain7.cha");
    char id[16];
    std::snprintf(id, sizeof id, "%05d", chartId);
    return FolderPaths[fpAppDataLocal] + (v5 ? "~S5" : "~S7") + id + ".CH~";
}

// "retain7.cha" becomes "retain7.cMa" or "retain7.cEa", and "~S700042.CH~" becomes "~S700042.CM~"
// or "~S700042.CE~". The start of the name stays the same, so DeleteRetainFiles finds the
// companions of the retain file too.
std::string RetainedCompanionName(const std::string& path, char letter)
{
    fs::path p(path);
    std::string name = p.filename().string();
    if (name.size() >= 2)
        name[name.size() - 2] = letter;
    return (p.parent_path() / name).string();
}

namespace {

// A missing or unreadable file counts as 0 bytes, so the first comment of a new companion goes to
// offset 0.
std::int64_t SizeOf(const std::string& path)
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

// Writes bytes at a byte offset, creating the file when missing.
bool PutBytes(const std::string& path, std::int64_t offset, std::string_view bytes)
{
    {
        // Opening for append creates a missing file without cutting an existing one. This is
        // needed because the in-and-out mode below does not create files, and the inner scope
        // closes this stream before the file is opened again.
        std::ofstream create(path, std::ios::binary | std::ios::app);
        if (!create)
            return false;
    }
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    // The write replaces bytes in place and leaves the records before and after it alone. An
    // offset past the end lengthens the file.
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

std::string StoredComment(const std::string& comment)
{
    std::string bytes = Utf8ToCp1252(comment);
    // Two bytes replace two bytes, so the length does not change and the search can go on at the
    // next pair. "a\r\nb" stays 4 bytes long.
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        bytes.replace(at, 2, "\x01\x01");
    return bytes;
}

// The stored event lists of an E companion: as many as could be read.
std::vector<EventList> ReadEventCompanion(const std::string& path, std::int32_t upTo)
{
    std::vector<EventList> lists;
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() < 4)
        return lists;
    // A list is added only once it has been read completely. When the data ends early, the lists
    // before that point are kept and the unfinished one is dropped.
    try {
        RecordReader in(bytes);
        std::int32_t m = in.Int32();
        // An upTo of 0 means no limit; a positive value stops reading once the wanted record's
        // list has been reached.
        if (upTo > 0)
            m = std::min(m, upTo);
        for (std::int32_t i = 1; i <= m; ++i) {
            EventList list;
            ReadEventList(in, list);
            lists.push_back(std::move(list));
        }
    } catch (const ShortRecordError&) {
    }
    return lists;
}

void WriteRetainedImage(const std::string& path, CalcChartImage& image, const std::string& comment,
                        const EventList& events, std::int32_t record, bool v5)
{
    // Records count from 1; a lower number would give a negative offset and list index.
    if (record < 1)
        return;
    std::string stored = StoredComment(comment);
    // The length counts the stored single-byte text, not the UTF-8 text, because the reader cuts
    // bytes out of the companion with it.
    image.CommentLength = static_cast<std::int32_t>(stored.size());
    // An empty comment adds nothing to the companion; the length of 0 in the image is what makes
    // it read back empty.
    if (!stored.empty()) {
        std::string commentFile = RetainedCompanionName(path, 'M');
        std::int64_t size = SizeOf(commentFile);
        // Positions count from 1: with 120 bytes already in the companion, the text starts at
        // offset 120 and the stored position is 121. Writing a record again appends its comment
        // again and points the image at the new copy.
        if (PutBytes(commentFile, size, stored))
            image.CommentPosition = static_cast<std::int32_t>(size + 1);
    }
    const int length = v5 ? RetainedSlotImageV5Bytes : RetainedSlotImageBytes;
    // Record 3 of the larger layout starts at 2 * 14,867 = 29,734. The product is taken in 64
    // bits.
    PutBytes(path, static_cast<std::int64_t>(record - 1) * length,
             v5 ? ConvertSlotToV5(image) : EncodeRetainedSlotImage(image));

    std::string eventFile = RetainedCompanionName(path, 'E');
    // All lists are read, as the file is written anew as a whole and the other records' events
    // have to survive.
    std::vector<EventList> lists = ReadEventCompanion(eventFile, 0);
    // Lists are matched to records by position alone. Writing record 5 when two lists exist adds
    // empty ones for records 3 and 4 in front of it.
    if (lists.size() < static_cast<size_t>(record))
        lists.resize(static_cast<size_t>(record));
    lists[static_cast<size_t>(record - 1)] = events;
    RecordWriter out;
    out.Int32(static_cast<std::int32_t>(lists.size()));
    for (const EventList& list : lists)
        WriteEventList(out, list);
    WriteFileAtomically(eventFile, out.Bytes());
}

} // namespace

void WriteRetainedChartFile(const std::string& path, CalcChartImage& image,
                            const std::string& comment, const EventList& events,
                            std::int32_t record)
{
    WriteRetainedImage(path, image, comment, events, record, false);
}

void WriteRetainedChartFileV5(const std::string& path, CalcChartImage& image,
                              const std::string& comment, const EventList& events,
                              std::int32_t record)
{
    // The version-5 image keeps its own comment position, in its own M companion.
    CalcChartImage v5 = image;
    // Only the copy receives the version-5 comment position, so the caller's image keeps the one
    // of the larger layout.
    WriteRetainedImage(path, v5, comment, events, record, true);
}

bool ReadRetainedChartFile(const std::string& path, CalcChartImage& image, std::string& comment,
                           EventList& events, std::int32_t record)
{
    if (record < 1)
        return false;
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    std::int64_t start = static_cast<std::int64_t>(record - 1) * RetainedSlotImageBytes;
    // The whole record must be present; a file that ends inside it counts as having no such
    // record.
    if (static_cast<std::int64_t>(bytes.size()) < start + RetainedSlotImageBytes)
        return false;
    CalcChartImage read;
    if (!DecodeRetainedSlotImage(std::string_view(bytes).substr(static_cast<size_t>(start)), read))
        return false;
    // From here on the read succeeds. Trouble with a companion only leaves the comment or the
    // events empty.
    image = std::move(read);

    comment.clear();
    std::string commentFile = RetainedCompanionName(path, 'M');
    std::int64_t length = image.CommentLength;
    std::int64_t position = image.CommentPosition;
    // The text must lie wholly inside the companion: position 121 with length 30 needs at least
    // 150 bytes. The values come from the file, and the 64-bit copies keep the sum from
    // overflowing.
    if (length > 0 && position >= 1 && position - 1 + length <= SizeOf(commentFile)) {
        std::string all;
        if (ReadWholeFile(commentFile, all)) {
            std::string text =
                all.substr(static_cast<size_t>(position - 1), static_cast<size_t>(length));
            // Turns the pairs back into line ends while the text is still in single bytes, before
            // the conversion to UTF-8.
            for (size_t at = text.find("\x01\x01"); at != std::string::npos;
                 at = text.find("\x01\x01", at + 2))
                text.replace(at, 2, "\r\n");
            comment = Cp1252ToUtf8(text);
        }
    }

    events.Events.clear();
    std::vector<EventList> lists = ReadEventCompanion(RetainedCompanionName(path, 'E'), record);
    // Fewer lists than the record number means the companion is missing, short or cut off, and the
    // events stay empty.
    if (lists.size() >= static_cast<size_t>(record))
        events = lists[static_cast<size_t>(record - 1)];
    return true;
}

// The file is chosen by the id inside the image, so ChartId must be set before the call.
// Afterwards the image's comment fields describe the larger layout's companion.
void RetainChart(CalcChartImage& image, const std::string& comment, const EventList& events,
                 int mode, std::int32_t record)
{
    WriteRetainedChartFile(RetainedChartFileName(image.ChartId, mode, false), image, comment,
                           events, record);
    WriteRetainedChartFileV5(RetainedChartFileName(image.ChartId, mode, true), image, comment,
                             events, record);
}

bool LoadRetainedChart(int chartId, CalcChartImage& image, std::string& comment, EventList& events)
{
    return ReadRetainedChartFile(RetainedChartFileName(chartId, 1, false), image, comment, events,
                                 1);
}

void AppendRetainedChart(CalcChartImage& image, const std::string& comment, const EventList& events)
{
    int next = RetainedChartCount + 1;
    // The mark is set before writing so that the stored image carries it as well.
    image.Retained = -1;
    RetainChart(image, comment, events, 0, next);
    RetainedChartCount = next;
}

void SaveRetainedCharts(int lastChartId, const RetainedChartSource& source)
{
    // Deleting first keeps records of a longer earlier file from staying behind the new ones. The
    // charts' own files have other names and another folder, so the source can still read them.
    DeleteRetainFiles();
    int count = 0;
    for (int id = 1; id <= lastChartId; ++id) {
        CalcChartImage image;
        std::string comment;
        EventList events;
        // The record number goes up only for a chart that is written, which leaves no gaps: if
        // only ids 2 and 5 are marked, they become records 1 and 2.
        if (source(id, image, comment, events) && image.Retained != 0)
            RetainChart(image, comment, events, 0, ++count);
    }
}

void ClearRetainedCharts()
{
    DeleteRetainFiles();
    RetainedChartCount = 0;
}

void DeleteRetainFiles()
{
    std::error_code ec;
    const std::string folder = FolderPaths[fpAppDataRoaming];
    // With an empty folder path, the names removed below would be relative to the current
    // directory.
    if (folder.empty())
        return;
    // Hidden files are listed too. The name test ignores case and covers both layouts with their
    // companions.
    for (const std::string& name : ListFolder(folder, {.hidden = true}).files)
        if (LowerCaseAscii(name.substr(0, 6)) == "retain")
            fs::remove(folder + name, ec);
}

// The reset puts only the counter back to 0; it deletes no files.
ZN_PROGRAM_STATE_RESET(kResetCalc + 1, RetainedChartCount, [] { RetainedChartCount = 0; });

} // namespace zn
