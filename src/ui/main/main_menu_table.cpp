// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_menu_table.h"

#include <set>
#include <span>

#include "core/records/chart_codes.h"

namespace zn {

// Holds the menus and the toolbar as constant tables and answers questions about them by control
// name and index. MenuEntries joins the tables of rows into one list, FindMenuEntry searches that
// list, and CommandKey turns the same name and index into the key of a command. The lists are
// built on first call, handed out by reference and not changed afterwards. They are tied together
// only by the spelling of the control names, so a renamed control has to be changed in each table
// and list that mentions it.
const std::vector<TopMenu>& TopMenus()
{
    // The first text of each pair is what the rows below carry in their first column, and the
    // second is the caption. The two popup menus stand here beside the menus of the bar, because
    // their rows name their menu in the same way. The order is the one in which MenuEntries joins
    // the row tables.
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

namespace {

// Each menu's items in menu order.
// clang-format off
// The two popup menus: the main window background and the chart preview.
constexpr MenuEntry kPopupMenuRows[] = {
    {"Popup1", "", "Popup1BackGraphic", 0, "&Background Graphic...", "", MenuEntryKind::Cmd, 0},
    {"Popup1", "", "Popup1BackColor", 0, "Background &Color...", "", MenuEntryKind::Cmd, 0},
    {"Popup1", "", "Popup1ClearGraphic", 0, "&Clear Graphic", "", MenuEntryKind::Cmd, 0},
    {"Popup1", "", "Popup1Sep", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Popup1", "", "Popup1Tile", 0, "&Tile", "", MenuEntryKind::Cmd, 0},
    {"Popup1", "", "Popup1Tile", 1, "&Stretch", "", MenuEntryKind::Cmd, 0},
    {"Popup2", "", "Popup2Preview", 0, "Chart &Wheel", "", MenuEntryKind::Cmd, 0},
    {"Popup2", "", "Popup2Preview", 1, "Chart &Details", "", MenuEntryKind::Cmd, 0},
    {"Popup2", "", "Popup2Preview", 2, "Chart Details && &Comments", "", MenuEntryKind::Cmd, 0},
    {"Popup2", "", "mnuSep1", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Popup2", "", "Popup2WheelStyle", 0, "Preview Wheel Style...", "", MenuEntryKind::Cmd, 0},
};
// Column by column, a row gives the top menu, the submenu it sits in (empty when it is directly in
// the menu), the control name, the index, the caption, the key, the kind and the starting flags.
// "ChartCopy", for example, names "ChartEditx", whose own row is of kind Sub and stands before its
// items. No key text occurs twice over all the tables, so a new key has to be compared with every
// one of them, not only with this menu. The two print queue commands start disabled.
constexpr MenuEntry kChartMenuRows[] = {
    {"Chartx", "", "ChartCreate", 0, "&New...", "F2", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartOpen", 0, "&Open...", "F3", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartProgressed", 0, "&Tran/Prog/Dirn...", "F4", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartReturn", 0, "&Return && Ingress...", "F5", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartHarmonic", 0, "&Harmonic/Transform...", "F6", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartCombine", 0, "&Combined...", "F7", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartPreNatal", 0, "Pren&atal...", "F8", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartRise", 0, "Risin&g/Setting...", "F9", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartPhase", 0, "&Lunar Phase...", "F11", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartLocality", 0, "Local&ity...", "Shift+F12", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartVedic", 0, "&Vedic...", "", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "SepBar", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Chartx", "", "mnuChartSearch", 0, "&Chart Search...", "", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "SepBar1", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Chartx", "", "ChartSave", 0, "&Save to File...", "F12", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartEditx", 0, "&Edit", "", MenuEntryKind::Sub, 0},
    {"Chartx", "ChartEditx", "ChartCopy", 0, "C&opy && Edit Chart...", "Ctrl+Ins", MenuEntryKind::Cmd, 0},
    {"Chartx", "ChartEditx", "ChartEdit", 0, "&Edit Chart...", "Ctrl+E", MenuEntryKind::Cmd, 0},
    {"Chartx", "ChartEditx", "ChartEditEvents", 0, "Edit Chart Eve&nts...", "Ctrl+N", MenuEntryKind::Cmd, 0},
    {"Chartx", "ChartEditx", "ChartEditComment", 0, "Edit Chart &Comments...", "Shift+Ins", MenuEntryKind::Cmd, 0},
    {"Chartx", "ChartEditx", "ChartToggleZodiac", 0, "Toggle Chart &Zodiac", "Ctrl+Z", MenuEntryKind::Cmd, 0},
    {"Chartx", "ChartEditx", "ChartToggleNode", 0, "Toggle &Lunar Node", "Ctrl+L", MenuEntryKind::Cmd, 0},
    {"Chartx", "ChartEditx", "ChartToggleCoords", 0, "&Toggle Coordinates", "Ctrl+K", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ChartDelete", 0, "&Delete...", "Del", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "mnuRetain", 0, "Re&tained Charts", "", MenuEntryKind::Sub, 0},
    {"Chartx", "mnuRetain", "ChartRetain", 0, "Retain Chart/s...", "", MenuEntryKind::Cmd, 0},
    {"Chartx", "mnuRetain", "ChartClear", 0, "Clear Retained...", "", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "mnuEmail", 0, "Send Charts by E&mail...", "", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "ReportExport", 0, "&Export Charts as Text...", "", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "mnuChartBirthday", 0, "Add to &Birthday Reminders...", "", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "mnuChartClone", 0, "Cl&one", "Ctrl+O", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "SepBar14", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Chartx", "", "PrintChart", 0, "&Print Chart...", "Ctrl+P", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "PrintGrid", 0, "P&rint Grid...", "", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "Margins", 0, "Page &Margins...", "", MenuEntryKind::Cmd, 0},
    {"Chartx", "", "mnuQueue", 0, "Print &Queue", "", MenuEntryKind::Sub, 0},
    {"Chartx", "mnuQueue", "PrintQueue", 0, "Start Print &Queue...", "", MenuEntryKind::Cmd, kDisabled},
    {"Chartx", "mnuQueue", "PrintClear", 0, "Clear Print Q&ueue...", "", MenuEntryKind::Cmd, kDisabled},
    {"Chartx", "", "SepBar13", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Chartx", "", "ExitSystem", 0, "E&xit", "", MenuEntryKind::Cmd, 0},
};
// The rows of "mnuViewUser" share one control name and differ only in index, from 1 to 8, so their
// command keys run from "mnuViewUser_1" to "mnuViewUser_8". They start hidden and without a
// caption, so showing one also means giving it a text. "ViewLast" and "ClearImages" start disabled
// instead, which leaves them in view. The commands for charts, grids and wheels are named again in
// the two lists of view pages at the end of this file.
constexpr MenuEntry kViewMenuRows[] = {
    {"View", "", "ViewLast", 0, "&Last Image", "Ctrl+V", MenuEntryKind::Cmd, kDisabled},
    {"View", "", "ViewChart", 0, "Current &Chart", "Ctrl+C", MenuEntryKind::Cmd, 0},
    {"View", "", "ViewChGr", 0, "Current C&hart+Grid", "Ctrl+H", MenuEntryKind::Cmd, 0},
    {"View", "", "ViewGrid", 0, "Current &Grid", "Ctrl+G", MenuEntryKind::Cmd, 0},
    {"View", "", "ChartDualWheel", 0, "&Dual Wheels...", "Ctrl+F1", MenuEntryKind::Cmd, 0},
    {"View", "", "ChartBiWheel", 0, "&BiWheel...", "Ctrl+F2", MenuEntryKind::Cmd, 0},
    {"View", "", "ChartTriWheel", 0, "&TriWheel...", "Ctrl+F3", MenuEntryKind::Cmd, 0},
    {"View", "", "ChartQuadriWheel", 0, "&QuadriWheel...", "Ctrl+F4", MenuEntryKind::Cmd, 0},
    {"View", "", "ChartQuinquiWheel", 0, "Q&uinquiWheel...", "", MenuEntryKind::Cmd, 0},
    {"View", "", "ChartSynastry", 0, "&Synastry Grid...", "Ctrl+F5", MenuEntryKind::Cmd, 0},
    {"View", "", "UserSep", 0, "-", "", MenuEntryKind::Sep, 0},
    {"View", "", "ViewPage", 0, "&Page Topic Index...", "Ctrl+F6", MenuEntryKind::Cmd, 0},
    {"View", "", "S200", 0, "-", "", MenuEntryKind::Sep, 0},
    {"View", "", "mnuViewUser", 1, "", "", MenuEntryKind::Cmd, kHidden},
    {"View", "", "mnuViewUser", 2, "", "", MenuEntryKind::Cmd, kHidden},
    {"View", "", "mnuViewUser", 3, "", "", MenuEntryKind::Cmd, kHidden},
    {"View", "", "mnuViewUser", 4, "", "", MenuEntryKind::Cmd, kHidden},
    {"View", "", "mnuViewUser", 5, "", "", MenuEntryKind::Cmd, kHidden},
    {"View", "", "mnuViewUser", 6, "", "", MenuEntryKind::Cmd, kHidden},
    {"View", "", "mnuViewUser", 7, "", "", MenuEntryKind::Cmd, kHidden},
    {"View", "", "mnuViewUser", 8, "", "", MenuEntryKind::Cmd, kHidden},
    {"View", "", "SepBar12", 0, "-", "", MenuEntryKind::Sep, 0},
    {"View", "", "Planetarium", 0, "&Planetarium...", "Ctrl+F7", MenuEntryKind::Cmd, 0},
    {"View", "", "Planetarium_Stell", 0, "St&ellarium...", "", MenuEntryKind::Cmd, 0},
    {"View", "", "Maps", 0, "&Vorrel...", "Ctrl+F8", MenuEntryKind::Cmd, 0},
    {"View", "", "MapsLite", 0, "Vorrel &Lite...", "", MenuEntryKind::Cmd, 0},
    {"View", "", "mnuPellix", 0, "&Pellix Astrologer...", "Ctrl+F9", MenuEntryKind::Cmd, kHidden},
    {"View", "", "mnuOstrel", 0, "Ostrel Chartwheels...", "Ctrl+F11", MenuEntryKind::Cmd, kHidden},
    {"View", "", "MnuBrennockRep", 0, "Brennock Reports...", "", MenuEntryKind::Cmd, kHidden},
    {"View", "", "mnuSabianOracle", 0, "Sabian &Oracle", "", MenuEntryKind::Cmd, 0},
    {"View", "", "SepBar23", 0, "-", "", MenuEntryKind::Sep, 0},
    {"View", "", "ClearImages", 0, "Cl&ear Images...", "", MenuEntryKind::Cmd, kDisabled},
};
// "Paranx" is the submenu and "Parans" its four items, so the last letter matters when looking one
// up. The items count from 0, which gives the keys "Parans", "Parans_1", "Parans_2" and
// "Parans_3", and all four start checked. "RepVP" starts hidden and has no kChecked, so only the
// list of names in IsCheckItem makes it a check item.
constexpr MenuEntry kReportsMenuRows[] = {
    {"Reports", "", "ReportCurrent", 0, "&Current Chart", "Shift+F1", MenuEntryKind::Cmd, 0},
    {"Reports", "", "ReportSynastry", 0, "&Synastry...", "Shift+F2", MenuEntryKind::Cmd, 0},
    {"Reports", "", "mnuAshtkoot", 0, "&Ashtkoot Compatibility...", "", MenuEntryKind::Cmd, 0},
    {"Reports", "", "SepBar100", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Reports", "", "RepVP", 0, "&Vernal Point Off", "", MenuEntryKind::Cmd, kHidden},
    {"Reports", "", "Paranx", 0, "&Parans to Use", "", MenuEntryKind::Sub, 0},
    {"Reports", "Paranx", "Parans", 0, "&Rise", "", MenuEntryKind::Cmd, kChecked},
    {"Reports", "Paranx", "Parans", 1, "&Upper", "", MenuEntryKind::Cmd, kChecked},
    {"Reports", "Paranx", "Parans", 2, "&Set", "", MenuEntryKind::Cmd, kChecked},
    {"Reports", "Paranx", "Parans", 3, "&Lower", "", MenuEntryKind::Cmd, kChecked},
};
// Indexes do not start alike here: "mnuFirdaria" and "mnuMidpoints" count from 0, while
// "HelpInterpFile" counts from 1 to 12, so there is no "HelpInterpFile" with index 0.
// "HelpInterpF" is the submenu that holds those files. Of the two "mnuFirdariaType" rows only the
// first starts checked. The last submenu starts hidden together with the separator "SepSW" above
// it; its one item has no flag of its own, so showing the group means showing both the separator
// and the submenu.
constexpr MenuEntry kInterpMenuRows[] = {
    {"Interp", "", "HelpInterp", 0, "&View...", "Ctrl+I", MenuEntryKind::Cmd, 0},
    {"Interp", "", "InterpsFull", 0, "&Full Report...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "", "InterpsSyn", 0, "&Synastry Report...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "", "mnuFirdar", 0, "&Firdaria Report", "", MenuEntryKind::Sub, 0},
    {"Interp", "mnuFirdar", "mnuFirdaria", 0, "Interps for &current period...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "mnuFirdar", "mnuFirdaria", 1, "Interps for &prev/cur/next...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "mnuFirdar", "mnuFirdaria", 2, "&Lifetime interps...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "mnuFirdar", "SepBar52", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Interp", "mnuFirdar", "mnuFirdariaType", 0, "&Normal", "", MenuEntryKind::Cmd, kChecked},
    {"Interp", "mnuFirdar", "mnuFirdariaType", 1, "Nodal &Variation", "", MenuEntryKind::Cmd, 0},
    {"Interp", "", "mnuMidpRep", 0, "&Midpoints Report", "", MenuEntryKind::Sub, 0},
    {"Interp", "mnuMidpRep", "mnuMidpoints", 0, "&Planets to Midpoints Report...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "mnuMidpRep", "mnuMidpoints", 1, "&General Midpoints Report...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "", "SepBar51", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Interp", "", "HelpInterpF", 0, "Interpretation &Files", "", MenuEntryKind::Sub, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 1, "Natal...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 2, "Progressed...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 3, "Return...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 4, "Combined...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 5, "Pre-Natal...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 6, "Synastry...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 7, "Transits to Natal...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 8, "Progressions to Natal...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 9, "Directions to Natal...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 10, "Transits to Natal (Calendar)...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 11, "Firdaria...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "HelpInterpF", "HelpInterpFile", 12, "Midpoints...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "", "SepBar102", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Interp", "", "InterpsWP", 0, "&Word Processor Options...", "", MenuEntryKind::Cmd, 0},
    {"Interp", "", "SepSW", 0, "-", "", MenuEntryKind::Sep, kHidden},
    {"Interp", "", "mnuLumivar", 0, "Lumivar", "", MenuEntryKind::Sub, kHidden},
    {"Interp", "mnuLumivar", "mnuWriterReport", 1, "Not Installed", "", MenuEntryKind::Cmd, 0},
};
// "Animate" counts from 1 to 4, so a search for it with index 0 finds nothing; the toolbar's
// animation button therefore names index 1. "AnimatePage" is a control of its own and not a fifth
// index. The last two rows have captions ending in "Off" and no starting mark, and they are check
// items only because IsCheckItem lists their names.
constexpr MenuEntry kDynamicMenuRows[] = {
    {"DynReports", "", "DynTransits", 0, "&Transits && Progressions...", "Shift+F3", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "DynEphemeris", 0, "&Graphic Ephemeris...", "Shift+F4", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "DynEclipses", 0, "&Eclipse Search...", "Shift+F5", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "mnuElectionalSearch", 0, "E&lectional Search...", "Shift+F6", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "UtilEGen", 0, "E&phemeris Generator...", "", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "mnuCalendar", 0, "&Calendar...", "", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "SepBarDyn1", 0, "-", "", MenuEntryKind::Sep, 0},
    {"DynReports", "", "AstroClock", 0, "Real Time &Clock...", "", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "Animate", 1, "&Animate Chart...", "", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "Animate", 2, "Animate &BiWheel...", "", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "Animate", 3, "Animate &TriWheel...", "", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "Animate", 4, "Animate &QuadriWheel...", "", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "AnimatePage", 0, "Animate &Page...", "", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "SepBar101", 0, "-", "", MenuEntryKind::Sep, 0},
    {"DynReports", "", "DynFullHead", 0, "&Full Transit Header Off", "", MenuEntryKind::Cmd, 0},
    {"DynReports", "", "DynMaxAccuracy", 0, "&Maximum Accuracy Off", "", MenuEntryKind::Cmd, 0},
};
// The first two rows, an item and the separator that belongs to it, both start hidden and have to
// be shown or hidden together. The caption of "SelectPointsCur" is only a starting text, since
// ShowCurrentChartPointsItem replaces it. "Aspects", "WheelStyle" and "DialStyle" count from 1,
// and their ranges differ: wheel styles run to 7 and dial styles to 6, so a wheel style's index is
// not always a valid dial style's. The submenus "WheelStyles" and "DialStyles" differ from their
// items by one letter.
constexpr MenuEntry kChartOptionsMenuRows[] = {
    {"ChartOptions", "", "mnuObjectProperties", 0, "&Edit Object Properties...", "", MenuEntryKind::Cmd, kHidden},
    {"ChartOptions", "", "mnuObjectPropertiesSep", 0, "-", "", MenuEntryKind::Sep, kHidden},
    {"ChartOptions", "", "SelectPoints", 0, "&Displayed Points...", "Ctrl+D", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "mnuUserDefinedPoints", 0, "Displayed &User-Defined Points...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "SelectPointTran", 0, "&Displayed Transiting Points...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "SelectPointsCur", 0, "&Current Chart's Points...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "ExtraPoints", 0, "&Extra Ring Points...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "AspectSet", 0, "&Aspect Set", "", MenuEntryKind::Sub, 0},
    {"ChartOptions", "AspectSet", "Aspects", 1, "&Planets...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "AspectSet", "Aspects", 2, "&Fixed Stars...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "AspectSet", "Aspects", 3, "&Arabic Parts...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "AspectSet", "Aspects", 4, "A&steroids/Others...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "AspectPoints", 0, "Aspec&ted Points...", "Ctrl+T", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "SepBar3", 0, "-", "", MenuEntryKind::Sep, 0},
    {"ChartOptions", "", "Files", 0, "&Files", "", MenuEntryKind::Sub, 0},
    {"ChartOptions", "Files", "SelectStars", 0, "&Fixed Stars File...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "Files", "SelectParts", 0, "Ara&bic Parts File...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "Files", "SelectAst", 0, "&Asteroids File...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "Files", "SelectExtra", 0, "&Extra Bodies File...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "SepBar4", 0, "-", "", MenuEntryKind::Sep, 0},
    {"ChartOptions", "", "WheelStyles", 0, "&Wheel Styles", "", MenuEntryKind::Sub, 0},
    {"ChartOptions", "WheelStyles", "WheelStyle", 1, "&UniWheel...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "WheelStyles", "WheelStyle", 2, "&BiWheel...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "WheelStyles", "WheelStyle", 3, "&TriWheel...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "WheelStyles", "WheelStyle", 4, "&QuadriWheel...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "WheelStyles", "WheelStyle", 5, "Q&uinquiWheel...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "WheelStyles", "WheelStyle", 6, "&Small Wheels...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "WheelStyles", "WheelStyle", 7, "&Preview Wheels...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "DialStyles", 0, "Dia&l Styles", "", MenuEntryKind::Sub, 0},
    {"ChartOptions", "DialStyles", "DialStyle", 1, "&UniDial...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "DialStyles", "DialStyle", 2, "&BiDial...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "DialStyles", "DialStyle", 3, "&TriDial...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "DialStyles", "DialStyle", 4, "&QuadriDial...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "DialStyles", "DialStyle", 5, "Q&uinquiDial...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "DialStyles", "DialStyle", 6, "&Small Dials...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "DisplayOpt", 0, "D&isplay Options", "", MenuEntryKind::Sub, 0},
    {"ChartOptions", "DisplayOpt", "PutPropOn", 0, "&Proportional Houses Off", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "DisplayOpt", "PutHExpandOn", 0, "House &Expansion Off", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "DisplayOpt", "AspLines", 0, "&Aspect Lines Off", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "DisplayOpt", "AspGlyphs", 0, "Aspect &Glyphs Off", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "DisplayOpt", "mnuNodalOpposition", 0, "&Nodal Opposition Off", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "mnuAspectHighlighting", 0, "Aspect &Highlighting && Filtering...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "Super", 0, "Multiwheel &Superimposition...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "SepBar10", 0, "-", "", MenuEntryKind::Sep, 0},
    {"ChartOptions", "", "ColorsScheme", 0, "Color Scheme...", "", MenuEntryKind::Cmd, 0},
    {"ChartOptions", "", "SepBar9", 0, "-", "", MenuEntryKind::Sep, 0},
    {"ChartOptions", "", "Fonts", 0, "&Fonts...", "", MenuEntryKind::Cmd, 0},
};
// "Utility" exists with index 1 only, so its command key is "Utility_1" and a search with index 0
// finds nothing. "UtilUseTSettings" looks like a plain command in this table, but it is a check
// item through the list of names in IsCheckItem.
constexpr MenuEntry kUtilityMenuRows[] = {
    {"Util", "", "UtilAssist", 0, "&Task Recorder...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "UtilBirthdays", 0, "Birth&day Reminders...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "UtilImport", 0, "&Import Charts and Settings...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "SepBar98", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Util", "", "UtilBackupCharts", 0, "&Backup Chart Files...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "UtilBackup", 0, "Backup All &User Files...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "UtilServerSync", 0, "Internet Server S&ync...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "UtilRestore", 0, "&Restore Chart Files...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "UtilFolder", 0, "&Open User Files Folder...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "UtilSwissFolder", 0, "Open &SwissEph Files Folder...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "SepBar96", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Util", "", "UtilLoadTSettings", 0, "&Load Teacher Settings...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "UtilUseTSettings", 0, "&User settings are being used", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "UtilRemoveTSettings", 0, "Re&move Teacher Settings...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "SepBar97", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Util", "", "UtilCreateTSettings", 0, "Teacher - &Create Settings...", "", MenuEntryKind::Cmd, 0},
    {"Util", "", "SepBar99", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Util", "", "Utility", 1, "&Assign to Menu...", "", MenuEntryKind::Cmd, 0},
};
// Two names are easily mixed up: "SaveDefaults" is the command that saves the settings, while
// "SaveSettings" is the check item for saving them on exit. The "mnuPrefView" rows count from 0 to
// 4 and all start checked, so the first has the plain key "mnuPrefView" and the last has
// "mnuPrefView_4".
constexpr MenuEntry kPreferencesMenuRows[] = {
    {"Preferences", "", "mnuPrefs", 0, "&Edit Settings...", "", MenuEntryKind::Cmd, 0},
    {"Preferences", "", "SepBar6", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Preferences", "", "SaveDefaults", 0, "&Save Settings...", "Ctrl+S", MenuEntryKind::Cmd, 0},
    {"Preferences", "", "RestoreDefaults", 0, "&Restore Settings...", "Ctrl+R", MenuEntryKind::Cmd, 0},
    {"Preferences", "", "SaveSettings", 0, "Save Settings on &Exit", "", MenuEntryKind::Cmd, 0},
    {"Preferences", "", "SepBar7", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Preferences", "", "mnuToolbar", 0, "Edit &Toolbar...", "", MenuEntryKind::Cmd, 0},
    {"Preferences", "", "mnuPrefView", 0, "View Toolbar", "", MenuEntryKind::Cmd, kChecked},
    {"Preferences", "", "mnuPrefView", 1, "View Date && Place", "", MenuEntryKind::Cmd, kChecked},
    {"Preferences", "", "mnuPrefView", 2, "View Current Settings", "", MenuEntryKind::Cmd, kChecked},
    {"Preferences", "", "mnuPrefView", 3, "View Planet Bar", "", MenuEntryKind::Cmd, kChecked},
    {"Preferences", "", "mnuPrefView", 4, "View Lumora Latest", "", MenuEntryKind::Cmd, kChecked},
};
// The Appointments, Debug and Help menus.
constexpr MenuEntry kLastMenuRows[] = {
    {"mnuAppointmentsManager", "", "mnuAppointments", 0, "Appointment Manager", "", MenuEntryKind::Cmd, 0},
    {"mnuAppointmentsManager", "", "mnuClients", 0, "Client List", "", MenuEntryKind::Cmd, 0},
    {"mnuAppointmentsManager", "", "mnuInvoice", 0, "Receipt Settings", "", MenuEntryKind::Cmd, 0},
    {"mnuDebug", "", "TarvelTestFormLaunch", 0, "&Tarvel Test Form", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "HelpIndex", 0, "Zenthra User Guide...", "F1", MenuEntryKind::Cmd, 0},
    {"Help", "", "HelpSearch", 0, "&Search User Guide for Help On...", "", MenuEntryKind::Cmd, kHidden},
    {"Help", "", "SepH3", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Help", "", "HelpEncylopedia", 0, "&Encyclopedia...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "HelpEncylopediaSearch", 0, "Search E&ncyclopedia for...", "", MenuEntryKind::Cmd, kHidden},
    {"Help", "", "SepH2", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Help", "", "mnuLumora", 0, "Lumora...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "mnuLumoraOptions", 0, "Lumora &Options...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "SepH1", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Help", "", "HelpUpdate", 0, "&Visit Program Updates Webpage...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "HelpCheckUpdate", 0, "Check for &Updates on Web...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "HelpSupport", 0, "&Get Technical Support by Email....", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "HelpSuggest", 0, "&Submit Suggestions by Email...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "HelpTwitterSite", 0, "Visit &Twitter Site...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "HelpFacebookSite", 0, "Visit Face&book Group...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "HelpKVWebsite", 0, "&Visit Website...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "SepBar22", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Help", "", "mnuHelpOtherProducts", 0, "Other &Products...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "SepBar21", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Help", "", "mnuHelpAstroSchools", 0, "Astrology Schools...", "", MenuEntryKind::Cmd, 0},
    {"Help", "", "SepBar24", 0, "-", "", MenuEntryKind::Sep, 0},
    {"Help", "", "About", 0, "&About Zenthra", "", MenuEntryKind::Cmd, 0},
};
// clang-format on

} // namespace

// The joined list keeps the menu order within each table and the order of the tables themselves.
// It is not sorted by control name, so a lookup has to walk through it.
const std::vector<MenuEntry>& MenuEntries()
{
    // The function literal runs once, on the first call, and the language lets only one thread do
    // it. The vector is not changed after that, so pointers to its entries stay valid until the
    // program ends.
    static const std::vector<MenuEntry> entries = [] {
        std::vector<MenuEntry> all;
        // The tables are arrays of different lengths and therefore of different types; as spans
        // they have one type and fit in one loop. A new table must be added to this list, or its
        // rows will be in no menu and FindMenuEntry will not find them. kLastMenuRows brings the
        // rows of three menus at once.
        for (const auto& rows :
             {std::span<const MenuEntry>(kPopupMenuRows),
              std::span<const MenuEntry>(kChartMenuRows), std::span<const MenuEntry>(kViewMenuRows),
              std::span<const MenuEntry>(kReportsMenuRows),
              std::span<const MenuEntry>(kInterpMenuRows),
              std::span<const MenuEntry>(kDynamicMenuRows),
              std::span<const MenuEntry>(kChartOptionsMenuRows),
              std::span<const MenuEntry>(kUtilityMenuRows),
              std::span<const MenuEntry>(kPreferencesMenuRows),
              std::span<const MenuEntry>(kLastMenuRows)})
            all.insert(all.end(), rows.begin(), rows.end());
        return all;
    }();
    return entries;
}

// Control name and index must both match, and upper and lower case count. ("WheelStyle", 3) gives
// the TriWheel row, while ("WheelStyle", 0) gives null because that group starts at 1. Callers
// have to expect null. The pointer leads into the shared list, so it is not to be deleted.
const MenuEntry* FindMenuEntry(const std::string& control, int index)
{
    // Walks the rows from the top and stops at the first match, so if two rows had the same name
    // and index, the later one could never be reached. Separators and submenus are rows like the
    // others and are found by their names too.
    for (const MenuEntry& entry : MenuEntries())
        if (control == entry.control && index == entry.index)
            return &entry;
    return nullptr;
}

// Each row names the command it runs by control and index, as the menu rows do; button 23, for
// example, has "Animate" and 1, which CommandKey turns into "Animate_1". The numbers run from 1 to
// 53 without a gap and in order, and FindToolbarButton counts on this because it goes by position,
// not by the number in the row. A button put in the middle would shift the ones after it. Since
// button 53 has no menu item, FindMenuEntry gives null for its control.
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
    {21, "Assistant", "Task Recorder", "UtilAssist", 0, false},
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
    // Numbers start at 1, so 0, a negative number or one above kToolbarButtonCount gives null.
    // That constant has to equal the number of rows in ToolbarButtons: if it were larger, the
    // access below would run past the end of the list.
    if (number < 1 || number > kToolbarButtonCount)
        return nullptr;
    // Button 23 is at position 22. The conversion to an unsigned type is sound only after the
    // range test, since a negative number would turn into a huge position.
    return &ToolbarButtons()[static_cast<size_t>(number - 1)];
}

// ("WheelStyle", 3) gives "WheelStyle_3" and ("ChartOpen", 0) gives "ChartOpen". An index of 0
// adds nothing, so the first item of a group counted from 0 has the bare control name as its key,
// just like an item that stands alone. Commands must be registered under exactly this form to be
// found.
std::string CommandKey(const std::string& control, int index)
{
    return index > 0 ? control + "_" + std::to_string(index) : control;
}

// Turns a menu caption into text for use outside a menu, without key markers and without the
// closing dots. "&Tran/Prog/Dirn..." becomes "Tran/Prog/Dirn". An empty caption stays empty, and
// the "-" of a separator is left as it is.
std::string PlainCaption(const std::string& caption)
{
    std::string plain;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // A doubled marker stands for a real ampersand: "&Transits && Progressions..." becomes
            // "Transits & Progressions". The length is tested before the next character is read,
            // so a single marker at the very end is simply dropped.
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                plain += '&';
                // Steps over the second of the pair; otherwise the next round would take it for a
                // marker of its own, and "&&&Open" would come out with two ampersands instead of
                // one.
                ++i;
            }
            continue;
        }
        plain += caption[i];
    }
    // Takes off dots and blanks in any mixture and number, so a caption ending in four dots loses
    // them all. Dots inside the text stay. The test for empty comes first because a caption of
    // nothing but dots is used up completely, and back() must not be called on an empty string.
    while (!plain.empty() && (plain.back() == '.' || plain.back() == ' '))
        plain.pop_back();
    return plain;
}

// Items that carry a check mark.
bool IsCheckItem(const MenuEntry& entry)
{
    // Names the check items that may start without a mark, which their rows alone would not show.
    // "PutPropOn", for example, has 0 as its starting flags. A new check item that starts
    // unchecked has to be added here, or it will be treated as a plain command.
    static const std::set<std::string> checkable = {
        "PutPropOn",       "PutHExpandOn",  "AspLines",       "AspGlyphs",    "mnuNodalOpposition",
        "Popup1Tile",      "Popup2Preview", "mnuPrefView",    "SaveSettings", "Parans",
        "mnuFirdariaType", "DynFullHead",   "DynMaxAccuracy", "RepVP",        "UtilUseTSettings"};
    // kChecked is tested as one bit, so it is also seen when combined with other flags. The name
    // is looked up without the index, so one name covers its whole group: "mnuFirdariaType" with
    // index 1 has no flag but counts as a check item like its neighbour with index 0.
    return (entry.start & kChecked) != 0 || checkable.count(entry.control) != 0;
}

// The Chart menu items a right click on the list hides: those that do not act
// on the selected charts.
const std::vector<std::string>& PopupHiddenChartItems()
{
    // The names are used with index 0 by ShowPopupHiddenChartItems, so an item with a higher index
    // would not be reached through this list. The separators around the hidden items are listed as
    // well, so that they do not stay behind in the popup. "mnuQueue" stands for its whole submenu,
    // whose items are not listed. What remains runs from "ChartSave" to "mnuChartClone".
    static const std::vector<std::string> items = {
        "ChartCreate",  "ChartOpen",     "ChartProgressed", "ChartReturn", "ChartHarmonic",
        "ChartCombine", "ChartPreNatal", "ChartRise",       "ChartPhase",  "ChartLocality",
        "ChartVedic",   "SepBar",        "mnuChartSearch",  "SepBar1",     "SepBar14",
        "PrintChart",   "PrintGrid",     "Margins",         "mnuQueue",    "SepBar13",
        "ExitSystem"};
    return items;
}

// Pairs each command that makes a new chart from the Chart menu's second group of keys onwards
// with a chart class code. "ChartCreate" and "ChartOpen" are left out and so have no class here.
// The order follows the Chart menu.
const std::vector<DerivedChartCommand>& DerivedChartCommands()
{
    // Each command has exactly one class. "ChartProgressed" is given the secondary progressed
    // class, although its menu caption names transits, progressions and directions together.
    static const std::vector<DerivedChartCommand> commands = {
        {"ChartProgressed", ChartClassSecondaryProgressed},
        {"ChartReturn", ChartClassReturn},
        {"ChartHarmonic", ChartClassHarmonic},
        {"ChartCombine", ChartClassCombined},
        {"ChartPreNatal", ChartClassPreNatal},
        {"ChartRise", ChartClassRiseSet},
        {"ChartPhase", ChartClassLunarPhase},
        {"ChartLocality", ChartClassLocality},
        {"ChartVedic", ChartClassVedic}};
    return commands;
}

// Maps the View commands for the current chart to page numbers. Commands such as "ViewLast" and
// "ViewPage" are in neither this list nor the next, so a caller that searches both must be ready
// to find nothing.
const std::vector<ViewMenuPage>& CurrentChartViewPages()
{
    // The numbers are not positions in this list: "ViewGrid" is third but has page 3, and page 2
    // appears in neither list. Look a page up by its command and do not count rows.
    static const std::vector<ViewMenuPage> pages = {
        {"ViewChart", 0}, {"ViewChGr", 1}, {"ViewGrid", 3}};
    return pages;
}

// The counterpart for the View commands that work on the selected charts. Its numbers, 4 to 9, do
// not overlap with those of CurrentChartViewPages, so a page number found in one list cannot
// belong to the other.
const std::vector<ViewMenuPage>& SelectedChartsViewPages()
{
    // The wheel commands rise by one page for each further wheel, from "ChartBiWheel" at 5 to
    // "ChartQuinquiWheel" at 8, with the dual wheels before them and the synastry grid after. A
    // page put in between would need new numbers for all that follow.
    static const std::vector<ViewMenuPage> pages = {
        {"ChartDualWheel", 4},   {"ChartBiWheel", 5},      {"ChartTriWheel", 6},
        {"ChartQuadriWheel", 7}, {"ChartQuinquiWheel", 8}, {"ChartSynastry", 9}};
    return pages;
}

} // namespace zn
