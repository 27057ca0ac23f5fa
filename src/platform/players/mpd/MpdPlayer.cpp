// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpd/MpdPlayer.h"

#include "platform/players/mpd/MpdConfiguration.h"
#include "platform/players/mpd/MpdSession.h"

#include <QStandardPaths>

#include <utility>

namespace {

constexpr PlayerTraits MpdTraits{true, true, MpdPlayer::BorderPauseToleranceMs};

} // namespace

MpdPlayer::MpdPlayer(MpdAddress address, QObject* parent)
    : ModelledPlayer(MpdTraits, parent), m_address(std::move(address)),
      m_session(new MpdSession(m_address))
{
    m_thread.setObjectName(QStringLiteral("MPD"));
    m_session->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_session, &QObject::deleteLater);
    connect(m_session, &MpdSession::reported, this, &MpdPlayer::received);
    m_thread.start();
    QMetaObject::invokeMethod(m_session, &MpdSession::start);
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
    endFade();
    send();
    QMetaObject::invokeMethod(m_session, &MpdSession::finish, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QString MpdPlayer::name() const
{
    return QStringLiteral("MPD at %1").arg(m_address.toDisplayString());
}

QString MpdPlayer::visualisationUnavailable() const
{
    return QStringLiteral("MPD plays without a window, so it has no visualisation to show.");
}

void MpdPlayer::received(const MpdReport& news)
{
    // what the session saw before it carried out a close
    if (news.batchesDone < m_closedAtBatch)
        return;
    m_settled = true;
    m_problem = news.problem;
    m_queue = news.queue;
    if (!news.connected) {
        const bool wasConnected = m_connected;
        m_connected = false;
        if (wasConnected) {
            m_armedWhenLost.reset();
            if (model().isArmed())
                m_armedWhenLost = model().entry();
            lost();
        } else {
            notifyChanged(); // the reason may be new
        }
        return;
    }
    const bool wasConnected = m_connected;
    m_connected = true;
    if (!wasConnected)
        notifyChanged();
    // a report that left before the last requests were carried out shows MPD before them
    if (news.batchesDone == m_batchesSent) {
        m_stopUnderWay = false;
        m_volume = news.volume;
        report(news.seen, news.heardAt);
        rearmAfterRestart();
    }
}

// An MPD restarted from its state file plays on the song it played, under new song ids: the
// DJ asked for a stop after that song, and only the bridge remembers it.
void MpdPlayer::rearmAfterRestart()
{
    const std::optional<QueueEntry> armed = std::exchange(m_armedWhenLost, std::nullopt);
    const QueueEntry& now = model().entry();
    if (armed && model().status() != PlayerStatus::Stopped && now.position == armed->position &&
        now.song == armed->song)
        stopAfterTrack();
}

void MpdPlayer::send()
{
    if (m_batch.empty())
        return;
    QMetaObject::invokeMethod(
        m_session, [session = m_session, batch = ++m_batchesSent, requests = std::move(m_batch)] {
            session->carryOut(batch, requests);
        });
    m_batch.clear();
}

std::optional<QueueEntry> MpdPlayer::entryAt(int position)
{
    if (!m_connected || !m_queue || position < 0 || position >= int(m_queue->size()))
        return std::nullopt;
    return (*m_queue)[std::size_t(position)];
}

std::optional<int> MpdPlayer::volume() const
{
    if (!m_connected || m_volume < 0)
        return std::nullopt;
    return m_volume;
}

void MpdPlayer::setVolume(int percent)
{
    m_volume = qBound(0, percent, 100);
    m_batch.push_back({MpdRequest::SetVolume, {}, percent});
    send();
}

void MpdPlayer::carryOut(const PlayerAction& action)
{
    switch (action.kind) {
    case PlayerAction::PlayEntry:
        m_stopUnderWay = false;
        m_batch.push_back({MpdRequest::PlayEntry, action.entry});
        break;
    case PlayerAction::PauseOrResume:
        m_stopUnderWay = false;
        m_batch.push_back({model().seen().status == PlayerStatus::Playing ? MpdRequest::Pause
                                                                          : MpdRequest::Resume,
                           {}});
        break;
    case PlayerAction::Skip:
        m_stopUnderWay = false;
        m_batch.push_back({MpdRequest::Skip, {}});
        break;
    case PlayerAction::Stop:
    case PlayerAction::Hold:
        // the model, not yet told that MPD stopped, asks again: the stop under way does it
        if (!m_stopUnderWay)
            m_batch.push_back({MpdRequest::Stop, {}});
        m_stopUnderWay = true;
        break;
    case PlayerAction::MoveTo:
        // MPD makes an entry current only by playing it: the next play starts it
        break;
    case PlayerAction::ArmStopAfter:
        m_batch.push_back({MpdRequest::ArmStopAfter, {}});
        break;
    case PlayerAction::DisarmStopAfter:
        m_batch.push_back({MpdRequest::DisarmStopAfter, {}});
        break;
    }
}

void MpdPlayer::actionsDone()
{
    send();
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
    if (!m_connected)
        return;
    m_batch.push_back({MpdRequest::Kill, {}});
    send();
    m_closedAtBatch = m_batchesSent;
    m_startedHere = false;
    m_connected = false;
    m_problem = m_address.toDisplayString() + QStringLiteral(": closed");
    lost();
}
