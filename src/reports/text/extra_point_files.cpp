// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/extra_point_files.h"

#include <cctype>
#include <cmath>

#include "calc/chart/extra_bodies.h"
#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/text/text_case.h"
#include "core/text/text_compare.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/values/zodiac_text.h"
#include "data/selections/asteroid_selection.h"
#include "platform/program_state.h"
#include "platform/record_io.h"
#include "reports/text/fixed_star_files.h"

namespace zn {

// Converts extra point records to and from their file form, reads whole files of them and turns a
// record into the name, short name and glyph to show; it also words rise and set times. Reading
// depends on a remembered path, which together with the caller's count decides whether the disk is
// read at all. The two name tables here must be filled by FillExtraPointNameTables before lunation
// and eclipse records get a text.
std::array<std::array<std::string, 2>, 7> LunationPointNames;
std::array<std::array<std::string, 2>, 5> EclipsePointNames;

namespace {

// Set only when a file has been read to its end without damage.
std::string g_lastPath;

std::string Padded(std::string text, size_t width)
{
    // Cuts first and then fills, so the result has exactly `width` bytes: "Sun" at width 7 gets
    // four blanks, and a text of nine characters loses two.
    text = text.substr(0, std::min(width, text.size()));
    text.resize(width, ' ');
    return text;
}

std::string PointsFile(const ExtraPointRecord& point, const char* extension)
{
    // Record file names are padded to 80 characters, so the blanks must go before the extension is
    // added.
    return FolderPaths[fpPointsColors] + TrimBlanks(point.fileName) + extension;
}

} // namespace

std::string EncodeExtraPointRecord(const ExtraPointRecord& r)
{
    // The order of the writes is the file layout: 2+2+2+8+80+24+7+3+40+4 = 172 bytes.
    // DecodeExtraPointRecord must read in the same order.
    RecordWriter writer;
    writer.Int16(r.kind);
    writer.Int16(r.firstNumber);
    writer.Int16(r.secondNumber);
    writer.Double(r.longitude);
    writer.FixedText(r.fileName, 80);
    writer.FixedText(r.name, 24);
    writer.FixedText(r.shortName, 7);
    writer.RawBytes(Padded(r.glyph, 3)); // glyph codes are not text
    writer.FixedText(r.glyphFont, 40);
    writer.Int32(r.glyphColour);
    return writer.Bytes();
}

ExtraPointRecord DecodeExtraPointRecord(std::string_view bytes)
{
    RecordReader reader(bytes);
    ExtraPointRecord r;
    r.kind = reader.Int16();
    r.firstNumber = reader.Int16();
    r.secondNumber = reader.Int16();
    r.longitude = reader.Double();
    // Texts are padded again to their field widths, so a decoded record has the same form as the
    // blank ones in ReadExtraPointsFile.
    r.fileName = Padded(reader.FixedText(80), 80);
    r.name = Padded(reader.FixedText(24), 24);
    r.shortName = Padded(reader.FixedText(7), 7);
    r.glyph = reader.RawBytes(3);
    r.glyphFont = Padded(reader.FixedText(40), 40);
    r.glyphColour = reader.Int32();
    return r;
}

void ReadExtraPointsFile(const std::string& path, std::vector<ExtraPointRecord>& points,
                         std::int32_t& count, const ExtraPointGlyphs& glyphs)
{
    // The return leaves points and count as the caller passed them, so they must still hold that
    // file. A caller that passes count 0 forces a read.
    if (count >= 1 && CompareTextNoCase(path, g_lastPath) == 0)
        return;
    const std::string otherSpirit = glyphs.otherSpiritGlyph;
    ExtraPointRecord blank;
    blank.fileName = Padded("", 80);
    blank.name = Padded("", 24);
    blank.shortName = Padded("", 7);
    blank.glyph = Padded("", 3);
    blank.glyphFont = Padded("", 40);
    // Eleven entries are the unused entry 0 and ten records.
    points.assign(11, blank);
    count = 0;
    if (!DataFileExists(path))
        return;
    int16_t file = OpenDataFile(path, dfRandom, kExtraPointRecordBytes);
    if (file == 0)
        return;
    DataFile* data = DataFileOf(file);
    const int64_t records = data->Length() / kExtraPointRecordBytes;
    // Bytes left over after the last whole record mark the file as damaged, but the whole records
    // are still read: 400 bytes give two records and 56 bytes over.
    bool damaged = data->Length() % kExtraPointRecordBytes != 0;
    for (;;) {
        // Makes room before the next record is read: at count 10 the 11 entries become 21, so
        // index count + 1 exists when the record is stored.
        if (count == static_cast<std::int32_t>(points.size()) - 1)
            points.resize(points.size() + 10, blank);
        if (count >= records)
            break;
        std::string bytes;
        if (!data->GetRecord(count + 1, bytes)) {
            damaged = true;
            break;
        }
        ExtraPointRecord r = DecodeExtraPointRecord(bytes);
        // A fixed degree is a longitude: NaN or 1e300 is a damaged record,
        // which ends the file as a short one does.
        if (r.kind == 2 && !(std::isfinite(r.longitude) && std::fabs(r.longitude) <= 360)) {
            damaged = true;
            break;
        }
        ++count;
        // The remapping works on a copy, because its result counts only for a glyph of the
        // asteroid font; with another font the record keeps its own characters.
        std::string glyph = r.glyph;
        const bool changed = glyphs.extraCharUpdate && glyphs.extraCharUpdate(glyph);
        if (r.glyphFont.substr(0, 13) == "KV Asteroid 1" && changed) {
            r.glyph = glyph;
            r.glyphFont = Padded("KV Asteroid 1a", 40);
        }
        // The old font name is replaced even when the glyph itself needed no remapping.
        if (TrimBlanks(r.glyphFont) == "KV Asteroid 1")
            r.glyphFont = Padded("KV Asteroid 1a", 40);
        // Only a glyph that matches the option not chosen, in the standard font (blank or named),
        // is exchanged. A glyph the user picked from another font stays.
        if (r.kind == 4 && r.shortName.substr(0, 6) == "Spirit" && !otherSpirit.empty() &&
            r.glyph.substr(0, 1) == otherSpirit.substr(0, 1) &&
            (r.glyphFont.substr(0, 11) == "VU Vozade 3" || TrimBlanks(r.glyphFont).empty()))
            r.glyph = Padded(glyphs.spiritGlyph, 3);
        points[static_cast<size_t>(count)] = r;
    }
    CloseDataFile(file);
    if (!damaged)
        g_lastPath = path;
}

ExtraPointEntry ExtraPointEntryOf(const ExtraPointRecord& record)
{
    // Glyph font and colour are not carried over. The texts keep their padding, so whoever prints
    // them has to trim.
    ExtraPointEntry e;
    e.kind = record.kind;
    e.number = record.firstNumber;
    e.secondNumber = record.secondNumber;
    e.fixedDegree = record.longitude;
    e.fileName = record.fileName;
    e.label = record.name;
    e.code = record.shortName;
    e.tag = record.glyph;
    return e;
}

void FillExtraPointNameTables()
{
    // Resources 456 to 461 hold the lunations and 466 to 469 the eclipses, with the short name as
    // part 1 and the name as part 2. Entry 0 stays empty so that a record's number is the index.
    for (int n = 1; n <= 6; ++n) {
        LunationPointNames[static_cast<size_t>(n)] = {GetResourceTextPart(455 + n, 0, 1),
                                                      GetResourceTextPart(455 + n, 0, 2)};
    }
    for (int n = 1; n <= 4; ++n) {
        EclipsePointNames[static_cast<size_t>(n)] = {GetResourceTextPart(465 + n, 0, 1),
                                                     GetResourceTextPart(465 + n, 0, 2)};
    }
}

std::string StripPartOfPrefix(const std::string& text)
{
    // A text shorter than seven characters cannot match, so substr(7) stays within the text. "Part
    // of" alone gives an empty text.
    if (SameTextAscii(std::string_view(text).substr(0, 7), "part of"))
        return TrimBlanks(text.substr(7));
    return text;
}

void DescribeExtraPoint(const ExtraPointRecord& point, std::string& name, std::string& shortName,
                        std::string& glyph, const ExtraPointGlyphs& glyphs)
{
    const int a = point.firstNumber;
    const int b = point.secondNumber;
    // The numbers come from a file, so they are tested before they index the point tables; a
    // negative one would turn into a huge size_t.
    auto inPoints = [](int p) { return p >= 0 && p <= kMaxPoints; };
    auto glyphOf = [&](int p) {
        return glyphs.point ? glyphs.point(static_cast<std::int16_t>(p)) : std::string();
    };
    switch (point.kind) {
    case 0:
        if (!inPoints(a)) {
            name = shortName = glyph = "";
            return;
        }
        name = PointLongNames[static_cast<size_t>(a)];
        shortName = PointAbbreviations[static_cast<size_t>(a)];
        glyph = glyphOf(a);
        return;
    case 1:
        if (!inPoints(a) || !inPoints(b)) {
            name = shortName = glyph = "";
            return;
        }
        name = PointNames[static_cast<size_t>(a)] + "/" + PointNames[static_cast<size_t>(b)];
        shortName = PointAbbreviations[static_cast<size_t>(a)] + "/" +
                    PointAbbreviations[static_cast<size_t>(b)];
        glyph = glyphs.midpoint
                    ? glyphs.midpoint(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b))
                    : std::string();
        return;
    case 2:
        name = ZodiacDegMinSecText(point.longitude);
        shortName = FormatSignedDMS(point.longitude, 1, 1, VbFalse, VbFalse, VbFalse, VbFalse,
                                    VbFalse, VbFalse);
        glyph = "f";
        return;
    case 3: {
        std::string loaded;
        std::int16_t count = FixedStars.StarCount;
        bool failed = true;
        // Loading replaces the shared star table, and the number is tested against the count found
        // there afterwards. The asteroid and bodies cases work on shared tables in the same way.
        LoadFixedStarFile(PointsFile(point, ".fst"), loaded, count, failed);
        if (a >= 1 && FixedStars.StarCount >= a) {
            const std::string star =
                TrimTrailingBlanks(FixedStars.StarRecord[static_cast<size_t>(a)].StarName);
            name = star;
            shortName = star.substr(0, std::min<size_t>(7, star.size()));
            glyph = "*";
        } else {
            name = shortName = glyph = "";
        }
        return;
    }
    case 4:
        // The parts files have no reader yet: the part is described by its glyph only.
        name = shortName = "";
        glyph = "p";
        return;
    case 5: {
        std::string title;
        int count = LoadedAsteroidSelection.count;
        int status = 0;
        LoadAsteroidSelection(PointsFile(point, ".ast"), title, count, status);
        const AsteroidSelection& s = LoadedAsteroidSelection;
        if (a >= 1 && a <= s.count) {
            const std::string& entry = s.names[static_cast<size_t>(a)];
            name = entry + " " + s.identifiers[static_cast<size_t>(a)];
            shortName = entry.substr(0, std::min<size_t>(7, entry.size()));
        } else {
            name = shortName = "";
        }
        // Only the selection named AstGlyphs has glyphs by position; other selections share "a".
        // The glyph is set even when the number was not found.
        glyph = TrimBlanks(point.fileName) == "AstGlyphs" && glyphs.extraChar
                    ? glyphs.extraChar(static_cast<std::int16_t>(a))
                    : "a";
        return;
    }
    case 6: {
        int status = 0;
        LoadBodiesFile(PointsFile(point, ".dat"), status);
        const LoadedBodies& bodies = LoadedBodiesFile;
        // The bodies lists start at 0 while record numbers start at 1, hence a - 1; the star and
        // asteroid tables are indexed by the number itself.
        if (a >= 1 && a <= static_cast<int>(bodies.names.size())) {
            name = bodies.names[static_cast<size_t>(a - 1)];
            shortName = bodies.abbreviations[static_cast<size_t>(a - 1)];
        } else {
            name = shortName = "";
        }
        glyph = "x";
        return;
    }
    case 7:
    case 8: {
        const bool lunation = point.kind == 7;
        const int limit = lunation ? 6 : 4;
        if (a >= 1 && a <= limit) {
            const auto& entry = lunation ? LunationPointNames[static_cast<size_t>(a)]
                                         : EclipsePointNames[static_cast<size_t>(a)];
            shortName = entry[0];
            name = entry[1];
        } else {
            name = shortName = "";
        }
        glyph = lunation ? "l" : "e";
        return;
    }
    case 9: {
        if (!inPoints(a)) {
            name = shortName = glyph = "";
            return;
        }
        // Second number 0 is the north node and any other value the south node; the first letter
        // of the word also starts the short name and the glyph.
        const std::string word = b == 0 ? "Nth" : "Sth";
        name = word + " Node " + PointLongNames[static_cast<size_t>(a)];
        shortName = word.substr(0, 1) + " " + PointAbbreviations[static_cast<size_t>(a)];
        glyph = word.substr(0, 1) + glyphOf(a);
        return;
    }
    default:
        return;
    }
}

std::string RiseSetTimeText(const CalcChartSlot& slot, double angle,
                            const ParanTimeOptions& options)
{
    // The exact value -999 must be told apart before other negative values, which all give "+".
    if (angle < 0)
        return angle == -999 ? "-" : "+";
    int h = 0, m = 0, s = 0;
    if (options.asLST && !options.lstAsTime)
        return FormatSignedDMS(angle, 0, 3, VbTrue, VbFalse, VbTrue, VbFalse, VbFalse, VbTrue);
    if (options.asLST) {
        // Fifteen degrees make one hour. The added 0.000138 hours is about half a second, for
        // rounding: 90 degrees gives 06:00:00.
        DecimalToDMS(angle / 15 + 0.000138, h, m, s);
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
        return text;
    }
    // How far the sky has to turn from the chart's moment until the angle culminates, 0 to 360
    // degrees.
    const double d = Norm360(angle - slot.RAMC);
    const DateTimeRecord& t = slot.Chart.Details.DateTime;
    const double t0 = t.hour + t.minute / 60.0 + t.second / 3600.0;
    // The turn in sidereal hours is added to the chart's clock time, with half a minute (0.0083333
    // hours) for rounding; the modulus keeps the result on the chart's day.
    const double g = ModReal(d / 15 + t0 + 0.0083333, 24);
    // Sidereal hours are shorter than clock hours, so the distance from the chart's time is
    // scaled. After a wrap past midnight g - t0 is negative and the correction adds: chart time
    // 20:00 and a turn of 120 degrees give g = 4.0083, 15.99 hours earlier, and a clock time of
    // 4.0520, which is 04:03.
    const double clock = ModReal(g - (g - t0) * 0.00273043367, 24);
    DecimalToDMS(clock, h, m, s);
    return FormatTimeText(h, m, 0);
}

void ResetExtraPointFiles()
{
    // Without the remembered path the next ReadExtraPointsFile goes to the disk again, and the
    // name tables need FillExtraPointNameTables once more.
    g_lastPath.clear();
    LunationPointNames = {};
    EclipsePointNames = {};
}

ZN_PROGRAM_STATE_RESET(kResetReports + 1, ExtraPointFiles, ResetExtraPointFiles);

} // namespace zn
