// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdSession.h"

#include <QSocketNotifier>

#include <algorithm>
#include <climits>
#include <poll.h>

namespace {

// The subsystems whose change wakes the idle connection: playback state, queue, options such as
// repeat and single, and the mixer volume.
constexpr auto IdleEvents =
    static_cast<mpd_idle>(MPD_IDLE_PLAYER | MPD_IDLE_QUEUE | MPD_IDLE_OPTIONS | MPD_IDLE_MIXER);

QString tag(const mpd_song* song, mpd_tag_type type)
{
    // Takes only the first value of the tag; an absent tag comes back null from libmpdclient and
    // becomes an empty string.
    return QString::fromUtf8(mpd_song_get_tag(song, type, 0));
}

QueueEntry entryOf(const mpd_song* song)
{
    // The song id, written in decimal, is the entry's key, and PlayEntry later parses it back with
    // toUInt.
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
    // MPD_STATE_STOP and any unknown state both count as stopped.
    default:
        return PlayerStatus::Stopped;
    }
}

// Reads the rest of an answer up to its "OK", once every "list_OK" it should hold is read.
// mpd_response_finish does the same but aborts the program on a "list_OK" MPD should not have
// sent; here that is an error on the connection like any other malformed answer.
bool finishAnswer(mpd_connection* connection)
{
    // mpd_recv_pair returns null at the final OK or on an error, so the connection's error state
    // alone decides the result.
    while (mpd_pair* pair = mpd_recv_pair(connection))
        mpd_return_pair(connection, pair);
    return mpd_connection_get_error(connection) == MPD_ERROR_SUCCESS;
}

} // namespace

MpdSession::MpdSession(MpdAddress address)
    : m_address(std::move(address)), m_ledger(m_address.toDisplayString())
{
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &MpdSession::tryConnect);
    m_idleRestTimer.setSingleShot(true);
    // When idle answers come too fast, waking is paused; at the end of the rest, idle is entered
    // again and the state is read once, so changes made during the rest are still reported.
    connect(&m_idleRestTimer, &QTimer::timeout, this, [this] {
        enterIdle();
        if (read())
            report();
    });
}

MpdSession::~MpdSession() = default;

void MpdSession::start()
{
    tryConnect();
}

void MpdSession::finish()
{
    // This is set first so that neither a queued retry nor disconnectFromMpd starts the retry
    // timer again.
    m_finished = true;
    m_retryTimer.stop();
    m_idleRestTimer.stop();
    if (m_command)
        runAndRead(restoreOptions());
    // The notifier watches the idle connection's descriptor, so it goes before that connection is
    // freed.
    delete m_idleNotifier;
    m_idleNotifier = nullptr;
    m_command.reset();
    m_idle.reset();
}

QString MpdSession::failure(mpd_connection* connection) const
{
    return m_address.toDisplayString() + QStringLiteral(": ") +
           QString::fromUtf8(mpd_connection_get_error_message(connection));
}

// --- connection

void MpdSession::tryConnect()
{
    if (m_finished)
        return;
    // There are two connections: the command connection carries requests and status reads, while
    // the idle connection sits in MPD's idle command and cannot send anything else meanwhile.
    m_command = open();
    if (m_command)
        m_idle = open();
    if (!m_command || !m_idle) {
        disconnectFromMpd(m_lastError);
        return;
    }
    // The ledger is repaired before restoreOptions runs, because restoreOptions clears the ledger.
    repairLeftChanges();
    // what a fade or a stop-after-track changed before the connection was lost
    if (!runAndRead(restoreOptions()))
        return;
    m_idleNotifier =
        new QSocketNotifier(mpd_connection_get_fd(m_idle.get()), QSocketNotifier::Read, this);
    connect(m_idleNotifier, &QSocketNotifier::activated, this, &MpdSession::onIdleReadable);
    enterIdle();
    // enterIdle disconnects and resets m_idle when the idle command cannot be sent.
    if (!m_idle)
        return;
    m_lastError.clear();
    m_retryIntervalMs = RetryIntervalMs;
    m_connected = true;
    report();
}

MpdConnection MpdSession::open()
{
    const QByteArray host = m_address.host.toUtf8();
    // For a socket path the port passed is 0, and the host string carries the path.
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
    // The connect timeout covers only connecting; later commands wait at most CommandTimeoutMs.
    mpd_connection_set_timeout(c, CommandTimeoutMs);
    if (!m_address.password.isEmpty() &&
        !(mpd_send_password(c, m_address.password.toUtf8().constData()) && finishAnswer(c))) {
        m_lastError = failure(c);
        // A rejected password is not cured by retrying soon, so the slow interval is used.
        m_retryIntervalMs = SlowRetryIntervalMs;
        return {};
    }
    return connection;
}

void MpdSession::disconnectFromMpd(const QString& reason)
{
    m_connected = false;
    if (m_idleNotifier) {
        // this may run inside the notifier's own signal
        m_idleNotifier->setEnabled(false);
        m_idleNotifier->deleteLater();
        m_idleNotifier = nullptr;
    }
    m_idleRestTimer.stop();
    m_command.reset();
    m_idle.reset();
    m_queueEntries.clear();
    m_queue.reset();
    // Version 0 makes the next queue-changes read return the whole queue, which rebuilds
    // m_queueEntries from nothing after a reconnect.
    m_queueVersion = 0;
    m_seen = {};
    m_lastError = reason;
    if (!m_finished)
        m_retryTimer.start(m_retryIntervalMs);
    // The bridge learns of the loss, and of its reason, from this report.
    report();
}

void MpdSession::enterIdle()
{
    if (!m_idle)
        return;
    // MPD answers the idle command only when one of IdleEvents changes; that answer makes the
    // descriptor readable, and the notifier then fires.
    if (!mpd_send_idle_mask(m_idle.get(), IdleEvents)) {
        disconnectFromMpd(failure(m_idle.get()));
        return;
    }
    m_idleNotifier->setEnabled(true);
}

void MpdSession::onIdleReadable()
{
    const auto heardAt = std::chrono::steady_clock::now();
    // The notifier is disabled until idle is sent again, so the unread answer cannot fire it
    // repeatedly.
    m_idleNotifier->setEnabled(false);
    mpd_connection* idle = m_idle.get();
    const mpd_idle events = mpd_recv_idle(idle, false);
    // An event mask of 0 with no error is not treated as a failure; only a connection error
    // disconnects.
    if (events == 0 && mpd_connection_get_error(idle) != MPD_ERROR_SUCCESS) {
        disconnectFromMpd(failure(idle));
        return;
    }
    // This counts idle answers in windows of one second; the answer past IdleAnswersPerSecond in
    // one window starts a rest of IdleRestMs instead of re-entering idle.
    if (!m_idleWindow.isValid() || m_idleWindow.elapsed() > 1000) {
        m_idleWindow.start();
        m_idleAnswersInWindow = 0;
    }
    if (++m_idleAnswersInWindow > IdleAnswersPerSecond) {
        m_idleRestTimer.start(IdleRestMs);
        return;
    }
    // Idle is sent again before the state is read, so a change that happens during the read wakes
    // the connection once more rather than being missed.
    enterIdle();
    if (read())
        report(heardAt);
}

// --- requests on the command connection

bool MpdSession::ensureCommandConnection()
{
    // A zero-timeout poll: 0 means nothing is waiting and the connection is still open, while any
    // other result, data, hangup or error, leads to one reopen.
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

// The result passes through only when the connection has no error. A refused command whose error
// clears yields false and keeps the connection; any other error disconnects.
bool MpdSession::succeeded(bool result)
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

bool MpdSession::runAndRead(const std::vector<Send>& sends)
{
    if (!m_command || !ensureCommandConnection())
        return false;
    mpd_connection* c = m_command.get();
    // The whole batch goes out as one command list with list_OK: each send, then status, then the
    // queue changes since m_queueVersion, all answered in that order.
    bool sent = mpd_command_list_begin(c, true);
    for (const Send& send : sends)
        sent = sent && send(c);
    sent = sent && mpd_send_status(c) && mpd_send_queue_changes_meta(c, m_queueVersion) &&
           mpd_command_list_end(c);
    // every command answers with an OK of its own before the status
    bool answered = sent;
    for (std::size_t i = 0; answered && i < sends.size(); ++i)
        answered = mpd_response_next(c);
    // The status is read only when every send has given its list_OK; otherwise it stays null.
    MpdStatus status(answered ? mpd_recv_status(c) : nullptr);
    std::vector<QueueEntry> changes;
    // mpd_response_next moves past the status's list_OK to the changed songs.
    if (status && mpd_response_next(c)) {
        while (MpdSong song{mpd_recv_song(c)})
            changes.push_back(entryOf(song.get()));
    }
    if (!status || mpd_connection_get_error(c) != MPD_ERROR_SUCCESS || !finishAnswer(c)) {
        // When no requests were sent, a refusal means the status read itself was refused; that
        // falls through to a disconnect with the slow retry.
        if (mpd_connection_get_error(c) == MPD_ERROR_SERVER && !sends.empty()) {
            // a request was refused (a song gone from the queue): the state is still worth
            // reading once the refusal is cleared
            succeeded(false);
            return m_command && read();
        }
        const QString reason = mpd_connection_get_error(c) == MPD_ERROR_SUCCESS
                                   ? m_address.toDisplayString() + QStringLiteral(": no status")
                                   : failure(c);
        m_retryIntervalMs =
            mpd_connection_get_error(c) == MPD_ERROR_SERVER ? SlowRetryIntervalMs : RetryIntervalMs;
        disconnectFromMpd(reason);
        return false;
    }

    const mpd_status* s = status.get();
    // The length is capped at INT_MAX so that it fits the int positions.
    const int length = int(std::min(mpd_status_get_queue_length(s), unsigned(INT_MAX)));
    // The queue holds what MPD has sent of it: a length or a position claimed beyond that
    // reserves nothing.
    const int received = int(m_queueEntries.size() + changes.size());
    // Example: 3 stored entries, status length 5, changes at positions 3 and 4 give received 5 and
    // known 5; with only position 4 changed, received is 4, so 4 is not below 4 and known stays 3.
    // With 5 stored, length 2 and no changes, known is 2 and the resize trims.
    int known = std::min(length, int(m_queueEntries.size()));
    for (const QueueEntry& change : changes) {
        if (change.position < std::min(length, received))
            known = std::max(known, change.position + 1);
    }
    if (!changes.empty() || int(m_queueEntries.size()) != known || !m_queue) {
        m_queueEntries.resize(std::size_t(known));
        for (QueueEntry& change : changes) {
            if (change.position >= 0 && change.position < known)
                m_queueEntries[std::size_t(change.position)] = std::move(change);
        }
        // A new vector is shared on each change, so a queue already handed out in an earlier
        // report is never modified.
        m_queue = std::make_shared<const std::vector<QueueEntry>>(m_queueEntries);
    }
    // The version is taken only after the changes are applied, so the next list asks only for
    // newer ones.
    m_queueVersion = mpd_status_get_queue_version(s);
    m_volume = mpd_status_get_volume(s);
    m_single = mpd_status_get_single_state(s);
    m_repeat = mpd_status_get_repeat(s);
    m_seen.status = statusOf(mpd_status_get_state(s));
    const int position = mpd_status_get_song_pos(s);
    // A current position outside the known entries gives an empty entry.
    m_seen.entry =
        position >= 0 && position < known ? m_queueEntries[std::size_t(position)] : QueueEntry{};
    m_seen.queueLength = length;
    // the user's own repeat, also while stop-after-track has it off
    m_seen.repeat = m_repeat || m_clearedRepeat;
    m_seen.elapsedMs = mpd_status_get_elapsed_ms(s);
    return true;
}

void MpdSession::carryOut(quint64 batch, const MpdRequests& requests)
{
    // The batch number is set before anything runs, so even a batch that fails is reported as
    // done.
    m_batchesDone = batch;
    std::vector<Send> sends;
    bool kill = false;
    for (const MpdRequest& request : requests) {
        if (request.kind == MpdRequest::Kill) {
            kill = true;
        } else if (request.kind == MpdRequest::ArmStopAfter && m_command) {
            // the user's modes as they are now, which another client may just have changed
            if (!runAndRead(sends))
                break;
            sends.clear();
        }
        sendsFor(request, sends);
    }
    if (!m_command) {
        report();
        return;
    }
    if (!kill) {
        if (runAndRead(sends))
            report();
        return;
    }
    // MPD ends without an answer
    for (const std::vector<Send>& part : {sends, restoreOptions()}) {
        if (!part.empty() && !runAndRead(part))
            return;
    }
    // The kill gets no answer, so finishAnswer only drains what is there, and its result is
    // ignored.
    mpd_send_command(m_command.get(), "kill", nullptr);
    finishAnswer(m_command.get());
    // A fast retry lets an MPD started again soon be found quickly.
    m_retryIntervalMs = RetryIntervalMs;
    disconnectFromMpd(m_address.toDisplayString() + QStringLiteral(": closed"));
}

void MpdSession::sendsFor(const MpdRequest& request, std::vector<Send>& sends)
{
    switch (request.kind) {
    case MpdRequest::PlayEntry: {
        // by id while MPD still has it: the queue may have shifted since the entry was seen
        bool isId = false;
        // The key is the decimal song id from entryOf. When that id is no longer in the queue, the
        // position is used; with neither, nothing is sent.
        const unsigned id = request.entry.key.toUInt(&isId);
        const bool known = isId && std::any_of(m_queueEntries.begin(), m_queueEntries.end(),
                                               [&](const QueueEntry& entry) {
                                                   return entry.key == request.entry.key;
                                               });
        if (known)
            sends.push_back([id](mpd_connection* c) { return mpd_send_play_id(c, id); });
        else if (request.entry.position >= 0)
            sends.push_back([p = unsigned(request.entry.position)](mpd_connection* c) {
                return mpd_send_play_pos(c, p);
            });
        break;
    }
    case MpdRequest::Pause:
    case MpdRequest::Resume:
        sends.push_back([pause = request.kind == MpdRequest::Pause](mpd_connection* c) {
            return mpd_send_pause(c, pause);
        });
        break;
    case MpdRequest::Skip:
        // libmpdclient's send function fits Send directly, with no closure needed.
        sends.push_back(mpd_send_next);
        break;
    case MpdRequest::Stop:
        sends.push_back(mpd_send_stop);
        break;
    case MpdRequest::ArmStopAfter: {
        // Only modes this session has not already changed are touched. Example: with repeat on and
        // single off, both commands are sent and the ledger gets {true, true}; a second arm sees
        // both flags and sends nothing.
        const bool changeRepeat = m_repeat && !m_clearedRepeat;
        const bool changeSingle = m_single == MPD_SINGLE_OFF && !m_setSingle;
        if (changeRepeat) {
            sends.push_back([](mpd_connection* c) { return mpd_send_repeat(c, false); });
            m_clearedRepeat = true;
        }
        // single on, not oneshot: MPD 0.23 cannot read oneshot back from its state file and
        // starts with an empty queue
        if (changeSingle) {
            sends.push_back(
                [](mpd_connection* c) { return mpd_send_single_state(c, MPD_SINGLE_ON); });
            m_setSingle = true;
        }
        // The ledger is written when the sends are built, before MPD runs them, so a crash in
        // between leaves a record that repairLeftChanges checks against MPD's live state.
        if (changeRepeat || changeSingle)
            m_ledger.record({m_clearedRepeat, m_setSingle});
        break;
    }
    case MpdRequest::DisarmStopAfter:
        for (Send& send : restoreOptions())
            sends.push_back(std::move(send));
        break;
    case MpdRequest::SetVolume:
        // The volume is clamped to 0–100 again here, whatever value the request carries.
        sends.push_back([v = unsigned(qBound(0, request.volume, 100))](mpd_connection* c) {
            return mpd_send_set_volume(c, v);
        });
        break;
    case MpdRequest::Kill:
        break;
    }
}

// Builds the commands that undo this session's changes. Its flags and the ledger are cleared as
// the commands are built, before they run.
std::vector<MpdSession::Send> MpdSession::restoreOptions()
{
    std::vector<Send> sends;
    if (m_setSingle)
        sends.push_back([](mpd_connection* c) { return mpd_send_single_state(c, MPD_SINGLE_OFF); });
    if (m_clearedRepeat)
        sends.push_back([](mpd_connection* c) { return mpd_send_repeat(c, true); });
    if (!sends.empty())
        m_ledger.record({});
    m_setSingle = false;
    m_clearedRepeat = false;
    return sends;
}

void MpdSession::repairLeftChanges()
{
    if (m_checkedLeftChanges || !m_command)
        return;
    // The check happens once per session object; it is set even when the status read below fails.
    m_checkedLeftChanges = true;
    const MpdModesLedger::Changes left = m_ledger.pending();
    if (!left.any())
        return;
    // A single status command, outside any command list; succeeded handles a refusal or a lost
    // connection.
    MpdStatus status(mpd_run_status(m_command.get()));
    if (!succeeded(status != nullptr))
        return;
    // only what still stands as it was left: a mode the user has set since stays
    std::vector<Send> sends;
    if (left.clearedRepeat && !mpd_status_get_repeat(status.get()))
        sends.push_back([](mpd_connection* c) { return mpd_send_repeat(c, true); });
    if (left.setSingle && mpd_status_get_single_state(status.get()) == MPD_SINGLE_ON)
        sends.push_back([](mpd_connection* c) { return mpd_send_single_state(c, MPD_SINGLE_OFF); });
    // The ledger is cleared when nothing still needs undoing or the undo ran; if the run fails,
    // the record stays.
    if (sends.empty() || runAndRead(sends))
        m_ledger.record({});
}

// One snapshot of the session's state. A volume of -1 means MPD has no mixer, and problem is empty
// while connected.
void MpdSession::report(std::chrono::steady_clock::time_point heardAt)
{
    MpdReport now;
    now.heardAt = heardAt;
    now.connected = m_connected;
    now.problem = m_connected ? QString() : m_lastError;
    now.seen = m_seen;
    now.queue = m_queue;
    now.volume = m_volume;
    now.batchesDone = m_batchesDone;
    Q_EMIT reported(now);
}
