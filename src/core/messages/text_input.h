// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zn {

// One line of text asked of the user: a title, a prompt and a proposed text.
struct TextInputRequest {
    std::string title;
    std::string prompt;
    std::string proposed;
    // What the text is, for the dialog that reads it and offers its recent
    // values: 0 a plain text, 1 a search text (the stored search strings),
    // 3 the user progression rate, 4 the user direction rate, 5 the user
    // direction arc, 7 the user longitudinal base, 8 the midpoint orb.
    std::int16_t purpose = 0;
};

// Where lower layers ask for one line of text. The user interface installs
// a modal dialog at start-up; tests install a RecordingTextInput. Without one
// every question is answered as cancelled.
class TextInput {
  public:
    virtual ~TextInput() = default;
    // True with the entered text when confirmed; false when cancelled.
    virtual bool Ask(const TextInputRequest& request, std::string& text) = 0;
};

void InstallTextInput(std::shared_ptr<TextInput> input);
TextInput& CurrentTextInput();

// Asks through the installed input. text holds the proposed text and, when
// the user confirms, receives the entered one; a cancel leaves it unchanged.
// The caller trims and checks what comes back.
bool AskUserText(const std::string& title, const std::string& prompt, std::string& text,
                 std::int16_t purpose = 0);

// Records every question; answers from a script, then as cancelled.
class RecordingTextInput : public TextInput {
  public:
    struct Reply {
        bool confirmed;
        std::string text;
    };
    bool Ask(const TextInputRequest& request, std::string& text) override;
    void Confirm(const std::string& text) { script.push_back({true, text}); }
    void Cancel() { script.push_back({false, {}}); }

    std::vector<TextInputRequest> asked;
    std::deque<Reply> script;
};

// Installs a RecordingTextInput for the lifetime of the object (tests).
class ScopedRecordingTextInput {
  public:
    ScopedRecordingTextInput();
    ~ScopedRecordingTextInput();
    RecordingTextInput* operator->() { return input_.get(); }

  private:
    std::shared_ptr<RecordingTextInput> input_;
    std::shared_ptr<TextInput> previous_;
};

} // namespace zn
