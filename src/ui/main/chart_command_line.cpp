// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/chart_command_line.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "platform/seam.h"
#include "ui/common/chart_list_windows.h"
#include "ui/database/chart_db_window.h"
#include "ui/database/chart_reading_settings.h"
#include "ui/database/new_chart.h"
#include "ui/main/main_window.h"

namespace zn {

// Turns a command line into loaded charts: the text is split into words, the words are sorted into
// files, a record number and switches, and each file is looked up on disk before its records are
// read and calculated. Calculating, opening the database window and showing a page go through an
// exchangeable service object, so the loader runs the same with the program's own services or
// recording ones. It shares state with the rest of the program: this flag, ChartListCount,
// ChartListingStale, the Charts folder and the current chart file settings. For LIST those
// settings must be in place before the database window is asked for.
bool LoadChartsListFlag = false;

namespace {

namespace fs = std::filesystem;

// The limit holds for each file, not for the whole command line: a file of 250 records gives
// records 1 to 100, and a second file may add 100 more.
constexpr int kMostChartsFromCommandLine = 100;

// Every chart into the calculated chart list and the main list; "LIST" opens
// the chart database window and "/V" the main window's first view page.
class ChartCalculationOnly : public ChartCommandLineServices {
  public:
    void Calculate(const ChartRecord& record, const std::string& comment, const EventList& events,
                   const std::string& path, std::int32_t n) override
    {
        CalculateStoredChart(record, comment, events, path, n);
    }
    bool LaunchChartDatabase(int purpose) override
    {
        LaunchChartDB(purpose);
        // The answer is true without a check, so with these services LIST ends at the database
        // window and does not go on to load charts into the list.
        return true;
    }
    void OpenPageForSelectedCharts() override
    {
        // Without a loaded main window the request is dropped.
        if (MainMenu* main = LoadedMainMenu())
            main->RunCommand("ViewChart");
    }
};

Seam<ChartCommandLineServices, ChartCalculationOnly> g_installedServices;

// Blanks, commas and tabs separate words; a part in double quotes belongs to
// its word whole, without its quotes.
std::vector<std::string> SplitCommandWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from the word's text so that "" still counts as an empty word, while a
    // run of separators yields none. The text a,, "b c" gives the two words a and b c. An unclosed
    // quote runs to the end of the text.
    bool quoted = false, inWord = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == ',' || c == '\t')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no separator behind it to push it.
    if (inWord)
        words.push_back(word);
    return words;
}

// The leading number of a word rounded half to even, 0 when it has none.
long RecordNumberOf(const std::string& word)
{
    double value = 0;
    ReadNumber(word, value); // '.' whatever the user's locale
    // The bound keeps the conversion to long in range; a larger number becomes 0, which asks for
    // the whole file.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return 0;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long>(std::nearbyint(value));
}

// Makes the file the chart database's current chart file. Its folder is
// taken as an absolute, existing folder before it becomes the Charts folder.
bool MakeCurrentChartFile(const std::string& path)
{
    std::error_code ec;
    // lexically_normal resolves "." and ".." in the text alone, without following links on disk.
    const fs::path absolute = fs::absolute(fs::path(path), ec).lexically_normal();
    // This check and the folder check come before the first assignment, so a refused path leaves
    // the current chart file and the Charts folder as they were.
    if (ec || !fs::is_regular_file(absolute, ec))
        return false;
    const fs::path folder = absolute.parent_path();
    if (!fs::is_directory(folder, ec))
        return false;
    const std::string file = absolute.string();
    const std::string extension = ExtensionOf(FileNameOf(file));
    // The extension keeps its letter case here; only the comparison with "ost" ignores it. For
    // /data/My.OST the settings become ".OST", true and "My", and the Charts folder "/data/".
    ProgramSettings.ChartFileExt = "." + extension;
    ProgramSettings.IsOstrelFile = LowerCaseAscii(extension) == "ost";
    ProgramSettings.ChartFileName = NameWithoutExtension(FileNameOf(file));
    // The slash is needed because file names are appended to this folder directly, as
    // FindCommandLineChartFile does.
    FolderPaths[fpCharts] = WithTrailingSlash(folder.string());
    return true;
}

void Calculate(const ChartRecord& record, const std::string& comment, const EventList& events,
               const std::string& path, std::int32_t n)
{
    CurrentChartCommandLineServices().Calculate(record, comment, events, path, n);
}

// Reads and calculates one record; false when it could not be read.
bool LoadRecord(const std::string& path, std::int32_t n)
{
    ChartRecord record;
    std::string comment;
    EventList events;
    // Starting at -1 makes a read that never sets the status count as failed.
    std::int16_t status = -1;
    ReadChartRecord(path, n, record, comment, events, status);
    if (status == -1)
        return false;
    Calculate(record, comment, events, path, n);
    return true;
}

} // namespace

void CalculateStoredChart(const ChartRecord& record, const std::string& comment,
                          const EventList& events, const std::string& path, std::int32_t n)
{
    KeepNewChart(CalcStoredChart(record, comment, events, path, n, 0, CalcOptions()), 0, false);
}

void InstallChartCommandLineServices(std::shared_ptr<ChartCommandLineServices> services)
{
    g_installedServices.Install(std::move(services));
}

ChartCommandLineServices& CurrentChartCommandLineServices()
{
    return g_installedServices.Current();
}

void RecordingChartCommandLineServices::Calculate(const ChartRecord& record,
                                                  const std::string& comment, const EventList&,
                                                  const std::string& path, std::int32_t n)
{
    names.push_back(StripAtNull(record.Details.Name));
    comments.push_back(comment);
    paths.push_back(path);
    records.push_back(n);
    // The count has to rise here because LoadChartsFromCommandLine takes a loaded chart's list
    // position from it.
    ++ChartListCount;
}

namespace {

// A switch is one word of its own ("/V", "/debug"); a path that merely holds
// "/V" ("/var/charts/a.ZNcht", "~/Videos/b.ZNcht") is not one.
bool IsCommandSwitch(const std::string& word)
{
    // "/V" passes; "/" is too short, and "/a/b" or "/b.ZNcht" has a second slash or a dot. A bare
    // "/charts" counts as a switch, so it is not taken as a further file.
    return word.size() >= 2 && word.front() == '/' &&
           word.find_first_of("/.", 1) == std::string::npos;
}

bool IsRecordNumberWord(const std::string& word)
{
    // Only the characters are tested, so a file named 1990 counts as a number and is never a
    // further file.
    return !word.empty() && word.find_first_not_of("+-.0123456789") == std::string::npos;
}

} // namespace

ChartCommandWords ParseChartCommandWords(const std::string& text)
{
    const std::vector<std::string> words = SplitCommandWords(text);
    ChartCommandWords result;
    size_t fileIndex = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string upper = UpperCaseAscii(words[i]);
        if (upper == "LOAD" || upper == "LIST") {
            // LIST sticks once seen, while the file position follows the last marker: "LIST a LOAD
            // b" keeps list set and takes b as the chart file, and a is not loaded.
            result.list = result.list || upper == "LIST";
            fileIndex = i + 1;
        }
        if (upper == "/V")
            result.select = true;
    }
    // A marker at the very end points past the last word and leaves the chart file empty.
    if (fileIndex < words.size())
        result.chartFile = words[fileIndex];
    size_t next = fileIndex + 1;
    // Only a number directly behind the file is the record. "LOAD a.ZNcht 3 b.ZNcht" gives record
    // 3 and b.ZNcht as a further file; a number later on is dropped by the loop below.
    if (next < words.size() && IsRecordNumberWord(words[next]))
        result.record = RecordNumberOf(words[next++]);
    for (; next < words.size(); ++next) {
        const std::string upper = UpperCaseAscii(words[next]);
        if (upper != "LOAD" && upper != "LIST" && !IsCommandSwitch(words[next]) &&
            !IsRecordNumberWord(words[next]))
            result.moreFiles.push_back(words[next]);
    }
    return result;
}

std::string FindCommandLineChartFile(const std::string& name)
{
    if (name.empty())
        return {};
    std::vector<std::string> candidates;
    const std::string slashed = ToSlashes(name);
    if (!slashed.empty() && slashed.front() == '/') {
        candidates.push_back(slashed);
    } else {
        std::error_code ec;
        // The error_code form keeps an unreadable working folder from throwing.
        candidates.push_back(WithTrailingSlash(fs::current_path(ec).string()) + slashed);
        candidates.push_back(FolderPaths[fpCharts] + slashed);
    }
    // Only when the path as given is missing: the file name in the program's
    // own case ("MY_CHART.ZNCHT" as "My_Chart.ZNcht"), then any case.
    for (const std::string& candidate : candidates) {
        // All spellings of one candidate are tried before the next candidate, so a file in the
        // working folder that differs only in case wins over an exact match in the Charts folder.
        if (DataFileExists(candidate))
            return candidate;
        const std::string normal = NormaliseChartFileNameCase(candidate);
        if (DataFileExists(normal))
            return normal;
        const std::string found = ResolveCaseInsensitive(candidate);
        if (DataFileExists(found))
            return found;
    }
    return {};
}

int LoadChartsFromCommandLine(const std::string& text)
{
    const ChartCommandWords words = ParseChartCommandWords(text);
    // The flag is only ever turned on here; this call itself goes by words.list, not by the flag.
    LoadChartsListFlag = LoadChartsListFlag || words.list;
    const std::string path = FindCommandLineChartFile(words.chartFile);
    if (path.empty())
        return 0;
    bool listed = false;
    if (words.list) {
        if (!MakeCurrentChartFile(path))
            return 0;
        ChartListingStale = true;
        // Once the window has opened, the record number, further files and "/V" are not acted on,
        // and 0 is returned because no chart was loaded here.
        if (CurrentChartCommandLineServices().LaunchChartDatabase(0))
            return 0;
        // No chart database window to show the file in: its charts go into
        // the chart list, as LOAD puts them.
        listed = true;
    }

    ChartListWindows* windows = CurrentChartListWindows();
    const int listedBefore = ChartListCount;
    int firstLoaded = 0; // the list position of the first chart loaded
    int loaded = 0;
    auto load = [&](const std::string& file, std::int32_t n) {
        if (!LoadRecord(file, n))
            return;
        ++loaded;
        // The position is taken from the count after a load that made the list grow: with 4 charts
        // listed before, the first new one sets 5 and later ones leave it alone.
        if (firstLoaded == 0 && ChartListCount > listedBefore)
            firstLoaded = ChartListCount;
    };
    auto loadAll = [&](const std::string& file) {
        std::int32_t count = 0;
        int handle = OpenChartFile(file, count);
        // Opening serves only to learn the record count, so the file is closed again before the
        // records are read by path. A count left at 0 loads nothing.
        CloseChartFile(CurrentChartFileKind, handle);
        count = std::min<std::int32_t>(count, kMostChartsFromCommandLine);
        for (std::int32_t n = 1; n <= count; ++n)
            load(file, n);
    };
    if (words.record > 0)
        load(path, static_cast<std::int32_t>(std::min<long>(words.record, INT32_MAX)));
    else
        loadAll(path);
    for (const std::string& more : words.moreFiles) {
        const std::string morePath = FindCommandLineChartFile(more);
        // A further file that cannot be found is passed over and the rest still load.
        if (!morePath.empty())
            loadAll(morePath);
    }

    if (listed)
        ShowMessage("The charts of " + path + " have been loaded into the chart list (" +
                        std::to_string(loaded) + (loaded == 1 ? " chart" : " charts") +
                        "), as the chart database window cannot show the file.",
                    msg::Information, "Chart File Listed");
    if (words.select && windows) {
        if (firstLoaded > 0)
            windows->SelectChartRow(firstLoaded);
        else
            windows->ClearChartSelection();
        CurrentChartCommandLineServices().OpenPageForSelectedCharts();
    }
    return loaded;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 1, ChartCommandLineServices,
                       [] { InstallChartCommandLineServices(nullptr); });
// Loading never turns the flag off, so without this it would survive a reset of the program state.
ZN_PROGRAM_STATE_RESET(kResetUi + 10, LoadChartsListFlag, [] { LoadChartsListFlag = false; });

} // namespace zn
