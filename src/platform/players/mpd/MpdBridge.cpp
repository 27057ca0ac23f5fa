// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdBridge.h"

#include "platform/players/mpd/MpdCaption.h"
#include "player/WinampLink.h"

#include <QSocketNotifier>

#include <poll.h>

namespace {

constexpr auto IdleEvents =
    static_cast<mpd_idle>(MPD_IDLE_PLAYER | MPD_IDLE_QUEUE | MPD_IDLE_OPTIONS);
constexpr int FadeStepMs = 50;
// MPD pauses a song it stops at the border at 0 s; a pause later in a song is the user's
constexpr unsigned BorderPauseToleranceMs = 1000;

QString tag(const mpd_song* song, mpd_tag_type type)
{
    return QString::fromUtf8(mpd_song_get_tag(song, type, 0));
}

} // namespace

MpdBridge::MpdBridge(PlayerWindowTable& table, MpdAddress address, QObject* parent)
    : QObject(parent), m_table(table), m_address(std::move(address))
{
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &MpdBridge::tryConnect);
    m_notifyTimer.setSingleShot(true);
    m_notifyTimer.setInterval(0);
    connect(&m_notifyTimer, &QTimer::timeout, this, &MpdBridge::playerChanged);
    m_fadeTimer.setInterval(FadeStepMs);
    connect(&m_fadeTimer, &QTimer::timeout, this, &MpdBridge::fadeStep);
    tryConnect();
}

MpdBridge::~MpdBridge()
{
    if (m_command) {
        std::vector<Send> sends = restoreVolume();
        for (Send& send : restoreOptions())
            sends.push_back(std::move(send));
        runList(sends);
    }
    if (m_handle)
        m_table.remove(m_handle);
}

QString MpdBridge::className() const
{
    return WinampLink::WindowClass;
}

QString MpdBridge::caption() const
{
    return m_holding ? m_heldCaption : m_caption;
}

QString MpdBridge::failure(mpd_connection* connection) const
{
    return m_address.toDisplayString() + QStringLiteral(": ") +
           QString::fromUtf8(mpd_connection_get_error_message(connection));
}

qint32 MpdBridge::handleMessage(quint32 message, quint32 wParam, qint32 lParam)
{
    if (!m_command)
        return 0;
    if (message == WinampLink::WM_USER)
        return lParam == WinampLink::StatusQuery ? status() : 0;
    if (message == WinampLink::WM_CLOSE) {
        close();
        return 0;
    }
    if (message != WinampLink::WM_COMMAND)
        return 0;
    switch (wParam) {
    case WinampLink::CommandPlay:
        play();
        break;
    case WinampLink::CommandPause:
        pause();
        break;
    case WinampLink::CommandStop:
        stop();
        break;
    case WinampLink::CommandNext:
        next();
        break;
    case WinampLink::CommandFadeStop:
        fadeStop();
        break;
    case WinampLink::CommandStopAfterTrack:
        stopAfterTrack();
        break;
    default:
        // the visualisation and anything unknown: MPD has nothing to show
        break;
    }
    return 0;
}

// --- connection

void MpdBridge::tryConnect()
{
    m_command = open();
    if (m_command)
        m_idle = open();
    if (!m_command || !m_idle) {
        disconnectFromMpd(m_lastError);
        return;
    }
    if (!refresh())
        return;
    // what a fade or a stop-after-track changed before the connection was lost
    std::vector<Send> sends = restoreVolume();
    for (Send& send : restoreOptions())
        sends.push_back(std::move(send));
    runList(sends);
    if (!sync())
        return;
    if (!mpd_send_idle_mask(m_idle.get(), IdleEvents)) {
        disconnectFromMpd(failure(m_idle.get()));
        return;
    }
    m_idleNotifier =
        new QSocketNotifier(mpd_connection_get_fd(m_idle.get()), QSocketNotifier::Read, this);
    connect(m_idleNotifier, &QSocketNotifier::activated, this, &MpdBridge::onIdleReadable);
    m_lastError.clear();
    m_retryIntervalMs = RetryIntervalMs;
    m_handle = m_table.add(*this);
    notifyChanged();
}

MpdConnection MpdBridge::open()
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

void MpdBridge::disconnectFromMpd(const QString& reason)
{
    const bool wasConnected = m_handle != 0;
    if (m_handle)
        m_table.remove(m_handle);
    m_handle = 0;
    if (m_idleNotifier) {
        // this may run inside the notifier's own signal
        m_idleNotifier->setEnabled(false);
        m_idleNotifier->deleteLater();
        m_idleNotifier = nullptr;
    }
    m_command.reset();
    m_idle.reset();
    m_fadeTimer.stop();
    m_armed = false;
    m_holding = false;
    m_now = {};
    m_caption.clear();
    m_lastError = reason;
    m_retryTimer.start(m_retryIntervalMs);
    if (wasConnected)
        notifyChanged();
}

void MpdBridge::onIdleReadable()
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
    if (sync())
        notifyChanged();
}

void MpdBridge::notifyChanged()
{
    m_notifyTimer.start();
}

// --- commands on the command connection

bool MpdBridge::ensureCommandConnection()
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

bool MpdBridge::succeeded(bool result)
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

bool MpdBridge::runList(const std::vector<Send>& sends)
{
    if (sends.empty())
        return true;
    if (!m_command)
        return false;
    mpd_connection* c = m_command.get();
    bool sent = mpd_command_list_begin(c, false);
    for (const Send& send : sends)
        sent = sent && send(c);
    return succeeded(sent && mpd_command_list_end(c) && mpd_response_finish(c));
}

bool MpdBridge::refresh()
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
        // without the status the window has nothing to say: a refusal ends it as well
        const QString reason = mpd_connection_get_error(c) == MPD_ERROR_SUCCESS
                                   ? m_address.toDisplayString() + QStringLiteral(": no status")
                                   : failure(c);
        m_retryIntervalMs =
            mpd_connection_get_error(c) == MPD_ERROR_SERVER ? SlowRetryIntervalMs : RetryIntervalMs;
        disconnectFromMpd(reason);
        return false;
    }
    const mpd_status* s = status.get();
    m_now.state = mpd_status_get_state(s);
    m_now.songPosition = mpd_status_get_song_pos(s);
    m_now.songId = mpd_status_get_song_id(s);
    m_now.nextPosition = mpd_status_get_next_song_pos(s);
    m_now.elapsedMs = mpd_status_get_elapsed_ms(s);
    m_now.queueLength = mpd_status_get_queue_length(s);
    m_now.volume = mpd_status_get_volume(s);
    m_now.single = mpd_status_get_single_state(s);
    m_now.repeat = mpd_status_get_repeat(s);
    m_caption = song && m_now.songPosition >= 0
                    ? MpdCaption::format(m_now.songPosition + 1, tag(song.get(), MPD_TAG_ARTIST),
                                         tag(song.get(), MPD_TAG_TITLE),
                                         QString::fromUtf8(mpd_song_get_uri(song.get())))
                    : QString();
    if (m_armed && m_now.songId == m_armedSongId)
        m_armedCaption = m_caption;
    return true;
}

std::optional<int> MpdBridge::positionOfSong(int songId)
{
    if (songId < 0 || !m_command)
        return std::nullopt;
    MpdSong song(mpd_run_get_queue_song_id(m_command.get(), static_cast<unsigned>(songId)));
    // a song no longer in the queue is refused
    if (!succeeded(song != nullptr))
        return std::nullopt;
    return static_cast<int>(mpd_song_get_pos(song.get()));
}

// Stop-after-track. MPD cannot stop at the end of a song: in single mode it pauses at the start
// of the next one, and at the end of the queue it stops with no current song. The bridge asks
// for single mode (oneshot; repeat off, which would make single mode repeat the song). When the
// song has ended it stops MPD where it paused and shows the song that ended, stopped; the next
// "next" then only lets go of that song, since MPD already stands on the following entry. So the
// DJ's Stop, Next, Stop and Play involve no play-and-stop of MPD, which can let the first
// milliseconds of a song out.
bool MpdBridge::sync()
{
    if (!refresh())
        return false;
    if (m_holding) {
        // still stopped there, or on none once MPD's consume mode removed the song
        if (m_now.state == MPD_STATE_STOP && m_now.songId < 0)
            m_heldOnSongId = -1;
        m_holding = m_now.state == MPD_STATE_STOP && m_now.songId == m_heldOnSongId;
    }
    if (!m_armed)
        return true;
    switch (m_now.state) {
    case MPD_STATE_PLAY:
        // a song started by hand is the one to stop after
        m_armedSongId = m_now.songId;
        m_armedCaption = m_caption;
        return true;
    case MPD_STATE_PAUSE:
        if (m_now.songId == m_armedSongId)
            return true;
        if (m_now.elapsedMs > BorderPauseToleranceMs) {
            m_armedSongId = m_now.songId;
            m_armedCaption = m_caption;
            return true;
        }
        return stopOnEndedSong();
    case MPD_STATE_STOP:
        // at the end of the queue, or stopped on the song by another client
        if (m_now.songId < 0 || m_now.songId == m_armedSongId)
            return stopOnEndedSong();
        // stopped after moving elsewhere: the request is over
        disarm();
        return m_command != nullptr;
    default:
        return true;
    }
}

bool MpdBridge::stopOnEndedSong()
{
    m_armed = false;
    std::vector<Send> sends;
    if (m_now.state != MPD_STATE_STOP)
        sends.push_back(mpd_send_stop);
    for (Send& send : restoreOptions())
        sends.push_back(std::move(send));
    if (!runList(sends) && !m_command)
        return false;
    if (!refresh())
        return false;
    m_holding = true;
    m_heldSongId = m_armedSongId;
    m_heldOnSongId = m_now.songId;
    m_heldCaption = m_armedCaption;
    return true;
}

std::vector<MpdBridge::Send> MpdBridge::restoreOptions()
{
    std::vector<Send> sends;
    if (m_setOneshot && m_now.single == MPD_SINGLE_ONESHOT)
        sends.push_back([](mpd_connection* c) { return mpd_send_single_state(c, MPD_SINGLE_OFF); });
    if (m_clearedRepeat && !m_now.repeat)
        sends.push_back([](mpd_connection* c) { return mpd_send_repeat(c, true); });
    m_setOneshot = false;
    m_clearedRepeat = false;
    return sends;
}

void MpdBridge::disarm()
{
    m_armed = false;
    runList(restoreOptions());
}

std::vector<MpdBridge::Send> MpdBridge::restoreVolume()
{
    m_fadeTimer.stop();
    std::vector<Send> sends;
    if (m_fadeVolume >= 0) {
        sends.push_back(
            [v = unsigned(m_fadeVolume)](mpd_connection* c) { return mpd_send_set_volume(c, v); });
    }
    m_fadeVolume = -1;
    return sends;
}

qint32 MpdBridge::status()
{
    if (!sync())
        return WinampLink::Stopped;
    switch (m_now.state) {
    case MPD_STATE_PLAY:
        return WinampLink::Playing;
    case MPD_STATE_PAUSE:
        return WinampLink::Paused;
    default:
        return WinampLink::Stopped;
    }
}

void MpdBridge::play()
{
    if (!sync())
        return;
    // stopped after a song, the player plays that song again
    const std::optional<int> held = m_holding ? positionOfSong(m_heldSongId) : std::nullopt;
    if (!m_command)
        return;
    m_holding = false;
    m_armed = false;
    std::vector<Send> sends = restoreVolume();
    for (Send& send : restoreOptions())
        sends.push_back(std::move(send));
    const int position = held ? *held : m_now.songPosition;
    if (position >= 0) {
        sends.push_back(
            [p = unsigned(position)](mpd_connection* c) { return mpd_send_play_pos(c, p); });
    } else if (m_now.queueLength > 0) {
        sends.push_back(mpd_send_play);
    }
    runList(sends);
    refresh();
}

void MpdBridge::pause()
{
    if (!sync())
        return;
    std::vector<Send> sends = restoreVolume();
    if (m_now.state == MPD_STATE_PLAY || m_now.state == MPD_STATE_PAUSE) {
        sends.push_back([resume = m_now.state == MPD_STATE_PAUSE](mpd_connection* c) {
            return mpd_send_pause(c, !resume);
        });
    }
    runList(sends);
    refresh();
}

void MpdBridge::stop()
{
    if (!sync())
        return;
    m_armed = false;
    std::vector<Send> sends{mpd_send_stop};
    // the volume comes back only once the music is stopped
    for (Send& send : restoreVolume())
        sends.push_back(std::move(send));
    for (Send& send : restoreOptions())
        sends.push_back(std::move(send));
    runList(sends);
    refresh();
}

void MpdBridge::next()
{
    if (!sync())
        return;
    std::vector<Send> sends = restoreVolume();
    if (m_now.state == MPD_STATE_STOP) {
        int target = -1;
        if (m_holding && m_heldOnSongId < 0) {
            // the end of the queue: only repeat goes round to the first entry
            const bool wrap = m_now.repeat && m_now.queueLength > 0;
            m_holding = !wrap;
            target = wrap ? 0 : -1;
        } else if (m_holding && m_heldOnSongId != m_heldSongId) {
            // MPD already stands on the entry after the song that ended
            m_holding = false;
        } else if (m_now.nextPosition >= 0) {
            m_holding = false;
            target = m_now.nextPosition;
        } else if (m_now.songPosition < 0 && m_now.queueLength > 0) {
            target = 0;
        } else {
            // on the last entry: the player stays where it is
            m_holding = false;
        }
        // MPD's own next refuses to work while stopped
        if (target >= 0) {
            sends.push_back(
                [p = unsigned(target)](mpd_connection* c) { return mpd_send_play_pos(c, p); });
            sends.push_back(mpd_send_stop);
        }
    } else {
        sends.push_back(mpd_send_next);
    }
    runList(sends);
    refresh();
}

void MpdBridge::stopAfterTrack()
{
    if (!sync() || (m_now.state != MPD_STATE_PLAY && m_now.state != MPD_STATE_PAUSE))
        return;
    std::vector<Send> sends;
    if (m_now.repeat) {
        sends.push_back([](mpd_connection* c) { return mpd_send_repeat(c, false); });
        m_clearedRepeat = true;
    }
    if (m_now.single == MPD_SINGLE_OFF) {
        sends.push_back(
            [](mpd_connection* c) { return mpd_send_single_state(c, MPD_SINGLE_ONESHOT); });
        m_setOneshot = true;
    }
    m_armed = true;
    m_armedSongId = m_now.songId;
    m_armedCaption = m_caption;
    runList(sends);
    refresh();
}

void MpdBridge::fadeStop()
{
    if (!sync())
        return;
    if (m_fadeTimer.isActive())
        return;
    if (m_now.state == MPD_STATE_PLAY && m_now.volume > 0) {
        m_fadeVolume = m_now.volume;
        m_fadeClock.start();
        m_fadeTimer.start();
        return;
    }
    stop();
}

void MpdBridge::fadeStep()
{
    if (!m_command || m_fadeVolume < 0) {
        m_fadeTimer.stop();
        return;
    }
    const qint64 elapsed = m_fadeClock.elapsed();
    if (elapsed >= FadeDurationMs) {
        stop();
        return;
    }
    const auto volume =
        static_cast<unsigned>(m_fadeVolume * (FadeDurationMs - elapsed) / FadeDurationMs);
    runList({[volume](mpd_connection* c) { return mpd_send_set_volume(c, volume); }});
}

// Closing the player: MPD has no window to close, so the bridge stops the music, gives back the
// options and the volume it changed and asks MPD to end with its "kill" command. SIGTERM
// would do the same but reaches only a daemon of our own user on this machine, which a
// connection cannot prove; a daemon kept by a service manager may be started again by it, and
// the window then comes back.
void MpdBridge::close()
{
    stop();
    if (!m_command)
        return;
    mpd_connection* c = m_command.get();
    // MPD ends without an answer
    mpd_send_command(c, "kill", nullptr);
    mpd_response_finish(c);
    disconnectFromMpd(m_address.toDisplayString() + QStringLiteral(": closed"));
}
