#include "core/value_text_settings.h"

#include "platform/clock.h"

#include <utility>

namespace zn {

namespace {

ValueTextSettings MakeDefaults()
{
    ValueTextSettings settings;
    settings.defCentury = CurrentClock().Now().year - 92;
    return settings;
}

ValueTextSettings& Current()
{
    static ValueTextSettings settings = MakeDefaults();
    return settings;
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
    Current() = MakeDefaults();
}

ScopedValueTextSettings::ScopedValueTextSettings(ValueTextSettings settings) : previous_(Current())
{
    Current() = std::move(settings);
}

ScopedValueTextSettings::~ScopedValueTextSettings()
{
    Current() = std::move(previous_);
}

} // namespace zn
