// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedMpdServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

// One client's socket and what the server holds for it between polls: bytes read but not yet ended
// by a newline, answers not yet sent because the socket would block, and the state of an open
// command list or a held idle.
struct ScriptedMpdServer::Connection
{
    int fd = -1;
    QByteArray input;
    QByteArray output;
    // inside command_list_begin or command_list_ok_begin: the commands so far
    bool inList = false;
    bool okList = false;
    // Only each command's first word is kept, since answers are looked up by name alone.
    QList<QByteArray> list;
    // an idle waits for noidle
    bool idleHeld = false;

    ~Connection() { close(); }
    // Closing sets fd to -1, which is how run() knows to drop the connection after its poll round;
    // calling it twice closes the socket only once.
    void close()
    {
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
    }
};

namespace {

// "play 3" gives "play"; a line without a space is its own name.
QByteArray commandName(const QByteArray& line)
{
    const qsizetype space = line.indexOf(' ');
    return space < 0 ? line : line.left(space);
}

// an answer as it goes on the wire: complete lines, ended by "OK" (or "list_OK" inside an
// ok-list) unless it is a refusal
QByteArray wire(QByteArray answer, const QByteArray& end)
{
    if (!answer.isEmpty() && !answer.endsWith('\n'))
        answer += '\n';
    if (answer.startsWith("ACK "))
        return answer;
    return answer + end;
}

bool setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace

ScriptedMpdServer::ScriptedMpdServer(Script script) : m_script(std::move(script))
{
    // On any failure below, the constructor returns with m_port still 0 and no thread, which is
    // how a test sees that it could not listen.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 lets the system pick a free port; getsockname then reads back which one.
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0 || !setNonBlocking(m_listener))
        return;
    m_port = ntohs(address.sin_port);
    // The thread starts last, so run() sees a listener, a wake pipe and a port that are already
    // set up.
    m_thread = std::thread([this] { run(); });
}

ScriptedMpdServer::~ScriptedMpdServer()
{
    // The byte on the wake pipe ends run()'s blocking poll so that it sees m_stop; the thread is
    // joined before the connections and descriptors it polls are released.
    m_stop = true;
    if (m_wake[1] >= 0)
        (void)!::write(m_wake[1], "x", 1);
    if (m_thread.joinable())
        m_thread.join();
    m_connections.clear();
    for (const int fd : {m_listener, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

bool ScriptedMpdServer::finished() const
{
    const std::lock_guard lock(m_mutex);
    return m_finished;
}

// A connection counts as busy while answers wait to be sent, a line is only partly read, a command
// list is open, or the socket holds unread bytes.
bool ScriptedMpdServer::quiet() const
{
    const std::lock_guard lock(m_mutex);
    if (m_finished)
        return true;
    // Before any client has connected, nothing counts as quiet, so a test cannot mistake a client
    // that has not yet arrived for one that waits.
    if (!m_everConnected)
        return false;
    for (const auto& connection : m_connections) {
        // A zero timeout only asks whether bytes are waiting in the socket without reading them.
        pollfd ready{connection->fd, POLLIN, 0};
        if (!connection->output.isEmpty() || !connection->input.isEmpty() || connection->inList ||
            ::poll(&ready, 1, 0) != 0)
            return false;
    }
    // the client waits in idle, or has gone
    return m_connections.empty() ||
           std::any_of(m_connections.begin(), m_connections.end(),
                       [](const auto& connection) { return connection->idleHeld; });
}

int ScriptedMpdServer::answered(const QByteArray& command) const
{
    const std::lock_guard lock(m_mutex);
    return m_answered.value(command);
}

void ScriptedMpdServer::run()
{
    // Each round builds its poll set under the lock but polls without it, so finished(), quiet()
    // and answered() can be asked while the thread waits.
    while (!m_stop) {
        std::vector<pollfd> fds;
        {
            const std::lock_guard lock(m_mutex);
            fds.push_back({m_wake[0], POLLIN, 0});
            // After finish() the listener is closed, so it is no longer polled.
            if (!m_finished)
                fds.push_back({m_listener, POLLIN, 0});
            for (const auto& connection : m_connections)
                fds.push_back({connection->fd,
                               short(POLLIN | (connection->output.isEmpty() ? 0 : POLLOUT)), 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        const std::lock_guard lock(m_mutex);
        if (m_stop)
            break;
        for (const pollfd& ready : fds) {
            if (ready.revents == 0 || ready.fd == m_wake[0])
                continue;
            if (ready.fd == m_listener) {
                accept();
                continue;
            }
            const auto found =
                std::find_if(m_connections.begin(), m_connections.end(),
                             [&](const auto& connection) { return connection->fd == ready.fd; });
            if (found == m_connections.end())
                continue; // closed by the script's end
            Connection& connection = **found;
            const bool readable = (ready.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
            if ((readable && !read(connection)) || !write(connection))
                connection.close();
        }
        // Closed connections are removed only after the round, so none is destroyed while the loop
        // above still looks them up by descriptor.
        std::erase_if(m_connections, [](const auto& connection) { return connection->fd < 0; });
    }
}

void ScriptedMpdServer::accept()
{
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    // The greeting is queued and sent at once; whatever the socket does not take waits for a
    // POLLOUT round.
    connection->output = m_script.greeting + '\n';
    m_everConnected = true;
    write(*connection);
    m_connections.push_back(std::move(connection));
}

bool ScriptedMpdServer::read(Connection& connection)
{
    char buffer[65536];
    // Reading goes on until the socket would block, since the socket is non-blocking and the poll
    // reports readiness only once for what is there.
    for (;;) {
        const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (got == 0)
            return false;
        if (got < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        connection.input.append(buffer, got);
        qsizetype end = 0;
        while ((end = connection.input.indexOf('\n')) >= 0) {
            const QByteArray line = connection.input.left(end);
            connection.input.remove(0, end + 1);
            handle(connection, line);
            // After finish() or a "close", the rest of the input is dropped.
            if (m_finished || connection.fd < 0)
                return false;
        }
    }
}

bool ScriptedMpdServer::write(Connection& connection)
{
    while (!connection.output.isEmpty()) {
        const ssize_t sent = ::send(connection.fd, connection.output.constData(),
                                    size_t(connection.output.size()), MSG_NOSIGNAL);
        if (sent < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        connection.output.remove(0, sent);
    }
    return true;
}

void ScriptedMpdServer::handle(Connection& connection, const QByteArray& line)
{
    const QByteArray name = commandName(line);
    // Inside a list, each command is stored without an answer; all are answered together at
    // command_list_end.
    if (connection.inList) {
        if (name == "command_list_end")
            answerList(connection);
        else
            connection.list.append(name);
        return;
    }
    if (name == "command_list_begin" || name == "command_list_ok_begin") {
        connection.inList = true;
        connection.okList = name == "command_list_ok_begin";
        connection.list.clear();
        return;
    }
    if (name == "noidle") {
        // MPD ignores a noidle outside idle
        if (std::exchange(connection.idleHeld, false))
            connection.output += "OK\n";
        return;
    }
    if (name == "close") {
        connection.close();
        return;
    }
    const bool isIdle = name == "idle";
    const std::optional<QByteArray> answer = next(name, isIdle);
    if (!answer) {
        finish();
        return;
    }
    // An idle with no answer left or an empty one is held, and its "OK" comes only with the next
    // noidle.
    if (isIdle && answer->isEmpty())
        connection.idleHeld = true;
    else
        connection.output += wire(*answer, "OK\n");
    write(connection);
}

void ScriptedMpdServer::answerList(Connection& connection)
{
    connection.inList = false;
    // The list is emptied as it is taken, so a new list starts from nothing.
    for (const QByteArray& command : std::exchange(connection.list, {})) {
        const std::optional<QByteArray> answer = next(command, false);
        if (!answer) {
            finish();
            return;
        }
        // In a plain list the answers run together with no end of their own, and one "OK" follows
        // the last.
        const QByteArray sent = wire(*answer, connection.okList ? "list_OK\n" : "");
        connection.output += sent;
        // a refused command ends the list
        if (sent.startsWith("ACK ")) {
            write(connection);
            return;
        }
    }
    connection.output += "OK\n";
    write(connection);
}

std::optional<QByteArray> ScriptedMpdServer::next(const QByteArray& command, bool isIdle)
{
    const QList<QByteArray> answers = m_script.answers.value(command);
    qsizetype& at = m_nextAnswer[command];
    // With endless, the index wraps: with two answers, the third call gives the first again.
    if (m_script.endless && !answers.isEmpty())
        at %= answers.size();
    // Past the last answer, an idle is held instead of ending the script; any other command ends
    // it.
    if (at >= answers.size())
        return isIdle ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    ++m_answered[command];
    return answers[at++];
}

void ScriptedMpdServer::finish()
{
    // Every connection is closed and the listener too, so no client is answered or accepted after
    // the script runs out.
    m_finished = true;
    for (auto& connection : m_connections)
        connection->close();
    if (m_listener >= 0)
        ::close(std::exchange(m_listener, -1));
}
