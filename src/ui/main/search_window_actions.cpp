// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/search_window_actions.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/time/date_text.h"
#include "data/chartfiles/chart_file_search_source.h"
#include "data/places/atlas_zone_lookup.h"
#include "pages/fonts/glyph_set.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/chart_listing_commands.h"
#include "ui/database/chart_reading_settings.h"
#include "ui/database/new_chart.h"
#include "ui/main/search_services.h"
#include "ui/views/chart_view_model.h"

namespace zn {

namespace {

// Carries out what the search windows ask of charts, files and settings, and prepares the runs
// that the searches start from. Found charts are reread from their files by folder, name and
// record number, then calculated either into a temporary slot for mailing or into the chart list.
// Each run gets a newly made context, while the zone look-up is one static object, so the pointer
// an electional run holds stays valid after the run is built. Preview drawing borrows the global
// aspect filter through a scoped object that puts it back.
AtlasZoneLookup& SearchZones()
{
    static AtlasZoneLookup zones;
    return zones;
}

} // namespace

std::string PreviewDesignName(const std::string& file)
{
    return NameWithoutExtension(std::filesystem::path(file).filename().string());
}

// The user's values are saved in the initializer list, before the body overwrites them. A negative
// pattern means the search has no single pattern, and the user's filter stays in force; pattern 0
// is a real position.
SearchPreviewFilter::SearchPreviewFilter(int pattern)
    : algorithm_(ProgramSettings.FilterAlgorithm), pattern_(ProgramSettings.FilterAspectPattern)
{
    if (pattern >= 0) {
        ProgramSettings.FilterAlgorithm = 6;
        ProgramSettings.FilterAspectPattern = static_cast<std::uint8_t>(pattern);
    }
}

// Restores both values even when the constructor changed nothing, so any change made to them
// during the object's life is undone as well.
SearchPreviewFilter::~SearchPreviewFilter()
{
    ProgramSettings.FilterAlgorithm = algorithm_;
    ProgramSettings.FilterAspectPattern = pattern_;
}

bool FoundMailedCharts::Open(int& rows)
{
    rows = static_cast<int>(charts_.size());
    return true;
}

bool FoundMailedCharts::Load(int row, int tempSlot, MailedChart& chart)
{
    if (row < 1 || row > static_cast<int>(charts_.size()))
        return false;
    // Rows are numbered from 1 and the vector from 0, so row 1 reads entry 0.
    const FoundChartEntry& e = charts_[static_cast<size_t>(row - 1)];
    std::int16_t status = 0;
    ReadChartRecord(e.Folder + e.FileName, e.RecordNumber, chart.Chart, chart.Comment, chart.Events,
                    status);
    // A nonzero read status ends here, and the chart is not calculated from a record that failed
    // to load.
    return status == 0 && CalcMailedChart(chart, tempSlot);
}

bool AddFoundChartToList(const FoundChartEntry& e)
{
    ChartRecord record;
    std::string comment;
    EventList events;
    std::int16_t status = 0;
    const std::string path = e.Folder + e.FileName;
    ReadChartRecord(path, e.RecordNumber, record, comment, events, status);
    if (status != 0)
        return false;
    const int slot =
        CalcStoredChart(record, comment, events, path, e.RecordNumber, 0, CalcOptions());
    // Slots count from 1; a lower result means that there is no chart to keep.
    if (slot < 1)
        return false;
    KeepNewChart(slot, 0, false);
    return true;
}

std::string PreviewDesignFile(bool dial, int design)
{
    const auto& files = dial ? ProgramSettings.DialFile : ProgramSettings.WheelFile;
    // Design 9 is clamped to 7 and reads index 6; design 0 is clamped to 1 and reads index 0.
    return files[static_cast<size_t>(std::clamp(design, 1, 7) - 1)];
}

std::vector<int> PreviewRingSlots(const std::string& designFile, int radixSlot, int slot)
{
    // The number of rings is the last character of the design's
    // extension.
    const char last = designFile.empty() ? '2' : designFile.back();
    // A last character of '4' gives 4 rings; anything outside '1' to '5', or an empty name, gives
    // 2. A '1' passes here and is raised to 2 below.
    const int rings = last >= '1' && last <= '5' ? last - '0' : 2;
    std::vector<int> slots = {radixSlot, slot};
    // The new entries are filled with the chart's slot: 4 rings with radix 2 and chart 6 give 2,
    // 6, 6, 6.
    slots.resize(static_cast<size_t>(std::max(rings, 2)), slot);
    return slots;
}

ChartSearchRun ProgramChartSearchRun(const SearchTextGlyphs& glyphs)
{
    ChartSearchRun run;
    run.files =
        std::make_shared<ChartFileSearchSource>(static_cast<float>(ProgramSettings.UserSVP));
    run.context = MakeSearchContext();
    run.glyphs = glyphs;
    run.radixSlotOfId = ChartSlotOfId;
    run.today = CurrentDateTimeRecord();
    return run;
}

ElectionalRun ProgramElectionalRun(const SearchTextGlyphs& glyphs)
{
    ElectionalRun run;
    run.context = MakeSearchContext();
    run.glyphs = glyphs;
    run.radixSlotOfId = ChartSlotOfId;
    run.atlas = &SearchZones();
    return run;
}

std::vector<std::string> ChartFolderFiles(const std::string& folder)
{
    std::vector<std::string> files;
    int count = 0;
    ChartFileSearchSource source;
    ListChartFiles(source, folder, files, count);
    return files;
}

SearchCriteria SearchCriteriaOfDatabase(const std::vector<ChartSearchCriterion>& criteria)
{
    SearchCriteria search;
    for (const ChartSearchCriterion& c : criteria) {
        SearchCriterion s;
        s.Type = c.Type;
        // The database criterion's field number travels in Point1.
        s.Point1 = static_cast<std::int16_t>(c.Field);
        s.TextMatch = c.Mode;
        s.Negate = c.Negated ? std::int16_t{-1} : std::int16_t{0};
        s.Text = c.Value;
        search.Criteria.push_back(s);
    }
    // Count is kept beside the vector and must match its size, so it is set after the last row is
    // added.
    search.Count = static_cast<std::int16_t>(search.Criteria.size());
    return search;
}

SearchTextGlyphs GlyphSetSearchTextGlyphs()
{
    SearchTextGlyphs glyphs;
    glyphs.point = PointGlyphOrBlank;
    // The glyph set is looked up at each call, so the function follows a set that is loaded or
    // replaced later.
    glyphs.sign = [](int sign) {
        return TheGlyphSet ? TheGlyphSet->Sign(static_cast<std::int16_t>(sign)) : std::string(" ");
    };
    return glyphs;
}

int SearchListDoors::WheelType()
{
    // The qualifier is needed: inside the class the plain name means this method, not the
    // program's variable.
    return zn::WheelType;
}

void SearchListDoors::SetWheelType(int type)
{
    zn::WheelType = type;
}

void SearchListDoors::EmailCharts(const std::vector<FoundChartEntry>& charts)
{
    FoundMailedCharts mailed(charts);
    // Qualified for the same reason, to reach the free function. The mailed object is local and
    // lives until that call returns.
    zn::EmailCharts(mailed);
}

void SearchListDoors::PrintListing(const std::string& source,
                                   const std::vector<FoundChartEntry>& charts,
                                   const std::vector<int>& positions, const std::string&)
{
    PrintFoundChartsListing(source, charts, positions);
}

} // namespace zn
