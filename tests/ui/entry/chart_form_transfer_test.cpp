// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/text/text_cleaning.h"
#include "map_chart_entry_form.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "ui/entry/chart_form_transfer.h"

namespace zn {
namespace {

using F = ChartEntryField;
using test::MapChartEntryForm;

// Runs chart data through the form transfer in both directions, with an in-memory form in place of
// a window. The Show functions write a record's values into the form's texts and list indexes; the
// Get and Read functions take them back and report through a failed flag. The transfer also relies
// on program-wide state such as ProgramSettings, MonthShortNames and EntryChartEvents, so the
// fixture resets that state before and after each test.
class ChartFormTransfer : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The reset has to come first, or it could undo the settings made below.
        test::ResetProgramState();
        ProgramSettings.DefCentury = 1931;
        ProgramSettings.UserSVP = 5.25;
        // Entry 0 is blank so that a month number indexes the table directly: month 9 gives "Sep".
        const char* names[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        for (int m = 0; m <= 12; ++m)
            MonthShortNames[static_cast<size_t>(m)] = names[m];
    }
    void TearDown() override { test::ResetProgramState(); }

    // A chart whose coordinates lie on whole minutes, as the fields show them.
    static ChartRecord Sample()
    {
        ChartRecord c;
        c.ChartClass = 2;
        c.ChartType = 1;
        c.Details.Name = "Greta Garbo";
        c.Details.Place = "Stockholm";
        c.Details.Country = "Sweden";
        c.Details.Latitude = 59.5f;    // 59N30
        // East longitudes are negative, so 18 degrees 15 minutes east is -18.25. Quarters and
        // halves of a degree are exact in a float.
        c.Details.Longitude = -18.25f; // 18E15
        c.Details.DateTime.year = 1905;
        c.Details.DateTime.month = 9;
        c.Details.DateTime.day = 18;
        c.Details.DateTime.hour = 19;
        c.Details.DateTime.minute = 30;
        // The zone hours follow the same sign as the longitude: one hour east of Greenwich is -1.
        c.Details.Zone = MakeZoneRecord(-1.0f, "CET");
        c.EventType = 2;
        c.Rating = "A";
        c.Source = "Birth record";
        c.HouseSystem = 7;
        c.Zodiac = 3;
        c.Coordinates = 3;
        c.OptionBits = 3;
        c.TypeParam1 = 12;
        c.TypeValue = 2.5;
        c.CommentLink = 44;
        return c;
    }

    ScopedRegionalSettings regional{false, true};
    ScopedRecordingMessages messages;
};

TEST_F(ChartFormTransfer, RecordThroughTheFormAndBack)
{
    // Several fields do not survive the round trip unchanged, and the expectations below pin which
    // ones: the rating gains a blank, coordinate system 3 comes back as 2, and OptionBits and
    // TypeParam1 come back as 0.
    MapChartEntryForm form;
    EventList events;
    events.Events.resize(2);
    ShowChartRecordInForm(form, Sample(), "A comment", events);
    EXPECT_EQ(form.Text(F::ChartName), "Greta Garbo");
    EXPECT_EQ(form.Text(F::Rating), "A ");
    EXPECT_EQ(form.ListIndex(F::ChartType), 2) << "item 2001";
    EXPECT_EQ(form.ListIndex(F::EventType), 2);
    // The house and zodiac lists start at 0 while the record counts from 1, so house system 7 is
    // entry 6 and zodiac 3 is entry 2.
    EXPECT_EQ(form.ListIndex(F::House), 6);
    EXPECT_EQ(form.ListIndex(F::ZodiacList), 2);
    EXPECT_EQ(form.ListIndex(F::Coords), 1) << "coordinate system 3 shows as the second entry";
    EXPECT_EQ(form.Text(F::Comment), "A comment");
    EXPECT_EQ(EntryChartEvents.Count(), 2);

    ChartRecord back;
    // TypeValue and CommentLink are set beforehand because the caller's record has to keep them
    // through the read.
    back.TypeValue = 2.5;
    back.CommentLink = 44;
    std::string comment;
    // Starts as a failure, so the check for 0 passes only if the read clears the flag.
    int failed = 1;
    GetChartRecordFromForm(form, back, comment, failed);
    ASSERT_EQ(failed, 0) << (messages->shown.empty() ? "" : messages->Last().text);
    const ChartRecord sample = Sample();
    EXPECT_EQ(back.ChartClass, 2);
    EXPECT_EQ(back.ChartType, 1);
    EXPECT_EQ(back.Details.Name, "Greta Garbo");
    EXPECT_EQ(back.Details.Place, "Stockholm");
    EXPECT_EQ(back.Details.DateTime, sample.Details.DateTime);
    EXPECT_FLOAT_EQ(back.Details.Latitude, 59.5f);
    EXPECT_FLOAT_EQ(back.Details.Longitude, -18.25f);
    EXPECT_FLOAT_EQ(back.Details.Zone.hours, -1.0f);
    EXPECT_EQ(StripAtNull(back.Details.Zone.abbreviation), "CET");
    EXPECT_EQ(back.Rating, "A ") << "a rating reads back with its blank";
    EXPECT_EQ(back.Source, "Birth record");
    EXPECT_EQ(back.EventType, 2);
    EXPECT_EQ(back.HouseSystem, 7);
    EXPECT_EQ(back.Zodiac, 3);
    EXPECT_EQ(back.Coordinates, 2);
    // Sample sets no UserSVP; the expected number is the one SetUp puts into ProgramSettings.
    EXPECT_FLOAT_EQ(back.UserSVP, 5.25f);
    EXPECT_EQ(back.OptionBits, 0) << "never converse nor precession corrected";
    EXPECT_EQ(back.TypeParam1, 0);
    EXPECT_DOUBLE_EQ(back.TypeValue, 2.5);
    EXPECT_EQ(back.CommentLink, 44);
    EXPECT_EQ(comment, "A comment");
}

TEST_F(ChartFormTransfer, UnknownChartTypeSelectsTheFirstItem)
{
    MapChartEntryForm form;
    ChartRecord c = Sample();
    c.ChartClass = 9;
    c.ChartType = 9;
    // A selection other than the first is made beforehand, so that index 0 afterwards proves the
    // transfer set it.
    form.SetListIndex(F::ChartType, 3);
    ShowChartRecordInForm(form, c, "", {});
    EXPECT_EQ(form.ListIndex(F::ChartType), 0);
}

TEST_F(ChartFormTransfer, NameGoesToEveryFormButTheDerivedChartDialog)
{
    MapChartEntryForm subsid("SubsidEntry", MapChartEntryForm::DetailFields());
    subsid.SetText(F::ChartName, "Own name");
    ShowChartDetailsInForm(subsid, Sample().Details);
    EXPECT_EQ(subsid.Text(F::ChartName), "Own name");
    EXPECT_EQ(subsid.Text(F::Placename), "Stockholm");

    MapChartEntryForm events("EventEntry", MapChartEntryForm::DetailFields());
    ShowChartDetailsInForm(events, Sample().Details);
    EXPECT_EQ(events.Text(F::ChartName), "Greta Garbo");
    EXPECT_FALSE(events.texts.count(F::Comment)) << "a field the form lacks is left alone";
}

TEST_F(ChartFormTransfer, AFieldThatDoesNotReadStopsTheTransfer)
{
    MapChartEntryForm form;
    // Fills the form with readable values first, which leaves the time as the only field that can
    // stop the read.
    ShowChartRecordInForm(form, Sample(), "", {});
    form.SetText(F::ChartTime, "25 o'clock");
    ChartRecord record;
    record.Details.Name = "Unchanged";
    std::string comment = "kept";
    int failed = 0;
    GetChartRecordFromForm(form, record, comment, failed);
    EXPECT_NE(failed, 0);
    EXPECT_EQ(record.ChartClass, 2) << "class and type are read first";
    EXPECT_EQ(record.Details.Name, "Unchanged");
    EXPECT_EQ(comment, "kept");
    // Exactly one field gets the focus, because the read ends at the first error instead of going
    // on to later fields.
    ASSERT_EQ(form.focused.size(), 1u);
    EXPECT_EQ(form.focused[0], F::ChartTime);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().title, "Error in Time");
}

TEST_F(ChartFormTransfer, TextsAreTrimmedAndCutToTheirFields)
{
    MapChartEntryForm form;
    ShowChartRecordInForm(form, Sample(), "", {});
    form.SetText(F::ChartName, "  " + std::string(60, 'x') + "  ");
    form.SetText(F::Placename, "  S\u00E3o Jo\u00E3o del Rei de Minas  ");
    ChartDetails details;
    int failed = 1;
    ReadChartDetailsFromForm(form, details, failed);
    ASSERT_EQ(failed, 0);
    EXPECT_EQ(details.Name, std::string(50, 'x'));
    // Trimming comes before cutting, so the blank that happens to be the twentieth character
    // stays. The two accented letters take two bytes each in UTF-8, which makes this text 22 bytes
    // long.
    EXPECT_EQ(details.Place, "S\u00E3o Jo\u00E3o del Rei de ") << "20 characters, not bytes";
}

} // namespace
} // namespace zn
