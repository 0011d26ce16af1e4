// SPDX-License-Identifier: AGPL-3.0-or-later
// Task files: loaded (a damaged one changes nothing), saved and loaded again
// with the same steps.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/tasks/task_list.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratchFile("fuzz.tsk", fuzz::Bytes(data, size));
    TaskList list;
    std::string error;
    if (!LoadTaskFile(path, list, error))
        return 0;
    if (!SaveTaskFile(path, list, error))
        return 0;
    TaskList back;
    if (!LoadTaskFile(path, back, error) || back.steps != list.steps)
        std::abort();
    return 0;
}
