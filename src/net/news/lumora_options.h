// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/records/date_time_record.h"

namespace zn {

// The news and links service's options and its newest item, kept for the
// whole run. The options live in kvznuser.ini, the downloaded list of links in
// kvznlink.ini, both in the user's Settings folder. Fetching and showing the
// links are the service's own commands; start-up only reads what is there.

extern bool LumoraAutoCheck;
extern std::int16_t LumoraAutoCheckInterval; // days between automatic checks
extern bool LumoraAutoCheckShowOnUpdate;
extern bool LumoraCheckDone;
extern std::string LumoraLatestTitle;
extern DateRecord LumoraLatestDate; // year 0: no item is known
extern double LumoraLatestAge;      // days from the newest item's date to today

// Reads the three options (a fresh file, marked by the interval 10000, is
// set up so that the first automatic check downloads the links), then the
// newest item.
void LoadLumoraOptions();
// Writes the three options back.
void SaveLumoraOptions();
// The newest item's title, date and age from the links file; no item when
// the file holds no categories.
void ReadLatestLumoraItem();
// The Julian day of a date written as the number yyyymmdd.
double LumoraDayNumber(std::int32_t yyyymmdd);

// Back to the start (tests).
void ResetLumoraOptions();

} // namespace zn
