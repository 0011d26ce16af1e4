// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/chartfiles/csv_import.h"
#include "data/clients/contact_file.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// Writes small address-book files in CSV and vCard form, reads them with ReadContactFile and
// compares the resulting table cell by cell. Both formats end in the same kind of table, addressed
// by column first and row second, each counted from 1 with the heading row left out. The CSV tests
// know their columns by position, while the vCard tests look them up by heading, since there the
// reader chooses the columns. Refused files are checked through the return value and, for CSV, the
// exact error text.
class ContactFile : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = home.Path() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    int Column(const ContactTable& t, const std::string& heading)
    {
        for (int c = 1; c <= t.NumColumns(); ++c)
            if (t.ColumnHeader(c) == heading)
                return c;
        // Zero means no such heading, as columns count from 1.
        return 0;
    }
    // The test framework builds a new fixture object for each test, so the files of one test are
    // not seen by another.
    test::TempHome home;
};

TEST_F(ContactFile, AnAddressBookCsvKeepsQuotedLineBreaksAndQuotes)
{
    // As an address book exports it: a BOM, CR LF, a note over three lines
    // and a nickname in doubled quotes.
    const std::string path =
        Write("contacts.csv", "\xEF\xBB\xBF"
                              "First Name,Last Name,E-mail Address,Notes\r\n"
                              "Anna,Berg,anna@example.org,\"Met at the fair,\r\nlikes tea\r\n"
                              "call after 6\"\r\n"
                              "\"Robert \"\"Bob\"\"\",Cole,,\"\"\r\n"
                              "Zoë,Ärger,,plain\r\n");
    ContactTable t;
    std::string error;
    ASSERT_TRUE(ReadContactFile(path, t, error)) << error;
    // Five lines follow the heading, but the quoted note spans three of them, so they make three
    // records.
    ASSERT_EQ(t.NumRows(), 3);
    // The byte order mark must be gone, or it would stick to the first heading and this comparison
    // would fail.
    EXPECT_EQ(t.ColumnHeader(1), "First Name");
    EXPECT_EQ(t.CellString(4, 1), "Met at the fair,\r\nlikes tea\r\ncall after 6");
    EXPECT_EQ(t.CellString(1, 2), "Robert \"Bob\"");
    EXPECT_EQ(t.CellString(4, 2), "");
    EXPECT_EQ(t.CellString(1, 3), "Zoë");

    // The classic reader of the other CSV users keeps its line rule.
    CSVImportClass classic;
    ASSERT_TRUE(classic.ReadFile(path, error));
    EXPECT_NE(classic.NumRows(), 3);
}

TEST_F(ContactFile, Windows1252CsvAndRefusedFiles)
{
    ContactTable t;
    std::string error;
    // The single bytes E9 and F6 followed by plain letters or a comma are not valid UTF-8, so the
    // text has to be read as Windows-1252 and comes out as UTF-8.
    ASSERT_TRUE(ReadContactFile(Write("w.csv", "Name,City\r\nJos\xE9,K\xF6ln\r\n"), t, error));
    EXPECT_EQ(t.CellString(1, 1), "José");
    EXPECT_EQ(t.CellString(2, 1), "Köln");

    const std::string headingOnly = Write("h.csv", "First Name,Last Name\r\n");
    // A heading without a data row counts as an empty file, and the message carries the full path.
    // A file that cannot be opened gets a different message.
    EXPECT_FALSE(ReadContactFile(headingOnly, t, error));
    EXPECT_EQ(error, "The selected file, " + headingOnly + ", is empty or not in the right format");
    EXPECT_FALSE(ReadContactFile(home.Path() + "missing.csv", t, error));
    EXPECT_EQ(error, "Cannot open the selected file, " + home.Path() + "missing.csv");
    EXPECT_FALSE(ReadContactFile(Write("e.vcf", "nothing here\r\n"), t, error));
}

// A NUL written into a fixed-width client field would cut it at the next
// load: control characters never reach the table, line breaks of notes do.
TEST_F(ContactFile, ControlCharactersAreDroppedAtImport)
{
    using namespace std::string_literals;
    // The "s" suffix makes a std::string of known length; a plain literal would be cut at its
    // first NUL, and the file would end after "An".
    const std::string csv = Write("nul.csv", ("Name,Notes\r\n"
                                              "An\0na\x01,\"one\ttab\x7f\r\nline\"\r\n"s));
    const std::string vcf = Write("nul.vcf", ("BEGIN:VCARD\r\nFN:Bo\0b\x1b Cole\r\n"
                                              "NOTE:a\\nb\x02\r\nEND:VCARD\r\n"s));
    ContactTable t;
    std::string error;
    ASSERT_TRUE(ReadContactFile(csv, t, error)) << error;
    EXPECT_EQ(t.CellString(1, 1), "Anna");
    // The tab becomes a blank and keeps the words apart, the 7F byte vanishes, and the quoted line
    // break stays as CR LF.
    EXPECT_EQ(t.CellString(2, 1), "one tab\r\nline");
    ASSERT_TRUE(ReadContactFile(vcf, t, error)) << error;
    // The table still held the CSV row before this read, so a count of 1 shows that a read
    // replaces the content and does not add to it.
    ASSERT_EQ(t.NumRows(), 1);
    for (int c = 1; c <= t.NumColumns(); ++c)
        for (const char ch : t.CellString(c, 1))
            EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 || ch == '\n') << c;
    // The file holds a backslash and an "n" here, the vCard escape for a line break, which is
    // turned into a line feed.
    EXPECT_EQ(t.CellString(Column(t, "Notes"), 1), "a\nb");
}

TEST_F(ContactFile, VCard3WithFoldedLinesEscapesAndTwoCards)
{
    const std::string path =
        Write("cards.vcf", "BEGIN:VCARD\r\n"
                           "VERSION:3.0\r\n"
                           "N:Berg;Anna;Maria;Dr.;\r\n"
                           "FN:Dr. Anna Maria Berg\r\n"
                           "ADR;TYPE=HOME:;;12 Long Road\\, Flat 3;Bath;;BA1 "
                           "2AB;United Kingdom\r\n"
                           "TEL;TYPE=WORK,VOICE:+44 1225 000001\r\n"
                           "TEL;TYPE=CELL:+44 7700 900123\r\n"
                           "item1.EMAIL;TYPE=INTERNET:anna@example.org\r\n"
                           "NOTE:First line\\nsecond line that is folded\r\n"
                           "  across two lines\\; really\r\n"
                           "BDAY:1980-01-02\r\n"
                           "X-SKYPE:anna.berg\r\n"
                           "END:VCARD\r\n"
                           "BEGIN:VCARD\r\n"
                           "VERSION:4.0\r\n"
                           "FN:Bob Cole\r\n"
                           "TEL;VALUE=uri;TYPE=\"home,voice\":tel:+1-555-0100\r\n"
                           "BDAY:--0315\r\n"
                           "IMPP:skype:bob.cole\r\n"
                           "URL:https://example.org/bob\r\n"
                           "END:VCARD\r\n");
    ContactTable t;
    std::string error;
    ASSERT_TRUE(ReadContactFile(path, t, error)) << error;
    ASSERT_EQ(t.NumRows(), 2);
    const auto cell = [&](const char* heading, int row) {
        return t.CellString(Column(t, heading), row);
    };
    EXPECT_EQ(cell("Last Name", 1), "Berg");
    // The second and third parts of N, given name and additional name, are joined by a blank.
    EXPECT_EQ(cell("First Name", 1), "Anna Maria");
    EXPECT_EQ(cell("Title", 1), "Dr.");
    // The escaped comma belongs to the street text, and the empty parts before it still count, so
    // the city and postal code after it land in their own columns.
    EXPECT_EQ(cell("Address 1", 1), "12 Long Road, Flat 3");
    EXPECT_EQ(cell("City", 1), "Bath");
    EXPECT_EQ(cell("Zip/Postal Code", 1), "BA1 2AB");
    EXPECT_EQ(cell("Country", 1), "United Kingdom");
    EXPECT_EQ(cell("Work Phone", 1), "+44 1225 000001");
    EXPECT_EQ(cell("Cell/Mobile", 1), "+44 7700 900123");
    // The group prefix "item1." is not part of the property name and must be skipped.
    EXPECT_EQ(cell("Email", 1), "anna@example.org");
    // The folded line begins with two blanks: the first only marks the continuation and is
    // dropped, the second separates "folded" from "across".
    EXPECT_EQ(cell("Notes", 1), "First line\nsecond line that is folded across two lines; really");
    EXPECT_EQ(cell("Birth Date", 1), "1980-01-02");
    EXPECT_EQ(cell("Skype", 1), "anna.berg");
    EXPECT_EQ(cell("Full Name", 2), "Bob Cole");
    // The type comes from a quoted list of two values, and the "tel:" in front of the number is
    // removed.
    EXPECT_EQ(cell("Home Phone", 2), "+1-555-0100");
    EXPECT_EQ(cell("Birth Date", 2), "") << "a date without a year is no birthday";
    // Skype names reach the same column from X-SKYPE and from IMPP, in the second case without the
    // "skype:" scheme.
    EXPECT_EQ(cell("Skype", 2), "bob.cole");
    EXPECT_EQ(cell("Website", 2), "https://example.org/bob");
}

TEST_F(ContactFile, APhonesVCard21WithQuotedPrintableNames)
{
    // As a phone exports it: 2.1, bare types, UTF-8 names in quoted-printable
    // with a soft line break, a Latin-1 note.
    const std::string path =
        Write("phone.VCF", "BEGIN:VCARD\r\n"
                           "VERSION:2.1\r\n"
                           "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=84rger;Zo=C3=AB;;;\r\n"
                           "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Zo=C3=AB =C3=84r=\r\n"
                           "ger\r\n"
                           "TEL;CELL;PREF:+49 151 0000000\r\n"
                           "TEL;HOME:+49 30 000000\r\n"
                           "NOTE;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:Gr=FC=DFe\r\n"
                           "BDAY:19750612T143000\r\n"
                           "END:VCARD\r\n");
    ContactTable t;
    std::string error;
    // The extension is in capitals here, so the file type must be recognised regardless of case.
    ASSERT_TRUE(ReadContactFile(path, t, error)) << error;
    ASSERT_EQ(t.NumRows(), 1);
    EXPECT_EQ(t.CellString(Column(t, "Last Name"), 1), "Ärger");
    EXPECT_EQ(t.CellString(Column(t, "First Name"), 1), "Zoë");
    // The "=" at the end of the line is a soft break: "=C3=84r" and "ger" join without a gap, and
    // C3 84 together form one letter.
    EXPECT_EQ(t.CellString(Column(t, "Full Name"), 1), "Zoë Ärger");
    EXPECT_EQ(t.CellString(Column(t, "Cell/Mobile"), 1), "+49 151 0000000");
    EXPECT_EQ(t.CellString(Column(t, "Home Phone"), 1), "+49 30 000000");
    // The charset is taken per property: FC and DF are single Latin-1 bytes here, while the names
    // above are decoded as UTF-8.
    EXPECT_EQ(t.CellString(Column(t, "Notes"), 1), "Grüße");
    EXPECT_EQ(t.CellString(Column(t, "Birth Date"), 1), "1975-06-12");
    // One BDAY value feeds two columns: 19750612T143000 splits at the "T" into 1975-06-12 and
    // 14:30, with the seconds dropped.
    EXPECT_EQ(t.CellString(Column(t, "Birth Time"), 1), "14:30");
}

} // namespace
} // namespace zn
