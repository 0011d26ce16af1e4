// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/text_input_rules.h"

#include "ui/common/user_input_model.h"

namespace zn {

// Decides the caption, the purpose and the source of the answer for a one-line question.
std::string TextInputCaption(const TextInputRequest& request)
{
    return request.title.empty() ? "User Input" : request.title;
}

std::int16_t TextInputDialogPurpose(std::int16_t requested)
{
    // An unlisted purpose becomes plain text, which also sends TextInputAnswer to UserInputResult.
    switch (requested) {
    case kInputSearch:
    case kInputProgRate:
    case kInputDirRate:
    case kInputDirArc:
    case kInputLongBase:
    case kInputMidpointOrb:
        return requested;
    default:
        return kInputText;
    }
}

std::string TextInputAnswer(std::int16_t purpose, const std::string& dialogText)
{
    // Plain and search texts come from the shared UserInputResult, so this must be called after
    // the dialog has run and before another changes it.
    return purpose == kInputText || purpose == kInputSearch ? UserInputResult : dialogText;
}

} // namespace zn
