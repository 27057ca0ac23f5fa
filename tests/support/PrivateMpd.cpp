// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrivateMpd.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// The script path is built from the source's data folder, so the tests find it whatever folder
// they run in.
const QString Script = QStringLiteral(MIXTALK_SOURCE_DATA_DIR "/../scripts/private-mpd");

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// a port nobody listens on now: the kernel's choice for a socket bound to port 0
quint16 freePort()
{
    // Returns 0 when the socket, bind or address lookup fails, and start() treats 0 as no free
    // port. The socket is closed before returning, so the port is free again for MPD to take.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// reads one line; false at the end of the stream or after the receive timeout
bool readLine(int fd, QByteArray& buffer, QByteArray& line)
{
    // buffer keeps whatever came after the last newline from one call to the next, so a single
    // recv that brings several lines serves later calls. The line is handed out without its
    // newline.
    for (;;) {
        const qsizetype end = buffer.indexOf('\n');
        if (end >= 0) {
            line = buffer.left(end);
            buffer.remove(0, end + 1);
            return true;
        }
        char chunk[4096];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        // 0 means the peer closed the connection; a negative value is an error or the receive
        // timeout the caller set.
        if (got <= 0)
            return false;
        buffer.append(chunk, got);
    }
}

// copies the files of a folder tree; false when one cannot be copied
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        // The target keeps the source's path below from: /x/music/a/01.ogg, copied from /x/music
        // to /y/music, becomes /y/music/a/01.ogg.
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// the songs made by the first start, so that later ones need not make them again
QTemporaryDir& songCache()
{
    // One folder serves the whole test program. It is made on first use and removed when the
    // program ends.
    static QTemporaryDir cache;
    return cache;
}

} // namespace

PrivateMpd::PrivateMpd() = default;

PrivateMpd::~PrivateMpd()
{
    stop();
}

QString PrivateMpd::unavailable()
{
    if (QStandardPaths::findExecutable(QStringLiteral("mpd")).isEmpty())
        return QStringLiteral("mpd is not installed (scripts/install-deps installs it)");
    return QString();
}

bool PrivateMpd::start()
{
    // A port chosen once is kept, so a start after stop() comes back on the same port.
    if (m_port == 0)
        m_port = freePort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    QStringList arguments{QStringLiteral("start"),          m_folder.path(),
                          QStringLiteral("--port"),         QString::number(m_port),
                          QStringLiteral("--output"),       QStringLiteral("null"),
                          QStringLiteral("--idle-timeout"), QString::number(m_idleTimeoutSeconds)};
    if (!m_password.isEmpty())
        arguments << QStringLiteral("--password") << m_password;
    arguments << QStringLiteral("--seconds") << QString::number(m_songSeconds);
    if (m_keepState)
        arguments << QStringLiteral("--state");
    const QString music = m_folder.filePath(QStringLiteral("music"));
    const QString cached = songCache().filePath(QStringLiteral("music"));
    const bool haveCache = QFileInfo::exists(cached);
    // Songs from an earlier start are put in place before the script runs. On a restart the music
    // folder is already there and is left as it is.
    if (haveCache && !QFileInfo::exists(music))
        copyTree(cached, music);
    m_started = runScript(arguments);
    // Only the first successful start fills the cache. A copy that fails partway is removed,
    // because a cache folder that merely exists counts as complete.
    if (m_started && !haveCache && !copyTree(music, cached))
        QDir(cached).removeRecursively();
    return m_started;
}

void PrivateMpd::stop()
{
    // m_started is cleared even when the script fails, so the destructor does not run stop a
    // second time.
    if (m_started)
        runScript({QStringLiteral("stop"), m_folder.path()});
    m_started = false;
}

qint64 PrivateMpd::pid() const
{
    QFile file(m_folder.filePath(QStringLiteral("mpd.pid")));
    if (!m_started || !file.open(QIODevice::ReadOnly))
        return 0;
    // toLongLong yields 0 for a file that holds no number, which reads the same as no daemon.
    return file.readAll().trimmed().toLongLong();
}

bool PrivateMpd::runScript(const QStringList& arguments)
{
    QProcess script;
    script.start(QStringLiteral("bash"), QStringList{Script} + arguments);
    // A script that hangs is killed after 30 seconds and counts as failed.
    if (!script.waitForFinished(30000)) {
        script.kill();
        script.waitForFinished();
        m_error = QStringLiteral("private-mpd %1 did not finish").arg(arguments.join(u' '));
        return false;
    }
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        m_error = QString::fromUtf8(script.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

QStringList PrivateMpd::command(const QByteArray& line) const
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return {};
    // The five-second receive timeout stops readLine from waiting forever on a daemon that does
    // not answer.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    const sockaddr_in address = loopback(m_port);
    QStringList answer;
    QByteArray buffer;
    QByteArray received;
    // The password and the command go out in one send, and MPD answers them in that order.
    QByteArray request = line + '\n';
    if (!m_password.isEmpty())
        request.prepend("password " + m_password.toUtf8() + '\n');
    // MPD greets each new connection with "OK MPD" and its protocol version before it reads any
    // command. MSG_NOSIGNAL keeps a closed connection from raising SIGPIPE in the test process.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        readLine(fd, buffer, received) && received.startsWith("OK MPD ") &&
        ::send(fd, request.constData(), request.size(), MSG_NOSIGNAL) == request.size()) {
        // the password's own answer comes first
        bool admitted = true;
        if (!m_password.isEmpty()) {
            admitted = readLine(fd, buffer, received) && received == "OK";
            if (!admitted)
                answer.append(QString::fromUtf8(received));
        }
        // Reads until the final "OK", an "ACK" refusal or the end of the stream. For "status", the
        // lines "volume: 100", ..., "state: stop", "OK" give every line but the last.
        while (admitted && readLine(fd, buffer, received) && received != "OK") {
            answer.append(QString::fromUtf8(received));
            if (received.startsWith("ACK "))
                break;
        }
    }
    ::close(fd);
    return answer;
}

QString PrivateMpd::value(const QByteArray& line, const QString& key) const
{
    // For the key "state" the prefix is "state: ", so "state: play" yields "play". The result is
    // empty when no line matches or the command gets no answer.
    const QString prefix = key + QStringLiteral(": ");
    for (const QString& entry : command(line)) {
        if (entry.startsWith(prefix))
            return entry.mid(prefix.size());
    }
    return QString();
}
