// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "pages/print/print_queue.h"

namespace zn::test {
namespace {

// The program as a queue run sees it: settings that jobs change, a list of
// printed copies, jobs that fail and a Cancel pressed after some copy.
class FakeHost : public PrintQueueHost {
  public:
    // Stands for the program's live settings: the queue copies them when a job is added and writes
    // them back around a run. Tests change this field between calls to give jobs different
    // settings.
    QueueSavedSettings settings;
    std::optional<DynamicEntryState> entry;
    std::vector<std::string> printed, prompts, halted, errors;
    // Names of jobs whose copies fail with an error text, which leads to the question whether to
    // go on. A job named in throwOn raises an exception instead, which halts the run without a
    // question.
    std::set<std::string> corrupt;
    std::string throwOn;
    bool continueAfterCorrupt = true;
    int cancelAfter = 0; // copies printed before Cancel is seen
    int beeps = 0;
    int asked = 0;

    QueueSavedSettings CaptureSettings() override { return settings; }
    void RestoreSettings(const QueueSavedSettings& s) override { settings = s; }
    // Without an entry this returns an empty optional, so a host with no entry form has nothing to
    // save.
    std::optional<DynamicEntryState> CaptureDynamicEntry() override { return entry; }
    void RestoreDynamicEntry(const DynamicEntryState& s, bool) override { entry = s; }
    // Has three outcomes: an exception, false with an error text, or true with the copy noted.
    // Failed copies are not added to the printed list, so its size counts successes.
    bool PrintCopy(const QueueItem& job, std::string& error) override
    {
        if (job.JobName == throwOn)
            throw std::runtime_error("page drawing failed");
        if (corrupt.count(job.JobName) != 0) {
            error = "gone";
            return false;
        }
        // Each copy prints with its own job's settings.
        printed.push_back(job.JobName + "@" +
                          std::to_string(static_cast<int>(settings.RepModulus)));
        return true;
    }
    bool AskContinueAfterCorrupt(const std::string& text) override
    {
        // Counts the questions, which the derived host below uses to change its answer after the
        // first one.
        ++asked;
        lastQuestion = text;
        return continueAfterCorrupt;
    }
    void ShowProgress(const std::string& prompt) override { prompts.push_back(prompt); }
    bool CancelRequested() override
    {
        // Once enough copies are printed this stays true, like a Cancel that has been pressed; 0
        // means that it is not pressed at all.
        return cancelAfter > 0 && static_cast<int>(printed.size()) >= cancelAfter;
    }
    void Beep() override { ++beeps; }
    void ShowHalted(const std::string& text) override { halted.push_back(text); }
    void ReportError(const std::string& text) override { errors.push_back(text); }
    std::string lastQuestion;
};

// Unused places stay 0, and the job descriptions leave zeros out.
std::array<std::int16_t, 12> Charts(std::int16_t a, std::int16_t b = 0)
{
    std::array<std::int16_t, 12> c{};
    c[0] = a;
    c[1] = b;
    return c;
}

// Three jobs of 3 copies, each queued with its own report modulus.
void QueueThree(PrintQueue& queue, FakeHost& host)
{
    int n = 0;
    for (const char* job : {"/home/u/Pages/Wheel One.pge", "/home/u/Pages/Grid.pge", "report3"}) {
        // The jobs get the moduli 1, 2 and 3 in turn. It must be set before the job is added,
        // because that is when the settings are captured.
        host.settings.RepModulus = static_cast<float>(++n);
        ASSERT_TRUE(queue.AddToQueue(host, job, Charts(12), 0, 0, 3, false));
    }
    // A value that none of the jobs uses, so a test can tell whether the settings from before the
    // run came back.
    host.settings.RepModulus = 90;
}

TEST(PrintQueue, CountsCopiesAndPrintsEachWithItsOwnSettings)
{
    PrintQueue queue;
    FakeHost host;
    std::vector<bool> enabled;
    // Connected before the first job is added, since adding one already reports a change. The
    // expected sequence is true for each of the two jobs and false once the queue is empty.
    queue.OnCommandsEnabled = [&](bool on) { enabled.push_back(on); };
    host.settings.RepModulus = 1;
    // The spaces around the name are there to be trimmed; the job is stored as "Transits".
    ASSERT_TRUE(queue.AddToQueue(host, "  Transits ", Charts(1, 2), 0, 0, 3, false));
    host.settings.RepModulus = 2;
    ASSERT_TRUE(queue.AddToQueue(host, "report7", Charts(5), 0, 0, 3, false));
    host.settings.RepModulus = 45;
    // The size counts copies, so two jobs of 3 make 6, while JobCount would give 2.
    EXPECT_EQ(queue.QueueSize(), 6);
    EXPECT_EQ(queue.QueueDescription(), "There are 6 items on the print queue.");
    EXPECT_EQ(queue.Jobs()[0].JobName, "Transits");

    queue.PrintAll(host);
    ASSERT_EQ(host.prompts.size(), 6U);
    EXPECT_EQ(host.prompts.front(), "Item 1 of 6 : Transits - Charts 1, 2");
    EXPECT_EQ(host.prompts.back(), "Item 6 of 6 : Report7 - Chart 5");
    // The number after the @ is the modulus in force while printing: 1 and 2 from the jobs,
    // although the live setting was 45 when the run began.
    EXPECT_EQ(host.printed, (std::vector<std::string>{"Transits@1", "Transits@1", "Transits@1",
                                                      "report7@2", "report7@2", "report7@2"}));
    EXPECT_EQ(queue.QueueSize(), 0);
    EXPECT_EQ(queue.JobCount(), 0);
    EXPECT_EQ(host.settings.RepModulus, 45) << "the settings from before the run come back";
    EXPECT_EQ(host.beeps, 1);
    EXPECT_TRUE(host.halted.empty());
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false}));
}

TEST(PrintQueue, NiceJobStringAndStatusDescription)
{
    struct Case {
        const char* job;
        std::int16_t c1, c2;
        const char* status;
    };
    for (const Case& c : {
             // Here the folder is dropped, while the short relative path and the backslash path
             // below keep theirs. In all four cases the shown name is lowercase except for its
             // first letter.
             Case{"/home/Ann/Pages/BiWheel.PGE", 12, 0, "Item 1 of 2 : Biwheel.pge - Chart 12"},
             Case{"transits", 12, 15, "Item 1 of 2 : Transits - Charts 12, 15"},
             Case{"short/a.pge", 3, 0, "Item 1 of 2 : Short/a.pge - Chart 3"},
             Case{"C:\\Pages\\Wheel.pge", 3, 0, "Item 1 of 2 : C:\\pages\\wheel.pge - Chart 3"},
         }) {
        QueueItem job;
        job.JobName = c.job;
        job.JobCharts = Charts(c.c1, c.c2);
        EXPECT_EQ(job.StatusDescription(1, 2), c.status) << c.job;
    }
    QueueItem many;
    many.JobName = "report4";
    // Zeros between the charts are skipped and do not end the list, so the 9 in the last place is
    // still shown.
    many.JobCharts = {3, 4, 0, 7, 0, 0, 0, 0, 0, 0, 0, 9};
    EXPECT_EQ(many.StatusDescription(2, 9), "Item 2 of 9 : Report4 - Charts 3, 4, 7, 9");
    // The job's own name keeps its case: a file system tells cases apart.
    PrintQueue queue;
    FakeHost host;
    queue.AddToQueue(host, "/home/Ann/Pages/BiWheel.PGE", Charts(1), 0, 0, 1, false);
    EXPECT_EQ(queue.Jobs()[0].JobName, "/home/Ann/Pages/BiWheel.PGE");
    EXPECT_TRUE(queue.Jobs()[0].IsPage());
    QueueItem kinds;
    // These count as pages: the word "report" alone, a name with a space before the number, and
    // names ending in .pge.
    for (const char* page : {"report", "reports/x.pge", "Report 3", "progs.pge"}) {
        kinds.JobName = page;
        EXPECT_TRUE(kinds.IsPage()) << page;
    }
    // "report" directly followed by a number is a report in either case, and "progs" without the
    // extension is no page.
    for (const char* other : {"report12", "Report3", "transits", "progs", "Ephemeris"}) {
        kinds.JobName = other;
        EXPECT_FALSE(kinds.IsPage()) << other;
    }
}

TEST(PrintQueue, OkAtACorruptJobGoesOnCancelKeepsTheRest)
{
    {
        PrintQueue queue;
        FakeHost host;
        QueueThree(queue, host);
        host.corrupt = {"/home/u/Pages/Grid.pge"};
        queue.PrintAll(host);
        // The question comes once for each of the three bad copies, and OK skips one copy, not the
        // whole job.
        EXPECT_EQ(host.asked, 3);
        EXPECT_EQ(host.printed.size(), 6U);
        // Skipped copies leave the queue as well, so nothing remains although 3 of the 9 were not
        // printed.
        EXPECT_EQ(queue.QueueSize(), 0);
        EXPECT_EQ(host.lastQuestion,
                  "Corrupt entry in print queue:\n\n/home/u/Pages/Grid.pge 12 0 0 0\n\nDo you "
                  "wish to attempt to continue with the next item on the queue?");
    }
    {
        // Cancel at the question on copy 2 of job 2: job 1 leaves the
        // queue, job 2 keeps 2 copies (the failed one included) and job 3.
        class OkThenCancel : public FakeHost {
          public:
            bool AskContinueAfterCorrupt(const std::string& text) override
            {
                FakeHost::AskContinueAfterCorrupt(text);
                // The base call has already raised the count, so the first question finds 1 and
                // answers OK, and the second finds 2 and answers Cancel.
                return asked < 2;
            }
        } host2;
        host2.corrupt = {"/home/u/Pages/Grid.pge"};
        PrintQueue queue2;
        QueueThree(queue2, host2);
        queue2.PrintAll(host2);
        ASSERT_EQ(queue2.JobCount(), 2);
        EXPECT_EQ(queue2.Jobs()[0].NumCopies, 2);
        EXPECT_EQ(queue2.Jobs()[1].JobName, "report3");
        // Copy 1 of job 2 was skipped, which leaves its 2 copies and the 3 of job 3.
        EXPECT_EQ(queue2.QueueSize(), 5);
        EXPECT_EQ(host2.halted, (std::vector<std::string>{
                                    "The print queue has been halted. There are now 5 items "
                                    "remaining on the queue."}));
        // A halted run must put the settings back just as a completed one does.
        EXPECT_EQ(host2.settings.RepModulus, 90);
    }
}

TEST(PrintQueue, CancelHaltsAtTheNextCopyAndAnErrorHaltsAtItsCopy)
{
    {
        PrintQueue queue;
        FakeHost host;
        QueueThree(queue, host);
        host.cancelAfter = 4; // Cancel pressed while copy 1 of job 2 printed
        queue.PrintAll(host);
        // Three copies of job 1 and one of job 2. The copy that was printing when Cancel came
        // counts as done, so job 2 keeps 2.
        EXPECT_EQ(host.printed.size(), 4U);
        ASSERT_EQ(queue.JobCount(), 2);
        EXPECT_EQ(queue.Jobs()[0].NumCopies, 2);
        EXPECT_EQ(queue.QueueSize(), 5);
    }
    {
        PrintQueue queue;
        FakeHost host;
        QueueThree(queue, host);
        // Falls on the border between jobs: job 1 must be gone and job 2 must still have all its
        // copies.
        host.cancelAfter = 3; // after the last copy of job 1
        queue.PrintAll(host);
        ASSERT_EQ(queue.JobCount(), 2);
        EXPECT_EQ(queue.Jobs()[0].JobName, "/home/u/Pages/Grid.pge");
        EXPECT_EQ(queue.Jobs()[0].NumCopies, 3);
    }
    {
        PrintQueue queue;
        FakeHost host;
        QueueThree(queue, host);
        host.throwOn = "report3";
        queue.PrintAll(host);
        EXPECT_EQ(host.errors, (std::vector<std::string>{"page drawing failed"}));
        ASSERT_EQ(queue.JobCount(), 1);
        // The copy that raised the error stays on the queue, so job 3 keeps all three and can be
        // printed again.
        EXPECT_EQ(queue.QueueSize(), 3);
    }
}

TEST(PrintQueue, EmptyRunDoesNothingAndCountsStopAt32767)
{
    PrintQueue queue;
    FakeHost host;
    // An empty queue must not even give the closing beep.
    queue.PrintAll(host);
    EXPECT_EQ(host.beeps, 0);
    EXPECT_TRUE(host.prompts.empty());
    // Refuses counts outside 1 to 32767. The total over all jobs has the same upper limit: after
    // 32766, adding 2 would make 32768 and is refused, while adding 1 just reaches it.
    EXPECT_FALSE(queue.AddToQueue(host, "a.pge", Charts(1), 0, 0, 0, false));
    EXPECT_FALSE(queue.AddToQueue(host, "a.pge", Charts(1), 0, 0, 32768, false));
    EXPECT_TRUE(queue.AddToQueue(host, "a.pge", Charts(1), 0, 0, 32766, false));
    EXPECT_FALSE(queue.AddToQueue(host, "b.pge", Charts(1), 0, 0, 2, false));
    EXPECT_TRUE(queue.AddToQueue(host, "b.pge", Charts(1), 0, 0, 1, false));
    EXPECT_EQ(queue.QueueSize(), 32767);
    EXPECT_EQ(queue.JobCount(), 2);
}

TEST(PrintQueue, DynamicJobsKeepTheEntryFormAndItComesBack)
{
    PrintQueue queue;
    FakeHost host;
    DynamicEntryState state;
    state.ChartDate = "1 Jan 2027";
    state.Period = 12;
    state.OptionMonth = true;
    state.EntryMode = 1;
    state.Switches[13] = 1 | 4 | 8; // the ephemeris option flags of entry 14
    state.PointFiles[7] = "Outer.pnt";
    host.entry = state;
    // The last argument marks a dynamic job, which makes the queue keep a copy of the entry form
    // beside the settings.
    ASSERT_TRUE(queue.AddToQueue(host, "Ephemeris", Charts(3), 0, 0, 1, true));
    ASSERT_TRUE(queue.Jobs()[0].Dynamic.has_value());
    EXPECT_EQ(*queue.Jobs()[0].Dynamic, state);
    DynamicEntryState now;
    now.ChartDate = "today";
    // The form changes after queueing, so the stored copy and the current state differ. After the
    // run the current state must be back, not the one the job was queued with.
    host.entry = now;
    queue.PrintAll(host);
    EXPECT_EQ(host.printed.size(), 1U);
    EXPECT_EQ(host.entry, now);
}

} // namespace
} // namespace zn::test
