// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpris/AudaciousBridge.h"

#include "platform/players/mpris/MprisReplies.h"

using MprisReplies::firstArgument;

namespace {

const QString AudaciousPath = QStringLiteral("/org/atheme/audacious");
const QString AudaciousInterface = QStringLiteral("org.atheme.audacious");

// Audacious answers -1 as an unsigned number for "no entry"
int positionOf(const QVariant& value)
{
    // Anything at or above 0x7fffffff counts as no entry, so the -1 that Audacious sends as the
    // unsigned 4294967295 also comes back as -1.
    const qint64 position = value.toLongLong();
    return position < 0 || position >= 0x7fffffff ? -1 : int(position);
}

} // namespace

// What a reading gets from Audacious's own interface.
struct AudaciousBridge::Queue
{
    int position = -1;
    int length = -1;
    bool repeat = false;
    QHash<int, QueueEntry> entries;
};

AudaciousBridge::~AudaciousBridge()
{
    // Only a stop-after the DJ switched on is undone. The blocking read and toggle run because no
    // asynchronous answer would arrive once Mixtalk ends.
    if (!m_stopAfterArmed)
        return;
    if (firstArgument(m_link.callAndWait(message(QStringLiteral("StopAfter")))).toBool())
        m_link.callAndWait(message(QStringLiteral("ToggleStopAfter")));
}

PlayerTraits AudaciousBridge::traits() const
{
    // Audacious stops after a track by itself; a stop keeps its playlist
    return {true, true, 0};
}

QDBusMessage AudaciousBridge::message(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, AudaciousPath, AudaciousInterface, method);
    call.setArguments(arguments);
    return call;
}

MprisBridge::Snapshot AudaciousBridge::read(const std::shared_ptr<MprisReading>& reading)
{
    auto queue = std::make_shared<Queue>();
    // All three answers are counted before any call goes out. Each callback calls done() once,
    // whether or not its reply is ok.
    reading->waiting += 3;
    m_link.call(message(QStringLiteral("Length")), [reading, queue](const QDBusMessage& reply) {
        if (reading->ok(reply))
            queue->length = firstArgument(reply).toInt();
        reading->done();
    });
    m_link.call(message(QStringLiteral("Repeat")), [reading, queue](const QDBusMessage& reply) {
        if (reading->ok(reply))
            queue->repeat = firstArgument(reply).toBool();
        reading->done();
    });
    m_link.call(message(QStringLiteral("Position")),
                [this, reading, queue](const QDBusMessage& reply) {
                    if (reading->ok(reply)) {
                        // readEntry raises reading->waiting before the done() below runs. The
                        // count therefore never reaches zero while entry reads are still pending.
                        queue->position = positionOf(firstArgument(reply));
                        // the entry under the cursor, and the ones the DJ moves to next
                        for (const int position : {queue->position, queue->position + 1, 0}) {
                            // The contains check stops a position from being read twice. For
                            // example, cursor 0 gives {0, 1, 0} and reads 0 and 1. Cursor -1 gives
                            // {-1, 0, 0} and reads only 0.
                            if (position >= 0 && !queue->entries.contains(position))
                                readEntry(reading, queue, position);
                        }
                    }
                    reading->done();
                });
    // The bridge's m_length and m_entries change only here, when the snapshot is built. entryAt
    // therefore serves whatever came with the last completed state.
    return [this, queue](const QVariantMap& properties) {
        m_length = queue->length;
        m_entries = queue->entries;
        PlayerSnapshot seen;
        seen.status = MprisReplies::statusOf(properties);
        if (queue->position >= 0)
            seen.entry = queue->entries.value(queue->position);
        seen.queueLength = queue->length;
        seen.repeat = queue->repeat;
        return seen;
    };
}

void AudaciousBridge::readEntry(const std::shared_ptr<MprisReading>& reading,
                                const std::shared_ptr<Queue>& queue, int position)
{
    // The placeholder goes in before any answer arrives. A position whose three reads all fail
    // still has an entry, and the caller's contains check sees it at once.
    queue->entries.insert(position, QueueEntry{position, {}, {}});
    const struct
    {
        const char* method;
        const char* field;
    } reads[] = {{"SongTuple", "artist"}, {"SongTuple", "title"}, {"SongFilename", nullptr}};
    for (const auto& read : reads) {
        // The position goes out as an unsigned number. A field name follows only for SongTuple
        // reads.
        QVariantList arguments{QVariant::fromValue(uint(position))};
        if (read.field)
            arguments.append(QString::fromLatin1(read.field));
        ++reading->waiting;
        m_link.call(message(QString::fromLatin1(read.method), arguments),
                    [reading, queue, position, read](const QDBusMessage& reply) {
                        // an entry beyond the playlist is answered with an error: not there
                        QueueEntry& entry = queue->entries[position];
                        const QString text = firstArgument(reply).toString();
                        if (!read.field)
                            entry.song.uri = text;
                        else if (qstrcmp(read.field, "artist") == 0)
                            entry.song.artist = text;
                        else
                            entry.song.title = text;
                        // The key is rebuilt on every answer, because the three answers can come
                        // in any order. It holds the full uri once the SongFilename answer is in.
                        // For example, position 3 gives "3|" until the filename arrives.
                        entry.key = QString::number(position) + u'|' + entry.song.uri;
                        reading->done();
                    });
    }
}

// An entry not read with the last state comes without its tags, which the next reading brings:
// the DJ never waits for the player.
std::optional<QueueEntry> AudaciousBridge::entryAt(int position)
{
    if (const auto found = m_entries.constFind(position); found != m_entries.cend())
        return *found;
    // When the length is unknown (-1), every position gets a bare entry. With length 5, position 5
    // gives nullopt.
    if (m_length >= 0 && position >= m_length)
        return std::nullopt;
    return QueueEntry{position, {}, {}};
}

void AudaciousBridge::carryOut(const PlayerAction& action)
{
    switch (action.kind) {
    case PlayerAction::PlayEntry:
        m_link.command(message(QStringLiteral("Jump"), {uint(action.entry.position)}));
        // Jump only moves the cursor, so the standard MPRIS Play follows it.
        m_link.command(m_link.message(MprisConnection::PlayerInterface, QStringLiteral("Play")));
        break;
    case PlayerAction::Hold:
        m_link.command(m_link.message(MprisConnection::PlayerInterface, QStringLiteral("Pause")));
        break;
    case PlayerAction::MoveTo:
        // Through silentCommand, the jump is dropped if the player is playing when the status
        // answer comes.
        m_link.silentCommand(message(QStringLiteral("Jump"), {uint(action.entry.position)}));
        break;
    case PlayerAction::ArmStopAfter:
        setStopAfter(true);
        break;
    case PlayerAction::DisarmStopAfter:
        setStopAfter(false);
        break;
    // Other actions have nothing to do in Audacious.
    default:
        break;
    }
}

// Audacious's stop-after is a toggle: it is read first
void AudaciousBridge::setStopAfter(bool on)
{
    // The flag is set before the answer arrives. The destructor therefore still acts when the
    // answer is still to come.
    m_stopAfterArmed = on;
    m_link.command(message(QStringLiteral("StopAfter")), [this, on](const QDBusMessage& reply) {
        // An error reply leaves the toggle alone, so the player keeps whatever state it had.
        if (reply.type() == QDBusMessage::ReplyMessage && firstArgument(reply).toBool() != on)
            m_link.command(message(QStringLiteral("ToggleStopAfter")));
    });
}

void AudaciousBridge::quit()
{
    // No reply handler is given, so the answer is ignored.
    m_link.call(message(QStringLiteral("Quit")));
}
