// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads any character file with any art, as the stage does, and draws its first frame: the
// character is refused with a RuntimeError or drawn, and either comes quickly. Art that would
// take long to draw (a <use> of a <use> of ..., a million shapes from a few hundred bytes) must
// be refused before it is drawn: the fuzzer's -timeout, and the replay's time limit per input,
// find the art that gets through.
//
// Input: the character file, NUL, the art it names as "Fuzz.svg".
#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "common/RuntimeError.h"
#include "platform/stage/CharacterFile.h"
#include "support/TempFolder.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// Drawing costs grow with the shapes, which is what the art can multiply; the pixels are
// bounded by the format (2000 by 2000), and a smaller picture keeps the fuzzer fast.
constexpr int MaximumSide = 256;

const CharacterFrame* firstFrame(const CharacterManifest& manifest)
{
    if (const CharacterAnimation* rest = manifest.animation(manifest.rest);
        rest && !rest->frames.isEmpty())
        return &rest->frames.first();
    return manifest.speaking.isEmpty() ? nullptr : &manifest.speaking.first();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keepApplication<QGuiApplication>();
    static TempFolder* folder = new TempFolder;

    const QList<QByteArray> fields = FuzzInput::fields(data, size, 2);
    const QString path = folder->write(QStringLiteral("Fuzz.acs"), fields[0]);
    folder->write(QStringLiteral("Fuzz.svg"), fields[1]);
    std::shared_ptr<const CharacterFile> character;
    try {
        character = CharacterFile::load(path);
    } catch (const RuntimeError&) {
        return 0;
    }
    const CharacterManifest& manifest = character->manifest();
    if (const CharacterFrame* frame = firstFrame(manifest)) {
        const QSize size(std::min<int>(manifest.width, MaximumSide),
                         std::min<int>(manifest.height, MaximumSide));
        if (character->render(frame->elements, size).size() != size)
            __builtin_trap();
    }
    return 0;
}
