// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedMprisPlayer.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace {

const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

class RootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
public:
    explicit RootAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}
    // The Identity that the root interface reports on the bus.
    QString identity() const { return QStringLiteral("Scripted"); }
};

class PlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
public:
    // The adaptor is a child of the player, so it is deleted with it.
    explicit PlayerAdaptor(ScriptedMprisPlayer* player)
        : QDBusAbstractAdaptor(player), m_player(player)
    {}
    QString playbackStatus() const { return m_player->status(); }
    QVariantMap metadata() const { return m_player->metadata(); }

public Q_SLOTS:
    // Each method only records its name; no state changes and nothing is announced.
    void Play() { m_player->record(QStringLiteral("Play")); }
    void Pause() { m_player->record(QStringLiteral("Pause")); }
    void PlayPause() { m_player->record(QStringLiteral("PlayPause")); }
    void Stop() { m_player->record(QStringLiteral("Stop")); }
    void Next() { m_player->record(QStringLiteral("Next")); }
    // The track path and position are ignored; only the call itself is recorded.
    void SetPosition(const QDBusObjectPath&, qlonglong)
    {
        m_player->record(QStringLiteral("SetPosition"));
    }

private:
    ScriptedMprisPlayer* m_player;
};

} // namespace

ScriptedMprisPlayer::ScriptedMprisPlayer(QDBusConnection bus, const QString& name)
    : m_bus(std::move(bus)), m_service(QStringLiteral("org.mpris.MediaPlayer2.") + name)
{
    // Both adaptors are made before registerObject, so their interfaces are exported with the
    // object.
    new RootAdaptor(this);
    new PlayerAdaptor(this);
    m_bus.registerObject(ObjectPath, this);
    // The service name is taken after the object exists, so a client that finds the name can
    // already reach the path.
    m_bus.registerService(m_service);
}

ScriptedMprisPlayer::~ScriptedMprisPlayer()
{
    m_bus.unregisterService(m_service);
    m_bus.unregisterObject(ObjectPath);
}

void ScriptedMprisPlayer::showTrack(const QString& artist, const QString& title)
{
    m_metadata.clear();
    // With an empty title the map stays empty and an empty Metadata is still announced.
    if (!title.isEmpty()) {
        m_metadata = {{QStringLiteral("mpris:trackid"),
                       QVariant::fromValue(QDBusObjectPath(QStringLiteral("/track/") +
                                                           QString::number(qHash(title))))},
                      {QStringLiteral("xesam:artist"), QStringList{artist}},
                      {QStringLiteral("xesam:title"), title}};
    }
    announce({{QStringLiteral("Metadata"), m_metadata}});
}

void ScriptedMprisPlayer::showStatus(const QString& status)
{
    m_status = status;
    announce({{QStringLiteral("PlaybackStatus"), status}});
}

void ScriptedMprisPlayer::announce(const QVariantMap& changed)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The arguments follow the PropertiesChanged form: the interface, the changed properties, and
    // an empty list of invalidated ones.
    signal.setArguments({PlayerInterface, changed, QStringList()});
    m_bus.send(signal);
}

#include "ScriptedMprisPlayer.moc"
