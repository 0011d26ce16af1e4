// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/search_state.h"

#include "platform/program_state.h"

namespace zn {

AspectSet SearchAspectSet = [] {
    AspectSet set;
    MakeStandardAspectSet(set);
    return set;
}();
PointSelection SearchPointSelection;

void ResetSearchState()
{
    // Assigning an empty set first drops whatever a search loaded, so the standard set is built
    // from the same start as in the initialiser above.
    SearchAspectSet = AspectSet{};
    MakeStandardAspectSet(SearchAspectSet);
    SearchPointSelection = PointSelection{};
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 41, SearchState, ResetSearchState);

} // namespace zn
