// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"

#include <QList>
#include <QString>
#include <QStringList>

// One picture of an animation: the art's elements drawn in order, for a time.
struct CharacterFrame
{
    QStringList elements;
    int milliseconds = 0;
    int line = 0; // where the file names it
};

struct CharacterAnimation
{
    QString name;
    QList<CharacterFrame> frames;
    // played after the frames to bring the character back to its rest pose
    QList<CharacterFrame> returnFrames;
    int line = 0;
};

// The text of a character file (docs/character-format.md): its name, size, voice, art file
// and animations. The art itself is read by CharacterFile.
struct CharacterManifest
{
    QString name;
    qint16 width = 0;
    qint16 height = 0;
    QString art; // file name, relative to the character file's folder
    int artLine = 0;
    VoiceEngine engine = VoiceEngine::EspeakNg;
    QString fliteVoice = QStringLiteral("slt");
    QString voice = QStringLiteral("en-us");
    int pitch = 50;
    int speed = 175;
    int gender = 0; // 0 the language's own voice, 1 male, 2 female
    int variant = 0;
    QString rest = QStringLiteral("RestPose");
    QString show = QStringLiteral("Show");
    QString hide = QStringLiteral("Hide");
    QStringList idle;
    // mouth shapes while speaking, closed first, then more and more open
    QList<CharacterFrame> speaking;
    QList<CharacterAnimation> animations;

    // the voice as the manifest gives it, in the character's own language
    VoiceSettings voiceSettings() const;
    QStringList animationNames() const;
    // matched without regard to letter case; nullptr when there is none
    const CharacterAnimation* animation(const QString& name) const;

    // The whole format, checked line by line. Raises RuntimeError naming the file and the
    // line when the file is missing, not a character file, cut short or inconsistent.
    static CharacterManifest read(const QString& hostPath);
    static CharacterManifest parse(const QByteArray& bytes, const QString& hostPath);

private:
    static CharacterManifest parseLines(const QByteArray& bytes, const QString& path);
};
