// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/settings/calc_settings.h"

namespace zn {

// Ashtkoot: the Vedic marriage compatibility of a male and a female partner
// from the sidereal positions of their Moons, in eight kootas scored from
// fixed tables, at most 36 points. Tables are 1-based (element 0 unused) and
// indexed by the male partner's class (row), then the female's (column).

// Koota rows 1..8: name, meaning, maximum points, points scored (written by
// ScoreAshtkoot).
extern std::array<std::array<std::string, 4>, 9> KootaTable;
extern std::array<std::string, 5> VarnaNames;
extern std::array<std::string, 5> VasyaNames;
extern std::array<std::string, 4> GanaNames;
extern std::array<std::string, 15> YoniNames;
extern std::array<std::string, 4> NadiNames;
extern std::array<std::string, 8> SignLordNames;
// Rows 1..14 (13 and 14 the second halves of Sagittarius and Capricorn):
// start longitude, varna, vasya, lord.
extern std::array<std::array<std::int16_t, 4>, 15> SignKootaTable;
// Nakshatras 1..27: tara group, yoni animal, gana, nadi.
extern std::array<std::array<std::int16_t, 4>, 28> NakshatraKootaTable;
extern std::array<std::array<std::int16_t, 5>, 5> VarnaPoints;
extern std::array<std::array<double, 5>, 5> VasyaPoints;
extern std::array<std::array<double, 10>, 10> TaraPoints;
extern std::array<std::array<std::int16_t, 15>, 15> YoniPoints;
extern std::array<std::array<double, 8>, 8> GrahaMaitriPoints;
extern std::array<std::array<std::int16_t, 4>, 4> GanaPoints;
extern std::array<std::array<std::int16_t, 13>, 13> RasiPoints;
extern std::array<std::array<std::int16_t, 4>, 4> NadiPoints;

// One partner of the pair: what SetAshtkootPartner enters (Moon degree in
// its sign as "0.00", Moon sign number, birth year, chart id, chart name)
// and the class names the scoring writes.
struct AshtkootPartner {
    std::string MoonDegree, MoonSign, BirthYear, ChartId;
    std::string Varna, Vasya, Nakshatra, Yoni, Lord, Gana, Sign, Nadi;
    std::string ChartName;
};
struct AshtkootRecordType {
    AshtkootPartner Male;
    AshtkootPartner Female;
};
extern AshtkootRecordType AshtkootRecord;

// Degrees subtracted from the Moon's longitude when a partner is entered
// without the flag (callers here always pass the flag).
extern double AshtkootLongitudeOffset;

void InitAshtkootTables();
// Empties the five entered fields of both partners.
void ResetAshtkootPartners();

// Enters the chart in the slot as the partner of its sex: the given text when
// it reads "Male" or "Female" in any case, else the chart's event type name.
// A chart of neither sex, or slot 0, is not entered.
void SetAshtkootPartner(int slot, bool flag, const std::string& sex);

// The partner as the compatibility report enters it, by sex "MALE" or
// "FEMALE" (any case; otherwise the chart's event type decides, and a chart
// of neither sex is not entered): its Moon is the first Moon of the chart's
// displayed point list (the list built when the chart has none yet), in
// whole degrees and minutes, the minutes made hundredths of a degree
// (12 30' is 12.50); a tropical chart's Moon is made sidereal by the zodiac
// offset of options.sidAyanamsa at the chart's moment, carried into the
// sign before or after (0 10' Aries at -24.1 is 6.07 Pisces). A chart
// without its Moon is entered with sign "0", which the scoring cannot
// compute. Slot 0 does nothing.
void SetAshtkootPartner(int slot, const std::string& sex, const CalcSettings& options);

// The gender a chart's event type gives: "MALE", "FEMALE", or "".
std::string ChartGenderWord(int slot);

// Where SettleAshtkootGenders asks the user which partner is which: the
// partner gender dialog, installed by the user interface; a recording
// stand-in in tests. Without one every question counts as cancelled. True
// with both genders ("Male", "Female") chosen; false when cancelled.
class PartnerGenderAsker {
  public:
    virtual ~PartnerGenderAsker() = default;
    virtual bool Ask(int slot1, int slot2, std::string& gender1, std::string& gender2) = 0;
};
void InstallPartnerGenderAsker(std::shared_ptr<PartnerGenderAsker> asker);

// Enters the two charts as the partners. Each chart keeps its own gender;
// one chart without a gender becomes the opposite of the other; when both
// have the same gender, or neither has one, the user is asked. True when the
// partners were entered; false (both partners empty) when the user
// cancelled. Only the caller runs the report, once.
bool SettleAshtkootGenders(int slot1, int slot2);

// The eight scores from the partners in AshtkootRecord, written into
// KootaTable and the class names into the record; the total (at most 36).
// Nothing (the scores column emptied) when a partner is missing or its Moon
// cannot be read: the report then says it cannot compute, never 0.
std::optional<double> ScoreAshtkoot();
// The report's text in that case.
constexpr const char* kAshtkootCannotCompute = "cannot compute";

void ResetAshtkoot();

} // namespace zn
