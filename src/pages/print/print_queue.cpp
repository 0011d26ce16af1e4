// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/print/print_queue.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/program_state.h"

namespace zn {

// Keeps print jobs in the order they were added, each with a copy of the settings of that moment,
// and prints them copy by copy through a PrintQueueHost. AddToQueue captures the state; PrintAll
// puts it back before a job's copies and restores the caller's own state at the end. The total in
// copies_ must stay the sum of NumCopies over the jobs, because the capacity check, the progress
// text and the halt message all rely on it.
std::unique_ptr<PrintQueue> ThePrintQueue;
ZN_PROGRAM_STATE_RESET(kResetPages + 40, PrintQueue, [] { ThePrintQueue.reset(); });

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // Text of nothing but blanks must leave here, because substr throws when its start is npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string CorruptText(const QueueItem& job)
{
    std::string text = "Corrupt entry in print queue:\n\n" + job.JobName;
    // Shows the first four of the twelve chart slots as they are, zeros included.
    for (int c = 0; c < 4; ++c)
        text += " " + std::to_string(job.JobCharts[static_cast<std::size_t>(c)]);
    return text + "\n\nDo you wish to attempt to continue with the next item on the queue?";
}

} // namespace

PrintQueueHost::~PrintQueueHost() = default;

bool QueueItem::IsReport() const
{
    const std::string name = Lower(JobName);
    // At least one digit must follow the word: "Report12" matches, while "report" alone and
    // "report1a" do not.
    return name.size() > 6 && name.rfind("report", 0) == 0 &&
           std::all_of(name.begin() + 6, name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool QueueItem::IsEphemeris() const
{
    return Lower(JobName) == "ephemeris";
}

bool QueueItem::IsPage() const
{
    const std::string name = Lower(JobName);
    // A page is whatever no other kind claims, so a bare "report" counts as a page too.
    return !IsReport() && name != "transits" && name != "progs" && name != "ephemeris";
}

std::string QueueItem::NiceJobString() const
{
    std::string text = JobName;
    if (text.size() > 12) {
        // The search starts at the last but one character, so a slash at the very end is not taken
        // as the separator: "charts/wheels/" becomes "wheels/". When the only slash found is the
        // leading one, the whole name is kept.
        const std::size_t slash = text.find_last_of('/', text.size() - 2);
        if (slash != std::string::npos && slash >= 1)
            text = text.substr(slash + 1);
    }
    text = Lower(text);
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string QueueItem::StatusDescription(int position, int total) const
{
    std::string text = "Item " + std::to_string(position) + " of " + std::to_string(total) + " : " +
                       NiceJobString();
    // An empty second slot selects the single chart wording, whatever the later slots hold.
    if (JobCharts[1] == 0)
        return text + " - Chart " + std::to_string(JobCharts[0]);
    text += " - Charts " + std::to_string(JobCharts[0]);
    for (std::size_t c = 1; c < JobCharts.size(); ++c)
        if (JobCharts[c] > 0)
            text += ", " + std::to_string(JobCharts[c]);
    return text;
}

std::string PrintQueue::QueueDescription() const
{
    return "There are " + std::to_string(copies_) + " items on the print queue.";
}

void PrintQueue::Clear(bool updateMenus)
{
    jobs_.clear();
    copies_ = 0;
    if (updateMenus && OnCommandsEnabled)
        OnCommandsEnabled(false);
}

void PrintQueue::Recount()
{
    copies_ = 0;
    for (const QueueItem& job : jobs_)
        copies_ += job.NumCopies;
}

bool PrintQueue::AddToQueue(PrintQueueHost& host, const std::string& jobText,
                            const std::array<std::int16_t, 12>& charts, float pointerAngle,
                            std::int16_t pointerChart, int copies, bool withDynamic)
{
    // Subtracting from the limit keeps the sum from overflowing: with 32760 copies queued, 7 more
    // are accepted and 8 are refused. The same limit makes the count fit the 16 bits of NumCopies.
    if (copies < 1 || JobCount() >= kMaxPrintQueueCount || copies > kMaxPrintQueueCount - copies_)
        return false;
    QueueItem job;
    job.NumCopies = static_cast<std::int16_t>(copies);
    job.JobName = Trimmed(jobText);
    job.JobCharts = charts;
    job.PointerAngle = pointerAngle;
    job.PointerChart = pointerChart;
    job.Settings = host.CaptureSettings();
    if (withDynamic)
        job.Dynamic = host.CaptureDynamicEntry();
    jobs_.push_back(std::move(job));
    copies_ += copies;
    if (OnCommandsEnabled)
        OnCommandsEnabled(true);
    return true;
}

void PrintQueue::PrintAll(PrintQueueHost& host)
{
    if (jobs_.empty())
        return;
    // Both captures must come before the first job's settings are restored, or the run would end
    // by putting back a job's state instead of the caller's.
    const QueueSavedSettings before = host.CaptureSettings();
    const std::optional<DynamicEntryState> entryBefore = host.CaptureDynamicEntry();
    host.RunStarted();

    // Where the run stopped: the job and its first copy not printed.
    std::size_t haltJob = jobs_.size();
    int haltCopy = 1;
    int counter = 1;
    // haltJob equal to the number of jobs means "not halted"; setting it to a smaller index also
    // ends this outer loop.
    for (std::size_t i = 0; i < jobs_.size() && haltJob == jobs_.size(); ++i) {
        // This reference points into jobs_, so the host must not add to or clear the queue while
        // the run is under way.
        const QueueItem& job = jobs_[i];
        host.RestoreSettings(job.Settings);
        if (job.Dynamic)
            host.RestoreDynamicEntry(*job.Dynamic, job.IsEphemeris());
        for (int copy = 1; copy <= job.NumCopies; ++copy) {
            host.ShowProgress(job.StatusDescription(counter, copies_));
            bool go = true;
            try {
                std::string error;
                // Agreeing to go on counts the corrupt copy as done and moves to the next copy,
                // which may belong to the same job, so a job can ask once per copy.
                if (!host.PrintCopy(job, error))
                    go = host.AskContinueAfterCorrupt(CorruptText(job));
            } catch (const std::exception& e) {
                host.ReportError(e.what());
                go = false;
            }
            if (!go) {
                haltJob = i;
                haltCopy = copy;
                break;
            }
            // A copy whose calculation Cancel cut short printed nothing: it
            // stays on the queue with the rest.
            if (host.LastCopyCancelled()) {
                haltJob = i;
                haltCopy = copy;
                break;
            }
            ++counter;
            // Cancel stops before the next copy starts, never inside one.
            if (host.CancelRequested()) {
                // The copy just printed is done, so the halt lies one further on. Cancel after
                // copy 2 of 3 gives copy 3 of this job; after the last copy it gives copy 1 of the
                // next job. After the last copy of the last job, haltJob equals the number of jobs
                // and the run counts as complete.
                haltJob = copy < job.NumCopies ? i : i + 1;
                haltCopy = copy < job.NumCopies ? copy + 1 : 1;
                break;
            }
        }
    }

    if (haltJob == jobs_.size()) {
        Clear(true);
        host.Beep();
    } else {
        // Finished jobs go, and the halted one, now in front, loses its printed copies: a halt at
        // copy 3 of 5 leaves 5 - 2 = 3. The total is stale until Recount has run, so the message
        // must be built after it.
        jobs_.erase(jobs_.begin(), jobs_.begin() + static_cast<std::ptrdiff_t>(haltJob));
        if (!jobs_.empty())
            jobs_.front().NumCopies =
                static_cast<std::int16_t>(jobs_.front().NumCopies - (haltCopy - 1));
        Recount();
        if (jobs_.empty())
            Clear(true);
        host.Beep();
        if (copies_ > 0)
            host.ShowHalted("The print queue has been halted. There are now " +
                            std::to_string(copies_) + " items remaining on the queue.");
    }
    host.RunEnded();
    host.RestoreSettings(before);
    if (entryBefore)
        host.RestoreDynamicEntry(*entryBefore, false);
}

} // namespace zn
