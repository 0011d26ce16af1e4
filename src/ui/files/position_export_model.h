// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text/delimited_export.h"
#include "data/chartfiles/chart_text_formats.h"
#include "reports/text/position_export.h"

namespace zn {

// The choices of the chart data export window, kept in the section "Export"
// of the main settings file.
struct PositionExportChoices {
    std::string outFile;                                    // "" -> DefaultPositionExportFile()
    std::array<bool, kPositionExportTypes> types{true};     // "TypeSel"
    std::array<bool, kPositionExportColumns> columns{true}; // "ItemSel"
    int destination = 0;                                    // "DestType": 0 clipboard, 1 file
    int delimiter = 0;                                      // "DelimType": 0 comma quote, 1 tabs
    bool titles = true;                                     // "Titles"
    bool details = false;                                   // "Details"
};

// "znexport.txt" in the user's documents folder.
std::string DefaultPositionExportFile();
PositionExportChoices ReadPositionExportChoices();
void WritePositionExportChoices(const PositionExportChoices& choices);

// One character a list item, "1" chosen: character m marks item m - 1;
// characters beyond the list are ignored, missing ones leave items unchosen.
template <std::size_t N> std::array<bool, N> ChosenItemsOf(const std::string& text)
{
    std::array<bool, N> chosen{};
    for (std::size_t i = 0; i < N && i < text.size(); ++i)
        chosen.at(i) = text[i] == '1';
    return chosen;
}
template <std::size_t N> std::string ChosenItemsText(const std::array<bool, N>& chosen)
{
    std::string text;
    for (bool c : chosen)
        text += c ? '1' : '0';
    return text;
}

// The type list's texts: "Chart Points (plan&ch.pts)" ... "House Cusps".
std::vector<std::string> PositionExportTypeItems(const ReportSettings& settings);

// The run's fixed choices from the window's: the chosen column codes in list
// order; formatNumber the chosen record format (0: the built-in line).
PositionExportRun MakePositionExportRun(const PositionExportChoices& choices, int formatNumber,
                                        const ChartTextFormats* formats);

// The record format choices: each format's title with its number, or the one
// "[No ASCII Formats Available]" with 0.
std::vector<std::pair<std::string, int>> AsciiFormatChoices(const ChartTextFormats& formats);
// Sets format n (n = Count + 1 appends) and writes the formats file, saying
// why when it cannot be written.
void StoreAsciiFormat(ChartTextFormats& formats, int n, const ChartTextFormat& format);

// What a run does besides writing: the status line, the event pump with the
// stop test, and where the clipboard text goes.
struct PositionExportHooks {
    std::function<void(const std::string&)> status;
    std::function<bool()> stopRequested; // lets window events run first
    ClipboardWriter putOnClipboard;
};

enum class PositionExportOutcome { Completed, Stopped, Failed };

// The charts of one run, in their order.
class PositionExportCharts {
  public:
    virtual ~PositionExportCharts() = default;
    // How many; false when they cannot be listed (told), and the run ends.
    virtual bool Open(int& count) = 0;
    // The slot that holds chart i (1..count), calculated when it must be;
    // 0 passes it over.
    virtual int SlotOf(int i) = 0;
    virtual void Close() {}
};

// Charts of the calculated chart list by id, fixed when the run began.
class CalculatedExportCharts : public PositionExportCharts {
  public:
    explicit CalculatedExportCharts(std::vector<int> ids) : ids_(std::move(ids)) {}
    bool Open(int& count) override;
    int SlotOf(int i) override;

  private:
    std::vector<int> ids_;
};

class MailedCharts;
// The charts of a chart file's list, each calculated into a temporary slot.
std::unique_ptr<PositionExportCharts> ExportChartsOfList(std::unique_ptr<MailedCharts> list);

// Exports the charts of the calculated chart list with these ids, in order
// (the ids are those chosen when the run began). outputPath "" sends the text
// to the clipboard; a file is written beside its target and takes its place
// only when the run ends, so a run that fails keeps the old file whole and a
// stopped one keeps what was written. Failures are told before returning.
PositionExportOutcome RunPositionExport(const PositionExportRun& run, const std::string& outputPath,
                                        PositionExportCharts& charts,
                                        const PositionExportHooks& hooks);
PositionExportOutcome RunPositionExport(const PositionExportRun& run, const std::string& outputPath,
                                        const std::vector<int>& chartIds,
                                        const PositionExportHooks& hooks);

// The fields a record format's line may name, for the format editor.
std::string ChartTextFieldHint();

} // namespace zn
