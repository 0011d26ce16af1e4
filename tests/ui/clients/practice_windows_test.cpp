// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "data/clients/invoice_settings.h"
#include "ui/clients/appointments_manager_window.h"
#include "ui/clients/clients_fixture.h"
#include "ui/clients/invoice_prefs_model.h"
#include "ui/clients/invoice_prefs_window.h"
#include "ui/clients/other_information_form.h"
#include "ui/clients/session_timer_model.h"
#include "ui/clients/session_timer_window.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

using PracticeWindows = test::ClientsFixture;

// Tests the number texts of the receipt settings first, apart from any window. The windows that
// follow are then driven through their buttons, and saved values are checked by reading them into
// a fresh object. Here the hourly rate has two decimals, while the tax rate drops trailing zeros
// but keeps its separator: 15 becomes "15." and 7.25 becomes "7,25" with a comma.
TEST(InvoicePrefsNumbers, RateAndTaxFollowTheDecimalSeparator)
{
    EXPECT_EQ(FormatHourlyRate(60, "."), "60.00");
    EXPECT_EQ(FormatHourlyRate(60, ","), "60,00");
    EXPECT_EQ(FormatTaxRate(15, "."), "15.");
    EXPECT_EQ(FormatTaxRate(15, ","), "15,");
    EXPECT_EQ(FormatTaxRate(0, "."), "0.");
    EXPECT_EQ(FormatTaxRate(7.25F, ","), "7,25");
    struct Case {
        const char* text;
        const char* separator;
        bool ok;
        float value;
    };
    // A dot is accepted even where the comma is the separator, but two separators in one number
    // are refused, so "1.234,5" fails. The trailing separator in "15." is allowed because the tax
    // rate is written that way. Exponents are refused, and a minus sign passes.
    const Case cases[] = {
        {"60.00", ".", true, 60},   {" 72,5 ", ",", true, 72.5F}, {"72.5", ",", true, 72.5F},
        {"abc", ".", false, 0},     {"", ".", false, 0},          {"1.2.3", ".", false, 0},
        {"-3", ".", true, -3},      {"15.", ".", true, 15},       {"1e5", ".", false, 0},
        {"1.234,5", ",", false, 0},
    };
    for (const Case& c : cases) {
        float value = 0;
        EXPECT_EQ(ReadLocaleNumber(c.text, c.separator, value), c.ok) << c.text;
        // The value is compared just for accepted texts, so the result after a refusal is left
        // open.
        if (c.ok) {
            EXPECT_FLOAT_EQ(value, c.value) << c.text;
        }
    }
}

// The options are turned into stored numbers by name, not by their position. The numbers 1 to 3
// survive the way there and back, and any other number tried here falls back to both names.
TEST(InvoicePrefsNumbers, OptionsMapByMeaning)
{
    EXPECT_EQ(NameTypeOfOption(ioClient), 1);
    EXPECT_EQ(NameTypeOfOption(ioCompany), 2);
    EXPECT_EQ(NameTypeOfOption(ioBoth), 3);
    for (int stored : {1, 2, 3})
        EXPECT_EQ(NameTypeOfOption(OptionOfNameType(stored)), stored);
    for (int stored : {0, 4, -1, 300})
        EXPECT_EQ(OptionOfNameType(stored), ioBoth) << stored;
}

// Follows one window through a good save, a refused save and a cancel, so each part starts with
// the state the one before it left.
TEST_F(PracticeWindows, ReceiptSettingsSaveCancelAndRefuseABadRate)
{
    frmInvoicePrefs& w = InvoicePrefsWindow();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Receipt Settings");
    EXPECT_EQ(w.txtBox[ipRate]->text(), "60.00");
    EXPECT_EQ(w.txtBox[ipTaxRate]->text(), "15.");
    EXPECT_FALSE(w.btnSave->isEnabled());
    EXPECT_TRUE(w.optName[ioBoth]->isChecked());
    w.grab().save(QString::fromStdString(test::ArtifactPath("receipt_settings.png")));

    // A real click runs the connected handlers, which is what turns the save button on.
    w.optName[ioClient]->click();
    EXPECT_TRUE(w.btnSave->isEnabled());
    // An empty text isn't a number to ReadLocaleNumber, so saving has to treat an empty tax rate
    // separately and store 0.
    w.txtBox[ipTaxRate]->setText("");
    w.btnSave->click();
    EXPECT_FALSE(w.btnSave->isEnabled());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Settings().TaxRate, 0);
    EXPECT_EQ(Settings().NameType, 1);
    // A separate object reads the settings file, which shows that the values were written and not
    // just kept in memory.
    InvoiceSettingsClass reread;
    reread.ReadFromIni();
    EXPECT_EQ(reread.TaxRate, 0);
    EXPECT_EQ(reread.NameType, 1);

    w.txtBox[ipRate]->setText("sixty");
    w.btnSave->click();
    EXPECT_EQ(sink->Last().text,
              "Your Hourly Rate is not a number: \"sixty\". The settings were not saved.");
    // The refused save leaves the stored rate at 60, and the button stays on so that the user can
    // correct the text and try again.
    EXPECT_EQ(Settings().HourlyRate, 60);
    EXPECT_TRUE(w.btnSave->isEnabled());

    w.txtBox[ipTitle1]->setText("Changed");
    w.btnCancel->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_NE(Settings().Title1, "Changed");
    // Showing the window again refills the boxes from the settings, so neither "sixty" nor the
    // cancelled title comes back.
    w.show();
    EXPECT_EQ(w.txtBox[ipRate]->text(), "60.00");
    EXPECT_NE(w.txtBox[ipTitle1]->text(), "Changed");
    w.close();
}

// The German locale is the default just while the window is built. The default is set back right
// after that, so the comma in the boxes shows that the window took its separator at construction
// and keeps it. A local window is used because one built earlier would have another separator.
TEST_F(PracticeWindows, ReceiptSettingsUnderAGermanLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frmInvoicePrefs w;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(w.txtBox[ipTaxRate]->text(), "15,");
    w.txtBox[ipRate]->setText("72,50");
    w.btnSave->click();
    EXPECT_FLOAT_EQ(Settings().HourlyRate, 72.5F);
}

TEST(SessionTimer, PausesDoNotCountAndLongSessionsShow)
{
    using namespace std::chrono;
    SessionTimerModel timer;
    steady_clock::time_point now{};
    // The model reads the time through this function, so moving the local variable forward
    // replaces real waiting.
    timer.Now = [&] { return now; };
    EXPECT_EQ(timer.StartCaption(), "Start");
    timer.StartClicked();
    EXPECT_EQ(timer.StartCaption(), "Pause");
    now += seconds(10);
    timer.Tick();
    timer.StartClicked();
    EXPECT_EQ(timer.StartCaption(), "Resume");
    now += seconds(20);
    timer.Tick();
    // The 20 seconds after the pause are ignored, and the 5 seconds after resuming are added to
    // the first 10, which gives 15.
    EXPECT_EQ(timer.ElapsedText(), "0:00:10") << "a paused session stands still";
    timer.StartClicked();
    now += seconds(5);
    timer.Tick();
    EXPECT_EQ(timer.ElapsedText(), "0:00:15");
    EXPECT_EQ(timer.RoundedSeconds(), 15);

    timer.Reset();
    EXPECT_EQ(timer.ElapsedText(), "0:00:00");
    timer.StartClicked();
    // 40000 seconds are 11 hours (39600) plus 400 seconds, or 6 minutes and 40 seconds.
    now += seconds(40000);
    timer.Tick();
    EXPECT_EQ(timer.ElapsedText(), "11:06:40");
    // The argument is in seconds: 3,600,000 of them are 1000 hours, and the hour part grows
    // instead of wrapping around after a day.
    EXPECT_EQ(FormatElapsed(3600LL * 1000), "1000:00:00");
}

// Follows one timing session through launch, pause, closing, saving and reset. The second
// appointment exists to show that a session in progress can't be taken over.
TEST_F(PracticeWindows, SessionTimerSavesTheLengthIntoTheAppointment)
{
    using namespace std::chrono;
    const auto anna = AddClient("Anna", "Berg");
    const auto a = AddAppointment(anna->ID, "2026-12-19 09:00:00", 0);
    const auto b = AddAppointment(anna->ID, "2026-12-19 10:00:00", 77);
    frmSessionTimer& w = SessionTimerWindow();
    steady_clock::time_point now{};
    w.Model().Now = [&] { return now; };

    // An ID without an appointment leaves the window closed.
    w.LaunchForAppointment(12345);
    EXPECT_FALSE(w.isVisible());
    w.LaunchForAppointment(a->ID);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.lblAppointment->text().toStdString(), "Appointment: " + a->BriefDesc());

    // Save without a start stores 0 after its question.
    sink->Answer(msg::Yes);
    w.btnSave_Click();
    EXPECT_EQ(sink->Last().text, "Do you want to save the duration for the appointment of Anna "
                                 "Berg?");
    EXPECT_EQ(a->Duration, 0);

    w.btnStart_Click();
    // The 90 seconds before the pause count and the 30 after it don't, so the display stands at
    // 0:01:30.
    now += seconds(90);
    w.TimerTick();
    w.btnStart_Click(); // pause
    now += seconds(30);
    w.TimerTick();
    EXPECT_EQ(w.lblElapsed->text(), "0:01:30");
    w.grab().save(QString::fromStdString(test::ArtifactPath("session_timer.png")));

    // Another appointment while one is timed: a warning, the session stays.
    w.LaunchForAppointment(b->ID);
    EXPECT_EQ(sink->Last().title, "Session Timer already running");
    // The timer stays with the first appointment, so the time measured so far can't end up in the
    // wrong one.
    EXPECT_EQ(w.AppointmentID(), a->ID);

    // Closed and reopened during the session: the caption shows its state.
    w.close();
    // Opening the same appointment again continues its session instead of warning. The session is
    // paused, so the button offers to resume it.
    w.LaunchForAppointment(a->ID);
    EXPECT_EQ(w.btnStart->text(), "Resume");

    sink->Answer(msg::Yes);
    w.btnSave_Click();
    // Saving writes the measured time over the 0 stored before and returns the timer to its
    // starting state.
    EXPECT_EQ(a->Duration, 90);
    EXPECT_EQ(w.btnStart->text(), "Start");
    EXPECT_EQ(w.lblElapsed->text(), "0:00:00");
    AppointmentListClass reread;
    ASSERT_TRUE(reread.LoadAppointments());
    EXPECT_EQ(reread.AppointmentByID(a->ID)->Duration, 90);

    // The answer waits until the reset asks its question, since starting the timer doesn't ask
    // one. After No the session keeps running, which the caption "Pause" shows.
    sink->Answer(msg::No);
    w.btnStart_Click();
    now += seconds(5);
    w.btnReset_Click();
    EXPECT_EQ(w.btnStart->text(), "Pause");
    sink->Answer(msg::Yes);
    w.btnReset_Click();
    EXPECT_EQ(w.lblElapsed->text(), "0:00:00");
    w.close();
}

// Checks the form while data can be entered and then in display mode, where its boxes are locked
// and Cancel and OK are hidden.
TEST_F(PracticeWindows, OtherInformationFormModes)
{
    frmOtherInformation form;
    form.show();
    // The casts give the different boxes one common type, which the list in the loop needs.
    for (QWidget* number :
         {static_cast<QWidget*>(form.txbTaxID), static_cast<QWidget*>(form.txbRateID),
          static_cast<QWidget*>(form.txbCategoryID), static_cast<QWidget*>(form.txbEmailID)})
        EXPECT_FALSE(number->isEnabled());
    EXPECT_TRUE(form.txbTaxPercent->isEnabled());
    EXPECT_TRUE(form.btnCancel->isVisible());

    // Cancel empties every box; a combo box with items takes its first.
    form.txbTaxID->setText("4");
    form.txbRate->setText("80");
    form.rtbEmailText->setPlainText("Dear client");
    form.cmbRateType->addItems({"Hourly", "Session"});
    form.cmbRateType->setCurrentIndex(1);
    form.btnCancel->click();
    EXPECT_TRUE(form.txbTaxID->text().isEmpty());
    EXPECT_TRUE(form.txbRate->text().isEmpty());
    EXPECT_TRUE(form.rtbEmailText->toPlainText().isEmpty());
    EXPECT_EQ(form.cmbRateType->currentIndex(), 0);
    // This combo box has no items, so it has no first one to fall back to and its index stays at
    // -1.
    EXPECT_EQ(form.cmbTaxID->currentIndex(), -1);
    form.grab().save(QString::fromStdString(test::ArtifactPath("other_information.png")));

    form.displayMode = true;
    // Setting the flag alone changes nothing on the form. This call applies it to the boxes and
    // buttons.
    form.SetDataEntry();
    EXPECT_FALSE(form.txbTaxPercent->isEnabled());
    EXPECT_FALSE(form.rtbEmailText->isEnabled());
    EXPECT_FALSE(form.btnCancel->isVisible());
    EXPECT_FALSE(form.btnOK->isVisible());
    form.txbRate->setText("80");
    // The button is hidden now, so its handler is called directly. In display mode it has to leave
    // the shown values alone.
    form.btnCancel_Click();
    EXPECT_EQ(form.txbRate->text(), "80");
}

} // namespace
} // namespace zn
