// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "ui/views/dynamic_view_commands.h"

namespace zn::test {
namespace {

// The printed header's lines are cut where Qt's own split at CR LF cuts
// them: bare line feeds and carriage returns stay inside a line, and an
// empty text or a closing CR LF gives an empty line.
TEST(DynamicHeaderLinesTest, CutWhereQtSplitsAtCrLf)
{
    for (const std::string text :
         {"", "Transits", "Dynamic Chart (1):\r\nNatal\r\n15 Jun 1990", "closing\r\n", "\r\n\r\n",
          "bare\nfeed\rreturn", "\r\nleading", "Zürich\r\n52°N31'"}) {
        std::vector<std::string> expected;
        for (const QString& line : QString::fromStdString(text).split(QStringLiteral("\r\n")))
            expected.push_back(line.toStdString());
        EXPECT_EQ(DynamicHeaderLines(text), expected) << text;
    }
}

} // namespace
} // namespace zn::test
