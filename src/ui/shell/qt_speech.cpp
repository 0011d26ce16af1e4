// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/qt_speech.h"

#include <QString>

#ifdef ZN_HAVE_TEXTTOSPEECH
#include <QTextToSpeech>
#else
// The build has no text-to-speech module: speech is not available.
class QTextToSpeech {};
#endif

namespace zn {

#ifdef ZN_HAVE_TEXTTOSPEECH

QtSpeechService::QtSpeechService() = default;
QtSpeechService::~QtSpeechService() = default;

bool QtSpeechService::Ready()
{
    if (!tried_) {
        tried_ = true;
        if (!QTextToSpeech::availableEngines().isEmpty())
            engine_ = std::make_unique<QTextToSpeech>();
    }
    return engine_ && engine_->state() != QTextToSpeech::Error;
}

bool QtSpeechService::Available()
{
    return Ready();
}

int16_t QtSpeechService::Speak(const std::string& text)
{
    if (!Ready())
        return -1;
    engine_->say(QString::fromStdString(text));
    return engine_->state() == QTextToSpeech::Error ? 1 : 0;
}

void QtSpeechService::Stop()
{
    if (engine_)
        engine_->stop();
}

#else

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

#endif

} // namespace zn
