// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

#include <filesystem>

#include "chart_db_window_fixture.h"
#include "core/messages/text_input.h"
#include "core/settings/file_kinds.h"
#include "core/text/path_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_comment_chain.h"
#include "data/chartfiles/record_comments.h"
#include "ui/database/chart_db_commands.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/merge_charts_window.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

// The file manager's choice, as the user makes it; a hook runs while it is
// open (a second click of the window, for instance).
class ChoosingFileManager : public FileChooserUi {
  public:
    // The answer travels through the global FileManagerChoice, which is set only after the hook
    // has run, so whatever the hook starts still finds the file manager open. An empty choice
    // stands for Cancel.
    void ShowFileList(const FileListRequest&) override
    {
        ++shown;
        if (whileOpen)
            whileOpen();
        FileManagerChoice = choice;
    }
    std::string choice;
    // Stays set from one showing to the next, so a hook that must act once has to see to that
    // itself.
    std::function<void()> whileOpen;
    int shown = 0;
};

class ChartDbCommands : public test::ChartDbWindow {
  protected:
    void SetUp() override
    {
        ChartDbWindow::SetUp();
        // The tests keep their own pointers to the installed objects: through them they queue the
        // answers before a click and read what the command asked for after it.
        services = std::make_shared<RecordingChartDbServices>();
        InstallChartDbServices(services);
        fileManager = std::make_shared<ChoosingFileManager>();
        InstallFileChooserUi(fileManager);
    }

    // A chart that is not natal, for the commands that refuse or skip such charts.
    static ChartRecord Progressed(const std::string& name)
    {
        return Person(name, ChartClassSecondaryProgressed, 1);
    }

    // Each chart of a file as "name: comment" with its event count when it
    // has events, read back through the file layer.
    static std::vector<std::string> Contents(const std::string& path)
    {
        std::vector<std::string> seen;
        std::int32_t count = 0;
        // 0 means that the file could not be opened. The text returned then makes a failed
        // comparison readable.
        int file = OpenChartFile(path, count);
        if (file == 0)
            return {"no file"};
        // Opening a file sets the global kind. It is copied at once, so that all calls below use
        // the kind of this file.
        const int kind = CurrentChartFileKind;
        // Records count from 1, rows of the list from 0.
        for (std::int32_t n = 1; n <= count; ++n) {
            ChartRecord chart;
            ReadChartFileRecord(kind, file, n, chart);
            EventList events;
            ReadChartEvents(kind, file, n, events);
            // The stored name may have a null and blanks behind it; both are cut so that it
            // compares as plain text.
            std::string line = TrimBlanks(StripAtNull(chart.Details.Name)) + ": " +
                               RecordComment(kind, file, path, n, chart.CommentLink);
            // The blank after the colon is always there, so a chart with one event and no comment
            // reads "Bo Berg:  [1 events]", with two blanks.
            if (events.Count() > 0)
                line += " [" + std::to_string(events.Count()) + " events]";
            seen.push_back(line);
        }
        CloseChartFile(kind, file);
        return seen;
    }

    // A file of the kind whose charts have the comments given ("" none).
    std::string CommentedFile(const std::string& name, int kind,
                              const std::vector<std::pair<std::string, std::string>>& list,
                              bool current = true)
    {
        const std::string path = charts + name;
        HeldChartFile image;
        image.Header.Title = "Fixture";
        for (const auto& [who, note] : list) {
            HeldChartEntry entry;
            // A name that starts with "Prog" asks for a progressed chart; any other gives a natal
            // one.
            entry.Chart = who.starts_with("Prog") ? Progressed(who) : Person(who);
            entry.Comment = note;
            image.Entries.push_back(entry);
        }
        // The count in the header is not derived from the entries, so it is set once all of them
        // are in.
        image.Header.Count = static_cast<std::int32_t>(image.Entries.size());
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(WriteChartFileImage(path, kind, image));
        // The current file is the one the window lists. Files meant as a destination or for
        // merging pass false.
        if (current) {
            // The name has to contain a dot: "family.ZNcht" is split into "family" and ".ZNcht",
            // the dot staying with the extension.
            const auto dot = name.rfind('.');
            MakeCurrentChartFile(name.substr(0, dot), name.substr(dot));
        }
        return path;
    }

    // Drops the listing kept from before and marks it stale before the window is fetched, so that
    // the rows come from the file the test has just written.
    ChartDB& Listed()
    {
        ResetChartListing();
        ChartListingStale = true;
        return Window();
    }

    // The row showing the chart whose listed name contains the text.
    static int RowNamed(ChartDB& w, const std::string& name)
    {
        // The search minds letter case and looks at the first column only. Tests pass one part of
        // the name, since the list may show the surname first. The first match wins.
        const auto& rows = w.Model().Listing.Rows;
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].front().find(name) != std::string::npos)
                return static_cast<int>(r);
        ADD_FAILURE() << name;
        return -1;
    }

    // A missing action ends this helper only; the test that called it runs on with the failure
    // recorded.
    static void Trigger(ChartDB& w, const char* action)
    {
        auto* a = w.findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }

    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (const MessageRequest& m : messages->shown)
            titles.push_back(m.title);
        return titles;
    }

    std::shared_ptr<RecordingChartDbServices> services;
    std::shared_ptr<ChoosingFileManager> fileManager;
    // Answers the text questions: Confirm and Cancel set the next answer, and `asked` keeps each
    // question with its title and proposed text.
    ScopedRecordingTextInput input;
};

TEST_F(ChartDbCommands, EditingAChartShowsTheEntryFormOnlyForNatalCharts)
{
    CommentedFile("family.ZNcht", ChartFileV67,
                  {{"Anne Andersen", "note"}, {"Prog Bo", ""}, {"Cai Carlsen", ""}});
    ChartDB& w = Listed();
    // Rows are looked up by name because the list has an order of its own, which need not be that
    // of the file.
    const int prog = RowNamed(w, "Prog");
    w.SelectRows({prog}, prog);
    Control<QPushButton>(w, "EditButton")->click();
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().text, "Cannot edit a non-natal type chart.");
    EXPECT_TRUE(services->editedRecords.empty());

    const int cai = RowNamed(w, "Carlsen");
    w.SelectRows({cai}, cai);
    Control<QPushButton>(w, "EditButton")->click();
    // The entry form is given the record number in the file: Cai is the third chart written,
    // whatever row shows him.
    EXPECT_EQ(services->editedRecords, std::vector<std::int32_t>{3});
    EXPECT_EQ(services->replaceOffered, std::vector<bool>{true});
    EXPECT_EQ(w.Selection().Current, cai) << "listed again on the same row";
}

// A changed comment of a kind-2 chart: a new chain, the record rewritten with
// its link, the old chain freed; the other charts as they were.
TEST_F(ChartDbCommands, EditingACommentWritesRecordAndChainTogether)
{
    const std::string path =
        CommentedFile("family.cht", ChartFileV5,
                      {{"Anne Andersen", "Anne's note, which is long enough for two records"},
                       {"Bo Berg", ""},
                       {"Cai Carlsen", "Cai's note"}});
    ChartDB& w = Listed();
    const int anne = RowNamed(w, "Andersen");
    w.SelectRows({anne}, anne);
    // The recording services give this text back as if the user had typed it in the comment
    // editor.
    services->commentReplies = {"A new note for Anne"};
    Control<QPushButton>(w, "btnComments")->click();
    EXPECT_EQ(services->commentsShown.front(), "Anne's note, which is long enough for two records");
    EXPECT_EQ(Contents(path), (std::vector<std::string>{"Anne Andersen: A new note for Anne",
                                                        "Bo Berg: ", "Cai Carlsen: Cai's note"}));
    EXPECT_EQ(Control<QPlainTextEdit>(w, "Memo")->toPlainText().toStdString(),
              "A new note for Anne");
    // The links come from the chart file and the chains from the .chm file beside it. Comparing
    // the two shows both faults an edit could leave: a link that leads nowhere sound, and an old
    // chain that no chart points to any more.
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    std::vector<std::int32_t> links;
    ASSERT_TRUE(ReadChartCommentLinks(ChartFileV5, file, links));
    CloseChartFile(ChartFileV5, file);
    const CommentChainSurvey survey =
        SurveyCommentChains(ReadFileBytes(NameWithoutExtension(path) + ".chm"), links);
    EXPECT_FALSE(survey.Damaged);
    EXPECT_TRUE(survey.Unreferenced.empty());

    // "No Comments" reaches the editor as an empty text; left empty, nothing
    // is written and the box shows "No Comments" again.
    const int bo = RowNamed(w, "Berg");
    w.SelectRows({bo}, bo);
    // Taken after Anne's edit, so the comparison below measures the second click alone. Both files
    // are held, since a comment lives partly in each.
    const std::string before = ReadFileBytes(path);
    const std::string chainsBefore = ReadFileBytes(NameWithoutExtension(path) + ".chm");
    Control<QPushButton>(w, "btnComments")->click();
    EXPECT_EQ(services->commentsShown.back(), "");
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(ReadFileBytes(NameWithoutExtension(path) + ".chm"), chainsBefore);
    EXPECT_EQ(Control<QPlainTextEdit>(w, "Memo")->toPlainText().toStdString(), "No Comments");
}

TEST_F(ChartDbCommands, CommentOfAKindThreeFileAndFilesThatTakeNone)
{
    const std::string six =
        CommentedFile("family.ZNcht", ChartFileV67, {{"Anne Andersen", ""}, {"Bo Berg", "Bo"}});
    // Anne has no comment at first, so this edit adds one, and Bo's has to come through unchanged.
    ChartDB& w = Listed();
    const int anne = RowNamed(w, "Andersen");
    w.SelectRows({anne}, anne);
    services->commentReplies = {"Anne now"};
    Control<QPushButton>(w, "btnComments")->click();
    EXPECT_EQ(Contents(six), (std::vector<std::string>{"Anne Andersen: Anne now", "Bo Berg: Bo"}));

    // The file gone after it was listed: nothing is written anywhere.
    w.SelectRows({anne}, anne);
    fs::remove(six);
    services->commentReplies = {"lost"};
    // The command is called directly, with copies of the selection and of the box's text, so the
    // rows listed before the file went are still in use.
    ChartDbSelection selection = w.Selection();
    std::string memo = "Anne now";
    EditCommentCommand(w.Model(), selection, memo);
    EXPECT_FALSE(fs::exists(six));
    EXPECT_EQ(services->commentsShown.size(), 1u) << "the editor is not even shown";

    // An Ostrel file keeps no comments.
    FileOf("other.ost", ChartFileOstrel, {Person("Ann")});
    ChartDB& o = Listed();
    o.SelectRows({0}, 0);
    // Emptied so that no text of the earlier file reaches the command.
    memo.clear();
    selection = o.Selection();
    EditCommentCommand(o.Model(), selection, memo);
    EXPECT_EQ(messages->Last().text,
              "The current chart file type does not allow comments to be added.");
}

TEST_F(ChartDbCommands, LifeEventsStoredAndOfferedToTheCalculatedChart)
{
    const std::string six =
        CommentedFile("family.ZNcht", ChartFileV67, {{"Anne Andersen", ""}, {"Bo Berg", ""}});
    ChartDB& w = Listed();
    const int bo = RowNamed(w, "Berg");
    w.SelectRows({bo}, bo);

    // Cancelled: the file stays byte-identical and nothing is asked.
    const std::string before = ReadFileBytes(six);
    // With no reply queued, the event editor counts as cancelled.
    Control<QPushButton>(w, "btnEvents")->click();
    EXPECT_EQ(ReadFileBytes(six), before);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_FALSE(EventEditUnchanged);

    // The chart is also calculated: No leaves the calculated chart's events.
    const int slot = PutChart(1, Person("Bo Berg"), 1);
    // These three fields tie the calculated chart to its stored record: saved, in this file, as
    // record 2, which is Bo's. Through them the command can tell that the chart being edited is
    // also calculated.
    ChartSlot(slot).Saved = -1;
    ChartSlot(slot).SavedFile = six;
    ChartSlot(slot).RecordNumber = 2;
    ChartListCount = 1;
    // The list of calculated charts is used from index 1; entry 0 is only a filler.
    ChartListIds.assign(2, 0);
    ChartListIds[1] = ChartSlot(slot).ChartId;
    EventList edited;
    edited.Events.push_back({Person("Wedding").Details, "a fine day"});
    services->eventReplies = {edited};
    messages->Answer(msg::No);
    Control<QPushButton>(w, "btnEvents")->click();
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().style, msg::YesNo + msg::Question);
    // The answer concerns the calculated chart alone. After No the slot has no events, yet the
    // file already holds the new one.
    EXPECT_EQ(ChartSlotEvents(slot).Count(), 0);
    EXPECT_EQ(Contents(six)[1], "Bo Berg:  [1 events]");

    // Yes copies them into the slot.
    services->eventReplies = {edited};
    messages->Answer(msg::Yes);
    Control<QPushButton>(w, "btnEvents")->click();
    EXPECT_EQ(ChartSlotEvents(slot).Count(), 1);
}

// Ten rows named so that the text "xyz" is in rows 4 and 7 (1-based).
TEST_F(ChartDbCommands, FindNextAndAllNamesWrapAroundFromTheCurrentRow)
{
    std::vector<ChartRecord> ten;
    for (const char* name : {"Aa", "Bb", "Cc", "Dxyz", "Ee", "Ff", "Gxyz", "Hh", "Ii", "Jj"})
        ten.push_back(Person(name));
    FileOf("ten.ZNcht", ChartFileV67, ten);
    ChartDB& w = Listed();
    ChartDbModel& m = w.Model();
    // `k` picks the search: 1 finds the next name and 2 all names. `current` is the row the search
    // starts behind, `rows` the matches expected, and `first` the match that becomes the current
    // row.
    struct Case {
        int k;
        std::string text;
        int current;
        std::vector<int> rows;
        int first;
    };
    // The current row comes last in the round. From row 3, "xyz" gives row 6, and from row 9 the
    // search goes on at row 0. When all are wanted the rows stay in list order, {3, 6}, though 6
    // is the first one met after row 4. Without a match `first` is -1.
    const Case cases[] = {
        {1, "xyz", 3, {6}, 6},    // row 4 current: row 7
        {1, "dxy", 3, {3}, 3},    // only the current row: examined last
        {1, "a", 9, {0}, 0},      // row 10 current: starts at row 1
        {2, "xyz", 4, {3, 6}, 6}, // all, the first after the current row
        {1, "abc", 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " from " + std::to_string(c.current));
        const ChartFindResult r = FindCharts(m, c.k, c.text, c.current);
        EXPECT_EQ(r.Rows, c.rows);
        EXPECT_EQ(r.First, c.first);
    }

    // Through the menu: the text asked for, the selection replaced, and the
    // "None Found" text.
    w.SelectRows({0, 1}, 3);
    // The current row, 3, is not among the selected ones. The search starts from it all the same
    // and passes over its own match to reach row 6. Letter case does not matter.
    input->Confirm("xYz");
    Trigger(w, "mnuFind1");
    EXPECT_EQ(w.Selection().Rows, std::vector<int>{6});
    EXPECT_EQ(input->asked.back().title, "Find Charts");
    input->Confirm("abc");
    Trigger(w, "mnuFind2");
    // A search without a match still replaces the selection, here with nothing.
    EXPECT_TRUE(w.Selection().Rows.empty());
    EXPECT_EQ(messages->Last().title, "None Found");
    EXPECT_EQ(messages->Last().text,
              "No items were found matching this character string:\r\n\r\n\"abc\"");
    // Cancel changes nothing.
    w.SelectRows({2}, 2);
    input->Cancel();
    Trigger(w, "mnuFind1");
    EXPECT_EQ(w.Selection().Rows, std::vector<int>{2});
}

TEST_F(ChartDbCommands, FindMatchesTheShownNameAndComments)
{
    // "Sea Captain" has the text in its name but no comment, so a search of comments that also
    // looked at names would give itself away.
    const std::string path =
        CommentedFile("people.ZNchx", ChartFileV67,
                      {{"John Smith", "likes the sea"}, {"Mary Jones", ""}, {"Sea Captain", ""}});
    ChartDB& w = Listed();
    ChartDbModel& m = w.Model();
    // Names listed reversed: "SMITH, JOHN" is found by smith and by
    // "smith, j", not by "john smith".
    EXPECT_EQ(FindCharts(m, 1, "smith", -1).Rows, std::vector<int>{RowNamed(w, "Smith")});
    // A current row of -1 means that there is none, and the search begins at the first row.
    EXPECT_EQ(FindCharts(m, 1, "smith, j", -1).Rows.size(), 1u);
    EXPECT_TRUE(FindCharts(m, 1, "john smith", -1).Rows.empty());
    // Comments, through the file's own path whatever its extension; a chart
    // with link 0 never matches, even a one-letter text.
    EXPECT_EQ(FindCharts(m, 4, "SEA", -1).Rows, std::vector<int>{RowNamed(w, "Smith")});
    // The box shows "No Comments" for charts without one, and that text has an "e" in it. It must
    // not be searched as if it were a comment.
    EXPECT_EQ(FindCharts(m, 4, "e", -1).Rows, std::vector<int>{RowNamed(w, "Smith")});
    EXPECT_TRUE(fs::exists(path));
}

// The comments a find has read are not kept past a change of the file: an
// edit of the same length through the window is found by the next find.
TEST_F(ChartDbCommands, CommentFindSeesACommentEditedThroughTheWindow)
{
    CommentedFile("notes.ZNcht", ChartFileV67, {{"Anne Andersen", "old abc"}, {"Bo Berg", ""}});
    ChartDB& w = Listed();
    ChartDbModel& m = w.Model();
    const int anne = RowNamed(w, "Andersen");
    const int bo = RowNamed(w, "Berg");
    // Both searches run before any edit, so the comments have been read once and an outdated copy
    // would show up in the loop below.
    EXPECT_EQ(FindCharts(m, 4, "ABC", -1).Rows, std::vector<int>{anne});
    EXPECT_TRUE(FindCharts(m, 4, "xyz", -1).Rows.empty());

    // The row to edit, its new comment, and the rows that the two searches should give afterwards.
    // The edits build on one another.
    struct Edit {
        int row;
        std::string comment;
        std::vector<int> abc, xyz;
    };
    // "old abc" and "old xyz" are both seven characters long, so the size of the file cannot give
    // the change away.
    const Edit edits[] = {
        {anne, "old xyz", {}, {anne}}, // same length
        {bo, "Bo ABC", {bo}, {anne}},  // a comment where there was none
        {anne, "", {bo}, {}},          // emptied
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.comment);
        w.SelectRows({e.row}, e.row);
        services->commentReplies = {e.comment};
        Control<QPushButton>(w, "btnComments")->click();
        // The letter case is the reverse of that used before the edits and has to make no
        // difference.
        EXPECT_EQ(FindCharts(m, 4, "abc", -1).Rows, e.abc);
        EXPECT_EQ(FindCharts(m, 4, "XYZ", -1).Rows, e.xyz);
    }
}

TEST_F(ChartDbCommands, SearchAllFilesHandsOneCriterionToTheEngine)
{
    FileOf("a.ZNcht", ChartFileV67, {Person("Mary Ann")});
    FileOf("b.cht", ChartFileV5, {Person("Bo")});
    ChartDB& w = Listed();
    input->Confirm("mary");
    Control<QPushButton>(w, "SearchButton")->click();
    // These two stop the test before the element is read, which would be undefined if no search
    // had been started.
    ASSERT_EQ(services->searches.size(), 1u);
    ASSERT_EQ(services->searches[0].size(), 1u);
    const ChartSearchCriterion& c = services->searches[0][0];
    EXPECT_EQ(c.Type, 8);
    EXPECT_EQ(c.Field, 1);
    EXPECT_EQ(c.Mode, 0);
    EXPECT_EQ(c.Value, "mary");
    EXPECT_FALSE(c.Negated);
    // Both kinds of chart file are searched, not just the one being listed.
    EXPECT_EQ(services->searchFiles,
              (std::vector<std::string>{charts + "a.ZNcht", charts + "b.cht"}));
    input->Cancel();
    Control<QPushButton>(w, "SearchButton")->click();
    EXPECT_EQ(input->asked.back().proposed, "mary") << "the last text proposed again";
    // Cancel starts no second search.
    EXPECT_EQ(services->searches.size(), 1u);
}

// Three selected charts copied into a kind-3 file of ten: records 11-13 in
// list order, with events and comments.
TEST_F(ChartDbCommands, CopyAppendsInListOrderWithEventsAndComments)
{
    std::vector<std::pair<std::string, std::string>> tenCharts;
    for (int i = 1; i <= 10; ++i)
        tenCharts.push_back({"Old " + std::to_string(i), ""});
    // Not made current: the window lists the source, and the destination is reached only through
    // the file manager.
    const std::string destination = CommentedFile("dest.ZNcht", ChartFileV67, tenCharts, false);
    const std::string source =
        CommentedFile("src.ZNcht", ChartFileV67,
                      {{"Cai Carlsen", "Cai's note"}, {"Anne Andersen", ""}, {"Bo Berg", "  "}});
    {
        // The event is stored in record 1, Cai's, and the file closed again before the window
        // lists it.
        std::int32_t count = 0;
        int file = OpenChartFile(source, count);
        EventList events;
        events.Events.push_back({Person("Wedding").Details, "w"});
        StoreChartEvents(ChartFileV67, file, 1, events);
        CloseChartFile(ChartFileV67, file);
    }
    ChartDB& w = Listed();
    // The list shows Anne, Bo, Cai, while the file holds Cai, Anne, Bo.
    w.SelectRows({0, 1, 2}, 0);
    fileManager->choice = destination;
    // No lets the copy go ahead; Cancel at the same question would end it.
    messages->Answer(msg::No);
    Control<QPushButton>(w, "CopyButton")->click();
    const std::vector<std::string> after = Contents(destination);
    ASSERT_EQ(after.size(), 13u);
    // Index 10 is record 11, the first one behind the ten old charts. Bo's comment of two blanks
    // arrives as no comment, and Cai's event moves along with him to record 13.
    EXPECT_EQ(after[10], "Anne Andersen: ");
    EXPECT_EQ(after[11], "Bo Berg: ");
    EXPECT_EQ(after[12], "Cai Carlsen: Cai's note [1 events]");
    EXPECT_EQ(messages->Last().title, "Copy Completed");
}

TEST_F(ChartDbCommands, CopyIntoOtherKindsAndWhatIsRefused)
{
    const std::string source =
        CommentedFile("src.ZNcht", ChartFileV67,
                      {{"Anne Andersen", "Anne's note"}, {"Bo Berg", "   "}, {"Prog Cai", ""}});
    // Three empty destinations, of kinds 1, 2 and 0 in this order.
    const std::string four = NewFile("four.cht", ChartFileV34);
    const std::string five = NewFile("five.cht", ChartFileV5);
    const std::string old = NewFile("old.dat", ChartFileV12);
    ChartDB& w = Listed();
    w.SelectRows({0, 1, 2}, 0);

    // Kind 1: the derived chart is skipped silently.
    fileManager->choice = four;
    messages->Answer(msg::No);
    Control<QPushButton>(w, "CopyButton")->click();
    // Both charts that arrive are natal, and Anne's comment comes with her into the other format.
    EXPECT_EQ(Contents(four),
              (std::vector<std::string>{"Anne Andersen: Anne's note", "Bo Berg: "}));
    // Kind 2: every chart; a new chain for the comment, link 0 for a blank one.
    fileManager->choice = five;
    messages->Answer(msg::No);
    Control<QPushButton>(w, "CopyButton")->click();
    EXPECT_EQ(Contents(five).size(), 3u);
    // The links are read directly because the text alone would not show whether the blank comment
    // had been given a chain of its own.
    std::int32_t count = 0;
    int file = OpenChartFile(five, count);
    std::vector<std::int32_t> links;
    ASSERT_TRUE(ReadChartCommentLinks(ChartFileV5, file, links));
    CloseChartFile(ChartFileV5, file);
    // A stored comment has its chain start at record 2 or later; 0 marks a chart without one.
    EXPECT_GE(links[0], 2);
    EXPECT_EQ(links[1], 0);

    // Cancel at "Copy Records": both files byte-identical.
    const std::string sourceBytes = ReadFileBytes(source), fiveBytes = ReadFileBytes(five);
    fileManager->choice = five;
    messages->Answer(msg::Cancel);
    Control<QPushButton>(w, "CopyButton")->click();
    EXPECT_EQ(ReadFileBytes(source), sourceBytes);
    EXPECT_EQ(ReadFileBytes(five), fiveBytes);

    // A kind-0 destination is refused.
    messages->Clear();
    fileManager->choice = old;
    Control<QPushButton>(w, "CopyButton")->click();
    // Exactly one message: the refusal comes before the question about copying is asked.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "Destination file is not of correct type for saving charts.");

    // A second click while a copy runs does nothing.
    messages->Clear();
    fileManager->choice = five;
    // -1 means that the nested call has not run yet. It keeps the hook from starting a further
    // copy each time the file manager is shown.
    int nested = -1;
    fileManager->whileOpen = [&] {
        if (nested < 0)
            nested = CopyChartsCommand(w.Model(), w.Selection());
    };
    messages->Answer(msg::Cancel);
    Control<QPushButton>(w, "CopyButton")->click();
    // The nested call copies nothing and returns 0, while the outer one goes on to its own
    // question.
    EXPECT_EQ(nested, 0);
    // One showing for each click so far: kind 1, kind 2, the cancelled copy, the refused file and
    // this one. A nested showing would make it six.
    EXPECT_EQ(fileManager->shown, 5) << "the nested click opened no file manager";
}

TEST_F(ChartDbCommands, CopyStoppedByAnErrorSaysHowManyWereCopied)
{
    CommentedFile("src.ZNcht", ChartFileV67, {{"Anne Andersen", ""}, {"Bo Berg", ""}});
    const std::string ost = FileOf("other.ost", ChartFileOstrel, {});
    // Names the source as the current file again after the second file was written.
    MakeCurrentChartFile("src", ".ZNcht");
    // The flag belongs to the current file, which is not an Ostrel file here; only the destination
    // is.
    ProgramSettings.IsOstrelFile = false;
    ChartDB& w = Listed();
    w.SelectRows({0, 1}, 0);
    const std::string before = ReadFileBytes(ost);
    fileManager->choice = ost;
    // The copy is accepted, so it is the writing that fails and not the user who stops it.
    messages->Answer(msg::No);
    Control<QPushButton>(w, "CopyButton")->click();
    EXPECT_EQ(ReadFileBytes(ost), before) << "the other program's files are never written here";
    EXPECT_EQ(messages->Last().title, "Copy Stopped");
    // The count is of charts really written, so with the first one failing it is 0 although two
    // were selected.
    EXPECT_NE(messages->Last().text.find("0 of the 2 selected charts were copied"),
              std::string::npos);
}

TEST_F(ChartDbCommands, OpeningInListOrderUntilTheListIsFull)
{
    // The records are out of name order on purpose: Anne, Bo, Cai in the list are records 2, 3 and
    // 1.
    CommentedFile("family.ZNcht", ChartFileV67,
                  {{"Cai Carlsen", ""}, {"Anne Andersen", ""}, {"Bo Berg", ""}});
    ChartDB& w = Listed();
    w.SelectRows({0, 1, 2}, 0);
    // With a task being recorded, each chart opened is also noted as a step with its record
    // number.
    services->recordingTask = true;
    Control<QPushButton>(w, "ViewButton")->click();
    EXPECT_EQ(services->opened, (std::vector<std::int32_t>{2, 3, 1})) << "list order";
    EXPECT_EQ(services->steps.size(), 3u) << "one task step per chart";
    EXPECT_EQ(services->steps[0].Record, 2);
    // This button closes the window and does not turn to the chart page.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(services->pages, 0);

    services->opened.clear();
    services->steps.clear();
    // Room for two of the three selected charts, so the third one meets the limit.
    services->roomForCharts = 2;
    messages->Clear();
    // Opening the charts hid the window, so it is launched again before the next click.
    w.Launch(0);
    w.SelectRows({0, 1, 2}, 0);
    Control<QPushButton>(w, "ViewButton")->click();
    EXPECT_EQ(services->opened.size(), 2u);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Maximum Calculated Charts Reached"})
        << "refused once, the rest not read";
    // The step of the refused chart is recorded as well: three steps, though only two charts were
    // opened.
    EXPECT_EQ(services->steps.size(), 3u);

    services->roomForCharts = 0;
    w.Launch(0);
    w.SelectRows({1}, 1);
    Control<QPushButton>(w, "btnOpenView")->click();
    // The count takes in the two earlier clicks on ViewButton, so only btnOpenView has asked for
    // the page.
    EXPECT_EQ(services->pages, 1);
}

TEST_F(ChartDbCommands, ImportCountsNatalChartsOnly)
{
    CommentedFile("family.ZNcht", ChartFileV67,
                  {{"Anne Andersen", ""}, {"Prog Bo", ""}, {"Cai Carlsen", ""}});
    ChartDB& w = TheChartDB();
    ResetChartListing();
    ChartListingStale = true;
    // Launched with 1 the window imports, and the same ViewButton that opens charts after
    // Launch(0) now brings them in.
    w.Launch(1);
    w.SelectRows({0, 1, 2}, 0);
    Control<QPushButton>(w, "ViewButton")->click();
    // The progressed chart is skipped without a message of its own, but it counts in the total of
    // 3.
    EXPECT_EQ(messages->Last().text, "2 out of 3 charts successfully imported");
    EXPECT_EQ(messages->Last().title, "Import Complete");
    EXPECT_EQ(services->clientLists, std::vector<std::int32_t>{1});
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ChartDbCommands, RecentChartFiles)
{
    // A reference to the setting itself, so every change made through the window shows here.
    std::vector<std::string>& list = ProgramSettings.ChartsMRU;
    for (int i = 1; i <= 6; ++i)
        list.push_back(FileOf("f" + std::to_string(i) + ".ZNcht", ChartFileV67, {Person("A")}));
    ChartDB& w = Listed();
    // Entries count from 1. The fourth moves to the top, the three above it slide down one place,
    // and the fifth and sixth stay where they are.
    w.MRUFile_Click(4);
    EXPECT_EQ(list, (std::vector<std::string>{charts + "f4.ZNcht", charts + "f1.ZNcht",
                                              charts + "f2.ZNcht", charts + "f3.ZNcht",
                                              charts + "f5.ZNcht", charts + "f6.ZNcht"}));
    EXPECT_EQ(w.Model().FileName, "f4");
    // A file in the charts folder is shown by its name alone; one from elsewhere, as further down,
    // by its whole path.
    EXPECT_EQ(RecentChartFileCaptions().front(), "1 f4.ZNcht");

    // Other letter case moves it; a path that only contains another is new.
    AddRecentChartFile(charts + "F2.znCHT");
    // The old entry is replaced, not doubled, and the newer spelling is the one kept.
    EXPECT_EQ(list.front(), charts + "F2.znCHT");
    EXPECT_EQ(list.size(), 6u);
    // This is the beginning of the path of f2.ZNcht, so a test for contained text would take the
    // two for one.
    AddRecentChartFile(charts + "f2.ZN");
    EXPECT_EQ(list.size(), 7u) << "a whole path matches, not a part of one";
    // Five more paths on top of seven would make twelve; the list is cut to the ten latest.
    for (int i = 7; i <= 11; ++i)
        AddRecentChartFile(charts + "g" + std::to_string(i) + ".ZNcht");
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front(), charts + "g11.ZNcht");
    AddRecentChartFile("/elsewhere/x.cht");
    EXPECT_EQ(RecentChartFileCaptions().front(), "1 /elsewhere/x.cht");

    // A vanished only entry: the list empties, "[Empty]" shows, no message.
    list = {charts + "gone.ZNcht"};
    messages->Clear();
    // The list was replaced behind the window's back, so the menu has to be built again before its
    // action is used.
    w.RebuildRecentChartFilesMenu();
    Trigger(w, "MRUFile1");
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(RecentChartFileCaptions(), std::vector<std::string>{"[Empty]"});
    EXPECT_EQ(w.findChild<QAction*>("MRUFile1")->text().toStdString(), "[Empty]");
    EXPECT_TRUE(messages->shown.empty());
    Trigger(w, "MRUFile1"); // "[Empty]" only rebuilds the menu

    // ".OST" in capitals is the other program's file.
    FileOf("other.ost", ChartFileOstrel, {Person("A")});
    // Renamed after writing, so that the content is sound and only the letter case of the name
    // differs.
    fs::rename(charts + "other.ost", charts + "OTHER.OST");
    list = {charts + "OTHER.OST"};
    // Cleared first, so that the true expected below can only come from the click.
    ProgramSettings.IsOstrelFile = false;
    w.MRUFile_Click(1);
    EXPECT_TRUE(ProgramSettings.IsOstrelFile);
}

TEST_F(ChartDbCommands, ActionMenuGroupsPrintAndSend)
{
    FileOf("family.ZNcht", ChartFileV67, {Person("Ann"), Person("Bob"), Person("Cid")});
    ChartDB& w = Listed();
    // One menu serves all the buttons, and each shows its own group by hiding the other actions.
    // This gives the names of those left visible, in menu order.
    auto visible = [&w] {
        std::vector<std::string> names;
        for (QAction* a : w.ActionMenu()->actions())
            if (a->isVisible())
                names.push_back(a->objectName().toStdString());
        return names;
    };
    Control<QPushButton>(w, "FindButton")->click();
    // Hiding the menu closes it without choosing anything; the visibility of each action stays and
    // can be read afterwards.
    w.ActionMenu()->hide();
    EXPECT_EQ(visible(), (std::vector<std::string>{"mnuFind1", "mnuFind2", "mnuFind3", "mnuFind4",
                                                   "Sep2", "mnuFindPos"}));
    // Qt ignores click() on a disabled button, so it is enabled by hand.
    Control<QPushButton>(w, "btnExport")->setEnabled(true);
    Control<QPushButton>(w, "btnExport")->click();
    w.ActionMenu()->hide();
    EXPECT_EQ(visible(), (std::vector<std::string>{"mnuEmail0", "mnuEmail1", "mnuExp1", "mnuExp2",
                                                   "mnuBirthday", "mnuMerge"}));

    // No rows and no current row: printing has to stop with a message and not reach the services.
    w.SelectRows({}, -1);
    Trigger(w, "mnuPrint1");
    EXPECT_EQ(messages->Last().text, "There are no selected charts to print.");
    // Selects all the charts, which is why both print requests below carry a count of 3.
    Trigger(w, "mnuSel2");
    EXPECT_FALSE(w.findChild<QAction*>("mnuSel1")->isChecked());
    Trigger(w, "mnuPrint1");
    Trigger(w, "mnuPrint3");
    // Each entry is the name of the report and the number of charts handed over.
    EXPECT_EQ(services->prints, (std::vector<std::string>{"ChartDB1:3", "ChartDB3:3"}));
    Trigger(w, "mnuEmail0");
    Trigger(w, "mnuEmail1");
    EXPECT_EQ(services->emails, (std::vector<bool>{true, false}));
    Trigger(w, "mnuExp2");
    EXPECT_EQ(services->exports, std::vector<bool>{false});
}

// Export > Merge Chart Files Into This File... opens the merge window for
// the listed file; merged charts are listed at once.
TEST_F(ChartDbCommands, MergeBringsAnotherFilesChartsIntoTheListedFile)
{
    FileOf("other.ZNcht", ChartFileV67, {Person("Eve"), Person("Fay")});
    // Written last so that this is the file listed, the one that receives the charts.
    FileOf("family.ZNcht", ChartFileV67, {Person("Ann")});
    ChartDB& w = Listed();
    ASSERT_EQ(w.Model().Listing.Rows.size(), 1u);
    bool merged = false;
    // The merge window is modal, so triggering its action does not return until it closes. The
    // timer is set beforehand and fires inside the window's own event loop, where it can press the
    // buttons.
    QTimer::singleShot(0, [&merged] {
        auto* merge = dynamic_cast<MergeChartsWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(merge, nullptr);
        auto* files = merge->findChild<QListWidget*>("Files");
        ASSERT_NE(files, nullptr);
        // Sets each row's state outright, so a row selected beforehand does not get merged along.
        for (int i = 0; i < files->count(); ++i)
            files->item(i)->setSelected(files->item(i)->text().contains("other"));
        merge->findChild<QPushButton*>("AddButton")->click();
        merge->findChild<QPushButton*>("OKButton")->click();
        // Set last: if a check above ends the lambda early it stays false, and the test stops
        // after the merge.
        merged = true;
    });
    Trigger(w, "mnuMerge");
    ASSERT_TRUE(merged);
    // Ann, and the two charts brought in.
    EXPECT_EQ(w.Model().Listing.Rows.size(), 3u);
    // Called for its check alone; it records a failure if no row shows Fay.
    RowNamed(w, "Fay");
}

// Two files merged from the chart database window: the window's merge list
// names the destination and both files, and the listed file then holds every
// chart with its comment, read back through the file layer.
TEST_F(ChartDbCommands, MergedFilesBringTheirChartsAndCommentsIntoTheListedFile)
{
    // Only the destination is made current, so the window offers these two as files to merge.
    CommentedFile("other.ZNcht", ChartFileV67, {{"Eve", "Twin of Fay"}, {"Fay", ""}}, false);
    CommentedFile("third.ZNcht", ChartFileV67, {{"Gus", "Adopted in 1990"}}, false);
    const std::string destination =
        CommentedFile("family.ZNcht", ChartFileV67, {{"Ann", "Born at home"}});
    ChartDB& w = Listed();
    ASSERT_EQ(w.Model().Listing.Rows.size(), 1u);
    std::vector<std::string> listed;
    bool shown = false;
    // Cleared so that the message read after the merge cannot be an older one.
    messages->Clear();
    // Runs while the modal window is open. It returns quietly if the window or its lists are
    // missing, and the comparisons below then fail.
    QTimer::singleShot(0, [&] {
        auto* merge = dynamic_cast<MergeChartsWindow*>(QApplication::activeModalWidget());
        if (!merge)
            return;
        shown = true;
        auto* files = merge->findChild<QListWidget*>("Files");
        auto* list = merge->findChild<QListWidget*>("MergeList");
        if (!files || !list)
            return;
        // Every file but the destination is chosen.
        for (int i = 0; i < files->count(); ++i)
            files->item(i)->setSelected(!files->item(i)->text().contains("family"));
        merge->findChild<QPushButton*>("AddButton")->click();
        // Read between the two clicks: the list is filled by Add, and OK closes the window.
        for (int i = 0; i < list->count(); ++i)
            listed.push_back(list->item(i)->text().toStdString());
        merge->findChild<QPushButton*>("OKButton")->click();
    });
    Trigger(w, "mnuMerge");
    ASSERT_TRUE(shown);
    EXPECT_EQ(listed, (std::vector<std::string>{"family.ZNcht", "other.ZNcht", "third.ZNcht"}));
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_NE(messages->Last().text.find("2 files were merged"), std::string::npos)
        << messages->Last().text;
    EXPECT_NE(messages->Last().text.find("bringing in 3 merged charts"), std::string::npos)
        << messages->Last().text;
    // The destination's own chart keeps the first place; the others follow file by file, each in
    // its own order.
    EXPECT_EQ(Contents(destination),
              (std::vector<std::string>{"Ann: Born at home", "Eve: Twin of Fay",
                                        "Fay: ", "Gus: Adopted in 1990"}));
    EXPECT_EQ(w.Model().Listing.Rows.size(), 4u);
}

// Ctrl+F3 sets the event type 2 (female) of the selected charts and leaves
// every other byte of the file as it was.
TEST_F(ChartDbCommands, CtrlF3SetsTheEventTypeOfTheSelectedCharts)
{
    const std::string path = FileOf("family.ZNcht", ChartFileV67,
                                    {Person("Ann"), Person("Bob"), Person("Cid"), Person("Dan")});
    ChartDB& w = Listed();
    // Row 2 is left out, so a change to the whole range between the first and last row would be
    // noticed.
    w.SelectRows({0, 1, 3}, 0);
    const std::string before = ReadFileBytes(path);
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    // sendEvent delivers the key at once, so the file can be read on the next line.
    QApplication::sendEvent(w.List(), &f3);
    EXPECT_EQ(ReadFileBytes(path), before) << "F3 without Ctrl does nothing";
    QKeyEvent ctrlF3(QEvent::KeyPress, Qt::Key_F3, Qt::ControlModifier);
    QApplication::sendEvent(w.List(), &ctrlF3);

    // The expected file: the same records with EventType 2 in three of them,
    // written by the file layer itself.
    const std::string expected = charts + "expected.ZNcht";
    test::WriteFileBytes(expected, before);
    std::int32_t count = 0;
    int file = OpenChartFile(expected, count);
    // The selection is in rows and the file in records, so the window's own mapping is used to
    // find which three to change.
    for (std::int32_t n :
         {w.Model().RecordOfRow(0), w.Model().RecordOfRow(1), w.Model().RecordOfRow(3)}) {
        ChartRecord chart;
        ASSERT_TRUE(ReadChartFileRecord(ChartFileV67, file, n, chart));
        // All start from 0, so the 2 found in the window's file has to come from the key.
        EXPECT_EQ(chart.EventType, 0);
        chart.EventType = 2;
        ASSERT_TRUE(WriteChartFileRecord(ChartFileV67, file, n, chart));
    }
    CloseChartFile(ChartFileV67, file);
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(expected));
    // Rules out that the two files agree merely because neither was changed.
    EXPECT_NE(ReadFileBytes(path), before);
}

TEST_F(ChartDbCommands, MultiChartEditNeverWritesOstrelFiles)
{
    const std::string ost = FileOf("other.ost", ChartFileOstrel, {Person("Ann"), Person("Bob")});
    ChartDB& w = Listed();
    // Selected as for a normal edit, so the file's kind is the only thing in the way of the
    // change.
    w.SelectRows({0, 1}, 0);
    const std::string before = ReadFileBytes(ost);
    MultiChartEdit(w.Model(), w.Selection(), 0, 1);
    EXPECT_EQ(ReadFileBytes(ost), before);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_NE(messages->Last().text.find("could not be changed"), std::string::npos);
}

TEST_F(ChartDbCommands, EnterDoubleClickAndColumnDialog)
{
    FileOf("family.ZNcht", ChartFileV67, {Person("Ann"), Person("Bob")});
    ChartDB& w = Listed();
    w.SelectRows({1}, 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter on the list opens the selected chart, the same as the button would: row 1 is record 2.
    QApplication::sendEvent(w.List(), &enter);
    EXPECT_EQ(services->opened, std::vector<std::int32_t>{2});

    w.Launch(0);
    // A copy of the present layout cut down to two columns, so the columns that remain keep their
    // settings.
    ListColumnLayout two = w.Model().Columns;
    two.Columns.resize(2);
    // A single reply is queued. The second call finds none, which counts as Cancel.
    services->columnReplies = {two};
    w.ColumnSettings();
    EXPECT_EQ(w.Model().Columns.Count(), 2);
    // The model behind the list has to follow the new layout, not just the stored settings.
    EXPECT_EQ(w.List()->model()->columnCount(), 2);
    w.ColumnSettings(); // cancelled: nothing changes
    EXPECT_EQ(w.Model().Columns.Count(), 2);
}

// The File... button: the chosen file is listed and goes to the top of the
// recent files; choosing the same file again adds nothing.
TEST_F(ChartDbCommands, FileButtonSwitchesToTheChosenFile)
{
    FileOf("first.ZNcht", ChartFileV67, {Person("Ann")});
    const std::string other = FileOf("second.ZNcht", ChartFileV67, {Person("Bob"), Person("Cy")});
    // Two files were written and the first has to be the listed one, so that choosing the second
    // is a real change.
    MakeCurrentChartFile("first", ".ZNcht");
    ChartDB& w = Listed();
    fileManager->choice = other;
    Control<QPushButton>(w, "FileButton")->click();
    EXPECT_EQ(w.Model().FileName, "second");
    EXPECT_EQ(w.List()->model()->rowCount(), 2);
    // Only the chosen file is there; the one listed before it was never chosen and is not added.
    EXPECT_EQ(ProgramSettings.ChartsMRU, std::vector<std::string>{other});
    Control<QPushButton>(w, "FileButton")->click();
    EXPECT_EQ(ProgramSettings.ChartsMRU.size(), 1u);
    // The choice would otherwise stay set and be given again on the next click.
    fileManager->choice.clear(); // cancelled: nothing changes
    Control<QPushButton>(w, "FileButton")->click();
    EXPECT_EQ(w.Model().FileName, "second");
}

// The sort type set while the window sets up its controls is kept in memory
// only: the file is not listed again and nothing is written.
TEST_F(ChartDbCommands, SortTypeWhileInitialisingWritesNothing)
{
    // File order is Bob, Ann and name order Ann, Bob, so a new listing by file order would show in
    // the rows.
    FileOf("family.ZNcht", ChartFileV67, {Person("Bob"), Person("Ann")});
    ChartDB& w = Listed();
    ChartDbModel& m = w.Model();
    // A copy, since a reference would follow any new listing and the comparison could not fail.
    const auto rows = m.Listing.Rows;
    // Raised only around the call: while it is set, SetSortType stores the value and goes no
    // further.
    m.InitialisingControls = true;
    m.SetSortType(kSortFileOrder);
    m.InitialisingControls = false;
    EXPECT_EQ(m.Settings.SortBy, kSortFileOrder);
    EXPECT_EQ(m.Listing.Rows, rows);
    // Holds when there is no settings file at all as well as when there is one without this key.
    EXPECT_FALSE(fs::exists(MainSettingsFile) &&
                 ReadFileBytes(MainSettingsFile).find("SortBy") != std::string::npos);
}

// Neither the events list nor the comment box is dragged below 20 pixels.
TEST_F(ChartDbCommands, SplitterKeepsBothBoxesTwentyPixelsHigh)
{
    FileOf("family.ZNcht", ChartFileV67, {Person("Ann")});
    ChartDB& w = Listed();
    auto* splitter = w.findChild<QSplitter*>("pnlSlider");
    ASSERT_NE(splitter, nullptr);
    // The whole height the two boxes share. Giving all of it to one asks for 0 for the other, the
    // hardest pull a drag could make, and the splitter has to hold back at least 20.
    const int total = splitter->sizes()[0] + splitter->sizes()[1];
    splitter->setSizes({total, 0});
    EXPECT_GE(splitter->sizes()[1], 20);
    // The same from the other side, since each box needs a least height of its own.
    splitter->setSizes({0, total});
    EXPECT_GE(splitter->sizes()[0], 20);
}

} // namespace
} // namespace zn
