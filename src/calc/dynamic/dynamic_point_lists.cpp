// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_point_lists.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "calc/aspects/point_selection.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_events.h"
#include "calc/dynamic/extra_point_groups.h"
#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_cleaning.h"
#include "core/values/zodiac_text.h"
#include "platform/paths.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Builds the point lists of a run: the selection and extra-point files named in the settings are
// read and turned into entries of a DynamicPointSet. BuildDynamicPointLists drives this in a fixed
// order, radix points, transiting points, progressed points, then twelve partner points, because
// the counts written to the entry are differences of running totals. ListBuilder shapes the single
// entries and gathers the names of files that added nothing. Radix chart points and midpoints get
// their positions here, while the moving ones are stored with zeros.
std::string Trim(const std::string& text)
{
    const std::size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// Picks the selection column that belongs to a chart, 2 for heliocentric coordinates and 1 for all
// others, so reading and changing a selection must use the same slot.
int ColumnOf(int slot)
{
    return ChartSlot(slot).Chart.Coordinates == CoordinatesHeliocentric ? 2 : 1;
}

bool IsHeliocentric(int slot)
{
    return ChartSlot(slot).Chart.Coordinates == CoordinatesHeliocentric;
}

// The counts end up in 16-bit fields, so the range is checked before narrowing: 32767 passes,
// while 32768 throws instead of wrapping to a negative count.
std::int16_t CheckedCount(int n)
{
    if (n < -32768 || n > 32767)
        throw VbError(VbError::Overflow);
    return static_cast<std::int16_t>(n);
}

// Holds references only, so the set and the source must outlive the builder. The source's
// `dynamic` pointer is dereferenced without a test, and so is `calc` for radix midpoints; both
// must be set.
class ListBuilder {
  public:
    ListBuilder(DynamicPointSet& set, const DynamicPointListSource& source)
        : set_(set), source_(source)
    {
    }

    // The role indexes the file name array directly. A stored name " natal " with ".erp" becomes
    // the folder followed by "natal.erp"; a blank name leaves just the folder and the extension.
    std::string Path(int role, const char* extension) const
    {
        return source_.folder +
               Trim(source_.dynamic->DynamicPointFiles[static_cast<std::size_t>(role)]) + extension;
    }

    // The glyph callbacks are optional. Calling an empty std::function would throw, so a missing
    // one yields an empty string.
    std::string Glyph(int point) const
    {
        return source_.pointGlyph ? source_.pointGlyph(point) : std::string();
    }

    std::string MidpointGlyph(int a, int b) const
    {
        return source_.midpointGlyph ? source_.midpointGlyph(a, b) : std::string();
    }

    // A moving point is stored with zeros as its position; only a radix point takes its values
    // from the radix position chart.
    void AddChartPoint(int p, bool isRadix)
    {
        double longitude = 0, latitude = 0, ra = 0, decl = 0;
        if (isRadix) {
            const CalcChartSlot& slot = ChartSlot(source_.radixPosSlot);
            const auto i = static_cast<std::size_t>(p);
            // Folds the direction of motion into the sign: longitude 123.4 with a negative speed
            // is stored as -123.4, so readers of the set must take the absolute value.
            longitude = slot.LongitudeSpeed[i] < 0 ? -slot.Longitude[i] : slot.Longitude[i];
            latitude = slot.Latitude[i];
            ra = slot.RightAscension[i];
            decl = slot.Declination[i];
        }
        const auto i = static_cast<std::size_t>(p);
        set_.AddUserPoint(dpkChartPoint, p, 0, longitude, latitude, ra, decl, PointNames[i],
                          PointAbbreviations[i], Glyph(p), isRadix);
    }

    // Member 0 passes the file check, so index 0 of the name tables can be read here as well. For
    // a moving midpoint `m` keeps its default values.
    void AddMidpoint(int a, int b, bool isRadix)
    {
        MidpointPosition m;
        if (isRadix)
            m = MidpointPositions(a, b, source_.radixPosSlot, *source_.calc);
        const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
        set_.AddUserPoint(dpkMidpoint, a, b, m.longitude, m.latitude, m.ra, m.decl,
                          PointNames[ia] + "/" + PointNames[ib],
                          PointAbbreviations[ia] + "/" + PointAbbreviations[ib],
                          MidpointGlyph(a, b), isRadix);
    }

    // The degree is stored as given in either list, with zero latitude, right ascension and
    // declination. `number` only forms the symbol, "f1" for the first degree of a file.
    void AddFixedDegree(double longitude, int number, bool isRadix)
    {
        set_.AddUserPoint(dpkFixedDegree, 0, 0, longitude, 0, 0, 0, ZodiacDegMinSecText(longitude),
                          ZodiacDegMinText(longitude), "f" + std::to_string(number), isRadix);
    }

    // The groups a header names, in their order; `count` the request's
    // points in the list, updated.
    void AddGroups(const ExtraPointsHeader& header, int slot, bool isRadix, int first, int& count)
    {
        ExtraGroupTarget target;
        target.slot = slot;
        target.set = &set_;
        target.isRadix = isRadix;
        target.firstIndex = first;
        target.calc = source_.calc;
        target.files = source_.files;
        // Header names are cut at the first null character before trimming, so padding behind the
        // name cannot end up in the path.
        auto named = [](const std::string& name) { return Trim(StripAtNull(name)); };
        using Adder = int (*)(const std::string&, const ExtraGroupTarget&, int&);
        const std::pair<std::string, std::pair<const char*, Adder>> groups[] = {
            {named(header.File1), {".fst", &AddFixedStarPoints}},
            {named(header.File2), {".arp", &AddArabicPartPoints}},
            {named(header.File3), {".ast", &AddAsteroidPoints}},
            {named(header.File4), {".dat", &AddBodyPoints}}};
        for (const auto& [name, group] : groups) {
            if (name.empty())
                continue;
            // The set's own total is compared before and after the call, so a group file counts as
            // silent whenever it added no point, whatever the cause.
            const int before = set_.PointCount(isRadix);
            group.second(source_.folder + name + group.first, target, count);
            if (set_.PointCount(isRadix) == before)
                silent.push_back(name + group.first);
        }
        // House cusps come from the header flags and not from a named file, so they never add a
        // name to `silent`.
        if (header.Flags[1] != 0)
            AddHouseCuspPoints(header.Flags, target, count);
    }

    // The trimmed file name the dialog gives a role; "" for none.
    std::string Named(int role) const
    {
        return Trim(source_.dynamic->DynamicPointFiles[static_cast<std::size_t>(role)]);
    }

    // The files named for the run that gave it no point.
    std::vector<std::string> silent;

  private:
    DynamicPointSet& set_;
    const DynamicPointListSource& source_;
};

} // namespace

// False when the file is missing or does not read; a point number outside
// 0..100 throws.
bool ReadExtraPointFile(const std::string& path, ExtraPointFile& file)
{
    // Results are appended to `file`, so the caller should pass a fresh one. After a throw it may
    // already hold the header and some midpoints.
    const std::string resolved = ResolveCaseInsensitive(path);
    if (!DataFileExists(resolved))
        return false;
    std::string bytes;
    if (!ReadWholeFile(resolved, bytes) || !ReadExtraPointsHeader(bytes, file.header))
        return false;
    // Two readers run over the same bytes: the first takes only the leading version number, which
    // decides the header length, and the second skips that many bytes to reach the data.
    RecordReader version(bytes);
    RecordReader r(bytes);
    r.Skip(static_cast<std::size_t>(ExtraPointsHeaderBytes(version.Int16())));
    // The midpoints come first, each as two 16-bit numbers, and the degrees follow directly. All
    // Count1 pairs must be consumed before the degrees can be read; a zero count simply skips its
    // loop.
    for (int i = 0; i < file.header.Count1; ++i) {
        const std::int16_t a = r.Int16();
        const std::int16_t b = r.Int16();
        if (a < 0 || a > kMaxPoints || b < 0 || b > kMaxPoints)
            throw VbError(VbError::SubscriptOutOfRange);
        file.midpoints.emplace_back(a, b);
    }
    for (int i = 0; i < file.header.Count2; ++i)
        file.degrees.push_back(r.Double());
    return true;
}

void BuildDynamicPointLists(DynamicPointSet& set, DynamicRequestListEntry& entry,
                            const DynamicPointListSource& source, DynamicRunSelections& selections)
{
    const DynamicSettings& dynamic = *source.dynamic;
    ListBuilder builder(set, source);
    const int n = source.chartPointCount;
    const int posSlot = source.radixPosSlot;
    const int dynSlot = source.radixDynSlot;
    using Role = DynamicPointFileRole;

    // Radix points.
    if (dynamic.RunUsesRadix) {
        std::int16_t result = 0;
        ReadPointFile(builder.Path(PointFileIndex(Role::RadixPoints), ".pts"), selections.radix,
                      true, result);
        const int column = ColumnOf(posSlot);
        const CalcChartSlot& slot = ChartSlot(posSlot);
        for (int p = 1; p <= n; ++p) {
            // In the chart slot a negative longitude excludes the point, unlike in the set, where
            // the sign means retrograde. Clearing the selection too keeps the returned radix
            // selection in line with the list.
            if (slot.Longitude[static_cast<std::size_t>(p)] < 0)
                selections.radix.Select(p, column, false);
        }
        set.RadixAlloc(entry.FirstRadixPoint, false);
        for (int p = 1; p <= n; ++p) {
            if (slot.Longitude[static_cast<std::size_t>(p)] >= 0 &&
                selections.radix.Selected(p, column))
                builder.AddChartPoint(p, true);
        }
        // Both ends are included: with a first index of 4 and 10 points in the list, the run owns
        // 4..10, which is 10 + 1 - 4 = 7 points.
        entry.RadixPointCount = CheckedCount(set.RadixPointCount() + 1 - entry.FirstRadixPoint);
        ExtraPointFile file;
        // Taken after the chart points were added, so the test at the end sees only what the extra
        // file contributed.
        const int radixBefore = set.RadixPointCount();
        const std::string radixExtra = builder.Named(PointFileIndex(Role::RadixExtraPoints));
        if (ReadExtraPointFile(builder.Path(PointFileIndex(Role::RadixExtraPoints), ".erp"),
                               file)) {
            for (auto [a, b] : file.midpoints) {
                // In a heliocentric chart both members must pass the check, otherwise the whole
                // midpoint is dropped.
                if (IsHeliocentric(posSlot) && !(CheckMidpointMember(a) && CheckMidpointMember(b)))
                    continue;
                builder.AddMidpoint(a, b, true);
            }
            int number = 0;
            for (double degree : file.degrees)
                builder.AddFixedDegree(degree, ++number, true);
            int count = set.RadixPointCount() + 1 - entry.FirstRadixPoint;
            builder.AddGroups(file.header, posSlot, true, entry.FirstRadixPoint, count);
            // Counted again from the set, because midpoints, degrees and groups have been added
            // since the first count.
            entry.RadixPointCount = CheckedCount(set.RadixPointCount() + 1 - entry.FirstRadixPoint);
        }
        if (!radixExtra.empty() && set.RadixPointCount() == radixBefore)
            builder.silent.push_back(radixExtra + ".erp");
    }

    // Moving points.
    const int first = entry.FirstDynamicPoint;
    set.SetNumDPs(0);
    // `first` must be the next free index of the dynamic list: the counts below run from it to the
    // end of the list, so earlier entries missing or left over would shift them.
    set.DynAlloc(first, true);
    const int dynColumn = ColumnOf(dynSlot);
    const bool helio = IsHeliocentric(dynSlot);
    auto counted = [&] { return CheckedCount(set.DynPointCount() + 1 - first); };
    // Appends one family of moving points to the shared dynamic list. `used` governs only the
    // chart points of the selection file; the extra file is tried either way.
    auto movingList = [&](Role pointsRole, const char* extension, Role extraRole,
                          const char* extraExtension, PointSelection& selection, bool used,
                          bool withDegrees) {
        if (used) {
            std::int16_t result = 0;
            ReadPointFile(builder.Path(PointFileIndex(pointsRole), extension), selection, true,
                          result);
            for (int p = 1; p <= n; ++p) {
                if (selection.Selected(p, dynColumn))
                    builder.AddChartPoint(p, false);
            }
            set.SetNumDPs(counted());
        }
        ExtraPointFile file;
        const std::string extraName = builder.Named(PointFileIndex(extraRole));
        const int before = set.DynPointCount();
        if (!ReadExtraPointFile(builder.Path(PointFileIndex(extraRole), extraExtension), file)) {
            if (!extraName.empty())
                builder.silent.push_back(extraName + extraExtension);
            // Returning here leaves NumDPs as it was: the total including this family's chart
            // points, or the previous total when `used` is false.
            return;
        }
        const int memberColumn = helio ? 2 : dynColumn;
        for (auto [a, b] : file.midpoints) {
            if (helio && !(CheckMidpointMember(a) && CheckMidpointMember(b)))
                continue;
            builder.AddMidpoint(a, b, false);
            // The members' positions are needed at every step.
            if (a >= 1)
                selection.Select(a, memberColumn, true);
            if (b >= 1)
                selection.Select(b, memberColumn, true);
        }
        if (withDegrees) {
            int number = 0;
            for (double degree : file.degrees)
                builder.AddFixedDegree(degree, ++number, false);
        }
        int count = counted();
        builder.AddGroups(file.header, dynSlot, false, first, count);
        set.SetNumDPs(counted());
        if (!extraName.empty() && set.DynPointCount() == before)
            builder.silent.push_back(extraName + extraExtension);
    };
    movingList(Role::TransitPoints, ".trp", Role::TransitExtraPoints, ".etp", selections.transiting,
               dynamic.RunUsesTransits, false);
    // NumDPs covers only the transiting family at this moment, so it must be saved before the
    // progressed points raise it.
    entry.TransitPointCount = set.NumDPs();
    movingList(Role::ProgressedPoints, ".prp", Role::ProgressedExtraPoints, ".epp",
               selections.progressed, dynamic.RunUsesDynamicCharts, true);
    // A moving point on a user-defined point is placed at every step with
    // the file's definitions, read once for the run.
    bool movingUserPoints = false;
    // Runs before the partners are added and stops at the first match; one moving point above
    // kFixedPoints is enough to need the definitions.
    for (int i = first; i <= set.DynPointCount() && !movingUserPoints; ++i)
        if (const DynamicPoint* p = set.DynP(i))
            movingUserPoints = (p->PType() == dpkChartPoint || p->PType() == dpkMidpoint) &&
                               p->MaxDynPoint() > kFixedPoints;
    if (movingUserPoints) {
        // The extra groups may already have stored their sources in the set, so a new object is
        // made only when there is none; replacing it would lose theirs.
        if (!set.ExtraSources())
            set.SetExtraSources(std::make_shared<DynamicExtraSources>());
        set.ExtraSources()->userPoints = ReadUserPointDefinitions(source.userPointFile);
    } else if (set.ExtraSources()) {
        // Definitions left in kept sources are emptied when this run has no moving user point.
        set.ExtraSources()->userPoints.clear();
    }
    // The partners of the void-of-course lines: chart points 1..12 after the
    // counted points.
    for (int p = 1; p <= 12; ++p)
        builder.AddChartPoint(p, false);
    // NumDPs was last set before the partners were added, so they are not counted. With first 1,
    // 10 transiting and 5 progressed points, the table ends at column 15 while the partners sit at
    // 16..27 in the list.
    entry.ProgressedPointCount = CheckedCount(set.NumDPs() - entry.TransitPointCount);
    set.SetPositionCount(first + entry.TransitPointCount + entry.ProgressedPointCount - 1);
    selections.silentFiles = std::move(builder.silent);
}

} // namespace zn
