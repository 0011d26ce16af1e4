// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>

#include <memory>

#include "core/files/folder_paths.h"
#include "pages/wheel/display_options.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/main/main_window.h"

namespace zn {
namespace {

// Builds a main window over reset display options and checks that two view items mirror those
// options in tick and text, first after a refresh and then after each trigger, which flips the
// option behind it.
TEST(DisplaySwitchItems, ViewMenuShowsAndFlipsTheSwitches)
{
    test::ResetProgramState();
    test::TempHome home;
    TheDisplayOptions().SetParam(3, true);
    auto main = std::make_unique<MainMenu>();
    // The option was set directly, not through its menu item, so the items are refreshed before
    // they are read.
    main->UpdateDisplaySwitchItems();
    QAction* lines = main->MenuItem("AspLines");
    QAction* nodal = main->MenuItem("mnuNodalOpposition");
    ASSERT_TRUE(lines && nodal);
    EXPECT_TRUE(lines->isChecked());
    EXPECT_EQ(lines->text(), "&Aspect Lines On");
    EXPECT_EQ(nodal->text(), "&Nodal Opposition Off");
    nodal->trigger();
    EXPECT_TRUE(TheDisplayOptions().NodalOpposition());
    EXPECT_TRUE(nodal->isChecked());
    EXPECT_EQ(nodal->text(), "&Nodal Opposition On");
    lines->trigger();
    EXPECT_FALSE(TheDisplayOptions().AspectLines());
    EXPECT_EQ(lines->text(), "&Aspect Lines Off");
    main.reset();
    test::ResetProgramState();
}

} // namespace
} // namespace zn
