// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrivateDesktopPlayer.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

namespace {

// The helper script is found through the source data folder.
const QString Script = QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/../scripts/private-desktop-player");

// Unwraps one level of QDBusVariant and passes any other value through unchanged.
QVariant plain(QVariant value)
{
    if (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

PrivateDesktopPlayer::PrivateDesktopPlayer(QString player, int songSeconds)
    : m_player(std::move(player)), m_songSeconds(songSeconds)
{}

// Tearing down the player with the object runs the script's stop step, if start() got that far.
PrivateDesktopPlayer::~PrivateDesktopPlayer()
{
    stop();
}

// Checks the player, then dbus-daemon, then sox, and reports only the first one missing. An empty
// string means all three were found.
QString PrivateDesktopPlayer::unavailable(const QString& player)
{
    for (const QString& program : {player, QStringLiteral("dbus-daemon"), QStringLiteral("sox")}) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return QStringLiteral("%1 is not installed (scripts/install-deps installs it)")
                .arg(program);
    }
    return {};
}

// The script gets this object's folder, the player and the song length, plus a bus when one is
// given. It has 60 seconds to finish. On a timeout or a nonzero exit, it is killed and its error
// output is kept as the reason.
bool PrivateDesktopPlayer::start(const QString& onBus)
{
    QProcess script;
    QStringList arguments{Script,
                          QStringLiteral("start"),
                          m_folder.path(),
                          QStringLiteral("--player"),
                          m_player,
                          QStringLiteral("--seconds"),
                          QString::number(m_songSeconds)};
    if (!onBus.isEmpty())
        arguments << QStringLiteral("--bus") << onBus;
    script.start(QStringLiteral("bash"), arguments);
    if (!script.waitForFinished(60000) || script.exitCode() != 0) {
        script.kill();
        m_error = QString::fromUtf8(script.readAllStandardError()).trimmed();
        return false;
    }
    // Marked as started before connecting, so stop() still runs the script's stop step when the
    // connection fails. The script's trimmed output is taken as the bus address.
    m_started = true;
    m_address = QString::fromUtf8(script.readAllStandardOutput()).trimmed();
    // The connection is named "private-" plus the player, e.g. "private-audacious", which is the
    // same name stop() disconnects.
    m_bus = QDBusConnection::connectToBus(m_address, QStringLiteral("private-") + m_player);
    if (!m_bus.isConnected()) {
        m_error = m_bus.lastError().message();
        return false;
    }
    return true;
}

// The player's pid is read from player.pid in the folder and sent SIGSTOP or SIGCONT. Without that
// file, nothing is sent.
void PrivateDesktopPlayer::freeze(bool frozen)
{
    QFile pid(m_folder.filePath(QStringLiteral("player.pid")));
    if (pid.open(QIODevice::ReadOnly))
        ::kill(pid_t(pid.readAll().trimmed().toInt()), frozen ? SIGSTOP : SIGCONT);
}

// Runs only once per start, and drops the bus connection before the script stops the bus.
void PrivateDesktopPlayer::stop()
{
    if (!m_started)
        return;
    QDBusConnection::disconnectFromBus(QStringLiteral("private-") + m_player);
    QProcess::execute(QStringLiteral("bash"), {Script, QStringLiteral("stop"), m_folder.path()});
    m_started = false;
}

// Asks the player's MPRIS service for a property of its Player interface, blocking for at most two
// seconds. An error or an empty reply gives an invalid QVariant.
QVariant PrivateDesktopPlayer::property(const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.mpris.MediaPlayer2.") + m_player,
        QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({QStringLiteral("org.mpris.MediaPlayer2.Player"), name});
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return plain(reply.arguments().constFirst());
}

QString PrivateDesktopPlayer::playbackStatus()
{
    return property(QStringLiteral("PlaybackStatus")).toString();
}

QString PrivateDesktopPlayer::file()
{
    QVariantMap metadata;
    const QVariant value = property(QStringLiteral("Metadata"));
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> metadata;
    return plain(metadata.value(QStringLiteral("xesam:url"))).toString().section(u'/', -1);
}

// Sends a method of the MPRIS Player interface and does not look at the reply.
void PrivateDesktopPlayer::command(const QString& method)
{
    m_bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.mpris.MediaPlayer2.") + m_player,
                                              QStringLiteral("/org/mpris/MediaPlayer2"),
                                              QStringLiteral("org.mpris.MediaPlayer2.Player"),
                                              method),
               QDBus::Block, 2000);
}

// Audacious's own D-Bus interface, reached over the same private bus.
QDBusMessage PrivateDesktopPlayer::audacious(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.atheme.audacious"), QStringLiteral("/org/atheme/audacious"),
        QStringLiteral("org.atheme.audacious"), method);
    call.setArguments(arguments);
    return m_bus.call(call, QDBus::Block, 2000);
}

// False on an error reply or an empty reply, as well as when the player answers false.
bool PrivateDesktopPlayer::stopsAfterSong()
{
    const QDBusMessage reply = audacious(QStringLiteral("StopAfter"));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toBool();
}

// The playlist entry is sent as an unsigned number.
void PrivateDesktopPlayer::standOn(int entry)
{
    audacious(QStringLiteral("Jump"), {QVariant::fromValue(uint(entry))});
}
