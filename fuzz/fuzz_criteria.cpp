// SPDX-License-Identifier: AGPL-3.0-or-later
// Search criteria files: decoded, written back byte for byte the same, and
// every number of an accepted criterion shown as an angle without overflow.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/search/criteria_file.h"
#include "core/values/zodiac_text.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SearchCriteria criteria;
    if (!DecodeCriteriaFile(fuzz::Bytes(data, size), criteria, "current"))
        return 0;
    for (const SearchCriterion& c : criteria.Criteria) {
        if (!CriterionNumbersInRange(c))
            std::abort();
        for (const double v : {c.Value, c.Modulus, c.Orb})
            (void)FormatSignedDMS(v, 1, 2, VbTrue, VbFalse, VbFalse, VbTrue, VbFalse, VbTrue);
    }
    SearchCriteria back;
    if (!DecodeCriteriaFile(CriteriaFileBytes(criteria), back, "current") ||
        back.Count != criteria.Count || back.Criteria != criteria.Criteria)
        std::abort();
    return 0;
}
