// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/qt_speech.h"

// A build without the text-to-speech module has the service of
// speech_unavailable.cpp instead.
#ifdef ZN_HAVE_TEXTTOSPEECH

#include <QString>
#include <QTextToSpeech>

namespace zn {

// Speaks text through a Qt engine that is created at most once, on the first call that needs it.
// Available and Speak both go through Ready, while Stop acts only on an engine that already
// exists.
QtSpeechService::QtSpeechService() = default;
QtSpeechService::~QtSpeechService() = default;

bool QtSpeechService::Ready()
{
    if (!tried_) {
        // Set before the attempt, so finding no engines is remembered and not looked up again.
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
    // Gives 0 when the text was handed over, 1 when the engine is in error afterwards, and -1
    // above when there was no usable engine.
    return engine_->state() == QTextToSpeech::Error ? 1 : 0;
}

void QtSpeechService::Stop()
{
    if (engine_)
        engine_->stop();
}

} // namespace zn

#endif
