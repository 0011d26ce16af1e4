// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/startup_loading.h"

#include <filesystem>
#include <memory>

#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/chart_shapes.h"
#include "calc/aspects/point_selection.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "calc/chartlist/retained_charts.h"
#include "calc/directions/primary_directions_class.h"
#include "calc/directions/zodiacal_releasing.h"
#include "calc/eclipses/eclipse_columns.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/records/kv_place_class.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/timezone_list.h"
#include "core/time/zone_text.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/places/atlas_interface.h"
#include "data/places/atlas_library.h"
#include "data/places/place_lists.h"
#include "data/places/place_lookup.h"
#include "net/news/lumora_options.h"
#include "pages/model/kind_definition_files.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/recent_pages.h"
#include "pages/tables/points_list.h"
#include "pages/tables/table_columns.h"
#include "pages/tables/table_procedures.h"
#include "platform/message_service.h"
#include "reports/text/user_point_calculator.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/control_helpers.h"
#include "ui/common/interps_window.h"
#include "ui/common/place_settings.h"
#include "ui/database/chart_email.h"
#include "ui/main/about_texts.h"
#include "ui/main/window_services.h"
#include "ui/prefs/extras_model.h"

// What the start loads before the main window's menus are set: the
// program-wide objects, the settings and tables, and the charts the previous
// run left behind. Nothing here needs a window.

namespace zn {

std::string PublisherName;
std::string MapsProgramPath;
std::string CreditText;

namespace {

// "Lookup timezone on each startup": the default place keeps the zone its
// atlas place has now (summer or winter time), in the settings, in the first
// favourite and wherever new charts and the clock panel take it. A place the
// atlas does not know keeps its stored zone.
void RefreshDefaultPlaceZone()
{
    if (!ProgramSettings.AutoTimezone || TrimBlanks(DefaultPlace.placeName).empty())
        return;
    std::vector<PlaceEntry>& favourites = PlaceLists[plFavourites];
    if (favourites.empty() ||
        TrimBlanks(favourites.front().placeName) != TrimBlanks(DefaultPlace.placeName))
        AddToPlaceList(DefaultPlace, plFavourites, 1);
    KVPlaceClass place;
    place.Initialize(DefaultPlace.placeName, DefaultPlace.country, DefaultPlace.longitude,
                     DefaultPlace.latitude);
    std::int16_t codeA = NoAtlasCode, codeB = NoAtlasCode;
    FindAtlasCity(place, codeA, codeB, false);
    if (codeA == NoAtlasCode || codeB == NoAtlasCode)
        return;
    const DateTimeRecord now = CurrentDateTimeRecord();
    const double utHours = now.hour + now.minute / 60.0 + now.second / 3600.0 + LocalZoneHours();
    const double jd = JulianDayOfDate(now.day, now.month, now.year) + utHours / 24;
    const ZoneRecord zone =
        AtlasZoneAtDate(jd, codeA, codeB, now.year + 1, DefaultPlace.zone, DefaultPlace.longitude);
    DefaultPlace.zone = zone;
    if (!favourites.empty())
        favourites.front().zone = zone;
    SaveDefaultPlace();
    // The settings' copy read back from its text, as the settings load does.
    ProgramSettings.TimeZone = TimeZoneRecordText(zone);
    float hours = 0;
    std::string abbreviation;
    VbBool error = VbFalse;
    ParseTimeZone(ProgramSettings.TimeZone, hours, abbreviation, error, true);
    ProgramSettings.DefaultZoneHours = hours;
    ProgramSettings.DefaultZoneAbbrev = abbreviation.substr(0, 5);
    ApplySettingsSnapshots();
}

std::int64_t FileLength(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

// Copies a setups file from the program folder when the user has none;
// failures leave it missing, which its readers cope with.
void EnsureSetupsFile(const std::string& name)
{
    const std::string target = FolderPaths[fpSettings] + name;
    if (DataFileExists(target))
        return;
    std::error_code ignored;
    std::filesystem::copy_file(FolderPaths[fpProgram] + name, target, ignored);
}

void PutImageInSlot(const CalcChartImage& image, const std::string& comment,
                    const EventList& events, int slot)
{
    SlotFromImage(image, ChartSlot(slot));
    ChartSlotComment(slot) = comment;
    ChartSlotEvents(slot) = events;
}

// The own retained files 1, 2, ... in turn, after the user agreed.
int RestoreOwnRetainedFiles(ChartListWindows& list)
{
    int restored = 0;
    for (int n = 1; DataFileExists(RetainedChartFileName(n, 1, false)); ++n) {
        const int slot = TakeChartSlot();
        if (FileLength(RetainedChartFileName(n, 1, false)) != RetainedSlotImageBytes)
            break;
        if (!LoadRetainedChart(n, slot)) {
            // A damaged image (short, or a place or zone out of range) is told,
            // and neither it nor the images after it are restored.
            ShowChartFileError(RetainedChartFileName(n, 1, false), 321);
            break;
        }
        // The chart keeps the saved and retained marks its image was written
        // with: a chart that was neither stays unsaved, so that the next close
        // keeps its scratch copy and offers it again.
        ChartSlot(slot).ChartId = static_cast<std::int16_t>(n);
        int listed = slot;
        AddChartToList(listed, false, false, false);
        ChartIdCounter = static_cast<std::int16_t>(n);
        ++restored;
    }
    if (list.GetChartCount() > 0) {
        list.SelectChartRow(list.GetChartCount());
        bool found = false;
        const int id = list.SelectedChartId(found);
        if (found)
            list.OnChartClick(id);
    }
    return restored;
}

// Every record of the retain file, each written to its own retained file.
bool RestoreRetainFile(const std::string& path, int& restored)
{
    const std::int64_t records = FileLength(path) / RetainedSlotImageBytes;
    for (std::int64_t i = 1; i <= records; ++i) {
        const int slot = TakeChartSlot();
        CalcChartImage image;
        std::string comment;
        EventList events;
        if (!ReadRetainedChartFile(path, image, comment, events, static_cast<std::int32_t>(i)))
            return false;
        image.ChartId = static_cast<std::int16_t>(i);
        RetainChart(image, comment, events, 1, 1);
        PutImageInSlot(image, comment, events, slot);
        int listed = slot;
        AddChartToList(listed, false, i == records, false);
        ChartIdCounter = static_cast<std::int16_t>(i);
        RetainedChartCount = static_cast<int>(i);
        ++restored;
    }
    return true;
}

} // namespace

int RestoreRetainedCharts(ChartListWindows& list, const std::function<void()>& beforeQuestion)
{
    RetainedChartCount = 0;
    int restored = 0;
    if (DataFileExists(RetainedChartFileName(1, 1, false))) {
        if (beforeQuestion)
            beforeQuestion();
        const int answer = ShowMessage(
            "Calculated charts exist from the previous session. Do you wish to attempt to "
            "retrieve them?",
            msg::YesNo | msg::Question, "Zenthra");
        if (answer == msg::Yes)
            restored = RestoreOwnRetainedFiles(list);
        return restored;
    }
    const std::string retainFile = RetainedChartFileName(0, 0, false);
    if (DataFileExists(retainFile) && !RestoreRetainFile(retainFile, restored)) {
        // A damaged retain file: the slots, ids and lists start empty rather
        // than half filled (the point count set before stays).
        const std::int16_t points = PointCount;
        ResetCalcChartList();
        PointCount = points;
        ClearChartList();
        EnableChartMenuItems(false, true);
        return 0;
    }
    return restored;
}

void LoadStartupSettings()
{
    ZoneListFileName = "TIMEZONE.FIL";
    ClearChartList();

    PrimaryDirections = std::make_unique<PrimaryDirectionsClass>();
    PrimaryVanDam = std::make_unique<PrimaryVanDamClass>();
    CurrentInterpType = 1;

    LoadProgramSettings();
    UpdateContrastColor();
    LoadLumoraOptions();
    ApplySettingsToVocabulary();
    // The releasing start needs the sign names, loaded with the vocabulary.
    InitZodiacalReleasing(
        ReadIniString(kReleasingSection, kReleasingStartKey, ReleasingStartText(rsSpirit)));
    WriteIniString(kReleasingSection, kReleasingStartKey, ReleasingStartText());
    InitEclipseColumnSet(ReadSettingValue(kEclipseSortKey));
    RestoreRecentPages();
    PublisherName = ReadSetting(kPublisherNameKey);
    const std::string home = ReadSetting(kSupportHomeKey);
    CreditText = PublisherName + (home.empty() ? "" : " " + home) +
                 "\r\nCalculated with Zenthra by Kelvane, " + DefaultWebsiteAddress();
    MailCreditLine = CreditText;
    if (!ProgramSettings.SuperNoAutoReset)
        ProgramSettings.SuperType = 0;
    StartPlaces(DefaultPlaceOfSettings());
    RefreshDefaultPlaceZone();

    // The mail program of the last run may have kept its attachments open
    // until then; this run no longer needs them.
    ClearMailAttachmentFolder();
    EnsureSetupsFile("dynsetup.fil");
    EnsureSetupsFile("ephsetup.fil");
    LastUniPage = ReadSetting(kLastUniPageKey);
    MapsProgramPath = FolderPaths[fpProgram] + "Vorrel.exe";

    PageObjectKinds = std::make_unique<PageObjectClasses>();
    PageObjectKinds->CreateTypes();
    InitChartShapeNames();
    LoadAspectPatterns();
    // The page design editor reads the kinds and column vocabularies from these.
    WriteObjectClassDefinitions(PointTableColumn, AspectTableColumn);
    // Chart pages fill their table objects through these.
    RegisterPageTableProcedures();
    // Points 51 and above, as the user-defined points file defines them: the
    // file puts its points into use, the calculator positions them in each
    // new chart.
    InstallUserPointCalculator(MakeUserPointCalculator([] { return CalcOptions(); },
                                                       [] { return GlyphsOfTheGlyphSet(); }));
    if (!TrimBlanks(ProgramSettings.UDPFileName).empty()) {
        ExtrasModel userPoints;
        userPoints.formMode = 1;
        userPoints.LoadFileForEdit(FolderPaths[fpPointsColors] +
                                   TrimBlanks(ProgramSettings.UDPFileName) + ".ptu");
    }
    LoadRulershipTables();
    ProgramSettings.RulershipLevel = RulershipLevelWithin(ProgramSettings.RulershipLevel);
    InitModifierNames();
    InitRaysDefaults();
    InitBuiltinTables();
}

} // namespace zn
