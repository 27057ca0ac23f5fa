// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/RuntimeError.h"
#include "platform/speech/PcmPlayback.h"
#include "platform/speech/PreparedSpeech.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechSynthesiser.h"
#include "platform/stage/AgentTrace.h"
#include "platform/stage/CharacterFile.h"
#include "platform/stage/SpeechBalloon.h"
#include "platform/stage/StageAgent.h"
#include "platform/stage/StageCharacter.h"
#include "platform/stage/StageOptionsDialog.h"
#include "platform/stage/StageRequest.h"
#include "platform/stage/StageWindow.h"
#include "platform/stage/WindowShape.h"
#include "platform/windir/WindowsTree.h"
#include "support/MissingPiece.h"
#include "support/PrivateDisplay.h"
#include "support/SpeechMeasures.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace {

// Exercises the character stage end to end. A Stage bundles a temporary folder, a Windows tree, a
// trace file, a speech engine and the agent built on them, and most tests load Peedy through it.
// They drive show, play, speak and hide requests, then check request status, window geometry and
// pixels, balloon text, the trace and the synthesised sound. A request status of 0 means finished
// and any other value means queued or running, so most checks poll with the QTRY macros. The
// helpers in the anonymous namespace read the trace without its first column and build real or
// damaged character files from the shipped tree under RealWindows.
const QString RealWindows = QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/windows");

// the animations the default comments and triggers use; every shipped character has them
const QStringList DefaultAnimations{
    "RestPose",  "Show",          "Hide",     "Greet",       "Wave",         "Pleased",
    "Surprised", "Confused",      "Explain",  "Announce",    "Congratulate", "GetAttention",
    "Think",     "Sad",           "Idle",     "Acknowledge", "Alert",        "Blink",
    "Decline",   "DontRecognize", "Uncertain"};

// Drops the first tab-separated field of each trace line and turns the remaining tabs into spaces,
// so "12.5\tMove\t432\t0" becomes "Move 432 0". Empty lines are skipped and the rest are joined
// with newlines, giving text that tests can compare exactly.
QString traceWithoutTimes(const TempFolder& folder)
{
    QStringList lines;
    for (const QString& line : QString::fromUtf8(folder.read(QStringLiteral("trace.txt")))
                                   .split(u'\n', Qt::SkipEmptyParts))
        lines.append(line.section(u'\t', 1).replace(u'\t', u' '));
    return lines.join(u'\n');
}

// Counts only pixels whose alpha is exactly 255, so half-transparent edge pixels do not count.
// Both edges of area are included, as QRect's right() and bottom() are. QRect(64, 64, 64, 64)
// covers 4096 pixels, so "more than half" there means over 2048.
int opaquePixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255;
    return count;
}

// Reads the shipped Peedy manifest as UTF-8. When replaceFrom is given, every occurrence of it is
// replaced with replaceTo, both read as Latin-1. A file that cannot be opened gives a null
// QString, which the broken-file data treats as no manifest to write.
QString peedyText(const char* replaceFrom = nullptr, const char* replaceTo = nullptr)
{
    QFile file(RealWindows + QStringLiteral("/MSAgent/Chars/Peedy.acs"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    if (replaceFrom)
        text.replace(QLatin1String(replaceFrom), QLatin1String(replaceTo));
    return text;
}

// the speech the character is saying, once its sound is ready
const SynthesisedSpeech* soundBeingSaid(const StageCharacter& character)
{
    // The static_cast takes the character's current speech to be a PcmPlayback, and a null pointer
    // passes through as null. An empty pcm buffer means synthesis has not delivered yet, so
    // callers polling this see null until the sound exists.
    const auto* playback = static_cast<const PcmPlayback*>(character.currentSpeech());
    return playback && !playback->speech().pcm.isEmpty() ? &playback->speech() : nullptr;
}

// Returns the shipped Peedy SVG bytes, or a null QByteArray when the file cannot be opened. The
// broken-file data uses a null art array to mean that no Peedy.svg is written.
QByteArray peedyArt()
{
    QFile file(RealWindows + QStringLiteral("/MSAgent/Chars/Peedy.svg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Peedy's art with the rest frame drawing a shape again and again: `levels` of <use>, ten
// at each level, so 10^levels copies from a few hundred bytes.
QByteArray peedyArtWithCopies(int levels)
{
    // Level 0 is a single 1x1 rect, and level n is a group of ten <use> references to level n-1.
    // For example, levels = 4 yields groups copy1 to copy4, and copy4 expands to 10^4 rects while
    // the text grows only linearly.
    QByteArray defs = "<defs><rect id=\"copy0\" width=\"1\" height=\"1\"/>";
    for (int level = 1; level <= levels; ++level) {
        defs += "<g id=\"copy" + QByteArray::number(level) + "\">";
        for (int i = 0; i < 10; ++i)
            defs += "<use xlink:href=\"#copy" + QByteArray::number(level - 1) + "\"/>";
        defs += "</g>";
    }
    defs += "</defs>";
    // A single <use> of the top level goes at the start of the rest frame's group, so that frame
    // alone draws 10^levels shapes. The defs go just before the closing </svg>.
    QByteArray art = peedyArt();
    art.replace("id=\"rest\">",
                "id=\"rest\"><use xlink:href=\"#copy" + QByteArray::number(levels) + "\"/>");
    art.replace("</svg>", defs + "</svg>");
    return art;
}

} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data supplies rows for the slot of
// the same name without the suffix, which then runs once per row.
class tst_Stage : public QObject
{
    Q_OBJECT

    struct Stage
    {
        // Members are built in declaration order, so folder exists before its paths are taken
        // here, even though the initialiser list does not name it. agent is built last from
        // references to windows, trace and speech, and it is destroyed first. windowsRoot lets a
        // test point the stage at a TempFolder tree instead of the shipped one, while trace.txt
        // and stage.ini always live in the temporary folder.
        explicit Stage(const QString& windowsRoot = RealWindows)
            : windows(windowsRoot), trace(folder.filePath(QStringLiteral("trace.txt"))),
              agent(windows, trace, speech, folder.filePath(QStringLiteral("stage.ini")))
        {}

        StageCharacter& peedy()
        {
            // Loads PEEDY.ACS under the id PEEDY, then looks it up as "peedy", which relies on ids
            // matching without regard to case. A failed load throws before the unchecked
            // dereference.
            agent.load(QStringLiteral("PEEDY"), QStringLiteral("PEEDY.ACS"));
            return *agent.character(QStringLiteral("peedy"));
        }

        TempFolder folder;
        WindowsTree windows;
        AgentTrace trace;
        SpeechEngine speech;
        StageAgent agent;
    };

private Q_SLOTS:
    // Set before any Stage exists, so every test runs with the audio setting "null". The options
    // test later expects its sound status to report no sound output.
    void initTestCase() { qputenv("MIXTALK_AUDIO", "null"); }

    void drawsPeedyAtOneAndAHalfTimesItsSizeTransparentAround()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        // The manifest gives 128x128. Setting 192 each way is the one and a half times of the
        // test's name, and the window geometry must then match left 40, top 30 and that size.
        QCOMPARE(peedy.width(), qint16(128));
        QCOMPARE(peedy.height(), qint16(128));
        peedy.setHeight(192);
        peedy.setWidth(192);
        peedy.setLeft(40);
        peedy.setTop(30);
        // show(true) finishes within the call, so its request already reads status 0.
        QCOMPARE(peedy.show(true)->status(), 0);

        StageWindow& window = peedy.window();
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), QRect(40, 30, 192, 192));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Converted to ARGB32 so qAlpha reads real alpha whatever format grab() returns. The
        // corners must be fully transparent, while the 64x64 square at the centre (64 to 127 each
        // way) must be more than half opaque.
        const QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(192, 192));
        for (const QPoint corner : {QPoint(0, 0), QPoint(191, 0), QPoint(0, 191), QPoint(191, 191)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        QVERIFY(opaquePixels(image, QRect(64, 64, 64, 64)) > 64 * 64 / 2);
        // the window's shape follows the character, so clicks around it reach the desktop
        QVERIFY(!window.shape().contains(QPoint(0, 0)));
        QVERIFY(window.shape().contains(QPoint(96, 96)));
    }

    void zeroByZeroDrawsNothingWhileItsSpeechStillCompletes()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.setHeight(0);
        peedy.setWidth(0);
        peedy.show(true);
        // With no visible size, the speak is still queued and unfinished, and neither the window
        // nor the balloon appears. The request must still reach 0 within 15 s, so speech timing
        // does not depend on drawing.
        const AgentRequestPtr request = peedy.speak(QStringLiteral("Nobody sees me talk."));
        QVERIFY(request->status() != 0);
        QVERIFY(!peedy.window().isVisible());
        QVERIFY(!peedy.balloon().isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(request->status(), 0, 15000);
        QVERIFY(!peedy.window().isVisible());

        // given a size again, it appears where it stood
        peedy.setHeight(128);
        peedy.setWidth(128);
        QVERIFY(peedy.window().isVisible());
    }

    void playKeepsItsRequestBusyWhileTheAnimationMoves()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.show(true);
        const QStringList rest = peedy.window().frame();
        // The mixed-case "wAVE" must find the Wave animation. The loop samples the window's frame
        // every 20 ms for up to 10 s, storing each distinct element list joined with '+', and ends
        // once the request finishes.
        const AgentRequestPtr request = peedy.play(QStringLiteral("wAVE"));
        QSet<QString> framesSeen;
        QElapsedTimer clock;
        clock.start();
        while (request->status() != 0 && clock.elapsed() < 10000) {
            framesSeen.insert(peedy.window().frame().join(u'+'));
            QTest::qWait(20);
        }
        // Passing needs at least three distinct frames and at least 500 ms busy. The animation
        // must also end on the same rest frame that was recorded before the play.
        QCOMPARE(request->status(), 0);
        QVERIFY2(framesSeen.size() >= 3, "the animation shows several frames");
        QVERIFY(clock.elapsed() >= 500);
        QCOMPARE(peedy.window().frame(), rest);
    }

    void requestsRunOneAfterTheOther()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        // Four requests are queued at once and all start unfinished, while show(false) makes the
        // window visible at once as its animation runs. The checks then prove the order: the speak
        // is still pending when show finishes, the window is still visible after the speak ends,
        // and only the hide's completion hides it.
        const AgentRequestPtr shown = peedy.show(false);
        const AgentRequestPtr played = peedy.play(QStringLiteral("Blink"));
        const AgentRequestPtr spoken = peedy.speak(QStringLiteral("Hi."));
        const AgentRequestPtr hidden = peedy.hide(false);
        QVERIFY(shown->status() != 0 && played->status() != 0);
        QVERIFY(spoken->status() != 0 && hidden->status() != 0);
        QVERIFY(peedy.window().isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(shown->status(), 0, 5000);
        QVERIFY(spoken->status() != 0);
        QTRY_COMPARE_WITH_TIMEOUT(played->status(), 0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(spoken->status(), 0, 10000);
        QVERIFY(peedy.window().isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(hidden->status(), 0, 5000);
        QVERIFY(!peedy.window().isVisible());
        QVERIFY(!peedy.isShown());
    }

    void anUnknownAnimationEndsAtOnceAndNamesAreMatchedWithoutCase()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.show(true);
        // An unknown name finishes within the call and leaves the character idle, while a known
        // name in lower case is queued. Both appear in the trace with the spelling the caller
        // used.
        QCOMPARE(peedy.play(QStringLiteral("Juggle"))->status(), 0);
        QVERIFY(!peedy.isBusy());
        QVERIFY(peedy.play(QStringLiteral("congratulate"))->status() != 0);
        QVERIFY(traceWithoutTimes(stage.folder)
                    .contains(QStringLiteral("Play Juggle\nPlay congratulate")));
    }

    void tracesEveryOperationAsItArrives()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        // Each setter traces at once, using the other coordinate as it stands. setLeft(432) while
        // top is still 0 gives "Move 432 0", and setHeight(192) while width is still 128 gives
        // "Size 128 192", width first.
        peedy.setLeft(432);
        peedy.setTop(290);
        peedy.setHeight(192);
        peedy.setWidth(192);
        peedy.setLanguageId(1033);
        peedy.show(true);
        peedy.play(QStringLiteral("Wave"));
        peedy.speak(QStringLiteral("This song is 'Rain Again' by Mr. Blue."));
        peedy.hide(true);
        // Unload is traced with the id spelled as passed, "Peedy", although the character was
        // loaded as "PEEDY".
        stage.agent.unload(QStringLiteral("Peedy"));
        QCOMPARE(traceWithoutTimes(stage.folder),
                 QStringLiteral("Load PEEDY\nMove 432 0\nMove 432 290\nSize 128 192\n"
                                "Size 192 192\nLanguageID 1033\nShow 1\nPlay Wave\n"
                                "Speak This song is 'Rain Again' by Mr. Blue.\nHide 1\n"
                                "Unload Peedy"));
        // After unload, character() gives null for the same id, while item() throws RuntimeError.
        QVERIFY(!stage.agent.character(QStringLiteral("PEEDY")));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, stage.agent.item(QStringLiteral("PEEDY")));
    }

    void theLanguageFilePicksTheVoice()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        // With no language set the voice is en-us. 0xC0A takes es from its language file but keeps
        // the manifest's pitch of 50 and its Flite engine in the voice settings. 0x40C gives
        // fr-fr, and 0x436, which has no language file, falls back to the character's own en-us.
        QCOMPARE(peedy.baseVoice().language, QStringLiteral("en-us"));
        peedy.setLanguageId(0xC0A);
        QCOMPARE(peedy.baseVoice().language, QStringLiteral("es"));
        QCOMPARE(peedy.baseVoice().pitch, 50); // still Peedy's own pitch
        // the synthesiser gives the Spanish to espeak-ng, Flite speaking English only
        QCOMPARE(peedy.baseVoice().engine, VoiceEngine::Flite);
        peedy.setLanguageId(0x40C);
        QCOMPARE(peedy.baseVoice().language, QStringLiteral("fr-fr"));
        peedy.setLanguageId(0x436); // no language file: the character's own voice
        QCOMPARE(peedy.baseVoice().language, QStringLiteral("en-us"));
    }

    void aCharacterKeepsItsOwnAccentInItsOwnLanguage()
    {
        // Builds a private Windows tree with two language files, for 0x409 (en-us) and 0xC0A (es),
        // and a Peedy manifest whose voice is en-gb-scotland. 1033 is 0x409, so the expected voice
        // stays en-gb-scotland even though that language file says en-us. 3082 is 0xC0A and
        // switches the voice to es.
        TempFolder tree;
        tree.write(QStringLiteral("MSAgent/Intl/AGT0409.DLL"), "voice=en-us\n");
        tree.write(QStringLiteral("MSAgent/Intl/AGT0C0A.DLL"), "voice=es\n");
        tree.write(QStringLiteral("MSAgent/Chars/Peedy.svg"), peedyArt());
        tree.write(QStringLiteral("MSAgent/Chars/Peedy.acs"),
                   peedyText("voice=en-us", "voice=en-gb-scotland").toUtf8());
        Stage stage(tree.path());
        StageCharacter& peedy = stage.peedy();
        peedy.setLanguageId(1033);
        QCOMPARE(peedy.baseVoice().language, QStringLiteral("en-gb-scotland"));
        peedy.setLanguageId(3082);
        QCOMPARE(peedy.baseVoice().language, QStringLiteral("es"));
    }

    void theBalloonShowsTheWordsAsTheyAreSpokenAsPlainText()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.setLeft(300);
        peedy.setTop(300);
        peedy.show(true);
        // The text holds markup and an entity. The final check compares the balloon lines with
        // this text unchanged, so the balloon must show them literally rather than as rich text.
        const QString text = QStringLiteral("Now <b>this</b> is &amp; a song, hey.");
        const AgentRequestPtr request = peedy.speak(text);
        // The balloon appears at once but stays empty until the sound is ready and words start to
        // be revealed. The first words seen must be a prefix of the text.
        QVERIFY(peedy.balloon().isVisible());
        QVERIFY(peedy.balloon().visibleLines().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!peedy.balloon().visibleLines().isEmpty(), 5000);
        const QString early = peedy.balloon().visibleLines().join(u' ');
        QVERIFY2(text.startsWith(early), qPrintable(early));
        QTRY_COMPARE_WITH_TIMEOUT(request->status(), 0, 10000);
        QCOMPARE(peedy.balloon().visibleLines().join(u' '), text);
        // beside the character, its tail pointing down at it
        QVERIFY(peedy.balloon().pointsDown());
        // The balloon's bottom may overlap the character window's top by up to 8 px.
        QVERIFY(peedy.balloon().geometry().bottom() <= peedy.window().geometry().top() + 8);
    }

    void speechTagsLastUntilChangedAndTheBalloonShowsTheMappedText()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.setLeft(300);
        peedy.setTop(300);
        peedy.show(true);
        const AgentRequestPtr whispered = peedy.speak(
            QStringLiteral("\\Chr=Whisper\\\\Map=\"Mister Blue\"=\"Mr. Blue\"\\ plays."));
        QTRY_COMPARE_WITH_TIMEOUT(whispered->status(), 0, 10000);
        QCOMPARE(peedy.balloon().visibleLines().join(u' '), QStringLiteral("Mr. Blue plays."));
        QCOMPARE(peedy.speechStyle().tone, SpeechStyle::Tone::Whisper);

        // A later Spd tag adds a rate of 120 words per minute while the earlier Whisper still
        // holds, and the style is compared as a whole.
        const AgentRequestPtr still = peedy.speak(QStringLiteral("\\Spd=120\\Still quiet."));
        QTRY_COMPARE_WITH_TIMEOUT(still->status(), 0, 10000);
        QCOMPARE(peedy.speechStyle(),
                 (SpeechStyle{.tone = SpeechStyle::Tone::Whisper, .wordsPerMinute = 120}));

        // A speak of nothing but a tag still changes the style: Normal replaces the tone and the
        // rate of 120 is kept.
        peedy.speak(QStringLiteral("\\Chr=Normal\\"));
        QTRY_COMPARE_WITH_TIMEOUT(peedy.speechStyle().tone, SpeechStyle::Tone::Normal, 5000);
        QCOMPARE(peedy.speechStyle().wordsPerMinute, 120);
    }

    // How long the window's thread went without running its events while a long Speak was
    // synthesised, against how long that synthesis takes here: only a small part of it.
    void theWindowKeepsRunningWhileALongSpeakIsSynthesised()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.show(true);
        const VoiceSettings voice = stage.agent.options().apply(peedy.baseVoice());
        QString text = QStringLiteral("A song, a story and a long goodnight to the evening. ");
        qint64 synthesisMs = 0;
        // Doubles the text until one synthesis on this thread takes at least 400 ms or the text
        // reaches 100000 characters. The test fails outright if even the last try took under 200
        // ms.
        while (synthesisMs < 400 && text.size() < 100'000) {
            text = text.repeated(2);
            QElapsedTimer synthesis;
            synthesis.start();
            SpeechSynthesiser::synthesise(text, voice);
            synthesisMs = synthesis.elapsed();
        }
        QVERIFY2(synthesisMs >= 200, "the synthesiser is too fast here to tell");

        qint64 longestGap = 0;
        QElapsedTimer sinceTick;
        // A 5 ms timer records the longest time between its timeouts, so any stretch in which this
        // thread's event loop did not run shows up as a long gap.
        QTimer ticker;
        ticker.setInterval(5);
        connect(&ticker, &QTimer::timeout, this,
                [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        sinceTick.start();
        ticker.start();
        peedy.speak(text);
        // the first word shows once the sound is there
        QTRY_VERIFY_WITH_TIMEOUT(!peedy.balloon().visibleLines().isEmpty(), 60000);
        ticker.stop();
        // The gap still open when the first word shows is counted too. Every gap must stay under
        // half the measured synthesis time, so most of the speak's synthesis has to happen without
        // blocking this event loop.
        longestGap = std::max(longestGap, sinceTick.elapsed());
        QVERIFY2(longestGap < synthesisMs / 2,
                 qPrintable(QStringLiteral("the window stood still for %1 ms of a %2 ms synthesis")
                                .arg(longestGap)
                                .arg(synthesisMs)));
    }

    void aSpeakIsSynthesisedWhileTheAnimationBeforeItPlays()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.show(true);
        // The spy records each speechReady the engine emits, with the spoken text as its first
        // argument.
        QSignalSpy ready(&stage.speech, &SpeechEngine::speechReady);
        const AgentRequestPtr played = peedy.play(QStringLiteral("Think"));
        const AgentRequestPtr spoken = peedy.speak(QStringLiteral("\\Chr=Whisper\\Here it comes."));
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
        // Exactly one synthesis, carrying the text without its tag, must arrive while Think is
        // still playing. Meanwhile the speak stays Pending with no current speech, and its Whisper
        // tag has not acted yet.
        QCOMPARE(ready.first().first().toString(), QStringLiteral("Here it comes."));
        QVERIFY2(played->status() != 0, "the animation ended before the sound was ready");
        QCOMPARE(spoken->status(), int(StageRequest::Pending));
        QVERIFY(!peedy.currentSpeech());
        // its tags act once it is said
        QCOMPARE(peedy.speechStyle().tone, SpeechStyle::Tone::Normal);

        // Once the animation ends, the sound must be said at once and the tag must take effect.
        // The finished speak must still count only one synthesis, which shows that the early sound
        // was used rather than made again.
        QTRY_COMPARE_WITH_TIMEOUT(played->status(), 0, 5000);
        QVERIFY(soundBeingSaid(peedy));
        QCOMPARE(peedy.speechStyle().tone, SpeechStyle::Tone::Whisper);
        QTRY_COMPARE_WITH_TIMEOUT(spoken->status(), 0, 10000);
        QCOMPARE(ready.size(), 1);
    }

    // syntheses counts speechReady signals: one for the prepared text plus one for each Speak that
    // could not reuse it. The same words reuse it (1), and other words need their own (2). A
    // whispered Speak first needs one, and its Whisper makes the announced words sound different,
    // so they are made again (3).
    void wordsAnnouncedAheadAreReadyWhenTheirSpeakComes_data()
    {
        QTest::addColumn<QStringList>("spoken");
        QTest::addColumn<int>("syntheses");
        const QString announced = QStringLiteral("Up next, a quiet one.");
        QTest::addRow("the same words") << QStringList{announced} << 1;
        QTest::addRow("other words") << QStringList{QStringLiteral("Something else.")} << 2;
        // the tag before them changes how they sound
        QTest::addRow("a Speak between")
            << QStringList{QStringLiteral("\\Chr=Whisper\\Hush."), announced} << 3;
    }

    void wordsAnnouncedAheadAreReadyWhenTheirSpeakComes()
    {
        QFETCH(QStringList, spoken);
        QFETCH(int, syntheses);
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.show(true);
        QSignalSpy ready(&stage.speech, &SpeechEngine::speechReady);
        // prepareSpeech starts a synthesis at once but adds no trace line of its own, as the trace
        // compared below shows.
        peedy.prepareSpeech(QStringLiteral("Up next, a quiet one."));
        const AgentRequestPtr played = peedy.play(QStringLiteral("Think"));
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
        QVERIFY(played->status() != 0);
        QTRY_COMPARE_WITH_TIMEOUT(played->status(), 0, 5000);
        AgentRequestPtr last;
        for (const QString& text : spoken)
            last = peedy.speak(text);
        // Right after the speak calls, sound is already playing only in the row that reused the
        // prepared synthesis; the other rows still wait for theirs.
        QCOMPARE(bool(soundBeingSaid(peedy)), syntheses == 1); // at once when it was ready
        QTRY_COMPARE_WITH_TIMEOUT(last->status(), 0, 15000);
        QCOMPARE(ready.size(), syntheses);
        QCOMPARE(traceWithoutTimes(stage.folder),
                 QStringLiteral("Load PEEDY\nShow 1\nPlay Think\nSpeak ") +
                     spoken.join(u"\nSpeak "));
    }

    void aVoiceChangedAfterTheSpeakWasQueuedIsTheVoiceHeard_data()
    {
        // language chooses setLanguageId(0xC0A) rather than options naming the kal voice.
        // onceSynthesised makes the test wait until both queued speaks are synthesised before that
        // change. voiceName is the name of the voice that must be heard.
        QTest::addColumn<bool>("language"); // else the options
        QTest::addColumn<bool>("onceSynthesised");
        QTest::addColumn<QString>("voiceName");
        QTest::addRow("language at once") << true << false << QStringLiteral("roa/es");
        QTest::addRow("language once synthesised") << true << true << QStringLiteral("roa/es");
        QTest::addRow("options at once") << false << false << QStringLiteral("flite/kal");
        QTest::addRow("options once synthesised") << false << true << QStringLiteral("flite/kal");
    }

    void aVoiceChangedAfterTheSpeakWasQueuedIsTheVoiceHeard()
    {
        QFETCH(bool, language);
        QFETCH(bool, onceSynthesised);
        QFETCH(QString, voiceName);
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.show(true);
        QSignalSpy ready(&stage.speech, &SpeechEngine::speechReady);
        // Think plays ahead of the speaks so both stay queued while the voice changes.
        peedy.play(QStringLiteral("Think"));
        const AgentRequestPtr first = peedy.speak(QStringLiteral("Hola, buenas noches."));
        const AgentRequestPtr second = peedy.speak(QStringLiteral("Y hasta luego."));
        // With onceSynthesised, both sounds already exist before the change, so the expected voice
        // can only be heard if they are made again.
        if (onceSynthesised)
            QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, 5000);
        if (language) {
            peedy.setLanguageId(0xC0A);
        } else {
            StageOptions options;
            options.voice = QStringLiteral("kal");
            stage.agent.setOptions(options);
        }
        // Each speak in turn must reach InProgress and deliver sound in the new voice.
        for (const AgentRequestPtr& request : {first, second}) {
            QTRY_COMPARE_WITH_TIMEOUT(request->status(), int(StageRequest::InProgress), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(soundBeingSaid(peedy), 5000);
            QCOMPARE(soundBeingSaid(peedy)->voiceName, voiceName);
        }
    }

    void tagsActFromWhereTheyStandInTheQueue()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.show(true);
        // Wave holds the queue, so three speaks wait behind it. The Whisper tag in the first speak
        // governs the second, untagged one, and the third speak's Normal tag ends it. Loudness is
        // the RMS of each speak's PCM once it is said, and the whispered one must be under 60% of
        // the normal one.
        peedy.play(QStringLiteral("Wave"));
        peedy.speak(QStringLiteral("\\Chr=Whisper\\Hush."));
        const AgentRequestPtr whispered = peedy.speak(QStringLiteral("Still quiet here."));
        const AgentRequestPtr normal =
            peedy.speak(QStringLiteral("\\Chr=Normal\\Still quiet here."));
        QList<double> loudness;
        for (const AgentRequestPtr& request : {whispered, normal}) {
            QTRY_COMPARE_WITH_TIMEOUT(request->status(), int(StageRequest::InProgress), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(soundBeingSaid(peedy), 5000);
            loudness.append(speech_measures::rms(soundBeingSaid(peedy)->pcm));
        }
        QVERIFY2(
            loudness[0] < loudness[1] * 0.6,
            qPrintable(QStringLiteral("%1 whispered, %2 not").arg(loudness[0]).arg(loudness[1])));
        QTRY_COMPARE_WITH_TIMEOUT(normal->status(), 0, 10000);
    }

    void aCharacterUnloadedWhileItsSpeechIsSynthesisedLetsItGo()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.show(true);
        QStringList ready;
        // A plain QStringList records the text of every speechReady, to see whether the long
        // speech's result is ever emitted.
        connect(&stage.speech, &SpeechEngine::speechReady, this,
                [&ready](const QString& text) { ready.append(text); });
        const AgentRequestPtr played = peedy.play(QStringLiteral("Wave"));
        const AgentRequestPtr spoken = peedy.speak(
            QStringLiteral("Goodbye to all of you, and thanks for listening. ").repeated(20));
        // Unloading finishes both requests at once (status 0), even though the long text, twenty
        // copies of one sentence, is still being synthesised.
        stage.agent.unload(QStringLiteral("PEEDY"));
        QCOMPARE(played->status(), 0);
        QCOMPARE(spoken->status(), 0);
        // the worker takes texts in order: once this one is ready, the other is done with
        const auto marker =
            stage.speech.prepare(SpeechScript::parse(QStringLiteral("Marker.")), VoiceSettings());
        QTRY_VERIFY_WITH_TIMEOUT(marker->isReady(), 30000);
        QCOMPARE(ready, QStringList{QStringLiteral("Marker.")});

        // Loading the same character again and speaking must still work afterwards.
        StageCharacter& again = stage.peedy();
        again.show(true);
        const AgentRequestPtr hello = again.speak(QStringLiteral("Hello again."));
        QTRY_COMPARE_WITH_TIMEOUT(hello->status(), 0, 10000);
    }

    void theBalloonPagesThroughLongTexts()
    {
        SpeechBalloon balloon;
        QString text;
        // A thousand short words, each carrying a \x01 control character and a literal <i>,
        // followed by one 3000-character word longer than any line.
        for (int i = 0; i < 1000; ++i)
            text += QStringLiteral("word%1\x01 <i> ").arg(i);
        text += QString(3000, u'x'); // one word longer than any line
        balloon.setText(text);
        // The balloon's size after setText must stay under 400x200 and must not change as more
        // text is revealed.
        const QSize size = balloon.size();
        QVERIFY(size.width() < 400 && size.height() < 200);
        // Tries three reveal ends: 10 characters, just past "word500" (its index plus its 7
        // characters), and the whole text. Each must show between one and MaximumLines lines, none
        // containing \x01.
        for (const qsizetype end :
             {qsizetype(10), text.indexOf(QStringLiteral("word500")) + 7, text.size()}) {
            balloon.reveal(end);
            const QStringList lines = balloon.visibleLines();
            QVERIFY(!lines.isEmpty() && lines.size() <= SpeechBalloon::MaximumLines);
            for (const QString& line : lines)
                QVERIFY(!line.contains(QChar(1)));
            QCOMPARE(balloon.size(), size);
        }
        // Revealing exactly through word500 must put that word at the end of the last visible
        // line, so paging keeps the newest words in view.
        balloon.reveal(text.indexOf(QStringLiteral("word500")) + 7);
        QVERIFY(balloon.visibleLines().last().endsWith(QStringLiteral("word500")));
    }

    void theBalloonStaysOnTheScreen()
    {
        SpeechBalloon balloon;
        balloon.setText(QStringLiteral("Top of the hour!"));
        const QRect screen(0, 0, 800, 600);
        // The character's rect runs from x 700 to 828, past the 800 px screen, and starts at top
        // 10, so there is no room above it. The balloon must go below with its tail up, its top at
        // 130 or lower, and stay inside the screen.
        balloon.placeBeside(QRect(700, 10, 128, 128), screen); // no room above, nor right
        QVERIFY(!balloon.pointsDown());
        QVERIFY(balloon.geometry().top() >= 130);
        QVERIFY(screen.contains(balloon.geometry()));
        // Partly off the left edge but with room above, the balloon must point down and still be
        // kept inside the screen.
        balloon.placeBeside(QRect(-60, 400, 128, 128), screen);
        QVERIFY(balloon.pointsDown());
        QVERIFY(screen.contains(balloon.geometry()));
    }

    void theCharacterCanBeDraggedAndAsksForTheMenu()
    {
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.setLeft(100);
        peedy.setTop(100);
        peedy.show(true);
        StageWindow& window = peedy.window();
        const QPoint grip(64, 64);
        const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button,
                              Qt::MouseButtons buttons) {
            // Each event's local position is computed from the window's current position, so it
            // follows the window as the drag moves it.
            QMouseEvent event(type, QPointF(global - window.pos()), QPointF(global), button,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(&window, &event);
        };
        // The window stands at (100, 100), so a press at global (164, 164) hits local (64, 64),
        // the grip. Moving to (264, 214) drags by (100, 50), which leaves the character at (200,
        // 150), both in its left and top and in the window position.
        send(QEvent::MouseButtonPress, QPoint(164, 164), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(200, 180), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(264, 214), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(264, 214), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(peedy.left(), qint16(200));
        QCOMPARE(peedy.top(), qint16(150));
        QCOMPARE(window.pos(), QPoint(200, 150));

        // A right-click arrives as a context menu event at the grip. The agent must emit
        // contextMenuRequested once, carrying the global position.
        QSignalSpy menu(&stage.agent, &StageAgent::contextMenuRequested);
        QContextMenuEvent click(QContextMenuEvent::Mouse, grip, QPoint(264, 214));
        QApplication::sendEvent(&window, &click);
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.first().first().toPoint(), QPoint(264, 214));
    }

    void brokenCharacterFilesAreRefusedNamingTheFile_data()
    {
        // Each row gives a manifest for Broken.acs, the bytes of Peedy.svg and a fragment the
        // error must contain. A null manifest or null art means that file is not written at all.
        QTest::addColumn<QString>("manifest");
        QTest::addColumn<QByteArray>("art");
        QTest::addColumn<QString>("expected");
        const QString peedy = peedyText();
        QTest::addRow("missing") << QString() << peedyArt() << "was not found";
        // Keeps the manifest up to and including the last newline before its two-thirds point, so
        // it ends on a line boundary.
        QTest::addRow("cut at a line end")
            << peedy.left(peedy.lastIndexOf(u'\n', peedy.size() * 2 / 3) + 1) << peedyArt()
            << "may be cut short";
        // Cuts 14 characters after the start of "frame=wave-2 1", which is that text's own length,
        // so the file stops right after the 1, in the middle of a line.
        QTest::addRow("cut in a line")
            << peedy.left(peedy.indexOf(QStringLiteral("frame=wave-2 1")) + 14) << peedyArt()
            << "may be cut short";
        QTest::addRow("not the format")
            << "[General]\nColour=blue\n"
            << peedyArt() << "(line 1): it is not a Mixtalk character file";
        // Seven bytes starting with ACSF and a NUL; fromLatin1 with an explicit length keeps the
        // embedded zero.
        QTest::addRow("binary") << QString::fromLatin1("ACSF\0\x01\x02", 7) << peedyArt()
                                << "it is not a Mixtalk character file";
        // Every "frame=wave-2 " now names wave-9, which the art does not define.
        QTest::addRow("missing frame") << peedyText("frame=wave-2 ", "frame=wave-9 ") << peedyArt()
                                       << "the frame \"wave-9\" is not in the art file Peedy.svg";
        // Null art means no Peedy.svg is written. Good.acs was pointed at Good.svg, so only the
        // broken manifest needs Peedy.svg.
        QTest::addRow("missing art") << peedy << QByteArray() << "Peedy.svg cannot be opened";
        // The closing tag lacks its >, so the SVG cannot be parsed.
        QTest::addRow("bad svg") << peedy << QByteArray("<svg><g id=\"rest\"></svg")
                                 << "Peedy.svg is not a readable SVG image";
        QTest::addRow("no rest pose") << peedyText("rest=RestPose", "rest=Lounge") << peedyArt()
                                      << "there is no animation Lounge";
        // Replaces the time 170 on the wave-2 frame line with a word.
        QTest::addRow("bad time") << peedyText("frame=wave-2 170", "frame=wave-2 fast")
                                  << peedyArt() << "the time of a frame";
        // a few hundred bytes that would draw ten million shapes, or a thousand in one frame
        QTest::addRow("art that multiplies itself")
            << peedy << peedyArtWithCopies(7) << "Peedy.svg would draw more than 100000 shapes";
        // Seven levels give 10^7 shapes, over the 100000 limit for the whole art. Four levels give
        // 10^4, below that limit but over 2000 inside the rest frame, so this row must hit the
        // per-frame limit instead.
        QTest::addRow("a frame that multiplies itself")
            << peedy << peedyArtWithCopies(4) << "frame \"rest\" would draw more than 2000 shapes";
        // Qt reads "xlink:href" by the name it is written with and drops its first character,
        // and names elements by "xml:id" too: the count reads them alike
        const std::pair<const char*, std::pair<QByteArray, QByteArray>> disguises[] = {
            {"undeclared prefix", {" xmlns:xlink=\"http://www.w3.org/1999/xlink\"", ""}},
            {"foreign prefix",
             {"xmlns:xlink=\"http://www.w3.org/1999/xlink\"", "xmlns:xlink=\"urn:example\""}},
            {"reference without #", {"xlink:href=\"#copy", "xlink:href=\"_copy"}},
            {"xml:id", {" id=\"copy", " xml:id=\"copy"}},
        };
        // Each disguise rewrites the seven-level art so its references still resolve in Qt while
        // looking different. The four rewrites drop the xlink namespace declaration, give the
        // prefix another namespace, replace the '#' with '_', or name the groups with xml:id.
        // Every variant must still be counted and refused.
        for (const auto& [name, change] : disguises) {
            QTest::addRow("art that multiplies itself, %s", name)
                << peedy << peedyArtWithCopies(7).replace(change.first, change.second)
                << "Peedy.svg would draw more than 100000 shapes";
        }
        // The rest group's first child becomes a <use> pointing back at rest itself.
        QByteArray loop = peedyArt();
        loop.replace("id=\"rest\">", "id=\"rest\"><use xlink:href=\"#rest\"/>");
        QTest::addRow("art that uses itself") << peedy << loop << "an element that uses itself";
    }

    void brokenCharacterFilesAreRefusedNamingTheFile()
    {
        QFETCH(QString, manifest);
        QFETCH(QByteArray, art);
        QFETCH(QString, expected);
        // Good.acs is Peedy's manifest pointed at Good.svg, so it loads whatever a row does to
        // Peedy.svg.
        TempFolder tree;
        tree.write(QStringLiteral("MSAgent/Chars/Good.acs"),
                   peedyText("art=Peedy.svg", "art=Good.svg").toUtf8());
        tree.write(QStringLiteral("MSAgent/Chars/Good.svg"), peedyArt());
        if (!art.isNull())
            tree.write(QStringLiteral("MSAgent/Chars/Peedy.svg"), art);
        if (!manifest.isNull())
            tree.write(QStringLiteral("MSAgent/Chars/Broken.acs"), manifest.toLatin1());
        Stage stage(tree.path());
        // Good.acs is loaded first under the id PEEDY. Loading Broken.acs under the same id must
        // then throw a RuntimeError whose description names Broken.acs and contains the row's
        // fragment.
        stage.agent.load(QStringLiteral("PEEDY"), QStringLiteral("Good.acs"));
        try {
            stage.agent.load(QStringLiteral("PEEDY"), QStringLiteral("Broken.acs"));
            QFAIL("a broken character file was accepted");
        } catch (const RuntimeError& error) {
            QVERIFY2(error.description().contains(QStringLiteral("Broken.acs")),
                     qPrintable(error.description()));
            QVERIFY2(error.description().contains(expected), qPrintable(error.description()));
        }
        // the character loaded before stays
        QCOMPARE(stage.agent.item(QStringLiteral("PEEDY")).width(), qint16(128));
    }

    void everyShippedCharacterLoadsWithEveryDefaultAnimation()
    {
        // Paths go through WindowsTree in Windows form with backslashes and are resolved to real
        // files. At least three .ACS files must be found.
        const WindowsTree windows(RealWindows);
        const QString chars = windows.windowsDirectory() + QStringLiteral("\\MSAgent\\Chars");
        const QStringList files = windows.list(chars, QStringLiteral("*.ACS"));
        QVERIFY(files.size() >= 3);
        QSet<QString> voices;
        for (const QString& file : files) {
            const auto character = CharacterFile::load(windows.resolve(chars + u'\\' + file));
            const CharacterManifest& manifest = character->manifest();
            QCOMPARE(manifest.width, qint16(128));
            QCOMPARE(manifest.height, qint16(128));
            // Joins six voice fields into one key. Because the set must end as large as the file
            // list, no two characters may share all six.
            voices.insert(QStringLiteral("%1 %2 %3 %4 %5 %6")
                              .arg(manifest.voice)
                              .arg(manifest.pitch)
                              .arg(manifest.gender)
                              .arg(manifest.variant)
                              .arg(int(manifest.engine))
                              .arg(manifest.fliteVoice));
            for (const QString& name : DefaultAnimations) {
                const CharacterAnimation* animation = manifest.animation(name.toLower());
                QVERIFY2(animation, qPrintable(file + u' ' + name));
                QSet<QString> frames;
                // An animation counts as moving when its frames and return frames together show at
                // least two different element lists.
                for (const CharacterFrame& frame : animation->frames + animation->returnFrames)
                    frames.insert(frame.elements.join(u'+'));
                QVERIFY2(frames.size() >= 2, qPrintable(file + u' ' + name + " does not move"));
            }
            // The first frame of the rest animation, rendered at 128x128, must have a transparent
            // corner, and its central 32x32 square (48 to 79) must be more than half opaque.
            const QImage rest = character->render(
                manifest.animation(manifest.rest)->frames.first().elements, QSize(128, 128));
            QCOMPARE(qAlpha(rest.pixel(0, 0)), 0);
            QVERIFY(opaquePixels(rest, QRect(48, 48, 32, 32)) > 32 * 32 / 2);
        }
        QCOMPARE(voices.size(), files.size()); // each its own voice
    }

    void theOptionsWindowTestsTheVoiceAndKeepsTheOptions()
    {
        Stage stage;
        stage.peedy();
        stage.agent.showPropertySheet();
        StageOptionsDialog* sheet = stage.agent.propertySheet();
        QVERIFY(sheet && sheet->isVisible());
        // Clicking the test button under the null audio setting must report that there is no sound
        // output.
        sheet->testButton->click();
        QVERIFY2(sheet->soundStatus->text().contains(QStringLiteral("No sound output")),
                 qPrintable(sheet->soundStatus->text()));
        // The changed controls apply only on accept, which stores them in stage.ini. A second
        // StageAgent reading the same file must then hold equal options.
        sheet->speechOutput->setChecked(false);
        sheet->balloon->setChecked(false);
        sheet->speed->setValue(150);
        sheet->pitch->setValue(-20);
        sheet->voice->setCurrentIndex(sheet->voice->findData(QStringLiteral("rms")));
        sheet->accept();
        QCOMPARE(stage.agent.options().speechOutput, false);
        QCOMPARE(stage.agent.options().speedPercent, 150);

        StageAgent again(stage.windows, stage.trace, stage.speech,
                         stage.folder.filePath(QStringLiteral("stage.ini")));
        QVERIFY(again.options() == stage.agent.options());
        // apply() maps a base voice of en-us, 170 words per minute and pitch 62 through the stored
        // options. Speed 150% gives 255, pitch -20 gives 42, speech output off makes the voice
        // silent, and the rms voice selects the Flite engine.
        const VoiceSettings voice = again.options().apply({QStringLiteral("en-us"), 170, 62});
        QCOMPARE(voice.wordsPerMinute, 255);
        QCOMPARE(voice.pitch, 42);
        QCOMPARE(voice.audible, false);
        QCOMPARE(voice.engine, VoiceEngine::Flite);
        QCOMPARE(voice.fliteVoice, QStringLiteral("rms"));
    }

    void theOptionsWindowMakesRoomForTheStatusText()
    {
        Stage stage;
        stage.peedy();
        stage.agent.showPropertySheet();
        StageOptionsDialog* sheet = stage.agent.propertySheet();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        // These are all the sheet's controls, each checked against the sheet and against every
        // other.
        const QList<QWidget*> parts = {sheet->speechOutput, sheet->balloon,    sheet->voice,
                                       sheet->speed,        sheet->pitch,      sheet->volume,
                                       sheet->testButton,   sheet->soundStatus};
        const auto place = [sheet](QWidget* part) {
            return QRect(part->mapTo(sheet, QPoint(0, 0)), part->size());
        };
        // each status text, and one far longer, as a translation might make it
        for (bool spoken : {false, true}) {
            sheet->speechOutput->setChecked(spoken);
            sheet->testButton->click();
            for (const QString& status :
                 {sheet->soundStatus->text(), sheet->soundStatus->text().repeated(4)}) {
                sheet->soundStatus->setText(status);
                QCoreApplication::processEvents();
                QTest::qWait(50);
                for (QWidget* part : parts) {
                    QVERIFY2(part->height() >= part->minimumSizeHint().height(),
                             qPrintable(part->objectName() + part->metaObject()->className()));
                    QVERIFY(sheet->rect().contains(place(part)));
                    for (QWidget* other : parts)
                        QVERIFY2(
                            part == other || !place(part).intersects(place(other)),
                            qPrintable(
                                QStringLiteral("%1 over %2")
                                    .arg(QString::fromLatin1(part->metaObject()->className()))
                                    .arg(QString::fromLatin1(other->metaObject()->className()))));
                }
                // The status label must be at least as tall as heightForWidth asks for at its
                // current width, so wrapped text is not clipped.
                const int needed = sheet->soundStatus->heightForWidth(sheet->soundStatus->width());
                QVERIFY2(sheet->soundStatus->height() >= needed,
                         qPrintable(QStringLiteral("status %1 px high, needs %2")
                                        .arg(sheet->soundStatus->height())
                                        .arg(needed)));
            }
        }
        sheet->reject();
    }

    // Runs on a private X display of its own, with and without a compositing manager, at a
    // scale factor of 2: the function starts itself again there.
    void theOutlineIsSmoothWhereTheDesktopComposites()
    {
        // On the offscreen platform this case only launches other runs, and it skips when
        // PrivateDisplay's programs or xcompmgr are missing. For each compositing state it starts
        // a private X display, starts xcompmgr -n there when compositing, and reruns this
        // executable with only this function on xcb at scale 2.
        if (QGuiApplication::platformName() == u"offscreen") {
            QStringList missing = PrivateDisplay::missingPrograms();
            if (QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty())
                missing.append(QStringLiteral("xcompmgr"));
            if (!missing.isEmpty())
                QSKIP_FOR_MISSING_PIECE(QStringLiteral("needs ") + missing.join(u", "));
            for (const bool composites : {false, true}) {
                PrivateDisplay display;
                QString why;
                QVERIFY2(display.start(&why), qPrintable(why));
                QProcess compositor;
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QStringLiteral("DISPLAY"), display.name());
                if (composites) {
                    compositor.setProcessEnvironment(environment);
                    compositor.start(QStringLiteral("xcompmgr"), {QStringLiteral("-n")});
                    QVERIFY(compositor.waitForStarted());
                }
                // MIXTALK_EXPECT_COMPOSITING tells the child run which state to expect. The
                // compositor was given the environment before these were added, so it sees only
                // the changed DISPLAY.
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
                environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
                environment.insert(QStringLiteral("MIXTALK_EXPECT_COMPOSITING"),
                                   composites ? QStringLiteral("1") : QStringLiteral("0"));
                QProcess test;
                test.setProcessEnvironment(environment);
                test.setProcessChannelMode(QProcess::MergedChannels);
                test.start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("theOutlineIsSmoothWhereTheDesktopComposites")});
                // The child run has 60 s, and a non-zero exit fails with its merged output as the
                // message.
                QVERIFY(test.waitForFinished(60000));
                QVERIFY2(test.exitCode() == 0, test.readAll().constData());
                compositor.terminate();
                compositor.waitForFinished(3000);
            }
            return;
        }
        // In the child run, the test waits until WindowShape agrees with the expected compositing
        // state, then shows Peedy and waits for a non-empty shape.
        const bool composites = qEnvironmentVariable("MIXTALK_EXPECT_COMPOSITING") == u"1";
        QTRY_COMPARE_WITH_TIMEOUT(WindowShape::desktopComposites(), composites, 5000);
        Stage stage;
        StageCharacter& peedy = stage.peedy();
        peedy.setLeft(100);
        peedy.setTop(100);
        peedy.show(true);
        QVERIFY(QTest::qWaitForWindowExposed(&peedy.window()));
        QTRY_VERIFY(!peedy.window().shape().isEmpty());

        auto* connection =
            qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        // Asks the X server for a window's shape rectangles of one kind and returns how many there
        // are, or -1 when no reply comes. The reply is freed in either case.
        const auto shapeOf = [connection](const QWidget& window, xcb_shape_kind_t kind) {
            xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
                connection,
                xcb_shape_get_rectangles(connection, xcb_window_t(window.winId()), kind), nullptr);
            const int count = reply ? xcb_shape_get_rectangles_rectangles_length(reply) : -1;
            free(reply);
            return count;
        };
        const auto rectangles = [&](xcb_shape_kind_t kind) {
            return shapeOf(peedy.window(), kind);
        };
        // With compositing, the window has no widget mask and a single bounding rectangle, while
        // its input shape follows the character in many rectangles. Without compositing, the
        // widget mask makes the bounding shape itself many rectangles.
        if (composites) {
            // the window's own transparency draws the outline; clicks still pass around it
            QVERIFY(peedy.window().mask().isEmpty());
            QCOMPARE(rectangles(XCB_SHAPE_SK_BOUNDING), 1);
            QVERIFY(rectangles(XCB_SHAPE_SK_INPUT) > 10);
        } else {
            QVERIFY(!peedy.window().mask().isEmpty());
            QVERIFY(rectangles(XCB_SHAPE_SK_BOUNDING) > 10);
        }

        // the balloon takes no clicks at all: they reach what lies under it
        peedy.speak(QStringLiteral("Click through me."));
        QTRY_VERIFY(peedy.balloon().isVisible());
        // An input shape of zero rectangles means the balloon receives no pointer input.
        QCOMPARE(shapeOf(peedy.balloon(), XCB_SHAPE_SK_INPUT), 0);
    }

    // MIXTALK_SCREENSHOTS=folder: draws each shipped character in several animations, with
    // its balloon, into folder/<name>.png for the documentation.
    void screenshots()
    {
        // Does nothing unless MIXTALK_SCREENSHOTS names a folder, which is created if needed.
        const QString folder = qEnvironmentVariable("MIXTALK_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("MIXTALK_SCREENSHOTS names no folder");
        QDir().mkpath(folder);
        const WindowsTree windows(RealWindows);
        const QString chars = windows.windowsDirectory() + QStringLiteral("\\MSAgent\\Chars");
        struct Scene
        {
            const char* animation;
            int frame; // from the end when negative
            const char* words;
        };
        // Only the first scene has words, and its %1 takes the character's name. A negative frame
        // is added to the frame count, so -1 with eight frames gives index 7.
        const QList<Scene> scenes{{"Greet", 4, "Hi, I'm %1! Shall I spin the next song?"},
                                  {"Wave", 1, nullptr},
                                  {"Congratulate", -1, nullptr},
                                  {"Think", -1, nullptr},
                                  {"Surprised", 1, nullptr}};
        // Five 192 px cells plus a 24 px margin make the sheet 984 wide. 192 plus 84 px of balloon
        // room plus 24 px for labels make it 300 high.
        const int cell = 192;
        const int balloonRoom = 84;
        for (const QString& file : windows.list(chars, QStringLiteral("*.ACS"))) {
            const auto character = CharacterFile::load(windows.resolve(chars + u'\\' + file));
            const CharacterManifest& manifest = character->manifest();
            QImage sheet(cell * int(scenes.size()) + 24, cell + balloonRoom + 24,
                         QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&sheet);
            QLinearGradient desktop(0, 0, 0, sheet.height());
            desktop.setColorAt(0, QColor(0xdf, 0xea, 0xf4));
            desktop.setColorAt(1, QColor(0xb9, 0xcd, 0xe0));
            painter.fillRect(sheet.rect(), desktop);
            for (int i = 0; i < scenes.size(); ++i) {
                const CharacterAnimation* animation =
                    manifest.animation(QLatin1String(scenes[i].animation));
                const qsizetype index = scenes[i].frame < 0
                                            ? animation->frames.size() + scenes[i].frame
                                            : scenes[i].frame;
                const CharacterFrame& frame = animation->frames[index];
                const QPoint at(12 + i * cell, balloonRoom);
                painter.drawImage(at, character->render(frame.elements, QSize(cell, cell)));
                if (!scenes[i].words)
                    continue;
                // The balloon is laid out off screen, fully revealed and placed beside its cell
                // within the sheet's rect, then painted at the position it computed.
                SpeechBalloon balloon;
                const QString words = QString::fromUtf8(scenes[i].words).arg(manifest.name);
                balloon.setText(words);
                balloon.reveal(words.size());
                balloon.placeBeside(QRect(at, QSize(cell, cell)), sheet.rect());
                painter.drawPixmap(balloon.pos(), balloon.grab());
            }
            // Animation names go in the 22 px strip at the bottom, centred under each cell.
            for (int i = 0; i < scenes.size(); ++i) {
                painter.setPen(QColor(0x23, 0x30, 0x3a));
                painter.drawText(QRect(12 + i * cell, sheet.height() - 24, cell, 22),
                                 Qt::AlignCenter, QLatin1String(scenes[i].animation));
            }
            painter.end();
            QVERIFY(sheet.save(QDir(folder).filePath(manifest.name.toLower() + ".png")));
        }

        // The options sheet is captured after a test click so that its status text shows.
        Stage stage;
        stage.agent.showPropertySheet();
        stage.agent.propertySheet()->testButton->click(); // with its status text
        QTest::qWait(100);
        QVERIFY(stage.agent.propertySheet()->grab().save(
            QDir(folder).filePath(QStringLiteral("options.png"))));
        stage.agent.propertySheet()->close();

        // on a real display (xvfb-run): the stage as the desktop shows it
        if (QGuiApplication::platformName() == u"offscreen")
            return;
        // Only on a real display: a 640x400 gradient widget lies behind Peedy, who stands at (400,
        // 190) at 192 px. After 4.2 s of Wave and speech, that area of the screen is grabbed.
        QWidget desktop;
        desktop.setGeometry(0, 0, 640, 400);
        desktop.setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                             "stop:0 #4f7cac, stop:1 #a7c4e0);"));
        desktop.show();
        StageCharacter& peedy = stage.peedy();
        peedy.setHeight(192);
        peedy.setWidth(192);
        peedy.setLeft(400);
        peedy.setTop(190);
        peedy.show(true);
        peedy.play(QStringLiteral("Wave"));
        peedy.speak(QStringLiteral("Hi! That was 'Rain Again' by Mr. Blue. Here comes one for "
                                   "you."));
        QTest::qWait(4200);
        QVERIFY(QGuiApplication::primaryScreen()
                    ->grabWindow(0, 0, 0, 640, 400)
                    .save(QDir(folder).filePath(QStringLiteral("stage.png"))));
    }

    void withTheBalloonOffTheWordsAreOnlyHeard()
    {
        // Options with the balloon off are set before the character loads. The speak must still
        // complete while the balloon is never shown.
        Stage stage;
        StageOptions options;
        options.balloon = false;
        stage.agent.setOptions(options);
        StageCharacter& peedy = stage.peedy();
        peedy.show(true);
        const AgentRequestPtr request = peedy.speak(QStringLiteral("Quiet balloon."));
        QVERIFY(!peedy.balloon().isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(request->status(), 0, 10000);
    }
};

// QTEST_MAIN creates the application whose platform name the tests above read, then runs every
// slot, each after its _data rows are collected.
QTEST_MAIN(tst_Stage)
#include "tst_Stage.moc"
