// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/text_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zn {
namespace {

TEST(TextCompare, CaseAndAccentsCountLast)
{
    EXPECT_EQ(CompareTextNoCase("aries", "ARIES"), 0);
    EXPECT_LT(CompareTextNoCase("a", "B"), 0);
    EXPECT_GT(CompareTextNoCase("b", "A"), 0);
    EXPECT_LT(CompareTextNoCase("Ängelholm", "Berlin"), 0);
    // Accents only break ties: "resume" comes before "résumé" because the letters agree, but
    // "résumé" comes before "resumes" because the extra s is decided first.
    EXPECT_LT(CompareTextNoCase("resume", "résumé"), 0);
    EXPECT_LT(CompareTextNoCase("résumé", "resumes"), 0);
    EXPECT_EQ(CompareTextNoCase("ÉTÉ", "été"), 0);
    EXPECT_LT(CompareTextNoCase("ab", "abc"), 0);
    EXPECT_EQ(CompareTextNoCase("", ""), 0);
}

} // namespace
} // namespace zn
