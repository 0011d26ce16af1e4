// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/chart_record.h"

namespace zn {

// Whether a record read from a chart file of the kind still describes the
// birth data `expected`: name, calendar style, date, clock time, place,
// country, latitude, longitude, zone offset and abbreviation, each as a file
// of that kind holds it. Texts count with their fixed-field blank padding (a
// bare "Anna" equals "Anna" padded to 50); a kind-1 file keeps 30 characters
// of the name, whole seconds of the coordinates and no calendar style, so
// `expected` is taken through that record first.
bool StoredDetailsMatch(int kind, const ChartDetails& stored, const ChartDetails& expected);

} // namespace zn
