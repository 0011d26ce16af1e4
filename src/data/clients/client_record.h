// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/clients/kv_date_time.h"

namespace zn {

struct LoadRepairs;

// Widths of the client file's text fields in file bytes (Windows-1252, one
// byte a character).
constexpr size_t kClientFieldWidth = 50;
constexpr size_t kClientNotesWidth = 1000;

// One client of the practice. A new record has empty texts, zero numbers and
// no date values.
class ClientRecordClass {
  public:
    std::int32_t ID = 0;
    std::int32_t RateID = 0;
    std::int32_t CategoryID = 0;
    std::string Title, Firstname, Lastname, Address1, Address2, City, State, Country, Zip;
    std::string PhoneHome, PhoneWork, Cell, Fax, Email, Website, Notes;
    std::string Birthplace, Birthcountry, SkypeAddress, ReferredBy, CompanyName;

    // The value objects themselves; null when the record has none.
    const KVDateTime& Birthday() const { return birthday_; }
    const KVDateTime& Created() const { return created_; }
    const KVDateTime& Modified() const { return modified_; }
    // A text that is a date makes a new birthday value; any other text
    // (the empty one included) leaves the client without a birthday.
    void SetBirthday(std::string_view dtstring);
    void ClearBirthday() { birthday_.reset(); }
    // A new value from the text (empty: now). A text that is no date gives
    // false and a value of 2000-01-01 00:00:00.
    bool SetCreatedTime(std::string_view time);
    bool SetModifiedTime(std::string_view time);

    static constexpr int RecordSize() { return 2220; }
    // Writes the record as record `RecordNumber` (from 1) of a file image,
    // which grows as needed. Texts are cut to their widths in file bytes.
    void WriteToFile(std::string& file, int RecordNumber) const;
    // Reads record `RecordNumber` of a file image. A creation or change text
    // that is not a date takes the moment of loading and is noted in repairs.
    void LoadFromFile(std::string_view file, int RecordNumber, LoadRepairs& repairs);

    // "Anna Berg", "Berg", "Anna", or empty.
    std::string ClientName() const;
    // ClientName, or CompanyName when both names are empty.
    std::string FullName() const;

    // Every text field in the order of the file, for checks over all of them.
    template <class Visit> void ForEachText(Visit visit) const
    {
        for (const std::string* text :
             {&Title,        &Firstname,  &Lastname,   &Address1,  &Address2,   &City,
              &State,        &Country,    &Zip,        &PhoneHome, &PhoneWork,  &Cell,
              &Fax,          &Email,      &Website,    &Notes,     &Birthplace, &SkypeAddress,
              &Birthcountry, &ReferredBy, &CompanyName})
            visit(*text);
    }

  private:
    KVDateTime birthday_, created_, modified_;
};

} // namespace zn
