// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/delimited_export.h"

#include "core/basic/file_open.h"
#include "core/text/number_text.h"

namespace zn {

namespace {

// Turns groups of typed values into comma- or tab-separated text and either writes it to a file or
// gathers it in a string. BeginDelimitedOutput comes first, because the file number it sets picks
// the route in the later calls: above 0 means the file, otherwise lineText. Parts of lines and
// line ends may then follow in turn, until EndDelimitedOutput closes the file or hands the
// gathered text on.
constexpr char kCrLf[] = "\r\n";

std::string ValueText(const DelimitedValue& value, bool quoteTexts)
{
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (!quoteTexts)
            return *text;
        // The text 5" lens becomes "5' lens", so a quote inside cannot end the field early.
        std::string quoted = *text;
        for (char& c : quoted)
            if (c == '"')
                c = '\'';
        return "\"" + quoted + "\"";
    }
    if (const auto* number = std::get_if<double>(&value))
        return GeneralNumberText(*number);
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return std::to_string(*whole);
    // Only bool is left of the variant's types here, so std::get cannot throw.
    return std::get<bool>(value) ? "True" : "False";
}

std::string Separator(std::int16_t option)
{
    return option == kTabSeparated ? "\t" : ",";
}

bool EndsWithLineBreak(const std::string& text)
{
    // The size test comes first because size() - 2 would wrap round for a shorter text.
    return text.size() >= 2 && text.compare(text.size() - 2, 2, kCrLf) == 0;
}

} // namespace

std::string DelimitedGroupText(std::int16_t option, const std::vector<DelimitedValue>& values)
{
    // Separator answers a comma for everything but the tab option, so unknown options must be
    // caught before the joining.
    if (option != kCommaSeparated && option != kTabSeparated)
        return "Unrecognised Delimiter Option";
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += Separator(option);
        out += ValueText(values[i], option == kCommaSeparated);
    }
    return out;
}

void BeginDelimitedOutput(const std::string& path, std::int16_t& fileNumber, std::string& lineText,
                          bool& errorFlag)
{
    fileNumber = 0;
    lineText.clear();
    errorFlag = false;
    if (path.empty())
        return;
    fileNumber = OpenDataFile(path, dfOutput);
    if (fileNumber <= 0)
        errorFlag = true;
}

void WriteDelimitedFields(std::int16_t option, std::int16_t fileNumber, std::string& lineText,
                          const std::vector<DelimitedValue>& values, bool wholeLine)
{
    const std::string group = DelimitedGroupText(option, values);
    if (fileNumber > 0) {
        DataFile* file = DataFileOf(fileNumber);
        if (!file)
            return;
        if (wholeLine) {
            file->WriteLine(group);
        } else if (lineText.empty()) {
            file->WriteText(group);
            lineText.assign(1, 'x'); // a line is under way
        } else {
            file->WriteText(Separator(option) + group);
        }
        return;
    }
    // The break goes before a whole line, not after it: "a,b" and then "c" give "a,b", CR LF, "c"
    // with no break at the end. A part that follows a finished line starts without a separator.
    if (lineText.empty())
        lineText = group;
    else if (wholeLine)
        lineText += kCrLf + group;
    else if (EndsWithLineBreak(lineText))
        lineText += group;
    else
        lineText += Separator(option) + group;
}

void EndDelimitedLine(std::int16_t fileNumber, std::string& lineText, bool errorFlag)
{
    if (errorFlag || lineText.empty())
        return;
    if (fileNumber > 0) {
        if (DataFile* file = DataFileOf(fileNumber))
            file->WriteText(kCrLf);
        // Clearing the marker lets the next part start a new line without a leading separator.
        lineText.clear();
    } else {
        lineText += kCrLf;
    }
}

bool EndDelimitedOutput(std::int16_t& fileNumber, const std::string& lineText,
                        const ClipboardWriter& putOnClipboard, std::string& error)
{
    if (fileNumber > 0) {
        CloseDataFile(fileNumber);
        return true;
    }
    // With no writer given the result is true and error stays as it was.
    return putOnClipboard ? putOnClipboard(lineText, error) : true;
}

} // namespace zn
