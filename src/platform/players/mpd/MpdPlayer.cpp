// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdPlayer.h"

#include "platform/players/mpd/MpdConfiguration.h"

#include <QSocketNotifier>
#include <QStandardPaths>

#include <poll.h>

namespace {

constexpr auto IdleEvents =
    static_cast<mpd_idle>(MPD_IDLE_PLAYER | MPD_IDLE_QUEUE | MPD_IDLE_OPTIONS | MPD_IDLE_MIXER);

constexpr PlayerTraits MpdTraits{true, true, MpdPlayer::BorderPauseToleranceMs};

QString tag(const mpd_song* song, mpd_tag_type type)
{
    return QString::fromUtf8(mpd_song_get_tag(song, type, 0));
}

QueueEntry entryOf(const mpd_song* song)
{
    return {int(mpd_song_get_pos(song)),
            QString::number(mpd_song_get_id(song)),
            {tag(song, MPD_TAG_ARTIST), tag(song, MPD_TAG_TITLE),
             QString::fromUtf8(mpd_song_get_uri(song))}};
}

PlayerStatus statusOf(mpd_state state)
{
    switch (state) {
    case MPD_STATE_PLAY:
        return PlayerStatus::Playing;
    case MPD_STATE_PAUSE:
        return PlayerStatus::Paused;
    default:
        return PlayerStatus::Stopped;
    }
}

} // namespace

MpdPlayer::MpdPlayer(MpdAddress address, QObject* parent)
    : ModelledPlayer(MpdTraits, parent), m_address(std::move(address)),
      m_ledger(m_address.toDisplayString())
{
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &MpdPlayer::tryConnect);
    // the first try comes from the event loop: a player chosen and then not used never calls
    m_retryTimer.start(0);
}

std::unique_ptr<Player> MpdPlayer::create(const QString& text, QString* error)
{
    const std::optional<MpdAddress> address = MpdAddress::fromText(text, error);
    return address ? std::make_unique<MpdPlayer>(*address) : nullptr;
}

std::unique_ptr<Player> MpdPlayer::createAutomatic(QString* error)
{
    const std::optional<MpdAddress> address = MpdAddress::fromMpdVariables(
        qEnvironmentVariable("MPD_HOST"), qEnvironmentVariable("MPD_PORT"), error);
    return address ? std::make_unique<MpdPlayer>(*address) : nullptr;
}

MpdPlayer::~MpdPlayer()
{
    if (m_command) {
        endFade();
        runList(restoreOptions());
    }
}

QString MpdPlayer::name() const
{
    return QStringLiteral("MPD at %1").arg(m_address.toDisplayString());
}

QString MpdPlayer::visualisationUnavailable() const
{
    return QStringLiteral("MPD plays without a window, so it has no visualisation to show.");
}

QString MpdPlayer::failure(mpd_connection* connection) const
{
    return m_address.toDisplayString() + QStringLiteral(": ") +
           QString::fromUtf8(mpd_connection_get_error_message(connection));
}

// --- connection

void MpdPlayer::tryConnect()
{
    m_settled = true;
    m_command = open();
    if (m_command)
        m_idle = open();
    if (!m_command || !m_idle) {
        disconnectFromMpd(m_lastError);
        return;
    }
    repairLeftChanges();
    // what a fade or a stop-after-track changed before the connection was lost
    runList(restoreOptions());
    if (!m_command || !mpd_send_idle_mask(m_idle.get(), IdleEvents)) {
        disconnectFromMpd(m_command ? failure(m_idle.get()) : m_lastError);
        return;
    }
    m_idleNotifier =
        new QSocketNotifier(mpd_connection_get_fd(m_idle.get()), QSocketNotifier::Read, this);
    connect(m_idleNotifier, &QSocketNotifier::activated, this, &MpdPlayer::onIdleReadable);
    m_lastError.clear();
    m_retryIntervalMs = RetryIntervalMs;
    m_connected = true;
    if (refresh())
        notifyChanged();
}

MpdConnection MpdPlayer::open()
{
    const QByteArray host = m_address.host.toUtf8();
    MpdConnection connection(mpd_connection_new(
        host.constData(), m_address.isSocket() ? 0 : m_address.port, ConnectTimeoutMs));
    if (!connection) {
        m_lastError = m_address.toDisplayString() + QStringLiteral(": out of memory");
        return {};
    }
    mpd_connection* c = connection.get();
    if (mpd_connection_get_error(c) != MPD_ERROR_SUCCESS) {
        m_lastError = failure(c);
        // refused or gone: MPD may be starting; a timeout or an unknown host is not cured soon
        const mpd_error error = mpd_connection_get_error(c);
        m_retryIntervalMs = error == MPD_ERROR_SYSTEM || error == MPD_ERROR_CLOSED
                                ? RetryIntervalMs
                                : SlowRetryIntervalMs;
        return {};
    }
    mpd_connection_set_timeout(c, CommandTimeoutMs);
    if (!m_address.password.isEmpty() &&
        !mpd_run_password(c, m_address.password.toUtf8().constData())) {
        m_lastError = failure(c);
        m_retryIntervalMs = SlowRetryIntervalMs;
        return {};
    }
    return connection;
}

void MpdPlayer::disconnectFromMpd(const QString& reason)
{
    const bool wasConnected = m_connected;
    m_connected = false;
    if (m_idleNotifier) {
        // this may run inside the notifier's own signal
        m_idleNotifier->setEnabled(false);
        m_idleNotifier->deleteLater();
        m_idleNotifier = nullptr;
    }
    m_command.reset();
    m_idle.reset();
    m_lastError = reason;
    m_retryTimer.start(m_retryIntervalMs);
    if (wasConnected)
        lost();
    else
        notifyChanged(); // the reason may be new
}

void MpdPlayer::onIdleReadable()
{
    m_idleNotifier->setEnabled(false);
    mpd_connection* idle = m_idle.get();
    const mpd_idle events = mpd_recv_idle(idle, false);
    if ((events == 0 && mpd_connection_get_error(idle) != MPD_ERROR_SUCCESS) ||
        !mpd_send_idle_mask(idle, IdleEvents)) {
        disconnectFromMpd(failure(idle));
        return;
    }
    m_idleNotifier->setEnabled(true);
    refresh();
}

// --- commands on the command connection

bool MpdPlayer::ensureCommandConnection()
{
    pollfd ready{mpd_connection_get_fd(m_command.get()), POLLIN, 0};
    if (::poll(&ready, 1, 0) == 0)
        return true;
    // nothing is expected between commands: MPD closed the connection
    m_command = open();
    if (!m_command) {
        disconnectFromMpd(m_lastError);
        return false;
    }
    return true;
}

bool MpdPlayer::succeeded(bool result)
{
    if (!m_command)
        return false;
    mpd_connection* c = m_command.get();
    const mpd_error error = mpd_connection_get_error(c);
    if (error == MPD_ERROR_SUCCESS)
        return result;
    const QString message = failure(c);
    // a refused command leaves the connection usable once the error is cleared
    if (error == MPD_ERROR_SERVER && mpd_connection_clear_error(c))
        return false;
    disconnectFromMpd(message);
    return false;
}

bool MpdPlayer::runList(const std::vector<Send>& sends)
{
    if (sends.empty())
        return true;
    m_commandsSent = true;
    if (!m_command || !ensureCommandConnection())
        return false;
    mpd_connection* c = m_command.get();
    bool sent = mpd_command_list_begin(c, false);
    for (const Send& send : sends)
        sent = sent && send(c);
    return succeeded(sent && mpd_command_list_end(c) && mpd_response_finish(c));
}

bool MpdPlayer::refresh()
{
    if (!m_command || !ensureCommandConnection())
        return false;
    mpd_connection* c = m_command.get();
    const bool sent = mpd_command_list_begin(c, true) && mpd_send_status(c) &&
                      mpd_send_current_song(c) && mpd_command_list_end(c);
    MpdStatus status(sent ? mpd_recv_status(c) : nullptr);
    const bool next = status && mpd_response_next(c);
    MpdSong song(next ? mpd_recv_song(c) : nullptr);
    const bool read =
        next && mpd_connection_get_error(c) == MPD_ERROR_SUCCESS && mpd_response_finish(c);
    if (!read) {
        // without the status the player has nothing to say: a refusal ends it as well
        const QString reason = mpd_connection_get_error(c) == MPD_ERROR_SUCCESS
                                   ? m_address.toDisplayString() + QStringLiteral(": no status")
                                   : failure(c);
        m_retryIntervalMs =
            mpd_connection_get_error(c) == MPD_ERROR_SERVER ? SlowRetryIntervalMs : RetryIntervalMs;
        disconnectFromMpd(reason);
        return false;
    }
    const mpd_status* s = status.get();
    m_volume = mpd_status_get_volume(s);
    m_single = mpd_status_get_single_state(s);
    m_repeat = mpd_status_get_repeat(s);
    PlayerSnapshot seen;
    seen.status = statusOf(mpd_status_get_state(s));
    if (song && mpd_status_get_song_pos(s) >= 0)
        seen.entry = entryOf(song.get());
    seen.queueLength = int(mpd_status_get_queue_length(s));
    // the user's own repeat, also while stop-after-track has it off
    seen.repeat = m_repeat || m_clearedRepeat;
    seen.elapsedMs = mpd_status_get_elapsed_ms(s);
    report(seen);
    return true;
}

std::optional<QueueEntry> MpdPlayer::entryAt(int position)
{
    if (position < 0 || !m_command || !ensureCommandConnection())
        return std::nullopt;
    MpdSong song(mpd_run_get_queue_song_pos(m_command.get(), unsigned(position)));
    // a position beyond the queue is refused
    if (!succeeded(song != nullptr))
        return std::nullopt;
    return entryOf(song.get());
}

std::optional<int> MpdPlayer::volume() const
{
    if (!m_connected || m_volume < 0)
        return std::nullopt;
    return m_volume;
}

void MpdPlayer::setVolume(int percent)
{
    runList({[v = unsigned(qBound(0, percent, 100))](mpd_connection* c) {
        return mpd_send_set_volume(c, v);
    }});
}

void MpdPlayer::carryOut(const PlayerAction& action)
{
    switch (action.kind) {
    case PlayerAction::PlayEntry:
        playEntry(action.entry);
        break;
    case PlayerAction::PauseOrResume:
        runList({[pause = model().seen().status == PlayerStatus::Playing](mpd_connection* c) {
            return mpd_send_pause(c, pause);
        }});
        break;
    case PlayerAction::Skip:
        runList({mpd_send_next});
        break;
    case PlayerAction::Stop:
    case PlayerAction::Hold:
        runList({mpd_send_stop});
        break;
    case PlayerAction::MoveTo:
        // MPD makes an entry current only by playing it: the next play starts it
        break;
    case PlayerAction::ArmStopAfter: {
        // the user's own modes as they are now, which another client may just have changed
        if (!m_command || !ensureCommandConnection())
            break;
        MpdStatus status(mpd_run_status(m_command.get()));
        if (!succeeded(status != nullptr))
            break;
        m_single = mpd_status_get_single_state(status.get());
        m_repeat = mpd_status_get_repeat(status.get());
        std::vector<Send> sends;
        if (m_repeat && !m_clearedRepeat) {
            sends.push_back([](mpd_connection* c) { return mpd_send_repeat(c, false); });
            m_clearedRepeat = true;
        }
        if (m_single == MPD_SINGLE_OFF && !m_setOneshot) {
            sends.push_back(
                [](mpd_connection* c) { return mpd_send_single_state(c, MPD_SINGLE_ONESHOT); });
            m_setOneshot = true;
        }
        if (!sends.empty())
            m_ledger.record({m_clearedRepeat, m_setOneshot});
        runList(sends);
        break;
    }
    case PlayerAction::DisarmStopAfter:
        runList(restoreOptions());
        break;
    }
}

void MpdPlayer::actionsDone()
{
    // a move of the cursor alone asked nothing of MPD
    if (m_commandsSent)
        refresh();
    m_commandsSent = false;
}

void MpdPlayer::playEntry(const QueueEntry& entry)
{
    bool isId = false;
    const unsigned id = entry.key.toUInt(&isId);
    // by id first: the queue may have shifted since the entry was seen
    if (isId && runList({[id](mpd_connection* c) { return mpd_send_play_id(c, id); }}))
        return;
    if (m_command && entry.position >= 0) {
        runList({[p = unsigned(entry.position)](mpd_connection* c) {
            return mpd_send_play_pos(c, p);
        }});
    }
}

std::vector<MpdPlayer::Send> MpdPlayer::restoreOptions()
{
    std::vector<Send> sends;
    if (m_setOneshot)
        sends.push_back([](mpd_connection* c) { return mpd_send_single_state(c, MPD_SINGLE_OFF); });
    if (m_clearedRepeat)
        sends.push_back([](mpd_connection* c) { return mpd_send_repeat(c, true); });
    if (!sends.empty())
        m_ledger.record({});
    m_setOneshot = false;
    m_clearedRepeat = false;
    return sends;
}

void MpdPlayer::repairLeftChanges()
{
    if (m_checkedLeftChanges || !m_command)
        return;
    m_checkedLeftChanges = true;
    const MpdModesLedger::Changes left = m_ledger.pending();
    if (!left.any())
        return;
    MpdStatus status(mpd_run_status(m_command.get()));
    if (!succeeded(status != nullptr))
        return;
    // only what still stands as it was left: a mode the user has set since stays
    std::vector<Send> sends;
    if (left.clearedRepeat && !mpd_status_get_repeat(status.get()))
        sends.push_back([](mpd_connection* c) { return mpd_send_repeat(c, true); });
    if (left.setOneshot && mpd_status_get_single_state(status.get()) == MPD_SINGLE_ONESHOT)
        sends.push_back([](mpd_connection* c) { return mpd_send_single_state(c, MPD_SINGLE_OFF); });
    if (sends.empty() || runList(sends))
        m_ledger.record({});
}

// --- the program

QStringList MpdPlayer::startCommand(QString* whyNot) const
{
    if (const QString why = openCloseUnavailable(); !why.isEmpty()) {
        if (whyNot)
            *whyNot = why;
        return {};
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mpd"));
    const QString configuration = MpdConfiguration::findServing(m_address);
    if (program.isEmpty() || configuration.isEmpty()) {
        if (whyNot) {
            *whyNot = program.isEmpty()
                          ? QStringLiteral("MPD is not installed (sudo apt-get install mpd).")
                          : QStringLiteral("No MPD configuration on this machine listens on %1, "
                                           "so Mixtalk cannot tell how to start that MPD.")
                                .arg(m_address.toDisplayString());
        }
        return {};
    }
    return {program, configuration};
}

QString MpdPlayer::openCloseUnavailable() const
{
    if (m_address.isLocal())
        return {};
    return QStringLiteral("MPD at %1 runs on another machine: Mixtalk can neither start nor "
                          "end it from here.")
        .arg(m_address.toDisplayString());
}

QString MpdPlayer::closeQuestion() const
{
    if (m_startedHere)
        return {};
    return QStringLiteral("Mixtalk did not start MPD at %1, and other programs may be using it. "
                          "End it anyway?")
        .arg(m_address.toDisplayString());
}

// MPD has no window to close, so the bridge stops the music, gives back the options and the
// volume it changed and asks MPD to end with its "kill" command. SIGTERM would do the same but
// reaches only a daemon of our own user on this machine, which a connection cannot prove.
void MpdPlayer::close()
{
    stop();
    if (!m_command)
        return;
    runList(restoreOptions());
    if (!m_command)
        return;
    mpd_connection* c = m_command.get();
    // MPD ends without an answer
    mpd_send_command(c, "kill", nullptr);
    mpd_response_finish(c);
    m_retryIntervalMs = RetryIntervalMs;
    m_startedHere = false;
    disconnectFromMpd(m_address.toDisplayString() + QStringLiteral(": closed"));
}
