// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/aspect_edit_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "../number_locale.h"
#include "../ui_pictures.h"
#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_set.h"
#include "calc/calc_test_env.h"
#include "core/files/folder_paths.h"
#include "core/tables/vocabulary.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// The shipped set is the reference: tests read it and compare with it, while their edits and saves
// go to the copy in the temporary aspects folder.
const std::string kStandard = std::string(ZN_RESOURCES_DIR) + "User Files/Aspects/standard.asp";

// Binary mode keeps line ends untranslated, so two results can be compared byte for byte. A file
// that cannot be opened gives an empty string, not an error.
std::string AspectFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reads a box's text back into a number, so the tests check the value and not the way degrees and
// minutes are written.
double Shown(const std::string& text)
{
    return AngleTextValue(text);
}

// Gives each test its own home folder with a copy of the standard set. Entries in the model's list
// count from 0 and records in the set from 1, so entry 24 is Record(25).
class AspectEdit : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        // The temporary home is put in place before the aspects folder is looked up, created and
        // filled.
        home_.emplace();
        folder_ = FolderPaths[fpAspects];
        fs::create_directories(folder_);
        fs::copy_file(kStandard, folder_ + "standard.asp");
        // The program's aspect colour table as the file has it, so that the
        // colours given at opening are the stored ones.
        AspectSet stored;
        // Starts at a failure value, so the check for 0 below passes only if the reader has set
        // it.
        std::int16_t result = -1;
        ReadAspectFile(kStandard, false, false, stored, result);
        ASSERT_EQ(result, 0);
        // One slot more than the 26 aspects, so an aspect's number is its index; slot 0 stays
        // zero.
        std::array<std::int32_t, 27> colours{};
        for (int i = 1; i <= 26; ++i)
            colours[static_cast<size_t>(i)] = stored.Record(i).Colour;
        TakeSchemeAspectColours(colours);
        // Tests that count messages must start from none.
        messages->Clear();
    }
    void TearDown() override
    {
        // The program state is reset while the home folder is still there; the folder goes after
        // it.
        test::ResetProgramState();
        home_.reset();
    }
    // The model opened on the standard set with entry `entry` (0-based) shown.
    void Show(AspectEditModel& m, int entry)
    {
        // With no entry selected, the click acts on the focused one. The click also stores what
        // the boxes hold for the aspect shown before, so text a test has put in the boxes reaches
        // its record here.
        std::fill(m.selected.begin(), m.selected.end(), false);
        m.focused = entry;
        m.Aspects_Click();
    }
    std::optional<test::TempHome> home_;
    std::string folder_;
};

// An unedited save has to reproduce the whole file, so a field lost or rewritten between reading,
// the boxes and writing shows up here, even one the window does not display.
TEST_F(AspectEdit, SavingTheStandardSetUnchangedGivesTheSameBytes)
{
    AspectEditModel m;
    ASSERT_TRUE(m.Open(folder_, "standard"));
    EXPECT_EQ(m.Count(), 26);
    ASSERT_TRUE(m.Save());
    EXPECT_EQ(AspectFileBytes(folder_ + "standard.asp"), AspectFileBytes(kStandard));
}

TEST_F(AspectEdit, CancelWritesNothing)
{
    AspectEditWindow window;
    ASSERT_TRUE(window.Open(folder_, "standard"));
    // Changes an orb and adds an aspect first, so the model really differs from the file when
    // Cancel is clicked.
    window.Run([&] {
        window.Model().EditOrbBox(0, "3");
        window.Model().btnAdd_Click();
    });
    window.findChild<QPushButton*>("CancelButton")->click();
    EXPECT_EQ(AspectFileBytes(folder_ + "standard.asp"), AspectFileBytes(kStandard));
}

// A file the reader refuses opens no window and stays as it was.
TEST_F(AspectEdit, ARefusedFileIsNeverOverwritten)
{
    std::string bytes = AspectFileBytes(kStandard);
    bytes[0] = 99; // a version the reader does not know
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the model opens it.
        std::ofstream(folder_ + "odd.asp", std::ios::binary) << bytes;
    }
    AspectEditModel m;
    EXPECT_FALSE(m.Open(folder_, "odd"));
    // A missing file is refused as well, and the attempt must not create it.
    EXPECT_FALSE(m.Open(folder_, "missing"));
    EXPECT_EQ(AspectFileBytes(folder_ + "odd.asp"), bytes);
    EXPECT_FALSE(fs::exists(folder_ + "missing.asp"));
}

TEST_F(AspectEdit, AddingPutsUserAspectsBeforeTheParallels)
{
    AspectEditModel m;
    ASSERT_TRUE(m.Open(folder_, "standard"));
    // Copied before the add, because position 25 then belongs to the new aspect, which takes over
    // these orbs.
    const auto parallelOrbs = m.Set().Record(25).Orbs;
    m.btnAdd_Click();
    ASSERT_EQ(m.Count(), 27);
    const AspectRecord& a = m.Set().Record(25);
    EXPECT_EQ(a.Glyph, "A");
    EXPECT_EQ(a.Name, "New Aspect");
    EXPECT_TRUE(a.Enabled);
    EXPECT_EQ(a.Orbs, parallelOrbs);
    // Number identifies the aspect and does not follow its position: the parallel is now in place
    // 26 but is still number 25.
    EXPECT_EQ(m.Set().Record(26).Number, 25) << "the parallel moved up";
    EXPECT_EQ(m.Current(), 25);
    // A second user aspect goes behind the first, at 26, and pushes the parallels on to 27 and 28.
    m.btnAdd_Click();
    EXPECT_EQ(m.Set().Record(26).Glyph, "B");
    EXPECT_EQ(m.Set().Record(25).Glyph, "A");

    // Glyphs run to Z: the 26th user aspect is the last.
    while (m.CanAdd())
        m.btnAdd_Click();
    // 26 aspects of the standard set and 26 user aspects, A to Z. The user aspects fill places 25
    // to 50 and the parallels end at 51 and 52.
    EXPECT_EQ(m.Count(), 52);
    EXPECT_EQ(m.Set().Record(50).Glyph, "Z");
    // Called although CanAdd is false: the handler itself must refuse, whatever the state of the
    // button.
    m.btnAdd_Click();
    EXPECT_EQ(m.Count(), 52);
}

TEST_F(AspectEdit, AddingWhileTheParallelIsShownKeepsItsValues)
{
    AspectEditModel m;
    ASSERT_TRUE(m.Open(folder_, "standard"));
    Show(m, 24); // the parallel
    m.EditOrbBox(0, "2");
    // The typed orb of 2 has to be stored before the records shift. Otherwise the parallel would
    // arrive at 26 with its old orb, or the new aspect at 25 would be copied from the old one.
    m.btnAdd_Click();
    EXPECT_EQ(m.Set().Record(26).Number, 25);
    EXPECT_DOUBLE_EQ(m.Set().Record(26).Orbs[0], 2);
    EXPECT_DOUBLE_EQ(m.Set().Record(25).Orbs[0], 2) << "the new aspect copies the parallel";
}

TEST_F(AspectEdit, DeletingShowsTheNextUserAspectIntact)
{
    AspectEditModel m;
    ASSERT_TRUE(m.Open(folder_, "standard"));
    m.btnAdd_Click();
    m.btnAdd_Click();
    Show(m, 25); // "B"
    // These texts are only in the boxes for now; showing "A" below is what stores them in the
    // record of "B".
    m.nameText = "Septile";
    m.angleText = "51";
    m.EditOrbBox(1, "2");
    Show(m, 24); // "A"
    m.nameText = "Doomed";
    // "B" moves from place 26 into 25, the place just freed. Were the boxes, which still say
    // "Doomed", stored after the move, they would overwrite it.
    m.btnDel_Click();
    ASSERT_EQ(m.Count(), 27);
    EXPECT_EQ(m.Current(), 25);
    EXPECT_EQ(m.nameText, "Septile");
    EXPECT_NEAR(Shown(m.angleText), 51, 1e-9);
    EXPECT_NEAR(Shown(m.orbText[1]), 2, 1e-9);
    EXPECT_EQ(m.Set().Record(25).Glyph, "B");
}

// The standard aspects and the parallels keep name, angle, glyph and
// colour; line style and the enabled state work for every aspect.
TEST_F(AspectEdit, StandardAspectsKeepTheirIdentity)
{
    AspectEditModel m;
    ASSERT_TRUE(m.Open(folder_, "standard"));
    const AspectRecord before = m.Set().Record(1);
    // The first aspect is shown after opening, so these attempts are aimed at it. The new name is
    // tried in the box, and showing the next entry below is what would store it.
    m.TypeGlyph("x");
    m.SetColour(0x123456);
    m.nameText = "Renamed";
    m.btnDel_Click();
    Show(m, 1);
    EXPECT_EQ(m.Count(), 26);
    EXPECT_EQ(m.Set().Record(1).Name, before.Name);
    EXPECT_EQ(m.Set().Record(1).Glyph, before.Glyph);
    EXPECT_EQ(m.Set().Record(1).Colour, before.Colour);
    EXPECT_FALSE(m.DetailsEditable());

    // Up steps: 0 1 2 3 4 -5 -4 -3 -2 0; down steps the same backwards.
    Show(m, 0);
    m.Set().Record(1).LineStyle = 0;
    std::vector<int> up, down;
    // The ring has nine values, so ten steps up end one past the start, at 1. The steps down go on
    // from there: first 0, then -2, since -1 is not in the ring.
    for (int i = 0; i < 10; ++i) {
        m.StepLineStyle(+1);
        up.push_back(m.Set().Record(1).LineStyle);
    }
    for (int i = 0; i < 10; ++i) {
        m.StepLineStyle(-1);
        down.push_back(m.Set().Record(1).LineStyle);
    }
    EXPECT_EQ(up, (std::vector<int>{1, 2, 3, 4, -5, -4, -3, -2, 0, 1}));
    EXPECT_EQ(down, (std::vector<int>{0, -2, -3, -4, -5, 4, 3, 2, 1, 0}));

    // Three selected aspects are disabled together; both buttons stay on.
    std::fill(m.selected.begin(), m.selected.end(), false);
    // Entries 2, 3 and 4 are aspects 3, 4 and 5, the numbers EntryText takes below; a disabled
    // aspect has three blanks where its text begins.
    for (int e : {2, 3, 4})
        m.selected[static_cast<size_t>(e)] = true;
    m.focused = 2;
    m.SetEnabled(false);
    for (int n : {3, 4, 5})
        EXPECT_EQ(m.EntryText(n).substr(0, 3), "   ") << n;
    EXPECT_TRUE(m.RemoveEnabled());
    EXPECT_TRUE(m.RestoreEnabled());
}

TEST_F(AspectEdit, AnglesAndOrbsAreHeldToTheirRanges)
{
    AspectEditModel m;
    ASSERT_TRUE(m.Open(folder_, "standard"));
    // A user aspect is needed here, since the angle of a standard one cannot be changed.
    m.btnAdd_Click();
    // The sign is dropped and the size held to 180: -45 becomes 45, and -200 becomes 180.
    for (const auto& [typed, held] :
         {std::pair{"200", 180.0}, std::pair{"-200", 180.0}, std::pair{"-45", 45.0}}) {
        m.angleText = typed;
        m.NormaliseAngle();
        EXPECT_NEAR(Shown(m.angleText), held, 1e-9) << typed;
    }
    Show(m, 0);
    // Orbs follow the same rule with a limit of 30, so -45 becomes 30. The held value must appear
    // in the box and in the record alike.
    for (const auto& [typed, held] :
         {std::pair{"45", 30.0}, std::pair{"-10", 10.0}, std::pair{"-45", 30.0}}) {
        m.EditOrbBox(0, typed);
        EXPECT_NEAR(Shown(m.orbText[0]), held, 1e-9) << typed;
        EXPECT_NEAR(m.Orb(1, 0), held, 1e-9) << typed;
    }
}

// A "Tran" box and the parallels' boxes set both phases; a natal box of
// the conjunction one; several selected aspects all take the orb.
TEST_F(AspectEdit, OrbTargetsAndPhases)
{
    AspectEditModel m;
    ASSERT_TRUE(m.Open(folder_, "standard"));
    Show(m, 0);
    const double natalSeparating = m.Orb(1, 1);
    // Boxes 8 and 9 are the two phases of one orb: typing in 8 must also change the stored value
    // and the text of 9. Box 0 of the conjunction, below, leaves box 1 alone.
    m.EditOrbBox(8, "3");
    EXPECT_DOUBLE_EQ(m.Orb(1, 8), 3);
    EXPECT_DOUBLE_EQ(m.Orb(1, 9), 3);
    EXPECT_NEAR(Shown(m.orbText[9]), 3, 1e-9);
    m.EditOrbBox(0, "4");
    EXPECT_DOUBLE_EQ(m.Orb(1, 0), 4);
    EXPECT_DOUBLE_EQ(m.Orb(1, 1), natalSeparating);

    // For the parallel even box 0 writes both phases, unlike the conjunction's box 0 above.
    Show(m, 24);
    m.EditOrbBox(0, "1");
    EXPECT_DOUBLE_EQ(m.Orb(25, 0), 1);
    EXPECT_DOUBLE_EQ(m.Orb(25, 1), 1);

    // Entries 1 to 3 are selected directly, without a click, so the focus stays on entry 24,
    // outside the selection.
    std::fill(m.selected.begin(), m.selected.end(), false);
    for (int e : {1, 2, 3})
        m.selected[static_cast<size_t>(e)] = true;
    m.EditOrbBox(2, "6");
    for (int n : {2, 3, 4})
        EXPECT_DOUBLE_EQ(m.Orb(n, 2), 6) << n;
    // The next commit keeps what the boxes show.
    m.Aspects_Click();
    EXPECT_DOUBLE_EQ(m.Orb(1, 8), 3);
}

TEST_F(AspectEdit, PlanetOrbRatios)
{
    SetExtraPointCount(0);
    AspectEditModel m;
    ASSERT_TRUE(m.Open(folder_, "standard"));
    EXPECT_EQ(m.pointCount, PointCount);
    EXPECT_EQ(m.currentPoint, 1);
    // Ratios are held between 0 and 5 and written with five decimals; text that is not a number
    // counts as 0.
    for (const auto& [typed, held] :
         {std::pair{"7", "5.00000"}, std::pair{"-1", "0.00000"}, std::pair{"abc", "0.00000"}}) {
        m.EditRatio(typed);
        EXPECT_EQ(m.ratioText, held) << typed;
    }
    m.ChooseOrbType(1);
    Show(m, 0);
    m.EditOrbBox(0, "8");
    const double stored = m.Orb(1, 2);
    // With orb type 1, box 2 is worked out from box 0 and the current point's ratio: 8 times 0.5
    // shows 4. It is greyed because it is a result and not an entry.
    m.EditRatio("0.5");
    EXPECT_NEAR(Shown(m.orbText[2]), 4, 1e-9);
    EXPECT_FALSE(m.OrbBoxEnabled(2));
    EXPECT_TRUE(m.OrbBoxEnabled(0));
    m.Aspects_Click();
    // Storing the displayed 4 would destroy the orb that the other orb types use.
    EXPECT_DOUBLE_EQ(m.Orb(1, 2), stored) << "the greyed boxes are not committed";
    EXPECT_FLOAT_EQ(m.Set().PlanetOrbRatios[1], 0.5f);
}

TEST_F(AspectEdit, OrbTypesAndTheModeWord)
{
    // Mode word 4: luminary / other orbs with the sign as well.
    AspectSet set;
    std::int16_t result = -1;
    ReadAspectFile(kStandard, false, false, set, result);
    set.OrbMode = 4;
    {
        std::ofstream(folder_ + "signs.asp", std::ios::binary) << AspectSetBytes(set);
    }
    AspectEditModel m;
    ASSERT_TRUE(m.Open(folder_, "signs"));
    EXPECT_TRUE(m.panelsShown);
    EXPECT_TRUE(m.signAlso);
    // The model splits the file's mode word: 4 becomes orb type 0 with the sign-also flag set.
    EXPECT_EQ(m.orbType, 0);
    EXPECT_FALSE(m.AdvancedOptionsInUse()) << "afterwards only the orb type counts";

    // By sign only: no boxes, no sign-also, and the orbs stay on Save.
    const auto orbs = m.Set().Record(1).Orbs;
    m.ChooseOrbType(2);
    EXPECT_FALSE(m.OrbBoxesVisible());
    EXPECT_FALSE(m.signAlso);
    EXPECT_FALSE(m.SignAlsoEnabled());
    // Text left in a hidden box must not reach the file, so Save has to pass over the boxes while
    // the orb type is by sign.
    m.orbText[0] = "9";
    ASSERT_TRUE(m.Save());
    AspectSet saved;
    ReadAspectFile(folder_ + "signs.asp", false, false, saved, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(saved.OrbMode, 2);
    EXPECT_EQ(saved.Record(1).Orbs, orbs);

    // Unidirectional orbs and moieties exclude each other.
    m.SetUnidirectional(true);
    m.SetMoieties(true);
    EXPECT_FALSE(m.Set().Unidirectional);
    m.SetUnidirectional(true);
    EXPECT_FALSE(m.Set().UseMoieties);
    m.SetUnidirectional(false);
    EXPECT_FALSE(m.Set().Unidirectional || m.Set().UseMoieties);

    // Orb type 0 without 3D opens without the panels.
    set.OrbMode = 0;
    set.TrueBody = false;
    {
        std::ofstream(folder_ + "plain.asp", std::ios::binary) << AspectSetBytes(set);
    }
    AspectEditModel plain;
    ASSERT_TRUE(plain.Open(folder_, "plain"));
    EXPECT_FALSE(plain.panelsShown);
}

// The sample draws the glyph and a line in the aspect's dash style.
TEST_F(AspectEdit, TheSampleDrawsTheLineStyle)
{
    AspectSample sample(nullptr);
    sample.resize(120, 60);
    // Scans along the sample's line and returns how many columns have ink and how often the ink
    // stops.
    auto darkRun = [&](int style) {
        sample.Show("A", 0x0000FF, style, true);
        const QImage image = sample.grab().toImage();
        // Measured on the image and not on the widget, so it also fits a screen with a higher
        // pixel ratio; at a height of 60 it is row 51.
        const int y = static_cast<int>(0.85 * image.height());
        int inked = 0, gaps = 0;
        bool last = false;
        for (int x = 4; x < image.width() - 4; ++x) {
            int hit = 0;
            // The colour 0x0000FF has red in its low byte, so the line is red. Asking for low blue
            // as well keeps a white background from counting as ink; five rows allow for the line
            // lying slightly off the computed height.
            for (int dy = -2; dy <= 2; ++dy)
                if (const QColor c = image.pixelColor(x, y + dy); c.red() > 150 && c.blue() < 100)
                    hit = 1;
            inked += hit;
            // A gap is counted where ink ends, so a solid line that stopped short of the right
            // margin would count as one too.
            if (last && !hit)
                ++gaps;
            last = hit;
        }
        return std::pair{inked, gaps};
    };
    const auto [solid, solidGaps] = darkRun(0);
    const auto [dashed, dashedGaps] = darkRun(1);
    // The sample still shows the last style drawn, so the picture kept is the dashed one.
    sample.grab().save(QString::fromStdString(std::string(ZN_ARTIFACTS_DIR) + "aspect_sample.png"));
    EXPECT_GT(solid, 60);
    EXPECT_EQ(solidGaps, 0);
    EXPECT_LT(dashed, solid);
    EXPECT_GE(dashedGaps, 3);
}

TEST_F(AspectEdit, TheWindowRenders)
{
    FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
    // The glyph map is chosen before the glyph set and the font manager are created, and all of
    // them before the window that shows the glyphs.
    UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
    CreateGlyphSet();
    CreateFontManager();
    InitVocabulary();
    AspectEditWindow window;
    ASSERT_TRUE(window.Open(folder_, "standard"));
    window.show();
    const std::string folder = std::string(ZN_ARTIFACTS_DIR);
    // Saving a picture does not create missing folders.
    QDir().mkpath(QString::fromStdString(folder));
    window.grab().save(QString::fromStdString(folder + "aspect_edit.png"));
    // Twice the pixels with a pixel ratio of 2 gives the same layout in finer detail, as on a
    // high-resolution screen.
    QImage doubled(window.size() * 2, QImage::Format_ARGB32);
    doubled.setDevicePixelRatio(2);
    window.render(&doubled);
    doubled.save(QString::fromStdString(folder + "aspect_edit@2.png"));
    EXPECT_EQ(window.windowTitle(), "Edit Aspect Set");
}

// Advanced... shows the orb types, the special options and the planet
// ratios below the aspect details.
TEST_F(AspectEdit, TheAdvancedPanelsRender)
{
    FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
    UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
    CreateGlyphSet();
    CreateFontManager();
    InitVocabulary();
    AspectEditWindow window;
    ASSERT_TRUE(window.Open(folder_, "standard"));
    // A control counts as visible only while its window is shown, so the checks below need this.
    window.show();
    window.findChild<QPushButton*>("btnAdvanced")->click();
    for (const char* name : {"optOrbType0", "optOrbType2", "chkSignAlso", "chkTrueBody"}) {
        auto* control = window.findChild<QAbstractButton*>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->isVisible()) << name;
    }
    window.grab().save(
        QString::fromStdString(std::string(ZN_ARTIFACTS_DIR) + "aspect_edit_advanced.png"));
}

// The lists show each glyph as its symbol, never as the replacement
// character the glyph-font bytes would give when read as UTF-8, in a font
// that draws it.
TEST_F(AspectEdit, TheListsShowGlyphsAsSymbols)
{
    FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
    UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
    CreateGlyphSet();
    CreateFontManager();
    InitVocabulary();
    AspectEditWindow window;
    ASSERT_TRUE(window.Open(folder_, "standard"));
    struct Row {
        const char* list;
        int row;
        const char* name;
        char32_t symbol;
    };
    // Point numbers start at 1 and list rows at 0, hence the subtraction.
    for (const Row& r :
         {Row{"Aspects", 0, "Conjunction", U'\u260C'}, Row{"Aspects", 1, "Opposition", U'\u260D'},
          Row{"Points", ptSun - 1, "Sun", U'\u2609'},
          Row{"Points", ptMoon - 1, "Moon", U'\u263D'}}) {
        auto* list = window.findChild<QListWidget*>(r.list);
        ASSERT_TRUE(list) << r.list;
        ASSERT_GT(list->count(), r.row);
        const QString text = list->item(r.row)->text();
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(r.name));
        EXPECT_TRUE(text.contains(QString::fromUcs4(&r.symbol, 1)));
        // The right character in the text is not enough: a font without it would draw a box or
        // borrow another font's shape.
        EXPECT_TRUE(QFontMetrics(list->font()).inFontUcs4(r.symbol));
    }
    for (const char* name : {"Aspects", "Points"}) {
        const auto* list = window.findChild<QListWidget*>(name);
        for (int i = 0; i < list->count(); ++i)
            EXPECT_FALSE(list->item(i)->text().contains(QChar(0xFFFD)))
                << name << " " << list->item(i)->text().toStdString();
    }
}

// Orbs typed as decimals on a German and an English desktop: both marks
// read as the same orb, which the box then shows in degrees and minutes; a
// number with thousands separators is refused with its message.
TEST_F(AspectEdit, OrbsTypedAsDecimalsFollowTheDesktop)
{
    struct Case {
        bool german;
        const char* typed;
        double orb; // negative: refused
    };
    for (const Case& c : {Case{true, "2,5", 2.5}, Case{true, "2.5", 2.5}, Case{false, "2.5", 2.5},
                          Case{false, "2,5", 2.5}, Case{true, "1.234,5", -1}}) {
        SCOPED_TRACE(c.typed);
        // Set before the window is built, so the ratios it writes into its list already use this
        // desktop's decimal mark.
        const test::ScopedNumberLocale scoped(c.german ? test::GermanNumbers()
                                                       : test::EnglishNumbers());
        messages->Clear();
        AspectEditWindow window;
        ASSERT_TRUE(window.Open(folder_, "standard"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const double before = window.Model().Orb(1, 0);
        // The planet orb ratios' column is a number cell too.
        auto* ratios = window.findChild<QListWidget*>("Points");
        ASSERT_TRUE(ratios && ratios->count() > 0);
        EXPECT_TRUE(ratios->item(0)->text().endsWith(c.german ? "\t1,00000" : "\t1.00000"))
            << ratios->item(0)->text().toStdString();
        auto* box = window.findChild<QLineEdit*>("AspOrb0");
        ASSERT_TRUE(box && box->isEnabled());
        box->setFocus();
        // The typed text has to replace the orb shown, not be added to it.
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        // Return ends the edit, so the text is read without the focus leaving the box.
        QTest::keyClick(box, Qt::Key_Return);
        if (c.orb < 0) {
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->Last().title, "Invalid Number");
            // A refused number leaves the stored orb as it was; it is not read as 1.234 or as 0.
            EXPECT_EQ(window.Model().Orb(1, 0), before);
            continue;
        }
        EXPECT_TRUE(messages->shown.empty());
        EXPECT_NEAR(window.Model().Orb(1, 0), c.orb, 1e-6);
        // The box now shows 2 degrees 30 minutes for 2.5, so its text is read back as an angle.
        EXPECT_NEAR(Shown(box->text().toStdString()), c.orb, 1e-6);
        if (c.german)
            test::KeepRender(window.grab().toImage(), "aspect_edit_german.png");
    }
}

} // namespace
} // namespace zn
