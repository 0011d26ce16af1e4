// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The rules of the one-line text input dialog, without its window. The
// dialog starts from a proposed text with the cancel flag clear; OK takes the
// text box's content, while Cancel, Escape and closing the window by its frame
// all cancel and leave the caller's text as it was.
struct UserInputSimpleModel {
    std::string prompt;
    std::string text;
    bool cancelled = false;

    void Begin(const std::string& promptText, const std::string& proposed)
    {
        prompt = promptText;
        text = proposed;
        cancelled = false;
    }
    void Ok(const std::string& boxText) { text = boxText; }
    void Cancel() { cancelled = true; }

    // Hands the text to the caller unless cancelled; true when not cancelled.
    bool Finish(std::string& callerText) const
    {
        if (cancelled)
            return false;
        callerText = text;
        return true;
    }
};

} // namespace zn
