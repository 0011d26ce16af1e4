// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/partner_gender_model.h"

#include "calc/aspects/ashtkoot.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/text/entry_text.h"

namespace zn {

namespace {

// Keeps two charts' names and genders and decides when the pair can be accepted. Loading turns
// event type words into genders by exact match, clicks replace them, and Ok makes sure the two end
// up different.
std::string GenderOfWord(const std::string& word)
{
    if (word == "MALE")
        return "Male";
    if (word == "FEMALE")
        return "Female";
    return {};
}

} // namespace

void PartnerGenderModel::Load(const std::string& name1, const std::string& genderWord1,
                              const std::string& name2, const std::string& genderWord2)
{
    Chart1Name = name1;
    Chart2Name = name2;
    Chart1Gender = GenderOfWord(genderWord1);
    Chart2Gender = GenderOfWord(genderWord2);
}

// Any chart number other than 1 sets the second chart.
void PartnerGenderModel::Choose(int chart, const std::string& gender)
{
    (chart == 1 ? Chart1Gender : Chart2Gender) = gender;
}

bool PartnerGenderModel::Ok()
{
    if (Chart1Gender.empty() || Chart2Gender.empty())
        return false;
    // The first chart's choice wins: Male and Male becomes Male and Female. Callers must read the
    // genders after Ok, not before.
    if (Chart1Gender == Chart2Gender)
        Chart2Gender = Chart1Gender == "Male" ? "Female" : "Male";
    return true;
}

// The names stay, and Ok fails until both genders are chosen again.
void PartnerGenderModel::Cancel()
{
    Chart1Gender.clear();
    Chart2Gender.clear();
}

void PartnerGenderModel::LoadSlots(int slot1, int slot2)
{
    auto name = [](int slot) { return TrimBlanks(ChartSlot(slot).Chart.Details.Name); };
    Load(name(slot1), ChartGenderWord(slot1), name(slot2), ChartGenderWord(slot2));
}

} // namespace zn
