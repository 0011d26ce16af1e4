// SPDX-License-Identifier: AGPL-3.0-or-later
// The speech service of a build without Qt's text-to-speech module: it says
// that speech is not available, and speaks nothing.
#include "ui/shell/qt_speech.h"

#ifndef ZN_HAVE_TEXTTOSPEECH

class QTextToSpeech {};

namespace zn {

QtSpeechService::QtSpeechService() = default;
QtSpeechService::~QtSpeechService() = default;

bool QtSpeechService::Ready()
{
    return false;
}

bool QtSpeechService::Available()
{
    return false;
}

int16_t QtSpeechService::Speak(const std::string&)
{
    return -1;
}

void QtSpeechService::Stop() {}

} // namespace zn

#endif
