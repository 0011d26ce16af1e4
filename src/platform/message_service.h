// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zn {

// Message box styles and results, with the numbers the program's code and
// stored tasks use.
namespace msg {
constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
              RetryCancel = 5;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int DefaultButton2 = 256, DefaultButton3 = 512;
constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
inline int ButtonsOf(int style)
{
    return style & 7;
}
inline int IconOf(int style)
{
    return style & 0x70;
}
} // namespace msg

struct MessageRequest {
    std::string text;
    std::string title;
    int style = msg::OKOnly;
    std::string checkBoxText; // empty: no check box
    bool checkBoxInitial = false;
    std::vector<std::string> captions; // own button captions; empty: standard ones
};

struct MessageReply {
    int result = msg::OK;
    bool checked = false;
};

// Where the program's message boxes and beeps go. The user interface installs
// a window-based sink at start-up; programs without a window use the console
// sink; tests install a RecordingMessageSink.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual MessageReply Show(const MessageRequest& request) = 0;
    virtual void Beep() = 0;
};

void InstallMessageSink(std::shared_ptr<MessageSink> sink);
MessageSink& CurrentMessageSink();

// Writes the message to standard error and answers with the default button.
class ConsoleMessageSink : public MessageSink {
  public:
    MessageReply Show(const MessageRequest& request) override;
    void Beep() override {}
};

// Records every request; answers from a script of replies, then with the
// style's default button. A scripted reply waits for the first box that
// offers its button (a "No" is never given to an OK-only notice).
class RecordingMessageSink : public MessageSink {
  public:
    MessageReply Show(const MessageRequest& request) override;
    void Beep() override { ++beeps; }

    void Answer(int result, bool checked = false) { script.push_back({result, checked}); }
    const MessageRequest& Last() const { return shown.back(); }
    void Clear()
    {
        shown.clear();
        script.clear();
        beeps = 0;
    }

    std::vector<MessageRequest> shown;
    std::deque<MessageReply> script;
    int beeps = 0;
};

// The default answer of a style: the button its default-button bits choose.
int DefaultResultOf(int style);
// Whether a box of this style has the button that gives this result.
bool StyleOffers(int style, int result);

// Installs a RecordingMessageSink for the lifetime of the object (tests).
class ScopedRecordingMessages {
  public:
    ScopedRecordingMessages();
    ~ScopedRecordingMessages();
    RecordingMessageSink& operator*() { return *sink_; }
    RecordingMessageSink* operator->() { return sink_.get(); }

  private:
    std::shared_ptr<RecordingMessageSink> sink_;
    std::shared_ptr<MessageSink> previous_;
};

} // namespace zn
