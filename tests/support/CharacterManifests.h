// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A character file the program's own reader accepts, offering exactly the given animations:
// the first stands for the rest pose, the show and the hide, and without any there is one,
// RestPose. Its art is never drawn in the tests that use it.
inline QByteArray CharacterManifest(const QString& name, int width, int height,
                                    QStringList animations = {})
{
    if (animations.isEmpty())
        animations.append(QStringLiteral("RestPose"));
    QByteArray text = "name=" + name.toUtf8() + "\nwidth=" + QByteArray::number(width) +
                      "\nheight=" + QByteArray::number(height) + "\nart=" + name.toUtf8() +
                      ".svg\nspeaking=rest open\n";
    for (const char* key : {"rest", "show", "hide"})
        text += QByteArray(key) + '=' + animations.constFirst().toUtf8() + '\n';
    for (const QString& animation : animations)
        text += "animation=" + animation.toUtf8() + "\nframe=rest 100\n";
    return text + "end\n";
}
