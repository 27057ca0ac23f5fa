// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpris/StandardMprisBridge.h"

#include "platform/players/mpris/MprisMetadata.h"
#include "platform/players/mpris/MprisReplies.h"

#include <QDBusObjectPath>

PlayerTraits StandardMprisBridge::traits() const
{
    // the standard has no stop-after, and some players' stop forgets the queue (mpv's does)
    return {false, false, 0};
}

MprisBridge::Snapshot StandardMprisBridge::read(const std::shared_ptr<MprisReading>& /*reading*/)
{
    // No calls of its own are made, so the reading waits only for the player's GetAll, and the
    // snapshot is made once those properties are in.
    return [this](const QVariantMap& properties) { return snapshotOf(properties); };
}

PlayerSnapshot StandardMprisBridge::snapshotOf(const QVariantMap& properties)
{
    m_properties = properties;
    PlayerSnapshot seen;
    seen.status = MprisReplies::statusOf(properties);
    const QVariantMap metadata = MprisMetadata::map(properties.value(QStringLiteral("Metadata")));
    const auto now = TrackProgress::Clock::now();
    const QString identity = MprisMetadata::identity(metadata);
    // The skip is decided before trackEntry takes the new identity and before m_progress reads the
    // new track, so leftEarly still measures the track just left. The first track, and a change to
    // or from no track, never count as skips.
    if (identity != m_trackIdentity)
        m_skippedHere =
            !m_trackIdentity.isEmpty() && !identity.isEmpty() && m_progress.leftEarly(now);
    seen.entry = trackEntry(metadata);
    seen.skippedHere = m_skippedHere;
    seen.repeat = properties.value(QStringLiteral("LoopStatus")).toString() == u"Playlist";
    const QVariant position = properties.value(QStringLiteral("Position"));
    // MPRIS positions are in microseconds, so dividing by 1000 gives milliseconds. A missing
    // Position becomes -1, which makes the progress forget.
    m_progress.read(MprisMetadata::lengthMs(metadata),
                    position.isValid() ? position.toLongLong() / 1000 : -1,
                    seen.status == PlayerStatus::Playing, now);
    return seen;
}

QueueEntry StandardMprisBridge::trackEntry(const QVariantMap& metadata)
{
    const QString identity = MprisMetadata::identity(metadata);
    if (identity.isEmpty()) {
        m_trackIdentity.clear();
        m_track = {};
        return m_track;
    }
    // The same identity read again keeps its position; a new identity after an earlier track
    // raises m_tracksSeen by one, which becomes the new track's position.
    if (identity != m_trackIdentity) {
        if (!m_trackIdentity.isEmpty() || m_track.exists())
            ++m_tracksSeen;
        m_trackIdentity = identity;
    }
    m_track = {m_tracksSeen, identity, MprisMetadata::song(metadata)};
    return m_track;
}

std::optional<QueueEntry> StandardMprisBridge::entryAt(int position)
{
    if (position == m_track.position && m_track.exists())
        return m_track;
    // Only the current track and the one after it are known. The next has no identity or song, and
    // counts as there unless the player says CanGoNext is false; a missing property reads as true.
    const bool canGoNext = m_properties.value(QStringLiteral("CanGoNext"), true).toBool();
    if (m_track.exists() && position == m_track.position + 1 && canGoNext)
        return QueueEntry{position, {}, {}};
    return std::nullopt;
}

void StandardMprisBridge::carryOut(const PlayerAction& action)
{
    const auto command = [this](const QString& method) {
        m_link.command(m_link.message(MprisConnection::PlayerInterface, method));
    };
    switch (action.kind) {
    case PlayerAction::PlayEntry:
        // Playing the entry that is already current first seeks it back to its start.
        if (action.entry.sameAs(m_track))
            holdAtStart();
        command(QStringLiteral("Play"));
        break;
    case PlayerAction::Hold:
        command(QStringLiteral("Pause"));
        holdAtStart();
        break;
    case PlayerAction::MoveTo:
        // the player stays paused, or is paused at the new track's start; the new song is
        // read with the state once the player has answered
        if (action.entry.position == m_track.position + 1)
            m_link.silentCommand(
                m_link.message(MprisConnection::PlayerInterface, QStringLiteral("Next")));
        break;
    default:
        break;
    }
}

void StandardMprisBridge::holdAtStart()
{
    // SetPosition needs the current track's id, so nothing is sent without one. The position
    // argument is 0 microseconds, the start.
    const QString id =
        MprisMetadata::trackId(MprisMetadata::map(m_properties.value(QStringLiteral("Metadata"))));
    if (id.isEmpty())
        return;
    m_link.command(
        m_link.message(MprisConnection::PlayerInterface, QStringLiteral("SetPosition"),
                       {QVariant::fromValue(QDBusObjectPath(id)), QVariant::fromValue(qint64(0))}));
}

void StandardMprisBridge::quit()
{
    m_link.call(m_link.message(MprisConnection::RootInterface, QStringLiteral("Quit")));
}
