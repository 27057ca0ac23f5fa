// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// The MPD bridge against an MPD that answers anything: the real MpdPlayer, through its public
// interface and the player window over it, connected to a scripted server on loopback. Every
// input runs until the server's script is over or MPD waits in idle with nothing to say, and
// the player window's caption keeps its form whatever MPD reported.
//
// Input, split at NUL: first the player buttons pressed once MPD answers ("p" play, "a" pause,
// "s" stop, "n" next, "f" first, "t" stop after this track); then answers, each a command's
// name on a line of its own ("status", "plchanges", "idle", ...) followed by
// the lines MPD sends before its "OK" (or one "ACK ..." line); "greeting" replaces MPD's first
// line, "OK MPD 0.23.0". Byte 1, a count and a byte stand
// for that byte repeated count times 1024, so a short input can carry a title of 200 KB.
#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "platform/players/PlayerCaption.h"
#include "platform/players/PlayerWindowAdapter.h"
#include "platform/players/mpd/MpdModesLedger.h"
#include "platform/players/mpd/MpdPlayer.h"
#include "support/ScriptedMpdServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int MaximumRunMs = 3000;

QByteArray expanded(const QByteArray& text)
{
    QByteArray result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\x01' && i + 2 < text.size()) {
            result.append(qsizetype(quint8(text[i + 1])) * 1024, text[i + 2]);
            i += 2;
        } else {
            result.append(text[i]);
        }
    }
    return result;
}

ScriptedMpdServer::Script scriptOf(const QList<QByteArray>& fields)
{
    ScriptedMpdServer::Script script;
    for (const QByteArray& field : fields.mid(1)) {
        const qsizetype end = field.indexOf('\n');
        const QByteArray command = (end < 0 ? field : field.left(end)).trimmed();
        const QByteArray answer = end < 0 ? QByteArray() : expanded(field.mid(end + 1));
        if (command == "greeting")
            script.greeting = answer.endsWith('\n') ? answer.chopped(1) : answer;
        else
            script.answers[command].append(answer);
    }
    return script;
}

void press(Player& player, char button)
{
    switch (button) {
    case 'p':
        return player.play();
    case 'a':
        return player.pause();
    case 's':
        return player.stop();
    case 'n':
        return player.next();
    case 'f':
        return player.first();
    case 't':
        return player.stopAfterTrack();
    default:
        return;
    }
}

// runs events until nothing more happens without the user: the script is over, or MPD waits in
// idle with every command answered
void runUntilCalm(const ScriptedMpdServer& server, const QElapsedTimer& clock)
{
    int calm = 0;
    while (calm < 2 && clock.elapsed() < MaximumRunMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        calm = server.quiet() ? calm + 1 : 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // the bridge's ledger of the modes it changed goes here, never to the user's folder
    static QTemporaryDir* settings = new QTemporaryDir;
    qputenv("MIXTALK_REGISTRY", settings->path().toUtf8());
    keepApplication<QCoreApplication>();
    // each input starts from an MPD this process never changed
    QFile::remove(MpdModesLedger::defaultFilePath());

    const QList<QByteArray> fields = FuzzInput::fields(data, size, 64);
    const ScriptedMpdServer::Script script = scriptOf(fields);
    ScriptedMpdServer server(script);
    if (server.port() == 0)
        return 0;
    MpdAddress address;
    address.host = QStringLiteral("127.0.0.1");
    address.port = server.port();
    // a script that answers a password is asked for one
    if (script.answers.contains("password"))
        address.password = QStringLiteral("secret");
    {
        MpdPlayer player(address);
        PlayerWindowTable table;
        PlayerWindowAdapter window(table, player);
        QObject::connect(&player, &Player::changed, [&] {
            const QString caption = window.caption();
            if (caption.size() > PlayerCaption::MaxLength || player.name().contains(u'\n'))
                __builtin_trap();
        });
        QElapsedTimer clock;
        clock.start();
        runUntilCalm(server, clock);
        for (const char button : fields[0]) {
            if (!player.isReachable())
                break;
            press(player, button);
            runUntilCalm(server, clock);
        }
    }
    return 0;
}
