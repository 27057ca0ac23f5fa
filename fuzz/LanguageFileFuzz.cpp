// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads any bytes as a language file and speaks with the voice it names, whispered and aloud.
// The voice is one trimmed line; whatever it says, the name handed to espeak-ng fits the
// library's own buffers. espeak-ng copies a voice name's "+variant" behind a three-byte folder
// prefix into 40 bytes of its own without checking the length (voices.c,
// ExtractVoiceVariantName), so a longer variant overwrites the library's memory; the
// library is not built with the sanitizers, so the check stands at the call.
#include "platform/speech/SpeechSynthesiser.h"
#include "platform/stage/LanguageVoice.h"
#include "platform/windir/WindowsTree.h"
#include "support/TempFolder.h"

#include <espeak-ng/speak_lib.h>

#include <cctype>
#include <cstring>

extern "C" {
espeak_ERROR __real_espeak_SetVoiceByName(const char* name);

// linked in place of the library's function (-Wl,--wrap=espeak_SetVoiceByName)
espeak_ERROR __wrap_espeak_SetVoiceByName(const char* name)
{
    // the library reads at most 59 bytes of the name, then the variant after the first "+"
    const size_t read = strnlen(name, 59);
    const void* plus = std::memchr(name, '+', read);
    if (plus) {
        const char* variant = static_cast<const char*>(plus) + 1;
        const size_t length = read - size_t(variant - name);
        if (!std::isdigit(static_cast<unsigned char>(*variant)) && 3 + length + 1 > 40)
            __builtin_trap();
    }
    return __real_espeak_SetVoiceByName(name);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempFolder* folder = new TempFolder;
    static WindowsTree* windows = new WindowsTree(folder->path());
    folder->write(QStringLiteral("MSAgent/Intl/AGT0409.DLL"),
                  QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString voice = LanguageVoice::voiceFor(*windows, 0x409);
    if (voice != voice.trimmed() || voice.contains(u'\n'))
        __builtin_trap(); // one trimmed line
    if (voice.isEmpty())
        return 0;
    VoiceSettings settings;
    settings.language = voice;
    SpeechSynthesiser::synthesise(QStringLiteral("\\Chr=Whisper\\Hi \\Chr=Normal\\there"),
                                  settings);
    return 0;
}
