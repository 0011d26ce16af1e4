// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/clients/contact_file.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/text/utf8_text.h"
#include "data/chartfiles/csv_import.h"
#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Turns a contact file into a ContactTable of plain text cells. ReadContactFile takes the vCard
// path by extension or opening text, and otherwise copies the cells of the CSV reader. A vCard
// runs through UnfoldedLines, ParseProperty and TakeProperty in that order: physical lines are
// joined, split into a Property, and stored in one row indexed by VCardColumn, which ReadVCardText
// adds to the table at the card's END. Both paths finish with CleanTable, because decoding can
// bring in control characters.
bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           UpperCaseAscii(text.substr(text.size() - end.size())) == end;
}

// The columns a card fills, headed with the import fields' display names.
enum VCardColumn {
    vcTitle,
    vcFirst,
    vcLast,
    vcFull,
    vcAddress1,
    vcAddress2,
    vcCity,
    vcState,
    vcZip,
    vcCountry,
    vcHomePhone,
    vcWorkPhone,
    vcCell,
    vcFax,
    vcEmail,
    vcWebsite,
    vcSkype,
    vcBirthDate,
    vcBirthTime,
    vcNotes,
    kVCardColumns
};
// One heading for each VCardColumn value, in the same order, since headings and cells are matched
// by index alone. A column added only to the enum would leave a null pointer at the end of this
// array, and ReadVCardText builds a string from every element.
const std::array<const char*, kVCardColumns> kVCardHeadings = {
    "Title",           "First Name", "Last Name",  "Full Name",
    "Address 1",       "Address 2",  "City",       "State/Province",
    "Zip/Postal Code", "Country",    "Home Phone", "Work Phone",
    "Cell/Mobile",     "Fax",        "Email",      "Website",
    "Skype",           "Birth Date", "Birth Time", "Notes"};

// One logical line as ParseProperty splits it. The value stays raw because its decoding depends on
// the parameters; DecodedValue does that later.
struct Property {
    std::string name;                // upper case, without its group
    std::vector<std::string> params; // upper case "KEY=VALUE" or bare values
    std::string value;               // raw
};

// Tests a bare parameter, or an item listed under TYPE or ENCODING, against `wanted`, which must
// be in upper case like the stored parameters. Whole items are compared, so "WORK" is not found
// inside a longer word. Other keys, such as CHARSET, are passed over.
bool HasParam(const Property& p, const std::string& wanted)
{
    for (const std::string& param : p.params) {
        std::string values = param;
        const size_t eq = param.find('=');
        if (eq != std::string::npos) {
            const std::string key = param.substr(0, eq);
            if (key != "TYPE" && key != "ENCODING")
                continue;
            values = param.substr(eq + 1);
        }
        // "TYPE=HOME,VOICE" and the quoted 4.0 form "TYPE="home,voice"".
        values.erase(std::remove(values.begin(), values.end(), '"'), values.end());
        size_t from = 0;
        // The "<=" lets the last item be tested too. For "HOME,VOICE" (10 characters) `from` takes
        // the values 0 and 5, then 11, which ends the loop.
        while (from <= values.size()) {
            const size_t comma = std::min(values.find(',', from), values.size());
            if (values.substr(from, comma - from) == wanted)
                return true;
            from = comma + 1;
        }
    }
    return false;
}

// The value of the first parameter with this key, or an empty text when there is none. rfind with
// position 0 matches at the start only, so it serves as a prefix test.
std::string ParamValue(const Property& p, const std::string& key)
{
    for (const std::string& param : p.params)
        if (param.rfind(key + "=", 0) == 0)
            return param.substr(key.size() + 1);
    return {};
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // toupper is undefined for negative values other than EOF, hence the cast for bytes from 0x80
    // up.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string DecodeQuotedPrintable(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An "=" without two hex digits after it is kept as text. "=41" gives 4 * 16 + 1 = 65, the
        // letter A; `i` then moves on by two here and by one in the loop head.
        if (text[i] == '=' && i + 2 < text.size() + 0 && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value's bytes as UTF-8: quoted-printable decoded, a CHARSET other than
// UTF-8 (or bytes that are not UTF-8) read as Windows-1252.
std::string DecodedValue(const Property& p)
{
    std::string value = p.value;
    // Decoding has to come before the UTF-8 check: the encoded form is usually plain ASCII and
    // would pass whatever bytes it stands for.
    if (HasParam(p, "QUOTED-PRINTABLE"))
        value = DecodeQuotedPrintable(value);
    // The parameters are already in upper case, so "utf-8" in the file compares equal here.
    const std::string charset = ParamValue(p, "CHARSET");
    if ((!charset.empty() && charset != "UTF-8") || !IsValidUtf8(value))
        value = Cp1252ToUtf8(value);
    return value;
}

// Splits at unescaped `separator` and undoes the escapes "\,", "\;", "\n"
// and "\\".
std::vector<std::string> SplitEscaped(const std::string& value, char separator)
{
    // Starting with one empty part keeps back() valid in the loop and guarantees a result of at
    // least one part, on which Unescaped relies.
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // The escaped character is consumed here and so never acts as a separator: "a\;b;c" split
        // at ";" gives "a;b" and "c". A backslash at the very end has nothing to escape and is
        // kept.
        if (c == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            parts.back() += next == 'n' || next == 'N' ? '\n' : next;
        } else if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// Undoes the escapes without splitting at commas or semicolons. The separator is NUL, so text
// behind an unescaped NUL byte is left out.
std::string Unescaped(const std::string& value)
{
    return SplitEscaped(value, '\0').front();
}

// A component the card leaves out at the end reads as empty, so short N and ADR values need no
// check of their own.
std::string Part(const std::vector<std::string>& parts, size_t index)
{
    return index < parts.size() ? TrimBlanksAndTabs(parts[index]) : std::string();
}

// The logical lines: folded lines (led by a blank or tab) joined, and
// quoted-printable values continued after a soft break ("=" at the end).
std::vector<std::string> UnfoldedLines(const std::string& text)
{
    std::vector<std::string> physical;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find_first_of("\r\n", from);
        if (end == std::string::npos)
            end = text.size();
        physical.push_back(text.substr(from, end - from));
        // CR, LF and the pair CR LF each count as one line break. An empty line stays as an empty
        // entry.
        from = end;
        if (from < text.size() && text[from] == '\r')
            ++from;
        if (from < text.size() && text[from] == '\n')
            ++from;
    }
    std::vector<std::string> lines;
    bool softBreak = false;
    for (const std::string& line : physical) {
        // The soft break is tested before the fold: a continued quoted-printable line may start
        // with a blank that belongs to the value, and the fold branch would remove it.
        if (!lines.empty() && softBreak) {
            lines.back().pop_back();
            lines.back() += line;
        } else if (!lines.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            // Only the one character that marks the fold goes; further blanks are part of the
            // text.
            lines.back() += line.substr(1);
        } else {
            lines.push_back(line);
        }
        const std::string& last = lines.back();
        // Tested on the joined line, whose head still names the encoding, so a value may run over
        // three or more lines. The look at the head also keeps a closing "=" in other values, such
        // as base64 padding, from swallowing the next line.
        softBreak = !last.empty() && last.back() == '=' &&
                    UpperCaseAscii(last.substr(0, last.find(':'))).find("QUOTED-PRINTABLE") !=
                        std::string::npos;
    }
    return lines;
}

// Splits "item1.TEL;TYPE=HOME,VOICE:555" into the name "TEL", the parameter "TYPE=HOME,VOICE" and
// the value "555". Name and parameters are put in upper case here, which the comparisons in the
// other functions count on. False for a line without such a colon or with an empty name.
bool ParseProperty(const std::string& line, Property& p)
{
    // The name and parameters end at the first colon outside quotes.
    bool quoted = false;
    size_t colon = std::string::npos;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string::npos)
        return false;
    const std::string head = line.substr(0, colon);
    p.value = line.substr(colon + 1);
    p.params.clear();
    size_t from = 0;
    bool first = true;
    while (from <= head.size()) {
        const size_t semi = std::min(head.find(';', from), head.size());
        std::string piece = UpperCaseAscii(TrimBlanksAndTabs(head.substr(from, semi - from)));
        if (first) {
            const size_t dot = piece.rfind('.');
            p.name = dot == std::string::npos ? piece : piece.substr(dot + 1);
            first = false;
        } else if (!piece.empty()) {
            p.params.push_back(piece);
        }
        from = semi + 1;
    }
    return !p.name.empty();
}

// A BDAY value: "1980-01-02", "19800102", with a time after "T"; a date
// without a year ("--0102") gives no birthday.
void TakeBirthday(const std::string& value, std::string& date, std::string& time)
{
    std::string v = TrimBlanksAndTabs(value);
    if (v.rfind("--", 0) == 0)
        return;
    std::string timePart;
    const size_t t = v.find('T');
    if (t != std::string::npos) {
        timePart = v.substr(t + 1);
        v = v.substr(0, t);
    }
    std::string digits;
    for (char c : v)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != '-')
            return;
    // A date needs year, month and day in full; "1980-01" has six digits and leaves both results
    // as they were.
    if (digits.size() != 8)
        return;
    date = digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2);
    std::string clock;
    // Reading stops at the first character that is neither digit nor colon, which leaves out
    // fractions and time zones: "09:30:00-05:00" gives the clock "093000" and the time "09:30".
    for (char c : timePart) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ':')
            break;
        if (c != ':')
            clock += c;
    }
    // A clock of only zeros is taken as no time given, and seconds are dropped.
    if (clock.size() >= 4 && clock != "000000" && clock != "0000")
        time = clock.substr(0, 2) + ":" + clock.substr(2, 2);
}

// Stores one property in the row, which must already have kVCardColumns cells; ReadVCardText sees
// to that at BEGIN. Names without a branch here are ignored.
void TakeProperty(const Property& p, std::vector<std::string>& row)
{
    // The first text that is not empty wins, so a second e-mail address does not replace the
    // first, while an empty one leaves the cell open for a later property.
    const auto setOnce = [&row](int column, const std::string& text) {
        std::string& cell = row[static_cast<size_t>(column)];
        if (cell.empty())
            cell = text;
    };
    const std::string value = DecodedValue(p);
    if (p.name == "N") {
        // The components are last name, first name, middle name and title. "Doe;Jane;Q;Dr." gives
        // the first name "Jane Q" and the title "Dr.".
        const std::vector<std::string> parts = SplitEscaped(value, ';');
        setOnce(vcLast, Part(parts, 0));
        std::string first = Part(parts, 1);
        const std::string middle = Part(parts, 2);
        if (!middle.empty())
            first += (first.empty() ? "" : " ") + middle;
        setOnce(vcFirst, first);
        setOnce(vcTitle, Part(parts, 3));
    } else if (p.name == "FN") {
        setOnce(vcFull, TrimBlanksAndTabs(Unescaped(value)));
    } else if (p.name == "ADR") {
        // Component 2 is the street. The second address line comes from component 1, or from
        // component 0 when that is empty.
        const std::vector<std::string> parts = SplitEscaped(value, ';');
        std::string street = Part(parts, 2);
        std::string second = Part(parts, 1);
        if (second.empty())
            second = Part(parts, 0);
        // A street of several lines fills both address lines.
        const size_t nl = street.find('\n');
        // Splits at the first break only, and only while the second line is free; otherwise the
        // street keeps its breaks.
        if (nl != std::string::npos && second.empty()) {
            second = TrimBlanksAndTabs(street.substr(nl + 1));
            street = TrimBlanksAndTabs(street.substr(0, nl));
        }
        // An address is taken as a whole or not at all, so parts of a home and a work address
        // never mix in one row.
        if (row[vcAddress1].empty() && row[vcCity].empty()) {
            row[vcAddress1] = street;
            row[vcAddress2] = second;
            row[vcCity] = Part(parts, 3);
            row[vcState] = Part(parts, 4);
            row[vcZip] = Part(parts, 5);
            row[vcCountry] = Part(parts, 6);
        }
    } else if (p.name == "TEL") {
        std::string number = TrimBlanksAndTabs(Unescaped(value));
        // Takes off the scheme of a number written as a URI, "tel:555" giving "555".
        if (UpperCaseAscii(number).rfind("TEL:", 0) == 0)
            number = number.substr(4);
        // The order decides for numbers with several types: "WORK,FAX" is a fax and "WORK,CELL" a
        // cell phone. A number with none of these types counts as the home phone.
        if (HasParam(p, "CELL") || HasParam(p, "MOBILE"))
            setOnce(vcCell, number);
        else if (HasParam(p, "FAX"))
            setOnce(vcFax, number);
        else if (HasParam(p, "WORK"))
            setOnce(vcWorkPhone, number);
        else
            setOnce(vcHomePhone, number);
    } else if (p.name == "EMAIL") {
        setOnce(vcEmail, TrimBlanksAndTabs(Unescaped(value)));
    } else if (p.name == "URL") {
        setOnce(vcWebsite, TrimBlanksAndTabs(Unescaped(value)));
    } else if (p.name == "BDAY") {
        std::string date, time;
        // Both texts stay empty for a birthday that cannot be read, and setOnce then changes
        // nothing.
        TakeBirthday(Unescaped(value), date, time);
        setOnce(vcBirthDate, date);
        setOnce(vcBirthTime, time);
    } else if (p.name == "NOTE") {
        // Unlike the other texts a note is not trimmed, so its leading blanks and line breaks
        // stay.
        setOnce(vcNotes, Unescaped(value));
    } else if (p.name == "X-SKYPE" || p.name == "X-SKYPE-USERNAME") {
        setOnce(vcSkype, TrimBlanksAndTabs(Unescaped(value)));
    } else if (p.name == "IMPP") {
        const std::string address = TrimBlanksAndTabs(Unescaped(value));
        // Accepts the account as "skype:name" or marked by a SKYPE parameter; addresses of other
        // messengers are left out.
        if (UpperCaseAscii(address).rfind("SKYPE:", 0) == 0)
            setOnce(vcSkype, address.substr(6));
        else if (HasParam(p, "SKYPE"))
            setOnce(vcSkype, address);
    }
}

} // namespace

std::string ContactTable::ColumnHeader(int column) const
{
    return column >= 1 && column <= NumColumns() ? headings[static_cast<size_t>(column - 1)]
                                                 : std::string();
}

// The column is checked against the row's own length, not against the headings, as nothing forces
// the two to agree.
std::string ContactTable::CellString(int column, int row) const
{
    if (row < 1 || row > NumRows() || column < 1)
        return {};
    const std::vector<std::string>& cells = rows[static_cast<size_t>(row - 1)];
    return static_cast<size_t>(column) <= cells.size() ? cells[static_cast<size_t>(column - 1)]
                                                       : std::string();
}

namespace {

// A value as a client field takes it: a NUL would cut the fixed-width field
// at the next load, and other control characters are no text. Line breaks
// stay (a note keeps its lines), a tab becomes a blank, the rest is dropped.
std::string FieldText(const std::string& value)
{
    std::string text;
    for (const char c : value) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // fail the test against 0x20; the cast lets them through.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t')
            text += ' ';
        else if (byte >= 0x20 ? byte != 0x7F : c == '\r' || c == '\n')
            text += c;
    }
    return text;
}

void CleanTable(ContactTable& table)
{
    for (std::string& heading : table.headings)
        heading = FieldText(heading);
    for (std::vector<std::string>& row : table.rows)
        for (std::string& cell : row)
            cell = FieldText(cell);
}

} // namespace

ContactTable ReadVCardText(const std::string& bytes)
{
    ContactTable table;
    table.headings.assign(kVCardHeadings.begin(), kVCardHeadings.end());
    // A byte order mark left in place would become part of the first property name, and the first
    // BEGIN would not be recognised.
    std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    std::vector<std::string> row;
    bool inCard = false;
    for (const std::string& line : UnfoldedLines(text)) {
        Property p;
        if (!ParseProperty(line, p))
            continue;
        if (p.name == "BEGIN" && UpperCaseAscii(TrimBlanksAndTabs(p.value)) == "VCARD") {
            inCard = true;
            // A BEGIN inside an open card starts over and discards what was gathered. A card is
            // added only at its END, so one cut off by the end of the text is lost.
            row.assign(kVCardColumns, std::string());
        } else if (p.name == "END" && UpperCaseAscii(TrimBlanksAndTabs(p.value)) == "VCARD") {
            if (inCard)
                table.rows.push_back(row);
            inCard = false;
        } else if (inCard) {
            TakeProperty(p, row);
        }
    }
    CleanTable(table);
    return table;
}

bool ReadContactFile(const std::string& path, ContactTable& table, std::string& error)
{
    // Emptied before anything can fail, so the caller never finds rows of an earlier file.
    table = {};
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        error = "Cannot open the selected file, " + path;
        return false;
    }
    // The first 64 bytes are enough to recognise a card under any file name. The mark's three
    // bytes are skipped first, as they would hide BEGIN:VCARD.
    const std::string start = UpperCaseAscii(
        TrimBlanksAndTabs(bytes.substr(bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0, 64)));
    if (EndsWithNoCase(path, ".VCF") || start.rfind("BEGIN:VCARD", 0) == 0) {
        table = ReadVCardText(bytes);
        if (table.rows.empty()) {
            error = "The selected file, " + path + ", is empty or not in the right format";
            return false;
        }
        return true;
    }
    CSVImportClass reader;
    if (!reader.ReadFile(path, error, CsvDialect::Rfc4180))
        return false;
    for (int c = 1; c <= reader.NumColumns(); ++c)
        table.headings.push_back(reader.ColumnHeader(c));
    for (int r = 1; r <= reader.NumRows(); ++r) {
        std::vector<std::string> cells;
        // Every row gets a cell for each column of the reader, so rows and headings have the same
        // length here.
        for (int c = 1; c <= reader.NumColumns(); ++c)
            cells.push_back(reader.CellString(c, r));
        table.rows.push_back(std::move(cells));
    }
    CleanTable(table);
    return true;
}

} // namespace zn
