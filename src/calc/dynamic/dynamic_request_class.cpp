// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_request_class.h"

#include "calc/dynamic/dynamic_settings.h"
#include "core/text/trim.h"

namespace zn {

// Gives read access to one of the three program-wide request blocks, chosen by request type, and
// to the report object of that type. Block is the gate for the getters: it is null without
// settings or for a type outside 0..2, and they then answer with zero or empty values. Nothing is
// kept between calls, so a change of the type or of the settings shows at the next getter call.
// DRC goes by the type alone and needs no settings.
const DynamicRequestBlock* DynamicRequestClass::Block() const
{
    if (!settings_ || type_ < drtReport || type_ > drtCalendar)
        return nullptr;
    return &settings_->Blocks[static_cast<std::size_t>(type_)];
}

DynamicReportClass* DynamicRequestClass::DRC() const
{
    switch (type_) {
    case drtReport:
        return DynamicReport.get();
    case drtEphemeris:
        return GraphicEphemerisReport.get();
    case drtCalendar:
        return CalendarReport.get();
    default:
        return nullptr;
    }
}

std::int16_t DynamicRequestClass::StartYear() const
{
    const auto* b = Block();
    return b ? b->StartDate.year : std::int16_t{0};
}
std::uint8_t DynamicRequestClass::StartMonth() const
{
    const auto* b = Block();
    return b ? b->StartDate.month : 0;
}
std::int16_t DynamicRequestClass::StartDay() const
{
    const auto* b = Block();
    return b ? std::int16_t{b->StartDate.day} : std::int16_t{0};
}
std::int16_t DynamicRequestClass::Period() const
{
    const auto* b = Block();
    return b ? b->Period : std::int16_t{0};
}
std::uint8_t DynamicRequestClass::OptDMY() const
{
    const auto* b = Block();
    return b ? b->PeriodCode : 0;
}
std::uint8_t DynamicRequestClass::DMY() const
{
    // The raw unit: unlike PeriodUnitOfCode, a unit beyond years comes back as it is.
    return OptDMY() & 15;
}
bool DynamicRequestClass::UseNatal() const
{
    // A nonzero high half counts as the flag: 18 is above 15, while 2 is not.
    return OptDMY() > 15;
}
float DynamicRequestClass::TimeZone() const
{
    const auto* b = Block();
    return b ? b->ZoneOffset : 0;
}
std::string DynamicRequestClass::TimeZoneMnemonic() const
{
    const auto* b = Block();
    return b ? TrimBlanks(b->ZoneAbbreviation) : std::string();
}
bool DynamicRequestClass::AutoDST() const
{
    const auto* b = Block();
    // Compares by size, so both 4 (report) and 5 (ephemeris run) count as following daylight
    // saving.
    return b && b->Mode >= kDynamicModeAutoDST;
}
float DynamicRequestClass::ModAng() const
{
    const auto* b = Block();
    // Still the packed number, such as 3045; RateCodeOfItemData and ModulusOfItemData split it.
    return b ? b->RateAndModulus : 0;
}
KVPlaceClass DynamicRequestClass::GetPlace() const
{
    KVPlaceClass place;
    if (const auto* b = Block())
        place.Initialize(b->Place, b->Country, b->Longitude, b->Latitude);
    return place;
}
std::string DynamicRequestClass::SettingsDesc() const
{
    const auto* b = Block();
    if (!b)
        return {};
    std::string text = b->Description;
    // Cut at the first NUL before trimming, so that blanks standing in front of the NUL are
    // removed too.
    if (const auto nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    return TrimBlanks(text);
}

} // namespace zn
