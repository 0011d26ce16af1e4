// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/prefs_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <optional>

#include "../number_locale.h"
#include "../ui_pictures.h"
#include "calc/chart/ephemeris_path.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/primary_directions_class.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/prefs/prefs_commands.h"
#include "ui/prefs/prefs_fields.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// A chart of 2000 January 1, 12:00 UT at London made the way a new chart is,
// from the default settings of the moment.
void CalculateNewChart(CalcChartSlot& slot, int number, double svp = 0)
{
    ChartRecord r;
    // The defaults go in first and the fixed date, zone and place are written over them. In the
    // other order the defaults could replace the values the tests rely on.
    InitChartRecord(r, CalcOptions());
    r.Details.DateTime.year = 2000;
    r.Details.DateTime.month = 1;
    r.Details.DateTime.day = 1;
    r.Details.DateTime.hour = 12;
    // The zone is replaced as a whole so that nothing from the default zone remains and 12:00 is
    // read as UT.
    r.Details.Zone = ZoneRecord{};
    r.Details.Zone.hours = 0;
    r.Details.Latitude = 51.5f;
    r.Details.Longitude = 0.0f;
    // Zero means that the caller gives no value of its own, and the record keeps the one from the
    // defaults.
    if (svp != 0)
        r.UserSVP = static_cast<float>(svp);
    // CalcOptions is asked at the time of the call, so a test has to press OK in the dialog before
    // it calculates a chart that should show the new settings.
    CalcChartIntoSlot(r, slot, number, 1, 50, false, true, CalcOptions());
}

class PrefsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        fs::create_directories(FolderPaths[fpSettings]);
        // The path lies in the new home, where no settings file exists yet. Loading does not
        // create one, and EscapeCancelsAndCtrlTabWraps relies on that.
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        LoadSettings(MainSettingsFile);
        InitVocabulary();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        PrimaryDirections = std::make_unique<PrimaryDirectionsClass>();
        // The page chooser opens no window: it notes the number of charts and the current page,
        // then gives the same path each time. The dialog lists only the file name tri3.pag, while
        // the settings keep the full path.
        choosers.page = [this](std::int16_t charts, const std::string& current) {
            pageRequests.push_back({charts, current});
            return std::string("/pages/tri3.pag");
        };
        choosers.emailOptions = [this] { ++emailOpened; };
        choosers.placePicker = [](QWidget*) {};
        // These services answer no throughout. The last of them is why EveryTabRendersItsFrame
        // expects the Baker option to be disabled.
        services.atlasTimeTablesExist = [] { return false; };
        services.atlasPathSet = [] { return false; };
        services.bakerRaysAvailable = [] { return false; };
        // This stays at the end of the set-up, because some tests require that no message was
        // shown at all.
        messages->Clear(); // the glyph set's note of the missing user glyph file
    }
    void TearDown() override
    {
        // The globals filled in SetUp are emptied again before the home goes, so that no path or
        // object of this test reaches the next one.
        PrimaryDirections.reset();
        MainSettingsFile.clear();
        home.reset();
        test::ResetProgramState();
    }
    // The search goes through all levels of child widgets and needs both the type and the object
    // name to match. A miss marks the test as failed but does not stop it, and null is returned,
    // so a caller that must not go on asserts the pointer itself.
    template <typename T> T* Find(QWidget& dialog, const char* name)
    {
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // A click on the indicator of a check box or option: the text beside it
    // may be narrower than the control.
    void Tick(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void ClickRow(QListWidget* list, int row)
    {
        // Scrolling comes first, since the row's rectangle depends on the scroll position and a
        // row out of view has no point in the viewport to click.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    std::optional<test::TempHome> home;
    ScopedRecordingMessages messages;
    PrefsServices services;
    PrefsChoosers choosers;
    // One entry for each request to the page chooser: the number of charts asked for and the page
    // set at that moment.
    std::vector<std::pair<int, std::string>> pageRequests;
    int emailOpened = 0;
};

// Every tab drawn for a person to look at, and the frame each one shows.
TEST_F(PrefsDialogTest, EveryTabRendersItsFrame)
{
    PrefsDialog dialog(nullptr, services, choosers);
    // An empty tag means the tab last shown. After the reset in SetUp that is tab 0.
    dialog.Activate("");
    dialog.resize(720, 560);
    dialog.show();
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
    EXPECT_EQ(dialog.windowTitle(), "Preferences");
    for (int tab = 0; tab < kPrefsTabCount; ++tab) {
        dialog.Tabs()->setCurrentIndex(tab);
        // Tab numbers and frame numbers are separate: TabFrameMap gives the frame that belongs on
        // each tab, and the frame is looked up inside that tab's own page.
        const auto* frame = dialog.Page(tab)->findChild<QWidget*>(
            QString("tabFrame_%1").arg(TabFrameMap[static_cast<size_t>(tab)]));
        EXPECT_NE(frame, nullptr) << tab;
        // The tab number is padded to two digits so that the pictures sort in tab order, and
        // slashes are replaced because they would be read as folders. Tab 1 with the caption
        // Progs/Dirns gives prefs_01_Progs_Dirns.png.
        QString name = QString("prefs_%1_%2.png")
                           .arg(tab, 2, 10, QChar('0'))
                           .arg(QString(kPrefsTabCaptions[static_cast<size_t>(tab)])
                                    .replace('/', '_')
                                    .replace(' ', '_'));
        dialog.grab().save(QString::fromStdString(test::ArtifactPath(name.toStdString())));
    }
    // The Baker table does not ship: its option says so and cannot be chosen.
    auto* baker = Find<QRadioButton>(dialog, "optRayWeight_1");
    EXPECT_FALSE(baker->isEnabled());
    EXPECT_FALSE(baker->toolTip().isEmpty());
}

// Changes made with the mouse and keyboard reach the settings through OK.
TEST_F(PrefsDialogTest, ClicksAndKeysReachTheSettingsOnOk)
{
    PrefsDialog dialog(nullptr, services, choosers);
    dialog.Activate("");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    Tick(Find<QRadioButton>(dialog, "optNode_1"));
    // Rows count from 0 and the setting from 1, so row 1 is stored as HouseSystem 2.
    ClickRow(Find<QListWidget>(dialog, "lstHouses"), 1); // Koch

    dialog.Tabs()->setCurrentIndex(8); // Dates
    auto* century = Find<QLineEdit>(dialog, "txtDefCentury_0");
    century->setFocus();
    century->selectAll();
    QTest::keyClicks(century, "1950");
    // The second box follows while the first is typed in, without Return: the span covers a
    // hundred years, so 1950 ends at 1950 + 99 = 2049.
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtDefCentury_1")->text(), "2049");

    dialog.Tabs()->setCurrentIndex(7); // Compliments
    // Ticking turns the compliments off, and the boxes for their texts go with them.
    Tick(Find<QCheckBox>(dialog, "chkCompliments"));
    EXPECT_FALSE(Find<QLineEdit>(dialog, "CompText_1")->isEnabled());

    dialog.Tabs()->setCurrentIndex(1); // Progs/Dirns: the user rate, typed
    auto* rate = Find<QComboBox>(dialog, "cmbUserProgRate");
    rate->lineEdit()->setFocus();
    rate->lineEdit()->selectAll();
    // Text that is no number is read as 0 once Return commits it, and the box shows that 0 instead
    // of the letters.
    QTest::keyClicks(rate->lineEdit(), "abc");
    QTest::keyClick(rate->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(rate->currentText(), "0");

    dialog.Tabs()->setCurrentIndex(5); // View Menu: TriWheel asks for 3-chart pages
    auto* pages = Find<QTreeWidget>(dialog, "lstViewMenu");
    // Top-level row 6 is the TriWheel, the same index as ViewMenu[6] checked after OK.
    pages->setCurrentItem(pages->topLevelItem(6));
    QTest::mouseClick(Find<QPushButton>(dialog, "cmdSelPage"), Qt::LeftButton);
    // The count is asserted because the next line reads the first entry.
    ASSERT_EQ(pageRequests.size(), 1u);
    EXPECT_EQ(pageRequests[0].first, 3);
    EXPECT_EQ(pages->topLevelItem(6)->text(1), "tri3.pag");

    dialog.Tabs()->setCurrentIndex(11); // Charts
    QTest::mouseClick(Find<QPushButton>(dialog, "btnEmailOptions"), Qt::LeftButton);
    EXPECT_EQ(emailOpened, 1);

    QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(ProgramSettings.TrueNode);
    EXPECT_EQ(ProgramSettings.HouseSystem, 2);
    EXPECT_EQ(ProgramSettings.DefCentury, 1950);
    // The default passed here is 0, so 1950 can only come from the file: OK saves the settings as
    // well as changing them in memory.
    EXPECT_EQ(ReadIniValue(kMainSection, "DefCentury", 0), 1950);
    EXPECT_FALSE(ProgramSettings.DoCompliments);
    EXPECT_EQ(ProgramSettings.UserProgRate, 0);
    EXPECT_EQ(ProgramSettings.ViewMenu[6], "/pages/tri3.pag");
    EXPECT_TRUE(messages->shown.empty());

    // A new chart now has the mean node and Koch cusps, as the library
    // computes them.
    SetSwissEphPath("/usr/share/libswe/ephe", CalcOptions());
    // The slot is borrowed for this scope, and it is asserted because the calculation writes
    // straight into it.
    TempChartSlot temp("test");
    ASSERT_TRUE(temp);
    CalculateNewChart(temp.slot(), temp.number());
    const CalcChartSlot& chart = temp.slot();
    // Noon UT on this date is Julian day 2451545.0, the same moment that CalculateNewChart uses.
    const double jd = swe_julday(2000, 1, 1, 12.0, SE_GREG_CAL);
    // The library numbers house cusps from 1 to 12 and leaves element 0 unused, hence 13 places.
    double node[6] = {0}, cusps[13] = {0}, ascmc[10] = {0};
    char error[AS_MAXCH] = {0};
    swe_calc_ut(jd, SE_MEAN_NODE, 0, node, error);
    // The library gets the chart's own RAMC, latitude and obliquity, so a difference in the cusps
    // can only come from the house division. K is its letter for Koch.
    swe_houses_armc(chart.RAMC, chart.LatitudeUsed, chart.Obliquity, 'K', cusps, ascmc);
    // The tolerance is one second of arc, far below the usual distance between the true and the
    // mean node.
    EXPECT_NEAR(chart.Longitude[ptNorthNode], node[0], 1.0 / 3600);
    // Cusps 1, 4, 7 and 10 are the angles, which Koch shares with other quadrant systems, and 5,
    // 6, 8 and 9 lie opposite the four compared here. Only these four can show that Koch was used.
    for (int h : {2, 3, 11, 12})
        EXPECT_NEAR(chart.Cusps[static_cast<size_t>(h)], cusps[h], 1e-5) << h;
}

// Each plain field row shows its model value when the dialog opens, and OK
// takes the state of its control back, whatever the tab it sits on.
TEST_F(PrefsDialogTest, EveryFieldRowShowsItsValueAndOkTakesItBack)
{
    PrefsDialog dialog(nullptr, services, choosers);
    dialog.Activate("");
    dialog.show();
    // This is a copy taken before the controls change, so the later loops can still compare with
    // the values the dialog opened with.
    PrefsModel shown = dialog.Model();
    std::vector<bool> flipped;
    for (const PrefsSwitchField& f : PrefsSwitchFields()) {
        auto* box = Find<QCheckBox>(dialog, f.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), f.field(shown)) << f.name;
        // The state is set directly because most of these boxes sit on tabs that are not in front.
        // setChecked emits toggled but not clicked.
        box->setChecked(!box->isChecked());
        flipped.push_back(box->isChecked());
    }
    std::vector<int> chosen;
    for (const PrefsChoiceField& f : PrefsChoiceFields()) {
        // The button numbered 0 serves only to reach its group, whose ids must match the values of
        // the model field.
        auto* first = Find<QRadioButton>(dialog, (std::string(f.base) + "_0").c_str());
        ASSERT_NE(first, nullptr);
        QButtonGroup* group = first->group();
        ASSERT_NE(group, nullptr) << f.base;
        EXPECT_EQ(group->checkedId(), f.field(shown)) << f.base;
        // The search takes the first enabled button that is not the checked one: with 0 checked it
        // is 1, with 1 checked it is 0. If no other button is enabled, the present choice stays.
        int other = group->checkedId();
        for (QAbstractButton* b : group->buttons()) {
            if (b->isEnabled() && group->id(b) != group->checkedId()) {
                other = group->id(b);
                break;
            }
        }
        group->button(other)->setChecked(true);
        chosen.push_back(other);
    }

    QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
    // The dialog is closed but still exists, so its model can be read for what OK took from the
    // controls.
    PrefsModel& taken = dialog.Model();
    // The index pairs each row with the state noted above, which works because both loops walk the
    // same table in the same order.
    size_t i = 0;
    for (const PrefsSwitchField& f : PrefsSwitchFields()) {
        EXPECT_EQ(f.field(taken), flipped[i]) << f.name;
        EXPECT_NE(f.field(taken), f.field(shown)) << f.name;
        ++i;
    }
    i = 0;
    for (const PrefsChoiceField& f : PrefsChoiceFields()) {
        // There is no check that the value differs from the opening one, since a group without a
        // second enabled button keeps its choice.
        EXPECT_EQ(f.field(taken), chosen[i]) << f.base;
        ++i;
    }
}

// The user's ayanamsa typed in the Zodiac tab: an SVP one degree higher
// moves the sidereal Sun by exactly that degree.
TEST_F(PrefsDialogTest, UserSVPMovesTheSiderealSun)
{
    SetSwissEphPath("/usr/share/libswe/ephe", CalcOptions());
    double sun[2] = {0, 0};
    // Each pass goes the whole way from typing to a calculated chart. The second dialog starts
    // from the settings the first one saved.
    for (int step = 0; step < 2; ++step) {
        PrefsDialog dialog(nullptr, services, choosers);
        dialog.Activate("2");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Tick(Find<QRadioButton>(dialog, "optZodType_1"));
        auto* list = Find<QComboBox>(dialog, "lstZodiac");
        list->setFocus();
        // End moves to the last entry of the list, the user's own zodiac, and that enables the box
        // for its value.
        QTest::keyClick(list, Qt::Key_End);
        ASSERT_TRUE(Find<QComboBox>(dialog, "cmbUserZodiac")->isEnabled());
        auto* svp = Find<QComboBox>(dialog, "cmbUserZodiac")->lineEdit();
        svp->setFocus();
        svp->selectAll();
        // The entries mean 5 and 6 degrees of Pisces, which are longitudes 335 and 336.
        QTest::keyClicks(svp, step == 0 ? "5Pi00" : "6Pi00");
        QTest::keyClick(svp, Qt::Key_Return);
        QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
        // Without the user's entry in force both charts could be computed from another ayanamsa,
        // so the test stops here if the choice did not arrive.
        ASSERT_EQ(ProgramSettings.Ayanamsa, 10);
        TempChartSlot temp("test");
        CalculateNewChart(temp.slot(), temp.number(), ProgramSettings.UserSVP);
        sun[step] = temp.slot().Longitude[ptSun];
    }
    // Adding 360 before fmod keeps the difference right across 0 Aries: from 359.5 to 0.5 the
    // plain difference is -359, which becomes 1.
    EXPECT_NEAR(std::fmod(sun[1] - sun[0] + 360, 360), 1.0, 1e-6);
}

// Cancelling drops the edits but not the place: the tab last shown is kept in PrefsLastTag,
// outside the settings.
TEST_F(PrefsDialogTest, EscapeCancelsAndCtrlTabWraps)
{
    const ProgramSettingsData before = ProgramSettings;
    PrefsDialog dialog(nullptr, services, choosers);
    // Tag 16 opens the last tab, so a single Ctrl+Tab has to wrap round to tab 0.
    dialog.Activate("16");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 16);
    QTest::keyClick(&dialog, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
    // The tag is kept as text and follows each change of tab, without waiting for the dialog to
    // close.
    EXPECT_EQ(PrefsLastTag, "0");
    QTest::keyClick(&dialog, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);

    Tick(Find<QRadioButton>(dialog, "optNode_1"));
    Tick(Find<QRadioButton>(dialog, "optZodType_2"));
    // Escape neither copies the model into ProgramSettings nor writes the file, which therefore
    // still does not exist.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ProgramSettings.TrueNode, before.TrueNode);
    EXPECT_EQ(ProgramSettings.Ayanamsa, before.Ayanamsa);
    EXPECT_FALSE(fs::exists(MainSettingsFile));

    // The next opening without a tag returns to the tab last shown, filled
    // from the settings again.
    PrefsDialog again(nullptr, services, choosers);
    again.Activate("");
    EXPECT_EQ(again.Tabs()->currentIndex(), 1);
    EXPECT_TRUE(Find<QRadioButton>(again, "optNode_0")->isChecked());
}

// Each typed number box hands its own number to the model and shows what
// the model kept of it.
TEST_F(PrefsDialogTest, EachNumberBoxReachesItsOwnField)
{
    PrefsDialog dialog(nullptr, services, choosers);
    dialog.Activate("");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Selecting everything first makes the keys replace the old text, and Return commits it so
    // that the model reads the box.
    auto type = [](QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    dialog.Tabs()->setCurrentIndex(1); // Progs/Dirns
    // The neighbouring value is remembered so that a box wired to the wrong field shows up as a
    // change in it.
    const std::string progRate = dialog.Model().progs.progRateText;
    // A rate of directions reads as an arc: 1.5 is 1°30'.
    type(Find<QComboBox>(dialog, "cmbUserDirRate")->lineEdit(), "1.5");
    EXPECT_EQ(dialog.Model().progs.dirRateText, "1°30'");
    EXPECT_EQ(dialog.Model().progs.progRateText, progRate);
    EXPECT_EQ(Find<QComboBox>(dialog, "cmbUserDirRate")->currentText(), "1°30'");

    dialog.Tabs()->setCurrentIndex(14); // Stations
    // The speed box is enabled only by its own option, and a disabled box would take no keys.
    Tick(Find<QRadioButton>(dialog, "optStations_2"));
    const std::string degs = dialog.Model().stations.degsText;
    auto* speed = Find<QLineEdit>(dialog, "txtStationSpeed");
    ASSERT_TRUE(speed->isEnabled());
    type(speed, "0.25");
    EXPECT_EQ(dialog.Model().stations.degsText, degs);
    EXPECT_EQ(speed->text().toStdString(), dialog.Model().stations.speedText);
    // A speed reads as a signed arc a day: 0.25 is +00°15'.
    EXPECT_EQ(dialog.Model().stations.speedText, "+00°15'");
}

// The buttons and option groups whose click is one command: each row names
// a control the dialog makes, and a click shows what the command changed.
TEST_F(PrefsDialogTest, CommandRowsReachTheirControlsAndShowTheirEffect)
{
    PrefsDialog dialog(nullptr, services, choosers);
    dialog.Activate("");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The tables name controls by text, so a misspelt or renamed control is found here by looking
    // up every row.
    for (const PrefsButtonCommand& c : PrefsButtonCommands())
        EXPECT_NE(dialog.findChild<QPushButton*>(c.name), nullptr) << c.name;
    for (const PrefsChoiceCommand& c : PrefsChoiceCommands()) {
        auto* first = dialog.findChild<QRadioButton*>(QString("%1_0").arg(c.base));
        ASSERT_NE(first, nullptr) << c.base;
        EXPECT_NE(first->group(), nullptr) << c.base;
    }

    dialog.Tabs()->setCurrentIndex(4); // Points: down, up and reset move the rows shown
    auto* points = Find<QListWidget>(dialog, "lstPoints");
    // At least three rows are needed, because the first point is moved down twice.
    ASSERT_GT(points->count(), 2);
    const QString first = points->item(0)->text();
    const QString second = points->item(1)->text();
    // With rows A, B, C, one click down gives B, A, C and the next B, C, A. One click up returns
    // to B, A, C, and the reset restores A, B, C. The selection travels with the moved point, so
    // the later clicks need no new selection.
    ClickRow(points, 0);
    QTest::mouseClick(Find<QPushButton>(dialog, "btnPoints_1"), Qt::LeftButton);
    EXPECT_EQ(points->item(0)->text(), second);
    EXPECT_EQ(points->item(1)->text(), first);
    EXPECT_EQ(points->currentRow(), 1);
    QTest::mouseClick(Find<QPushButton>(dialog, "btnPoints_1"), Qt::LeftButton);
    EXPECT_EQ(points->item(2)->text(), first);
    QTest::mouseClick(Find<QPushButton>(dialog, "btnPoints_0"), Qt::LeftButton);
    EXPECT_EQ(points->item(1)->text(), first);
    QTest::mouseClick(Find<QPushButton>(dialog, "btnPointsReset"), Qt::LeftButton);
    EXPECT_EQ(points->item(0)->text(), first);
    EXPECT_EQ(points->item(1)->text(), second);

    dialog.Tabs()->setCurrentIndex(5); // View Menu: reset drops the page chosen
    auto* pages = Find<QTreeWidget>(dialog, "lstViewMenu");
    // The page is read before the choice, as the reset must bring back exactly this text.
    const QString page = pages->topLevelItem(6)->text(1);
    pages->setCurrentItem(pages->topLevelItem(6));
    QTest::mouseClick(Find<QPushButton>(dialog, "cmdSelPage"), Qt::LeftButton);
    ASSERT_EQ(pages->topLevelItem(6)->text(1), "tri3.pag");
    QTest::mouseClick(Find<QPushButton>(dialog, "btnResetView"), Qt::LeftButton);
    EXPECT_EQ(pages->topLevelItem(6)->text(1), page);

    dialog.Tabs()->setCurrentIndex(8); // Dates: the years follow the calendar option
    Tick(Find<QRadioButton>(dialog, "optCalendar_0"));
    EXPECT_FALSE(Find<QLineEdit>(dialog, "txtYear_0")->isEnabled());
    Tick(Find<QRadioButton>(dialog, "optCalendar_1"));
    EXPECT_TRUE(Find<QLineEdit>(dialog, "txtYear_0")->isEnabled());

    dialog.Tabs()->setCurrentIndex(14); // Stations: the option enables its own box
    Tick(Find<QRadioButton>(dialog, "optStations_3"));
    EXPECT_TRUE(Find<QSpinBox>(dialog, "UDStationSpeedRatio")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(dialog, "txtStationDegs")->isEnabled());
}

// A German desktop: the user rate shows and takes the decimal comma, a
// station arc typed as a decimal reads as degrees, and the settings file
// keeps the point whatever the desktop writes.
TEST_F(PrefsDialogTest, AGermanDesktopTypesRatesAndArcsWithCommas)
{
    // The locale is set before the dialog is made, because the dialog writes its numbers into the
    // boxes as it opens. It stays in force until the end of the test, so saving on OK also runs
    // under the German format.
    const test::ScopedNumberLocale scoped(test::GermanNumbers());
    PrefsDialog dialog(nullptr, services, choosers);
    dialog.Activate("");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    dialog.Tabs()->setCurrentIndex(1); // Progs/Dirns
    auto* rate = Find<QComboBox>(dialog, "cmbUserProgRate");
    EXPECT_EQ(rate->currentText(), "0,002737909");
    rate->lineEdit()->setFocus();
    rate->lineEdit()->selectAll();
    QTest::keyClicks(rate->lineEdit(), "1,25");
    QTest::keyClick(rate->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(rate->currentText(), "1,25");
    test::KeepRender(dialog.grab().toImage(), "prefs_progs_german.png");

    dialog.Tabs()->setCurrentIndex(14); // Stations
    Tick(Find<QRadioButton>(dialog, "optStations_1"));
    auto* arc = Find<QLineEdit>(dialog, "txtStationDegs");
    ASSERT_TRUE(arc->isEnabled());
    arc->setFocus();
    arc->selectAll();
    QTest::keyClicks(arc, "0,5");
    QTest::keyClick(arc, Qt::Key_Return);
    // The image has twice the dialog's width and height, and a pixel ratio of 2 makes the dialog
    // paint at its normal layout size: 700 by 500 is drawn into 1400 by 1000 pixels. The ratio has
    // to be set before rendering.
    QImage doubled(dialog.size() * 2, QImage::Format_ARGB32);
    doubled.setDevicePixelRatio(2);
    dialog.render(&doubled);
    test::KeepRender(doubled, "prefs_stations_german@2.png");

    QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Each message is reported with its title and text, which says more on a failure than a check
    // for an empty list.
    for (const auto& shown : messages->shown)
        ADD_FAILURE() << shown.title << ": " << shown.text;
    // 1.25 has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ(ProgramSettings.UserProgRate, 1.25);
    EXPECT_NEAR(ProgramSettings.StationAngleOrbDegs, 0.5, 1e-6);
    // The value is read as text, since a number read back would not show whether the file holds a
    // point or a comma.
    EXPECT_EQ(ReadIniString("Progressions", "UserRate1"), "1.25");
}

} // namespace
} // namespace zn
