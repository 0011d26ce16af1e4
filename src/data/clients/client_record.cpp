// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/clients/client_record.h"

#include "core/text/text_cleaning.h"
#include "data/clients/practice_files.h"
#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Offsets of the 2220-byte client record.
constexpr size_t kNotesOffset = 762;
// The notes end here: 762 + 1000.
constexpr size_t kBirthdayOffset = 1762;
// Follows three fields of 50 bytes, the birthday, birthplace and Skype address: 1762 + 150.
constexpr size_t kCreatedOffset = 1912;

void PutClientText(RecordWriter& w, size_t offset, const std::string& text, size_t width)
{
    // Seeking first puts each field at its fixed place, however long the text before it was.
    w.Seek(offset);
    w.FixedText(text, width);
}

void PutClientDate(RecordWriter& w, size_t offset, const KVDateTime& value)
{
    // A missing value is written as an empty text, which SetBirthday reads back as no birthday but
    // StoredClientMoment as the moment of loading.
    PutClientText(w, offset, value ? value->UniformDateTimeString() : std::string(),
                  kClientFieldWidth);
}

std::string ClientTextAt(std::string_view record, size_t offset, size_t width)
{
    // The cut to the width comes before the conversion because widths count file bytes: an "ü" is
    // one byte in the file and two in UTF-8. A text that fills its whole field has no null and is
    // taken in full. The offset must lie within the record, or substr throws.
    return StripAtNull(Cp1252ToUtf8(record.substr(offset, width)));
}

// A stored moment: empty gives now; a text that is no date gives now too,
// noted as a repair.
KVDateTime StoredClientMoment(const std::string& text, const char* what, std::int32_t id,
                              LoadRepairs& repairs)
{
    KVDateTime value = DateTimeFromText(text);
    if (!value) {
        value = DateTimeFromText("");
        repairs.Add(std::string("client ") + std::to_string(id) + ": the " + what + " \"" + text +
                    "\" is no date; the moment of loading was taken");
    }
    return value;
}

} // namespace

void ClientRecordClass::SetBirthday(std::string_view dtstring)
{
    // The empty text has to be caught here, since DateTimeFromText would turn it into the present
    // moment and give the client a birthday of today. A text that begins with a null counts as
    // empty too.
    birthday_ = StripAtNull(dtstring).empty() ? nullptr : DateTimeFromText(dtstring);
}

bool ClientRecordClass::SetCreatedTime(std::string_view time)
{
    // The old value is replaced even when the text is no date; the fallback below means the
    // creation time is not null after this call.
    created_ = DateTimeFromText(time);
    if (created_)
        return true;
    created_ = std::make_shared<KVDateTimeClass>();
    return false;
}

bool ClientRecordClass::SetModifiedTime(std::string_view time)
{
    // Same rule as for the creation time. Loading does not come through here: StoredClientMoment
    // falls back to the present moment instead of the default date.
    modified_ = DateTimeFromText(time);
    if (modified_)
        return true;
    modified_ = std::make_shared<KVDateTimeClass>();
    return false;
}

void ClientRecordClass::WriteToFile(std::string& file, int RecordNumber) const
{
    // The record is built in a zeroed buffer of its own, so bytes without a field, 2162 to 2219 at
    // the end, are written as zeros.
    RecordWriter w(std::string(static_cast<size_t>(RecordSize()), '\0'));
    w.Int32(ID);
    w.Int32(RateID);
    w.Int32(CategoryID);
    // The three numbers take 12 bytes. Fifteen fields of 50 follow, so the loop ends at 12 + 750 =
    // 762, exactly where the notes begin; adding a field to it would run into them.
    size_t offset = 12;
    for (const std::string* text :
         {&Title, &Firstname, &Lastname, &Address1, &Address2, &City, &State, &Country, &Zip,
          &PhoneHome, &PhoneWork, &Cell, &Fax, &Email, &Website}) {
        PutClientText(w, offset, *text, kClientFieldWidth);
        offset += kClientFieldWidth;
    }
    PutClientText(w, kNotesOffset, Notes, kClientNotesWidth);
    PutClientDate(w, kBirthdayOffset, birthday_);
    PutClientText(w, 1812, Birthplace, kClientFieldWidth);
    PutClientText(w, 1862, SkypeAddress, kClientFieldWidth);
    PutClientDate(w, kCreatedOffset, created_);
    PutClientDate(w, 1962, modified_);
    PutClientText(w, 2012, Birthcountry, kClientFieldWidth);
    PutClientText(w, 2062, ReferredBy, kClientFieldWidth);
    PutClientText(w, 2112, CompanyName, kClientFieldWidth);
    // Record numbers start at 1, so record 3 begins at 2 * 2220 = 4440.
    const size_t at = static_cast<size_t>(RecordNumber - 1) * RecordSize();
    // Grows the image only when it is too short; rewriting an early record leaves the later ones
    // in place.
    if (file.size() < at + RecordSize())
        file.resize(at + RecordSize(), '\0');
    // Exactly one record's length goes in for the same length taken out, otherwise all records
    // behind it would shift.
    file.replace(at, RecordSize(), w.Bytes().substr(0, RecordSize()));
}

void ClientRecordClass::LoadFromFile(std::string_view file, int RecordNumber, LoadRepairs& repairs)
{
    // The image must hold the whole record, which the caller ensures by counting only complete
    // ones; a short slice would make the later fields fail.
    const std::string_view record =
        file.substr(static_cast<size_t>(RecordNumber - 1) * RecordSize(), RecordSize());
    RecordReader r(record);
    ID = r.Int32();
    RateID = r.Int32();
    CategoryID = r.Int32();
    size_t offset = 12;
    // This order and the offsets below must stay the same as in WriteToFile, or texts land in the
    // wrong fields.
    for (std::string* text :
         {&Title, &Firstname, &Lastname, &Address1, &Address2, &City, &State, &Country, &Zip,
          &PhoneHome, &PhoneWork, &Cell, &Fax, &Email, &Website}) {
        *text = ClientTextAt(record, offset, kClientFieldWidth);
        offset += kClientFieldWidth;
    }
    Notes = ClientTextAt(record, kNotesOffset, kClientNotesWidth);
    SetBirthday(ClientTextAt(record, kBirthdayOffset, kClientFieldWidth));
    Birthplace = ClientTextAt(record, 1812, kClientFieldWidth);
    SkypeAddress = ClientTextAt(record, 1862, kClientFieldWidth);
    // A repair note names the ID as it stands in the file, because LoadClients gives out new IDs
    // only after all records are read.
    created_ = StoredClientMoment(ClientTextAt(record, kCreatedOffset, kClientFieldWidth),
                                  "creation time", ID, repairs);
    modified_ = StoredClientMoment(ClientTextAt(record, 1962, kClientFieldWidth), "change time", ID,
                                   repairs);
    Birthcountry = ClientTextAt(record, 2012, kClientFieldWidth);
    ReferredBy = ClientTextAt(record, 2062, kClientFieldWidth);
    CompanyName = ClientTextAt(record, 2112, kClientFieldWidth);
}

std::string ClientRecordClass::ClientName() const
{
    // Joined only when both are there, so a single name carries no stray space.
    if (!Firstname.empty() && !Lastname.empty())
        return Firstname + " " + Lastname;
    return Firstname.empty() ? Lastname : Firstname;
}

std::string ClientRecordClass::FullName() const
{
    const std::string name = ClientName();
    return name.empty() ? CompanyName : name;
}

} // namespace zn
