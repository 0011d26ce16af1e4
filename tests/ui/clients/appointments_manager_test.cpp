// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include "core/files/folder_paths.h"
#include "data/clients/invoice_settings.h"
#include "platform/record_io.h"
#include "ui/clients/appointments_manager_model.h"
#include "ui/clients/appointments_manager_window.h"
#include "ui/clients/clients_fixture.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// Drives the appointments manager model, and in the last test its window, over clients and
// appointments made through the shared clients fixture. SetUp replaces the model's outward links
// with lambdas that record receipts, timers and recorders, so a test can check what would have
// been opened. A test loads the model, acts through its click handlers and reads back rows, fields
// and messages; a reply to a question is queued in the sink before the call that asks it. The
// expected lists rest on the fixture's today, 19 December 2026.
class AppointmentsManager : public test::ClientsFixture {
  protected:
    void SetUp() override
    {
        ClientsFixture::SetUp();
        model.Links.showReceipt = [this](const std::string& path) {
            shownReceipts.push_back(path);
            return true;
        };
        model.Links.launchTimer = [this](std::int32_t id) { timers.push_back(id); };
        model.Links.launchRecorder = [this](std::int32_t id) { recorders.push_back(id); };
        // Plain numbers without padding keep the confirmation texts independent of the locale: 19
        // December 2026 reads 19.12.2026.
        model.Links.longDate = [](const CalendarDate& d) {
            return std::to_string(d.day) + "." + std::to_string(d.month) + "." +
                   std::to_string(d.year);
        };
    }
    // The ids come in row order, so comparing them checks the filter and the sorting at once.
    std::vector<std::int32_t> RowIds() const
    {
        std::vector<std::int32_t> ids;
        for (const AppointmentRowData& row : model.Rows)
            ids.push_back(row.id);
        return ids;
    }

    AppointmentsManagerModel model;
    std::vector<std::string> shownReceipts;
    std::vector<std::int32_t> timers, recorders;
};

TEST_F(AppointmentsManager, RangesAroundTheCalendarDate)
{
    const auto anna = AddClient("Anna", "Berg");
    const auto gone = AddClient("Gone", "Away");
    const auto nov30 = AddAppointment(anna->ID, "2026-11-30 10:00:00", 0);
    const auto dec18 = AddAppointment(anna->ID, "2026-12-18 10:00:00", 0);
    const auto dec19late = AddAppointment(anna->ID, "2026-12-19 15:00:00", 0);
    const auto dec19early = AddAppointment(anna->ID, "2026-12-19 00:00:00", 0);
    const auto dec25 = AddAppointment(anna->ID, "2026-12-25 09:00:00", 0);
    AddAppointment(gone->ID, "2026-12-19 12:00:00", 0);
    // A negative id on a date inside the day, month and upcoming ranges: it is in none of the
    // expected lists, so the model has to skip it.
    AddAppointment(anna->ID, "2026-12-19 13:00:00", 0)->ID = -4;
    // Deleting the client after the appointment was made leaves an appointment whose client can no
    // longer be found. It must stay out of the ranges too.
    Clients().DeleteClient(gone->ID);

    model.Load(); // today, 19 December 2026
    struct Case {
        int range;
        std::vector<std::int32_t> ids;
    };
    // The day range sorts by time although the late appointment was added first. The month range
    // takes all of December, days already past included. Upcoming starts at midnight of today, so
    // the 00:00 appointment belongs to it, while previous ends before today and runs backwards,
    // from 18 December to 30 November.
    const Case cases[] = {
        {arDay, {dec19early->ID, dec19late->ID}},
        {arMonth, {dec18->ID, dec19early->ID, dec19late->ID, dec25->ID}},
        {arUpcoming, {dec19early->ID, dec19late->ID, dec25->ID}},
        {arPrevious, {dec18->ID, nov30->ID}},
    };
    for (const Case& c : cases) {
        // SetRange returns false when the user refuses to drop edits; nothing is being edited
        // here, so it has to succeed.
        ASSERT_TRUE(model.SetRange(c.range));
        EXPECT_EQ(RowIds(), c.ids) << "range " << c.range;
    }
    model.SetRange(arDay);
    EXPECT_EQ(model.Rows[0].time, "00:00");
    EXPECT_EQ(model.Rows[0].client, "Anna Berg");

    // An appointment of a deleted client shows as missing when reached.
    model.SelectAppointment(6);
    // Six is the id of the sixth appointment added above, the one for the deleted client. It can
    // be selected by id though no range lists it.
    EXPECT_EQ(model.ClientLabel, "<Missing Client>");
}

TEST_F(AppointmentsManager, MonthRangeRebuildsOnlyForAnotherMonth)
{
    const auto anna = AddClient("Anna", "Berg");
    model.Load();
    model.SetRange(arMonth);
    // The appointment goes into the store without telling the model, so its row can appear only
    // after a rebuild.
    AddAppointment(anna->ID, "2026-12-03 10:00:00", 0);
    model.SetCalendar({2026, 12, 3});
    EXPECT_TRUE(model.Rows.empty()) << "another day of the month keeps the rows";
    // ListedDay still names the day of the last rebuild, not the calendar's new day.
    EXPECT_EQ(model.ListedDay, 19);
    // Going to January and back changes the month twice, and the return to December picks up the
    // appointment of the 3rd.
    model.SetCalendar({2027, 1, 3});
    model.SetCalendar({2026, 12, 3});
    EXPECT_EQ(model.Rows.size(), 1U);
    // The day range rebuilds for another day.
    model.SetRange(arDay);
    // The only appointment is on the 3rd, so a list rebuilt for the 4th is empty.
    model.SetCalendar({2026, 12, 4});
    EXPECT_TRUE(model.Rows.empty());
}

TEST_F(AppointmentsManager, AnEmptyTimeSavesNoonForANewAndMidnightForAnExistingAppointment)
{
    const auto anna = AddClient("Anna", "Berg");
    model.Load();
    model.New_Click();
    EXPECT_TRUE(model.Editing);
    // Save stays off until something has changed; choosing the client is the first change.
    EXPECT_FALSE(model.SaveEnabled());
    model.SetClient(anna->ID);
    EXPECT_TRUE(model.SaveEnabled());
    model.DurationText = "1hr30min";
    model.Notes = "first session";
    // The reply must be queued first, because Save_Click asks and acts on the answer within one
    // call.
    sink->Answer(msg::Yes);
    model.Save_Click();
    EXPECT_EQ(sink->Last().title, "New Appointment - confirmation");
    // No time was entered, so the question already shows the noon that will be stored.
    EXPECT_EQ(sink->Last().text, "Add a new appointment for Anna Berg on 19.12.2026 at 12:00 PM?");
    ASSERT_EQ(AppointmentList().Count(), 1);
    const AppointmentRef a = AppointmentList().Appointment(1);
    EXPECT_EQ(a->ADate()->UniformDateTimeString(), "2026-12-19 12:00:00");
    // Durations are stored in seconds: 1 hr 30 min is 3600 + 1800 = 5400.
    EXPECT_EQ(a->Duration, 5400);
    EXPECT_EQ(a->Notes, "first session");
    // After the save the new appointment is the current one, so the Edit_Click below works on it
    // and not on another new one.
    EXPECT_EQ(model.CurrentAppointmentID, a->ID);
    EXPECT_FALSE(model.Editing);
    EXPECT_FALSE(model.Changed);
    EXPECT_EQ(RowIds(), std::vector<std::int32_t>{a->ID});

    model.Edit_Click();
    model.TimeText.clear();
    // Assigning a field does not mark a change by itself; DetailEdited does.
    model.DetailEdited();
    sink->Answer(msg::Yes);
    model.Save_Click();
    EXPECT_EQ(sink->Last().title, "Modify Appointment");
    // The stored record itself has moved from noon to midnight, seen through the reference taken
    // before the edit.
    EXPECT_EQ(a->ADate()->UniformDateTimeString(), "2026-12-19 00:00:00");

    // A typed time is rewritten and kept; one that is no time is refused.
    model.Edit_Click();
    model.TimeText = "2:30pm";
    EXPECT_TRUE(model.TimeBoxLeft());
    // 2:30pm becomes the 24-hour form, 2 + 12 = 14.
    EXPECT_EQ(model.TimeText, "14:30");
    model.TimeText = "25:99";
    EXPECT_FALSE(model.TimeBoxLeft());
    EXPECT_EQ(model.TimeText, "25:99");
}

TEST_F(AppointmentsManager, ANewAppointmentNeedsAClientAndMovesTheCalendar)
{
    const auto anna = AddClient("Anna", "Berg");
    model.Load();
    model.New_Click();
    // Marks a change while no client is chosen, the state that the message below is about.
    model.DetailEdited();
    model.Save_Click();
    EXPECT_EQ(sink->Last().text, "Please select a client for this new appointment.");
    // The refused save leaves the form in editing, so the entry can be completed.
    EXPECT_TRUE(model.Editing);

    // Pick Client, then Cancel: the awaited pick ends with the editing.
    model.Client_Click();
    EXPECT_TRUE(model.AwaitingClient());
    EXPECT_EQ(model.ClientLabel, "<Select from Client List>");
    // Yes is meant for the undo question, since a change is waiting to be dropped.
    sink->Answer(msg::Yes);
    model.Undo_Click();
    EXPECT_FALSE(model.AwaitingClient());

    // Starts a new appointment with the client already set, which counts as a change at once.
    model.CreateAppointmentFor(anna->ID);
    EXPECT_TRUE(model.Changed);
    EXPECT_TRUE(model.Editing);
    EXPECT_EQ(model.CurrentClientID, anna->ID);
    // This date lies outside the day on show, so the save has to move the calendar and rebuild the
    // rows before the new appointment can be listed and selected.
    model.PickerDate = {2027, 2, 14};
    model.TimeText = "10:00";
    sink->Answer(msg::Yes);
    model.Save_Click();
    EXPECT_EQ(model.Calendar, (CalendarDate{2027, 2, 14}));
    EXPECT_EQ(model.Rows.size(), 1U);
    EXPECT_EQ(model.SelectedRow, model.CurrentAppointmentID);
}

TEST_F(AppointmentsManager, EditsAreNeverDroppedWithoutAsking)
{
    const auto anna = AddClient("Anna", "Berg");
    const auto first = AddAppointment(anna->ID, "2026-12-19 09:00:00", 0, "one");
    const auto second = AddAppointment(anna->ID, "2026-12-19 10:00:00", 0, "two");
    model.Load();
    // Load fills the rows but selects none of them, hence the explicit RowClicked.
    EXPECT_EQ(model.CurrentAppointmentID, 0);
    EXPECT_FALSE(model.Changed);
    model.RowClicked(first->ID);
    EXPECT_EQ(model.Notes, "one");
    model.Edit_Click();
    model.Notes = "one, changed";
    model.DetailEdited();

    // Each of these asks; No keeps the edits.
    const std::vector<std::function<bool()>> actions = {
        [&] { return model.RowClicked(second->ID); },
        [&] { return model.SetRange(arMonth); },
        [&] {
            return model.SetCalendar({2026, 12, 20});
        },
        [&] { return model.CanClose(); },
    };
    // A refused action leaves everything as it was, so the next one starts from the same edits and
    // has to ask again. Each pass queues its own No.
    for (const auto& action : actions) {
        sink->Answer(msg::No);
        EXPECT_FALSE(action());
        EXPECT_EQ(sink->Last().title, "Confirm Undo");
        EXPECT_EQ(model.Notes, "one, changed");
        EXPECT_EQ(model.CurrentAppointmentID, first->ID);
    }
    sink->Answer(msg::No);
    // The unchanged notes show that New did not clear the form after the No.
    model.New_Click();
    EXPECT_EQ(model.Notes, "one, changed");

    // A rebuild from another window keeps them.
    AddAppointment(anna->ID, "2026-12-19 11:00:00", 0);
    model.UpdateAppointmentList(true, true);
    // Three rows prove that the list was rebuilt, while the fields under edit were left alone.
    EXPECT_EQ(model.Rows.size(), 3U);
    EXPECT_EQ(model.Notes, "one, changed");
    EXPECT_TRUE(model.Changed);

    // With Yes the edits go: the second appointment is loaded and the change mark is cleared.
    sink->Answer(msg::Yes);
    EXPECT_TRUE(model.RowClicked(second->ID));
    EXPECT_EQ(model.Notes, "two");
    EXPECT_FALSE(model.Changed);
}

TEST_F(AppointmentsManager, DeleteThenEditAndSaveStartsANewAppointment)
{
    const auto anna = AddClient("Anna", "Berg");
    const auto a = AddAppointment(anna->ID, "2026-12-19 09:00:00", 0);
    model.Load();
    model.RowClicked(a->ID);
    sink->Answer(msg::Yes);
    model.Delete_Click();
    EXPECT_EQ(sink->shown[0].text, "Do you want to delete the appointment of Anna Berg?");
    EXPECT_EQ(AppointmentList().Count(), 0);
    EXPECT_TRUE(model.Rows.empty());
    // An id of 0 means that no stored appointment is current.
    EXPECT_EQ(model.CurrentAppointmentID, 0);
    EXPECT_FALSE(model.AppointmentButtonsEnabled());

    // With the current id at 0, the save takes the path for a new appointment. No client is picked
    // again and the save still succeeds, so the form has kept the deleted appointment's client.
    model.Edit_Click();
    model.DetailEdited();
    sink->Answer(msg::Yes);
    model.Save_Click();
    EXPECT_EQ(sink->Last().title, "New Appointment - confirmation");
    EXPECT_EQ(AppointmentList().Count(), 1);
}

TEST_F(AppointmentsManager, ReceiptIsWrittenPrivatelyAndShown)
{
    const auto anna = AddClient("Anna", "Berg");
    const auto a = AddAppointment(anna->ID, "2026-12-19 09:00:00", 5400);
    model.Load();
    model.Receipt_Click();
    EXPECT_TRUE(shownReceipts.empty()) << "no selected row";
    model.RowClicked(a->ID);
    model.Receipt_Click();
    // The name is fixed, so later receipts go to the same path.
    const std::string path = ViewedReportsFolder() + "TemporaryReceipt.rtf";
    ASSERT_EQ(shownReceipts, std::vector<std::string>{path});
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    // The file must hold exactly what the generator returns for this appointment.
    EXPECT_EQ(bytes, GenerateRtfReceipt(Settings(), a->ID, ReceiptContext{}));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600U);

    // A second receipt replaces the first, also while it is open elsewhere.
    Settings().HourlyRate = 120;
    // The appointment lasts 5400 seconds, 1.5 hours, so at the new rate of 120 the receipt must
    // show 1.5 x 120 = 180.00.
    model.Receipt_Click();
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_NE(bytes.find("180.00"), std::string::npos);

    // The appointment's client gone: "Broken Appointment", nothing shown.
    Clients().DeleteClient(anna->ID);
    model.Receipt_Click();
    EXPECT_EQ(sink->Last().title, "Broken Appointment");
    // The two earlier receipts are the only ones shown; the click for the broken appointment adds
    // none.
    EXPECT_EQ(shownReceipts.size(), 2U);
}

TEST_F(AppointmentsManager, ReminderHasSevenLinesAndNeedsAnAddress)
{
    const auto anna = AddClient("Anna", "Berg", {}, "anna@example.org");
    const auto bob = AddClient("Bob", "Cole");
    const auto a = AddAppointment(anna->ID, "2026-12-19 14:05:00", 0);
    const auto b = AddAppointment(bob->ID, "2026-12-19 15:00:00", 0);
    model.Load();
    model.RowClicked(a->ID);
    model.EmailReminder_Click();
    ASSERT_EQ(services->mails.size(), 1U);
    EXPECT_EQ(services->mails[0].subject, "Meeting Reminder");
    EXPECT_EQ(services->mails[0].recipients, "anna@example.org");
    // Seven lines, counting the three blank ones, are joined by CR LF, and the last has no line
    // end. The date is formatted by the appointment itself, so the expected text follows the
    // locale in use.
    EXPECT_EQ(services->mails[0].body,
              "Dear Anna Berg,\r\n\r\n Please find below the details of your appointment: "
              "\r\n\r\n" +
                  a->ADate()->LocalDateString() + " at 14:05.\r\n\r\nBest regards,");
    model.RowClicked(b->ID);
    model.EmailReminder_Click();
    EXPECT_EQ(sink->Last().text, "Cannot send email to this client - Email address is missing");
    // Bob was added without an address, so the count stays at the one mail sent to Anna.
    EXPECT_EQ(services->mails.size(), 1U);

    // Bob's row is still selected after the refused mail, so both launchers must receive its id.
    model.Timer_Click();
    model.Recorder_Click();
    EXPECT_EQ(timers, std::vector<std::int32_t>{b->ID});
    EXPECT_EQ(recorders, std::vector<std::int32_t>{b->ID});
}

TEST_F(AppointmentsManager, HeaderClicksToggleAndARebuildSortsByTimeAgain)
{
    const auto zed = AddClient("Zed", "Young");
    const auto amy = AddClient("Amy", "Brown");
    const auto a = AddAppointment(zed->ID, "2026-12-19 09:00:00", 0);
    const auto b = AddAppointment(amy->ID, "2026-12-19 10:00:00", 0);
    model.Load();
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{a->ID, b->ID}));
    // By client name Amy comes before Zed, the reverse of the time order, so the click has a
    // visible effect.
    model.HeaderClicked(ascClient);
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{b->ID, a->ID}));
    model.HeaderClicked(ascClient);
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{a->ID, b->ID}));
    EXPECT_FALSE(model.SortAscending);
    // Another column starts ascending again, even though the client column was left descending. A
    // second click on it then reverses the order.
    model.HeaderClicked(ascTime);
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{a->ID, b->ID}));
    model.HeaderClicked(ascTime);
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{b->ID, a->ID}));
    // A new range rebuilds the rows and drops the descending order just set. Both appointments are
    // still ahead in the upcoming range, so only their order changes.
    model.SetRange(arUpcoming);
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{a->ID, b->ID}));
}

TEST_F(AppointmentsManager, WindowOpensOnTodayInViewModeAndFollowsTheModel)
{
    const auto anna = AddClient("Anna", "Berg");
    const auto bob = AddClient("Bob", "Cole");
    const auto cy = AddClient("Cy", "Dunn");
    AddAppointment(anna->ID, "2026-12-19 09:00:00", 3600, "Birth chart reading");
    const auto b = AddAppointment(bob->ID, "2026-12-19 11:30:00", 5400);
    AddAppointment(cy->ID, "2026-12-19 16:00:00", 0);
    frmAppointmentsManager& w = AppointmentsManagerWindow();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Appointment Manager");
    EXPECT_EQ(w.minimumSize(), QSize(kAppointmentsMinWidth, kAppointmentsMinHeight));
    EXPECT_EQ(w.lvAppList->topLevelItemCount(), 3);
    // Today's three rows are listed but none is current, which is why Edit is off.
    EXPECT_EQ(w.lvAppList->currentItem(), nullptr);
    EXPECT_FALSE(w.btnEdit->isEnabled());
    // The two panels take turns: frmControls shows in view mode and frmControls2 during editing.
    EXPECT_TRUE(w.frmControls->isVisible());
    EXPECT_FALSE(w.frmControls2->isVisible());

    w.SelectAppointment(b->ID);
    EXPECT_EQ(w.lvAppList->currentItem()->text(1), "Bob Cole");
    EXPECT_TRUE(w.btnEdit->isEnabled());
    w.btnEdit->click();
    EXPECT_TRUE(w.frmControls2->isVisible());
    EXPECT_EQ(w.btnClient->text(), "Pick Client");
    // Editing alone does not enable Save; nothing has been changed yet.
    EXPECT_FALSE(w.btnSave->isEnabled());
    w.grab().save(QString::fromStdString(test::ArtifactPath("appointments_manager.png")));
    // With nothing changed there is nothing to confirm, so no answer is queued for this undo.
    w.btnUndo->click();
    EXPECT_FALSE(w.frmControls2->isVisible());

    // The box index is used as the range value, so its entries must stay in the order of the range
    // constants.
    w.comboApptRange->setCurrentIndex(arMonth);
    EXPECT_EQ(w.Model().RangeIndex, arMonth);
    w.close();
}

} // namespace
} // namespace zn
