// SPDX-License-Identifier: AGPL-3.0-or-later
// A typed date and a typed clock time, the first line and the rest.
#include <cstdint>
#include <string>

#include "core/time/date_input.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

// Parses the text before the first newline as a date and any text after it as a clock time; the
// results are dropped, so only a crash fails a run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    const std::string_view text = fuzz::Bytes(data, size);
    const size_t newline = text.find('\n');
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ResetDateEntryState();
    ParseDate(text.substr(0, newline), day, month, year, error, style, true, 0, 2000);
    // npos + 1 wraps to 0, so without this test a lone date would be parsed again as a time.
    if (newline != std::string_view::npos) {
        int hour = 0, minute = 0, second = 0;
        ParseClockTime(text.substr(newline + 1), hour, minute, second, error, true);
    }
    return 0;
}
