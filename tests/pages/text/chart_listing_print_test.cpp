// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <regex>
#include <string>
#include <vector>

#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "pages/text/chart_listing_print.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// The listings are printed into A4 PDF files at 300 dpi and read back with
// pdftotext of poppler-utils, page by page.
class ChartListingPrint : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The search comes first because the skip leaves SetUp at once and keeps the test body
        // from running: a machine without the tool reports skipped tests, not failed ones.
        pdftotext_ = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext_.isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
        InitVocabulary();
        InitBuiltinTables();
        folder_ = MakeTempFolder("listing");
        // The title is expected to show this name in capitals.
        job_.ChartFile = "My Family.ZNcht";
        job_.FontName = "DejaVu Sans";
        job_.FontSize = 10;
        // Margins are fractions of the page, which is why the tests want no word to end below 0.95
        // = 1 - 0.05.
        job_.Margins[0] = job_.Margins[1] = job_.Margins[2] = job_.Margins[3] = 0.05;
        job_.Date = "1 Jan 2026";
        job_.Product = "Zenthra";
    }

    // Builds an entry whose name and place carry its number, so that a test can find it again in
    // the printed text. Since "Person 1" also begins "Person 12", searches add what follows the
    // number: a line end or ", Norway".
    static ChartListingEntry Entry(int k, const std::string& comment = {})
    {
        ChartListingEntry e;
        e.Position = k;
        e.Chart.Details.Name = "Person " + std::to_string(k);
        e.Chart.Details.Place = "Place" + std::to_string(k);
        e.Chart.Details.Country = "Norway";
        e.Chart.Details.Latitude = 59.91f;
        e.Chart.Details.Longitude = -10.75f;
        e.Chart.Details.DateTime.year = 1971;
        e.Chart.Details.DateTime.month = 2;
        e.Chart.Details.DateTime.day = 3;
        e.Chart.HouseSystem = 8;
        // A link of 0 goes with an entry without a comment; otherwise the number of the entry
        // serves as a link that isn't 0.
        e.Chart.CommentLink = comment.empty() ? 0 : k;
        e.Comment = comment;
        return e;
    }

    std::string Print(const std::string& name, int level,
                      const std::vector<ChartListingEntry>& entries)
    {
        const std::string pdf = folder_ + name + ".pdf";
        {
            // The writer lives in its own block because its destructor completes the PDF;
            // pdftotext could otherwise read an unfinished file.
            QPdfWriter writer(QString::fromStdString(pdf));
            writer.setResolution(300);
            writer.setPageSize(QPageSize(QPageSize::A4));
            job_.Level = level;
            // Messages are kept for the latest print only, so a test must look at them before it
            // prints again.
            statuses_.clear();
            PrintChartListing(writer, job_, entries,
                              [this](const std::string& s) { statuses_.push_back(s); });
        }
        return pdf;
    }

    std::string Run(const QStringList& arguments) const
    {
        QProcess p;
        p.start(pdftotext_, arguments);
        // Waits at most 20 seconds. If the tool doesn't start or finish, the result is whatever
        // output has arrived, possibly none, and the page counts checked by the tests then fail.
        p.waitForFinished(20000);
        return p.readAllStandardOutput().toStdString();
    }

    // The text of each page.
    std::vector<std::string> Pages(const std::string& pdf) const
    {
        const std::string text = Run({QString::fromStdString(pdf), "-"});
        std::vector<std::string> pages;
        std::size_t start = 0;
        // pdftotext ends each page with a form feed, so one page is taken per form feed and
        // nothing after the last: "a\fb\f" gives "a" and "b".
        for (std::size_t p; (p = text.find('\f', start)) != std::string::npos; start = p + 1)
            pages.push_back(text.substr(start, p - start));
        return pages;
    }

    // Lowest bottom edge of any word, as a fraction of the page height.
    double LowestWord(const std::string& pdf) const
    {
        const std::string html = Run({"-bbox", QString::fromStdString(pdf), "-"});
        // The pattern holds a bracket followed by a quote, which would end a plain raw string; the
        // delimiter "re" prevents that.
        static const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
        static const std::regex word(R"re(yMax="([\d.]+)")re");
        std::smatch m;
        // No page could be read. A fraction of 2 lies beyond the page and fails every check
        // against 0.95.
        if (!std::regex_search(html, m, page))
            return 2;
        // The height of the first page serves for all, as the whole file is A4. Positions grow
        // downwards from the top: on a page 842 high, a word ending at 421 gives 0.5.
        const double height = std::stod(m[2].str());
        double lowest = 0;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
             it != std::sregex_iterator(); ++it)
            lowest = std::max(lowest, std::stod((*it)[1].str()) / height);
        return lowest;
    }

    // Gives the first page holding the text, counted from 1, or 0 if none does.
    static int PageOf(const std::vector<std::string>& pages, const std::string& text)
    {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].find(text) != std::string::npos)
                return static_cast<int>(i) + 1;
        return 0;
    }

    // Takes out the line ends without putting blanks in their place, so that a run of characters
    // wrapped over several lines can be found as one piece.
    static std::string Joined(std::string text)
    {
        std::erase(text, '\n');
        return text;
    }

    QString pdftotext_;
    std::string folder_;
    ChartListingJob job_;
    std::vector<std::string> statuses_;
};

TEST_F(ChartListingPrint, EntriesAreNeverSplitAcrossPages)
{
    std::vector<ChartListingEntry> entries;
    for (int k = 1; k <= 120; ++k)
        entries.push_back(Entry(k));
    const std::vector<std::string> pages = Pages(Print("split", 2, entries));
    // Must be an ASSERT, since the checks below read the second page.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NE(pages[0].find("CHART LISTING - MY FAMILY.ZNCHT"), std::string::npos);
    EXPECT_EQ(pages[1].find("CHART LISTING"), std::string::npos);
    EXPECT_NE(pages[1].find("Page 2"), std::string::npos);
    for (int k = 1; k <= 120; ++k) {
        // The name and the place stand in different lines of an entry; finding both on the same
        // page shows that it wasn't split.
        const int first = PageOf(pages, "Person " + std::to_string(k) + "\n");
        const int second = PageOf(pages, "Place" + std::to_string(k) + ", Norway");
        EXPECT_GT(first, 0) << k;
        EXPECT_EQ(first, second) << k;
    }
    EXPECT_NE(pages[0].find(HouseSystemNames[8] + " Houses"), std::string::npos) << pages[0];
    EXPECT_EQ(statuses_.front(), "Printing page 1...");
    // One message is expected for each page. This has to come before the second Print below, which
    // empties the list.
    EXPECT_EQ(statuses_.size(), pages.size());
    EXPECT_LE(LowestWord(Print("split", 2, entries)), 0.95);
}

TEST_F(ChartListingPrint, LevelsZeroAndOnePrintTheSame)
{
    // The first entry has a comment and both have places, so the checks below show that these
    // levels leave out both kinds of text.
    const std::vector<ChartListingEntry> entries = {Entry(1, "Not printed"), Entry(2)};
    const std::vector<std::string> zero = Pages(Print("zero", 0, entries));
    const std::vector<std::string> one = Pages(Print("one", 1, entries));
    EXPECT_EQ(zero, one);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].find("Place1"), std::string::npos);
    EXPECT_EQ(one[0].find("Not printed"), std::string::npos);
}

TEST_F(ChartListingPrint, LongCommentGoesOnAtABlankOnTheNextPage)
{
    std::string comment;
    // Gives w10001 to w11500, all six characters long, so that no word can be found inside
    // another.
    for (int w = 1; w <= 1500; ++w)
        comment += (w > 1 ? " " : "") + std::string("w") + std::to_string(10000 + w);
    const std::vector<std::string> pages =
        Pages(Print("comment", 3, {Entry(1, comment), Entry(2)}));
    ASSERT_GE(pages.size(), 2u);
    // Every word whole, in order, on the pages; the continued part starts on
    // the next page after that page's header.
    std::string all;
    for (const std::string& p : pages)
        all += p;
    std::size_t at = 0;
    for (int w = 1; w <= 1500; ++w) {
        const std::string word = "w" + std::to_string(10000 + w);
        // Each search starts behind the word before it, which proves the order as well. A word
        // broken over two lines or pages would have something in between and not be found.
        const std::size_t found = all.find(word, at);
        ASSERT_NE(found, std::string::npos) << word;
        at = found + word.size();
    }
    EXPECT_NE(pages[1].find("Page 2"), std::string::npos);
    const std::size_t header = pages[1].find("1 Jan 2026");
    ASSERT_NE(header, std::string::npos);
    EXPECT_LT(header, pages[1].find("w1"));
    // The continued part begins with the blank it was broken at.
    EXPECT_NE(Joined(pages[0]).find(" w1"), std::string::npos);
    // The next entry follows on the page where the comment ends, without starting one of its own.
    EXPECT_EQ(PageOf(pages, "Person 2\n"), static_cast<int>(pages.size()));
    EXPECT_LE(LowestWord(Print("comment", 3, {Entry(1, comment), Entry(2)})), 0.95);
}

TEST_F(ChartListingPrint, CommentWithoutBreaksThatFitsGoesWholeToTheNextPage)
{
    // Comments of about three lines without a blank: sooner or later one
    // meets the bottom of a page and must go whole to the next page.
    std::vector<ChartListingEntry> entries;
    for (int k = 1; k <= 40; ++k) {
        std::string run = "K" + std::to_string(100 + k) + "_";
        std::string comment;
        // A run such as "K101_" has 5 characters, so 52 of them reach the 260 exactly. The number
        // in it keeps the comments of different entries apart.
        while (comment.size() < 260)
            comment += run;
        entries.push_back(Entry(k, comment));
    }
    const std::string pdf = Print("nobreak", 3, entries);
    const std::vector<std::string> pages = Pages(pdf);
    ASSERT_GE(pages.size(), 2u);
    for (const ChartListingEntry& e : entries) {
        int on = 0;
        // The comment must be found in one piece within a single page; one divided between two
        // pages would leave the result at 0.
        for (size_t i = 0; i < pages.size(); ++i)
            if (Joined(pages[i]).find(e.Comment) != std::string::npos)
                on = static_cast<int>(i) + 1;
        EXPECT_GT(on, 0) << e.Position;
    }
    EXPECT_LE(LowestWord(pdf), 0.95);
}

// An empty list must still give one page, not an empty file, with the date, the page number and
// the subtitle on it.
TEST_F(ChartListingPrint, NothingToListPrintsHeaderAndTitleOnly)
{
    job_.Subtitle = "Found Charts";
    const std::vector<std::string> pages = Pages(Print("empty", 1, {}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("1 Jan 2026"), std::string::npos);
    EXPECT_NE(pages[0].find("Page 1"), std::string::npos);
    EXPECT_NE(pages[0].find("Found Charts"), std::string::npos);
}

} // namespace
} // namespace zn::test
