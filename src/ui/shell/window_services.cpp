#include "ui/shell/window_services.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/chart/chart_selection.h"
#include "calc/chart/derived_dispatch.h"
#include "calc/chart/ephemeris_path.h"
#include "calc/chart/extra_points.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/place_zone.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/swiss_eph_folder.h"
#include "core/messages/event_pump.h"
#include "core/messages/text_input.h"
#include "core/messages/user_files_wait.h"
#include "core/records/chart_codes.h"
#include "core/settings/file_kinds.h"
#include "core/tables/file_open_report.h"
#include "core/tables/vocabulary.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/ostrel_record.h"
#include "data/places/atlas_interface.h"
#include "platform/message_service.h"
#include "reports/text/extra_point_sources.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/file_selection_effects.h"
#include "ui/entry/chart_selection_dialog.h"
#include "ui/main/new_chart.h"
#include "ui/main/retained_chart_commands.h"
#include "ui/shell/qt_message_sink.h"
#include "ui/shell/qt_text_input.h"
#include "ui/shell/user_files_wait_window.h"
#include "ui/views/partner_gender_dialog.h"

namespace zn {

namespace {

class SlotRetainedChartLoader : public RetainedChartLoader {
  public:
    bool LoadRetainedChart(int chartId, int slot) override
    {
        return zn::LoadRetainedChart(chartId, slot);
    }
};

// The missing ephemeris files warning is remembered in the main settings file,
// so that it greets one start, not every start.
class SettingsNoticeMemory : public SwissEphNoticeMemory {
  public:
    std::string LastNotice() override { return ReadSetting(kSwissEphFilesNotedKey); }
    void Remember(const std::string& notice) override
    {
        WriteSetting(kSwissEphFilesNotedKey, notice);
    }
};

// The printer, the screen and the aspect and point tables the vocabulary
// set-up asks for.
class WindowVocabularyServices : public VocabularyServices {
  public:
    void MakeStandardAspectSets() override
    {
        MakeStandardAspectSet(CurrentAspectSet);
        MakeStandardAspectSet(BaseAspectSet);
        BuildAspectTables();
    }
    bool DefaultPrinterAnswers() override { return zn::DefaultPrinterAnswers(); }
    float ScreenDotsPerInch() override { return zn::ScreenDotsPerInch(); }
    void InitPointOrderTable() override { zn::InitPointOrderTable(); }
};

class ChartExportCalculation : public OstrelCalculation {
  public:
    double DeltaT(double julianDay) override { return zn::DeltaT(julianDay); }
    bool CalcChart(const ChartRecord& chart, CalcChartImage& image) override
    {
        return CalcChartForExport(chart, image);
    }
};

// Stored charts of a derived kind (progressions, returns, composites, ...)
// are rebuilt from the base charts their records hold. The charts made on the
// way (a composite's two components, every moment a search lists) are kept
// as new charts here; the one returned is kept by the command that asked.
class DerivedChartRebuild : public RadixChartServices {
  public:
    int StoredDerivedChart(const ChartRecord& record, const std::string& comment,
                           const EventList& events, const std::string& savedPath,
                           std::int32_t recordNumber, int target) override
    {
        std::vector<int> made;
        const int slot = CalcStoredDerivedChart(record, comment, events, savedPath, recordNumber,
                                                target, DerivedChartOptions(),
                                                [&made](int kept) { made.push_back(kept); });
        for (int kept : made)
            if (kept != slot)
                KeepNewChart(kept, 1, false);
        return slot;
    }
    // No user-defined points exist yet: slots keep points 51 and above unset.
    void UserDefinedPoints(int) override {}
};

} // namespace

bool CalcChartForExport(const ChartRecord& chart, CalcChartImage& image)
{
    TempChartSlot temp("Export");
    if (!temp)
        return false;
    ClearChartSlot(temp.number());
    if (IsRadixChartKind(chart.ChartClass, chart.ChartType)) {
        if (CalcRadixChart(chart, {}, {}, {}, 0, temp.number()) == 0)
            return false;
    } else {
        CalcChartRecord(chart, {}, {}, {}, 0, temp.number());
        if (temp.slot().Chart.ChartClass == ChartClassNone)
            return false; // no calculation of this kind is installed
    }
    image = SlotToImage(temp.slot());
    return true;
}

void InstallApplicationServices()
{
    InstallMessageSink(std::make_shared<QtMessageSink>());
    InstallTextInput(std::make_shared<QtTextInput>());
    InstallPartnerGenderAsker(std::make_shared<QtPartnerGenderAsker>());
    InstallEventPump([] { QApplication::processEvents(); });
    InstallUserFilesWait(std::make_shared<frmZNUFWait>());
}

// The atlas as the return and phase searches see it: the zone in force at
// each moment they find at the chart's place.
class AtlasPlaceZoneLookup : public PlaceZoneLookup {
  public:
    void FindCity(const KVPlaceClass& place, std::int16_t& codeA, std::int16_t& codeB) override
    {
        FindAtlasCity(place, codeA, codeB, false);
    }
    ZoneRecord ZoneAtDate(double jd, const PlaceZoneContext& context) override
    {
        return AtlasZoneAtDate(jd, context.codeA, context.codeB, -1, context.zone,
                               context.longitude);
    }
};

void InstallCalculationServices()
{
    InstallPlaceZoneLookup(std::make_shared<AtlasPlaceZoneLookup>());
    InstallRetainedChartLoader(std::make_shared<SlotRetainedChartLoader>());
    SetSwissEphPathHandler([](const std::string& folder) { SetSwissEphPath(folder); });
    InstallOstrelCalculation(std::make_shared<ChartExportCalculation>());
    InstallExtraPointFiles(MakeExtraPointFiles());
    InstallSwissEphNoticeMemory(std::make_shared<SettingsNoticeMemory>());
    InstallRadixChartServices(std::make_shared<DerivedChartRebuild>());
    InstallChartSelection(std::make_shared<QtChartSelection>());
}

bool DefaultPrinterAnswers()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return !printer.isNull() && !printer.printerName().isEmpty();
}

float ScreenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<float>(screen->logicalDotsPerInchX()) : 96.0f;
}

void InstallWindowServices()
{
    InstallFileOpenErrorReport();
    InstallFileServicesUi(std::make_shared<QtFileServicesUi>());
    InstallFileChooserUi(std::make_shared<QtFileChooserUi>());
    InstallFileSelectionEffects(std::make_shared<UiFileSelectionEffects>());
    // The file version is the chart file kind of the same number.
    InstallChartFileCreator([](const std::string& path, const std::string& title, int version) {
        int status = -1;
        CreateChartFile(path, version, title, status);
        return status == 0;
    });
    InstallVocabularyServices(std::make_shared<WindowVocabularyServices>());
}

} // namespace zn
