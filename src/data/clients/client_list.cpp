// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/clients/client_list.h"

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "data/clients/practice_files.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Holds the program's single list of clients, moves it between memory and a file of fixed-size
// records, and turns it into CSV text. Clients() creates, loads and checks the list on the first
// request. LoadClients repairs what it can and leaves flags behind; BytesToSave obeys them before
// SaveClients, or the joint save with the appointments, writes anything. Adding or deleting a
// client changes only memory until one of these saves runs.
std::unique_ptr<ClientListClass> g_clients;

// After this the next Clients() call loads the file again; changes that were not saved are gone.
ZN_PROGRAM_STATE_RESET(kResetData + 40, Clients, [] { g_clients.reset(); });

// Only the four characters that would break a row lead to quoting. The text say "hi" becomes "say
// ""hi""": each inner quote is doubled, then one stands at either end. Other text is returned as
// it is.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

std::string CsvBirthday(const KVDateTime& birthday)
{
    // A client without a birthday gets an empty cell; the check also guards the calls below
    // against a null value.
    if (!birthday)
        return {};
    if (birthday->Hour() == 0 && birthday->Minute() == 0 && birthday->Second() == 0)
        return birthday->UniformDateString();
    return birthday->UniformDateTimeString();
}

} // namespace

std::string ClientListClass::FilePath() const
{
    return PracticeFilePath(kClientFileName);
}

bool ClientListClass::LoadClients()
{
    // Flags and copy are cleared with the list, so that they describe this load alone and a
    // successful retry makes saving possible again.
    Clear();
    loadFailed_ = false;
    keepDamaged_ = false;
    damagedCopy_.clear();
    const std::string path = FilePath();
    TidyPrivateFiles(path, PracticeFilePath(kAppointmentFileName));
    std::string bytes, error;
    if (!ReadPracticeFile(path, bytes, error)) {
        loadFailed_ = true;
        PracticeMessage(FileOpenErrorText(path, 75, error) +
                            "\r\n\r\nThe client list is not saved until the file can be read.",
                        msg::Critical, "File Open Error");
        return false;
    }
    LoadRepairs repairs;
    const int size = ClientRecordClass::RecordSize();
    const int records = static_cast<int>(bytes.size() / size);
    std::vector<ClientRecord> renumber;
    // Unlike the appointments, an all-zero record is not skipped here: it becomes a client with
    // empty texts and, its ID being 0, gets a new one below.
    for (int r = 1; r <= records; ++r) {
        auto record = std::make_shared<ClientRecordClass>();
        record->LoadFromFile(bytes, r, repairs);
        if (record->ID < 1)
            renumber.push_back(record);
        else
            list_.RaiseCounter(record->ID);
        list_.Append(record);
    }
    // Runs after the last record so that the counter stands at the highest ID of the file. With 5,
    // 0 and 9 the middle client becomes 10, and a second one without a valid ID would become 11.
    for (const ClientRecord& record : renumber) {
        const std::int32_t old = record->ID;
        record->ID = list_.Counter() + 1;
        list_.RaiseCounter(record->ID);
        // The name is given as well, since several damaged records may share the same old ID, such
        // as 0.
        repairs.Add("a client with the ID " + std::to_string(old) + " (" + record->FullName() +
                    ") was given the ID " + std::to_string(record->ID));
    }
    if (const size_t rest = bytes.size() % size; rest != 0)
        repairs.Add("the file ends in " + std::to_string(rest) +
                    " bytes that are no whole record; they are left out of the list");
    if (repairs.Any()) {
        keepDamaged_ = true;
        damagedCopy_ = bytes;
        ReportLoadRepairs(path, repairs);
    }
    return true;
}

bool ClientListClass::BytesToSave(std::optional<std::string>& bytes)
{
    const std::string path = FilePath();
    // Checked first: after a failed load the list may be empty, and going on would end in the
    // removal of a file that still holds the clients.
    if (loadFailed_) {
        PracticeMessage("The client list was not saved: the file " + path +
                            " could not be read when the list was loaded, and saving would "
                            "replace it.",
                        msg::Exclamation, "Client Database Error");
        return false;
    }
    // Must come before the records are written, so that the file gets the corrected IDs. A
    // renumbering is only reported; the save goes on.
    if (!CheckIDs())
        PracticeMessage("Client database - duplicate IDs - fixing.", msg::Exclamation,
                        "Duplicate Client IDs");
    std::string error;
    if (keepDamaged_) {
        if (!WritePrivateFile(path + ".damaged", damagedCopy_, error, true)) {
            PracticeMessage(
                "The client list was not saved: the damaged file could not be kept as " + path +
                    ".damaged (" + error + ").",
                msg::Exclamation, "Client Database Error");
            return false;
        }
        // From here on the side copy exists on disk, so the bytes can be released and later saves
        // leave it alone.
        keepDamaged_ = false;
        damagedCopy_.clear();
    }
    if (Count() == 0) {
        bytes.reset();
        return true;
    }
    bytes.emplace();
    // Records follow the list order without gaps: client 3 takes bytes 4440 to 6659, and the image
    // grows with each call.
    for (int p = 1; p <= Count(); ++p)
        Client(p)->WriteToFile(*bytes, p);
    return true;
}

bool ClientListClass::SaveClients()
{
    const std::string path = FilePath();
    std::optional<std::string> bytes;
    if (!BytesToSave(bytes))
        return false;
    std::string error;
    if (!bytes) {
        std::string removeError;
        // A file that is already missing is no error, so removal is tried only when there is one.
        if (FileExists(path) && !RemoveFile(path, removeError))
            PracticeMessage("The client file " + path + " could not be removed: " + removeError,
                            msg::Exclamation, "Client Database Error");
        return false;
    }
    if (!WritePrivateFile(path, *bytes, error, true)) {
        PracticeMessage("The client list could not be saved to " + path + ": " + error +
                            "\r\n\r\nThe file keeps its previous contents.",
                        msg::Exclamation, "Client Database Error");
        return false;
    }
    return true;
}

std::int32_t ClientListClass::ClientAdd(const ClientAddFields& f)
{
    // Tested before NewClient, so a refused call leaves no blank client in the list and uses up no
    // ID.
    if (f.Firstname.empty() && f.Lastname.empty())
        return 0;
    ClientRecord c = NewClient();
    c->RateID = 0;
    c->CategoryID = 0;
    c->Title = f.Title;
    c->Firstname = f.Firstname;
    c->Lastname = f.Lastname;
    c->Address1 = f.Address1;
    c->Address2 = f.Address2;
    c->City = f.City;
    c->State = f.State;
    c->Country = f.Country;
    c->Zip = f.Zip;
    c->PhoneHome = f.PhoneHome;
    c->PhoneWork = f.PhoneWork;
    c->Cell = f.Cell;
    c->Fax = f.Fax;
    c->Email = f.Email;
    c->Website = f.Website;
    c->Notes = f.Notes;
    // A birthday text that is no date is dropped without notice and the client is added all the
    // same.
    c->SetBirthday(f.Birthday);
    c->Birthplace = f.Birthplace;
    c->Birthcountry = f.Birthcountry;
    c->SkypeAddress = f.SkypeAddress;
    // The empty text stands for the present moment in both setters.
    c->SetCreatedTime("");
    c->SetModifiedTime("");
    return c->ID;
}

std::string ClientListClass::CsvText(bool IncludeHeaders) const
{
    std::string out;
    if (IncludeHeaders)
        out += "ID,Title,Firstname,Lastname,Address1,Address2,City,State,Country,Zip,PhoneHome,"
               "PhoneWork,Mobile,Fax,Email,Website,Skype,Birthdate,Birthplace,Birthcountry,"
               "Notes\r\n";
    for (int p = 1; p <= Count(); ++p) {
        // The pointer returned by Client is gone after this line; the reference stays good because
        // the list holds the record too.
        const ClientRecordClass& c = *Client(p);
        out += std::to_string(c.ID);
        // The order must match the header line above. Every field adds its comma even when empty,
        // so each row has 21 columns. RateID, CategoryID, ReferredBy and CompanyName are not
        // exported.
        for (const std::string& field : {c.Title,
                                         c.Firstname,
                                         c.Lastname,
                                         c.Address1,
                                         c.Address2,
                                         c.City,
                                         c.State,
                                         c.Country,
                                         c.Zip,
                                         c.PhoneHome,
                                         c.PhoneWork,
                                         c.Cell,
                                         c.Fax,
                                         c.Email,
                                         c.Website,
                                         c.SkypeAddress,
                                         CsvBirthday(c.Birthday()),
                                         c.Birthplace,
                                         c.Birthcountry,
                                         c.Notes})
            out += "," + CsvField(field);
        out += "\r\n";
    }
    return out;
}

bool ClientListClass::ExportToCSV(const std::string& FileName, bool IncludeHeaders,
                                  std::string& error) const
{
    // A failure comes back through error and no message is shown here, so the caller has to report
    // it.
    return WritePrivateFile(FileName, CsvText(IncludeHeaders), error);
}

ClientListClass& Clients()
{
    if (!g_clients) {
        g_clients = std::make_unique<ClientListClass>();
        // The result can be ignored because LoadClients shows its own message. The list then stays
        // in place, empty and barred from saving, and later calls do not try again.
        g_clients->LoadClients();
        if (!g_clients->CheckIDs())
            PracticeMessage("Duplicate Client IDs detected and fixed", msg::OKOnly,
                            "Client Database Error");
    }
    return *g_clients;
}

void ResetClients()
{
    // References obtained from Clients() are invalid after this; a record still held through a
    // ClientRecord lives on.
    g_clients.reset();
}

} // namespace zn
