#include "data/clients/client_record.h"

#include "core/text/text_cleaning.h"
#include "data/clients/practice_files.h"
#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Offsets of the 2220-byte client record.
constexpr size_t kNotesOffset = 762;
constexpr size_t kBirthdayOffset = 1762;
constexpr size_t kCreatedOffset = 1912;

void PutText(RecordWriter& w, size_t offset, const std::string& text, size_t width)
{
    w.Seek(offset);
    w.FixedText(text, width);
}

void PutDate(RecordWriter& w, size_t offset, const KVDateTime& value)
{
    PutText(w, offset, value ? value->UniformDateTimeString() : std::string(), kClientFieldWidth);
}

std::string TextAt(std::string_view record, size_t offset, size_t width)
{
    return StripAtNull(Cp1252ToUtf8(record.substr(offset, width)));
}

// A stored moment: empty gives now; a text that is no date gives now too,
// noted as a repair.
KVDateTime StoredMoment(const std::string& text, const char* what, std::int32_t id,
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
    birthday_ = StripAtNull(dtstring).empty() ? nullptr : DateTimeFromText(dtstring);
}

bool ClientRecordClass::SetCreatedTime(std::string_view time)
{
    created_ = DateTimeFromText(time);
    if (created_)
        return true;
    created_ = std::make_shared<KVDateTimeClass>();
    return false;
}

bool ClientRecordClass::SetModifiedTime(std::string_view time)
{
    modified_ = DateTimeFromText(time);
    if (modified_)
        return true;
    modified_ = std::make_shared<KVDateTimeClass>();
    return false;
}

void ClientRecordClass::WriteToFile(std::string& file, int RecordNumber) const
{
    RecordWriter w(std::string(static_cast<size_t>(RecordSize()), '\0'));
    w.Int32(ID);
    w.Int32(RateID);
    w.Int32(CategoryID);
    size_t offset = 12;
    for (const std::string* text :
         {&Title, &Firstname, &Lastname, &Address1, &Address2, &City, &State, &Country, &Zip,
          &PhoneHome, &PhoneWork, &Cell, &Fax, &Email, &Website}) {
        PutText(w, offset, *text, kClientFieldWidth);
        offset += kClientFieldWidth;
    }
    PutText(w, kNotesOffset, Notes, kClientNotesWidth);
    PutDate(w, kBirthdayOffset, birthday_);
    PutText(w, 1812, Birthplace, kClientFieldWidth);
    PutText(w, 1862, SkypeAddress, kClientFieldWidth);
    PutDate(w, kCreatedOffset, created_);
    PutDate(w, 1962, modified_);
    PutText(w, 2012, Birthcountry, kClientFieldWidth);
    PutText(w, 2062, ReferredBy, kClientFieldWidth);
    PutText(w, 2112, CompanyName, kClientFieldWidth);
    const size_t at = static_cast<size_t>(RecordNumber - 1) * RecordSize();
    if (file.size() < at + RecordSize())
        file.resize(at + RecordSize(), '\0');
    file.replace(at, RecordSize(), w.Bytes().substr(0, RecordSize()));
}

void ClientRecordClass::LoadFromFile(std::string_view file, int RecordNumber, LoadRepairs& repairs)
{
    const std::string_view record =
        file.substr(static_cast<size_t>(RecordNumber - 1) * RecordSize(), RecordSize());
    RecordReader r(record);
    ID = r.Int32();
    RateID = r.Int32();
    CategoryID = r.Int32();
    size_t offset = 12;
    for (std::string* text :
         {&Title, &Firstname, &Lastname, &Address1, &Address2, &City, &State, &Country, &Zip,
          &PhoneHome, &PhoneWork, &Cell, &Fax, &Email, &Website}) {
        *text = TextAt(record, offset, kClientFieldWidth);
        offset += kClientFieldWidth;
    }
    Notes = TextAt(record, kNotesOffset, kClientNotesWidth);
    SetBirthday(TextAt(record, kBirthdayOffset, kClientFieldWidth));
    Birthplace = TextAt(record, 1812, kClientFieldWidth);
    SkypeAddress = TextAt(record, 1862, kClientFieldWidth);
    created_ = StoredMoment(TextAt(record, kCreatedOffset, kClientFieldWidth), "creation time", ID,
                            repairs);
    modified_ = StoredMoment(TextAt(record, 1962, kClientFieldWidth), "change time", ID, repairs);
    Birthcountry = TextAt(record, 2012, kClientFieldWidth);
    ReferredBy = TextAt(record, 2062, kClientFieldWidth);
    CompanyName = TextAt(record, 2112, kClientFieldWidth);
}

std::string ClientRecordClass::ClientName() const
{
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
