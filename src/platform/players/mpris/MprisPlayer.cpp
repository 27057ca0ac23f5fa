// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/mpris/MprisPlayer.h"

#include "platform/players/mpris/AudaciousBridge.h"
#include "platform/players/mpris/DBusRelays.h"
#include "platform/players/mpris/MprisMetadata.h"
#include "platform/players/mpris/MprisReplies.h"
#include "platform/players/mpris/StandardMprisBridge.h"

#include <QDBusVariant>
#include <QRegularExpression>
#include <QStandardPaths>

using MprisReplies::firstArgument;

// Signals are connected before the bus check, so the timer and link are wired even without a bus.
// On an unconnected bus the constructor records the reason, counts as settled and returns early.
// That leaves m_names null, so no player is ever chosen or followed.
MprisPlayer::MprisPlayer(QString wanted, QDBusConnection bus, QObject* parent)
    : ModelledPlayer(PlayerTraits{}, parent), m_link(std::move(bus)), m_wanted(std::move(wanted))
{
    // The probe timer runs only from a noAnswer until the next answered reading or a drop. Each
    // tick is a plain refresh, so a silent player is asked again every ProbeIntervalMs (2000 ms).
    m_probeTimer.setInterval(ProbeIntervalMs);
    connect(&m_probeTimer, &QTimer::timeout, this, &MprisPlayer::refresh);
    // refresh defers while commands await answers, so the answers to commands must start the
    // deferred reading.
    connect(&m_link, &MprisConnection::commandsAnswered, this, &MprisPlayer::refresh);
    connect(&m_link, &MprisConnection::noAnswer, this, &MprisPlayer::noAnswer);
    if (!m_link.bus().isConnected()) {
        // The two messages tell an unset session bus address apart from a bus that is named but
        // cannot be reached, the latter with Qt's own error text.
        m_problem = qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
                        ? QStringLiteral("there is no D-Bus session bus "
                                         "(DBUS_SESSION_BUS_ADDRESS is not set)")
                        : QStringLiteral("the D-Bus session bus cannot be reached: %1")
                              .arg(m_link.bus().lastError().message());
        m_settled = true;
        return;
    }
    m_names = new NameOwnerRelay(m_link.bus(), this);
    connect(m_names, &NameOwnerRelay::NameOwnerChanged, this,
            [this](const QString& name, const QString& oldOwner, const QString& newOwner) {
                // A name that gains an owner, or passes from one owner to another, counts as
                // registered. Only a name left with no owner counts as gone.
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
    // whatever the bridge switched on in the player is switched off as it goes
    m_bridge.reset();
}

std::unique_ptr<Player> MprisPlayer::create(const QString& text, QString* error)
{
    // Everything after the first colon, trimmed, is the name: "mpris:vlc" gives "vlc" and "mpris:"
    // gives an empty name, meaning the first player. With no colon indexOf gives -1, and the whole
    // text is taken.
    const qsizetype colon = text.indexOf(u':');
    const QString wanted = text.mid(colon + 1).trimmed();
    static const QRegularExpression busName(QStringLiteral("^[A-Za-z0-9_.-]*$"));
    // The pattern allows an empty name, and dots may stand only inside it, so "vlc.instance2"
    // passes while ".vlc" and "vlc." are refused.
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
    // Prefers the Identity the player gave, then the followed bus name less the prefix, then a
    // description of the name wanted while nothing is followed.
    if (!m_identity.isEmpty())
        return m_identity;
    if (!m_link.service().isEmpty())
        return m_link.service().mid(ServicePrefix.size());
    return m_wanted.isEmpty() ? QStringLiteral("an MPRIS player")
                              : QStringLiteral("the MPRIS player \"%1\"").arg(m_wanted);
}

QString MprisPlayer::unreachableReason() const
{
    // A stale m_problem is hidden as long as the player answers.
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
    // Matching ignores case and allows an instance suffix: wanted "vlc" takes
    // "org.mpris.MediaPlayer2.VLC" and "org.mpris.MediaPlayer2.vlc.instance42" but not
    // "org.mpris.MediaPlayer2.vlcx".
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
    // Blocks for at most BusTimeoutMs. A failed or late call comes back as an error message, which
    // firstArgument turns into an invalid QVariant, so callers read false or an empty list.
    return m_link.bus().call(call, QDBus::Block, BusTimeoutMs);
}

bool MprisPlayer::hasOwner(const QString& name)
{
    return firstArgument(busCall(QStringLiteral("NameHasOwner"), {name})).toBool();
}

void MprisPlayer::choose()
{
    // A failed ListNames gives an empty list, and so the same "no player" outcome as a bus without
    // players.
    const QStringList names = firstArgument(busCall(QStringLiteral("ListNames"))).toStringList();
    QStringList players;
    for (const QString& name : names) {
        if (wants(name))
            players.append(name);
    }
    // Sorting makes the choice among several players the same whatever order the bus lists them
    // in.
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
    // The old bridge goes before the link follows the new service, so anything it undoes on the
    // way out is sent while the link still follows the old one.
    m_bridge.reset();
    m_link.follow(service);
    // Audacious built without its own interface is followed as any other player
    if (service == ServicePrefix + QStringLiteral("audacious") &&
        hasOwner(AudaciousBridge::Service))
        m_bridge = std::make_unique<AudaciousBridge>(m_link);
    else
        m_bridge = std::make_unique<StandardMprisBridge>(m_link);
    setTraits(m_bridge->traits());
    // Everything learnt from the previous player is cleared. m_refreshing is cleared too, so the
    // refresh at the end starts at once instead of waiting behind a reading of the old service.
    m_identity.clear();
    m_desktopEntry.clear();
    m_canQuit = false;
    m_properties.clear();
    m_refreshing = false;
    // Preset so that, until the first reading answers, the reason names the new service.
    m_problem = QStringLiteral("%1 does not answer").arg(service.mid(ServicePrefix.size()));
    delete m_relay;
    // The relay is tied to one service, so the old one is deleted (a no-op the first time, when it
    // is null) and a new one made.
    m_relay = new PropertiesChangedRelay(service, MprisConnection::ObjectPath, m_link.bus(), this);
    connect(m_relay, &PropertiesChangedRelay::PropertiesChanged, this, &MprisPlayer::refresh);
    // This reading of the root interface runs alongside the first refresh. A key the player leaves
    // out reads as an empty text or false.
    m_link.call(m_link.message(MprisConnection::PropertiesInterface, QStringLiteral("GetAll"),
                               {MprisConnection::RootInterface}),
                [this](const QDBusMessage& reply) {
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
    // wasAnswering is taken before clearing, so lost() is signalled only when a player that
    // answered goes; otherwise a plain change is notified.
    const bool wasAnswering = m_answering;
    m_answering = false;
    m_bridge.reset();
    // Following no service empties m_link.service(). That lets serviceRegistered choose again and
    // makes noAnswer ignore late failures.
    m_link.follow(QString());
    delete m_relay;
    m_relay = nullptr;
    m_probeTimer.stop();
    m_problem = reason;
    m_refreshing = false;
    if (wasAnswering)
        lost();
    else
        notifyChanged();
}

void MprisPlayer::serviceRegistered(const QString& service)
{
    // A new player is taken up only while nothing is followed, so a second player arriving never
    // replaces the current one.
    if (m_link.service().isEmpty() && wants(service))
        choose();
}

void MprisPlayer::serviceUnregistered(const QString& service)
{
    // Only the followed service, or a name the bridge says it goes with, ends the following; any
    // other departure is ignored.
    if (service != m_link.service() && !(m_bridge && m_bridge->goesWith(service)))
        return;
    // The reason is built before drop runs, while name() can still use the departed player's
    // identity or service name.
    drop(QStringLiteral("%1 has left the session bus").arg(name()));
    // another player may be there to follow
    choose();
}

void MprisPlayer::noAnswer()
{
    // After a drop nothing is followed, so a late failure changes nothing.
    if (m_link.service().isEmpty())
        return;
    const bool wasAnswering = m_answering;
    m_answering = false;
    m_problem = QStringLiteral("%1 does not answer").arg(name());
    m_settled = true;
    // From here the probe timer re-reads the player every ProbeIntervalMs until a reading
    // succeeds.
    m_probeTimer.start();
    if (wasAnswering)
        lost();
    else
        notifyChanged();
}

// --- the player's state

void MprisPlayer::refresh()
{
    if (!m_bridge)
        return;
    // Only one reading runs at a time, and none while commands await answers. A request in between
    // just sets m_refreshAgain, and finishRefresh then starts the next reading.
    if (m_link.commandsInFlight() || m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    m_refreshAgain = false;
    // The reading is shared by the callbacks that feed it and is handed to the bridge too. waiting
    // starts at one for the GetAll below.
    auto reading = std::make_shared<MprisReading>();
    auto properties = std::make_shared<QVariantMap>();
    reading->waiting = 1;
    m_link.call(m_link.message(MprisConnection::PropertiesInterface, QStringLiteral("GetAll"),
                               {MprisConnection::PlayerInterface}),
                [reading, properties](const QDBusMessage& reply) {
                    if (reading->ok(reply))
                        *properties = MprisMetadata::map(firstArgument(reply));
                    reading->done();
                });
    // The bridge gives back a function rather than a result, and it is applied to the properties
    // only once they have arrived.
    const MprisBridge::Snapshot snapshot = m_bridge->read(reading);
    // the answers come through the event loop, after this: the last one completes the reading
    reading->complete = [this, reading = reading.get(), properties, snapshot,
                         generation = m_link.generation()] {
        // The reading is captured as a plain pointer because this function is stored inside the
        // reading itself; a shared pointer here would form a cycle keeping it alive. The
        // generation taken at the start lets finishRefresh see whether the link moved on
        // meanwhile.
        finishRefresh(*reading, *properties, snapshot, generation);
    };
}

void MprisPlayer::finishRefresh(const MprisReading& reading, const QVariantMap& properties,
                                const MprisBridge::Snapshot& snapshot, quint64 generation)
{
    m_refreshing = false;
    // A failed reading marks the player unreachable only when an answer timed out or when it was
    // not answering anyway. Any other error from an answering player leaves m_answering and the
    // last state as they were.
    if (reading.failed) {
        m_settled = true;
        if (reading.hangs || !m_answering)
            noAnswer();
        return;
    }
    const bool wasAnswering = m_answering;
    m_answering = true;
    m_settled = true;
    m_probeTimer.stop();
    // The properties are kept even when the snapshot is not reported, so volume() sees the newest
    // values.
    m_properties = properties;
    // The snapshot is reported only if the link is at the same generation and no command is
    // waiting. Otherwise it may show a state from before the change, so another reading is asked
    // for.
    if (generation == m_link.generation() && !m_link.commandsInFlight())
        report(snapshot(properties));
    else
        m_refreshAgain = true;
    if (!wasAnswering)
        notifyChanged();
    // A request made during this reading, or the stale case above, starts the next reading now
    // that m_refreshing is false.
    if (m_refreshAgain)
        refresh();
}

std::optional<QueueEntry> MprisPlayer::entryAt(int position)
{
    return m_bridge ? m_bridge->entryAt(position) : std::nullopt;
}

std::optional<int> MprisPlayer::volume() const
{
    const QVariant volume = m_properties.value(QStringLiteral("Volume"));
    // Volume is read as a fraction and given as a percentage: 0.456 becomes 45.6, rounded to 46.
    // Without an answer or a Volume property there is none.
    if (!m_answering || !volume.isValid())
        return std::nullopt;
    return int(qRound(volume.toDouble() * 100));
}

void MprisPlayer::setVolume(int percent)
{
    if (!m_bridge)
        return;
    // The percentage is clamped and made a fraction again, so 150 is sent as 1.0 and 37 as 0.37.
    // Properties.Set takes its value as a variant, hence the QDBusVariant wrapper.
    m_link.call(
        m_link.message(MprisConnection::PropertiesInterface, QStringLiteral("Set"),
                       {MprisConnection::PlayerInterface, QStringLiteral("Volume"),
                        QVariant::fromValue(QDBusVariant(qBound(0, percent, 100) / 100.0))}));
}

// --- commands

void MprisPlayer::carryOut(const PlayerAction& action)
{
    if (!m_bridge)
        return;
    const auto command = [this](const QString& method) {
        m_link.command(m_link.message(MprisConnection::PlayerInterface, method));
    };
    // PlayPause, Next and Stop go straight to the player whatever the bridge; every other action
    // is left to the bridge.
    switch (action.kind) {
    case PlayerAction::PauseOrResume:
        command(QStringLiteral("PlayPause"));
        break;
    case PlayerAction::Skip:
        command(QStringLiteral("Next"));
        break;
    case PlayerAction::Stop:
        command(QStringLiteral("Stop"));
        break;
    default:
        m_bridge->carryOut(action);
        break;
    }
}

// --- the program

void MprisPlayer::close()
{
    if (!m_bridge)
        return;
    endFade();
    // m_startedHere is cleared, so a later close asks again unless startedHere() is called anew.
    m_bridge->quit();
    m_startedHere = false;
}

QStringList MprisPlayer::startCommand(QString* whyNot) const
{
    // DesktopEntry from the root interface names the program first. Without it, the first
    // dot-separated part of the wanted name is used, so "vlc.instance42" gives "vlc". The name is
    // lowercased and looked up on the executable search path.
    QString program = m_desktopEntry;
    if (program.isEmpty())
        program = m_wanted.section(u'.', 0, 0);
    if (program.isEmpty())
        return {}; // the registered player program
    const QString path = QStandardPaths::findExecutable(program.toLower());
    // whyNot is filled only when a name was found but no program by it. An empty name returns an
    // empty list and leaves whyNot alone.
    if (path.isEmpty() && whyNot)
        *whyNot = QStringLiteral("No program named \"%1\" is installed.").arg(program.toLower());
    return path.isEmpty() ? QStringList() : QStringList{path};
}

QString MprisPlayer::closeQuestion() const
{
    // A player this program started is closed without a question.
    if (m_startedHere)
        return {};
    return QStringLiteral("Mixtalk did not start %1. Close it anyway?").arg(name());
}
