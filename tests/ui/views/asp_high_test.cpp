// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

#include "../ui_pictures.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "ui/views/asp_high_dialog.h"
#include "ui/views/asp_high_model.h"

namespace zn {
namespace {

// A chart window as the dialog sees it: whether it shows, and the filter
// type the settings held at each redraw it was asked for.
struct WindowSpy {
    bool visible = true;
    std::vector<int> redraws;
};

// Gives the dialog four spy windows in place of the real ones. The installed callbacks hold
// references to members of this fixture, so TearDown has to remove them before the fixture is
// destroyed.
class AspHighTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // The order is fixed: main, chart, animate, preview. Each test hides or inspects the spies
        // by these names.
        InstallAspHighWindows({Window(main), Window(chart), Window(animate), Window(preview)});
    }
    void TearDown() override
    {
        // OK only hides the dialog, so one may still exist here. It is deleted while the windows
        // it can call are still installed.
        if (AspHighDialog* d = LoadedAspHigh())
            delete d;
        InstallAspHighWindows({});
        test::ResetProgramState();
    }
    static AspHighWindow Window(WindowSpy& spy)
    {
        return {[&spy] { return spy.visible; },
                [&spy] { spy.redraws.push_back(ProgramSettings.FilterAlgorithm); }};
    }
    std::vector<std::string> Bands(const AspHighModel& m)
    {
        std::vector<std::string> lines;
        for (int n = 0; n < m.BandCount(); ++n)
            lines.push_back(OrbBandLine(m, n));
        return lines;
    }
    WindowSpy main, chart, animate, preview;
};

TEST_F(AspHighTest, FirstUseBandsAndAddDelLimits)
{
    // After the reset the settings hold no bands, and loading fills in the three default ones.
    AspHighModel m = LoadAspHigh(ProgramSettings);
    EXPECT_EQ(Bands(m), (std::vector<std::string>{"Orb < 1°00'     LineWidth = 6",
                                                  "Orb < 2°00'     LineWidth = 4",
                                                  "Orb < 3°00'     LineWidth = 2"}));
    ChooseHighlightType(m, haOrbTable);
    EXPECT_EQ(m.selectedBand, 0);
    EXPECT_EQ(ThicknessShown(m), 6);
    // A new band reaches one degree further than the last, has line width 1 and becomes the
    // selected one. After 3 degrees come 4 and then 5.
    AddOrbBand(m);
    EXPECT_EQ(Bands(m).back(), "Orb < 4°00'     LineWidth = 1");
    EXPECT_EQ(m.selectedBand, 3);
    AddOrbBand(m);
    EXPECT_EQ(Bands(m).back(), "Orb < 5°00'     LineWidth = 1");
    // Adds until the model itself says that no more fit. The extra call after the loop shows that
    // the limit is kept even when the disabled button is bypassed.
    while (AspHighEnabled(m).add)
        AddOrbBand(m);
    EXPECT_EQ(m.BandCount(), kMaxOrbBands);
    AddOrbBand(m);
    EXPECT_EQ(m.BandCount(), kMaxOrbBands);
    EXPECT_TRUE(AspHighEnabled(m).del);

    // Deletes the 2 degree band in the middle. The selection moves to the band before it, and the
    // 3 degree band takes over index 1.
    m.selectedBand = 1;
    DeleteOrbBand(m);
    EXPECT_EQ(m.selectedBand, 0);
    EXPECT_EQ(Bands(m).at(1), "Orb < 3°00'     LineWidth = 2");
    while (AspHighEnabled(m).del)
        DeleteOrbBand(m);
    EXPECT_EQ(m.BandCount(), 1);
    EXPECT_TRUE(AspHighEnabled(m).add);
    // The last band cannot be deleted, so the list is never empty through these calls.
    DeleteOrbBand(m);
    EXPECT_EQ(m.BandCount(), 1);

    // The band controls belong to the absolute type alone.
    ChooseHighlightType(m, haLinear);
    EXPECT_FALSE(AspHighEnabled(m).add);
    EXPECT_FALSE(AspHighEnabled(m).bands);
    EXPECT_TRUE(AspHighEnabled(m).multiplier);
    EXPECT_FALSE(AspHighEnabled(LoadAspHigh(ProgramSettings)).multiplier);
}

TEST_F(AspHighTest, OrbsOutOfOrderAreCorrectedAfterTheirMessages)
{
    AspHighModel m = LoadAspHigh(ProgramSettings);
    ScopedRecordingMessages messages;
    // The call succeeds although the value is refused: 0.5 is not above the previous orb of 1
    // degree, so 1.02 is stored in its place after the message.
    ASSERT_TRUE(SetBandOrb(m, 1, "0.5"));
    EXPECT_FLOAT_EQ(m.highlight.MaxOrb[1], 1.02f);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "Orb must be set to a value greater than the previous orb.");
    EXPECT_EQ(messages->Last().title, "Zenthra");
    EXPECT_EQ(messages->Last().style, msg::OKCancel | msg::Exclamation);

    // Degrees and minutes, here exactly 3 degrees. Being equal to the next orb is already too
    // much, and the value becomes 2.99, just below it.
    ASSERT_TRUE(SetBandOrb(m, 1, "3 00"));
    EXPECT_FLOAT_EQ(m.highlight.MaxOrb[1], 2.99f);
    EXPECT_EQ(messages->Last().text, "Orb must be set to a value less than than the next orb.");

    // 1 degree 30 minutes is 1 + 30 / 60 = 1.5. It lies between its neighbours at 1 and 3, so it
    // is stored without a message.
    ASSERT_TRUE(SetBandOrb(m, 1, "1 30"));
    EXPECT_FLOAT_EQ(m.highlight.MaxOrb[1], 1.5f);
    EXPECT_EQ(messages->shown.size(), 2u);

    // Not an angle: the parser's message, nothing stored.
    EXPECT_FALSE(SetBandOrb(m, 1, "1'x"));
    EXPECT_FLOAT_EQ(m.highlight.MaxOrb[1], 1.5f);
    EXPECT_EQ(messages->shown.size(), 3u);
}

TEST_F(AspHighTest, ValuesFromTheSettingsAreHeldInRange)
{
    // The first group holds the values put into the settings, the want fields what the model must
    // hold after loading. The rows lie below, above and inside the ranges: a harmonic of 13, for
    // example, comes back as 12, and 40 bands as 10.
    struct Case {
        const char* name;
        std::uint8_t multiplier, bandWidth, percent, harmonic, appSep;
        size_t bands;
        int wantMultiplier, wantWidth, wantPercent, wantHarmonic, wantAppSep;
        size_t wantBands;
    };
    const Case cases[] = {
        {"low", 0, 0, 0, 0, 0, 1, 1, 1, 5, 1, 0, 1},
        {"high", 200, 99, 255, 13, 9, 40, 10, 10, 100, 12, 2, 10},
        {"inside", 3, 4, 60, 5, 1, 2, 3, 4, 60, 5, 1, 2},
    };
    for (const Case& c : cases) {
        ProgramSettings.HighlightMultiplier = c.multiplier;
        // Orbs and widths are two parallel lists, so both get the same length. That length is the
        // number of bands.
        ProgramSettings.HighlightMaxOrb.assign(c.bands, 2.0f);
        ProgramSettings.HighlightMultipliers.assign(c.bands, c.bandWidth);
        ProgramSettings.FilterPercent = c.percent;
        ProgramSettings.FilterHarmonic = c.harmonic;
        ProgramSettings.FilterAppSep = c.appSep;
        const AspHighModel m = LoadAspHigh(ProgramSettings);
        EXPECT_EQ(m.highlight.Multiplier, c.wantMultiplier) << c.name;
        EXPECT_EQ(m.BandCount(), static_cast<int>(c.wantBands)) << c.name;
        EXPECT_EQ(m.highlight.Multipliers.at(0), c.wantWidth) << c.name;
        EXPECT_EQ(m.filter.Percent, c.wantPercent) << c.name;
        EXPECT_EQ(m.filter.Harmonic, c.wantHarmonic) << c.name;
        EXPECT_EQ(m.filter.AppSep, c.wantAppSep) << c.name;
    }
    AspHighModel m = LoadAspHigh(ProgramSettings);
    // The setters return the value they kept, after holding it in range: thickness 1 to 10,
    // percent 5 to 100. A percent of 42.5 gives 42, not the 43 that rounding halves up would give.
    EXPECT_EQ(SetThickness(m, 0.4), 1);
    EXPECT_EQ(SetThickness(m, 12), 10);
    EXPECT_EQ(SetFilterPercent(m, 2), 5);
    EXPECT_EQ(SetFilterPercent(m, 101), 100);
    EXPECT_EQ(SetFilterPercent(m, 42.5), 42);
}

TEST_F(AspHighTest, ApplyRedrawsOnlyTheVisibleWindows)
{
    AspHighModel m = LoadAspHigh(ProgramSettings);
    chart.visible = false;
    animate.visible = false;
    // With auto apply off, choosing a filter changes only the model. The settings and the windows
    // wait for ApplyAspHigh.
    m.filter.AutoApply = false;
    ChooseFilterType(m, afHarmonic, ProgramSettings, CurrentAspHighWindows());
    EXPECT_EQ(ProgramSettings.FilterAlgorithm, afNone); // no auto apply
    EXPECT_TRUE(main.redraws.empty());
    ApplyAspHigh(m, ProgramSettings, CurrentAspHighWindows());
    // A single entry means one redraw, and its value shows that the new filter was already in the
    // settings by then.
    EXPECT_EQ(main.redraws, std::vector<int>{afHarmonic});
    EXPECT_EQ(preview.redraws, std::vector<int>{afHarmonic});
    EXPECT_TRUE(chart.redraws.empty());
    EXPECT_TRUE(animate.redraws.empty());
    EXPECT_TRUE(AnyChartWindowVisible(CurrentAspHighWindows()));
    main.visible = preview.visible = false;
    EXPECT_FALSE(AnyChartWindowVisible(CurrentAspHighWindows()));

    // Nothing is applied while the dialog loads.
    m.loading = true;
    m.filter.Algorithm = afPattern;
    ApplyAspHigh(m, ProgramSettings, CurrentAspHighWindows());
    EXPECT_EQ(ProgramSettings.FilterAlgorithm, afHarmonic);
}

TEST_F(AspHighTest, OkWithAutoResetLeavesFilteringOff)
{
    ProgramSettings.FilterAlgorithm = afAbsoluteOrb;
    AspHighModel m = LoadAspHigh(ProgramSettings);
    ChooseHighlightType(m, haPartile);
    // Auto apply writes the filter and redraws at once. Confirming then turns the filter off and
    // redraws once more, so exactly two redraws are recorded, while the highlight type stays as
    // chosen.
    ChooseFilterType(m, afHarmonic, ProgramSettings, CurrentAspHighWindows());
    EXPECT_EQ(ProgramSettings.FilterAlgorithm, afHarmonic); // auto apply is on
    ConfirmAspHigh(m, ProgramSettings, CurrentAspHighWindows());
    EXPECT_EQ(ProgramSettings.FilterAlgorithm, afNone);
    EXPECT_EQ(ProgramSettings.HighlightAlgorithm, haPartile);
    EXPECT_EQ(main.redraws, (std::vector<int>{afHarmonic, afNone}));

    // Without auto reset the chosen filter stays.
    m.filter.AutoReset = false;
    // The model's own auto reset flag decides here, and confirming also stores it in the settings.
    ChooseFilterType(m, afPattern, ProgramSettings, CurrentAspHighWindows());
    ConfirmAspHigh(m, ProgramSettings, CurrentAspHighWindows());
    EXPECT_EQ(ProgramSettings.FilterAlgorithm, afPattern);
    EXPECT_FALSE(ProgramSettings.FilterAutoReset);
}

TEST_F(AspHighTest, CancelCopiesNothingAndOnlyResetsTheFilter)
{
    ProgramSettings.FilterAlgorithm = afHarmonic;
    ProgramSettings.HighlightAlgorithm = haLinear;
    {
        AspHighDialog& d = ShowAspHigh(nullptr);
        // Unchecked first, so that the clicks below change only the dialog's model and a cancel
        // has something to throw away.
        d.chkAutoApply->setChecked(false);
        d.optType->button(haOrbTable)->click();
        d.btnAdd->click();
        d.optFilter->button(afPattern)->click();
        d.chkAutoReset->setChecked(false); // an unconfirmed edit: not kept
        // Cancel destroys the dialog, unlike OK. The reference must not be used after this, which
        // is why it lives in a block of its own.
        d.btnCancel->click();
    }
    EXPECT_EQ(LoadedAspHigh(), nullptr);
    EXPECT_EQ(ProgramSettings.HighlightAlgorithm, haLinear);
    EXPECT_TRUE(ProgramSettings.HighlightMaxOrb.empty());
    // The stored flag, still on, decides about the reset, not the box unchecked in the dialog. So
    // the filter goes to none with a single redraw.
    EXPECT_TRUE(ProgramSettings.FilterAutoReset);
    EXPECT_EQ(ProgramSettings.FilterAlgorithm, afNone);
    EXPECT_EQ(main.redraws, std::vector<int>{afNone});

    // With the program-wide auto reset off, closing changes nothing at all.
    ProgramSettings.FilterAutoReset = false;
    ProgramSettings.FilterAlgorithm = afHarmonic;
    ShowAspHigh(nullptr).close();
    EXPECT_EQ(ProgramSettings.FilterAlgorithm, afHarmonic);
    EXPECT_EQ(main.redraws.size(), 1u);
}

TEST_F(AspHighTest, DialogBandsTabsAndAspectList)
{
    TheAspectManager.SetAspectFile("first", 0, false);
    CurrentAspectSet.Count = 6;
    // Aspects count from 1, so six of them need seven elements and the first one stays unused.
    CurrentAspectSet.Aspects.resize(7);
    for (int a = 1; a <= 6; ++a)
        CurrentAspectSet.Aspects[static_cast<size_t>(a)].Name = "Aspect " + std::to_string(a);
    ProgramSettings.FilterAspect = 9; // not in the set: the first listed is taken
    chart.visible = false;

    AspHighDialog& d = ShowAspHigh(nullptr);
    EXPECT_EQ(d.objectName(), "frmAspHigh");
    EXPECT_EQ(d.tbsOptions->currentIndex(), 0);
    EXPECT_TRUE(d.btnApply->isEnabled());
    ASSERT_EQ(d.cmbAspect->count(), 3);
    EXPECT_EQ(d.cmbAspect->itemText(0), "Aspect 2");
    // The model keeps the aspect's number, not its row in the list: row 0 holds Aspect 2.
    EXPECT_EQ(d.Model().filter.Aspect, 2);
    EXPECT_EQ(d.cmbHarmonic->itemText(1), "2nd Harmonic");

    d.optType->button(haOrbTable)->click();
    EXPECT_TRUE(d.btnAdd->isEnabled());
    EXPECT_EQ(d.lstOrbs->currentRow(), 0);
    EXPECT_EQ(d.udMaxThickness->value(), 6);
    d.btnAdd->click();
    EXPECT_EQ(d.lstOrbs->count(), 4);
    EXPECT_EQ(d.lstOrbs->currentItem()->text(), "Orb < 4°00'     LineWidth = 1");
    d.udMaxThickness->setValue(3);
    EXPECT_EQ(d.lstOrbs->item(3)->text(), "Orb < 4°00'     LineWidth = 3");
    d.txtOrb->setText("4 30");
    // Setting the text from code moves no focus, so the handler is called by hand. The last band
    // has no next orb to stay below, and 4 degrees 30 minutes is accepted.
    d.txtOrb_LostFocus();
    EXPECT_EQ(d.lstOrbs->item(3)->text(), "Orb < 4°30'     LineWidth = 3");

    // Ctrl+Tab goes on from the last tab to the first.
    QTest::keyClick(&d, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(d.tbsOptions->currentIndex(), 1);
    EXPECT_FALSE(d.tabFrame[0]->isEnabled());
    EXPECT_TRUE(d.grab().toImage().save(
        QString::fromStdString(test::ArtifactPath("asp_high_filtering.png"))));
    QTest::keyClick(&d, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(d.tbsOptions->currentIndex(), 0);
    EXPECT_TRUE(d.grab().toImage().save(
        QString::fromStdString(test::ArtifactPath("asp_high_highlighting.png"))));
    // Leaves the second tab in front, so that the next show can prove the tab was remembered.
    QTest::keyClick(&d, Qt::Key_Tab, Qt::ControlModifier);

    // OK hides it with its tab; a new aspect set is listed at the next show.
    d.btnOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(ProgramSettings.HighlightMaxOrb.size(), 4u);
    EXPECT_EQ(ProgramSettings.HighlightMultipliers.back(), 3);
    // Another file name together with a smaller count makes this a new aspect set. The list goes
    // from three entries to two.
    TheAspectManager.SetAspectFile("second", 0, false);
    CurrentAspectSet.Count = 5;
    // The chart window has been hidden since the start of the test, so now none of the four is
    // visible and there is nothing to apply to.
    main.visible = animate.visible = preview.visible = false;
    AspHighDialog& again = ShowAspHigh(nullptr);
    EXPECT_EQ(&again, &d);
    EXPECT_EQ(again.tbsOptions->currentIndex(), 1);
    EXPECT_EQ(again.cmbAspect->count(), 2);
    EXPECT_FALSE(again.btnApply->isEnabled());
}

} // namespace
} // namespace zn
