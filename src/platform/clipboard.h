// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

namespace zn {

// The system clipboard in text form (UTF-8). The user interface installs one
// over the toolkit's clipboard at start-up; tests install a
// RecordingClipboard. Without one the clipboard is empty and keeps nothing.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // The clipboard's text; empty when it holds no text.
    virtual std::string Text() = 0;
    // Empties the clipboard and puts `text` on it alone.
    virtual void SetText(const std::string& text) = 0;
};

void InstallClipboard(std::shared_ptr<Clipboard> clipboard);
Clipboard& CurrentClipboard();

// A clipboard in memory that counts what is put on it (tests).
class RecordingClipboard : public Clipboard {
  public:
    std::string Text() override { return text; }
    void SetText(const std::string& newText) override
    {
        text = newText;
        ++sets;
    }
    std::string text;
    int sets = 0;
};

} // namespace zn
