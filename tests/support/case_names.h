// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace zn::test {

// A readable test-name fragment from a case label. Letters and digits are
// kept; any other character ends a word, and each word begins in upper case;
// a minus sign that starts a number is spelt out:
//   "31 Dec 1899" -> "31Dec1899", "minus five" -> "MinusFive",
//   "dd.mm.yy" -> "DdMmYy", "-5.5" -> "Minus55".
// A label with no letter or digit gives "Blank".
std::string CaseName(std::string_view label);

// Name generator for INSTANTIATE_TEST_SUITE_P over cases with a `name` member.
struct NameOfCase {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return CaseName(info.param.name);
    }
};

// Name generator for plain values (numbers, texts): the value as a label.
struct NameOfValue {
    template <class Value> std::string operator()(const ::testing::TestParamInfo<Value>& info) const
    {
        return CaseName(::testing::PrintToString(info.param));
    }
};

} // namespace zn::test
