// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_paths.h"
#include "core/messages/text_input.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/places/copy_charts_dialog.h"
#include "ui/places/copy_charts_model.h"
#include "ui/places/place_db_model.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace zn {
namespace {

// Checks copying selected place records from the loaded place file to another one, through the
// model and through its window. The fixture writes a source file, loads it sorted and selects
// three records; a test then picks a destination, queues answers to the questions and compares the
// destination byte for byte. Answers are used up in the order the questions appear, so they must
// be queued before Copy runs. This helper builds one record of 20 + 20 + 14 + 8 + 9 + 2 = 73
// bytes, the unit in which files are read and extended.
std::string Rec(std::string_view name, std::string_view country)
{
    return test::Bytes()
        .Text(name, 20)
        .Text(country, 20)
        .Text("CET -1", 14)
        .Text("48N52", 8)
        .Text("2E20", 9)
        .I16(0);
}

// File order Paris, Berlin, Parma, Lyon; city first the list is Berlin,
// Lyon, Paris, Parma.
const std::string kParis = Rec("Paris", "France");
const std::string kBerlin = Rec("Berlin", "Germany");
const std::string kParma = Rec("Parma", "Italy");
const std::string kLyon = Rec("Lyon", "France");
// Oslo is not in the source, so finding it first in a destination proves that existing records
// were kept.
const std::string kOld = Rec("Oslo", "Norway");

class CopyChartsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        // The temporary home starts without the places folder, and the files cannot be written
        // until it exists.
        std::filesystem::create_directories(FolderPaths[fpPlaces]);
        // The setting holds the name without its extension; Load reads source.plc, so that file
        // has to be written first.
        ProgramSettings.PlaceFileName = "source";
        test::WriteFileBytes(Places("source.plc"), kParis + kBerlin + kParma + kLyon);
        // The selection below goes by position in the sorted list, so it must come after Load.
        // Positions 0, 2 and 3 skip Lyon, and their list order differs from the file order, which
        // lets the tests tell the two apart.
        source.Load(PlaceNameOrder::CityFirst);
        // Berlin, Paris, Parma selected.
        for (int p : {0, 2, 3})
            source.SetSelected(p, true);
    }
    void TearDown() override
    {
        test::ResetProgramState();
        home.reset();
    }
    static std::string Places(const std::string& name) { return FolderPaths[fpPlaces] + name; }
    // Chooses a destination by name.
    static void ChooseFile(CopyChartsModel& m, const std::string& name)
    {
        // Refreshing first brings in files written since the model was made. Names are compared
        // with their letter case, and a name that is not listed chooses nothing.
        m.Refresh();
        for (size_t i = 0; i < m.Files().size(); ++i)
            if (m.Files()[i] == name)
                m.Choose(static_cast<int>(i));
    }
    std::optional<test::TempHome> home;
    PlaceDbModel source;
};

TEST_F(CopyChartsTest, CopiesTheSelectedInListOrderAfterTheLastWholeRecord)
{
    struct Case {
        const char* name;
        std::string before;
        std::vector<int> answers; // first question, then one per record
        std::string after;
    };
    // Yes to the first question asks about each record, No copies them all without asking, and
    // Cancel copies none. With Yes, Yes, No, Yes the middle record, Paris, is left out.
    const Case cases[] = {
        {"all without asking", kOld, {msg::No}, kOld + kBerlin + kParis + kParma},
        {"No for the second",
         kOld,
         {msg::Yes, msg::Yes, msg::No, msg::Yes},
         kOld + kBerlin + kParma},
        {"empty destination", "", {msg::No}, kBerlin + kParis + kParma},
        // A 40-byte stray tail is no record and is overwritten.
        {"stray tail", kOld + std::string(40, 'x'), {msg::No}, kOld + kBerlin + kParis + kParma},
        {"first question cancelled", kOld, {msg::Cancel}, kOld},
    };
    for (const Case& c : cases) {
        // Each case rewrites the destination, so nothing copied by the case before remains.
        test::WriteFileBytes(Places("dest.plc"), c.before);
        // A new recorder for each case starts with no messages and no unused answers, so
        // shown.at(0) is that case's first question.
        ScopedRecordingMessages messages;
        for (int a : c.answers)
            messages->Answer(a);
        CopyChartsModel m(source);
        ChooseFile(m, "dest.plc");
        // This stops the test if the destination was not found in the list, before Copy is called
        // without one.
        ASSERT_TRUE(m.OKEnabled()) << c.name;
        m.Copy();
        EXPECT_EQ(test::ReadFileBytes(Places("dest.plc")), c.after) << c.name;
        EXPECT_EQ(messages->shown.at(0).title, "Copy Records");
        EXPECT_EQ(messages->shown.at(0).text,
                  " 3 records have been selected for copying. Do you wish to confirm the copying "
                  "of each record individually?");
    }
    EXPECT_EQ(test::ReadFileBytes(Places("source.plc")), kParis + kBerlin + kParma + kLyon);
}

TEST_F(CopyChartsTest, ACancelledScanReportsWhatWasCopied)
{
    test::WriteFileBytes(Places("dest.plc"), kOld);
    ScopedRecordingMessages messages;
    // The first Yes asks for single confirmation, the next two accept Berlin and Paris, and Cancel
    // comes at Parma. What was already copied stays in the file, and Copy returns 2.
    for (int a : {msg::Yes, msg::Yes, msg::Yes, msg::Cancel})
        messages->Answer(a);
    CopyChartsModel m(source);
    ChooseFile(m, "dest.plc");
    EXPECT_EQ(m.Copy(), 2);
    EXPECT_EQ(test::ReadFileBytes(Places("dest.plc")), kOld + kBerlin + kParis);
    EXPECT_EQ(messages->Last().text, "Copying was stopped. 2 records have been copied.");
    // Message 0 is the general question, so 1 is the first record's. Fields appear at their full
    // stored width, with the longitude before the latitude.
    EXPECT_EQ(messages->shown.at(1).text, "Copy the following place record?\r\n\r\n"
                                          "Berlin              \r\nGermany             \r\n"
                                          "CET -1        \r\n2E20     \r\n48N52   ");
}

TEST_F(CopyChartsTest, TheSourceIsNeverADestinationAndCreateMakesAnEmptyFile)
{
    // The name differs from the source only in letter case, and it is refused as a destination all
    // the same.
    test::WriteFileBytes(Places("SOURCE.plc"), kOld);
    CopyChartsModel m(source);
    EXPECT_EQ(m.FromLabel(), " source.plc");
    ChooseFile(m, "SOURCE.plc");
    EXPECT_FALSE(m.OKEnabled());
    ChooseFile(m, "source.plc");
    EXPECT_FALSE(m.OKEnabled());

    ScopedRecordingTextInput input;
    input->Confirm("fresh");
    ASSERT_TRUE(m.Create());
    // Create adds the extension, lists the new file and makes it the chosen one, so OK is
    // available at once.
    EXPECT_EQ(m.Files().at(static_cast<size_t>(m.Chosen())), "fresh.plc");
    EXPECT_TRUE(m.OKEnabled());
    EXPECT_EQ(test::ReadFileBytes(Places("fresh.plc")), "");
    // This name would lead out of the places folder, so Create must return false and leave no file
    // there.
    input->Confirm("../escape");
    ScopedRecordingMessages messages;
    EXPECT_FALSE(m.Create());
    EXPECT_FALSE(std::filesystem::exists(FolderPaths[fpPlaces] + "../escape.plc"));
}

// The window: the source (any letter case) leaves OK disabled; Enter on
// another file copies to it and closes the window.
TEST_F(CopyChartsTest, WindowCopiesToTheFileChosenInItsList)
{
    test::WriteFileBytes(Places("SOURCE.plc"), kOld);
    test::WriteFileBytes(Places("dest.plc"), kOld);
    ScopedRecordingMessages messages;
    // One No is enough, since all three records are then copied without further questions.
    messages->Answer(msg::No);
    CopyChartsDialog dialog(source);
    EXPECT_EQ(dialog.FromLabel->text(), " source.plc");
    auto row = [&](const char* name) {
        const QList<QListWidgetItem*> found = dialog.File1->findItems(name, Qt::MatchExactly);
        // A name that is not listed gives -1, which clears the current row instead of choosing
        // another file.
        return found.isEmpty() ? -1 : dialog.File1->row(found.front());
    };
    // The count of three relies on a file system that keeps source.plc and SOURCE.plc apart.
    ASSERT_EQ(dialog.File1->count(), 3);
    dialog.File1->setCurrentRow(row("SOURCE.plc"));
    EXPECT_FALSE(dialog.OKButton->isEnabled());
    // Enter on the source does nothing.
    QTest::keyClick(dialog.File1, Qt::Key_Return);
    // No question appeared, so the queued No is still there for the real copy below.
    EXPECT_TRUE(messages->shown.empty());
    dialog.File1->setCurrentRow(row("dest.plc"));
    EXPECT_TRUE(dialog.OKButton->isEnabled());
    dialog.show();
    QTest::keyClick(dialog.File1, Qt::Key_Return);
    EXPECT_EQ(test::ReadFileBytes(Places("dest.plc")), kOld + kBerlin + kParis + kParma);
    EXPECT_EQ(messages->Last().title, "Copy Completed");
    // A dialog's result starts as Rejected, so Accepted shows that Enter finished it through the
    // OK path.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(test::ReadFileBytes(Places("SOURCE.plc")), kOld);
}

} // namespace
} // namespace zn
