// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/clients/client_record.h"
#include "data/clients/id_list.h"

namespace zn {

using ClientRecord = std::shared_ptr<ClientRecordClass>;

// The filled-in fields of ClientAdd, in its order.
struct ClientAddFields {
    std::string Title, Firstname, Lastname, Address1, Address2, City, State, Country, Zip;
    std::string PhoneHome, PhoneWork, Cell, Fax, Email, Website, Notes, Birthday;
    std::string Birthplace, Birthcountry, SkypeAddress;
};

// All clients of the practice in list order, loaded from and saved whole to
// the client file "myClients" in the Databases folder: records of 2220
// bytes, no header.
class ClientListClass {
  public:
    int Count() const { return list_.Count(); }
    // The record at a position from 1; null outside 1..Count.
    ClientRecord Client(int Index) const { return list_.Item(Index); }
    std::int32_t IDCounter() const { return list_.Counter(); }
    void Clear() { list_.Clear(); }
    ClientRecord NewClient() { return list_.NewItem(); }
    ClientRecord ClientByID(std::int32_t ID) const { return list_.ByID(ID); }
    std::string FilePath() const;

    // Replaces the list by the file's records. A missing file loads as an
    // empty list (and is created empty). A file that cannot be read is
    // reported ("File Open Error"): false, and the list refuses to save
    // until a load succeeds, so an empty list never replaces the real file.
    // A damaged file loses no record: a creation or change text that is no
    // date takes the loading moment, a record with an ID below 1 gets a new
    // one, and a trailing partial record is reported; one message lists
    // what was repaired, and the file as found is kept as "myClients.damaged"
    // before the next save.
    bool LoadClients();
    // Writes the whole list to the file (after CheckIDs, whose renumbering
    // it reports). An empty list removes the file: false. A failed write
    // keeps the old file and is reported: false.
    bool SaveClients();
    // What a save writes: the bytes, or none when the list is empty and the
    // file goes. False, with its message shown, when the list may not be
    // saved (its file could not be read, or its damaged copy not kept).
    bool BytesToSave(std::optional<std::string>& bytes);
    bool LoadFailed() const { return loadFailed_; }

    void DeleteClient(std::int32_t ClientID) { list_.Delete(ClientID); }
    // Adds a filled-in client (created and changed now); its ID, or 0 when
    // both names are empty. The list is not saved.
    std::int32_t ClientAdd(const ClientAddFields& fields);
    // Makes identifiers unique; true when none had to change.
    bool CheckIDs() { return list_.CheckIDs(); }

    // Writes the list as CSV (RFC 4180, UTF-8, CR LF, created 0600): a
    // field holding a comma, quote, CR or LF is quoted with quotes doubled;
    // the birthday as "YYYY-MM-DD", with " hh:mm:ss" when not midnight.
    // False with the reason when the file cannot be written.
    bool ExportToCSV(const std::string& FileName, bool IncludeHeaders, std::string& error) const;
    // The CSV text itself.
    std::string CsvText(bool IncludeHeaders) const;

  private:
    IdList<ClientRecordClass> list_;
    bool loadFailed_ = false;
    std::string damagedCopy_; // the file as found, kept before the next save
    bool keepDamaged_ = false;
};

inline constexpr const char* kClientFileName = "myClients";

// The program's one client list: created, loaded and checked on the first
// request ("Duplicate Client IDs detected and fixed" when CheckIDs renumbered).
ClientListClass& Clients();
void ResetClients();

} // namespace zn
