// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpris/MprisPlayer.h"

#include "platform/players/mpris/DBusRelays.h"
#include "platform/players/mpris/MprisMetadata.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString RootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString AudaciousService = QStringLiteral("org.atheme.audacious");
const QString AudaciousPath = QStringLiteral("/org/atheme/audacious");
const QString AudaciousInterface = QStringLiteral("org.atheme.audacious");

// Audacious stops after a track by itself; a stop keeps its playlist
constexpr PlayerTraits AudaciousTraits{true, true, 0};
// the standard has no stop-after, and some players' stop forgets the queue (mpv's does)
constexpr PlayerTraits StandardTraits{false, false, 0};

PlayerStatus statusOf(const QString& playbackStatus)
{
    if (playbackStatus == u"Playing")
        return PlayerStatus::Playing;
    if (playbackStatus == u"Paused")
        return PlayerStatus::Paused;
    return PlayerStatus::Stopped;
}

QVariant firstArgument(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    QVariant value = reply.arguments().constFirst();
    if (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

bool timedOut(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ErrorMessage &&
           (reply.errorName() == u"org.freedesktop.DBus.Error.NoReply" ||
            reply.errorName() == u"org.freedesktop.DBus.Error.Timeout");
}

// Audacious answers -1 as an unsigned number for "no entry"
int positionOf(const QVariant& value)
{
    const qint64 position = value.toLongLong();
    return position < 0 || position >= 0x7fffffff ? -1 : int(position);
}

} // namespace

// What one reading of the player's state collects before it is reported.
struct MprisPlayer::Gathered
{
    int waiting = 0;
    bool failed = false;
    bool hangs = false;
    QVariantMap properties;
    int position = -1;
    int length = -1;
    bool repeat = false;
    QHash<int, QueueEntry> entries;
};

MprisPlayer::MprisPlayer(QString wanted, QDBusConnection bus, QObject* parent)
    : ModelledPlayer(StandardTraits, parent), m_bus(std::move(bus)), m_wanted(std::move(wanted))
{
    m_probeTimer.setInterval(ProbeIntervalMs);
    connect(&m_probeTimer, &QTimer::timeout, this, &MprisPlayer::refresh);
    if (!m_bus.isConnected()) {
        m_problem = qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
                        ? QStringLiteral("there is no D-Bus session bus "
                                         "(DBUS_SESSION_BUS_ADDRESS is not set)")
                        : QStringLiteral("the D-Bus session bus cannot be reached: %1")
                              .arg(m_bus.lastError().message());
        m_settled = true;
        return;
    }
    m_names = new NameOwnerRelay(m_bus, this);
    connect(m_names, &NameOwnerRelay::NameOwnerChanged, this,
            [this](const QString& name, const QString& oldOwner, const QString& newOwner) {
                if (!newOwner.isEmpty())
                    serviceRegistered(name);
                else if (!oldOwner.isEmpty())
                    serviceUnregistered(name);
            });
    // the first look comes from the event loop: a player chosen and then not used never calls
    QTimer::singleShot(0, this, &MprisPlayer::choose);
}

MprisPlayer::~MprisPlayer()
{
    // a fade cut short by the end of the program still leaves the volume as it was
    endFade();
    // the player outlives Mixtalk: it gets back its stop-after as the listener had it
    if (m_stopAfterSwitchedOn && !m_service.isEmpty()) {
        const QDBusMessage on =
            callBlocking(message(AudaciousInterface, QStringLiteral("StopAfter")));
        if (firstArgument(on).toBool())
            callBlocking(message(AudaciousInterface, QStringLiteral("ToggleStopAfter")));
    }
}

std::unique_ptr<Player> MprisPlayer::create(const QString& text, QString* error)
{
    const qsizetype colon = text.indexOf(u':');
    const QString wanted = text.mid(colon + 1).trimmed();
    static const QRegularExpression busName(QStringLiteral("^[A-Za-z0-9_.-]*$"));
    if (!busName.match(wanted).hasMatch() || wanted.startsWith(u'.') || wanted.endsWith(u'.')) {
        if (error)
            *error = QStringLiteral("\"%1\": an MPRIS player's name has letters, digits, "
                                    "\"_\", \"-\" and dots, as in mpris:audacious")
                         .arg(text);
        return nullptr;
    }
    return std::make_unique<MprisPlayer>(wanted);
}

std::unique_ptr<Player> MprisPlayer::createAutomatic(QString* /*error*/)
{
    return std::make_unique<MprisPlayer>(QString());
}

QString MprisPlayer::name() const
{
    if (!m_identity.isEmpty())
        return m_identity;
    if (!m_service.isEmpty())
        return m_service.mid(ServicePrefix.size());
    return m_wanted.isEmpty() ? QStringLiteral("an MPRIS player")
                              : QStringLiteral("the MPRIS player \"%1\"").arg(m_wanted);
}

QString MprisPlayer::unreachableReason() const
{
    return m_answering ? QString() : m_problem;
}

QString MprisPlayer::visualisationUnavailable() const
{
    return QStringLiteral("%1 offers no way for Mixtalk to show its visualisation.").arg(name());
}

// --- which player

bool MprisPlayer::wants(const QString& service) const
{
    if (!service.startsWith(ServicePrefix))
        return false;
    if (m_wanted.isEmpty())
        return true;
    const QString name = service.mid(ServicePrefix.size());
    return name.compare(m_wanted, Qt::CaseInsensitive) == 0 ||
           name.startsWith(m_wanted + u'.', Qt::CaseInsensitive);
}

// the bus answers these itself, at once, whatever the players do
QDBusMessage MprisPlayer::busCall(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    call.setArguments(arguments);
    return callBlocking(call);
}

bool MprisPlayer::hasOwner(const QString& name)
{
    return firstArgument(busCall(QStringLiteral("NameHasOwner"), {name})).toBool();
}

void MprisPlayer::choose()
{
    const QStringList names = firstArgument(busCall(QStringLiteral("ListNames"))).toStringList();
    QStringList players;
    for (const QString& name : names) {
        if (wants(name))
            players.append(name);
    }
    players.sort(Qt::CaseInsensitive);
    if (players.isEmpty()) {
        m_problem =
            m_wanted.isEmpty()
                ? QStringLiteral("no MPRIS player on the session bus")
                : QStringLiteral("no MPRIS player named \"%1\" on the session bus").arg(m_wanted);
        m_settled = true;
        notifyChanged();
        return;
    }
    use(players.constFirst());
}

void MprisPlayer::use(const QString& service)
{
    m_service = service;
    // Audacious built without its own interface is followed as any other player
    m_audacious =
        service == ServicePrefix + QStringLiteral("audacious") && hasOwner(AudaciousService);
    setTraits(m_audacious ? AudaciousTraits : StandardTraits);
    m_identity.clear();
    m_desktopEntry.clear();
    m_canQuit = false;
    m_properties.clear();
    m_entries.clear();
    m_track = {};
    m_trackIdentity.clear();
    m_tracksSeen = 0;
    m_progress.forget();
    m_skippedHere = false;
    m_stopAfterSwitchedOn = false;
    m_problem = QStringLiteral("%1 does not answer").arg(service.mid(ServicePrefix.size()));
    delete m_relay;
    m_relay = new PropertiesChangedRelay(service, ObjectPath, m_bus, this);
    connect(m_relay, &PropertiesChangedRelay::PropertiesChanged, this, &MprisPlayer::refresh);
    callAsync(message(PropertiesInterface, QStringLiteral("GetAll"), {RootInterface}),
              [this, service](const QDBusMessage& reply) {
                  if (service != m_service)
                      return;
                  const QVariantMap root = MprisMetadata::map(firstArgument(reply));
                  m_identity = root.value(QStringLiteral("Identity")).toString();
                  m_desktopEntry = root.value(QStringLiteral("DesktopEntry")).toString();
                  m_canQuit = root.value(QStringLiteral("CanQuit")).toBool();
                  notifyChanged();
              });
    refresh();
}

void MprisPlayer::drop(const QString& reason)
{
    const bool wasAnswering = m_answering;
    m_answering = false;
    m_service.clear();
    delete m_relay;
    m_relay = nullptr;
    m_probeTimer.stop();
    m_problem = reason;
    ++m_generation;
    m_commandsInFlight = 0;
    m_refreshing = false;
    if (wasAnswering)
        lost();
    else
        notifyChanged();
}

void MprisPlayer::serviceRegistered(const QString& service)
{
    if (m_service.isEmpty() && wants(service))
        choose();
}

void MprisPlayer::serviceUnregistered(const QString& service)
{
    // Audacious's own interface leaves with it
    if (service != m_service && !(m_audacious && service == AudaciousService))
        return;
    drop(QStringLiteral("%1 has left the session bus").arg(name()));
    // another player may be there to follow
    choose();
}

// --- calls

QDBusMessage MprisPlayer::message(const QString& interface, const QString& method,
                                  const QVariantList& arguments) const
{
    const bool audacious = interface == AudaciousInterface;
    QDBusMessage call =
        QDBusMessage::createMethodCall(audacious ? AudaciousService : m_service,
                                       audacious ? AudaciousPath : ObjectPath, interface, method);
    call.setArguments(arguments);
    return call;
}

void MprisPlayer::callAsync(const QDBusMessage& message, const Reply& reply)
{
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [reply](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (reply)
                    reply(finished->reply());
            });
}

QDBusMessage MprisPlayer::callBlocking(const QDBusMessage& message)
{
    return m_bus.call(message, QDBus::Block, BlockingTimeoutMs);
}

void MprisPlayer::command(const QString& interface, const QString& method,
                          const QVariantList& arguments, const Reply& reply)
{
    ++m_commandsInFlight;
    ++m_generation;
    const QString service = m_service;
    callAsync(message(interface, method, arguments),
              [this, reply, service](const QDBusMessage& answer) {
                  if (service != m_service)
                      return;
                  if (reply)
                      reply(answer);
                  m_commandsInFlight = qMax(0, m_commandsInFlight - 1);
                  if (timedOut(answer))
                      noAnswer();
                  else if (m_commandsInFlight == 0)
                      refresh();
              });
}

void MprisPlayer::noAnswer()
{
    if (m_service.isEmpty())
        return;
    const bool wasAnswering = m_answering;
    m_answering = false;
    m_problem = QStringLiteral("%1 does not answer").arg(name());
    m_settled = true;
    m_probeTimer.start();
    if (wasAnswering)
        lost();
    else
        notifyChanged();
}

// --- the player's state

void MprisPlayer::refresh()
{
    if (m_service.isEmpty())
        return;
    if (m_commandsInFlight > 0 || m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    m_refreshAgain = false;
    const quint64 generation = m_generation;
    auto gathered = std::make_shared<Gathered>();
    const auto done = [this, gathered, generation] {
        if (--gathered->waiting == 0)
            finishRefresh(*gathered, generation);
    };
    const auto check = [gathered](const QDBusMessage& reply) {
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        gathered->failed = true;
        gathered->hangs = gathered->hangs || timedOut(reply);
        return false;
    };

    ++gathered->waiting;
    callAsync(message(PropertiesInterface, QStringLiteral("GetAll"), {PlayerInterface}),
              [gathered, check, done](const QDBusMessage& reply) {
                  if (check(reply))
                      gathered->properties = MprisMetadata::map(firstArgument(reply));
                  done();
              });
    if (m_audacious) {
        gathered->waiting += 3;
        callAsync(message(AudaciousInterface, QStringLiteral("Length")),
                  [gathered, check, done](const QDBusMessage& reply) {
                      if (check(reply))
                          gathered->length = firstArgument(reply).toInt();
                      done();
                  });
        callAsync(message(AudaciousInterface, QStringLiteral("Repeat")),
                  [gathered, check, done](const QDBusMessage& reply) {
                      if (check(reply))
                          gathered->repeat = firstArgument(reply).toBool();
                      done();
                  });
        callAsync(
            message(AudaciousInterface, QStringLiteral("Position")),
            [this, gathered, check, done](const QDBusMessage& reply) {
                if (check(reply)) {
                    gathered->position = positionOf(firstArgument(reply));
                    // the entry under the cursor, and the ones the DJ moves to next
                    for (const int position : {gathered->position, gathered->position + 1, 0}) {
                        if (position >= 0 && !gathered->entries.contains(position))
                            gatherEntry(gathered, position, done);
                    }
                }
                done();
            });
    }
}

void MprisPlayer::gatherEntry(const std::shared_ptr<Gathered>& gathered, int position,
                              const std::function<void()>& done)
{
    gathered->entries.insert(position, QueueEntry{position, {}, {}});
    const struct
    {
        const char* method;
        const char* field;
    } reads[] = {{"SongTuple", "artist"}, {"SongTuple", "title"}, {"SongFilename", nullptr}};
    for (const auto& read : reads) {
        QVariantList arguments{QVariant::fromValue(uint(position))};
        if (read.field)
            arguments.append(QString::fromLatin1(read.field));
        ++gathered->waiting;
        callAsync(message(AudaciousInterface, QString::fromLatin1(read.method), arguments),
                  [gathered, position, read, done](const QDBusMessage& reply) {
                      // an entry beyond the playlist is answered with an error: not there
                      QueueEntry& entry = gathered->entries[position];
                      const QString text = firstArgument(reply).toString();
                      if (!read.field)
                          entry.song.uri = text;
                      else if (qstrcmp(read.field, "artist") == 0)
                          entry.song.artist = text;
                      else
                          entry.song.title = text;
                      entry.key = QString::number(position) + u'|' + entry.song.uri;
                      done();
                  });
    }
}

void MprisPlayer::finishRefresh(const Gathered& gathered, quint64 generation)
{
    m_refreshing = false;
    if (m_service.isEmpty())
        return;
    if (gathered.failed) {
        m_settled = true;
        if (gathered.hangs || !m_answering)
            noAnswer();
        return;
    }
    const bool wasAnswering = m_answering;
    m_answering = true;
    m_settled = true;
    m_probeTimer.stop();
    m_properties = gathered.properties;
    if (generation == m_generation && m_commandsInFlight == 0) {
        m_entries = gathered.entries;
        report(snapshotOf(gathered));
    } else {
        m_refreshAgain = true;
    }
    if (!wasAnswering)
        notifyChanged();
    if (m_refreshAgain)
        refresh();
}

PlayerSnapshot MprisPlayer::snapshotOf(const Gathered& gathered)
{
    PlayerSnapshot seen;
    seen.status = statusOf(gathered.properties.value(QStringLiteral("PlaybackStatus")).toString());
    const QVariantMap metadata =
        MprisMetadata::map(gathered.properties.value(QStringLiteral("Metadata")));
    if (m_audacious) {
        seen.entry = gathered.entries.value(gathered.position);
        seen.entry.position = gathered.position;
        if (gathered.position < 0)
            seen.entry = {};
        seen.queueLength = gathered.length;
        seen.repeat = gathered.repeat;
        return seen;
    }
    const auto now = TrackProgress::Clock::now();
    const QString identity = MprisMetadata::identity(metadata);
    if (identity != m_trackIdentity)
        m_skippedHere =
            !m_trackIdentity.isEmpty() && !identity.isEmpty() && m_progress.leftEarly(now);
    seen.entry = trackEntry(metadata);
    seen.skippedHere = m_skippedHere;
    seen.repeat = gathered.properties.value(QStringLiteral("LoopStatus")).toString() == u"Playlist";
    const QVariant position = gathered.properties.value(QStringLiteral("Position"));
    m_progress.read(MprisMetadata::lengthMs(metadata),
                    position.isValid() ? position.toLongLong() / 1000 : -1,
                    seen.status == PlayerStatus::Playing, now);
    return seen;
}

QueueEntry MprisPlayer::trackEntry(const QVariantMap& metadata)
{
    const QString identity = MprisMetadata::identity(metadata);
    if (identity.isEmpty()) {
        m_trackIdentity.clear();
        m_track = {};
        return m_track;
    }
    if (identity != m_trackIdentity) {
        if (!m_trackIdentity.isEmpty() || m_track.exists())
            ++m_tracksSeen;
        m_trackIdentity = identity;
    }
    m_track = {m_tracksSeen, identity, MprisMetadata::song(metadata)};
    return m_track;
}

std::optional<QueueEntry> MprisPlayer::entryAt(int position)
{
    if (m_audacious) {
        if (const auto found = m_entries.constFind(position); found != m_entries.cend())
            return *found;
        const auto text = [this, position](const char* method, const char* field) {
            QVariantList arguments{QVariant::fromValue(uint(position))};
            if (field)
                arguments.append(QString::fromLatin1(field));
            return firstArgument(callBlocking(message(AudaciousInterface,
                                                      QString::fromLatin1(method), arguments)))
                .toString();
        };
        QueueEntry entry{position,
                         {},
                         {text("SongTuple", "artist"), text("SongTuple", "title"),
                          text("SongFilename", nullptr)}};
        entry.key = QString::number(position) + u'|' + entry.song.uri;
        m_entries.insert(position, entry);
        return entry;
    }
    if (position == m_track.position && m_track.exists())
        return m_track;
    const bool canGoNext = m_properties.value(QStringLiteral("CanGoNext"), true).toBool();
    if (m_track.exists() && position == m_track.position + 1 && canGoNext)
        return QueueEntry{position, {}, {}};
    return std::nullopt;
}

std::optional<int> MprisPlayer::volume() const
{
    const QVariant volume = m_properties.value(QStringLiteral("Volume"));
    if (!m_answering || !volume.isValid())
        return std::nullopt;
    return int(qRound(volume.toDouble() * 100));
}

void MprisPlayer::setVolume(int percent)
{
    if (m_service.isEmpty())
        return;
    callAsync(message(PropertiesInterface, QStringLiteral("Set"),
                      {PlayerInterface, QStringLiteral("Volume"),
                       QVariant::fromValue(QDBusVariant(qBound(0, percent, 100) / 100.0))}),
              {});
}

// --- commands

void MprisPlayer::carryOut(const PlayerAction& action)
{
    if (m_service.isEmpty())
        return;
    switch (action.kind) {
    case PlayerAction::PlayEntry:
        if (m_audacious) {
            command(AudaciousInterface, QStringLiteral("Jump"),
                    {QVariant::fromValue(uint(action.entry.position))});
        } else if (action.entry.sameAs(m_track)) {
            holdAtStart();
        }
        command(PlayerInterface, QStringLiteral("Play"));
        break;
    case PlayerAction::PauseOrResume:
        command(PlayerInterface, QStringLiteral("PlayPause"));
        break;
    case PlayerAction::Skip:
        command(PlayerInterface, QStringLiteral("Next"));
        break;
    case PlayerAction::Stop:
        command(PlayerInterface, QStringLiteral("Stop"));
        break;
    case PlayerAction::Hold:
        command(PlayerInterface, QStringLiteral("Pause"));
        holdAtStart();
        break;
    case PlayerAction::MoveTo:
        if (m_audacious) {
            command(AudaciousInterface, QStringLiteral("Jump"),
                    {QVariant::fromValue(uint(action.entry.position))});
        } else if (action.entry.position == m_track.position + 1) {
            // The DJ reads the new song at once: the move and the new track are waited for,
            // briefly. The player stays paused, or is paused at the new track's start.
            callBlocking(message(PlayerInterface, QStringLiteral("Next")));
            const QDBusMessage state = callBlocking(
                message(PropertiesInterface, QStringLiteral("GetAll"), {PlayerInterface}));
            if (state.type() == QDBusMessage::ReplyMessage) {
                Gathered gathered;
                gathered.properties = MprisMetadata::map(firstArgument(state));
                m_properties = gathered.properties;
                report(snapshotOf(gathered));
            }
        }
        break;
    case PlayerAction::ArmStopAfter:
        setStopAfter(true);
        break;
    case PlayerAction::DisarmStopAfter:
        setStopAfter(false);
        break;
    }
}

// back to the start of the current track, for players whose stop would forget the queue
void MprisPlayer::holdAtStart()
{
    const QString id =
        MprisMetadata::trackId(MprisMetadata::map(m_properties.value(QStringLiteral("Metadata"))));
    if (id.isEmpty())
        return;
    command(PlayerInterface, QStringLiteral("SetPosition"),
            {QVariant::fromValue(QDBusObjectPath(id)), QVariant::fromValue(qint64(0))});
}

// Audacious's stop-after is a toggle: it is read first
void MprisPlayer::setStopAfter(bool on)
{
    if (!m_audacious)
        return;
    m_stopAfterSwitchedOn = on;
    command(
        AudaciousInterface, QStringLiteral("StopAfter"), {}, [this, on](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ReplyMessage && firstArgument(reply).toBool() != on)
                command(AudaciousInterface, QStringLiteral("ToggleStopAfter"));
        });
}

// --- the program

void MprisPlayer::close()
{
    if (m_service.isEmpty())
        return;
    endFade();
    if (m_audacious)
        callAsync(message(AudaciousInterface, QStringLiteral("Quit")), {});
    else
        callAsync(message(RootInterface, QStringLiteral("Quit")), {});
    m_startedHere = false;
}

QStringList MprisPlayer::startCommand(QString* whyNot) const
{
    QString program = m_desktopEntry;
    if (program.isEmpty())
        program = m_wanted.section(u'.', 0, 0);
    if (program.isEmpty())
        return {}; // the registered player program
    const QString path = QStandardPaths::findExecutable(program.toLower());
    if (path.isEmpty() && whyNot)
        *whyNot = QStringLiteral("No program named \"%1\" is installed.").arg(program.toLower());
    return path.isEmpty() ? QStringList() : QStringList{path};
}

QString MprisPlayer::closeQuestion() const
{
    if (m_startedHere)
        return {};
    return QStringLiteral("Mixtalk did not start %1. Close it anyway?").arg(name());
}
