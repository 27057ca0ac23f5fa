// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/PcmPlayback.h"
#include "platform/speech/PreparedSpeech.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechSynthesiser.h"
#include "support/MissingPiece.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

struct Heard
{
    int position;
    int length;
};

// what one playback reported, and when it ended
struct Listener
{
    // Connects with the playback as the context object, so these connections go away when the
    // playback is destroyed. The clock starts here, not at speak(), so finishedAfterMs counts from
    // when the listener was made.
    explicit Listener(SpeechPlayback& playback)
    {
        clock.start();
        QObject::connect(&playback, &SpeechPlayback::wordStarted, &playback,
                         [this](int position, int length) {
                             words.append({position, length});
                         });
        QObject::connect(&playback, &SpeechPlayback::finished, &playback, [this] {
            ++finishedCount;
            finishedAfterMs = clock.elapsed();
        });
    }
    QList<Heard> words;
    int finishedCount = 0;
    // Stays -1 until the first finished signal; a later one overwrites it.
    qint64 finishedAfterMs = -1;
    QElapsedTimer clock;
};

// Assumes the playback the engine handed out is a PcmPlayback, because static_cast does no check.
// The length comes from the synthesised audio, not from the text.
qint64 lengthOf(const SpeechPlayback& playback)
{
    return static_cast<const PcmPlayback&>(playback).speech().durationMs();
}

// On Linux each entry under /proc/self/task is one thread of this process, so the count includes
// threads Qt or the synthesiser started.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

// long enough to keep the synthesis thread busy for a while
QString longText()
{
    // One sentence of about 56 characters repeated 60 times gives over 3,000 characters, enough
    // that its synthesis is still running when the next steps look.
    return QStringLiteral("This one goes on and on, to keep the synthesiser busy. ").repeated(60);
}

} // namespace

class tst_SpeechEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Set before any engine exists so that every engine in these tests picks up this sink; the
        // first test expects it not to be audible.
        qputenv("MIXTALK_AUDIO", "null");
        // With no working synthesiser every test in the class is skipped, not failed.
        if (!SpeechSynthesiser::startError().isEmpty())
            QSKIP_FOR_MISSING_PIECE(SpeechSynthesiser::startError());
    }

    void theSilentSinkIsNotAudible()
    {
        SpeechEngine engine;
        QVERIFY(!engine.isAudible());
        // Even with a live playback the engine reports itself not audible on this sink.
        auto playback = engine.speak(QStringLiteral("Hi."), VoiceSettings());
        QVERIFY(!engine.isAudible());
    }

    void speechTakesAboutItsLength()
    {
        SpeechEngine engine;
        QElapsedTimer clock;
        clock.start();
        // The leading tag is spoken as an instruction and is left out of the shown text.
        auto playback = engine.speak(QStringLiteral("\\Chr=Normal\\This song is 'Rain Again'."),
                                     VoiceSettings());
        Listener listener(*playback);
        QVERIFY(!playback->isFinished());
        QCOMPARE(playback->displayText(), QStringLiteral("This song is 'Rain Again'."));
        const qint64 length = lengthOf(*playback);
        QVERIFY(length > 1000);
        QTRY_VERIFY_WITH_TIMEOUT(playback->isFinished(), int(length) + 10000);
        const qint64 took = clock.elapsed();
        // Playback is paced to the audio. For 2,000 ms of speech the time taken must fall between
        // 1,600 ms and 6,000 ms.
        QVERIFY2(
            took >= length * 8 / 10 && took <= length * 2 + 2000,
            qPrintable(QStringLiteral("took %1 ms for %2 ms of speech").arg(took).arg(length)));
        // Gives a second, late finished signal time to arrive before the count is checked.
        QTest::qWait(200);
        QCOMPARE(listener.finishedCount, 1);
    }

    void wordsArriveInOrderInsideTheShownText()
    {
        SpeechEngine engine;
        // The speech tags are dropped from the shown text, while the HTML-like markup stays as
        // written.
        auto playback = engine.speak(
            QStringLiteral("\\Chr=Normal\\Next up \\Pau=300\\a <b>bold</b> tune"), VoiceSettings());
        Listener listener(*playback);
        QVERIFY(listener.words.isEmpty()); // nothing before speak() has returned
        QTRY_VERIFY_WITH_TIMEOUT(playback->isFinished(), 15000);
        const QString shown = playback->displayText();
        QCOMPARE(shown, QStringLiteral("Next up a <b>bold</b> tune"));
        QStringList words;
        int last = -1;
        for (const Heard& word : listener.words) {
            // Positions must rise strictly, and each word must lie wholly inside the shown text.
            QVERIFY(word.position > last);
            QVERIFY(word.length > 0 && word.position + word.length <= shown.size());
            words.append(shown.mid(word.position, word.length));
            last = word.position;
        }
        // QList::startsWith compares the first element, so the first reported word must be "Next".
        QVERIFY2(words.startsWith(QStringLiteral("Next")) && words.contains(QStringLiteral("up")) &&
                     words.contains(QStringLiteral("bold")) &&
                     words.last() == QStringLiteral("tune"),
                 qPrintable(words.join(u'|')));
    }

    void wordsComeWhenTheyAreHeard()
    {
        SpeechEngine engine;
        auto playback = engine.speak(QStringLiteral("Early \\Pau=1500\\late"), VoiceSettings());
        Listener listener(*playback);
        QTRY_COMPARE_WITH_TIMEOUT(listener.words.size(), 1, 1000);
        QTest::qWait(500);
        // Half a second into a 1,500 ms pause, the second word must not have been reported yet.
        QCOMPARE(listener.words.size(), 1); // the second word is well inside the pause
        QTRY_COMPARE_WITH_TIMEOUT(listener.words.size(), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(playback->isFinished(), 5000);
    }

    void nothingToSayStillTakesAMoment_data()
    {
        QTest::addColumn<QString>("text");
        // Three inputs with nothing to say: no text, tags alone, and whitespace alone.
        QTest::addRow("empty") << QString();
        QTest::addRow("tags only") << QStringLiteral("\\Chr=Normal\\\\Emp\\");
        QTest::addRow("blanks") << QStringLiteral(" \t\n ");
    }

    void nothingToSayStillTakesAMoment()
    {
        QFETCH(QString, text);
        SpeechEngine engine;
        auto playback = engine.speak(text, VoiceSettings());
        Listener listener(*playback);
        QVERIFY(!playback->isFinished());
        // Even with nothing spoken, finished comes later and not during speak(), and it comes
        // exactly once.
        QTRY_VERIFY_WITH_TIMEOUT(playback->isFinished(), 2000);
        QCOMPARE(listener.finishedCount, 1);
        QVERIFY(listener.words.isEmpty());
    }

    void speechOutputOffStillTakesItsTime()
    {
        SpeechEngine engine;
        VoiceSettings voice;
        // Speech output switched off: the playback still runs for the speech's length and still
        // reports words.
        voice.audible = false;
        auto playback = engine.speak(QStringLiteral("Quiet please, quiet please."), voice);
        Listener listener(*playback);
        QTest::qWait(300);
        QVERIFY(!playback->isFinished());
        QTRY_VERIFY_WITH_TIMEOUT(playback->isFinished(), 10000);
        QVERIFY(!listener.words.isEmpty());
    }

    void stopEndsAtOnceAndOnlyOnce()
    {
        SpeechEngine engine;
        auto playback = engine.speak(QStringLiteral("One two three four five six seven eight."),
                                     VoiceSettings());
        Listener listener(*playback);
        QTRY_VERIFY_WITH_TIMEOUT(!listener.words.isEmpty(), 2000);
        // stop() ends the playback synchronously: finished has already fired once by the time it
        // returns.
        playback->stop();
        QVERIFY(playback->isFinished());
        QCOMPARE(listener.finishedCount, 1);
        const auto heard = listener.words.size();
        // A second stop() must emit nothing, and no words may arrive afterwards.
        playback->stop();
        QTest::qWait(500);
        QCOMPARE(listener.finishedCount, 1);
        QCOMPARE(listener.words.size(), heard);
    }

    void aListenerMayDropThePlaybackInsideItsSignal()
    {
        SpeechEngine engine;
        auto playback = engine.speak(QStringLiteral("Drop me now."), VoiceSettings());
        // The QPointer turns null once the playback object is destroyed, which here happens by
        // reset() inside its own wordStarted handler.
        QPointer<SpeechPlayback> watch(playback.get());
        connect(playback.get(), &SpeechPlayback::wordStarted, this, [&playback] {
            playback->stop();
            playback.reset();
        });
        QTRY_VERIFY_WITH_TIMEOUT(watch.isNull(), 3000);
    }

    void longTextsControlCharactersAndMarkupAreShownAsPlainText()
    {
        SpeechEngine engine;
        const QString sentence = QStringLiteral("<speak>Plain</speak> [[text]]\x01\x07 ");
        // The 32-character sentence is repeated 313 times, which gives 10,016 characters, and is
        // then cut to exactly 10,000.
        const QString text = sentence.repeated(10'000 / sentence.size() + 1).left(10'000);
        auto playback = engine.speak(text, VoiceSettings());
        Listener listener(*playback);
        QString expected = text;
        // Control characters are shown as spaces, while the angle-bracket and square-bracket
        // markup is kept as plain text.
        expected.replace(QChar(0x01), u' ').replace(QChar(0x07), u' ');
        QCOMPARE(playback->displayText(), expected);
        QVERIFY(lengthOf(*playback) > 60'000);
        QTRY_VERIFY_WITH_TIMEOUT(listener.words.size() >= 2, 3000);
        QVERIFY(!playback->isFinished());
        const Heard first = listener.words.first();
        // The markup is read as words, so the first word heard is "speak" from inside the opening
        // tag.
        QCOMPARE(expected.mid(first.position, first.length), QStringLiteral("speak"));
        playback->stop();
        QCOMPARE(listener.finishedCount, 1);
    }

    void preparedSpeechPlaysOnceItIsSynthesised()
    {
        SpeechEngine engine;
        QStringList ready;
        // speechReady carries the display text of each speech as its synthesis completes.
        connect(&engine, &SpeechEngine::speechReady, this,
                [&ready](const QString& text) { ready.append(text); });
        auto speech = engine.prepare(
            SpeechScript::parse(QStringLiteral("\\Emp\\Ready when you are.")), VoiceSettings());
        // prepare() returns before synthesis is done, so the speech is not ready yet.
        QVERIFY(!speech->isReady());
        auto playback = engine.speak(speech, nullptr);
        Listener listener(*playback);
        QCOMPARE(playback->displayText(), QStringLiteral("Ready when you are."));
        // The playback made before the speech was ready only starts once speechReady has fired.
        QTRY_COMPARE_WITH_TIMEOUT(ready, QStringList{QStringLiteral("Ready when you are.")}, 5000);
        QVERIFY(!playback->isFinished());
        QTRY_VERIFY_WITH_TIMEOUT(playback->isFinished(), 10000);
        QCOMPARE(listener.finishedCount, 1);
        // One word each for "Ready", "when", "you" and "are".
        QCOMPARE(listener.words.size(), 4);
        // The listener's clock started before the audio did, so a full playback takes at least 80
        // % of its duration on that clock.
        QVERIFY(listener.finishedAfterMs >= speech->speech().durationMs() * 8 / 10);
    }

    void speechIsSynthesisedInTheOrderAskedAndDroppedSpeechIsSkipped()
    {
        SpeechEngine engine;
        QStringList ready;
        connect(&engine, &SpeechEngine::speechReady, this,
                [&ready](const QString& text) { ready.append(text); });
        auto first = engine.prepare(SpeechScript::parse(longText()), VoiceSettings());
        auto dropped =
            engine.prepare(SpeechScript::parse(QStringLiteral("Never mind.")), VoiceSettings());
        VoiceSettings spanish;
        spanish.language = QStringLiteral("es");
        auto last = engine.prepare(SpeechScript::parse(QStringLiteral("Hola.")), spanish);
        // Dropped before its turn, this speech is never synthesised, so only two ready signals
        // come, in the order prepare() was called.
        dropped.reset();
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, 30000);
        QCOMPARE(ready, (QStringList{first->script().displayText, QStringLiteral("Hola.")}));
        QVERIFY(first->speech().durationMs() > 60'000);
        // Each speech uses the voice of its own VoiceSettings, so Spanish selects this voice.
        QCOMPARE(last->speech().voiceName, QStringLiteral("roa/es"));
    }

    void aPlaybackStoppedBeforeItsSpeechIsReadyStaysSilent()
    {
        SpeechEngine engine;
        QSignalSpy ready(&engine, &SpeechEngine::speechReady);
        auto playback =
            engine.speak(engine.prepare(SpeechScript::parse(QStringLiteral("Too late, too late.")),
                                        VoiceSettings()),
                         nullptr);
        Listener listener(*playback);
        // Stopping before synthesis ends finishes the playback at once. The speech still becomes
        // ready later, but no second finished signal and no words follow.
        playback->stop();
        QVERIFY(playback->isFinished());
        QCOMPARE(listener.finishedCount, 1);
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
        QTest::qWait(500);
        QCOMPARE(listener.finishedCount, 1);
        QVERIFY(listener.words.isEmpty());
    }

    void noThreadOutlivesTheEngine()
    {
        // what Qt starts once for the process is started before counting
        delete new SpeechEngine;
        // Counted after the first engine is gone, so only threads that outlive an engine remain in
        // the baseline.
        const int before = threadCount();
        {
            SpeechEngine engine;
            auto busy = engine.prepare(SpeechScript::parse(longText()), VoiceSettings());
            auto waiting =
                engine.prepare(SpeechScript::parse(QStringLiteral("Bye.")), VoiceSettings());
            auto playback = engine.speak(waiting, nullptr);
            QTest::qWait(50);
            // The engine is destroyed at the closing brace while one synthesis is still running
            // and one more is queued behind it.
            QVERIFY(!busy->isReady());
        }
        // Destroying the playback, both speeches and the engine must end every thread they
        // started.
        QCOMPARE(threadCount(), before);
    }

    void eachSpeechKeepsItsOwnVoice()
    {
        SpeechEngine engine;
        VoiceSettings spanish;
        spanish.language = QStringLiteral("es");
        auto first = engine.speak(QStringLiteral("Hola."), spanish);
        auto second = engine.speak(QStringLiteral("Hello."), VoiceSettings());
        // Two playbacks made one after the other keep separate voices; the default settings select
        // the English voice.
        QCOMPARE(static_cast<PcmPlayback&>(*first).speech().voiceName, QStringLiteral("roa/es"));
        QCOMPARE(static_cast<PcmPlayback&>(*second).speech().voiceName,
                 QStringLiteral("gmw/en-US"));
        QTRY_VERIFY_WITH_TIMEOUT(first->isFinished() && second->isFinished(), 5000);
    }
};

QTEST_MAIN(tst_SpeechEngine)
#include "tst_SpeechEngine.moc"
