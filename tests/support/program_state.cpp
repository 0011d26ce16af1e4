// Compiled into each test executable with ZN_TEST_LINKS_<LAYER> set for the
// layers that executable links, so that one call resets what it can reach.
#include "support/program_state.h"

#if ZN_TEST_LINKS_CORE
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/swiss_eph_folder.h"
#include "core/files/user_files_update.h"
#include "core/messages/event_pump.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/shell/startup_command_line.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/tables/resource_strings.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/tables/weights_rays.h"
#include "core/time/date_input.h"
#include "core/time/timezone_list.h"
#include "core/values/chart_points.h"
#include "core/values/value_text_settings.h"
#endif
#if ZN_TEST_LINKS_CALC
#include "calc/aspects/ashtkoot.h"
#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/chart_shapes.h"
#include "calc/aspects/point_selection.h"
#include "calc/aspects/temperaments.h"
#include "calc/chart/chart_rotation.h"
#include "calc/chart/extra_bodies.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/derived/extra_points.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/ephemeris/fictitious_bodies.h"
#include "calc/search/place_zone.h"
#include "calc/search/search_control.h"
#endif
#if ZN_TEST_LINKS_DATA
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "data/chartfiles/retained_charts.h"
#include "data/places/atlas_interface.h"
#include "data/places/personal_atlas.h"
#include "data/places/place_file.h"
#include "data/places/place_lists.h"
#include "data/places/place_lookup.h"
#include "data/selections/asteroid_selection.h"
#endif
#if ZN_TEST_LINKS_REPORTS
#include "reports/text/extra_point_files.h"
#include "reports/text/fixed_star_files.h"
#endif
#if ZN_TEST_LINKS_PAGES
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/image_draw.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/fonts/nakshatra_set.h"
#include "pages/model/kind_definition_files.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/object_properties.h"
#include "pages/output/page_windows.h"
#include "pages/output/recent_pages.h"
#include "pages/preview/chart_previews.h"
#include "pages/wheel/display_options.h"
#include "pages/wheel/wheel_design_load.h"
#endif
#if ZN_TEST_LINKS_NET
#include "net/news/lumora_options.h"
#endif
#if ZN_TEST_LINKS_UI
#include "ui/database/chart_saving.h"
#include "ui/entry/chart_form_transfer.h"
#include "ui/main/chart_command_line.h"
#include "ui/main/main_window_model.h"
#include "ui/places/acs_data_model.h"
#include "ui/places/acs_place_model.h"
#include "ui/places/atlas_hand_back.h"
#include "ui/places/search_ll_model.h"
#include "ui/places/time_zones_model.h"
#include "ui/views/chart_view.h"
#endif

namespace zn::test {

void ResetProgramState()
{
#if ZN_TEST_LINKS_UI
    ResetChartSaving();
    InstallChartCommandLineServices(nullptr);
    ResetAtlasChoice();
    AtlasPlace = {};
    LookupCallerName.clear();
    SearchRadiusDegrees = 0;
    ResetZonePicker();
    ResetMainWindowState();
    ResetChartView();
    EntryChartEvents = {};
    LoadChartsListFlag = false;
#endif
#if ZN_TEST_LINKS_NET
    ResetLumoraOptions();
#endif
#if ZN_TEST_LINKS_REPORTS
    ResetFixedStars();
    ResetExtraPointFiles();
#endif
#if ZN_TEST_LINKS_PAGES
    ResetDisplayOptions();
    ResetChartPreviews();
    ResetObjectProperties();
    ResetPageWindows();
    ResetRecentPages();
    ResetLoadedDesign();
    ResetImageDraw();
    ResetNakshatraSet();
    ResetGlyphSet();
    UseGlyphMapFile("");
    ResetFontManager();
    ResetPageDevice();
    PageObjectKinds.reset();
    SetTableColumnLookups({}, {});
    InstallDisplayRefreshServices(nullptr);
    InstallPageViewHost(nullptr);
#endif
#if ZN_TEST_LINKS_DATA
    // Open chart files first: closing them must not write into a reset table.
    ResetChartFiles();
    SetChartWriteCrashStep(0);
    ResetChartListing();
    RetainedChartCount = 0;
    ResetAtlasInterface();
    ResetPersonalAtlas();
    ResetPlaceFile();
    ResetPlaceLists();
    ResetPlaceLookup();
    ResetAsteroidSelections();
#endif
#if ZN_TEST_LINKS_CALC
    ResetCalcChartList();
    ResetChartListManagement();
    ResetDisplayedPoints();
    ResetAspectManager();
    ResetAspectSets();
    SetAspectTestOptions({});
    ResetAspectPatterns();
    ResetAshtkoot();
    ResetChartShapeNames();
    ResetTemperaments();
    ResetPointSelections();
    ResetPolarHouseSwitch();
    ResetSwissEphRunCompleted();
    ResetSearchControl();
    ResetSubsidiaryRequest();
    ResetChartRotation();
    CombinedComponentFlag = 0;
    ResetPlaceZone();
    ResetExtraBodies();
    ResetExtraPoints();
    ResetFictitiousBodies();
    InstallExtraPointFiles(nullptr);
    InstallSwissEphNoticeMemory(nullptr);
    InstallChartFileFieldServices(nullptr);
#endif
#if ZN_TEST_LINKS_CORE
    // The settings' defaults ask the layers above: their seam goes first.
    InstallProgramSettingsServices(nullptr);
    ResetProgramSettings();
    ResetFolderPaths();
    MainSettingsFile.clear();
    UpdateListName.clear();
    RetiredUpdateListName.clear();
    InstallEventPump(nullptr);
    ResetFileSelectionState();
    FreeLanguageResources();
    for (int field : {LocaleLanguageAbbreviation, LocaleShortDateOrder, LocaleTimeFormat})
        SetLocaleTextOverride(field, std::nullopt);
    ResetVocabulary();
    ResetBuiltinTables();
    ResetColourSchemes();
    ResetRulershipTables();
    PointWeights = {};
    PlanetOrderTable = {};
    SetExtraPointCount(0);
    ResetValueTextSettings();
    ResetDateEntryState();
    ResetStandardZoneList();
    ChartMenuState = false;
    TeacherSettingsInUse = false;
    DebugMode = false;
#endif
}

} // namespace zn::test
