// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include "support/case_names.h"
#include "ui/clients/client_details_model.h"
#include "ui/clients/client_details_window.h"
#include "ui/clients/client_list_window.h"
#include "ui/clients/clients_fixture.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// Checks the client details form at two levels: the model called directly, and the window driven
// through its widgets and mouse clicks, partly together with the client list. Tests start either
// from a stored client loaded by Shown or from an empty model filled through EditBox, which also
// marks the change. Replies to questions are queued in the sink before the call that asks, and its
// messages are read back afterwards. Saved data is checked in the store behind Clients(), while
// requests for charts and appointments are collected by the fixture's services.
class ClientDetails : public test::ClientsFixture {
  protected:
    // A saved client shown in the model.
    ClientDetailsModel Shown(const ClientRecord& client)
    {
        ClientDetailsModel m;
        m.LoadClientData(client->ID, true);
        return m;
    }
};

TEST_F(ClientDetails, StatesUnderSaveUndoNewAndAListSelection)
{
    const auto anna = AddClient("Anna", "Berg", "1985-03-07 14:05:00");
    // Anna and Bob take the ids 1 and 2, so the client added at the end must get 3.
    const auto bob = AddClient("Bob", "Cole");
    Clients().SaveClients();

    // Existing, unchanged: New clears without a question.
    ClientDetailsModel m = Shown(anna);
    EXPECT_FALSE(m.SaveEnabled());
    EXPECT_EQ(m.SaveCaption(), "Save Changes");
    // The one stored birthday is split over two boxes, date and time, each in its display form.
    EXPECT_EQ(m.Box[cbBirthDate], "7 Mar 1985");
    EXPECT_EQ(m.Box[cbBirthTime], "14:05");
    EXPECT_TRUE(m.NewClient_Click());
    EXPECT_EQ(m.ClientID, 0);
    EXPECT_EQ(m.SaveCaption(), "Save Client");
    EXPECT_TRUE(sink->shown.empty());

    // Existing, changed: Undo shows the stored client again; New asks.
    m = Shown(anna);
    m.EditBox(cbCity, "Perth");
    EXPECT_TRUE(m.SaveEnabled() && m.UndoEnabled());
    // No answer is queued: for a stored client Undo goes back to the saved data, while for a new
    // client, further down, it has to ask.
    m.UndoChanges_Click();
    EXPECT_EQ(m.Box[cbCity], "");
    EXPECT_FALSE(m.Changed);
    m.EditBox(cbCity, "Perth");
    sink->Answer(msg::No);
    EXPECT_FALSE(m.NewClient_Click());
    EXPECT_EQ(sink->Last().text, "Client data has changed. Clear form and lose your changes?");
    EXPECT_EQ(sink->Last().title, "Clear Form");
    // After the No the form still belongs to Anna, and her edit is still pending for the next
    // step.
    EXPECT_EQ(m.ClientID, anna->ID);

    // A different client chosen in the list asks first; No keeps the edits,
    // the same client again keeps them without a question.
    sink->Answer(msg::No);
    m.LoadClientData(bob->ID, false, true);
    EXPECT_EQ(m.ClientID, anna->ID);
    EXPECT_EQ(m.Box[cbCity], "Perth");
    // Comparing the message count before and after shows that loading the same client asked
    // nothing.
    const size_t asked = sink->shown.size();
    m.LoadClientData(anna->ID, false, true);
    EXPECT_EQ(sink->shown.size(), asked);
    sink->Answer(msg::Yes);
    m.LoadClientData(bob->ID, false, true);
    EXPECT_EQ(m.Box[cbFirstname], "Bob");
    // Yes drops the edit for Anna, and the freshly loaded Bob counts as unchanged.
    EXPECT_FALSE(m.Changed);

    // Existing, changed: Save asks and stores.
    m.EditBox(cbCity, "Perth");
    sink->Answer(msg::Yes);
    m.Save_Click();
    EXPECT_EQ(sink->Last().text, "Save changes to client Bob Cole?");
    EXPECT_EQ(sink->Last().title, "Confirmation");
    EXPECT_FALSE(m.Changed);
    // The record taken at the start shows the new city, so the save wrote into the stored client.
    EXPECT_EQ(bob->City, "Perth");

    // New, changed: Undo asks the "Clear form" question; No keeps the edits.
    m.Clear();
    m.EditBox(cbLastname, "Dunn");
    sink->Answer(msg::No);
    m.UndoChanges_Click();
    EXPECT_EQ(m.Box[cbLastname], "Dunn");
    // New, changed: Save adds the client with the next id.
    sink->Answer(msg::Yes);
    m.Save_Click();
    EXPECT_EQ(sink->Last().text, "Add a new client named Dunn?");
    EXPECT_EQ(m.ClientID, 3);
    ASSERT_TRUE(Clients().ClientByID(3));
    // The creation time comes from the fixture's fixed clock, which makes an exact comparison
    // possible.
    EXPECT_EQ(Clients().ClientByID(3)->Created()->UniformDateTimeString(), "2026-12-19 11:30:15");
    // Once saved, the new client is treated as an existing one, and the caption changes with it.
    EXPECT_EQ(m.SaveCaption(), "Save Changes");
}

// One set of name boxes with the display name expected from them. An empty display name means that
// the save must be refused.
struct NameCase {
    const char* name;
    const char* first;
    const char* last;
    const char* company;
    const char* display;
};

// Joins the clients fixture with the name cases, so each case runs with its own setup.
class ClientNames : public test::ClientsFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ClientNames, SaveNamesTheClientOrRefuses)
{
    const NameCase& c = GetParam();
    ClientDetailsModel m;
    m.EditBox(cbFirstname, c.first);
    m.EditBox(cbLastname, c.last);
    m.EditBox(cbCompanyName, c.company);
    EXPECT_EQ(m.ClientDisplayName(), c.display);
    // The answer is queued for every case, though only a client with a name gets as far as the
    // question.
    sink->Answer(msg::Yes);
    m.Save_Click();
    if (*c.display) {
        EXPECT_EQ(sink->shown.at(0).text, std::string("Add a new client named ") + c.display + "?");
        EXPECT_EQ(Clients().Count(), 1);
    } else {
        EXPECT_EQ(sink->shown.at(0).text,
                  "Error: Information not saved, we need a name for the client.");
        EXPECT_EQ(sink->shown.at(0).title, "Zenthra");
        EXPECT_EQ(Clients().Count(), 0);
        // The refused entry stays marked as changed, so the user can add a name and save again.
        EXPECT_TRUE(m.Changed);
    }
}

// The company counts only when both personal names are empty: Anna with company Co is shown as
// Anna, while Stars Ltd alone becomes the name.
INSTANTIATE_TEST_SUITE_P(Names, ClientNames,
                         ::testing::Values(NameCase{"both", "Anna", "Berg", "", "Anna Berg"},
                                           NameCase{"first only", "Anna", "", "Co", "Anna"},
                                           NameCase{"last only", "", "Berg", "Co", "Berg"},
                                           NameCase{"company only", "", "", "Stars Ltd",
                                                    "Stars Ltd"},
                                           NameCase{"none", "", "", "", ""}),
                         test::NameOfCase());

TEST_F(ClientDetails, TheNameTestAppliesBeforeAnAction)
{
    ClientDetailsModel m;
    m.EditBox(cbCity, "Perth");
    // OK accepts saving before the chart is made. The save then fails for want of a name, and the
    // action must stop there: no client is stored and no chart requested.
    sink->Answer(msg::OK);
    m.CreateNatalChart_Click();
    EXPECT_EQ(sink->shown.at(0).text, "Save Client Changes?");
    EXPECT_EQ(sink->shown.at(0).title, "Create Natal Chart");
    EXPECT_EQ(sink->shown.at(1).text,
              "Error: Information not saved, we need a name for the client.");
    EXPECT_EQ(Clients().Count(), 0);
    EXPECT_TRUE(services->charts.empty());
    // An empty form without changes gets a different message: there is nothing to save, so the
    // user is told to fill it in first.
    m.Clear();
    m.CreateAppointment_Click();
    EXPECT_EQ(sink->Last().text,
              "Please fill in client data before clicking to create an appointment");
    EXPECT_EQ(sink->Last().title, "Create Appointment");
    EXPECT_TRUE(services->appointmentsFor.empty());
}

TEST_F(ClientDetails, TheChartEntryGetsTheBirthDataInOrder)
{
    ClientDetailsModel m;
    m.EditTitle("Mrs.");
    m.EditBox(cbFirstname, "Anna");
    m.EditBox(cbLastname, "Berg");
    m.EditBox(cbBirthDate, "7 Mar 1985");
    m.EditBox(cbBirthTime, "");
    m.EditBox(cbBirthplace, "Adelaide");
    m.EditBox(cbBirthcountry, "Australia");
    sink->Answer(msg::OK);
    m.CreateNatalChart_Click();
    ASSERT_EQ(services->charts.size(), 1u);
    const NatalChartRequest& r = services->charts[0];
    EXPECT_EQ(r.name, "Anna Berg");
    // The event type follows from the title: Mrs. gives 2.
    EXPECT_EQ(r.eventType, 2);
    // The chart request keeps the missing time as empty text, while the stored birthday below has
    // to fall back to midnight.
    EXPECT_EQ(r.time, "");
    EXPECT_EQ(r.date, "7 Mar 1985");
    EXPECT_EQ(r.country, "Australia");
    EXPECT_EQ(r.place, "Adelaide");
    // Saved on the way, with a birthday at midnight.
    const ClientRecord saved = Clients().ClientByID(m.ClientID);
    ASSERT_TRUE(saved && saved->Birthday());
    EXPECT_EQ(saved->Birthday()->UniformDateTimeString(), "1985-03-07 00:00:00");
    // The client was saved on the way to the chart and has an id now, so this request can go
    // straight through with it.
    m.CreateAppointment_Click();
    EXPECT_EQ(services->appointmentsFor, (std::vector<std::int32_t>{m.ClientID}));
}

// The match is exact, including case and spaces: Mr. gives 1, but mr. and Mr. with a trailing
// space give -1, as do titles outside the list and an empty one.
TEST(TitleEventTypes, OnlyExactTitlesChooseTheEventType)
{
    const std::pair<const char*, int> cases[] = {{"Mr.", 1},    {"Miss", 2}, {"Ms.", 2},
                                                 {"Mrs.", 2},   {"Dr.", -1}, {"mr.", -1},
                                                 {"Prof.", -1}, {"", -1},    {"Mr. ", -1}};
    for (const auto& [title, type] : cases)
        EXPECT_EQ(ClientDetailsModel::EventTypeOfTitle(title), type) << title;
}

TEST_F(ClientDetails, BirthDateAndTimeBoxes)
{
    ClientDetailsModel m;
    m.EditBox(cbLastname, "Berg");
    m.EditBox(cbBirthDate, "");
    m.EditBox(cbBirthTime, "10:15");
    sink->Answer(msg::Yes);
    m.Save_Click();
    EXPECT_FALSE(Clients().ClientByID(m.ClientID)->Birthday()); // a time alone: no birthday

    m.EditBox(cbBirthTime, "2:30pm");
    // Leaving the box rewrites a readable time to the 24-hour form, so 2:30pm becomes 14:30.
    m.BirthTime_LostFocus();
    EXPECT_EQ(m.Box[cbBirthTime], "14:30");
    m.EditBox(cbBirthTime, "25:00");
    m.BirthTime_LostFocus();
    // Hour 25 is no time: the box is emptied and an error shown, unlike the time box of the
    // appointments manager, which keeps the refused text.
    EXPECT_EQ(m.Box[cbBirthTime], "");
    EXPECT_EQ(sink->Last().title, "Error in Time");
    m.EditBox(cbBirthDate, "march 7 1985");
    m.BirthDate_LostFocus();
    // Month name, case and order are free on entry; the box ends up with day, short month and
    // year.
    EXPECT_EQ(m.Box[cbBirthDate], "7 Mar 1985");
}

TEST_F(ClientDetails, UnstorableCharactersAreNamedBeforeTheSave)
{
    ClientDetailsModel m;
    m.EditBox(cbFirstname, "\u0141ucja");
    m.EditBox(cbLastname, "Ren\u00e9e");
    sink->Answer(msg::Yes); // add the client
    sink->Answer(msg::No);  // not with a lost character
    // The two answers are used in the order they were queued: one for adding the client, one for
    // the character question.
    m.Save_Click();
    ASSERT_EQ(sink->shown.size(), 2u);
    // The message has to name the character that would be lost and leave out the accented e, which
    // can be stored.
    EXPECT_NE(sink->Last().text.find("\u0141"), std::string::npos);
    EXPECT_EQ(sink->Last().text.find("\u00e9"), std::string::npos);
    // No to the second question cancels the whole save, although the first was answered with Yes.
    EXPECT_EQ(Clients().Count(), 0);
    EXPECT_TRUE(m.Changed);
}

TEST_F(ClientDetails, HistoryListsTheClientsAppointmentsSortedByDate)
{
    const auto anna = AddClient("Anna", "Berg");
    const auto bob = AddClient("Bob", "Cole");
    AddAppointment(anna->ID, "2024-05-01 10:00:00", 5400, "  second ");
    AddAppointment(bob->ID, "2024-01-01 10:00:00", 600);
    // Added last but dated first, so only sorting can put it at the top. Bob's appointment must
    // not appear at all.
    AddAppointment(anna->ID, "2023-11-20 16:30:00", 2700, "first");
    ClientDetailsModel m = Shown(anna);
    ASSERT_EQ(m.History.size(), 2u);
    EXPECT_EQ(m.History[0].cells[0], "20 Nov 2023 16:30");
    // 2700 seconds / 60 = 45 minutes.
    EXPECT_EQ(m.History[0].cells[1], "45 mins");
    // The spaces around the stored notes are trimmed for display.
    EXPECT_EQ(m.History[1].cells[2], "second");
    // The history is already ascending by date, so a click on the date column turns it round.
    m.HistoryHeaderClicked(0);
    EXPECT_EQ(m.History[0].cells[2], "second");
    m.HistoryHeaderClicked(1);
    // The entry of 5400 seconds stands before the one of 2700, so this click does not sort
    // ascending by length.
    EXPECT_EQ(m.History[0].cells[1], "1 hr 30 mins");
}

// Beside a client list at the right edge of the screen there is no room:
// the details open over the list's edge, wholly on the screen.
TEST_F(ClientDetails, OpensWhollyOnTheScreenBesideTheList)
{
    frmClients& list = ClientListWindow();
    list.show();
    const QRect free = list.screen()->availableGeometry();
    // Puts the right edge of the list's frame at the right edge of the free screen area, which
    // leaves no room beside it.
    list.move(free.right() - list.frameGeometry().width(), free.top() + 40);
    // Lets the move take effect before the details window is placed by the list.
    QApplication::processEvents();
    frmClientDetails& details = ClientDetailsWindow();
    details.show();
    QApplication::processEvents();
    // frameGeometry includes the title bar and borders, so the whole window has to fit and not
    // just its contents.
    EXPECT_TRUE(free.contains(details.frameGeometry()))
        << details.frameGeometry().x() << "," << details.frameGeometry().y() << " "
        << details.frameGeometry().width() << " in " << free.width();
    details.close();
    list.close();
}

// Each button of the bottom row, pressed as the user presses it, runs its
// command and shows its outcome.
TEST_F(ClientDetails, TheBottomRowButtonsRunTheirCommands)
{
    const auto anna = AddClient("Anna", "Berg", "1985-03-07 14:05:00");
    AddAppointment(anna->ID, "2024-05-01 10:00:00", 5400, "Solar return");
    frmClientDetails& details = ClientDetailsWindow();
    details.show();
    details.LoadClientData(anna->ID, false);

    details.txtBox[cbLastname]->setText("Bergström");
    // A disabled button does not react to a click, so setting the text must already have enabled
    // Cancel.
    QTest::mouseClick(details.btnClientCancel, Qt::LeftButton);
    EXPECT_EQ(details.txtBox[cbLastname]->text(), "Berg");
    EXPECT_EQ(details.lvAppHistory->topLevelItemCount(), 1);
    // With the stored name back there is nothing left to undo.
    EXPECT_FALSE(details.btnClientCancel->isEnabled());

    QTest::mouseClick(details.btnNewAppt, Qt::LeftButton);
    EXPECT_EQ(services->appointmentsFor, std::vector<std::int32_t>{anna->ID});
    // The cancelled edit left no changes, so the chart is requested without a question to answer
    // first.
    QTest::mouseClick(details.btnCreateNatalChart, Qt::LeftButton);
    ASSERT_EQ(services->charts.size(), 1u);
    EXPECT_EQ(services->charts[0].name, "Anna Berg");

    QTest::mouseClick(details.btnClear, Qt::LeftButton);
    // Id 0 marks the form as a new client. The data was unchanged, so clearing it needed no answer
    // either.
    EXPECT_EQ(details.ClientID(), 0);
    EXPECT_EQ(details.txtBox[cbFirstname]->text(), "");
    details.close();
}

TEST_F(ClientDetails, WindowHeightIsFixedAndSavingRefreshesTheListRow)
{
    const auto anna = AddClient("Anna", "Berg", "1985-03-07 14:05:00", "anna@example.org");
    // These fields are set on the stored record directly, so the list and the form must be loaded
    // after this point to show them.
    anna->Title = "Ms.";
    anna->City = "Adelaide";
    anna->Notes = "Prefers mornings.";
    AddClient("Bob", "Cole", "1990-11-02 08:00:00");
    // A birthday with a negative year makes sure that the list can be built with such a date.
    AddClient("Cy", "Dunn", "-44-03-15 12:00:00");
    AddAppointment(anna->ID, "2024-05-01 10:00:00", 5400, "Solar return");
    AddAppointment(anna->ID, "2023-11-20 16:30:00", 2700, "First reading");
    frmClients& list = ClientListWindow();
    list.RefreshClientList();
    list.show();
    frmClientDetails& details = ClientDetailsWindow();
    details.show();
    EXPECT_EQ(details.height(), kClientDetailsHeight);
    EXPECT_EQ(details.minimumHeight(), kClientDetailsHeight);
    // Equal minimum and maximum heights fix the height, while the width has only a lower limit
    // here.
    EXPECT_EQ(details.maximumHeight(), kClientDetailsHeight);
    EXPECT_EQ(details.minimumWidth(), kClientDetailsMinWidth);

    // Selecting a row in the list has to load that client into the open details window; the test
    // never loads it there itself.
    list.SelectClientByID(anna->ID, true);
    EXPECT_EQ(details.ClientID(), anna->ID);
    EXPECT_EQ(details.txtBox[cbFirstname]->text(), "Anna");
    EXPECT_EQ(details.cmbTitle->currentText(), "Ms.");
    EXPECT_EQ(details.lvAppHistory->topLevelItemCount(), 2);
    // Filling the boxes from the record must not count as an edit, or Save would be enabled here.
    EXPECT_FALSE(details.btnClientSave->isEnabled());

    list.grab().save(QString::fromStdString(test::ArtifactPath("client_list_window.png")));
    details.grab().save(QString::fromStdString(test::ArtifactPath("client_details_window.png")));

    details.txtBox[cbLastname]->setText("Bergström");
    EXPECT_TRUE(details.btnClientSave->isEnabled());
    EXPECT_EQ(details.btnClientSave->text(), "Save Changes");
    sink->Answer(msg::Yes);
    details.btnClientSave_Click();
    // The test does not refresh the list after the save, so the details window has to have updated
    // the row, whose first column is the last name.
    EXPECT_EQ(list.lvClients->topLevelItem(0)->text(0), "Bergström");
    EXPECT_FALSE(details.btnClientSave->isEnabled());
}

} // namespace
} // namespace zn
