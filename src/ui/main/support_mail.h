// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The texts of the Help menu's two e-mails, without a window.

// The settings file as the support mail quotes it: the value of every key
// that names a password, a pass phrase, a secret, a token or a credential
// shows as "(hidden)".
std::string HiddenSecretsText(const std::string& settingsText);

// "Dear Zenthra Technical Support," ... then the blocks "=DIR", "=SYS",
// "=INI" and "=OTH", each a heading (its tag and 36 "=") and its text.
std::string SupportMailText(const std::string& folders, const std::string& system,
                            const std::string& settings, const std::string& install);
std::string SuggestionMailText();

} // namespace zn
