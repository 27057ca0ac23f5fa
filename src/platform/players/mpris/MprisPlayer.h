// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/ModelledPlayer.h"
#include "platform/players/mpris/MprisBridge.h"
#include "platform/players/mpris/MprisConnection.h"

#include <QVariantMap>

#include <memory>

class NameOwnerRelay;
class PropertiesChangedRelay;

// A desktop player on the session bus, through the MPRIS standard (org.mpris.MediaPlayer2).
// It follows players as they appear on the bus and leave it, through one connection, with the
// bridge for the kind of player followed (Audacious's own, or the standard one). No call waits
// for the player, and the state is read again after every change the player announces.
class MprisPlayer : public ModelledPlayer
{
    Q_OBJECT
public:
    static inline const QString ServicePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
    // the longest a call to the bus itself waits
    static constexpr int BusTimeoutMs = 250;
    // how often a player that stopped answering is asked again
    static constexpr int ProbeIntervalMs = 2000;

    // wanted: the name after "org.mpris.MediaPlayer2." (an instance suffix such as
    // ".instance123" is allowed); empty: the first player on the bus
    explicit MprisPlayer(QString wanted, QDBusConnection bus = QDBusConnection::sessionBus(),
                         QObject* parent = nullptr);
    ~MprisPlayer() override;

    // "mpris:NAME" or "mpris:"
    static std::unique_ptr<Player> create(const QString& text, QString* error);
    // the first player on the bus
    static std::unique_ptr<Player> createAutomatic(QString* error);

    QString name() const override;
    bool isReachable() const override { return m_answering; }
    QString unreachableReason() const override;
    bool isSettled() const override { return m_settled; }
    QString visualisationUnavailable() const override;
    void close() override;

    QStringList startCommand(QString* whyNot) const override;
    QString closeQuestion() const override;
    void startedHere() override { m_startedHere = true; }

    // the bus name of the player followed now; empty while there is none
    QString service() const { return m_link.service(); }

protected:
    void carryOut(const PlayerAction& action) override;
    std::optional<QueueEntry> entryAt(int position) override;
    std::optional<int> volume() const override;
    void setVolume(int percent) override;

private:
    QDBusMessage busCall(const QString& method, const QVariantList& arguments = {});
    bool hasOwner(const QString& name);
    bool wants(const QString& service) const;
    void choose();
    void use(const QString& service);
    void drop(const QString& reason);
    void serviceRegistered(const QString& service);
    void serviceUnregistered(const QString& service);
    void noAnswer();

    void refresh();
    void finishRefresh(const MprisReading& reading, const QVariantMap& properties,
                       const MprisBridge::Snapshot& snapshot, quint64 generation);

    MprisConnection m_link;
    std::unique_ptr<MprisBridge> m_bridge;
    QString m_wanted;
    NameOwnerRelay* m_names = nullptr;
    PropertiesChangedRelay* m_relay = nullptr;
    // the player answered its last call
    bool m_answering = false;
    // the first try to reach a player is over, either way
    bool m_settled = false;
    bool m_startedHere = false;
    QString m_problem;
    QString m_identity;
    QString m_desktopEntry;
    bool m_canQuit = false;
    QTimer m_probeTimer;

    // the player's standard properties as last read
    QVariantMap m_properties;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
};
