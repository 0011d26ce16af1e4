// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/text/regional_settings.h"
#include "data/clients/appointment_list.h"
#include "data/clients/client_list.h"
#include "data/clients/invoice_settings.h"
#include "platform/message_service.h"
#include "reports/text/receipt.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Checks the receipt that GenerateRtfReceipt writes as RTF, mostly by searching the text for cells
// together with their control words. The fixture stores one client and one appointment, tied by
// ID, in the program's lists. A test changes these, the settings or the context and then calls
// Text, which generates the document afresh from their current state. One test reads the result
// back through unrtf; the last two cover the invoice settings in their file and the weekday of a
// date value.
class Receipt : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        InstallMessageSink(sink);
        client = Clients().NewClient();
        client->Firstname = "Anna";
        client->Lastname = "Berg";
        client->City = "Adelaide";
        client->Zip = "5000";
        appointment = AppointmentList().NewAppointment();
        // The receipt is asked for by appointment ID alone, so this link is what leads it to the
        // client.
        appointment->ClientID = client->ID;
        appointment->Duration = 5400;
        appointment->SetAppointmentTime("2023-08-05 09:30:00");
        // Handed in rather than taken from the clock, so that the invoice date is the same on
        // every run.
        context.today = "19/12/2026";
    }
    void TearDown() override
    {
        // Detached here so that messages of later tests do not end up in this test's record.
        InstallMessageSink(nullptr);
        home.reset();
        test::ResetProgramState();
    }
    std::string Text() { return GenerateRtfReceipt(settings, appointment->ID, context); }

    std::optional<test::TempHome> home;
    std::shared_ptr<RecordingMessageSink> sink = std::make_shared<RecordingMessageSink>();
    // In force for the life of the fixture, since the expected texts hold English day and month
    // names.
    ScopedRegionalSettings regional{false, true};
    ClientRecord client;
    AppointmentRef appointment;
    InvoiceSettingsClass settings;
    ReceiptContext context;
};

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(Receipt, DefaultsPriceTaxAndTotal)
{
    // 5400 seconds are 1.5 hours; at 60 an hour that makes 90.00, the tax of 15% is 13.50 and the
    // total 103.50.
    const std::string text = Text();
    EXPECT_TRUE(Holds(text, "Astrology Meeting \\cell \\pard \\intbl  1 hour 30 min \\cell "
                            "\\pard \\intbl \\qr 90.00 \\cell"));
    EXPECT_TRUE(Holds(text, "Tax (15%) \\cell \\pard \\intbl   \\cell \\pard \\intbl \\qr 13.50 "));
    EXPECT_TRUE(Holds(text, "{\\qr\\b TOTAL} \\cell \\pard \\intbl \\qr{\\b 103.50} "));
    EXPECT_TRUE(Holds(text, "{\\ul {\\b RECEIPT - APPOINTMENT OF Saturday, 5 Aug 2023}}"));
    EXPECT_TRUE(Holds(text, "{\\i Date of invoice: 19/12/2026}"));
    // The closing piece is eight characters long, so this position means that nothing follows it.
    EXPECT_EQ(text.rfind("\r\n\\par }"), text.size() - 8);

    settings.CurrencySymbol = "$";
    const std::string dollars = Text();
    for (const char* amount : {"\\qr $90.00 ", "\\qr $13.50 ", "{\\b $103.50}"})
        EXPECT_TRUE(Holds(dollars, amount)) << amount;
}

TEST_F(Receipt, CurrencySymbolIsLiteralAndTheSystemFormatIsHandedIn)
{
    // These characters have a meaning in number patterns but must come out as they stand. The
    // comma in 90,00 is the context's separator.
    settings.CurrencySymbol = "#0.%";
    context.decimalSeparator = ",";
    EXPECT_TRUE(Holds(Text(), "\\qr #0.%90,00 "));
    settings.CurrencySymbol.clear();
    // Takes over once the symbol is empty. Its result, 90 * 100 as a whole number, has no decimal
    // mark and so cannot be mistaken for the built-in format.
    context.currencyFormat = [](double v) { return "EUR " + std::to_string(int(v * 100)); };
    EXPECT_TRUE(Holds(Text(), "\\qr EUR 9000 "));
}

TEST_F(Receipt, TaxRowFollowsTheRate)
{
    settings.TaxRate = 0;
    std::string text = Text();
    EXPECT_FALSE(Holds(text, "Tax ("));
    EXPECT_TRUE(Holds(text, "{\\b 90.00}"));
    // A negative rate keeps its row, but the tax is 0.00 and the total stays at 90.00 instead of
    // falling to 85.50.
    settings.TaxRate = -5;
    text = Text();
    EXPECT_TRUE(Holds(text, "Tax (-5%) \\cell \\pard \\intbl   \\cell \\pard \\intbl \\qr 0.00 "));
    EXPECT_TRUE(Holds(text, "{\\b 90.00}"));
}

TEST_F(Receipt, ShortAndLongSessions)
{
    // The price comes from the seconds, not from the hours and minutes shown: 45 / 3600 * 60 =
    // 0.75 beside 0 hour 0 min.
    appointment->Duration = 45;
    std::string text = Text();
    EXPECT_TRUE(Holds(text, " 0 hour 0 min \\cell \\pard \\intbl \\qr 0.75 "));
    // 40000 / 3600 * 60 = 666.67, and with 15% tax 766.67. The unit stays "hour" for numbers above
    // one.
    appointment->Duration = 40000; // 11 h 6 min 40 s
    text = Text();
    EXPECT_TRUE(Holds(text, " 11 hour 6 min \\cell \\pard \\intbl \\qr 666.67 ")) << text;
    EXPECT_TRUE(Holds(text, "{\\b 766.67}"));
}

// One name type with names present or missing, and the lines expected in the client block from top
// to bottom.
struct NameTypeCase {
    const char* name;
    int nameType;
    const char* company;
    bool clientNamed;
    std::vector<std::string> lines;
};

// Receipt already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in twice.
class ReceiptNames : public Receipt, public ::testing::WithParamInterface<NameTypeCase> {};

TEST_P(ReceiptNames, ClientBlockHeadsWithTheChosenNames)
{
    const NameTypeCase& c = GetParam();
    settings.NameType = c.nameType;
    client->CompanyName = c.company;
    if (!c.clientNamed) {
        client->Firstname.clear();
        client->Lastname.clear();
    }
    // Without city and zip their line is left out, and only the name lines remain to be collected.
    client->City.clear();
    client->Zip.clear();
    const std::string text = Text();
    std::vector<std::string> lines;
    // Each row is found by its cell edge. The text starts four characters on from the alignment
    // word, which is that long with its blank, and ends before the closing cell word. The ++at
    // steps off the match just read, or the search would find it again for ever.
    for (size_t at = 0; (at = text.find("\\cellx6000 ", at)) != std::string::npos; ++at) {
        const size_t start = text.find("\\qr ", at) + 4;
        lines.push_back(text.substr(start, text.find(" \\cell", start) - start));
    }
    EXPECT_EQ(lines, c.lines);
}

// Type 1 prefers the client's name and type 2 the company, each falling back on the other when its
// own is missing. Type 3 gives both, company first, and leaves out an empty one.
INSTANTIATE_TEST_SUITE_P(
    Types, ReceiptNames,
    ::testing::Values(NameTypeCase{"1 both set", 1, "Stars Ltd", true, {"Anna Berg"}},
                      NameTypeCase{"1 no client name", 1, "Stars Ltd", false, {"Stars Ltd"}},
                      NameTypeCase{"2 both set", 2, "Stars Ltd", true, {"Stars Ltd"}},
                      NameTypeCase{"2 no company", 2, "", true, {"Anna Berg"}},
                      NameTypeCase{"3 both set", 3, "Stars Ltd", true, {"Stars Ltd", "Anna Berg"}},
                      NameTypeCase{"3 no company", 3, "", true, {"Anna Berg"}}),
    test::NameOfCase());

TEST_F(Receipt, BlocksPlaceholdersAndTheCityLine)
{
    // Empty and blank entries are skipped, so these six make two lines.
    context.compliments = {"Jo Stars", "", "  ", "Astrologer", "", ""};
    // Placeholders are recognised whatever their case, as _NAME_ here and _name_ below show.
    settings.Title1 = "For _NAME_ on _Weekday_ at _time_";
    settings.BottomRight = "See you, _name_!";
    const std::string text = Text();
    EXPECT_TRUE(Holds(text, "{\\ul {\\b For Anna Berg on Saturday at 09:30}}"));
    EXPECT_TRUE(Holds(text, "See you, Anna Berg!"));
    EXPECT_TRUE(Holds(text, "\\intbl Jo Stars \\cell"));
    EXPECT_TRUE(Holds(text, "\\intbl Astrologer \\cell"));
    EXPECT_TRUE(Holds(text, "\\qr Adelaide  5000 \\cell")); // no state: two blanks
    size_t rows = 0;
    for (size_t at = 0; (at = text.find("\\cellx6000 ", at)) != std::string::npos; ++at)
        ++rows;
    EXPECT_EQ(rows, 2u); // the larger block: two compliments lines, two client lines
}

TEST_F(Receipt, MissingAppointmentOrClientGivesNoText)
{
    // Both failures give an empty string rather than a partial document: first an ID that no
    // appointment has, then a client deleted after the appointment was made.
    EXPECT_EQ(GenerateRtfReceipt(settings, 999, context), "");
    Clients().DeleteClient(client->ID);
    EXPECT_EQ(Text(), "");
}

// unrtf, a reader nobody here wrote, gives the texts back, and the braces
// of the document balance.
TEST_F(Receipt, EscapedTextsReadBackThroughUnrtf)
{
    // Braces and backslashes are RTF syntax. Unescaped, these names and the \par in the settings
    // text would open groups or act as control words.
    client->Firstname = "A{b}";
    client->Lastname = "C\\d \u00e9";
    settings.BottomLeft = "Pay {now} \\par please";
    const std::string text = Text();
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash takes the next character with it, so that escaped braces do not count as
        // groups.
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0) << i;
    }
    EXPECT_EQ(depth, 0);

    const std::string path = *home / "receipt.rtf";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // unrtf opens it.
    std::ofstream(path, std::ios::binary) << text;
    // popen succeeds even where unrtf is not installed; the text read is then empty and the checks
    // on it fail.
    FILE* pipe = ::popen(("unrtf --text '" + path + "' 2>/dev/null").c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string plain;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        plain.append(buffer, n);
    ::pclose(pipe);
    // Stops short of the accented letter, which is checked in the RTF itself as \'e9 instead.
    EXPECT_TRUE(Holds(plain, "A{b} C\\d ")) << plain;
    EXPECT_TRUE(Holds(text, "A\\{b\\} C\\\\d \\'e9"));
    EXPECT_TRUE(Holds(plain, "Pay {now} \\par please")) << plain;
    EXPECT_TRUE(Holds(plain, "TOTAL")) << plain;
}

TEST_F(Receipt, SettingsReadTheirKeysWithDefaults)
{
    MakeFolderPath(FolderPaths[fpSettings]);
    MainSettingsFile = FolderPaths[fpSettings] + kSettingsFileName;
    const InvoiceSettingsClass& fresh = Settings();
    EXPECT_EQ(fresh.HourlyRate, 60);
    EXPECT_EQ(fresh.TaxRate, 15);
    EXPECT_EQ(fresh.Title1, "RECEIPT - APPOINTMENT OF _Weekday_, _date_");
    EXPECT_EQ(fresh.BottomLeft, "by check, Mastercard or Visa");
    EXPECT_EQ(fresh.NameType, 3);
    // Repeated calls hand out the same object, so the round trip below works on objects of its
    // own.
    EXPECT_EQ(&Settings(), &fresh);

    InvoiceSettingsClass changed;
    // 85.5 has an exact float form, so it can be compared for equality after its trip through
    // text.
    changed.HourlyRate = 85.5f;
    changed.CurrencySymbol = "\u20ac";
    changed.RowTax = "GST";
    changed.NameType = 2;
    ASSERT_TRUE(changed.SaveToIni());
    EXPECT_EQ(ReadSetting(kReceiptRateKey), "85.5");
    InvoiceSettingsClass back;
    back.ReadFromIni();
    EXPECT_EQ(back.HourlyRate, 85.5f);
    EXPECT_EQ(back.CurrencySymbol, "\u20ac");
    EXPECT_EQ(back.RowTax, "GST");
    EXPECT_EQ(back.NameType, 2);
    // Not changed before saving, so it must come back with its default.
    EXPECT_EQ(back.Column3, "Price");
}

// The weekday of the date value against the Swiss Ephemeris: Julian calendar
// before 1582 October 15, Gregorian after, as the program's dates are.
TEST(DateTimeWeekday, AgreesWithSweDayOfWeek)
{
    ScopedRegionalSettings english(false, true);
    // Monday comes first because swe_day_of_week returns 0 for it.
    static const char* names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                  "Friday", "Saturday", "Sunday"};
    for (int year : {-1500, -44, 1, 1000, 1582, 1583, 1900, 2000, 2023, 2100})
        for (int month = 1; month <= 12; ++month) {
            // Gives days 1 to 28, which exist in every month; the 100000 keeps the dividend
            // positive for negative years. For October 1582 it is 101612 % 28 = 0, hence day 1,
            // still Julian, which is why comparing the month alone is enough on the next line.
            const int day = 1 + (year + month * 3 + 100000) % 28;
            const bool gregorian = year > 1582 || (year == 1582 && month > 10);
            const double jd =
                swe_julday(year, month, day, 12, gregorian ? SE_GREG_CAL : SE_JUL_CAL);
            KVDateTimeClass v;
            ASSERT_TRUE(v.SetDate(year, month, day));
            EXPECT_EQ(v.WeekdayString(), names[swe_day_of_week(jd)]) << year << "-" << month;
        }
}

} // namespace
} // namespace zn
