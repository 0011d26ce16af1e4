// SPDX-License-Identifier: AGPL-3.0-or-later
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "chart_db_window_fixture.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_comments.h"
#include "ui/database/chart_listing_commands.h"
#include "ui/print/print_wait.h"
#include "ui/ui_pictures.h"

namespace zn::test {
namespace {

// Adds a recording print dialog to the database window fixture, so that tests can read what would
// have been asked and send the pages to a file.
class ChartListingCommands : public ChartDbWindow {
  protected:
    // The base fixture is set up first and taken down last, so the recorder is in place only while
    // that fixture is.
    void SetUp() override
    {
        ChartDbWindow::SetUp();
        print = std::make_shared<RecordingPrintWait>();
        InstallPrintWait(print);
    }
    void TearDown() override
    {
        InstallPrintWait(nullptr);
        ChartDbWindow::TearDown();
    }
    // Shared with the program while installed; the test keeps its own hold on it to read what was
    // shown.
    std::shared_ptr<RecordingPrintWait> print;
};

TEST_F(ChartListingCommands, ListingReadsStoredChartsInListOrderWithComments)
{
    // The charts are stored in another order than they are listed, so positions in the list and
    // record numbers differ.
    ChartRecord b = Person("Bo Ek");
    b.Zodiac = 3;
    b.CommentLink = 2;
    const std::string path =
        FileOf("Family.ZNcht", ChartFileV67, {Person("Cy Orr"), b, Person("Ann Lee")});
    std::int32_t link = 2;
    WriteChartComment(ChartFileV67, path, link, "Bo's comment");
    ChartDB& w = Window();
    std::vector<ChartListingEntry> entries;
    // Sorted by name: Ann Lee, Bo Ek, Cy Orr (surname first: Ek, Lee, Orr).
    ASSERT_TRUE(ReadChartDbListing(w.Model(), {0, 2}, false, 3, entries));
    // Rows 0 and 2 were asked for. A position is the row plus one, so Bo Ek has 1 and Cy Orr has
    // 3, although Cy Orr is the first record of the file.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Position, 1);
    EXPECT_EQ(TrimBlanks(entries[0].Chart.Details.Name), "Bo Ek");
    EXPECT_EQ(entries[0].Chart.Zodiac, 3); // as stored, no override
    EXPECT_EQ(entries[0].Comment, "Bo's comment");
    EXPECT_EQ(entries[1].Position, 3);
    // An empty row list together with true takes the whole list. The vector still holds two
    // entries from before; a size of 3 shows they were replaced, not added to.
    ASSERT_TRUE(ReadChartDbListing(w.Model(), {}, true, 1, entries));
    EXPECT_EQ(entries.size(), 3u);
    // The first entry is still Bo Ek, who has a comment, but level 1 does not read it.
    EXPECT_EQ(entries[0].Comment, "");
}

TEST_F(ChartListingCommands, PrintGoesThroughThePrintDialogIntoAPdf)
{
    FileOf("Family.ZNcht", ChartFileV67, {Person("Ann Lee"), Person("Bo Ek")});
    ChartDB& w = Window();
    // The recorder prints into this file, so the pages can be read back as text.
    print->pdf = ArtifactPath("chart_listing.pdf");
    PrintChartDbListing(w.Model(), {}, true, 2, 2);
    ASSERT_EQ(print->shown.size(), 1u);
    EXPECT_EQ(print->shown[0].Requester, "ChartDB2");
    EXPECT_EQ(print->shown[0].Caption, "Print Chart Details Listing");
    EXPECT_EQ(print->shown[0].Text, "Send listing for 2 charts to printer?");
    // The dialog checks come before this point, so they count even where the tool is missing and
    // the rest is skipped.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QProcess p;
    // The dash sends the extracted text to standard output, where it is read below.
    p.start(pdftotext, {QString::fromStdString(print->pdf), "-"});
    p.waitForFinished(20000);
    const std::string text = p.readAllStandardOutput().toStdString();
    EXPECT_NE(text.find("CHART LISTING - FAMILY.ZNCHT"), std::string::npos) << text;
    // Ann Lee is the first record but the second row when sorted by surname, and the number
    // printed is that of the row.
    EXPECT_NE(text.find("2. Ann Lee"), std::string::npos) << text;
    EXPECT_NE(text.find("Oslo, Norway"), std::string::npos) << text;
}

TEST_F(ChartListingCommands, FoundChartsPrintFromTheirOwnFilesAtTheirListPositions)
{
    FileOf("Family.ZNcht", ChartFileV67, {Person("Ann Lee")});
    ChartRecord bo = Person("Bo Ek");
    bo.CommentLink = 2; // the held file keeps a comment with its record
    const std::string other = FileOf("Other.ZNcht", ChartFileV67, {Person("Cy Orr"), bo});
    std::int32_t link = 2;
    WriteChartComment(ChartFileV67, other, link, "Bo's comment");
    // The listing is titled with the program's current chart file.
    MakeCurrentChartFile("Family", ".ZNcht");
    // Two charts of one file in reverse order, and a third entry whose record number, 99, is
    // beyond the two records there.
    FoundChartEntry cy, b, gone;
    for (FoundChartEntry* e : {&cy, &b, &gone}) {
        e->Folder = FolderPaths[fpCharts];
        e->FileName = "Other.ZNcht";
    }
    cy.RecordNumber = 1;
    b.RecordNumber = 2;
    gone.RecordNumber = 99;
    const std::vector<FoundChartEntry> found = {b, cy, gone};
    // These run parallel to the found charts: the entry at each index takes the position at the
    // same index. The gaps show that positions are taken as given, not counted anew.
    const std::vector<int> positions = {2, 5, 6};
    std::vector<ChartListingEntry> entries = ReadFoundChartsListing(found, positions, 3);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Position, 2);
    EXPECT_EQ(TrimBlanks(entries[0].Chart.Details.Name), "Bo Ek");
    EXPECT_EQ(entries[0].Comment, "Bo's comment");
    EXPECT_EQ(entries[1].Position, 5);
    EXPECT_EQ(entries[2].Chart.Details.Name, "?") << "an unreadable chart keeps its entry";
    // The same charts read one level lower, so the missing comment is due to the level alone.
    EXPECT_EQ(ReadFoundChartsListing(found, positions, 2)[0].Comment, "")
        << "comments only at level 3";

    print->pdf = ArtifactPath("found_chart_listing.pdf");
    PrintFoundChartsListing("ChartSearch3", found, positions);
    ASSERT_EQ(print->shown.size(), 1u);
    EXPECT_EQ(print->shown[0].Requester, "ChartSearch3");
    EXPECT_EQ(print->shown[0].Caption, "Print Chart Details Listing");
    EXPECT_EQ(print->shown[0].Text, "Send listing for 3 charts to printer?");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QProcess p;
    p.start(pdftotext, {QString::fromStdString(print->pdf), "-"});
    p.waitForFinished(20000);
    const std::string text = p.readAllStandardOutput().toStdString();
    // The heading names the current chart file, in capitals, though the charts came from
    // Other.ZNcht.
    EXPECT_NE(text.find("CHART LISTING - FAMILY.ZNCHT"), std::string::npos) << text;
    EXPECT_NE(text.find("2. Bo Ek"), std::string::npos) << text;
    EXPECT_NE(text.find("5. Cy Orr"), std::string::npos) << text;
    EXPECT_NE(text.find("Bo's comment"), std::string::npos) << text;
    // The unreadable chart is printed as well, under its own number.
    EXPECT_NE(text.find("6. ?"), std::string::npos) << text;
}

TEST_F(ChartListingCommands, AFileThatDoesNotOpenPrintsNothing)
{
    FileOf("Family.ZNcht", ChartFileV67, {Person("Ann Lee")});
    ChartDB& w = Window();
    // The file goes after the window has listed it, so the model still has its row but the chart
    // can no longer be read.
    std::filesystem::remove(w.Model().FilePath());
    ResetChartFiles();
    PrintChartDbListing(w.Model(), {}, true, 1, 1);
    // Reading comes before asking: when it fails, the print dialog must not appear.
    EXPECT_TRUE(print->shown.empty());
}

} // namespace
} // namespace zn::test
