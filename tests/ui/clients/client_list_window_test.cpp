// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "core/settings/file_kinds.h"
#include "platform/record_io.h"
#include "support/case_names.h"
#include "ui/clients/client_details_window.h"
#include "ui/clients/client_list_model.h"
#include "ui/clients/client_list_window.h"
#include "ui/clients/clients_fixture.h"

namespace zn {
namespace {

// Drives the client list window by calling its click handlers directly, then checks three places
// for the outcome: the rows and selection in the window, the shared client and appointment lists,
// and the fixture's recorded messages, mails and service calls. Clients go into the shared list
// first and reach the rows through RefreshClientList or RefreshClient. An answer for a message box
// has to be queued before the click that asks. The two helpers read a column's texts from top to
// bottom and select rows by the client ID stored with them. The later tests check name splitting
// and date formatting with tables of cases.
class ClientList : public test::ClientsFixture {
  protected:
    std::vector<std::string> Column(const frmClients& w, int column)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < w.lvClients->topLevelItemCount(); ++i)
            texts.push_back(w.lvClients->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    // Replaces the selection instead of adding to it. Rows are found by the client ID in the user
    // role of column 0, so the current sort order doesn't matter, and an ID without a row is
    // skipped silently.
    void Select(frmClients& w, std::initializer_list<std::int32_t> ids)
    {
        w.lvClients->clearSelection();
        for (std::int32_t id : ids)
            for (int i = 0; i < w.lvClients->topLevelItemCount(); ++i)
                if (w.lvClients->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id) {
                    // The Select flag adds the row to those already selected. Without it,
                    // setCurrentItem could drop the earlier IDs of the same call.
                    w.lvClients->setCurrentItem(w.lvClients->topLevelItem(i), 0,
                                                QItemSelectionModel::Select);
                }
    }
};

TEST_F(ClientList, AnEmptyListShowsItsLabelWithDeleteAndEmailOff)
{
    frmClients& w = ClientListWindow();
    w.show();
    EXPECT_EQ(w.lblClients->text(), "Clients (0)");
    EXPECT_FALSE(w.btnClientDelete->isEnabled());
    EXPECT_FALSE(w.btnEmailClients->isEnabled());
    // The handler is called although its button is off. With an empty list it returns without a
    // mail or a message, whereas a filled list with nothing selected does get a message.
    w.btnEmailClients_Click();
    EXPECT_TRUE(services->mails.empty());
    EXPECT_TRUE(sink->shown.empty());
    EXPECT_EQ(w.minimumSize(), QSize(420, 380));
    EXPECT_EQ(w.windowTitle(), "Client List");
}

// Covers a refused delete, a delete of several clients and a delete of the client open in the
// details window. Cy has no appointment, so the group of three also includes a client with nothing
// else to remove.
TEST_F(ClientList, DeleteAsksAndRemovesClientsTheirAppointmentsAndRows)
{
    const auto anna = AddClient("Anna", "Berg");
    const auto bob = AddClient("Bob", "Cole");
    const auto cy = AddClient("Cy", "Dunn");
    const auto dee = AddClient("Dee", "Eck");
    AddAppointment(anna->ID, "2024-01-02 10:00:00", 3600);
    AddAppointment(bob->ID, "2024-01-03 10:00:00", 3600);
    AddAppointment(dee->ID, "2024-01-04 10:00:00", 3600);
    frmClients& w = ClientListWindow();
    // The clients were added behind the window's back, so the rows have to be rebuilt before one
    // can be selected.
    w.RefreshClientList();
    w.show();

    Select(w, {anna->ID});
    // The reply is queued first because the handler asks its question and acts on the answer
    // within the one call.
    sink->Answer(msg::No);
    w.btnClientDelete_Click();
    EXPECT_EQ(sink->Last().text, "Do you want to DELETE forever client Anna Berg from your client "
                                 "list (along with all associated appointments)?");
    EXPECT_EQ(sink->Last().title, "DELETE - confirmation");
    EXPECT_EQ(sink->Last().style, msg::YesNo);
    // After No, both the list and the rows still hold the four clients.
    EXPECT_EQ(Clients().Count(), 4);
    EXPECT_EQ(w.lvClients->topLevelItemCount(), 4);

    // The details window shows Dee, who stays: it keeps her.
    frmClientDetails& details = ClientDetailsWindow();
    details.LoadClientData(dee->ID, true);
    Select(w, {anna->ID, bob->ID, cy->ID});
    sink->Answer(msg::Yes);
    w.btnClientDelete_Click();
    // The question names a single client but gives a count for several, here 3.
    EXPECT_NE(sink->shown[sink->shown.size() - 1].text.find("the 3 selected clients"),
              std::string::npos);
    EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"Eck"}));
    EXPECT_EQ(w.lblClients->text(), "Clients (1)");
    EXPECT_EQ(details.ClientID(), dee->ID);
    // Three appointments existed. Those of Anna and Bob go with their clients and Dee's stays. The
    // assertion stops the test here if the count is wrong, since the next line reads the first
    // entry, which has index 1.
    ASSERT_EQ(AppointmentList().Count(), 1);
    EXPECT_EQ(AppointmentList().Appointment(1)->ClientID, dee->ID);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Clients().FilePath(), bytes));
    // AddClient doesn't save, so the delete itself has to write the client file. The exact size is
    // that of a file with one client left, and the appointment file below is checked in the same
    // way with its one appointment.
    EXPECT_EQ(bytes.size(), 2220u);
    ASSERT_TRUE(ReadWholeFile(AppointmentList().FilePath(), bytes));
    EXPECT_EQ(bytes.size(), 1370u);

    // Deleting the client the details window shows clears it.
    Select(w, {dee->ID});
    sink->Answer(msg::Yes);
    w.btnClientDelete_Click();
    // An ID of 0 means that the details window has no client loaded.
    EXPECT_EQ(details.ClientID(), 0);
    EXPECT_EQ(w.lblClients->text(), "Clients (0)");
}

// Calls the handler with a row present but none selected. It has to stop at a notice, without
// asking for confirmation, and leave the client in place.
TEST_F(ClientList, DeleteWithoutSelectionSaysSo)
{
    AddClient("Anna", "Berg");
    frmClients& w = ClientListWindow();
    w.RefreshClientList();
    w.btnClientDelete_Click();
    EXPECT_EQ(sink->Last().text, "Delete: No clients are selected");
    EXPECT_EQ(sink->Last().title, "Delete Clients");
    EXPECT_EQ(Clients().Count(), 1);
}

// Goes through the three outcomes in turn: nothing selected, a selection without an address, and a
// mixed selection. The first two show different messages and send no mail.
TEST_F(ClientList, EmailGoesToTheSelectedAddressesAsBlindCopies)
{
    const auto anna = AddClient("Anna", "Berg", "", "anna@example.org");
    const auto bob = AddClient("Bob", "Cole");
    const auto cy = AddClient("Cy", "Dunn", "", "cy@example.org");
    frmClients& w = ClientListWindow();
    w.RefreshClientList();

    w.btnEmailClients_Click();
    EXPECT_EQ(sink->Last().text, "No clients selected");
    EXPECT_EQ(sink->Last().title, "Email Clients");
    Select(w, {bob->ID});
    w.btnEmailClients_Click();
    EXPECT_EQ(sink->Last().text, "No selected clients have email addresses.");
    EXPECT_TRUE(services->mails.empty());

    // Bob is selected too but has no address, so he is left out without a message as long as
    // somebody else in the selection has one.
    Select(w, {anna->ID, bob->ID, cy->ID});
    w.btnEmailClients_Click();
    ASSERT_EQ(services->mails.size(), 1u);
    // Both addresses travel in one mail. Each gets its own BCC: prefix and a closing semicolon,
    // also after the last one.
    EXPECT_EQ(services->mails[0].recipients, "BCC:anna@example.org;BCC:cy@example.org;");
    EXPECT_EQ(services->mails[0].body, "Dear customers,");
    EXPECT_EQ(services->mails[0].subject, "");
}

// The birthday column shows text such as "7 Mar 1985", which would sort by its day number, so the
// order has to come from a separate key. The years 850 and -44 show that the key compares as a
// date: as plain text, "850" would come after "1985".
TEST_F(ClientList, BirthdaySortsByTheHiddenKeyThenLastnameSortsByName)
{
    AddClient("Anna", "Berg", "1985-03-07");
    AddClient("Bob", "adams", "850-06-01");
    AddClient("Cy", "Cole", "-44-03-15");
    AddClient("Dee", "Dunn", "1985-02-28");
    frmClients& w = ClientListWindow();
    w.RefreshClientList();
    // A refreshed list is sorted by last name without regard to case. A plain byte comparison
    // would put "adams" after "Dunn".
    EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"adams", "Berg", "Cole", "Dunn"}));
    // The first click on another column sorts upwards: -44, 850, February 1985, March 1985. A
    // second click on the same column reverses that.
    w.HeaderClicked(2);
    EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"Cole", "adams", "Dunn", "Berg"}));
    w.HeaderClicked(2);
    EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"Berg", "Dunn", "adams", "Cole"}));
    // Going back to the name column starts upwards again, although the birthday column was last
    // sorted downwards.
    w.HeaderClicked(0);
    EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"adams", "Berg", "Cole", "Dunn"}));
    // Berg is in row 1 once the names are sorted again, and the cell shows the readable date, not
    // the sort key.
    EXPECT_EQ(Column(w, 2)[1], "7 Mar 1985");
}

// An existing row is updated in place and joins the selection, while a new row becomes the sole
// selected one. The test needs multiple selection on to tell these two cases apart.
TEST_F(ClientList, RefreshClientAddsOrUpdatesItsRow)
{
    const auto anna = AddClient("Anna", "Berg");
    const auto bob = AddClient("Bob", "Cole");
    frmClients& w = ClientListWindow();
    w.RefreshClientList();
    w.show();
    w.chkMultiSelect->setChecked(true);
    // setChecked doesn't emit the clicked signal, so the handler has to be called by hand for the
    // list to change its mode.
    w.chkMultiSelect_Click();
    Select(w, {bob->ID});

    // The handle refers to the record in the shared list, so this changes the client itself. The
    // row shows the new name after RefreshClient.
    anna->Lastname = "Zorn";
    w.RefreshClient(anna->ID, true);
    EXPECT_EQ(w.lblClients->text(), "Clients (2)");
    // The renamed row also moves: Berg stood before Cole, and Zorn now stands after it.
    EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"Cole", "Zorn"}));
    EXPECT_EQ(w.SelectedIds().size(), 2u); // other selections kept

    const auto cy = AddClient("Cy", "Abel");
    w.RefreshClient(cy->ID, true);
    EXPECT_EQ(w.lblClients->text(), "Clients (3)");
    // Adding Abel drops the selection of Cole and Zorn.
    EXPECT_EQ(w.SelectedIds(), (std::vector<std::int32_t>{cy->ID}));
    int checked = 0;
    for (int i = 0; i < w.lvClients->topLevelItemCount(); ++i)
        checked += w.lvClients->topLevelItem(i)->checkState(0) == Qt::Checked;
    // The check marks have to follow the selection, so the two marks set earlier are gone and the
    // new row has the one that is left.
    EXPECT_EQ(checked, 1);
    w.RefreshClient(999, true); // no such client: nothing
    EXPECT_EQ(w.lvClients->topLevelItemCount(), 3);
}

// Tests both directions: a changed check mark selects or deselects its row and switches the delete
// button, and selecting the rows through the button sets their marks.
TEST_F(ClientList, CheckMarksMirrorTheSelection)
{
    AddClient("Anna", "Berg");
    AddClient("Bob", "Cole");
    frmClients& w = ClientListWindow();
    w.RefreshClientList();
    w.show();
    w.chkMultiSelect->setChecked(true);
    w.chkMultiSelect_Click();
    QTreeWidgetItem* first = w.lvClients->topLevelItem(0);
    first->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(w.btnClientDelete->isEnabled());
    first->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(first->isSelected());
    EXPECT_FALSE(w.btnClientDelete->isEnabled());
    w.btnSelectAll_Click();
    EXPECT_EQ(w.lvClients->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(w.SelectedIds().size(), 2u);
    w.chkMultiSelect->setChecked(false);
    w.chkMultiSelect_Click();
    // With multiple selection off, the check state is removed altogether. A null value means that
    // no box is drawn, while an unchecked box would still hold a value.
    EXPECT_TRUE(w.lvClients->topLevelItem(0)->data(0, Qt::CheckStateRole).isNull());
}

// Stands in for the save dialog. Each request is recorded before the reply is looked at, so a
// cancelled dialog can be checked too. An empty reply plays the user cancelling: the result is
// false and the chosen path is left untouched. A set reply stays in force for later calls.
class RecordingSaveDialog : public SaveFileDialog {
  public:
    bool Show(const SaveDialogRequest& request, std::string& chosen) override
    {
        requests.push_back(request);
        if (reply.empty())
            return false;
        chosen = reply;
        return true;
    }
    std::vector<SaveDialogRequest> requests;
    std::string reply;
};

TEST_F(ClientList, ExportAsksForTheFileAndReportsAFailure)
{
    AddClient("Anna", "Berg");
    frmClients& w = ClientListWindow();
    RecordingSaveDialog dialog;
    // The window holds a plain pointer to this local object, so the dialog has to outlive every
    // export click made here.
    w.exportDialog = &dialog;
    w.btnExport_Click();
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].title, "Export to CSV");
    EXPECT_EQ(dialog.requests[0].fileName, "ZNContacts.csv");
    EXPECT_TRUE(sink->shown.empty()); // cancelled silently

    dialog.reply = *home / "out.csv";
    w.btnExport_Click();
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(dialog.reply, bytes));
    // The search text begins with a line break, so the client's row has to follow an earlier line
    // in the file. The empty field between the 1 and the first name keeps its comma.
    EXPECT_NE(bytes.find("\r\n1,,Anna,Berg,"), std::string::npos);

    // The folder doesn't exist, so the file can't be created, and the message has to repeat the
    // full path that was chosen.
    dialog.reply = *home / "no such folder/out.csv";
    w.btnExport_Click();
    EXPECT_EQ(sink->Last().text, "Error exporting to file " + dialog.reply);
    EXPECT_EQ(sink->Last().title, "File Export Error");
    // Takes the pointer back before the local dialog is destroyed, because the window is reached
    // by reference and lives on after this test.
    w.exportDialog = nullptr;
}

TEST_F(ClientList, ImportButtonsHandOver)
{
    frmClients& w = ClientListWindow();
    w.btnClientImport_Click();
    w.btnImportCharts_Click();
    EXPECT_EQ(services->contactImports, 1);
    EXPECT_EQ(services->chartImports, 1);
}

// Both service flags have to be set before the press, since the window asks the services at that
// moment whether the appointments manager is open and waiting.
TEST_F(ClientList, ARowClickHandsTheClientToAWaitingAppointmentsManager)
{
    const auto anna = AddClient("Anna", "Berg");
    frmClients& w = ClientListWindow();
    w.RefreshClientList();
    services->appointmentsShown = true;
    services->awaiting = true;
    // Emitting the signal runs the connected handler without a real mouse event.
    Q_EMIT w.lvClients->itemPressed(w.lvClients->topLevelItem(0), 0);
    EXPECT_EQ(services->handedClients, (std::vector<std::int32_t>{anna->ID}));
    EXPECT_EQ(services->activations, 1);
    EXPECT_FALSE(w.HandBackToAppointments);
}

// One input with the names held before and wanted after the split. The full name is a std::string
// because one case contains a NUL, which a plain C string couldn't carry past its end.
struct SplitCase {
    const char* name;
    std::string full;
    const char* first;
    const char* last;
    bool overwrite;
    const char* wantFirst;
    const char* wantLast;
};

class SplitNames : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitNames, SplitsAtTheLastBlank)
{
    const SplitCase& c = GetParam();
    // SplitName changes both names through references, so each case works on copies that start
    // with the values already present.
    std::string first = c.first, last = c.last;
    SplitName(c.full, first, last, c.overwrite);
    EXPECT_EQ(first, c.wantFirst);
    EXPECT_EQ(last, c.wantLast);
}

// With overwrite off, a part that is already filled stays: "John Smith" over "Jo" and an empty
// last name gives "Jo" and "Smith". A single word counts as a first name and leaves the last name
// alone. The NUL case passes its length of 10 so that the string keeps the bytes after the NUL.
// Without the cut, the last blank would be the one before X, and the last name would be "X".
INSTANTIATE_TEST_SUITE_P(
    Names, SplitNames,
    ::testing::Values(SplitCase{"three words", "Mary Ann Smith", "", "", true, "Mary Ann", "Smith"},
                      SplitCase{"blanks around", "  John   Smith ", "", "", false, "John", "Smith"},
                      SplitCase{"one word", "Smith", "", "Old", false, "Smith", "Old"},
                      SplitCase{"keeps first", "John Smith", "Jo", "", false, "Jo", "Smith"},
                      SplitCase{"overwrites", "John Smith", "Jo", "S", true, "John", "Smith"},
                      SplitCase{"cut at nul", std::string("Ann Lee\0 X", 10), "", "", true, "Ann",
                                "Lee"}),
    test::NameOfCase());

// A date and a time as typed, with the composed text expected from them. An empty text means that
// the input is refused.
struct ComposeCase {
    const char* name;
    const char* date;
    const char* time;
    const char* text;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class ComposeTexts : public test::ClientsFixture,
                     public ::testing::WithParamInterface<ComposeCase> {};

TEST_P(ComposeTexts, ComposesTheClientPattern)
{
    const ComposeCase& c = GetParam();
    EXPECT_EQ(ComposeDateTimeString(c.date, c.time), c.text);
    // A refused input has nothing to read back. The other results have to be accepted by the date
    // class, so the composed pattern stays readable to the program.
    if (*c.text) {
        KVDateTimeClass back;
        EXPECT_TRUE(back.SetDateTime(c.text)) << c.text;
    }
}

// The month has two digits but the day has no leading zero, as in "1985/03/7". A missing time
// becomes midnight, written as 12:00:00 AM, while a wrong time such as 25:00 refuses the whole
// entry. Years before the era count a year zero: 1 BC is 0, so 44 BC is -43, padded to -0043.
INSTANTIATE_TEST_SUITE_P(
    Texts, ComposeTexts,
    ::testing::Values(ComposeCase{"afternoon", "7 Mar 1985", "14:05", "1985/03/7 02:05:00 PM"},
                      ComposeCase{"no time", "7 Mar 1985", "", "1985/03/7 12:00:00 AM"},
                      ComposeCase{"noon", "31 Dec 2000", "noon", "2000/12/31 12:00:00 PM"},
                      ComposeCase{"pm text", "1 Feb 1970", "2:30pm", "1970/02/1 02:30:00 PM"},
                      ComposeCase{"bad date", "31 Feb 1985", "", ""},
                      ComposeCase{"bad time", "7 Mar 1985", "25:00", ""},
                      ComposeCase{"before the era", "15 Mar 44 BC", "12:00",
                                  "-0043/03/15 12:00:00 PM"}),
    test::NameOfCase());

// Checks the edges of the 12-hour clock: hour 0 is written as 12 AM, 14 as 02 PM and 23 as 11 PM.
// The year is padded to four digits, so 812 becomes 0812.
TEST(FormatDateStrings, WriteTheClientPattern)
{
    EXPECT_EQ(FormatDateString(1985, 3, 7, 14, 5, 0), "1985/03/7 02:05:00 PM");
    EXPECT_EQ(FormatDateString(2000, 1, 1, 0, 0, 0), "2000/01/1 12:00:00 AM");
    EXPECT_EQ(FormatDateString(812, 11, 30, 23, 59, 59), "0812/11/30 11:59:59 PM");
    KVDateTimeClass v;
    ASSERT_TRUE(v.SetDateTime(FormatDateString(812, 11, 30, 23, 59, 59)));
    // Reading the text back undoes both changes: the padding of the year is gone and 11 PM is hour
    // 23 again.
    EXPECT_EQ(v.UniformDateTimeString(), "812-11-30 23:59:59");
}

} // namespace
} // namespace zn
