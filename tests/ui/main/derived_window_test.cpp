#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/values/angle_text.h"
#include "started_program.h"
#include "support/case_names.h"
#include "ui/entry/subsid_entry_dialog.h"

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

} // namespace
} // namespace zn
