// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/position_export.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/extra_bodies.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/planet_library.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "core/text/delimited_export.h"
#include "core/text/number_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/values/midpoints.h"
#include "core/values/zodiac_text.h"
#include "data/chartfiles/chart_text_formats.h"
#include "data/selections/asteroid_selection.h"
#include "reports/text/arabic_parts_file.h"
#include "reports/text/extra_point_sources.h"
#include "reports/text/fixed_star_files.h"

namespace zn {

namespace {

// Writes the positions of charts as delimited text, one line per body, for the data types and
// columns chosen in a run. LoadPositionExportSources comes first and fills the asteroid and extra
// body entries; WriteChartPositions then handles one chart at a time through a ChartWriter.
// Whatever its type, a body is reduced to ExportBodyValues and ends in WritePointLine, which works
// out the columns. Arabic parts and fixed stars are requested from their loaders within each chart
// and pass through shared global tables.
constexpr std::array<const char*, kPositionExportTypes> kTypeNames = {
    "Chart Points", "Midpoints",    "Asteroids",  "Arabic Parts",
    "Fixed Stars",  "Extra Bodies", "House Cusps"};

// Indexed by the PositionExportColumn codes, so the order here must match that enum.
constexpr std::array<const char*, kPositionExportColumns> kColumnTitles = {
    "Longitude",  "Latitude",     "Right Ascension", "Declination", "Azimuth (0=N,90=E)",
    "Altitude",   "Daily Travel", "Direct/Retro",    "Sign",        "House",
    "Point Type", "Chart Name",   "Chart Type"};

// A text field stays one field on one line: cut at its first NUL, tabs and
// line breaks made blanks, trimmed.
std::string FieldText(const std::string& text)
{
    // The trim comes last so that blanks made from line breaks at the ends go too: "Rome\r\n"
    // becomes "Rome".
    std::string t = StripAtNull(text);
    for (char& c : t)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return TrimBlanks(t);
}

DelimitedValue Text(const std::string& text)
{
    return DelimitedValue{FieldText(text)};
}

// A single-precision value written with its own 7 significant digits: the
// double nearest to its short text (read without the locale, as written).
DelimitedValue SingleNumber(float value)
{
    const std::string text = GeneralNumberText(value);
    // Widening 0.1F directly would give 0.10000000149; reading back its short text gives 0.1. The
    // widened value is the starting value because from_chars leaves its target unchanged when it
    // cannot read a number.
    double shortest = value;
    std::from_chars(text.data(), text.data() + text.size(), shortest);
    return DelimitedValue{shortest};
}

void WriteLine(PositionExportOutput& out, std::int16_t option,
               const std::vector<DelimitedValue>& values)
{
    WriteDelimitedFields(option, out.fileNumber, out.lineText, values, true);
}

void WriteDetailsLine(const PositionExportRun& run, PositionExportOutput& out,
                      const ChartRecord& record)
{
    // The chosen format is used only if it has a number, a format table is present and the table
    // knows that number. Otherwise the built-in details line below is written.
    if (run.formatNumber >= 1 && run.formats && run.formats->Format(run.formatNumber)) {
        // The format's own line, as it stands: one field joined by nothing.
        WriteLine(out, kTabSeparated, {Text(run.formats->LineOf(run.formatNumber, record))});
        return;
    }
    const ChartDetailFields f = MakeChartDetailFields(record);
    std::vector<DelimitedValue> values;
    // Field 4 goes out as a number, taken from the zone hours of the record and not from its
    // prepared text; the other fields are text.
    for (std::size_t i = 0; i < f.size(); ++i)
        values.push_back(i == 4 ? SingleNumber(record.Details.Zone.hours) : Text(f.at(i)));
    WriteLine(out, run.delimiter, values);
}

// Heliocentric charts use column 2 of the point selection, and charts of other coordinates use
// column 1. A negative longitude marks a point without a position, which then gives neither a line
// of its own nor midpoints.
bool Qualifies(const PositionExportRun& run, const CalcChartSlot& slot, int point)
{
    const int column = slot.Chart.Coordinates == CoordinatesHeliocentric ? 2 : 1;
    return run.points.Selected(point, column) &&
           slot.Longitude.at(static_cast<std::size_t>(point)) >= 0;
}

ExportBodyValues PointValues(const CalcChartSlot& slot, int p)
{
    const auto i = static_cast<std::size_t>(p);
    return {slot.Longitude.at(i), slot.Latitude.at(i), slot.LongitudeSpeed.at(i)};
}

// Trailing blanks are cut here because midpoint names join two of these with a slash; FieldText
// trims the ends of the joined text but would leave blanks in front of the slash.
std::string PointNameOf(int p)
{
    return TrimTrailingBlanks(PointNames.at(static_cast<std::size_t>(p)));
}

std::string PointAbbreviationOf(int p)
{
    return TrimTrailingBlanks(PointAbbreviations.at(static_cast<std::size_t>(p)));
}

// Bundles what stays the same while one chart is written. It holds references to the caller's run,
// sources, slot, output and progress, so it must not outlive the WriteChartPositions call that
// builds it. Its methods can be const because what they change lies in the referenced output or in
// global tables.
struct ChartWriter {
    const PositionExportRun& run;
    const PositionExportSources& sources;
    int slotNumber;
    const CalcChartSlot& slot;
    double zodiacOffset;
    PositionExportOutput& out;
    const PositionExportProgress& progress;
    std::string chartName;

    void Status(const std::string& what) const
    {
        if (progress.status)
            progress.status("Exporting data for " + chartName + what);
    }
    // An empty stop function counts as "go on".
    bool Stopped() const { return progress.stop && progress.stop(); }

    void Line(const std::string& name, const std::string& abbreviation, const ExportBodyValues& v,
              int type) const
    {
        WritePointLine(run, out, slot, zodiacOffset, name, abbreviation, v,
                       PositionExportTypeName(type));
    }

    void ChartPoints() const
    {
        // Counting starts at 1, so point 0 is not exported.
        for (int p = 1; p <= run.pointCount; ++p)
            if (Qualifies(run, slot, p))
                Line(PointNameOf(p), PointAbbreviationOf(p), PointValues(slot, p), petChartPoints);
    }

    void Midpoints() const
    {
        for (int p = 1; p <= run.pointCount; ++p) {
            if (!Qualifies(run, slot, p))
                continue;
            // Starting at p + 1 takes each pair once and leaves out a point with itself: three
            // qualifying points give three midpoints.
            for (int q = p + 1; q <= run.pointCount; ++q) {
                if (!Qualifies(run, slot, q))
                    continue;
                const ExportBodyValues a = PointValues(slot, p);
                const ExportBodyValues b = PointValues(slot, q);
                // Longitudes wrap at 360, so a plain average of 350 and 10 would give 180, on the
                // far side of the circle; MidpointLongitude is used for them instead. Latitude and
                // daily travel do not wrap and are averaged.
                const ExportBodyValues m{MidpointLongitude(a.longitude, b.longitude),
                                         (a.latitude + b.latitude) / 2,
                                         (a.dailyTravel + b.dailyTravel) / 2};
                Line(PointNameOf(p) + "/" + PointNameOf(q),
                     PointAbbreviationOf(p) + "/" + PointAbbreviationOf(q), m, petMidpoints);
            }
        }
    }

    // Entries positioned by the extra-point calculation; a failed position
    // (a negative longitude) gives no line.
    void ExtraEntries(const std::vector<ExtraPointEntry>& entries,
                      const std::vector<std::string>& names,
                      const std::vector<std::string>& abbreviations, int type) const
    {
        // Entry 0 is unused, so k also matches the 1-based name and abbreviation lists.
        for (std::size_t k = 1; k < entries.size(); ++k) {
            if (type == petAsteroids && k % 10 == 0)
                Status(": Asteroid " + std::to_string(k));
            // The calculation works on a copy, so the source entries remain the same for the next
            // chart.
            ExtraPointEntry entry = entries[k];
            PointRecord p;
            CalcExtraPoints(slotNumber, entry, p, run.settings.calc, &LoadedExtraPointFiles());
            if (p.longitude < 0)
                continue;
            // Where a name list is shorter than the entries, the label or code held in the entry
            // itself stands in.
            Line(k < names.size() ? names[k] : entry.label,
                 k < abbreviations.size() ? abbreviations[k] : entry.code,
                 {p.longitude, p.latitude, p.longitudeSpeed}, type);
        }
    }

    void ArabicPartLines() const
    {
        // The loader fills the global ArabicParts, which the lines below read, so it has to run
        // before the count is taken.
        LoadArabicPartsFile(FolderPaths[fpPointsColors] + run.settings.PartsFileName + ".arp");
        const int count = ArabicParts.count;
        // Both lists begin with one blank element, so part k lands at index k, where ExtraEntries
        // looks it up.
        std::vector<std::string> names(1), codes(1);
        for (int k = 1; k <= count; ++k) {
            names.push_back(ArabicParts.parts.at(static_cast<std::size_t>(k)).name);
            codes.push_back(ArabicParts.parts.at(static_cast<std::size_t>(k)).code);
        }
        std::vector<ExtraPointEntry> entries;
        BuildExtraPointEntries(epArabicPart, "p", run.settings.PartsFileName, count, names, codes,
                               entries);
        ExtraEntries(entries, names, codes, petArabicParts);
    }

    void FixedStarLines() const
    {
        // The loader works on a local count, and the shared StarCount is updated only after
        // success. A failed load gives no star lines, but the export carries on with the next data
        // type.
        std::int16_t count = FixedStars.StarCount;
        bool failed = false;
        LoadFixedStarFile(FolderPaths[fpPointsColors] + run.settings.StarFileName + ".fst",
                          FixedStars.LoadedStarFile, count, failed);
        if (failed)
            return;
        FixedStars.StarCount = count;
        // The loop is held by both the loaded count and the size of the record table, whichever
        // ends first.
        for (int i = 1; i <= count && static_cast<std::size_t>(i) < FixedStars.StarRecord.size();
             ++i) {
            const FixedStarRecord& star = FixedStars.StarRecord.at(static_cast<std::size_t>(i));
            const StarCatalogueValues& s = star.StarData;
            double ra = 0, dec = 0, lon = 0, lat = 0;
            CalcStarPos(s.rightAscension, s.declination, s.properMotionRA,
                        s.properMotionDeclination, s.parallax, slot.EphemerisJulianDay,
                        slot.Longitude.at(3), ra, dec, lon, lat);
            // The zodiac offset is applied here for charts that are not tropical, because
            // ExportSkyPositionOf later subtracts it again. With an offset of 10, longitude 355
            // becomes 365 and is brought back to 5.
            if (slot.Chart.Zodiac != kTropicalZodiac)
                lon = ModReal(lon + zodiacOffset, 360);
            // A negative constellation number turns into a very large unsigned value, so the one
            // size test below catches it as well as numbers that are too high. The name is then
            // empty, and the blank left after the designation is trimmed by FieldText.
            const auto constellation = static_cast<std::size_t>(star.StarConstellation);
            const std::string constellationName =
                constellation < ConstellationNames.size()
                    ? TrimTrailingBlanks(ConstellationNames.at(constellation))
                    : std::string();
            // Stars are given a daily travel of 0, which the direct/retro column shows as "D".
            Line(TrimTrailingBlanks(StripAtNull(star.StarName)),
                 TrimTrailingBlanks(StripAtNull(star.StarDesignation)) + " " + constellationName,
                 {lon, lat, 0}, petFixedStars);
        }
    }

    // The house system name takes the place of the abbreviation, and is empty for a number outside
    // the table. Cusps have latitude and daily travel 0, so their sky position is that of the cusp
    // degree on the ecliptic itself.
    void HouseCuspLines() const
    {
        const auto system = static_cast<std::size_t>(slot.Chart.HouseSystem);
        const std::string systemName =
            system < HouseSystemNames.size() ? HouseSystemNames.at(system) : std::string();
        for (int c = 1; c <= 12; ++c)
            Line("Cusp " + std::to_string(c), systemName,
                 {slot.Cusps.at(static_cast<std::size_t>(c)), 0, 0}, petHouseCusps);
    }
};

} // namespace

const char* PositionExportTypeName(int type)
{
    // The range is tested before the table is read, since at() would throw for a type outside it;
    // such a type gets an empty name.
    return type >= 0 && type < kPositionExportTypes ? kTypeNames.at(static_cast<std::size_t>(type))
                                                    : "";
}

const char* PositionExportColumnTitle(int column)
{
    return column >= 0 && column < kPositionExportColumns
               ? kColumnTitles.at(static_cast<std::size_t>(column))
               : "!Error!";
}

// Call this once before the first chart: the lists it fills are only read while charts are
// written. Types that were not chosen leave their lists untouched.
bool LoadPositionExportSources(const PositionExportRun& run, PositionExportSources& sources,
                               const std::function<void(const std::string&)>& status)
{
    const std::string folder = FolderPaths[fpPointsColors];
    if (run.types[petAsteroids]) {
        if (status)
            status("Reading Asteroid List");
        std::string title;
        int count = 0;
        int result = 0;
        LoadAsteroidSelection(folder + run.settings.AstFileName + ".ast", title, count, result);
        // Leaving here keeps the global asteroid selection from being turned into entries after a
        // failed load. The extra bodies are then not loaded either.
        if (result != 0)
            return false;
        const AsteroidSelection& a = LoadedAsteroidSelection;
        BuildExtraPointEntries(epAsteroid, "a", run.settings.AstFileName, a.count, a.names,
                               a.identifiers, sources.asteroids);
        sources.asteroidNames = a.names;
        sources.asteroidAbbreviations = a.identifiers;
    }
    if (run.types[petExtraBodies]) {
        if (status)
            status("Reading Extra Bodies Elements");
        int result = 0;
        LoadBodiesFile(folder + run.settings.ElemFileName + ".dat", result);
        const LoadedBodies& b = LoadedBodiesFile;
        // The loaded names count from 0 but the entries from 1, so a blank goes in front and the
        // first body lands at index 1. The assign also drops whatever the lists held before, so a
        // second load does not append to the first.
        sources.bodyNames.assign(1, std::string());
        sources.bodyAbbreviations.assign(1, std::string());
        sources.bodyNames.insert(sources.bodyNames.end(), b.names.begin(), b.names.end());
        sources.bodyAbbreviations.insert(sources.bodyAbbreviations.end(), b.abbreviations.begin(),
                                         b.abbreviations.end());
        BuildExtraPointEntries(epExtraBody, "x", run.settings.ElemFileName,
                               static_cast<int>(b.bodies.size()), sources.bodyNames,
                               sources.bodyAbbreviations, sources.bodies);
    }
    return true;
}

ExportSkyPosition ExportSkyPositionOf(const CalcChartSlot& slot, double zodiacOffset,
                                      double longitude, double latitude)
{
    ExportSkyPosition s;
    // Taking the offset off gives the tropical longitude again, which the turn to the equator
    // needs because the obliquity applies from the equinox. With an offset of 10, a chart
    // longitude of 5 becomes -5, which is 355.
    const double lambda = ModReal(longitude - zodiacOffset, 360);
    EclipticToEquatorial(lambda, latitude, SinDeg(slot.Obliquity), CosDeg(slot.Obliquity),
                         s.rightAscension, s.declination);
    // The hour angle, positive once a body has passed the meridian to the west. RAMC 10 and right
    // ascension 350 differ by -340, which is the same as 20.
    const double h = Norm180(slot.RAMC - s.rightAscension);
    const double phi = slot.LatitudeUsed;
    const double d = s.declination;
    // The arc tangent counts from south towards west, and adding 180 makes it count from north
    // through east. The argument order matters: with hour angle 90 and declination 0 the body
    // stands due west at 270, so the arguments 0 and 1 must yield 90.
    s.azimuth = ModReal(
        RadToDeg(ArcTan2(CosDeg(h) * SinDeg(phi) - TanDeg(d) * CosDeg(phi), SinDeg(h))) + 180, 360);
    // On the meridian this reduces to the distance from the zenith: latitude 50 and declination 20
    // give the sine of 60, so altitude 60.
    s.altitude = RadToDeg(ArcSin(CosDeg(h) * CosDeg(phi) * CosDeg(d) + SinDeg(phi) * SinDeg(d)));
    return s;
}

void WritePointLine(const PositionExportRun& run, PositionExportOutput& out,
                    const CalcChartSlot& slot, double zodiacOffset, const std::string& name,
                    const std::string& abbreviation, const ExportBodyValues& values,
                    const std::string& typeName)
{
    std::vector<DelimitedValue> fields{Text(name), Text(abbreviation)};
    const bool geocentric = slot.Chart.Coordinates == CoordinatesGeocentric;
    // The equatorial and horizontal values are worked out for geocentric charts only. In other
    // charts the columns stay in the line and hold "n/a", so the columns after them keep their
    // places.
    const ExportSkyPosition sky =
        geocentric ? ExportSkyPositionOf(slot, zodiacOffset, values.longitude, values.latitude)
                   : ExportSkyPosition{};
    auto sky_value = [&](double v) {
        return geocentric ? DelimitedValue{v} : DelimitedValue{std::string("n/a")};
    };
    // The columns come out in the order of the list, and WriteTitlesLine walks the same list, so
    // titles and values line up.
    for (const int column : run.columns) {
        switch (column) {
        case pecLongitude:
            fields.emplace_back(values.longitude);
            break;
        case pecLatitude:
            fields.emplace_back(values.latitude);
            break;
        case pecRightAscension:
            fields.push_back(sky_value(sky.rightAscension));
            break;
        case pecDeclination:
            fields.push_back(sky_value(sky.declination));
            break;
        case pecAzimuth:
            fields.push_back(sky_value(sky.azimuth));
            break;
        case pecAltitude:
            fields.push_back(sky_value(sky.altitude));
            break;
        case pecDailyTravel:
            fields.emplace_back(values.dailyTravel);
            break;
        case pecDirectRetro:
            // A daily travel of exactly 0 counts as direct.
            fields.push_back(Text(values.dailyTravel >= 0 ? "D" : "R"));
            break;
        case pecSign:
            // Sign and house use the longitude in the chart's own zodiac, not the tropical one
            // behind the sky position. The cast to a 64-bit integer picks the whole-number form of
            // the field.
            fields.emplace_back(std::int64_t{SignOfLongitude(values.longitude)});
            break;
        case pecHouse:
            fields.emplace_back(std::int64_t{HouseOfLongitude(values.longitude, slot.Cusps)});
            break;
        case pecPointType:
            fields.push_back(Text(typeName));
            break;
        case pecChartName:
            fields.push_back(Text(slot.Chart.Details.Name));
            break;
        case pecChartType:
            fields.push_back(
                Text(ChartTypeShortName(slot.Chart.ChartClass, slot.Chart.ChartType, 0)));
            break;
        default:
            // An unknown code still fills a field, so later columns stay under their titles; the
            // titles line shows the same text for it.
            fields.push_back(Text("!Error!"));
            break;
        }
    }
    WriteLine(out, run.delimiter, fields);
}

void WriteTitlesLine(const PositionExportRun& run, PositionExportOutput& out)
{
    // These two titles stand for the name and abbreviation that WritePointLine puts in front of
    // the chosen columns.
    std::vector<DelimitedValue> fields{Text("Body Name"), Text("Body Abbr")};
    for (const int column : run.columns)
        fields.push_back(Text(PositionExportColumnTitle(column)));
    WriteLine(out, run.delimiter, fields);
}

bool WriteChartPositions(const PositionExportRun& run, const PositionExportSources& sources,
                         int slotNumber, double zodiacOffset, PositionExportOutput& out,
                         const PositionExportProgress& progress)
{
    const CalcChartSlot& slot = ChartSlot(slotNumber);
    // The values are given in the order of the ChartWriter members, so moving a member there means
    // moving it here too. The chart name is cleaned once and used for the status texts.
    ChartWriter w{run,          sources, slotNumber, slot,
                  zodiacOffset, out,     progress,   FieldText(slot.Chart.Details.Name)};
    if (run.details)
        WriteDetailsLine(run, out, slot.Chart);
    // With no columns chosen the chart gives at most its details line, without titles or bodies.
    // This still counts as success, so the result is true.
    if (run.columns.empty())
        return true;
    if (run.titles)
        WriteTitlesLine(run, out);
    static const std::array<const char*, kPositionExportTypes> kStatus = {
        ": Chart Points", ": Midpoints",    ": Reading Asteroids", ": Arabic Parts",
        ": Fixed Stars",  ": Extra Bodies", ": House Cusps"};
    // Types are written in the order of their codes, whatever the order of choice. The stop test
    // runs between types, so a stop asked for during a long type takes effect before the next
    // chosen one, and lines already written stay in the output.
    for (int type = 0; type < kPositionExportTypes; ++type) {
        if (!run.types.at(static_cast<std::size_t>(type)))
            continue;
        if (w.Stopped())
            return false;
        w.Status(kStatus.at(static_cast<std::size_t>(type)));
        switch (type) {
        case petChartPoints:
            w.ChartPoints();
            break;
        case petMidpoints:
            w.Midpoints();
            break;
        case petAsteroids:
            w.ExtraEntries(sources.asteroids, sources.asteroidNames, sources.asteroidAbbreviations,
                           petAsteroids);
            break;
        case petArabicParts:
            w.ArabicPartLines();
            break;
        case petFixedStars:
            w.FixedStarLines();
            break;
        case petExtraBodies:
            w.ExtraEntries(sources.bodies, sources.bodyNames, sources.bodyAbbreviations,
                           petExtraBodies);
            break;
        // House cusps are the one type left for the default, so a new type needs its own case or
        // it would write cusp lines.
        default:
            w.HouseCuspLines();
            break;
        }
    }
    return true;
}

} // namespace zn
