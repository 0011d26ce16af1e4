// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/clients/contact_file.h"
#include "ui/common/control_table.h"

namespace zn {

constexpr int kImportFieldCount = 23;

// The import fields, numbered 0 to 22.
enum ImportField {
    ifTitle,
    ifFirstName,
    ifLastName,
    ifFullName,
    ifAddress1,
    ifAddress2,
    ifCity,
    ifState,
    ifZip,
    ifCountry,
    ifHomePhone,
    ifWorkPhone,
    ifCell,
    ifFax,
    ifEmail,
    ifWebsite,
    ifSkype,
    ifBirthDate,
    ifBirthTime,
    ifBirthCity,
    ifBirthCountry,
    ifReferredBy,
    ifNotes
};

// The field's display name; empty outside 0..22.
std::string ImportFieldName(int field);
// Cut at a NUL, trimmed, lower case, every blank removed.
std::string NormaliseHeading(const std::string& heading);
// The heading names the field: its normalised display name or a keyword.
bool HeadingMatchesField(int field, const std::string& heading);

// The first step's lines, and the hint of the last step.
inline constexpr const char* kContactImportInstructions[] = {
    "This module allows you to import contacts from your e-mail box to Zenthra appointments "
    "manager.",
    "To do so,", "1.  you have to export your contacts in a file .CSV with comma separated values",
    "2. the 1st line of the file is the name of each field (the column header)",
    "To know how to export your contacts please read the manual or help menu of your e-mail "
    "program."};
inline constexpr char kContactImportColumnHint[] =
    "Enter the column number for each field, or click in the box and then click on the column "
    "header to select it.";

// The second step's controls: the prompt, the browse button and the chosen
// file's path under them.
inline constexpr ControlCell kContactImportFileCells[] = {
    {"", ControlKind::Label, "Select the .CSV file containing your contacts:", 0, 0},
    {"btnBrowse", ControlKind::Button, "Browse...", 0, 1},
    {"lblFilePath", ControlKind::Label, "", 1, 0, 1, 2},
};

// The minimum window size of each step, in pixels.
struct StepSize {
    int width, height;
};
StepSize ImportStepSize(int step);

// What the import did, for the closing message.
struct ImportResult {
    int imported = 0;
    std::int32_t lastId = 0;
    std::string firstName, lastName; // of the one contact when only one
    std::string unstorable;          // characters the client file cannot hold
};

// The column mapping and the import, without the window.
class ContactImportModel {
  public:
    ContactTable Table;
    // The boxes of the mapping grid: the column feeding each field.
    std::array<std::string, kImportFieldCount> Box;

    // Reads the contact file into Table; false, after saying why, when it
    // does not read.
    bool Load(const std::string& path);
    // The preview's column captions and its rows of cells, as Table holds
    // them.
    std::vector<std::string> PreviewCaptions() const;
    std::vector<std::vector<std::string>> PreviewRows() const;
    // Each box takes the leftmost column whose heading matches its field.
    void AutoMapColumns();
    // The column a box selects: a number (a fraction rounded down) from 1 to
    // the column count; 0 for any other text.
    int SelectedColumn(int field) const;
    // Adds a client per row with a first or a last name, saves the client
    // file when any was added.
    ImportResult Import();
    // The closing message, its icon style and title "Import Contacts".
    static std::string ResultMessage(const ImportResult& result, int& style);
};

// The name under which the window keeps its placement at a step.
std::string ContactImportStepForm(int step);

// The preview's caption of column `column` (1-based): its heading and its
// number, "Email (4)".
std::string ContactColumnCaption(const ContactTable& table, int column);

} // namespace zn
