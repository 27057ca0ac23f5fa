// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class WindowsFiles;

// The espeak-ng voice a language speaks with: the "voice=" line of its language file
// MSAgent\Intl\AGTxxxx.DLL (xxxx the language id in four upper-case hexadecimal digits).
namespace LanguageVoice {

// empty when there is no such file or it names no voice
QString voiceFor(const WindowsFiles& windows, quint32 languageId);

} // namespace LanguageVoice
