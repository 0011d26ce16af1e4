// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pages/model/page_object_classes.h"

namespace zn::test {

inline constexpr KindNameLengths kStandardNameLengths = kStandardKindNameLengths;

// A fresh program-wide catalogue of the 91 kinds with the standard names.
inline void MakeStandardCatalogue()
{
    PageObjectKinds = std::make_unique<PageObjectClasses>();
    PageObjectKinds->CreateTypes(kStandardNameLengths);
}

} // namespace zn::test
