// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// A player's tags taken the whole way to the voice: the player window's caption, the watcher's
// reading of it, Sift's expansion of a comment and the speech script. Whatever the tags hold,
// the caption keeps its form, and a song's name is said as text: it never pauses, maps or
// restyles the voice, so a comment speaks the same as with plain names.
//
// Input: one byte for the player's status, four for the entry's position (little-endian), then
// artist, title and file of the previous song and of the current one, split at NUL.
#include "FuzzInput.h"
#include "platform/players/PlayerCaption.h"
#include "platform/speech/SpeechScript.h"
#include "support/DjFixture.h"
#include "talk/Sift.h"
#include "watch/TitleParsing.h"

#include <cstring>

namespace {

// comments as a comments.txt may hold them: variables between speech tags, never inside one
const QString Comments[] = {
    QStringLiteral("#Artist - #Title, after #PrevArtist with #PrevTitle. For #VIP on #Station, "
                   "this is #DJname at #Time."),
    QStringLiteral("\\Emp\\#Title\\Pau=200\\ by \\Chr=Whisper\\#Artist\\Rst\\, then #PrevTitle!"),
    QStringLiteral("\\Spd=150\\#Artist\\Map=\"said\"=\"shown\"\\#Title\\Vol=30000\\#PrevArtist"),
};
const QString NotFallback = QStringLiteral("Wave");

[[noreturn]] void fault()
{
    __builtin_trap();
}

void checkCaption(const QString& caption, const QueueEntry& entry, PlayerStatus status)
{
    if (caption.isEmpty() != !entry.exists() || caption.size() > PlayerCaption::MaxLength)
        fault();
    if (caption.isEmpty())
        return;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c.category() == QChar::Other_Control)
            fault(); // a caption is one line
        if (c.isHighSurrogate() && (i + 1 == caption.size() || !caption[i + 1].isLowSurrogate()))
            fault(); // half a character
        if (c.isLowSurrogate() && (i == 0 || !caption[i - 1].isHighSurrogate()))
            fault();
    }
    const QString front = QString::number(qint64(entry.position) + 1) + QStringLiteral(". ");
    const QString back = QStringLiteral(" - Winamp") +
                         (status == PlayerStatus::Stopped  ? QStringLiteral(" [Stopped]")
                          : status == PlayerStatus::Paused ? QStringLiteral(" [Paused]")
                                                           : QString());
    if (!caption.startsWith(front) || !caption.endsWith(back))
        fault();
}

// what the voice does besides saying the text: pauses, mapped texts and changes of style (a
// stressed word aside, which depends on where the words of a name begin)
QStringList voiceEffects(const SpeechScript& script)
{
    QStringList effects;
    SpeechStyle last;
    const auto style = [&](SpeechStyle s) {
        s.emphasis = false;
        if (s != last)
            effects.append(QStringLiteral("style %1 %2 %3 %4")
                               .arg(int(s.tone))
                               .arg(s.wordsPerMinute)
                               .arg(s.pitchHz)
                               .arg(s.volume));
        last = s;
    };
    qsizetype covered = 0;
    for (const SpeechScript::Piece& piece : script.pieces) {
        if (piece.position != covered || piece.length < 0)
            fault(); // the pieces cover the shown text in order
        covered += piece.length;
        if (piece.pauseMs > 0)
            effects.append(QStringLiteral("pause %1").arg(piece.pauseMs));
        if (piece.isMapped())
            effects.append(QStringLiteral("map ") + piece.said);
        style(piece.style);
    }
    if (covered != script.displayText.size())
        fault();
    style(script.endStyle);
    return effects;
}

// the comment sifted and read as speech, with the song's names as the watcher left them
SpeechScript spoken(DjFixture& f, const QString& comment)
{
    f.shared.SpokenAnimation = NotFallback;
    QString text = comment;
    Sift(f.shared, f.shared.Settings, f.services, text);
    return SpeechScript::parse(text);
}

QString plainName(const QString& name)
{
    return name.isEmpty() ? name : QStringLiteral("x");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const auto status = PlayerStatus(data[0] % 3);
    qint32 position = 0;
    std::memcpy(&position, data + 1, sizeof position);
    const QList<QByteArray> fields = FuzzInput::fields(data + 5, size - 5, 6);
    const auto entryOf = [&](int first, int at) {
        return QueueEntry{at,
                          QString(),
                          {QString::fromUtf8(fields[first]), QString::fromUtf8(fields[first + 1]),
                           QString::fromUtf8(fields[first + 2])}};
    };

    static DjFixture* fixture = new DjFixture;
    DjFixture& f = *fixture;
    SongState& song = f.shared.Song;
    song = SongState();
    const QueueEntry songs[] = {entryOf(0, 0), entryOf(3, position)};
    for (const QueueEntry& entry : songs) {
        song.PreviousArtist = song.CurrentArtist;
        song.PreviousTitle = song.CurrentTitle;
        const QString caption = PlayerCaption::format(entry, status);
        checkCaption(caption, entry, status);
        f.shared.PlayerCaption = caption;
        GetNewSongDetails(f.shared, song, f.services);
    }

    const SongState read = song;
    for (const QString& comment : Comments) {
        song = read;
        const SpeechScript script = spoken(f, comment);
        const bool fellBack = f.shared.SpokenAnimation != NotFallback;
        const QStringList effects = voiceEffects(script);
        song.CurrentArtist = plainName(read.CurrentArtist);
        song.CurrentTitle = plainName(read.CurrentTitle);
        song.PreviousArtist = plainName(read.PreviousArtist);
        song.PreviousTitle = plainName(read.PreviousTitle);
        // the announcement said instead of a comment that cannot be expanded has no effects
        const QStringList expected = fellBack ? QStringList() : voiceEffects(spoken(f, comment));
        if (effects != expected)
            fault(); // a name was taken for a speech tag
        if (script.totalPauseMs() > SpeechScript::maxTotalPauseMs)
            fault();
    }
    return 0;
}
