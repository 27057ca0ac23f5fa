// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/RuntimeError.h"
#include "platform/stage/CharacterManifest.h"

#include <gtest/gtest.h>

namespace {

// a character file whose voice lines are the given ones, on lines 5 onwards
QByteArray characterWith(const char* voiceLines)
{
    return QByteArray("name=Pip\nwidth=64\nheight=64\nart=Pip.svg\n") + voiceLines +
           "speaking=rest open\nanimation=RestPose\nframe=rest 100\n"
           "animation=Show\nframe=rest 100\nanimation=Hide\nframe=rest 100\nend\n";
}

// Without an engine line the engine is espeak-ng. The engine value matches regardless of case,
// while flite-voice is lower-cased and defaults to slt. A voice= line leaves flite-voice alone,
// and the engine and flite-voice lines may come in either order.
TEST(CharacterVoiceTest, TheManifestNamesItsEngineAndVoice)
{
    struct Case
    {
        const char* lines;
        VoiceEngine engine;
        const char* fliteVoice;
    };
    const Case cases[] = {
        {"", VoiceEngine::EspeakNg, "slt"},
        {"engine=espeak-ng\n", VoiceEngine::EspeakNg, "slt"},
        {"engine=flite\n", VoiceEngine::Flite, "slt"},
        {"engine=Flite\nflite-voice=RMS\n", VoiceEngine::Flite, "rms"},
        {"engine=flite\nflite-voice=kal16\nvoice=en-gb\n", VoiceEngine::Flite, "kal16"},
        {"flite-voice=awb\nengine=flite\n", VoiceEngine::Flite, "awb"},
    };
    for (const Case& c : cases) {
        const CharacterManifest manifest =
            CharacterManifest::parse(characterWith(c.lines), QStringLiteral("Pip.acs"));
        EXPECT_EQ(manifest.engine, c.engine) << c.lines;
        EXPECT_EQ(manifest.fliteVoice, QString::fromUtf8(c.fliteVoice)) << c.lines;
    }
}

// An engine or flite-voice value outside the accepted set, including an empty one, throws a
// RuntimeError. So does a repeated key, and its text also names the line where the key first
// appeared. Every description must name the file and the offending line; only containment is
// checked.
TEST(CharacterVoiceTest, AnUnknownEngineOrVoiceIsRefusedOnItsLine)
{
    struct Case
    {
        const char* lines;
        const char* error;
    };
    const Case cases[] = {
        {"engine=festival\n", "(line 5): engine is espeak-ng or flite, not \"festival\""},
        {"engine=\n", "(line 5): engine is espeak-ng or flite, not \"\""},
        {"engine=flite\nflite-voice=kevin\n",
         "(line 6): flite-voice is one of slt, rms, awb, kal16, kal, not \"kevin\""},
        {"engine=flite\nengine=flite\n", "(line 6): engine is given twice (first on line 5)"},
        {"flite-voice=slt\nflite-voice=rms\n",
         "(line 6): flite-voice is given twice (first on line 5)"},
    };
    for (const Case& c : cases) {
        try {
            CharacterManifest::parse(characterWith(c.lines), QStringLiteral("Pip.acs"));
            // ADD_FAILURE rather than FAIL, so an accepted row is reported and the loop still goes
            // on to the remaining rows.
            ADD_FAILURE() << "accepted: " << c.lines;
        } catch (const RuntimeError& error) {
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(c.error)))
                << qPrintable(error.description());
            EXPECT_TRUE(error.description().contains(QStringLiteral("Pip.acs")));
        }
    }
}

} // namespace
