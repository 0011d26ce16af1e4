// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <fstream>

#include "ui/clients/client_list_window.h"
#include "ui/clients/clients_fixture.h"
#include "ui/clients/contact_import_model.h"
#include "ui/clients/contact_import_window.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

using ContactImport = test::ClientsFixture;

// Builds a contact table in memory, so the mapping and import tests can feed the model without a
// CSV file. The wizard tests further down take the longer way: they write real files, replace the
// file dialog with a function, and go through the steps up to the import. On both ways a column is
// known by its number counted from 1, held as text in the box of the field it fills.
ContactTable Table(std::vector<std::string> headings, std::vector<std::vector<std::string>> rows)
{
    ContactTable t;
    t.headings = std::move(headings);
    t.rows = std::move(rows);
    return t;
}

// Each case maps a set of headings and looks at the box of one field. An empty box means that no
// heading matched that field.
TEST(ContactImportMapping, HeadingsMapToFieldsLeftmostFirst)
{
    struct Case {
        std::vector<std::string> headings;
        int field;
        std::string box;
    };
    // With "Phone" and "Home Phone" both fit for the home phone, the left column wins and the box
    // holds 1. Blanks around a heading and its case don't matter. "Name" goes to the full name and
    // leaves the first name empty. The heading with a NUL is cut there, so it counts as "Email".
    const Case cases[] = {
        {{"First Name", "Last Name", "E-mail"}, ifFirstName, "1"},
        {{"First Name", "Last Name", "E-mail"}, ifLastName, "2"},
        {{"First Name", "Last Name", "E-mail"}, ifEmail, ""},
        {{"Phone", "Home Phone"}, ifHomePhone, "1"},
        {{"x", " Zip Code "}, ifZip, "2"},
        {{"x", "ZIP"}, ifZip, "2"},
        {{"Name", "x"}, ifFullName, "1"},
        {{"Name", "x"}, ifFirstName, ""},
        {{"Phone (Work)", "x"}, ifWorkPhone, "1"},
        {{std::string("Email\0junk", 10), "x"}, ifEmail, "1"},
    };
    for (const Case& c : cases) {
        ContactImportModel model;
        model.Table = Table(c.headings, {{"a", "b", "c"}});
        model.AutoMapColumns();
        EXPECT_EQ(model.Box[static_cast<size_t>(c.field)], c.box)
            << ImportFieldName(c.field) << " in " << c.headings[0] << "," << c.headings[1];
    }
    // Trimming affects the ends alone: the tab inside the heading stays.
    EXPECT_EQ(NormaliseHeading("  Phone\t(Home) "), "phone\t(home)");
    // An index without a field gives an empty name instead of reading outside the names.
    EXPECT_EQ(ImportFieldName(23), "");
    EXPECT_EQ(ImportFieldName(-1), "");
}

// The three rows cover a full name that has to be split, a row with its own first name, and a row
// with just a city, which makes no client.
TEST_F(ContactImport, BoxesNamesAndBirthdaysMakeTheClients)
{
    ContactImportModel model;
    model.Table = Table({"Name", "First", "Birthday", "Birth Time", "Referral", "City"},
                        {{"Mary Ann Smith", "", "1/2/1980", "14:30", "  Dr. Who ", "Bath"},
                         {"Jo Bloggs", "Joanna", "", "10:00", "", "Leeds"},
                         {"", "", "", "", "", "Nowhere"}});
    model.AutoMapColumns();
    struct BoxCase {
        const char* text;
        int column;
    };
    // The table has six columns, so 7 is out of range and counts as 0, meaning no column, as do
    // negative numbers and text. A fraction is cut off, so "2.9" selects column 2.
    for (const BoxCase& c : {BoxCase{"0", 0}, BoxCase{"-3", 0}, BoxCase{"x", 0}, BoxCase{"7", 0},
                             BoxCase{"6", 6}, BoxCase{"2.9", 2}, BoxCase{" 1 ", 1}}) {
        model.Box[ifCountry] = c.text;
        EXPECT_EQ(model.SelectedColumn(ifCountry), c.column) << c.text;
    }
    // Leaves an unusable number in the box, so the import has to treat the country as not mapped
    // and keep it empty.
    model.Box[ifCountry] = "-3";

    const ImportResult result = model.Import();
    EXPECT_EQ(result.imported, 2);
    ASSERT_EQ(Clients().Count(), 2);
    const ClientRecord mary = Clients().Client(1);
    // Mary's own first name column is empty, so the name comes from splitting "Mary Ann Smith" at
    // its last blank.
    EXPECT_EQ(mary->Firstname, "Mary Ann");
    EXPECT_EQ(mary->Lastname, "Smith");
    EXPECT_EQ(mary->ReferredBy, "Dr. Who");
    EXPECT_EQ(mary->Country, "");
    ASSERT_TRUE(mary->Birthday());
    // The day comes first in "1/2/1980", which makes it 1 February, and the time from the
    // neighbouring column is merged into the same value.
    EXPECT_EQ(mary->Birthday()->UniformDateTimeString(), "1980-02-01 14:30:00");
    const ClientRecord jo = Clients().Client(2);
    EXPECT_EQ(jo->Firstname, "Joanna") << "a mapped first name takes precedence";
    EXPECT_EQ(jo->Lastname, "Bloggs");
    EXPECT_FALSE(jo->Birthday()) << "a time without a date is dropped";
    EXPECT_EQ(result.lastId, 0) << "the last row made no client";

    int style = 0;
    EXPECT_EQ(ContactImportModel::ResultMessage(result, style), "2 Contacts imported.");
    EXPECT_EQ(style, msg::Information);
    // A result filled by hand reaches the wording for a single contact, which names the client
    // instead of giving a count.
    ImportResult one;
    one.imported = 1;
    one.firstName = "Anna";
    one.lastName = "Berg";
    EXPECT_EQ(ContactImportModel::ResultMessage(one, style), "One Contact, Anna Berg, imported.");
    EXPECT_EQ(ContactImportModel::ResultMessage(ImportResult{}, style), "No contacts imported.");
    EXPECT_EQ(style, msg::Exclamation);

    // The client file holds them.
    ClientListClass reread;
    // A second list object reads the file from disk, so this passes only if the import has saved
    // the clients.
    ASSERT_TRUE(reread.LoadClients());
    EXPECT_EQ(reread.Count(), 2);
}

// The letter Ł can't be kept in the client file. The contact is still imported, and the closing
// message has to show the letter so that the user knows what was affected.
TEST_F(ContactImport, UnstorableTextIsNamedInTheClosingMessage)
{
    ContactImportModel model;
    model.Table = Table({"First Name", "Last Name"}, {{"Łukasz", "Nowak"}});
    model.AutoMapColumns();
    const ImportResult result = model.Import();
    int style = 0;
    const std::string text = ContactImportModel::ResultMessage(result, style);
    EXPECT_NE(text.find("One Contact, "), std::string::npos);
    EXPECT_NE(text.find("Ł"), std::string::npos) << text;
}

// The width has to match exactly, but the height may exceed the nominal one by up to 40 pixels,
// since wrapped text depends on the font. A step of 135 may thus have a minimum height of 135 to
// 175. The last check makes sure that the wrapped text isn't cut off.
void ExpectStepSize(const frmImportContact& w, QSize step)
{
    EXPECT_EQ(w.minimumWidth(), step.width());
    EXPECT_GE(w.minimumHeight(), step.height());
    EXPECT_LE(w.minimumHeight(), step.height() + 40);
    EXPECT_GE(w.height(), w.layout()->minimumHeightForWidth(w.width()));
}

TEST_F(ContactImport, TheWizardStepsKeepTheirSizesAndImport)
{
    const std::string path = home->Path() + "contacts.csv";
    // Binary mode keeps the written line ends as they are. The stream is a temporary, so the file
    // is flushed and closed at the end of this statement, before the window reads it.
    std::ofstream(path, std::ios::binary)
        << "First Name,Last Name,E-mail Address\r\nAnna,Berg,a@example.org\r\n"
           "Bob,Cole,b@example.org\r\n";
    frmImportContact& w = ContactImportWindow();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Import Clients");
    EXPECT_EQ(w.CurrentStep(), 0);
    // Each step's size, taller where its wrapped texts need it in this font.
    ExpectStepSize(w, QSize(502, 220));
    // The picture is kept for looking at and isn't compared with anything.
    w.grab().save(QString::fromStdString(test::ArtifactPath("contact_import_step0.png")));
    w.btnNext1->click();
    EXPECT_EQ(w.CurrentStep(), 1);
    ExpectStepSize(w, QSize(449, 135));
    EXPECT_FALSE(w.frameStep[0]->isVisible());

    // A file that is not a contact file keeps the window on the step.
    const std::string bad = home->Path() + "bad.csv";
    std::ofstream(bad) << "only one heading\r\n";
    // Replaces the file dialog with a function that returns a path at once. It captures local
    // strings by reference, which works while this test is running.
    w.chooseFile = [&](const std::string&) { return bad; };
    w.btnBrowse_Click();
    EXPECT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(sink->Last().text,
              "The selected file, " + bad + ", is empty or not in the right format");

    // The refused file is still remembered and offered as the starting point of the next dialog.
    w.chooseFile = [&](const std::string& initial) {
        EXPECT_EQ(initial, bad);
        return path;
    };
    w.btnBrowse_Click();
    // The checks below need the table of the last step, so the test stops here if the file was not
    // accepted.
    ASSERT_EQ(w.CurrentStep(), 2);
    ExpectStepSize(w, QSize(556, 464));
    EXPECT_EQ(w.listviewData->topLevelItemCount(), 2);
    // The heading shows its column number counted from 1, so index 2 reads (3), the same number a
    // user would type into a box.
    EXPECT_EQ(w.listviewData->headerItem()->text(2), "E-mail Address (3)");
    EXPECT_EQ(w.txtCol[ifFirstName]->text(), "1");
    EXPECT_EQ(w.LabelCol[ifZip]->text(), "Zip/Postal Code:");
    w.grab().save(QString::fromStdString(test::ArtifactPath("contact_import_step2.png")));

    // A click on a column header while a box has the focus maps it.
    w.txtCol[ifEmail]->setFocus();
    // The focus change has to be processed first, because the column click fills whichever box has
    // the focus.
    QApplication::processEvents();
    w.ColumnClicked(3);
    EXPECT_EQ(w.txtCol[ifEmail]->text(), "3");

    w.btnImport_Click();
    EXPECT_EQ(sink->Last().text, "2 Contacts imported.");
    EXPECT_EQ(sink->Last().title, "Import Contacts");
    EXPECT_EQ(Clients().Count(), 2);
    EXPECT_EQ(Clients().Client(2)->Email, "b@example.org");
    EXPECT_FALSE(w.isVisible());
}

// An empty path stands for a cancelled dialog. It closes the wizard without a message, unlike a
// file in the wrong format, which keeps the window open.
TEST_F(ContactImport, CancellingTheFileDialogClosesTheWindow)
{
    frmImportContact& w = ContactImportWindow();
    w.show();
    w.btnNext1->click();
    w.chooseFile = [](const std::string&) { return std::string(); };
    w.btnBrowse_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(sink->shown.empty());
}

} // namespace
} // namespace zn
