// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/value_text_settings.h"

#include <utility>

#include "core/text/trim.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Holds the process-wide marks, options and vocabulary names that the value texts read, each in a
// function-local static built on first use, so a call made during static initialisation still
// finds a constructed object. Setters replace a whole snapshot, and the getters return references
// to the live object, so a reference kept across a setter call shows the new values. The name
// functions look in the vocabulary table first and fall back to English.
ValueTextSettings& Current()
{
    static ValueTextSettings settings;
    return settings;
}

ValueTextOptions& Options()
{
    static ValueTextOptions options;
    return options;
}

ValueTextNames& Names()
{
    static ValueTextNames names;
    return names;
}

// These tables count from 0, while the vocabulary tables count from 1.
const std::array<const char*, 12> EnglishSignAbbreviations = {"Ar", "Ta", "Ge", "Cn", "Le", "Vi",
                                                              "Li", "Sc", "Sg", "Cp", "Aq", "Pi"};
const std::array<const char*, 12> EnglishSignNames = {
    "Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
    "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
const std::array<const char*, 12> EnglishMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The table's entry without its padding, or the English name when the entry
// is empty or the index is outside 1..12.
template <std::size_t N>
std::string NameFrom(const std::array<std::string, N>& table, int index,
                     const std::array<const char*, 12>& english, std::size_t englishLength = 0)
{
    // An index outside 1..12 gives an empty text, not an English name. The check also keeps both
    // table lookups in bounds.
    if (index < 1 || index > 12)
        return {};
    std::string name = TrimTrailingBlanks(table[static_cast<std::size_t>(index)]);
    if (!name.empty())
        return name;
    name = english[static_cast<std::size_t>(index - 1)];
    return englishLength != 0 ? name.substr(0, englishLength) : name;
}

} // namespace

const ValueTextSettings& CurrentValueTextSettings()
{
    return Current();
}

void SetValueTextSettings(ValueTextSettings settings)
{
    Current() = std::move(settings);
}

void ResetValueTextSettings()
{
    Current() = ValueTextSettings{};
}

const ValueTextOptions& CurrentValueTextOptions()
{
    return Options();
}

void SetValueTextOptions(ValueTextOptions options)
{
    Options() = std::move(options);
}

void SetValueTextNames(ValueTextNames names)
{
    Names() = std::move(names);
}

// The initialiser saves the current marks before the body replaces them.
ScopedValueTextSettings::ScopedValueTextSettings(ValueTextSettings settings) : previous_(Current())
{
    Current() = std::move(settings);
}

// Marks set by other means during the lifetime are discarded here too. Nested objects must end in
// reverse order of creation, or an outer set of marks is restored too early.
ScopedValueTextSettings::~ScopedValueTextSettings()
{
    Current() = std::move(previous_);
}

std::string SignAbbreviationText(int sign)
{
    return NameFrom(Names().signAbbreviations, sign, EnglishSignAbbreviations);
}

std::string SignNameText(int sign)
{
    return NameFrom(Names().signNames, sign, EnglishSignNames);
}

std::string MonthNameText(int month)
{
    return NameFrom(Names().monthLongNames, month, EnglishMonthNames);
}

std::string MonthAbbreviationText(int month)
{
    return NameFrom(Names().monthShortNames, month, EnglishMonthNames, 3);
}

// Only the marks are tied to the program-state reset here; the options and names are not.
ZN_PROGRAM_STATE_RESET(kResetCore + 16, ValueTextSettings, ResetValueTextSettings);

} // namespace zn
