// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/FliteSynthesiser.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

extern "C" {
#include <flite/cst_cg.h>
#include <flite/flite.h>

cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
cst_voice* register_cmu_us_kal(const char* voxdir);
}

namespace {

struct VoiceEntry
{
    const char* name;
    cst_voice* (*registerVoice)(const char*);
};

// voiceNames() lists the voices in this order, and the first entry is the fallback for any name
// not in the table.
constexpr VoiceEntry voiceTable[] = {{"slt", register_cmu_us_slt},
                                     {"rms", register_cmu_us_rms},
                                     {"awb", register_cmu_us_awb},
                                     {"kal16", register_cmu_us_kal16},
                                     {"kal", register_cmu_us_kal}};

// A registered voice and what it sounds like untouched.
struct FliteVoice
{
    QString name;
    cst_voice* voice = nullptr;
    // These defaults stay only when the voice has neither a model nor pitch targets of its own.
    float meanHz = 100;
    float stddevHz = 10;
    float stretch = 1;
    // A voice that draws its intonation from accent models (rms) ignores the pitch
    // features; a copy of its model without them follows them. The untouched one speaks
    // whenever the pitch is the voice's own.
    const cst_cg_db* natural = nullptr;
    cst_cg_db* steerable = nullptr;
    const cst_cg_db* inUse = nullptr;
};

// The library is process-global and not thread-safe: one caller at a time.
class Flite
{
public:
    static Flite& instance()
    {
        static Flite flite;
        return flite;
    }
    Flite(const Flite&) = delete;
    Flite& operator=(const Flite&) = delete;
    // the voices stay registered with the library; the models copied for them are ours
    ~Flite()
    {
        // A voice whose features still point at the copy is switched back to its own model first.
        // cst_free releases only the copied struct, whose pointers are shared with the natural
        // model.
        for (auto& [name, voice] : m_voices) {
            if (!voice.steerable)
                continue;
            if (voice.inUse == voice.steerable)
                feat_set(voice.voice->features, "cg_db", cg_db_val(voice.natural));
            cst_free(voice.steerable);
        }
    }

    // synthesise() holds this around the voice lookup and the whole synthesis, since both touch
    // the map and the voices' features.
    std::mutex mutex;

    FliteVoice& voice(const QString& wanted)
    {
        // Names compare without regard to case; an unknown name keeps the first entry, so "SLT"
        // and "xyz" both give slt.
        const VoiceEntry* entry = &voiceTable[0];
        for (const VoiceEntry& candidate : voiceTable)
            if (wanted.compare(QLatin1String(candidate.name), Qt::CaseInsensitive) == 0)
                entry = &candidate;
        // The key is the table's spelling, so each voice is registered once however the caller
        // wrote its name.
        auto [found, added] = m_voices.try_emplace(QLatin1String(entry->name));
        if (added)
            found->second = registered(*entry);
        return found->second;
    }

private:
    Flite() { flite_init(); }

    static FliteVoice registered(const VoiceEntry& entry)
    {
        FliteVoice result;
        result.name = QLatin1String(entry.name);
        result.voice = entry.registerVoice(nullptr);
        cst_features* features = result.voice->features;
        result.stretch = get_param_float(features, "duration_stretch", 1.0f);
        // A voice with a model takes its untouched pitch from the model. One without a model takes
        // the intonation targets it already carries.
        if (const cst_val* db = feat_val(features, "cg_db")) {
            result.natural = val_cg_db(db);
            result.inUse = result.natural;
            result.meanHz = result.natural->f0_mean;
            result.stddevHz = result.natural->f0_stddev;
            if (result.natural->spamf0) {
                // The copy is shallow: it shares every table with the natural model and differs
                // only in spamf0 and freeable.
                result.steerable = cst_alloc(cst_cg_db, 1);
                *result.steerable = *result.natural;
                result.steerable->spamf0 = 0;
                result.steerable->freeable = 0;
            }
        } else {
            result.meanHz = get_param_float(features, "int_f0_target_mean", result.meanHz);
            result.stddevHz = get_param_float(features, "int_f0_target_stddev", result.stddevHz);
        }
        return result;
    }

    std::map<QString, FliteVoice> m_voices;
};

QString primaryLanguage(const QString& language)
{
    // " EN_us " becomes "en-us" and then "en"; an empty language gives an empty result.
    return language.trimmed().toLower().replace(u'_', u'-').section(u'-', 0, 0);
}

// Speed, pitch and tone as Flite's features. The scale of pitch is espeak-ng's: 50 is the
// voice's own, 50 steps an octave.
void applyStyle(FliteVoice& voice, const VoiceSettings& styled, SpeechStyle::Tone tone)
{
    cst_features* features = voice.voice->features;
    // Speed 175 keeps the voice's own stretch and 350 halves it. Speed 80 lengthens it by 175/80,
    // about 2.19, and speeds outside 80..450 are clamped.
    feat_set_float(features, "duration_stretch",
                   voice.stretch * 175.0f / float(std::clamp(styled.wordsPerMinute, 80, 450)));
    const bool monotone = tone == SpeechStyle::Tone::Monotone;
    feat_set_float(features, "int_f0_target_mean",
                   voice.meanHz * float(std::exp2((styled.pitch - 50) / 50.0)));
    feat_set_float(features, "int_f0_target_stddev", monotone ? 0.0f : voice.stddevHz);
    if (voice.steerable) {
        // Only the voice's own pitch with normal variation uses the untouched model; any other
        // setting needs the copy that follows the features.
        const cst_cg_db* wanted = styled.pitch == 50 && !monotone ? voice.natural : voice.steerable;
        // Swapping cg_db only on a change keeps inUse equal to what the features hold, which the
        // destructor relies on.
        if (wanted != voice.inUse) {
            feat_set(features, "cg_db", cg_db_val(wanted));
            voice.inUse = wanted;
        }
    }
}

// Flite has no breathy voice: a whisper is the same voice much quieter.
int volumeFor(const VoiceSettings& styled, SpeechStyle::Tone tone)
{
    const int volume = std::clamp(styled.volume, 0, 200);
    // Volume 100 whispered gives 35, and 200 gives 70.
    return tone == SpeechStyle::Tone::Whisper ? volume * 35 / 100 : volume;
}

// Each token of the utterance in order, at the time its first word starts, found in the
// said text from where the one before it ended.
void collectWords(cst_utterance* utterance, const QString& said, const SpeechScript::Piece& piece,
                  qint64 start, qint64 end, SynthesisedSpeech& speech)
{
    static const QRegularExpression chunk(QStringLiteral("\\S+"));
    // Starting from the last word of earlier pieces keeps times from going backwards across
    // pieces.
    qint64 last = speech.words.isEmpty() ? 0 : speech.words.last().sample;
    qsizetype cursor = 0;
    for (cst_item* token = relation_head(utt_relation(utterance, "Token")); token;
         token = item_next(token)) {
        const cst_item* word = item_daughter(token);
        if (!word)
            continue;
        const QString name = QString::fromUtf8(item_feat_string(token, "name"));
        // Searching from the end of the previous match maps a repeated word to its next
        // occurrence. A token not found verbatim falls back to the next run of non-blanks.
        qsizetype position = name.isEmpty() ? -1 : said.indexOf(name, cursor);
        qsizetype length = name.size();
        if (position < 0) {
            const QRegularExpressionMatch next = chunk.match(said, cursor);
            if (!next.hasMatch())
                continue;
            position = next.capturedStart();
            length = next.capturedLength();
        }
        cursor = position + length;
        // The end of the segment before the word's first segment, in seconds from the start of
        // this piece.
        const float seconds =
            ffeature_float(word, "R:SylStructure.daughter1.daughter1.R:Segment.p.end");
        // The time is clamped between the previous word and the piece's end, so word times stay in
        // order and inside this piece's sound.
        const qint64 sample = std::clamp(
            start + qint64(std::lround(seconds * SynthesisedSpeech::sampleRate)), last, end);
        last = sample;
        speech.appendWord(sample, piece, int(position), int(length));
    }
}

void synthesisePiece(FliteVoice& voice, const QString& said, const SpeechScript::Piece& piece,
                     const VoiceSettings& styled, SynthesisedSpeech& speech)
{
    applyStyle(voice, styled, piece.style.tone);
    const QByteArray text = said.toUtf8();
    cst_utterance* utterance = flite_synth_text(text.constData(), voice.voice);
    // Without an utterance or a wave, the piece adds neither sound nor words.
    cst_wave* wave = utterance ? utt_wave(utterance) : nullptr;
    if (!wave) {
        if (utterance)
            delete_utterance(utterance);
        return;
    }
    if (wave->sample_rate != SynthesisedSpeech::sampleRate)
        cst_wave_resample(wave, SynthesisedSpeech::sampleRate);
    const int volume = volumeFor(styled, piece.style.tone);
    // The sample index where this piece begins; the index after appending bounds its word times.
    const qint64 start = speech.sampleCount();
    QByteArray pcm(qsizetype(wave->num_samples) * 2, Qt::Uninitialized);
    auto* samples = reinterpret_cast<qint16*>(pcm.data());
    for (int i = 0; i < wave->num_samples; ++i)
        samples[i] = qint16(std::clamp(int(wave->samples[i]) * volume / 100, -32768, 32767));
    speech.pcm.append(pcm);
    collectWords(utterance, said, piece, start, speech.sampleCount(), speech);
    delete_utterance(utterance);
}

} // namespace

QStringList FliteSynthesiser::voiceNames()
{
    QStringList names;
    for (const VoiceEntry& entry : voiceTable)
        names.append(QLatin1String(entry.name));
    return names;
}

bool FliteSynthesiser::speaks(const VoiceSettings& voice)
{
    // Any regional variant counts: "en-GB" and "en_us" both qualify.
    return voice.engine == VoiceEngine::Flite && primaryLanguage(voice.language) == u"en";
}

SynthesisedSpeech FliteSynthesiser::synthesise(const SpeechScript& script,
                                               const VoiceSettings& voice)
{
    SynthesisedSpeech speech;
    speech.displayText = script.displayText;
    Flite& flite = Flite::instance();
    // The lock is held for the whole synthesis because the chosen voice's features are changed for
    // each piece.
    const std::lock_guard lock(flite.mutex);
    FliteVoice& chosen = flite.voice(voice.fliteVoice);
    speech.voiceName = QStringLiteral("flite/") + chosen.name;
    speakPieces(
        script, voice, speech,
        [&](const QString& said, const SpeechScript::Piece& piece, const VoiceSettings& styled) {
            synthesisePiece(chosen, said, piece, styled, speech);
        });
    return speech;
}
