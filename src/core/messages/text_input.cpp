// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/messages/text_input.h"
#include "platform/seam.h"

namespace zn {

namespace {

class CancellingTextInput : public TextInput {
  public:
    bool Ask(const TextInputRequest&, std::string&) override { return false; }
};

Seam<TextInput, CancellingTextInput> g_installed;

} // namespace

void InstallTextInput(std::shared_ptr<TextInput> input)
{
    g_installed.Install(std::move(input));
}

TextInput& CurrentTextInput()
{
    return g_installed.Current();
}

bool AskUserText(const std::string& title, const std::string& prompt, std::string& text,
                 std::int16_t purpose)
{
    std::string answer = text;
    // The input writes to a copy, so an implementation that changes the text and then reports a
    // cancel cannot alter the caller's string.
    if (!CurrentTextInput().Ask({title, prompt, text, purpose}, answer))
        return false;
    text = answer;
    return true;
}

bool RecordingTextInput::Ask(const TextInputRequest& request, std::string& text)
{
    // Recorded before the script is looked at, so questions that find it empty are listed too.
    asked.push_back(request);
    if (script.empty())
        return false;
    const Reply reply = script.front();
    script.pop_front();
    if (reply.confirmed)
        text = reply.text;
    return reply.confirmed;
}

// previous_ takes the installed input before the body replaces it. Nested scopes must therefore
// end in reverse order, or an outer recorder is put back after its own scope has ended.
ScopedRecordingTextInput::ScopedRecordingTextInput()
    : input_(std::make_shared<RecordingTextInput>()), previous_(g_installed.Shared())
{
    InstallTextInput(input_);
}

ScopedRecordingTextInput::~ScopedRecordingTextInput()
{
    InstallTextInput(previous_);
}

} // namespace zn
