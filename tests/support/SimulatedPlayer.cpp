// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SimulatedPlayer.h"

SimulatedPlayer::SimulatedPlayer(const QStringList& songs)
    : ModelledPlayer(PlayerTraits{true, true, 0}, nullptr)
{
    for (const QString& song : songs)
        m_songs.append({song.section(QStringLiteral(" - "), 0, 0),
                        song.section(QStringLiteral(" - "), 1), song + QStringLiteral(".ogg")});
    // The first report shows the player stopped on no entry, since the position starts at -1.
    reportNow();
}

std::optional<QueueEntry> SimulatedPlayer::entryAt(int position)
{
    if (position < 0 || position >= m_songs.size())
        return std::nullopt;
    // The entry's id is its position written as a number.
    return QueueEntry{position, QString::number(position), m_songs.at(position)};
}

void SimulatedPlayer::reportNow()
{
    // After close() the player reports nothing more.
    if (!m_running)
        return;
    PlayerSnapshot seen;
    seen.status = m_status;
    seen.entry = entryAt(m_position).value_or(QueueEntry{});
    seen.queueLength = int(m_songs.size());
    seen.repeat = m_repeat;
    report(seen);
}

void SimulatedPlayer::start(int position)
{
    m_position = position;
    m_status = PlayerStatus::Playing;
    played.append(position);
}

void SimulatedPlayer::carryOut(const PlayerAction& action)
{
    // Actions only change state; actionsDone() reports once after the whole batch.
    switch (action.kind) {
    case PlayerAction::PlayEntry:
        start(action.entry.position);
        break;
    case PlayerAction::PauseOrResume:
        // Pausing or resuming while stopped does nothing.
        if (m_status != PlayerStatus::Stopped)
            m_status =
                m_status == PlayerStatus::Playing ? PlayerStatus::Paused : PlayerStatus::Playing;
        break;
    case PlayerAction::Skip:
        // Skipping from the last song stops playback and leaves the cursor where it was.
        if (m_position + 1 < m_songs.size())
            start(m_position + 1);
        else
            m_status = PlayerStatus::Stopped;
        break;
    case PlayerAction::Stop:
        m_status = PlayerStatus::Stopped;
        break;
    case PlayerAction::Hold:
        m_status = PlayerStatus::Paused;
        break;
    case PlayerAction::MoveTo:
        // Moving changes the cursor but not the status, so the player does not start playing.
        m_position = action.entry.position;
        break;
    case PlayerAction::ArmStopAfter:
        m_stopAfter = true;
        break;
    case PlayerAction::DisarmStopAfter:
        m_stopAfter = false;
        break;
    }
}

void SimulatedPlayer::endSong()
{
    // Ending a song while paused or stopped does nothing.
    if (m_status != PlayerStatus::Playing)
        return;
    const bool last = m_position + 1 >= m_songs.size();
    // Stop-after moves the cursor on before it stops: with three songs, ending song 1 leaves the
    // player stopped on 2, and ending song 2 leaves it on -1.
    if (m_stopAfter) {
        m_stopAfter = false;
        m_status = PlayerStatus::Stopped;
        m_position = last ? -1 : m_position + 1;
    } else if (!last) {
        start(m_position + 1);
    } else if (m_repeat) {
        start(0);
    } else {
        m_status = PlayerStatus::Stopped;
        m_position = -1;
    }
    reportNow();
}

void SimulatedPlayer::userPlays(int position)
{
    start(position);
    reportNow();
}

void SimulatedPlayer::userStops()
{
    m_status = PlayerStatus::Stopped;
    reportNow();
}

void SimulatedPlayer::setRepeat(bool repeat)
{
    m_repeat = repeat;
    reportNow();
}

void SimulatedPlayer::close()
{
    m_running = false;
    m_status = PlayerStatus::Stopped;
    // The loss is reported through lost() and not through reportNow(), which is silent once
    // m_running is false.
    lost();
}
