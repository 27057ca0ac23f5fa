// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechSynthesiser.h"

#include "platform/speech/FliteSynthesiser.h"
#include "platform/speech/SpeechScript.h"

#include <QRegularExpression>

#include <algorithm>
#include <espeak-ng/speak_lib.h>
#include <mutex>
#include <vector>

static_assert(sizeof(wchar_t) == 4, "the text goes to espeak-ng as UTF-32");

namespace {

struct Heard
{
    int audioMs;
    int textPosition; // 1-based, in code points
    int length;       // in code points
};

// what the callback fills while one piece is synthesised
struct Collector
{
    QByteArray* pcm = nullptr;
    std::vector<Heard>* words = nullptr;
};
Collector* g_collector = nullptr;

int collect(short* wav, int count, espeak_EVENT* events)
{
    if (!g_collector)
        return 0;
    if (wav && count > 0)
        g_collector->pcm->append(reinterpret_cast<const char*>(wav), qsizetype(count) * 2);
    for (espeak_EVENT* event = events; event && event->type != espeakEVENT_LIST_TERMINATED;
         ++event) {
        if (event->type == espeakEVENT_WORD)
            g_collector->words->push_back(
                {event->audio_position, event->text_position, event->length});
    }
    return 0;
}

// The library is process-global and not re-entrant: one start, one caller at a time.
class Espeak
{
public:
    static Espeak& instance()
    {
        static Espeak espeak;
        return espeak;
    }
    ~Espeak()
    {
        if (m_started)
            espeak_Terminate();
    }
    Espeak(const Espeak&) = delete;
    Espeak& operator=(const Espeak&) = delete;

    std::mutex mutex;
    bool started() const { return m_started; }
    const QString& error() const { return m_error; }

private:
    Espeak()
    {
        const int rate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) {
            m_error = QStringLiteral("espeak-ng could not start: its voice data is missing "
                                     "(the package espeak-ng-data holds it)");
            return;
        }
        if (rate != SynthesisedSpeech::sampleRate) {
            m_error = QStringLiteral("espeak-ng speaks at %1 Hz, not %2 Hz")
                          .arg(rate)
                          .arg(SynthesisedSpeech::sampleRate);
            espeak_Terminate();
            return;
        }
        espeak_SetSynthCallback(&collect);
        m_started = true;
    }

    bool m_started = false;
    QString m_error;
};

// The language as espeak-ng names languages ("en-us", "cmn-latn-pinyin"), else empty, which
// speaks English. Nothing else reaches the library: it copies a voice name into buffers of its
// own without checking their size (a "+variant" into 40 bytes), and a language or character
// file may name anything.
QString languageName(const QString& language)
{
    static const QRegularExpression form(QStringLiteral("^[a-z]{2,8}(-[a-z0-9]{1,8}){0,4}$"));
    const QString name = language.trimmed().toLower().replace(u'_', u'-');
    return form.match(name).hasMatch() ? name : QString();
}

// true when the language has a voice of its own
bool chooseVoice(const VoiceSettings& voice)
{
    const QByteArray language = languageName(voice.language).toUtf8();
    espeak_VOICE properties{};
    properties.gender = static_cast<unsigned char>(std::clamp(voice.gender, 0, 2));
    properties.variant = static_cast<unsigned char>(std::clamp(voice.variant, 0, 9));
    properties.languages = language.constData();
    if (!language.isEmpty() && espeak_SetVoiceByProperties(&properties) == EE_OK)
        return true;
    properties.languages = "en";
    espeak_SetVoiceByProperties(&properties);
    return false;
}

// A whisper is a voice variant of its own; a language whose voice file is named otherwise
// whispers in English.
void chooseTone(const VoiceSettings& voice, SpeechStyle::Tone tone)
{
    if (tone == SpeechStyle::Tone::Whisper) {
        const QByteArray name = languageName(voice.language).toUtf8() + "+whisper";
        if (espeak_SetVoiceByName(name.constData()) != EE_OK)
            espeak_SetVoiceByName("en+whisper");
    } else {
        chooseVoice(voice);
    }
}

void applyParameters(const VoiceSettings& voice, SpeechStyle::Tone tone)
{
    espeak_SetParameter(espeakRATE, std::clamp(voice.wordsPerMinute, 80, 450), 0);
    espeak_SetParameter(espeakPITCH, std::clamp(voice.pitch, 0, 100), 0);
    espeak_SetParameter(espeakRANGE, tone == SpeechStyle::Tone::Monotone ? 0 : 50, 0);
    espeak_SetParameter(espeakVOLUME, std::clamp(voice.volume, 0, 200), 0);
    espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_NONE, 0);
    espeak_SetParameter(espeakCAPITALS, 0, 0);
}

qint64 samplesFor(qint64 ms)
{
    return ms * SynthesisedSpeech::sampleRate / 1000;
}

// One stretch of text in one voice. Positions come back in code points from 1; the map turns
// them into UTF-16 offsets of the shown text. The words of a mapped piece all stand for the
// whole of its shown text.
void synthesisePiece(const QString& text, const SpeechScript::Piece& piece,
                     SynthesisedSpeech& speech)
{
    std::vector<wchar_t> input;
    std::vector<int> utf16At; // code point index -> UTF-16 index, one past the end included
    input.reserve(size_t(text.size()) + 1);
    utf16At.reserve(size_t(text.size()) + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        utf16At.push_back(int(i));
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            input.push_back(wchar_t(QChar::surrogateToUcs4(c, text[i + 1])));
            ++i;
        } else if (c.isSurrogate()) {
            input.push_back(L' ');
        } else {
            input.push_back(wchar_t(c.unicode()));
        }
    }
    utf16At.push_back(int(text.size()));
    const int codePoints = int(input.size());
    input.push_back(L'\0');

    std::vector<Heard> heard;
    const qint64 start = speech.sampleCount();
    Collector collector{&speech.pcm, &heard};
    g_collector = &collector;
    espeak_Synth(input.data(), input.size() * sizeof(wchar_t), 0, POS_CHARACTER, 0,
                 espeakCHARS_WCHAR, nullptr, nullptr);
    g_collector = nullptr;

    const qint64 end = speech.sampleCount();
    qint64 last = speech.words.isEmpty() ? 0 : speech.words.last().sample;
    for (const Heard& word : heard) {
        const int first = word.textPosition - 1;
        if (first < 0 || first >= codePoints || word.length <= 0)
            continue;
        const int past = std::min(first + word.length, codePoints);
        const qint64 sample = std::clamp(start + samplesFor(word.audioMs), last, end);
        last = sample;
        speech.appendWord(sample, piece, utf16At[size_t(first)],
                          utf16At[size_t(past)] - utf16At[size_t(first)]);
    }
}

} // namespace

SynthesisedSpeech SpeechSynthesiser::synthesise(const QString& text, const VoiceSettings& voice)
{
    return synthesise(SpeechScript::parse(text), voice);
}

SynthesisedSpeech SpeechSynthesiser::synthesise(const SpeechScript& script,
                                                const VoiceSettings& voice)
{
    if (FliteSynthesiser::speaks(voice))
        return FliteSynthesiser::synthesise(script, voice);
    SynthesisedSpeech speech;
    speech.displayText = script.displayText;

    Espeak& espeak = Espeak::instance();
    const std::lock_guard lock(espeak.mutex);
    speech.synthesised = espeak.started();
    SpeechStyle::Tone tone = SpeechStyle::Tone::Normal;
    if (speech.synthesised) {
        speech.voiceFound = chooseVoice(voice);
        if (const espeak_VOICE* current = espeak_GetCurrentVoice(); current && current->identifier)
            speech.voiceName = QString::fromUtf8(current->identifier);
    }
    speakPieces(
        script, voice, speech,
        [&](const QString& said, const SpeechScript::Piece& piece, const VoiceSettings& styled) {
            if (tone != piece.style.tone) {
                tone = piece.style.tone;
                chooseTone(voice, tone);
            }
            applyParameters(styled, tone);
            synthesisePiece(said, piece, speech);
        });
    return speech;
}

QStringList SpeechSynthesiser::languages()
{
    Espeak& espeak = Espeak::instance();
    const std::lock_guard lock(espeak.mutex);
    QStringList names;
    if (!espeak.started())
        return names;
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        // a priority byte, then a name, repeated; an empty name ends the list
        for (const char* entry = (*voice)->languages; entry && entry[0] && entry[1];) {
            const char* name = entry + 1;
            names.append(QString::fromUtf8(name).toLower());
            entry = name + qstrlen(name) + 1;
        }
    }
    names.sort();
    names.removeDuplicates();
    return names;
}

QString SpeechSynthesiser::startError()
{
    return Espeak::instance().error();
}
