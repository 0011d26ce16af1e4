// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/message_service.h"
#include "platform/seam.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace zn {

namespace {
// Routes message boxes to the one installed sink and works out answers where no user can press a
// button. Both sinks here fall back on DefaultResultOf; the recording one first asks StyleOffers
// whether its next scripted reply fits the box. ScopedRecordingMessages swaps a recorder in and
// puts the earlier sink back when it is destroyed.
Seam<MessageSink, ConsoleMessageSink> g_installedSink;
} // namespace

void InstallMessageSink(std::shared_ptr<MessageSink> sink)
{
    g_installedSink.Install(std::move(sink));
}

MessageSink& CurrentMessageSink()
{
    return g_installedSink.Current();
}

int DefaultResultOf(int style)
{
    // Rows are the button sets 0 to 5, columns the first to third button. Shorter sets repeat
    // their last button, so YesNo with DefaultButton3 (4 + 512) reads row 4, column 2 and gives
    // No.
    static const int buttons[6][3] = {
        {msg::OK, msg::OK, msg::OK},           {msg::OK, msg::Cancel, msg::Cancel},
        {msg::Abort, msg::Retry, msg::Ignore}, {msg::Yes, msg::No, msg::Cancel},
        {msg::Yes, msg::No, msg::No},          {msg::Retry, msg::Cancel, msg::Cancel},
    };
    int set = msg::ButtonsOf(style);
    if (set > 5)
        set = 0;
    int which = (style & msg::DefaultButton3) ? 2 : (style & msg::DefaultButton2) ? 1 : 0;
    return buttons[set][which];
}

MessageReply ConsoleMessageSink::Show(const MessageRequest& request)
{
    std::cerr << "[" << request.title << "] " << request.text << std::endl;
    return {DefaultResultOf(request.style), request.checkBoxInitial};
}

bool StyleOffers(int style, int result)
{
    static const std::vector<int> buttons[6] = {
        {msg::OK},
        {msg::OK, msg::Cancel},
        {msg::Abort, msg::Retry, msg::Ignore},
        {msg::Yes, msg::No, msg::Cancel},
        {msg::Yes, msg::No},
        {msg::Retry, msg::Cancel},
    };
    int set = msg::ButtonsOf(style);
    // The mask in ButtonsOf lets 6 and 7 through; they count as OK-only, and DefaultResultOf must
    // treat them alike.
    const std::vector<int>& offered = buttons[set > 5 ? 0 : set];
    return std::find(offered.begin(), offered.end(), result) != offered.end();
}

MessageReply RecordingMessageSink::Show(const MessageRequest& request)
{
    shown.push_back(request);
    // A scripted answer goes to the first box that offers that button, as a
    // user can only press a button the box has; boxes in between get their
    // default answer.
    if (!script.empty() && StyleOffers(request.style, script.front().result)) {
        MessageReply reply = script.front();
        script.pop_front();
        return reply;
    }
    return {DefaultResultOf(request.style), request.checkBoxInitial};
}

// The current sink is fetched before the recorder is installed in the body; the other way round,
// the destructor would reinstall the recorder.
ScopedRecordingMessages::ScopedRecordingMessages()
    : sink_(std::make_shared<RecordingMessageSink>()), previous_(g_installedSink.Shared())
{
    InstallMessageSink(sink_);
}

ScopedRecordingMessages::~ScopedRecordingMessages()
{
    InstallMessageSink(previous_);
}

} // namespace zn
