// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/ashtkoot_report.h"

#include <optional>
#include <string>

#include "calc/aspects/ashtkoot.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/trim.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Koota rows are written in the second report font in this colour.
constexpr std::int32_t kRowColour = 10;

void Text(bool newLine, const std::string& text, float x)
{
    ReportAddText(newLine, text, rfkText, 0, x);
}

void RowText(bool newLine, const std::string& text, float x)
{
    ReportAddText(newLine, text, rfkGlyph, kRowColour, x);
}

// The slot of a partner's chart, 0 when the partner is not entered or its
// chart is gone.
int PartnerSlot(const AshtkootPartner& partner)
{
    // The id is held as text. It must be a number from 1 to 32767 before it is cast, and the slot
    // found must really carry that id; otherwise the result is 0, which the report takes as no
    // chart.
    const std::string id = TrimBlanks(partner.ChartId);
    if (id.empty())
        return 0;
    const double number = NumberFromText(id);
    if (number < 1 || number > 32767)
        return 0;
    const int slot = ChartSlotOfId(static_cast<int>(number));
    // The lookup's answer is checked against the id stored in the slot, so a slot holding another
    // chart is not used.
    return slot >= 1 && ChartSlot(slot).ChartId == static_cast<int>(number) ? slot : 0;
}

// The name is cut at its first NUL character, then trimmed. When there is no NUL, find returns
// npos and substr keeps the whole text.
std::string NameOf(const std::string& name)
{
    return TrimBlanks(name.substr(0, name.find('\0')));
}

// An empty score stays blank instead of turning into 0.0, so a row without a score can be told
// from one that scored nothing. A score of 3 is shown as 3.0.
std::string ScoreText(const std::string& score)
{
    return score.empty() ? std::string() : Format(NumberFromText(score), "0.0");
}

// The qualities of a partner for koota rows 1..8.
std::string Quality(const AshtkootPartner& p, int row)
{
    // The case numbers must follow the row order of KootaTable, since WriteTable uses one index
    // for both. Row 8 is served by the default branch.
    switch (row) {
    case 1:
        return p.Varna;
    case 2:
        return p.Vasya;
    case 3:
        return p.Nakshatra;
    case 4:
        return p.Yoni;
    case 5:
        return p.Lord;
    case 6:
        return p.Gana;
    case 7:
        return p.Sign;
    default:
        return p.Nadi;
    }
}

// Mode 1 sets the two partners' qualities side by side; any other mode gives the description and
// maximum of each koota. Both layouts share the row numbers, rules and total, and an absent total
// is replaced by a fixed text.
void WriteTable(int mode, const std::optional<double>& total, bool header)
{
    const bool detailed = mode == 1;
    // The headings above end without a blank line: two keep the title
    // apart from them.
    if (header) {
        ReportNewLine();
        ReportNewLine();
    }
    Text(true,
         std::string(detailed ? "*** Ashtkoot Detailed Report ***"
                              : "*** Ashtkoot Summary Report ***") +
             "          (sidereal Moon position)",
         0.01F);
    Text(true, " ", 0.01F);
    ReportNewLine();
    Text(true, " ", 0.01F);
    Text(false, "Koot", 0.06F);
    if (detailed) {
        Text(false, NameOf(AshtkootRecord.Male.ChartName), 0.22F);
        Text(false, NameOf(AshtkootRecord.Female.ChartName), 0.55F);
        Text(false, "Score", 0.9F);
    } else {
        Text(false, "Description", 0.25F);
        Text(false, "Max.", 0.65F);
        Text(false, "Score", 0.75F);
    }
    const std::string rule(75, '=');
    Text(true, rule, 0.03F);
    // Rows are 1-based, so element 0 of the table is skipped. Within a row, element 0 is the
    // koota's name, 1 its description, 2 the maximum and 3 the score as text.
    for (int n = 1; n <= 8; ++n) {
        const auto& row = KootaTable[static_cast<std::size_t>(n)];
        RowText(true, std::to_string(n) + ".", 0.01F);
        RowText(false, row[0], 0.05F);
        if (detailed) {
            RowText(false, Quality(AshtkootRecord.Male, n), 0.22F);
            RowText(false, Quality(AshtkootRecord.Female, n), 0.55F);
            RowText(false, ScoreText(row[3]), 0.9F);
        } else {
            RowText(false, row[1], 0.25F);
            RowText(false, row[2], 0.65F);
            RowText(false, ScoreText(row[3]), 0.75F);
        }
        // A blank on a new line spaces the rows apart.
        RowText(true, " ", 0.57F);
    }
    Text(true, rule, 0.03F);
    // An empty optional means that no total could be worked out, which differs from a total of
    // 0.0.
    const std::string totalText = total ? Format(*total, "0.0") : kAshtkootCannotCompute;
    if (detailed) {
        Text(true, "(Max. 36) Total ..................", 0.06F);
        Text(false, totalText, 0.89F);
    } else {
        Text(true, "Total ..................", 0.06F);
        Text(false, "36", 0.64F);
        Text(false, totalText, 0.742F);
    }
}

} // namespace

// Each way out closes the buffer opened by ReportClear with ReportEnd. The checks run from the
// least available case to the most: chart window, missing second chart, then partners without a
// loaded chart.
void AshtkootReport(int mode, const ReportSettings& settings)
{
    ReportClear(settings.glyphs);
    // The buffer is closed before the message appears, and the partners are reset so that none
    // stay entered after the refusal.
    if (settings.AshtkootFromChartWindow) {
        ReportEnd();
        ShowMessage("Ashtkoot Compatibility Report is not available through Chart",
                    msg::Information, "Ashtkoot");
        ResetAshtkootPartners();
        return;
    }
    // Here the explanation is written into the report itself, not shown as a message.
    if (ReportSecondSlot == 0) {
        Text(true, " ", 0);
        Text(true, "Ashtkoot Compatibility requires two charts for comparision", 0);
        Text(true, " ", 0);
        ReportEnd();
        return;
    }
    const int male = PartnerSlot(AshtkootRecord.Male);
    const int female = PartnerSlot(AshtkootRecord.Female);
    // If either partner has no usable chart the report ends empty, before the tables or partners
    // are touched.
    if (male == 0 || female == 0) {
        ReportEnd();
        return;
    }
    // Keep this order: tables, both partners, then the score. ScoreAshtkoot takes no arguments, so
    // it depends on state left by earlier calls.
    InitAshtkootTables();
    SetAshtkootPartner(male, "MALE", settings.calc);
    SetAshtkootPartner(female, "FEMALE", settings.calc);
    // The switch is read once and serves twice, for the two headings and for the blank lines
    // WriteTable puts between them and its title.
    const bool header = CurrentReportSwitches().header;
    if (header) {
        Text(true, "CHART A - Across", 0.01F);
        WriteReportHeading(male, false, settings);
        ReportNewLine();
        Text(true, "CHART B - Down", 0.01F);
        WriteReportHeading(female, false, settings);
    }
    const std::optional<double> total = ScoreAshtkoot();
    // Any mode other than 0 or 1 leaves out the table, so at most the headings are written.
    if (mode == 0 || mode == 1)
        WriteTable(mode, total, header);
    ReportEnd();
}

} // namespace zn
