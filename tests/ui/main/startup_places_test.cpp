// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "data/places/atlas_file.h"
#include "data/places/place_lists.h"
#include "data/places/place_lookup.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/profile.h"
#include "started_program.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/place_settings.h"
#include "ui/entry/chart_entry_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/startup.h"
#include "ui/places/place_db_dialog.h"
#include "ui/places/tabbed_list.h"
#include "ui/prefs/prefs_dialog.h"

namespace zn {
namespace {

// The computer at Adelaide, 27 December 2026 at noon, when South Australia
// keeps daylight time (ACDT, 10:30 east).
class StartupPlacesTest : public test::StartedProgramTest {
  protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        Computer("Australia/Adelaide", LocalTime{2026, 12, 27, 12, 0, 0});
    }
    // Preferences opened from the menu; `act` presses the dialog's buttons.
    void OpenPreferences(const std::function<void(PrefsDialog&)>& act)
    {
        bool shown = false;
        PrefsDialogShown = [&](PrefsDialog& dialog) {
            shown = true;
            act(dialog);
        };
        ASSERT_TRUE(startup->Main()->RunCommand("mnuPrefs"));
        PrefsDialogShown = {};
        EXPECT_TRUE(shown);
    }
    bool AtlasFinds(const std::string& place, const std::string& country)
    {
        PlaceEntry entry;
        return FindPlace(place, country, CurrentDateTimeRecord(), entry, PlaceLookupOptionsNow());
    }
};

// Opening the preferences must not switch the shipped atlas off: its option
// is offered and chosen, and neither Cancel nor OK loses its places.
TEST_F(StartupPlacesTest, PreferencesKeepTheShippedAtlas)
{
    ASSERT_EQ(Start(), StartupOutcome::Running);
    ASSERT_TRUE(ProgramSettings.ACSAtlas);
    ASSERT_TRUE(AtlasFinds("Voiron", "France"));

    for (const char* button : {"cmdCancel", "cmdOk"}) {
        OpenPreferences([&](PrefsDialog& dialog) {
            auto* builtIn = dialog.findChild<QAbstractButton*>("optAtlas_1");
            ASSERT_NE(builtIn, nullptr);
            EXPECT_TRUE(builtIn->isEnabled());
            EXPECT_TRUE(builtIn->isChecked());
            dialog.findChild<QPushButton*>(button)->click();
        });
        EXPECT_TRUE(ProgramSettings.ACSAtlas) << button;
        EXPECT_TRUE(AtlasFinds("Voiron", "France")) << button;
    }
}

// Choosing the program's own place files and then Cancel leaves the atlas
// in use; the same choice with OK takes it.
TEST_F(StartupPlacesTest, AtlasChoiceTakesEffectOnlyWithOk)
{
    ASSERT_EQ(Start(), StartupOutcome::Running);
    for (const char* button : {"cmdCancel", "cmdOk"}) {
        OpenPreferences([&](PrefsDialog& dialog) {
            dialog.findChild<QAbstractButton*>("optAtlas_0")->click();
            dialog.findChild<QPushButton*>(button)->click();
        });
        EXPECT_EQ(ProgramSettings.ACSAtlas, std::string(button) == "cmdCancel") << button;
    }
}

// A place chosen in the place database replaces the typed one in the chart
// entry window, name and all, and the chart is saved under it.
TEST_F(StartupPlacesTest, PlaceFromThePlaceDatabaseReplacesTheTypedPlace)
{
    ASSERT_EQ(Start("[Zenthra]\r\nACSAtlas=0\r\n"), StartupOutcome::Running);
    std::string shownPlace, shownCountry, stage = "no entry window";
    QTimer::singleShot(0, [&] {
        auto* entry = dynamic_cast<ChartEntryDialog*>(QApplication::activeModalWidget());
        if (!entry)
            return;
        entry->ChartName->setText("Kim");
        stage = "no place database";
        QTimer::singleShot(0, [&] {
            auto* places = dynamic_cast<PlaceDbDialog*>(QApplication::activeModalWidget());
            if (!places)
                return;
            auto* list = places->findChild<TabbedList*>("Places");
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                if (list->RowText(row).rfind("Sydney", 0) == 0)
                    list->SetCurrentRow(row);
            stage = "Sydney not chosen";
            if (list->RowText(list->CurrentRow()).rfind("Sydney", 0) != 0) {
                places->findChild<QPushButton*>("CancelButton")->click();
                return;
            }
            stage = "chosen";
            places->findChild<QPushButton*>("OKButton")->click();
        });
        entry->PlaceButton->click();
        shownPlace = entry->Placename->currentText().toStdString();
        shownCountry = entry->Country->text().toStdString();
        entry->findChild<QPushButton*>("OK_Command")->click();
        if (entry->isVisible())
            entry->reject();
    });
    ASSERT_TRUE(startup->Main()->RunCommand("ChartCreate"));
    ASSERT_EQ(stage, "chosen");
    EXPECT_EQ(shownPlace, "Sydney");
    EXPECT_EQ(shownCountry, "NSW");
    ASSERT_EQ(ChartListCount, 1);
    const ChartRecord& chart = ChartSlot(ChartSlotOfId(ChartListIds[1])).Chart;
    EXPECT_EQ(TrimBlanks(chart.Details.Place), "Sydney");
}

// Quit closes the chart entry window while its Date box holds a date that
// does not read: the date is told wrong once, when the box is left, and
// never again on the way out.
TEST_F(StartupPlacesTest, QuitClosesTheEntryWindowOverABadDate)
{
    ASSERT_EQ(Start(), StartupOutcome::Running);
    Main().show();
    bool closed = false;
    int dateErrors = -1;
    bool tabError = false;
    QTimer::singleShot(0, [&] {
        auto* entry = dynamic_cast<ChartEntryDialog*>(QApplication::activeModalWidget());
        if (!entry)
            return;
        entry->activateWindow();
        // The offscreen platform may not report the dialog active; the keys
        // below go to the date box either way.
        static_cast<void>(QTest::qWaitForWindowActive(entry));
        entry->ChartDate->setFocus();
        QApplication::processEvents();
        QTest::keyClick(entry->ChartDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(entry->ChartDate, "31 Feb 19x7");
        QTest::keyClick(entry->ChartDate, Qt::Key_Tab);
        QApplication::processEvents();
        tabError = !messages->shown.empty() && messages->shown.back().title == "Error in Date";
        messages->Clear();
        for (int attempt = 0; attempt < 2 && entry->isVisible(); ++attempt) {
            QTest::mouseClick(entry->CancelButton, Qt::LeftButton);
            QApplication::processEvents();
        }
        dateErrors = static_cast<int>(messages->shown.size());
        closed = !entry->isVisible();
        if (!closed)
            entry->done(QDialog::Rejected);
    });
    ASSERT_TRUE(Main().RunCommand("ChartCreate"));
    EXPECT_TRUE(tabError) << "leaving the box tells the date wrong";
    EXPECT_TRUE(closed);
    EXPECT_EQ(dateErrors, 0);
}

// Quit clicked straight from a Date box holding a date that does not read
// closes the window: leaving the box for Quit tells no error on the way
// out.
TEST_F(StartupPlacesTest, QuitClickedFromABadDateClosesTheEntryWindow)
{
    ASSERT_EQ(Start(), StartupOutcome::Running);
    Main().show();
    bool closed = false;
    int dateErrors = -1;
    bool typedInTheBox = false;
    QTimer::singleShot(0, [&] {
        auto* entry = dynamic_cast<ChartEntryDialog*>(QApplication::activeModalWidget());
        if (!entry)
            return;
        entry->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(entry));
        entry->ChartDate->setFocus();
        QApplication::processEvents();
        QTest::keyClick(entry->ChartDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(entry->ChartDate, "31 Feb 19x7");
        typedInTheBox = entry->ChartDate->hasFocus() && entry->ChartDate->text() == "31 Feb 19x7";
        messages->Clear();
        for (int attempt = 0; attempt < 2 && entry->isVisible(); ++attempt) {
            QTest::mouseClick(entry->CancelButton, Qt::LeftButton);
            QApplication::processEvents();
        }
        dateErrors = static_cast<int>(messages->shown.size());
        closed = !entry->isVisible();
        if (!closed)
            entry->done(QDialog::Rejected);
    });
    ASSERT_TRUE(Main().RunCommand("ChartCreate"));
    EXPECT_TRUE(typedInTheBox) << "Quit is clicked with the bad date in the focused box";
    EXPECT_TRUE(closed);
    EXPECT_EQ(dateErrors, 0);
}

// "Lookup timezone on each startup" gives the default place the zone the
// atlas has for it today; switched off, the stored zone stays.
struct StartupZoneCase {
    const char* name;
    const char* autoTimezone;
    double hours;
    const char* abbreviation;
    const char* stored;
};

class StartupZoneTest : public StartupPlacesTest,
                        public ::testing::WithParamInterface<StartupZoneCase> {};

TEST_P(StartupZoneTest, DefaultPlaceTakesTodaysZoneWhenAskedTo)
{
    const StartupZoneCase& c = GetParam();
    ASSERT_EQ(Start(std::string("[Zenthra]\r\nPlace=Adelaide\r\nCountry=Australia\r\n"
                                "TimeZone=ACST -9:30\r\nAutoTimezone=") +
                    c.autoTimezone + "\r\n"),
              StartupOutcome::Running);
    EXPECT_DOUBLE_EQ(ProgramSettings.DefaultZoneHours, c.hours);
    EXPECT_EQ(ProgramSettings.DefaultZoneAbbrev, c.abbreviation);
    EXPECT_DOUBLE_EQ(DefaultPlace.zone.hours, c.hours);
    ASSERT_FALSE(PlaceLists[plFavourites].empty());
    EXPECT_DOUBLE_EQ(PlaceLists[plFavourites].front().zone.hours, c.hours);
    EXPECT_EQ(ReadProfileString(FolderPaths[fpSettings] + "Zenthra9.ini", "Zenthra", "TimeZone"),
              c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupZoneTest,
    ::testing::Values(StartupZoneCase{"LookedUp", "-1", -10.5, "ACDT", "ACDT -10:30"},
                      StartupZoneCase{"Kept", "0", -9.5, "ACST", "ACST -9:30"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zn
