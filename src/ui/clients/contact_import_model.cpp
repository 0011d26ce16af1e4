// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/contact_import_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "data/clients/client_list.h"
#include "data/clients/practice_files.h"
#include "platform/message_service.h"
#include "ui/clients/client_list_model.h"

namespace zn {

namespace {

// Turns a contact table into client records. Load reads a file into Table, AutoMapColumns picks a
// column for each field by its heading and writes the column number into Box, and Import reads the
// boxes back through SelectedColumn and adds a client per row. Box holds plain text, so
// SelectedColumn parses and range-checks it. The field number indexes the field table, Box and the
// row values alike, so their orders have to agree. ResultMessage words the outcome of Import.
struct FieldInfo {
    const char* name;
    std::vector<const char*> keywords;
};

const std::array<FieldInfo, kImportFieldCount>& Fields()
{
    // An entry's position is its field number and must match constants such as ifFirstName.
    // Keywords are compared with a normalised heading as they stand, so they have to be lower case
    // and without blanks, like "postalcode".
    static const std::array<FieldInfo, kImportFieldCount> fields = {{
        {"Title", {}},
        {"First Name", {"first"}},
        {"Last Name", {"last"}},
        {"Full Name", {"name"}},
        {"Address 1", {"address"}},
        {"Address 2", {}},
        {"City", {}},
        {"State/Province", {"province", "state"}},
        {"Zip/Postal Code", {"postalcode", "zipcode", "zip"}},
        {"Country", {}},
        {"Home Phone", {"phone:home", "phonehome", "phone(home)", "home", "phone"}},
        {"Work Phone", {"phone:work", "work", "phone(work)"}},
        {"Cell/Mobile", {"phone:mobile", "phone:cell", "mobile", "cell"}},
        {"Fax", {}},
        {"Email", {"emailaddress"}},
        {"Website", {"site", "web"}},
        {"Skype", {"skypeaddress"}},
        {"Birth Date", {"birthday"}},
        {"Birth Time", {}},
        {"Birth City", {"birthplace"}},
        {"Birth Country", {}},
        {"Referred By", {"referred", "referral"}},
        {"Notes", {}},
    }};
    return fields;
}

} // namespace

std::string ImportFieldName(int field)
{
    return field >= 0 && field < kImportFieldCount ? Fields()[static_cast<size_t>(field)].name : "";
}

std::string NormaliseHeading(const std::string& heading)
{
    std::string text = TrimBlanksAndTabs(StripAtNull(heading));
    std::string out;
    // Inner blanks are dropped as well, so "First Name" and "firstname" become equal. The cast
    // matters because tolower is undefined for negative char values.
    for (char c : text)
        if (c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool HeadingMatchesField(int field, const std::string& heading)
{
    if (field < 0 || field >= kImportFieldCount)
        return false;
    const std::string normal = NormaliseHeading(heading);
    const FieldInfo& info = Fields()[static_cast<size_t>(field)];
    // The whole heading has to match. If a part were enough, "First Name" would also match the
    // keyword "name" of Full Name.
    if (normal == NormaliseHeading(info.name))
        return true;
    return std::any_of(info.keywords.begin(), info.keywords.end(),
                       [&](const char* keyword) { return normal == keyword; });
}

StepSize ImportStepSize(int step)
{
    switch (step) {
    case 0:
        return {502, 220};
    case 1:
        return {449, 135};
    default:
        return {556, 464};
    }
}

void ContactImportModel::AutoMapColumns()
{
    for (int field = 0; field < kImportFieldCount; ++field) {
        std::string& box = Box[static_cast<size_t>(field)];
        // Clearing first keeps a field without a matching heading from holding the column of an
        // earlier table.
        box.clear();
        // Columns count from 1, which leaves 0 free to mean no column in SelectedColumn. The first
        // matching heading wins.
        for (int c = 1; c <= Table.NumColumns(); ++c)
            if (HeadingMatchesField(field, Table.ColumnHeader(c))) {
                box = std::to_string(c);
                break;
            }
    }
}

int ContactImportModel::SelectedColumn(int field) const
{
    const std::string text = TrimBlanksAndTabs(Box[static_cast<size_t>(field)]);
    if (text.empty())
        return 0;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "3x" stops before its end and gives 0, and "inf" or "nan"
    // fails the finite test.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(number))
        return 0;
    const double column = std::floor(number);
    // The range is checked before the cast, because converting a double too large for int is
    // undefined. "3.7" gives column 3, "0.5" gives 0.
    if (column < 1 || column > Table.NumColumns())
        return 0;
    return static_cast<int>(column);
}

ImportResult ContactImportModel::Import()
{
    ImportResult result;
    ClientListClass& clients = Clients();
    std::array<int, kImportFieldCount> columns{};
    // The boxes are resolved once, before the loop, so every row uses the same columns.
    for (int f = 0; f < kImportFieldCount; ++f)
        columns[static_cast<size_t>(f)] = SelectedColumn(f);
    std::vector<std::string> unstorable;
    for (int r = 1; r <= Table.NumRows(); ++r) {
        std::array<std::string, kImportFieldCount> v;
        for (int f = 0; f < kImportFieldCount; ++f) {
            const int c = columns[static_cast<size_t>(f)];
            v[static_cast<size_t>(f)] = c > 0 ? Table.CellString(c, r) : std::string();
        }
        if (!v[ifFullName].empty())
            SplitName(v[ifFullName], v[ifFirstName], v[ifLastName], false);
        // A date without a time is passed on as it was read. When both are there but one cannot be
        // read, the composed text, and with it the birthday, is empty.
        if (!v[ifBirthDate].empty() && !v[ifBirthTime].empty())
            v[ifBirthDate] = ComposeDateTimeString(v[ifBirthDate], v[ifBirthTime]);
        ClientAddFields fields;
        fields.Title = v[ifTitle];
        fields.Firstname = v[ifFirstName];
        fields.Lastname = v[ifLastName];
        fields.Address1 = v[ifAddress1];
        fields.Address2 = v[ifAddress2];
        fields.City = v[ifCity];
        fields.State = v[ifState];
        fields.Country = v[ifCountry];
        fields.Zip = v[ifZip];
        fields.PhoneHome = v[ifHomePhone];
        fields.PhoneWork = v[ifWorkPhone];
        fields.Cell = v[ifCell];
        fields.Fax = v[ifFax];
        fields.Email = v[ifEmail];
        fields.Website = v[ifWebsite];
        fields.Notes = v[ifNotes];
        fields.Birthday = v[ifBirthDate];
        fields.Birthplace = v[ifBirthCity];
        fields.Birthcountry = v[ifBirthCountry];
        fields.SkypeAddress = v[ifSkype];
        const std::int32_t id = clients.ClientAdd(fields);
        result.lastId = id;
        const ClientRecord client = clients.ClientByID(id);
        // A row that yields no client is neither counted nor searched for unstorable characters.
        if (!client)
            continue;
        const std::string referred = TrimBlanksAndTabs(v[ifReferredBy]);
        // The referral is not among the add fields, so it is set on the new record, before the
        // list is saved.
        if (!referred.empty())
            client->ReferredBy = referred;
        for (const std::string& text : v)
            for (const std::string& c : UnstorableCharacters(text))
                if (std::find(unstorable.begin(), unstorable.end(), c) == unstorable.end())
                    unstorable.push_back(c);
        // The names come from the first stored record; ResultMessage shows them when exactly one
        // contact was imported.
        if (++result.imported == 1) {
            result.firstName = client->Firstname;
            result.lastName = client->Lastname;
        }
    }
    for (const std::string& c : unstorable)
        result.unstorable += (result.unstorable.empty() ? "" : " ") + c;
    // One save covers all rows, and without an imported client the file is not written.
    if (result.imported > 0)
        clients.SaveClients();
    return result;
}

std::string ContactImportModel::ResultMessage(const ImportResult& result, int& style)
{
    std::string text;
    if (result.imported == 0) {
        style = msg::OKOnly | msg::Exclamation;
        return "No contacts imported.";
    }
    style = msg::OKOnly | msg::Information;
    text = result.imported == 1
               ? "One Contact, " + result.firstName + " " + result.lastName + ", imported."
               : std::to_string(result.imported) + " Contacts imported.";
    if (!result.unstorable.empty())
        text += "\r\n\r\nThe client file cannot hold these characters, which were stored as "
                "\"?\": " +
                result.unstorable;
    return text;
}

bool ContactImportModel::Load(const std::string& path)
{
    // Reading goes into a local table, so a failed read leaves the earlier Table in place. Box is
    // not touched here; AutoMapColumns sets it for the new table.
    ContactTable table;
    std::string error;
    if (!ReadContactFile(path, table, error)) {
        PracticeMessage(error, msg::OKOnly);
        return false;
    }
    Table = std::move(table);
    return true;
}

std::vector<std::string> ContactImportModel::PreviewCaptions() const
{
    std::vector<std::string> captions;
    for (int c = 1; c <= Table.NumColumns(); ++c)
        captions.push_back(ContactColumnCaption(Table, c));
    return captions;
}

std::vector<std::vector<std::string>> ContactImportModel::PreviewRows() const
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= Table.NumRows(); ++r) {
        // The reference stays valid because rows does not grow again until the next pass.
        std::vector<std::string>& cells = rows.emplace_back();
        for (int c = 1; c <= Table.NumColumns(); ++c)
            cells.push_back(Table.CellString(c, r));
    }
    return rows;
}

std::string ContactImportStepForm(int step)
{
    return "frmImportContact" + std::to_string(step);
}

std::string ContactColumnCaption(const ContactTable& table, int column)
{
    // The number in brackets is the one Box takes: a caption of "Email (3)" means column 3.
    return table.ColumnHeader(column) + " (" + std::to_string(column) + ")";
}

} // namespace zn
