// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/arabic_parts_file.h"

#include <array>
#include <utility>

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/input_items.h"
#include "core/text/text_compare.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"

namespace zn {

ArabicPartTables ArabicParts;

namespace {

constexpr int kItemsPerPart = 12;
constexpr int kFinalPoint = 100;
constexpr int kFinalCusp = 12;

// Why a record was refused, and on which line.
struct RecordFault {
    int line = 0;
    std::string description;
};

// The runtime's descriptions of a number item that does not convert; an
// empty item reads as 0.
bool ToInt16(const std::string& item, std::int16_t& out, std::string& fault)
{
    double value = 0;
    if (!item.empty() && !ParseNumber(item, value)) {
        fault = "Type mismatch";
        return false;
    }
    if (!(value > -32768.5 && value < 32767.5)) {
        fault = "Overflow";
        return false;
    }
    out = CInt(value);
    return true;
}

bool ToDouble(const std::string& item, double& out, std::string& fault)
{
    out = 0;
    if (item.empty() || ParseNumber(item, out))
        return true;
    fault = "Type mismatch";
    return false;
}

// The range check of one operand; kind 5's upper bound (the part count) is
// only known once the whole file is read and is checked then.
std::string OperandFault(const ArabicPartOperand& op, int operand, int part)
{
    const std::string which = "operand " + std::to_string(operand) + " ";
    const std::string number = std::to_string(op.number);
    switch (op.kind) {
    case aokFixed:
    case aokLunation:
        return {};
    case aokPoint:
    case aokPointRuler:
        if (op.number < 1 || op.number > kFinalPoint)
            return which + "names point " + number + " (points are 1 to 100)";
        return {};
    case aokCusp:
    case aokCuspRuler:
        if (op.number < 1 || op.number > kFinalCusp)
            return which + "names cusp " + number + " (cusps are 1 to 12)";
        return {};
    case aokPart:
        if (op.number < 1)
            return which + "names part " + number;
        if (op.number == part)
            return which + "names its own part";
        return {};
    default:
        return which + "has kind " + std::to_string(op.kind) + " (kinds are 0 to 6)";
    }
}

// Reads the next part; false at a clean end of the file (no item left) or
// with `fault` set when the record is short, unreadable or out of range.
bool ReadPart(InputItemReader& items, int part, ArabicPartDefinition& def, RecordFault& fault)
{
    std::array<std::string, kItemsPerPart> item;
    for (std::size_t i = 0; i < item.size(); ++i) {
        if (!items.Next(item[i])) {
            if (i > 0)
                fault = {items.Line(), "Input past end of file"};
            return false;
        }
        if (i == 0)
            fault.line = items.Line();
    }
    for (std::size_t k = 0; k < def.operands.size(); ++k) {
        ArabicPartOperand& op = def.operands[k];
        if (!ToInt16(item[3 * k], op.kind, fault.description) ||
            !ToInt16(item[(3 * k) + 1], op.number, fault.description) ||
            !ToDouble(item[(3 * k) + 2], op.value, fault.description))
            return false;
    }
    if (!ToInt16(item[9], def.dayNight, fault.description))
        return false;
    def.name = std::move(item[10]);
    def.code = std::move(item[11]);
    for (int k = 0; k < 3; ++k) {
        fault.description = OperandFault(def.operands[static_cast<std::size_t>(k)], k + 1, part);
        if (!fault.description.empty())
            return false;
    }
    return true;
}

void ShowLoadFault(const std::string& path, const RecordFault& fault)
{
    ShowMessage(path + "\n\nLine " + std::to_string(fault.line) + ": " + fault.description,
                msg::Exclamation, "Zenthra");
}

} // namespace

void LoadArabicPartsFile(const std::string& path)
{
    ArabicPartTables& t = ArabicParts;
    if (t.count > 0 && CompareTextNoCase(path, t.loadedPath) == 0)
        return;
    std::int16_t file = OpenDataFile(ResolveCaseInsensitive(path), dfInput);
    if (file == 0)
        return;

    InputItemReader items(file);
    std::vector<ArabicPartDefinition> parts(1);
    std::vector<int> lines(1);
    RecordFault fault;
    for (;;) {
        ArabicPartDefinition def;
        fault = {};
        const int n = static_cast<int>(parts.size());
        if (n > 32767) {
            fault = {items.Line(), "Overflow"};
            break;
        }
        if (!ReadPart(items, n, def, fault))
            break;
        parts.push_back(std::move(def));
        lines.push_back(fault.line);
    }
    CloseDataFile(file);

    // A part may only name parts the file holds: keep those before the first
    // part that names one beyond the end, until every kept part's names hold.
    int keep = static_cast<int>(parts.size()) - 1;
    for (bool cut = true; cut;) {
        cut = false;
        for (int p = 1; p <= keep && !cut; ++p) {
            for (int k = 0; k < 3 && !cut; ++k) {
                const ArabicPartOperand& op = parts[static_cast<std::size_t>(p)].operands[k];
                if (op.kind != aokPart || op.number <= keep)
                    continue;
                const int line = lines[static_cast<std::size_t>(p)];
                if (fault.description.empty() || line < fault.line)
                    fault = {line, "operand " + std::to_string(k + 1) + " names part " +
                                       std::to_string(op.number) + ", beyond the last part read"};
                keep = p - 1;
                cut = true;
            }
        }
    }
    parts.resize(static_cast<std::size_t>(keep) + 1);

    t.parts = std::move(parts);
    t.count = static_cast<std::int16_t>(keep);
    if (!fault.description.empty()) {
        ShowLoadFault(path, fault);
        return;
    }
    t.loadedPath = path;
}

void ResetArabicParts()
{
    ArabicParts = ArabicPartTables{};
}

ZN_PROGRAM_STATE_RESET(kResetReports + 2, ArabicParts, ResetArabicParts);

} // namespace zn
