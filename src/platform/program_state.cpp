// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/program_state.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace zn {

namespace {

struct Registered {
    int order;
    std::string name;
    void (*reset)();
};

// Made on first use: the registrations run during static initialisation, in
// no fixed order between files.
std::vector<Registered>& Registry()
{
    static std::vector<Registered> registry;
    return registry;
}

} // namespace

bool RegisterProgramStateReset(int order, const char* name, void (*reset)())
{
    Registry().push_back({order, name, reset});
    return true;
}

void ResetProgramState()
{
    std::vector<Registered>& registry = Registry();
    std::stable_sort(registry.begin(), registry.end(),
                     [](const Registered& a, const Registered& b) {
                         return std::tie(a.order, a.name) < std::tie(b.order, b.name);
                     });
    for (const Registered& entry : registry)
        entry.reset();
}

} // namespace zn
