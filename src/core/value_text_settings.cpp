/*
 * Keeps one program-wide snapshot of the value-text vocabulary in a function-local static, built
 * at first use, which the setters replace as a whole.
 */
#include "core/value_text_settings.h"

#include <utility>

namespace zn {

namespace {

ValueTextSettings& Current()
{
    static ValueTextSettings settings;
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
    Current() = ValueTextSettings{};
}

ScopedValueTextSettings::ScopedValueTextSettings(ValueTextSettings settings) : previous_(Current())
{
    Current() = std::move(settings);
}

ScopedValueTextSettings::~ScopedValueTextSettings()
{
    // Nested scopes must end in reverse order, or an outdated copy comes back.
    Current() = std::move(previous_);
}

} // namespace zn
