// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/radix_chart.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/messages/text_input.h"
#include "core/settings/calc_settings.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "data/clients/appointment_list.h"
#include "data/clients/client_list.h"
#include "started_program.h"
#include "ui/clients/appointments_manager_model.h"
#include "ui/clients/appointments_manager_window.h"
#include "ui/clients/client_details_window.h"
#include "ui/common/user_input.h"
#include "ui/main/retained_chart_commands.h"
#include "ui/prefs/colour_scheme_model.h"
#include "ui/prefs/prefs_dialog.h"
#include "ui/shell/qt_text_input.h"

// What the user chose stays chosen: in the panels at once, and after the
// program is closed and started again.

namespace zn {
namespace {

class KeptChoicesTest : public test::StartedProgramTest {
  protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
        ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    }
};

// An aspect set chosen in the file manager for each of the four aspect-set
// types is the one in use after a restart.
TEST_F(KeptChoicesTest, AspectSetsChosenInTheFileManagerSurviveARestart)
{
    const std::string folder = FolderPaths[fpAspects];
    for (const char* copy : {"mine", "mystars", "myparts", "myasteroids"})
        std::filesystem::copy_file(folder + "standard.asp", folder + copy + ".asp");
    ApplyFileSelection(fkAspectSet, 0, ".asp", "mine");
    ApplyFileSelection(fkAspectSet, 1, ".asp", "mystars");
    ApplyFileSelection(fkAspectSet, 2, ".asp", "myparts");
    ApplyFileSelection(fkAspectSet, 3, ".asp", "myasteroids");
    ASSERT_EQ(TheAspectManager.BaseAspectFile(), "mine");

    ASSERT_EQ(Restart(), StartupOutcome::Running);
    EXPECT_EQ(TheAspectManager.BaseAspectFile(), "mine");
    EXPECT_EQ(TheAspectManager.StarFile(), "mystars");
    EXPECT_EQ(TheAspectManager.PartFile(), "myparts");
    EXPECT_EQ(TheAspectManager.AsteroidFile(), "myasteroids");
}

// A screen scheme edited in the colour scheme window and not saved under a
// name is kept, unnamed, with its colours.
TEST_F(KeptChoicesTest, EditedUnnamedScreenSchemeSurvivesARestart)
{
    ColourSchemeModel schemes;
    schemes.Form_Load();
    schemes.optDevice_Click(0);
    schemes.SetBackColour(0x203040);
    schemes.btnOK_Click();
    ASSERT_TRUE(ProgramSettings.ColSchemeScreen.empty());
    ASSERT_EQ(ProgramSettings.BackColor, 0x203040);

    ASSERT_EQ(Restart(), StartupOutcome::Running);
    EXPECT_EQ(ProgramSettings.ColSchemeScreen, "");
    EXPECT_EQ(ProgramSettings.BackColor, 0x203040);
}

// After a points file is chosen the panel counts the points it selects:
// the records whose flag (bytes 20-21 of each 22-byte record) is -1.
TEST_F(KeptChoicesTest, ChosenPointsFileIsCountedInThePanel)
{
    const std::string path = FolderPaths[fpPointsColors] + "plan&ch.pts";
    const std::string bytes = test::ReadFileBytes(path);
    int selected = 0;
    for (std::size_t at = 20; at + 2 <= bytes.size() && at / kPointFileRecordSize < kFixedPoints;
         at += kPointFileRecordSize)
        if (bytes[at] == '\xFF' && bytes[at + 1] == '\xFF')
            ++selected;
    ASSERT_GT(selected, 1);

    ApplyFileSelection(fkPoints, 0, ".pts", "plan&ch");
    EXPECT_EQ(DisplayedPoints.count[1], selected);
    EXPECT_EQ(Main().CurrentSettingsCells()[0].value,
              "plan&ch  (" + std::to_string(selected) + " Points)");
}

// A zodiac chosen in Preferences shows in the Current Settings panel as the
// dialog closes, before any chart is cast: the panel is painted again and
// paints the new zodiac.
TEST_F(KeptChoicesTest, ZodiacChosenInPreferencesShowsInThePanelAtOnce)
{
    MainMenu& main = Main();
    main.resize(900, 600);
    main.show();
    QApplication::processEvents();
    auto* panel = main.findChild<QWidget*>("Info");
    ASSERT_NE(panel, nullptr);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    panel->installEventFilter(&counter);
    PrefsDialogShown = [](PrefsDialog& dialog) {
        dialog.findChild<QAbstractButton*>("optZodType_1")->click();
        dialog.findChild<QPushButton*>("cmdOk")->click();
    };
    ASSERT_TRUE(main.RunCommand("mnuPrefs"));
    PrefsDialogShown = {};
    ASSERT_NE(ProgramSettings.Ayanamsa, 1) << "a sidereal zodiac";
    const std::string zodiac = ZodiacNames[static_cast<std::size_t>(ProgramSettings.Ayanamsa)];
    EXPECT_EQ(main.CurrentSettingsCells()[7].value, zodiac);
    counter.paints = 0;
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0) << "the panel is painted again";
}

// A new appointment half typed in the Appointment Manager moves to the day
// the user clicks on the calendar: nothing is asked and nothing is lost.
TEST_F(KeptChoicesTest, HalfTypedAppointmentMovesToTheClickedDay)
{
    AppointmentsManagerModel manager;
    manager.Load();
    manager.New_Click();
    manager.Notes = "First session";
    manager.TimeText = "10:30";
    manager.DetailEdited();
    messages->Clear();
    const CalendarDate nextWeek{2026, 1, 22};
    EXPECT_TRUE(manager.SetCalendar(nextWeek));
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(manager.Notes, "First session");
    EXPECT_EQ(manager.TimeText, "10:30");
    EXPECT_EQ(manager.PickerDate, nextWeek);
    EXPECT_TRUE(manager.Editing);
}

// The client given to a new booking from the client's details window joins
// the booking being typed: its day, time and notes stay, and it is saved on
// that day.
TEST_F(KeptChoicesTest, ClientGivenFromItsDetailsKeepsTheBookingBeingTyped)
{
    ClientRecord anna = Clients().NewClient();
    anna->Firstname = "Anna";
    anna->Lastname = "Berg";
    anna->SetCreatedTime("");
    anna->SetModifiedTime("");
    ASSERT_TRUE(Main().RunCommand("mnuAppointments"));
    QApplication::processEvents();
    frmAppointmentsManager& manager = AppointmentsManagerWindow();
    ASSERT_TRUE(manager.isVisible());
    manager.btnNew->click();
    manager.MonthView1->setSelectedDate(QDate(2026, 1, 22));
    QApplication::processEvents();
    manager.appDatePicker->setDate(QDate(2026, 2, 3));
    QTest::keyClicks(manager.txbAppointmentTime, "10:30");
    QTest::keyClicks(manager.rtbAppNotes, "First session");
    messages->Clear();

    frmClientDetails& details = ClientDetailsWindow();
    details.show();
    details.LoadClientData(anna->ID, false, true);
    details.btnNewAppt->click();
    QApplication::processEvents();
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    EXPECT_EQ(manager.lblClient->text(), "Anna Berg");
    EXPECT_EQ(manager.appDatePicker->date(), QDate(2026, 2, 3));
    EXPECT_EQ(manager.txbAppointmentTime->text(), "10:30");
    EXPECT_EQ(manager.rtbAppNotes->toPlainText(), "First session");

    messages->Answer(msg::Yes);
    manager.btnSave->click();
    QApplication::processEvents();
    ASSERT_EQ(AppointmentList().Count(), 1);
    const AppointmentRef saved = AppointmentList().Appointment(1);
    EXPECT_EQ(saved->ClientID, anna->ID);
    EXPECT_TRUE(saved->ADate()->Matches(2026, 2, 3, 10, 30, -1));
    EXPECT_EQ(saved->Notes, "First session");
}

// The chart database's search box offers the texts searched before, and a
// search adds its text to them.
TEST_F(KeptChoicesTest, ChartSearchesOfferTheTextsSearchedBefore)
{
    // The value input box the program's main() installs with its other
    // application services.
    InstallTextInput(std::make_shared<QtTextInput>());
    ASSERT_TRUE(Main().RunCommand("ChartOpen"));
    QApplication::processEvents();
    QWidget* database = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QPushButton*>("SearchButton"))
            database = w;
    ASSERT_NE(database, nullptr);
    std::vector<QStringList> offered;
    for (const char* typed : {"Martin", "Reid"}) {
        QTimer::singleShot(0, [&offered, typed] {
            auto* input = dynamic_cast<UserInput*>(QApplication::activeModalWidget());
            if (!input) {
                ADD_FAILURE() << (QApplication::activeModalWidget()
                                      ? QApplication::activeModalWidget()->metaObject()->className()
                                      : "no modal window");
                return;
            }
            QStringList items;
            for (int i = 0; i < input->cmbUserText->count(); ++i)
                items << input->cmbUserText->itemText(i);
            offered.push_back(items);
            input->cmbUserText->setEditText(typed);
            input->OKButton->click();
        });
        database->findChild<QPushButton*>("SearchButton")->click();
        QApplication::processEvents();
    }
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_FALSE(offered[0].contains("Martin"));
    EXPECT_TRUE(offered[1].contains("Martin")) << offered[1].join('|').toStdString();
    database->close();
}

} // namespace
} // namespace zn

namespace zn {
namespace {

const test::Birth kBirth = {"Ann Lee", "Zurich", "Switzerland", 1990,     7,       15, 14,
                            30,        -2,       "CEST",        47.3769f, -8.5417f};

// A retained chart is listed again at the next start and is the current
// chart, its wheel in the main window's preview.
TEST_F(KeptChoicesTest, RetainedChartIsCurrentAfterARestart)
{
    AddBirthChart(kBirth);
    Main().SelectChartRow(Main().GetChartCount());
    RetainSelectedCharts(*Main().lvCharts, true);

    ASSERT_EQ(Restart(), StartupOutcome::Running);
    ASSERT_EQ(Main().GetChartCount(), 1);
    EXPECT_TRUE(Main().CurrentPreview().hasChart);
    EXPECT_EQ(Main().CurrentPreview().name, "Ann Lee");
}

// A chart calculated and never saved nor retained, the program stopped by
// a signal: the next start offers it back, and on Yes it is listed again and
// is the current chart.
TEST_F(KeptChoicesTest, UnsavedChartOfAStoppedRunIsOfferedBack)
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = kBirth.name;
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = 15;
    r.Details.Latitude = kBirth.latitude;
    r.Details.Longitude = kBirth.longitude;
    const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 0, CalcOptions());
    ChartSlot(slot).Saved = 0; // typed in, as the entry window leaves it
    KeepNewChart(slot, 0, false);
    Main().Unload(false);
    messages->Answer(msg::Yes);

    ASSERT_EQ(Restart(), StartupOutcome::Running);
    ASSERT_EQ(Main().GetChartCount(), 1);
    EXPECT_TRUE(Main().CurrentPreview().hasChart);
    EXPECT_EQ(Main().CurrentPreview().name, "Ann Lee");
}

} // namespace
} // namespace zn
