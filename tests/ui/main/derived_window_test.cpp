// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/return_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "core/messages/text_input.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "started_program.h"
#include "support/case_names.h"
#include "ui/common/user_input.h"
#include "ui/database/new_chart.h"
#include "ui/database/unsaved_charts_model.h"
#include "ui/entry/event_entry_dialog.h"
#include "ui/entry/subsid_entry_dialog.h"
#include "ui/shell/qt_text_input.h"

// The derived-chart window (Chart > Tran/Prog/Dirn, Return, ...) as the
// main window opens it, over charts made as new charts are.

namespace zn {
namespace {

constexpr test::Birth kParis{"Jeanne Martin", "Paris", "France", 1961,    3, 12, 20, 30,
                             -1.0f,           "CET",   48.8567f, -2.3522f};
constexpr test::Birth kSydney{"Tom Reid", "Sydney", "NSW",  1975,   7,         4,
                              9,          15,       -10.0f, "AEST", -33.8678f, -151.2073f};

class DerivedWindowTest : public test::StartedProgramTest {
  protected:
    SubsidEntryDialog& Open(const char* command)
    {
        EXPECT_TRUE(Main().RunCommand(command)) << command;
        auto* window = static_cast<SubsidEntryDialog*>(Main().SubsidEntry);
        QApplication::processEvents();
        return *window;
    }
    static QLineEdit* Field(SubsidEntryDialog& window, const char* name)
    {
        return window.findChild<QLineEdit*>(name);
    }
    static void ClickRow(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        QApplication::processEvents();
    }
    static void Click(SubsidEntryDialog& window, const char* name)
    {
        auto* button = window.findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
        QApplication::processEvents();
    }
};

// "Now" gives the present moment as a clock at the event place shows it,
// whatever zone the computer keeps.
struct NowCase {
    const char* name;
    const char* computerZone;
    test::Birth chart;
    int hour; // the expected clock hour at the chart's place
};

void PrintTo(const NowCase& c, std::ostream* out)
{
    *out << c.name;
}

class DerivedNowTest : public DerivedWindowTest, public ::testing::WithParamInterface<NowCase> {};

TEST_P(DerivedNowTest, NowIsThePresentMomentInTheEventZone)
{
    const NowCase& c = GetParam();
    // 15 January 2026, noon on the computer's clock.
    Computer(c.computerZone, LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(c.chart);
    SubsidEntryDialog& window = Open("ChartProgressed");
    ClickRow(window.ChartList, 0);
    Click(window, "OptionNatal");
    ASSERT_EQ(Field(window, "TimezoneEntry")->text().toStdString(),
              std::string(c.chart.zoneAbbreviation) +
                  (c.chart.zoneHours == -1 ? " -1:00" : " -10:00"));
    // Already on opening, and again on the button.
    for (int press = 0; press < 2; ++press) {
        EXPECT_EQ(Field(window, "ChartTime")->text().toStdString(), FormatTimeText(c.hour, 0, 0))
            << "press " << press;
        EXPECT_EQ(Field(window, "ChartDate")->text().toStdString(), FormatDateText(15, 1, 2026))
            << "press " << press;
        Click(window, "NowButton");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedNowTest,
    ::testing::Values(NowCase{"ParisChartOnAUniversalTimeComputer", "UTC", kParis, 13},
                      NowCase{"SydneyChartOnAParisComputer", "Europe/Paris", kSydney, 21}),
    [](const auto& info) { return std::string(info.param.name); });

// Events... opens the life events of the chosen base chart, as the chart
// entry window's button does.
TEST_F(DerivedWindowTest, EventsOpensTheLifeEventsOfTheChosenChart)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(kParis);
    SubsidEntryDialog& window = Open("ChartProgressed");
    ClickRow(window.ChartList, 0);
    QString opened;
    QTimer::singleShot(0, [&opened] {
        auto* editor = dynamic_cast<EventEntryDialog*>(QApplication::activeModalWidget());
        if (editor == nullptr)
            return;
        opened = editor->windowTitle();
        editor->reject();
    });
    Click(window, "btnEvents");
    EXPECT_TRUE(opened.contains("Jeanne Martin")) << opened.toStdString();
}

// The windows that start relocated take the default place, not the place an
// earlier window left in the fields.
TEST_F(DerivedWindowTest, RelocatedWindowsStartAtTheDefaultPlace)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(kParis);
    for (const char* command : {"ChartReturn", "ChartCombine", "ChartHarmonic", "ChartLocality"}) {
        SCOPED_TRACE(command);
        SubsidEntryDialog& transits = Open("ChartProgressed");
        ClickRow(transits.ChartList, 0);
        Click(transits, "OptionNatal");
        ASSERT_EQ(Field(transits, "Placename")->text(), "Paris");
        SubsidEntryDialog& window = Open(command);
        EXPECT_TRUE(window.OptionReloc->isChecked());
        EXPECT_EQ(Field(window, "Placename")->text().toStdString(),
                  TrimBlanks(ProgramSettings.Place));
        EXPECT_EQ(Field(window, "Latitude")->text().toStdString(),
                  LatitudeText(ProgramSettings.DefaultLatitude));
    }
}

// The arrow keys in the base chart list bring that chart's details, as a
// click does.
TEST_F(DerivedWindowTest, ArrowKeysInTheBaseChartListShowThatChart)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(kParis);
    AddBirthChart(kSydney);
    SubsidEntryDialog& window = Open("ChartProgressed");
    ClickRow(window.ChartList, 0);
    EXPECT_TRUE(window.Summary->text().contains("Jeanne Martin"));
    window.ChartList->setFocus();
    QTest::keyClick(window.ChartList, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(window.ChartList->currentRow(), 1);
    EXPECT_TRUE(window.Summary->text().contains("Tom Reid"))
        << window.Summary->text().toStdString();
}

// A return of another point than the Sun is named by its point in the base
// chart details, as the chart list names it.
TEST_F(DerivedWindowTest, BaseChartDetailsNameTheReturnsPoint)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    const int base = AddBirthChart(kParis);
    // What the return window asks of the engine for the next Mercury return.
    SubsidiaryRequestRecord request;
    request.ChartClass = ChartClassReturn;
    request.ChartType = kReturnOfPoint;
    request.Details = ChartSlot(base).Chart.Details;
    request.Details.DateTime.year = 2025;
    request.ParamA = ptMercury;
    request.ParamC = 1;
    request.Occurrence = OccurrenceNext;
    request.TargetPosition = ReturnToBasePosition;
    request.NumberOfReturns = 1;
    const int made = CalcSubsidiaryChartAsNew(base, request, DerivedChartOptions(CalcOptions()));
    ASSERT_GE(made, 1);
    ASSERT_EQ(ChartSlot(made).Chart.TypeParam1, ptMercury);

    SubsidEntryDialog& window = Open("ChartProgressed");
    ASSERT_EQ(window.ChartList->count(), 2);
    ClickRow(window.ChartList, 1);
    EXPECT_TRUE(window.Summary->text().contains("Mercury Return"))
        << window.Summary->text().toStdString();
    EXPECT_FALSE(window.Summary->text().contains("Vernal"));
}

// The Vedic window's greyed base chart details are the base chart's own.
TEST_F(DerivedWindowTest, VedicWindowShowsTheBaseChartsMoment)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(kParis);
    SubsidEntryDialog& window = Open("ChartVedic");
    ClickRow(window.ChartList, 0);
    EXPECT_EQ(Field(window, "ChartDate")->text().toStdString(), FormatDateText(12, 3, 1961));
    EXPECT_EQ(Field(window, "ChartTime")->text().toStdString(), FormatTimeText(20, 30, 0));
    EXPECT_EQ(Field(window, "Placename")->text(), "Paris");
    EXPECT_FALSE(Field(window, "ChartDate")->isEnabled());
}

// A user direction rate typed in degrees and minutes is that many degrees a
// year, as a decimal rate is.
TEST_F(DerivedWindowTest, UserDirectionRateTakesDegreesAndMinutes)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(kParis);
    struct Case {
        const char* typed;
        double degrees;
    };
    for (const Case& c : {Case{"0.9856", 0.9856}, Case{"0\u00b059'08\"", 59 / 60.0 + 8 / 3600.0},
                          Case{"1\u00b000'", 1.0}}) {
        SCOPED_TRACE(c.typed);
        SubsidEntryDialog& window = Open("ChartProgressed");
        const int row = static_cast<int>(
            window.MethodList->findItems("User Rate Directed", Qt::MatchExactly).isEmpty()
                ? -1
                : window.MethodList->row(
                      window.MethodList->findItems("User Rate Directed", Qt::MatchExactly)[0]));
        ASSERT_GE(row, 0);
        ClickRow(window.MethodList, row);
        if (!window.ChartList->item(0)->isSelected())
            ClickRow(window.ChartList, 0);
        ASSERT_TRUE(window.OKButton->isEnabled());
        ScopedRecordingTextInput input;
        input->Confirm(c.typed);
        Click(window, "OKButton");
        EXPECT_EQ(input->asked.size(), 1u);
        EXPECT_NEAR(ProgramSettings.UserDirRate, c.degrees, 1e-6) << "kept in single precision";
    }
}

// The user direction rate is asked in the value box the program installs,
// as signed degrees with the rates used before: the second time the box
// offers the first rate, and the rate is kept in the settings.
TEST_F(DerivedWindowTest, DirectionRateBoxOffersTheRatesUsedBefore)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(kParis);
    InstallTextInput(std::make_shared<QtTextInput>());
    std::vector<QStringList> offered;
    for (const char* typed : {"1\u00b030'", "0\u00b059'08\""}) {
        SCOPED_TRACE(typed);
        SubsidEntryDialog& window = Open("ChartProgressed");
        const QList<QListWidgetItem*> rows =
            window.MethodList->findItems("User Rate Directed", Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        ClickRow(window.MethodList, window.MethodList->row(rows[0]));
        if (!window.ChartList->item(0)->isSelected())
            ClickRow(window.ChartList, 0);
        QTimer::singleShot(0, [&offered, typed] {
            auto* input = dynamic_cast<UserInput*>(QApplication::activeModalWidget());
            if (!input) {
                ADD_FAILURE() << "no value box";
                return;
            }
            QStringList items;
            for (int i = 0; i < input->cmbUserText->count(); ++i)
                items << input->cmbUserText->itemText(i);
            offered.push_back(items);
            input->cmbUserText->setEditText(QString::fromUtf8(typed));
            input->OKButton->click();
        });
        Click(window, "OKButton");
    }
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_FALSE(offered[1].isEmpty());
    EXPECT_EQ(offered[1].value(0), QString::fromUtf8("1\u00b030'"))
        << offered[1].join('|').toStdString();
    EXPECT_NEAR(ProgramSettings.UserDirRate, 59 / 60.0 + 8 / 3600.0, 1e-6);
    const std::vector<double> recent = LoadRecentDirRates();
    ASSERT_GE(recent.size(), 2u);
    EXPECT_NEAR(recent[0], 59 / 60.0 + 8 / 3600.0, 1e-6);
    EXPECT_NEAR(recent[1], 1.5, 1e-6);
}

// The base chart's moment a Vedic or locality window shows is no start for
// the next window: a return search starts today.
TEST_F(DerivedWindowTest, ReturnSearchStartsTodayAfterABaseChartsMoment)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(kParis);
    SubsidEntryDialog& vedic = Open("ChartVedic");
    ClickRow(vedic.ChartList, 0);
    ASSERT_EQ(Field(vedic, "ChartDate")->text().toStdString(), FormatDateText(12, 3, 1961));
    SubsidEntryDialog& returns = Open("ChartReturn");
    EXPECT_EQ(Field(returns, "ChartDate")->text().toStdString(), FormatDateText(15, 1, 2026));
}

// Transits and progressions made in the window are named in the Unsaved
// Charts list as in the main chart list.
TEST_F(DerivedWindowTest, UnsavedChartsNameTheDerivedCharts)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(kParis);
    for (const char* method : {"Transits", "Secondary Progressed"}) {
        SubsidEntryDialog& window = Open("ChartProgressed");
        const QList<QListWidgetItem*> rows = window.MethodList->findItems(method, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << method;
        ClickRow(window.MethodList, window.MethodList->row(rows[0]));
        if (!window.ChartList->item(0)->isSelected())
            ClickRow(window.ChartList, 0);
        Click(window, "OKButton");
    }
    ASSERT_EQ(ChartListCount, 3);
    UnsavedChartsModel unsaved;
    unsaved.Load();
    ASSERT_GE(unsaved.Rows.size(), 2u) << "the two derived charts at least";
    for (std::size_t row = 0; row < unsaved.Rows.size(); ++row) {
        const int slot = ChartSlotOfId(unsaved.Rows[row].ChartId);
        EXPECT_FALSE(unsaved.Rows[row].Name.empty()) << row;
        EXPECT_EQ(unsaved.Rows[row].Name, ChartListColumnText(1, slot)) << row;
    }
}

// A composite is named alike in the main window's list and in the chart
// lists of the windows that take it as a base chart: by both its charts.
TEST_F(DerivedWindowTest, ACompositeHasOneNameInEveryList)
{
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(kParis);
    AddBirthChart(kSydney);
    SubsidEntryDialog& window = Open("ChartCombine");
    ClickRow(window.MethodList, 0);
    for (int row : {0, 1})
        if (!window.ChartList->item(row)->isSelected())
            ClickRow(window.ChartList, row);
    ASSERT_TRUE(window.OKButton->isEnabled());
    Click(window, "OKButton");
    ASSERT_EQ(ChartListCount, 3);
    const int composite = ChartSlotOfId(ChartListIds[3]);
    ASSERT_EQ(ChartSlot(composite).Chart.ChartClass, ChartClassCombined);

    const QString name = "Martin/Reid";
    QTreeWidgetItem* mainRow = Main().lvCharts->topLevelItem(2);
    ASSERT_NE(mainRow, nullptr);
    bool mainNamesIt = false;
    for (int column = 0; column < mainRow->columnCount(); ++column)
        mainNamesIt = mainNamesIt || mainRow->text(column) == name;
    EXPECT_TRUE(mainNamesIt) << mainRow->text(0).toStdString() << " | "
                             << mainRow->text(1).toStdString();
    for (const char* command : {"ChartProgressed", "DynTransits", "ChartBiWheel"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(Main().RunCommand(command));
        QApplication::processEvents();
    }
    for (ChartListForm* form : {Main().SubsidEntry, Main().DynamicEntry, Main().MultiWheel}) {
        ASSERT_NE(form, nullptr);
        auto* list = form->findChild<QListWidget*>("ChartList");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        EXPECT_TRUE(list->item(2)->text().endsWith(" " + name))
            << form->objectName().toStdString() << ": " << list->item(2)->text().toStdString();
        form->close();
    }
}

// A derived chart that stands at its base chart's moment shows that moment
// as the clock read it: Delta T (29 s in 1950) belongs to the calculation,
// never to the time a user reads.
class BaseMomentTest : public DerivedWindowTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(BaseMomentTest, KeepsTheBaseChartsClockTime)
{
    constexpr test::Birth kParis1950{
        "Test Paris 1950", "Paris", "France", 1950, 3, 21, 14, 30, -1.0f, "CET",
        48.8567f,          -2.3522f};
    Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
    ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
    AddBirthChart(kParis1950);
    SubsidEntryDialog& window = Open(GetParam());
    ClickRow(window.ChartList, 0);
    EXPECT_EQ(Field(window, "ChartTime")->text().toStdString(), FormatTimeText(14, 30, 0));
}

INSTANTIATE_TEST_SUITE_P(Windows, BaseMomentTest, ::testing::Values("ChartLocality", "ChartVedic"));

} // namespace
} // namespace zn
