#include "ui/main/main_menu_table.h"

namespace zn {

const std::vector<TopMenu>& TopMenus()
{
    static const std::vector<TopMenu> menus = {
        {"Popup1", "&Popup1"},
        {"Popup2", "&Popup2"},
        {"Chartx", "&Chart"},
        {"View", "&View"},
        {"Reports", "&Reports"},
        {"Interp", "&Interps"},
        {"DynReports", "&Dynamic"},
        {"ChartOptions", "Chart &Options"},
        {"Util", "&Utilities"},
        {"Preferences", "&Preferences"},
        {"mnuAppointmentsManager", "&Appointments"},
        {"mnuDebug", "Debu&g"},
        {"Help", "&Help"},
    };
    return menus;
}

const std::vector<MenuEntry>& MenuEntries()
{
    // clang-format off
    static const std::vector<MenuEntry> entries = {
    {"Popup1", "", "Popup1BackGraphic", 0, "&Background Graphic...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Popup1", "", "Popup1BackColor", 0, "Background &Color...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Popup1", "", "Popup1ClearGraphic", 0, "&Clear Graphic", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Popup1", "", "Popup1Sep", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Popup1", "", "Popup1Tile", 0, "&Tile", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Popup1", "", "Popup1Tile", 1, "&Stretch", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Popup2", "", "Popup2Preview", 0, "Chart &Wheel", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Popup2", "", "Popup2Preview", 1, "Chart &Details", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Popup2", "", "Popup2Preview", 2, "Chart Details && &Comments", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Popup2", "", "mnuSep1", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Popup2", "", "Popup2WheelStyle", 0, "Preview Wheel Style...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartCreate", 0, "&New...", "F2", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartOpen", 0, "&Open...", "F3", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartProgressed", 0, "&Tran/Prog/Dirn...", "F4", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartReturn", 0, "&Return && Ingress...", "F5", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartHarmonic", 0, "&Harmonic/Transform...", "F6", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartCombine", 0, "&Combined...", "F7", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartPreNatal", 0, "Pren&atal...", "F8", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartRise", 0, "Risin&g/Setting...", "F9", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartPhase", 0, "&Lunar Phase...", "F11", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartLocality", 0, "Local&ity...", "Shift+F12", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartVedic", 0, "&Vedic...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "SepBar", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Chartx", "", "mnuChartSearch", 0, "&Chart Search...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "SepBar1", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Chartx", "", "ChartSave", 0, "&Save to File...", "F12", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartEditx", 0, "&Edit", "", MenuEntryKind::Sub, 0, nullptr},
    {"Chartx", "ChartEditx", "ChartCopy", 0, "C&opy && Edit Chart...", "Ctrl+Ins", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "ChartEditx", "ChartEdit", 0, "&Edit Chart...", "Ctrl+E", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "ChartEditx", "ChartEditEvents", 0, "Edit Chart Eve&nts...", "Ctrl+N", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "ChartEditx", "ChartEditComment", 0, "Edit Chart &Comments...", "Shift+Ins", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "ChartEditx", "ChartToggleZodiac", 0, "Toggle Chart &Zodiac", "Ctrl+Z", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "ChartEditx", "ChartToggleNode", 0, "Toggle &Lunar Node", "Ctrl+L", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "ChartEditx", "ChartToggleCoords", 0, "&Toggle Coordinates", "Ctrl+K", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ChartDelete", 0, "&Delete...", "Del", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "mnuRetain", 0, "Re&tained Charts", "", MenuEntryKind::Sub, 0, nullptr},
    {"Chartx", "mnuRetain", "ChartRetain", 0, "Retain Chart/s...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "mnuRetain", "ChartClear", 0, "Clear Retained...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "mnuEmail", 0, "Send Charts by E&mail...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "ReportExport", 0, "&Export Charts as Text...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "mnuChartBirthday", 0, "Add to &Birthday Reminders...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "mnuChartClone", 0, "Cl&one", "Ctrl+O", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "SepBar14", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Chartx", "", "PrintChart", 0, "&Print Chart...", "Ctrl+P", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "PrintGrid", 0, "P&rint Grid...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "Margins", 0, "Page &Margins...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Chartx", "", "mnuQueue", 0, "Print &Queue", "", MenuEntryKind::Sub, 0, nullptr},
    {"Chartx", "mnuQueue", "PrintQueue", 0, "Start Print &Queue...", "", MenuEntryKind::Cmd, kDisabled, nullptr},
    {"Chartx", "mnuQueue", "PrintClear", 0, "Clear Print Q&ueue...", "", MenuEntryKind::Cmd, kDisabled, nullptr},
    {"Chartx", "", "SepBar13", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Chartx", "", "ExitSystem", 0, "E&xit", "", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "ViewLast", 0, "&Last Image", "Ctrl+V", MenuEntryKind::Cmd, kDisabled, nullptr},
    {"View", "", "ViewChart", 0, "Current &Chart", "Ctrl+C", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "ViewChGr", 0, "Current C&hart+Grid", "Ctrl+H", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "ViewGrid", 0, "Current &Grid", "Ctrl+G", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "ChartDualWheel", 0, "&Dual Wheels...", "Ctrl+F1", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "ChartBiWheel", 0, "&BiWheel...", "Ctrl+F2", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "ChartTriWheel", 0, "&TriWheel...", "Ctrl+F3", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "ChartQuadriWheel", 0, "&QuadriWheel...", "Ctrl+F4", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "ChartQuinquiWheel", 0, "Q&uinquiWheel...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "ChartSynastry", 0, "&Synastry Grid...", "Ctrl+F5", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "UserSep", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"View", "", "ViewPage", 0, "&Page Topic Index...", "Ctrl+F6", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "S200", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"View", "", "mnuViewUser", 1, "", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "mnuViewUser", 2, "", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "mnuViewUser", 3, "", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "mnuViewUser", 4, "", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "mnuViewUser", 5, "", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "mnuViewUser", 6, "", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "mnuViewUser", 7, "", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "mnuViewUser", 8, "", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "SepBar12", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"View", "", "Planetarium", 0, "&Planetarium...", "Ctrl+F7", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "Planetarium_Stell", 0, "St&ellarium...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "Maps", 0, "&Vorrel...", "Ctrl+F8", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "MapsLite", 0, "Vorrel &Lite...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "mnuPellix", 0, "&Pellix Astrologer...", "Ctrl+F9", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "mnuOstrel", 0, "Ostrel Chartwheels...", "Ctrl+F11", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "MnuBrennockRep", 0, "Brennock Reports...", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"View", "", "mnuSabianOracle", 0, "Sabian &Oracle", "", MenuEntryKind::Cmd, 0, nullptr},
    {"View", "", "SepBar23", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"View", "", "ClearImages", 0, "Cl&ear Images...", "", MenuEntryKind::Cmd, kDisabled, nullptr},
    {"Reports", "", "ReportCurrent", 0, "&Current Chart", "Shift+F1", MenuEntryKind::Cmd, 0, nullptr},
    {"Reports", "", "ReportSynastry", 0, "&Synastry...", "Shift+F2", MenuEntryKind::Cmd, 0, nullptr},
    {"Reports", "", "mnuAshtkoot", 0, "&Ashtkoot Compatibility...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Reports", "", "SepBar100", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Reports", "", "RepVP", 0, "&Vernal Point Off", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"Reports", "", "Paranx", 0, "&Parans to Use", "", MenuEntryKind::Sub, 0, nullptr},
    {"Reports", "Paranx", "Parans", 0, "&Rise", "", MenuEntryKind::Cmd, kChecked, nullptr},
    {"Reports", "Paranx", "Parans", 1, "&Upper", "", MenuEntryKind::Cmd, kChecked, nullptr},
    {"Reports", "Paranx", "Parans", 2, "&Set", "", MenuEntryKind::Cmd, kChecked, nullptr},
    {"Reports", "Paranx", "Parans", 3, "&Lower", "", MenuEntryKind::Cmd, kChecked, nullptr},
    {"Interp", "", "HelpInterp", 0, "&View...", "Ctrl+I", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "", "InterpsFull", 0, "&Full Report...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "", "InterpsSyn", 0, "&Synastry Report...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "", "mnuFirdar", 0, "&Firdaria Report", "", MenuEntryKind::Sub, 0, nullptr},
    {"Interp", "mnuFirdar", "mnuFirdaria", 0, "Interps for &current period...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "mnuFirdar", "mnuFirdaria", 1, "Interps for &prev/cur/next...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "mnuFirdar", "mnuFirdaria", 2, "&Lifetime interps...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "mnuFirdar", "SepBar52", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Interp", "mnuFirdar", "mnuFirdariaType", 0, "&Normal", "", MenuEntryKind::Cmd, kChecked, nullptr},
    {"Interp", "mnuFirdar", "mnuFirdariaType", 1, "Nodal &Variation", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "", "mnuMidpRep", 0, "&Midpoints Report", "", MenuEntryKind::Sub, 0, nullptr},
    {"Interp", "mnuMidpRep", "mnuMidpoints", 0, "&Planets to Midpoints Report...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "mnuMidpRep", "mnuMidpoints", 1, "&General Midpoints Report...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "", "SepBar51", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Interp", "", "HelpInterpF", 0, "Interpretation &Files", "", MenuEntryKind::Sub, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 1, "Natal...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 2, "Progressed...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 3, "Return...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 4, "Combined...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 5, "Pre-Natal...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 6, "Synastry...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 7, "Transits to Natal...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 8, "Progressions to Natal...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 9, "Directions to Natal...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 10, "Transits to Natal (Calendar)...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 11, "Firdaria...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "HelpInterpF", "HelpInterpFile", 12, "Midpoints...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "", "SepBar102", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Interp", "", "InterpsWP", 0, "&Word Processor Options...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Interp", "", "SepSW", 0, "-", "", MenuEntryKind::Sep, kHidden, nullptr},
    {"Interp", "", "mnuLumivar", 0, "Lumivar", "", MenuEntryKind::Sub, kHidden, nullptr},
    {"Interp", "mnuLumivar", "mnuWriterReport", 1, "Not Installed", "", MenuEntryKind::Cmd, 0, ""},
    {"DynReports", "", "DynTransits", 0, "&Transits && Progressions...", "Shift+F3", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "DynEphemeris", 0, "&Graphic Ephemeris...", "Shift+F4", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "DynEclipses", 0, "&Eclipse Search...", "Shift+F5", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "mnuElectionalSearch", 0, "E&lectional Search...", "Shift+F6", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "UtilEGen", 0, "E&phemeris Generator...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "mnuCalendar", 0, "&Calendar...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "SepBarDyn1", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"DynReports", "", "AstroClock", 0, "Real Time &Clock...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "Animate", 1, "&Animate Chart...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "Animate", 2, "Animate &BiWheel...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "Animate", 3, "Animate &TriWheel...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "Animate", 4, "Animate &QuadriWheel...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "AnimatePage", 0, "Animate &Page...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "SepBar101", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"DynReports", "", "DynFullHead", 0, "&Full Transit Header Off", "", MenuEntryKind::Cmd, 0, nullptr},
    {"DynReports", "", "DynMaxAccuracy", 0, "&Maximum Accuracy Off", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "mnuObjectProperties", 0, "&Edit Object Properties...", "", MenuEntryKind::Cmd, kHidden, "the page designer"},
    {"ChartOptions", "", "mnuObjectPropertiesSep", 0, "-", "", MenuEntryKind::Sep, kHidden, nullptr},
    {"ChartOptions", "", "SelectPoints", 0, "&Displayed Points...", "Ctrl+D", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "mnuUserDefinedPoints", 0, "Displayed &User-Defined Points...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "SelectPointTran", 0, "&Displayed Transiting Points...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "SelectPointsCur", 0, "&Current Chart's Points...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "ExtraPoints", 0, "&Extra Ring Points...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "AspectSet", 0, "&Aspect Set", "", MenuEntryKind::Sub, 0, nullptr},
    {"ChartOptions", "AspectSet", "Aspects", 1, "&Planets...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "AspectSet", "Aspects", 2, "&Fixed Stars...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "AspectSet", "Aspects", 3, "&Arabic Parts...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "AspectSet", "Aspects", 4, "A&steroids/Others...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "AspectPoints", 0, "Aspec&ted Points...", "Ctrl+T", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "SepBar3", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"ChartOptions", "", "Files", 0, "&Files", "", MenuEntryKind::Sub, 0, nullptr},
    {"ChartOptions", "Files", "SelectStars", 0, "&Fixed Stars File...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "Files", "SelectParts", 0, "Ara&bic Parts File...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "Files", "SelectAst", 0, "&Asteroids File...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "Files", "SelectExtra", 0, "&Extra Bodies File...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "SepBar4", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"ChartOptions", "", "WheelStyles", 0, "&Wheel Styles", "", MenuEntryKind::Sub, 0, nullptr},
    {"ChartOptions", "WheelStyles", "WheelStyle", 1, "&UniWheel...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "WheelStyles", "WheelStyle", 2, "&BiWheel...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "WheelStyles", "WheelStyle", 3, "&TriWheel...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "WheelStyles", "WheelStyle", 4, "&QuadriWheel...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "WheelStyles", "WheelStyle", 5, "Q&uinquiWheel...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "WheelStyles", "WheelStyle", 6, "&Small Wheels...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "WheelStyles", "WheelStyle", 7, "&Preview Wheels...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "DialStyles", 0, "Dia&l Styles", "", MenuEntryKind::Sub, 0, nullptr},
    {"ChartOptions", "DialStyles", "DialStyle", 1, "&UniDial...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "DialStyles", "DialStyle", 2, "&BiDial...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "DialStyles", "DialStyle", 3, "&TriDial...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "DialStyles", "DialStyle", 4, "&QuadriDial...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "DialStyles", "DialStyle", 5, "Q&uinquiDial...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "DialStyles", "DialStyle", 6, "&Small Dials...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "DisplayOpt", 0, "D&isplay Options", "", MenuEntryKind::Sub, 0, nullptr},
    {"ChartOptions", "DisplayOpt", "PutPropOn", 0, "&Proportional Houses Off", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "DisplayOpt", "PutHExpandOn", 0, "House &Expansion Off", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "DisplayOpt", "AspLines", 0, "&Aspect Lines Off", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "DisplayOpt", "AspGlyphs", 0, "Aspect &Glyphs Off", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "DisplayOpt", "mnuNodalOpposition", 0, "&Nodal Opposition Off", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "mnuAspectHighlighting", 0, "Aspect &Highlighting && Filtering...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "Super", 0, "Multiwheel &Superimposition...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "SepBar10", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"ChartOptions", "", "ColorsScheme", 0, "Color Scheme...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"ChartOptions", "", "SepBar9", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"ChartOptions", "", "Fonts", 0, "&Fonts...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "UtilAssist", 0, "&Duzorazida'z Orazodadu...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "UtilBirthdays", 0, "Birth&day Reminders...", "", MenuEntryKind::Cmd, 0, "the birthday reminders"},
    {"Util", "", "UtilImport", 0, "&Import Charts and Settings...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "SepBar98", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Util", "", "UtilBackupCharts", 0, "&Backup Chart Files...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "UtilBackup", 0, "Backup All &User Files...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "UtilRestore", 0, "&Restore Chart Files...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "UtilFolder", 0, "&Open User Files Folder...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "UtilSwissFolder", 0, "Open &SwissEph Files Folder...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "SepBar96", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Util", "", "UtilLoadTSettings", 0, "&Load Teacher Settings...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "UtilUseTSettings", 0, "&User settings are being used", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "UtilRemoveTSettings", 0, "Re&move Teacher Settings...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "SepBar97", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Util", "", "UtilCreateTSettings", 0, "Teacher - &Create Settings...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Util", "", "SepBar99", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Util", "", "Utility", 1, "&Assign to Menu...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Preferences", "", "mnuPrefs", 0, "&Edit Settings...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Preferences", "", "SepBar6", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Preferences", "", "SaveDefaults", 0, "&Save Settings...", "Ctrl+S", MenuEntryKind::Cmd, 0, nullptr},
    {"Preferences", "", "RestoreDefaults", 0, "&Restore Settings...", "Ctrl+R", MenuEntryKind::Cmd, 0, nullptr},
    {"Preferences", "", "SaveSettings", 0, "Save Settings on &Exit", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Preferences", "", "SepBar7", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Preferences", "", "mnuToolbar", 0, "Edit &Toolbar...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Preferences", "", "mnuPrefView", 0, "View Toolbar", "", MenuEntryKind::Cmd, kChecked, nullptr},
    {"Preferences", "", "mnuPrefView", 1, "View Date && Place", "", MenuEntryKind::Cmd, kChecked, nullptr},
    {"Preferences", "", "mnuPrefView", 2, "View Current Settings", "", MenuEntryKind::Cmd, kChecked, nullptr},
    {"Preferences", "", "mnuPrefView", 3, "View Planet Bar", "", MenuEntryKind::Cmd, kChecked, nullptr},
    {"Preferences", "", "mnuPrefView", 4, "View Lumora Latest", "", MenuEntryKind::Cmd, kChecked, nullptr},
    {"mnuAppointmentsManager", "", "mnuAppointments", 0, "Appointment Manager", "", MenuEntryKind::Cmd, 0, nullptr},
    {"mnuAppointmentsManager", "", "mnuClients", 0, "Client List", "", MenuEntryKind::Cmd, 0, nullptr},
    {"mnuAppointmentsManager", "", "mnuInvoice", 0, "Receipt Settings", "", MenuEntryKind::Cmd, 0, nullptr},
    {"mnuDebug", "", "TarvelTestFormLaunch", 0, "&Tarvel Test Form", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "HelpIndex", 0, "Zenthra User Guide...", "F1", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "HelpSearch", 0, "&Search User Guide for Help On...", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"Help", "", "SepH3", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Help", "", "HelpEncylopedia", 0, "&Encyclopedia...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "HelpEncylopediaSearch", 0, "Search E&ncyclopedia for...", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"Help", "", "SepH2", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Help", "", "mnuLumora", 0, "Lumora...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "mnuLumoraOptions", 0, "Lumora &Options...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "SepH1", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Help", "", "HelpUpdate", 0, "&Visit Program Updates Webpage...", "", MenuEntryKind::Cmd, kHidden, nullptr},
    {"Help", "", "HelpCheckUpdate", 0, "Check for &Updates on Web...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "HelpSupport", 0, "&Get Technical Support by Email....", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "HelpSuggest", 0, "&Submit Suggestions by Email...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "HelpTwitterSite", 0, "Visit &Twitter Site...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "HelpFacebookSite", 0, "Visit Face&book Group...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "HelpKVWebsite", 0, "&Visit Website...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "SepBar22", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Help", "", "mnuHelpOtherProducts", 0, "Other &Products...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "SepBar21", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Help", "", "mnuHelpAstroSchools", 0, "Astrology Schools...", "", MenuEntryKind::Cmd, 0, nullptr},
    {"Help", "", "SepBar24", 0, "-", "", MenuEntryKind::Sep, 0, nullptr},
    {"Help", "", "About", 0, "&About Zenthra", "", MenuEntryKind::Cmd, 0, nullptr},
    };
    // clang-format on
    return entries;
}

const MenuEntry* FindMenuEntry(const std::string& control, int index)
{
    for (const MenuEntry& entry : MenuEntries())
        if (control == entry.control && index == entry.index)
            return &entry;
    return nullptr;
}

const std::vector<ToolbarButton>& ToolbarButtons()
{
    // Buttons 25 and 26 both send the selected charts by e-mail; button 53 is
    // the coordinate toggle of the selected charts, which has no menu item.
    // clang-format off
    static const std::vector<ToolbarButton> buttons = {
    {1, "New Chart", "Cast a new chart", "ChartCreate", 0, false},
    {2, "Open Chart", "Open chart from file", "ChartOpen", 0, false},
    {3, "Progressed", "Progress or direct chart", "ChartProgressed", 0, true},
    {4, "Returns", "Return or ingress chart", "ChartReturn", 0, true},
    {5, "Harmonic", "Harmonic or antiscia chart", "ChartHarmonic", 0, true},
    {6, "Combined", "Combine charts", "ChartCombine", 0, true},
    {7, "Prenatal", "Prenatal chart", "ChartPreNatal", 0, true},
    {8, "Rise/Set", "Rising or setting chart", "ChartRise", 0, false},
    {9, "Lunar Phases", "Lunar phase chart", "ChartPhase", 0, false},
    {10, "Save", "Save chart to file", "ChartSave", 0, true},
    {11, "Print", "Print chart", "PrintChart", 0, true},
    {12, "Edit", "Edit and replace chart", "ChartEdit", 0, true},
    {13, "Delete", "Delete chart", "ChartDelete", 0, true},
    {14, "Reports", "View reports", "ReportCurrent", 0, true},
    {15, "Interpretations", "View chart interpretations", "HelpInterp", 0, true},
    {16, "Dynamic Report", "Dynamic report", "DynTransits", 0, true},
    {17, "Graphic Ephemeris", "Graphic ephemeris", "DynEphemeris", 0, true},
    {18, "Eclipses", "Eclipse search", "DynEclipses", 0, false},
    {19, "Preferences", "Edit preferences", "mnuPrefs", 0, false},
    {20, "Help", "View help contents", "HelpIndex", 0, false},
    {21, "Assistant", "Duzorazida'z Orazodadu", "UtilAssist", 0, false},
    {22, "Page Browser", "View page browser", "ViewPage", 0, true},
    {23, "Animation", "Animate chart", "Animate", 1, true},
    {24, "Clock", "View astrological clock", "AstroClock", 0, false},
    {25, "Email charts", "Send chart/s via email", "mnuEmail", 0, true},
    {26, "Email charts", "Send chart/s via email", "mnuEmail", 0, true},
    {27, "View Last", "View last image", "ViewLast", 0, false},
    {28, "View Wheel", "View uniwheel", "ViewChart", 0, true},
    {29, "Wheel+Grid", "View wheel and aspect grid", "ViewChGr", 0, true},
    {30, "Grid", "View aspect grid", "ViewGrid", 0, true},
    {31, "Dual Wheels", "View dual wheels", "ChartDualWheel", 0, true},
    {32, "Biwheel", "View a biwheel", "ChartBiWheel", 0, true},
    {33, "TriWheel", "View a triwheel", "ChartTriWheel", 0, true},
    {34, "QuadriWheel", "View a quadriwheel", "ChartQuadriWheel", 0, true},
    {35, "Synastry Grid", "View a synastry grid", "ChartSynastry", 0, true},
    {36, "Planetarium", "View chart in the planetarium", "Planetarium", 0, true},
    {37, "Astro-Maps", "View chart in astro-mapping module", "Maps", 0, true},
    {38, "Synastry Interps", "View synastry interpretations report", "InterpsSyn", 0, true},
    {39, "Copy+Edit", "Copy and edit chart", "ChartCopy", 0, true},
    {40, "Vedic", "Vedic charts", "ChartVedic", 0, false},
    {41, "Chart Search", "Search for charts", "mnuChartSearch", 0, false},
    {42, "Zodiac", "Toggle zodiac", "ChartToggleZodiac", 0, false},
    {43, "Electional Search", "Search for times using astrological criteria", "mnuElectionalSearch", 0, false},
    {44, "Aspect Filter", "Aspect highlighting and filtering", "mnuAspectHighlighting", 0, false},
    {45, "Check updates", "Check for program updates via internet", "HelpCheckUpdate", 0, false},
    {46, "Calendar", "View calendar", "mnuCalendar", 0, true},
    {47, "Node Type", "Toggle node type", "ChartToggleNode", 0, false},
    {48, "QuinquiWheel", "View a quinquiwheel", "ChartQuinquiWheel", 0, false},
    {49, "Ephemeris Generator", "Ephemeris Generator", "UtilEGen", 0, false},
    {50, "Color Scheme", "Select color settings", "ColorsScheme", 0, false},
    {51, "Birthday Reminders", "View birthday reminder list", "UtilBirthdays", 0, true},
    {52, "Encyclopedia", "View encyclopedia contents", "HelpEncylopedia", 0, false},
    {53, "Geo/Helio", "Toggle Geocentric/Heliocentric", "ToggleSelectedChartsCoords", 0, false},
    };
    // clang-format on
    return buttons;
}

const ToolbarButton* FindToolbarButton(int number)
{
    if (number < 1 || number > kToolbarButtonCount)
        return nullptr;
    return &ToolbarButtons()[static_cast<size_t>(number - 1)];
}

std::string CommandKey(const std::string& control, int index)
{
    return index > 0 ? control + "_" + std::to_string(index) : control;
}

std::string PlainCaption(const std::string& caption)
{
    std::string plain;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                plain += '&';
                ++i;
            }
            continue;
        }
        plain += caption[i];
    }
    while (!plain.empty() && (plain.back() == '.' || plain.back() == ' '))
        plain.pop_back();
    return plain;
}

std::string NotAvailableText(const MenuEntry& entry)
{
    // The item's own caption names the feature; a window that several items
    // wait for is named as well.
    const std::string window =
        entry.comingLater && entry.comingLater[0] ? entry.comingLater : std::string();
    return "\"" + PlainCaption(entry.caption) +
           "\" is not available yet: " + (window.empty() ? "it" : window) +
           " comes in a later version.";
}

} // namespace zn
