// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/helper_libs.h"

class QTextToSpeech;

namespace zn {

// Speech through Qt's text-to-speech module and the system's speech service
// (speech-dispatcher with eSpeak NG on Debian). The engine is made on the
// first question, so a program that never speaks never starts it. Without
// the module in the build, or without a working engine, Available is false.
class QtSpeechService : public SpeechService {
  public:
    QtSpeechService();
    ~QtSpeechService() override;
    bool Available() override;
    int16_t Speak(const std::string& text) override;
    void Stop() override;

  private:
    bool Ready();
    std::unique_ptr<QTextToSpeech> engine_;
    bool tried_ = false;
};

} // namespace zn
