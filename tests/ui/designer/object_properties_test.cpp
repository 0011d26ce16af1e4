// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/tables/rulers.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/object_properties.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/common/case_free_filters.h"
#include "ui/designer/object_properties_model.h"
#include "ui/designer/object_properties_window.h"

namespace zn {
namespace {

// The first kind of the catalogue that passes the test; 0 when none.
std::int16_t KindWhere(const std::function<bool(const PageObjectClass&)>& test)
{
    // Kind numbers run from 1 to Count inclusive, and a number may have no class, so the pointer
    // is checked before the test sees it. As 0 is never a kind, callers can assert that the result
    // is greater than 0.
    for (std::int16_t id = 1; id <= PageObjectKinds->Count(); ++id)
        if (PageObjectKinds->Class(id) && test(*PageObjectKinds->Class(id)))
            return id;
    return 0;
}

// Drives the property list of a page object. Open puts a fresh object of one kind into the shared
// EditedObjectRecord, has the model build its rows and selects one of them; the tests then commit
// texts or choose entries and compare the record with the row shown. The model reads the record
// when the list is filled, so a test that changes the record directly has to call FillPropertyList
// again.
class ObjectPropertiesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The reset comes before everything else, because the catalogue, rulership names and file
        // names set below are program state too.
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        test::MakeStandardCatalogue();
        // Fourteen rulership levels, as a rulership file of fourteen
        // records gives.
        RulershipSystemCount = 14;
        // Fifteen entries for fourteen levels: levels count from 1, so entry 0 stays empty and
        // level 12 sits at index 12.
        RulershipSystemNames.assign(15, "");
        for (int level = 1; level <= 14; ++level)
            RulershipSystemNames[static_cast<size_t>(level)] = "Level " + std::to_string(level);
        // The ampersand has to come through unchanged in the rows, as in "Default (plan&ch)".
        ProgramSettings.PointFileName = "plan&ch";
        ProgramSettings.WheelFile = {"uni2.wh1",  "bi2.wh2",   "tri2.wh3", "quad1.wh4",
                                     "quin1.wh5", "small.wh1", "uni2.wh1"};
        messages->Clear();
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }
    // Edits an object of a kind and selects the row of a name.
    int Open(std::int16_t kind, const std::string& rowName)
    {
        EditedObjectRecord = DrawnWheelRecord{};
        EditedObjectRecord.ObjectClassID = kind;
        // Sides of 0.8 are large enough for the normal wheel default; the wheel test shrinks one
        // of them to get the small design.
        EditedObjectRecord.Length1 = 0.8f;
        EditedObjectRecord.Length2 = 0.8f;
        model.FillPropertyList(1);
        return RowOf(rowName);
    }
    // Finds a row by name and also selects it, because CommitText and ChooseEntry act on the
    // selected row. Row numbers count from 1, so the row at index 4 is returned as 5. When no row
    // has the name the result is 0 and the selection is left as it was.
    int RowOf(const std::string& rowName)
    {
        const auto& rows = model.Rows();
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const PropertyRow& r) { return r.name == rowName; });
        if (it == rows.end())
            return 0;
        model.SelectRow(static_cast<int>(it - rows.begin()) + 1);
        return static_cast<int>(it - rows.begin()) + 1;
    }
    // The row must be 1 or more. With 0 the index would wrap round to a huge number, which is why
    // tests assert the result of Open first.
    const PropertyRow& Row(int row) { return model.Rows()[static_cast<size_t>(row - 1)]; }

    std::unique_ptr<test::TempHome> home;
    ScopedRecordingMessages messages;
    ObjectPropertiesModel model;
};

TEST_F(ObjectPropertiesTest, MaximumOrbIsHeldTo30Degrees)
{
    const std::int16_t kind = KindWhere([](auto& k) { return k.OCUFlag(OCU_Orb); });
    ASSERT_GT(kind, 0);
    const int row = Open(kind, "Maximum Orb");
    ASSERT_GT(row, 0);
    // 45 lies above the limit and is stored as 30 instead of being refused.
    model.CommitText("45");
    EXPECT_FLOAT_EQ(EditedObjectRecord.Orb, 30);
    // Searching from position 0 only makes this a test of how the text begins, so the rest of the
    // angle's format is left open.
    EXPECT_EQ(Row(row).value.rfind("30", 0), 0u) << Row(row).value;
    EXPECT_EQ(model.CurrentRow(), row);
    // A text that is no angle keeps the value (the angle reader says so).
    model.CommitText("abc");
    EXPECT_FLOAT_EQ(EditedObjectRecord.Orb, 30);
    EXPECT_FALSE(messages->shown.empty());
}

TEST_F(ObjectPropertiesTest, AModulusOfZeroOrLessIsRefused)
{
    const std::int16_t kind = KindWhere([](auto& k) { return k.OCUFlag(OCU_Modulus); });
    ASSERT_GT(kind, 0);
    ASSERT_GT(Open(kind, "Modulus"), 0);
    // The text is read as degrees and minutes: 22 + 30 / 60 = 22.5.
    model.CommitText("22 30");
    EXPECT_FLOAT_EQ(EditedObjectRecord.Modulus, 22.5f);
    for (const char* text : {"0", "-10"}) {
        // Cleared for each text, so that the count of one below belongs to this refusal alone.
        messages->Clear();
        model.CommitText(text);
        EXPECT_FLOAT_EQ(EditedObjectRecord.Modulus, 22.5f) << text;
        EXPECT_EQ(messages->shown.size(), 1u) << text;
    }
}

// One case of the table: a chosen file and the text that should be stored for it.
struct StoredNameCase {
    const char* name;
    std::int32_t code;
    int folder;       // the chosen file's folder; -1 another folder
    const char* file; // the chosen file's name
    const char* expected;
};

class StoredFileNameTest : public ObjectPropertiesTest,
                           public ::testing::WithParamInterface<StoredNameCase> {};

TEST_P(StoredFileNameTest, KeepsTheCaseAndTheFolderOnlyWhereItIsNotTheDefault)
{
    const StoredNameCase& c = GetParam();
    // Graphics have the reports folder as their default, while points and star files share the
    // points folder.
    const int defaultFolder = c.code == OCU_GraphicFile ? fpReportsGraphics : fpPointsColors;
    // The case holds a folder number and not a path, because the table is built before SetUp has
    // made the temporary home; the path can be looked up only here.
    const std::string folder = c.folder < 0 ? std::string("/elsewhere/") : FolderPaths[c.folder];
    std::string expected = c.expected;
    // A file outside the default folder keeps its folder, so the expected "Mine" becomes
    // "/elsewhere/Mine".
    if (c.folder < 0)
        expected = "/elsewhere/" + expected;
    EXPECT_EQ(StoredFileName(c.code, folder + c.file, FolderPaths[defaultFolder]), expected);
}

// Points and star files lose their extension whatever its letter case, while graphics keep theirs,
// since "Logo.JPG" and "Logo.png" could not be told apart from other kinds of picture without it.
// The last argument names each test after its case, so those names may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredFileNameTest,
    ::testing::Values(
        StoredNameCase{"PointsInDefaultFolder", OCU_PointsFile, fpPointsColors, "My Points.PTS",
                       "My Points"},
        StoredNameCase{"PointsElsewhere", OCU_PointsFile, -1, "Mine.pts", "Mine"},
        StoredNameCase{"GraphicKeepsItsExtension", OCU_GraphicFile, fpReportsGraphics, "Logo.JPG",
                       "Logo.JPG"},
        StoredNameCase{"GraphicElsewhere", OCU_GraphicFile, -1, "Logo.png", "Logo.png"},
        StoredNameCase{"StarsInDefaultFolder", OCU_StarFile, fpPointsColors, "Brady.FST", "Brady"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPropertiesTest, OneChartWheelOnASmallAreaDefaultsToTheSmallWheels)
{
    const std::int16_t kind =
        KindWhere([](auto& k) { return k.ObjectType == potWheel && k.NumCharts == 1; });
    ASSERT_GT(kind, 0);
    int row = Open(kind, "Wheel File");
    ASSERT_GT(row, 0);
    EXPECT_EQ(Row(row).value, "Default (uni2)");
    // Shortening one side to 0.55 is enough to change the default from uni2 to small. The record
    // is changed behind the model's back, so the list is filled again.
    EditedObjectRecord.Length2 = 0.55f;
    model.FillPropertyList(row);
    EXPECT_EQ(Row(row).value, "Default (small)");
    // The record holds the name without an extension; the row adds the one that goes with a
    // one-chart wheel.
    EditedObjectRecord.WheelFile = "MyWheel";
    model.FillPropertyList(row);
    EXPECT_EQ(Row(row).value, "MyWheel.wh1");
    // The dialog looks for the chart count's designs in the wheels folder.
    PropertyFileDialog dialog;
    ASSERT_TRUE(model.FileDialogFor(dialog));
    EXPECT_EQ(dialog.title, "Select Wheel File");
    EXPECT_EQ(dialog.filter, "Wheel Files (*.wh1)|*.wh1");
    // The dialog's start folder has no slash at its end while the folder table's entry has one, so
    // it is added before comparing.
    EXPECT_EQ(dialog.startFolder + "/", FolderPaths[fpWheelsDials]);
    EXPECT_EQ(dialog.fileName, "MyWheel");
}

TEST_F(ObjectPropertiesTest, RulershipListPreselectsTheLevelByValue)
{
    const std::int16_t kind = KindWhere([](auto& k) { return k.OCUFlag(OCU_Rulerships); });
    ASSERT_GT(kind, 0);
    EditedObjectRecord.Rulerships = 12;
    const int row = Open(kind, "Rulership Level");
    ASSERT_GT(row, 0);
    // Open begins with an empty record, so the level has to be set after it and the list filled
    // once more.
    EditedObjectRecord.Rulerships = 12;
    model.FillPropertyList(row);
    EXPECT_EQ(Row(row).value, "12 - Level 12");
    ASSERT_EQ(model.Editor().entries.size(), 14u);
    // Entries count from 0 and levels from 1, so level 12 is entry 11, and choosing entry 2 below
    // stores level 3.
    EXPECT_EQ(model.Editor().selected, 11);
    model.ChooseEntry(2);
    EXPECT_EQ(EditedObjectRecord.Rulerships, 3);
    // Out of range: the first level.
    EditedObjectRecord.Rulerships = 40;
    model.FillPropertyList(row);
    EXPECT_EQ(Row(row).value, "1 - Level 1");
    EXPECT_EQ(model.Editor().selected, 0);
}

TEST_F(ObjectPropertiesTest, WeightedAndFrameChoicesStoreTheirValues)
{
    const std::int16_t kind = KindWhere([](auto& k) { return k.OCUFlag(OCU_Weighted); });
    ASSERT_GT(kind, 0);
    int row = Open(kind, "Weighted Scores");
    ASSERT_GT(row, 0);
    model.ChooseEntry(1);
    // The entry reads "1 - Weighted" but is stored as -1, so the editor has to lead -1 back to
    // entry 1, which the check on the selected entry confirms.
    EXPECT_EQ(EditedObjectRecord.Weighted, -1);
    EXPECT_EQ(Row(row).value, "1 - Weighted");
    EXPECT_EQ(model.Editor().selected, 1);
    model.ChooseEntry(0);
    EXPECT_EQ(EditedObjectRecord.Weighted, 0);
    row = RowOf("Frame Type");
    // The kind was picked for its weighted scores and may have no frame type, in which case RowOf
    // gives 0 and this part does not apply.
    if (row > 0) {
        model.ChooseEntry(2);
        EXPECT_EQ(EditedObjectRecord.FrameType, 2);
        EXPECT_EQ(Row(row).value, "2 - Double Lines");
    }
}

TEST_F(ObjectPropertiesTest, FiveChartsListPointsFilesOfFourAndTooLongNamesAreRefused)
{
    const std::int16_t kind =
        KindWhere([](auto& k) { return k.OCUFlag(OCU_PointsFile) && k.ObjectType == potWheel; });
    ASSERT_GT(kind, 0);
    // This changes the shared catalogue itself. It does not reach the next test, because SetUp
    // makes the standard catalogue again.
    PageObjectKinds->Class(kind)->NumCharts = 5;
    // Only the filling of the list matters here; the row is picked further down.
    Open(kind, "");
    std::vector<std::string> points;
    for (const PropertyRow& row : model.Rows())
        if (row.code == OCU_PointsFile)
            points.push_back(row.name + "=" + row.value);
    // The kind now takes five charts, yet the list ends at the fourth points file.
    EXPECT_EQ(points, (std::vector<std::string>{
                          "Points File 1=Default (plan&ch)", "Points File 2=Default (plan&ch)",
                          "Points File 3=Default (plan&ch)", "Points File 4=Default (plan&ch)"}));
    const int row = RowOf("Points File 3");
    model.CommitText(" Natal ");
    // Points File 3 is index 2 of the record's array, and the blanks around the typed name are
    // gone.
    EXPECT_EQ(EditedObjectRecord.PointsFile[2], "Natal");
    EXPECT_EQ(Row(row).value, "Natal");
    // 80 characters are the longest name accepted: 81 leave the old value and bring one message,
    // while 80 are stored below.
    model.CommitText(std::string(81, 'x'));
    EXPECT_EQ(EditedObjectRecord.PointsFile[2], "Natal");
    EXPECT_EQ(messages->shown.size(), 1u);
    model.CommitText(std::string(80, 'x'));
    EXPECT_EQ(EditedObjectRecord.PointsFile[2], std::string(80, 'x'));
}

TEST_F(ObjectPropertiesTest, FileFiltersMatchBothLetterCases)
{
    EXPECT_EQ(CaseFreeNameFilters("Wheel Files (*.wh1)|*.wh1"),
              QStringList{"Wheel Files (*.wh1 *.WH1)"});
    // A label without patterns in brackets gets them added, and a label that has them gets its
    // list replaced by the widened one.
    EXPECT_EQ(
        CaseFreeNameFilters("All Graphics Files|*.bmp;*.jpg|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg"),
        (QStringList{"All Graphics Files (*.bmp *.BMP *.jpg *.JPG)",
                     "JPEG (*.jpg *.JPG *.jpeg *.JPEG)"}));
    // A mixed-case pattern yields three spellings: as given, all lower and all upper. A pattern
    // already in lower case yields two, so none is repeated.
    EXPECT_EQ(CaseFreeNameFilters("Charts|*.ZNcht"),
              QStringList{"Charts (*.ZNcht *.zncht *.ZNCHT)"});
}

// The window: Save leaves the edits saved, the close box cancels them.
TEST_F(ObjectPropertiesTest, WindowSavesOnlyThroughSave)
{
    const std::int16_t kind = KindWhere([](auto& k) {
        return k.ObjectType == potWheel && k.NumCharts == 1 && k.OCUFlag(OCU_PointsFile);
    });
    ASSERT_GT(kind, 0);
    EditedObjectRecord = DrawnWheelRecord{};
    EditedObjectRecord.ObjectClassID = kind;
    EditedObjectRecord.Length1 = EditedObjectRecord.Length2 = 0.8f;
    {
        // The inner blocks destroy the first window before the second is made. Both edit the same
        // EditedObjectRecord.
        ObjectPropertiesWindow window;
        window.show();
        // The label may show less than the full name, so only as many characters as it holds are
        // compared.
        EXPECT_EQ(window.lblObject->text().toStdString(),
                  PageObjectKindOf(kind)->FullName.substr(0, window.lblObject->text().size()));
        EXPECT_EQ(window.ListView1->topLevelItemCount(),
                  static_cast<int>(window.Model().Rows().size()));
        window.close();
        // PropertiesCancelled is how the caller learns the outcome after the window has gone.
        EXPECT_TRUE(PropertiesCancelled);
    }
    {
        ObjectPropertiesWindow window;
        window.show();
        const auto& rows = window.Model().Rows();
        const auto points = std::find_if(rows.begin(), rows.end(), [](const PropertyRow& r) {
            return r.code == OCU_PointsFile;
        });
        ASSERT_NE(points, rows.end());
        window.SelectRow(static_cast<int>(points - rows.begin()) + 1);
        // A click on a disabled button does nothing in Qt, so this is checked before btnMore is
        // clicked.
        EXPECT_TRUE(window.btnMore->isEnabled());
        // Takes the place of the file dialog, which would otherwise wait for a user. The file lies
        // in the default folder and has an upper-case extension, so only "Transits" should be
        // stored.
        window.chooseFile = [](const PropertyFileDialog& dialog) {
            EXPECT_EQ(dialog.title, "Select Points File");
            return dialog.defaultFolder + "Transits.PTS";
        };
        window.btnMore->click();
        EXPECT_EQ(EditedObjectRecord.PointsFile[0], "Transits");
        EXPECT_EQ(window.cmbProperty->currentText(), "Transits");
        window.resize(window.sizeHint());
        // Lets the pending resize and paint events run, so that the picture shows the window at
        // its new size.
        QApplication::processEvents();
        window.grab().save(QString::fromStdString(test::ArtifactPath("object_properties.png")));
        // Save also closes the window, and leaves the flag false where the close box set it to
        // true.
        window.Save();
        EXPECT_FALSE(PropertiesCancelled);
        EXPECT_FALSE(window.isVisible());
    }
}

} // namespace
} // namespace zn
