// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/int_print_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "../ui_pictures.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "reports/interpretations/interp_file.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Finds a check box by its exact caption, the mnemonic ampersand included, and gives null when
// none matches.
QCheckBox* Box(QDialog& d, const char* caption)
{
    for (QCheckBox* box : d.findChildren<QCheckBox*>())
        if (box->text() == caption)
            return box;
    return nullptr;
}

TEST(IntPrintDialog, OpensFromTheStoredCategoriesWithTheGendersOfASynastry)
{
    test::ResetProgramState();
    // A bit for each category: 5 is 1 + 4, so the first and third, Introduction and House Cusps,
    // open checked.
    ProgramSettings.TextCats = 5;
    ChartSlot(1).Chart.Details.Name = "Ann Lee";
    ChartSlot(1).Chart.EventType = EventTypeFemale;
    ChartSlot(2).Chart.Details.Name = "Bob Ray";
    IntPrintDialog dialog(nullptr, true, 1, 2);
    ASSERT_NE(Box(dialog, "&Introduction"), nullptr);
    EXPECT_TRUE(Box(dialog, "&Introduction")->isChecked());
    EXPECT_TRUE(Box(dialog, "&House Cusps")->isChecked());
    // Chart Points is not among the stored bits, and Rulerships stays disabled until it is ticked.
    EXPECT_FALSE(Box(dialog, "Rulerships && &Dispositor")->isEnabled());
    Box(dialog, "Chart &Points")->setChecked(true);
    EXPECT_TRUE(Box(dialog, "Rulerships && &Dispositor")->isEnabled());
    EXPECT_TRUE(Box(dialog, "&Rays")->isEnabled());
    QStringList frames;
    // The gender frames are titled with first names only, so "Ann Lee" gives "Ann".
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
        frames << g->title();
    EXPECT_TRUE(frames.contains("Ann"));
    EXPECT_TRUE(frames.contains("Bob"));
    // The title of the parent frame picks out the second person's button, since the caption
    // "Female" alone does not say whose it is.
    for (QRadioButton* r : dialog.findChildren<QRadioButton*>())
        if (r->parentWidget()->property("title").toString() == "Bob" && r->text() == "Female")
            r->click();
    // Index 1 is the second chart, counted from zero, and 1 means female. The choice reaches the
    // texts only; the chart keeps its own event type.
    EXPECT_EQ(InterpFiles.InterpChartSexes[1], 1);
    EXPECT_NE(ChartSlot(2).Chart.EventType, EventTypeFemale);
    dialog.adjustSize();
    dialog.grab().toImage().save(QString::fromStdString(test::ArtifactPath("int_print.png")));
    test::ResetProgramState();
}

} // namespace
} // namespace zn
