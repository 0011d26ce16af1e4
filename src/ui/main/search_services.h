// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/search/criterion_evaluation.h"

namespace zn {

// The settings and services of a chart or electional search as the program
// gives them now: the solar limits, the void-of-course method and chart
// overrides of the settings, the aspect and point selection folders, the
// almutens, peregrine test and planetary hours of the installed dignity
// calculator, the void-of-course test, derived chart kinds and the chart
// lists' field texts. The windows that start a search take it once.
SearchContext MakeSearchContext();

} // namespace zn
