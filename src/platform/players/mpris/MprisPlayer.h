// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/players/ModelledPlayer.h"
#include "platform/players/mpris/TrackProgress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QVariantMap>

#include <functional>
#include <memory>

class NameOwnerRelay;
class PropertiesChangedRelay;

// A desktop player on the session bus, through the MPRIS standard (org.mpris.MediaPlayer2).
// It follows players as they appear on the bus and leave it. No call waits for the player
// except a short one (BlockingTimeoutMs) where the DJ needs an answer at once; everything else
// is asynchronous, and the state is read again after every change the player announces.
//
// Audacious is followed in full through its own interface as well (org.atheme.audacious): the
// entry under its cursor while stopped, the queue's length, its repeat and its stop-after.
// Other players get what the standard offers: no queue positions (the caption counts the tracks
// seen instead), and instead of a stop-after of their own the model holds them, paused, at the
// start of the next track as soon as it begins.
class MprisPlayer : public ModelledPlayer
{
    Q_OBJECT
public:
    static inline const QString ServicePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
    // an asynchronous call that has had no answer by then means the player hangs
    static constexpr int CallTimeoutMs = 3000;
    // the longest the DJ ever waits on the player
    static constexpr int BlockingTimeoutMs = 250;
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
    QString service() const { return m_service; }

protected:
    void carryOut(const PlayerAction& action) override;
    std::optional<QueueEntry> entryAt(int position) override;
    std::optional<int> volume() const override;
    void setVolume(int percent) override;

private:
    using Reply = std::function<void(const QDBusMessage&)>;
    struct Gathered;

    QDBusMessage busCall(const QString& method, const QVariantList& arguments = {});
    bool hasOwner(const QString& name);
    bool wants(const QString& service) const;
    void choose();
    void use(const QString& service);
    void drop(const QString& reason);
    void serviceRegistered(const QString& service);
    void serviceUnregistered(const QString& service);

    QDBusMessage message(const QString& interface, const QString& method,
                         const QVariantList& arguments = {}) const;
    void callAsync(const QDBusMessage& message, const Reply& reply);
    // a command to the player; the state is read again once every command has its answer
    void command(const QString& interface, const QString& method,
                 const QVariantList& arguments = {}, const Reply& reply = {});
    QDBusMessage callBlocking(const QDBusMessage& message);
    void noAnswer();

    void refresh();
    void finishRefresh(const Gathered& gathered, quint64 generation);
    void gatherEntry(const std::shared_ptr<Gathered>& gathered, int position,
                     const std::function<void()>& done);
    PlayerSnapshot snapshotOf(const Gathered& gathered);
    // the entry of a track the generic way: positions count the tracks seen
    QueueEntry trackEntry(const QVariantMap& metadata);
    void holdAtStart();
    void setStopAfter(bool on);

    QDBusConnection m_bus;
    QString m_wanted;
    NameOwnerRelay* m_names = nullptr;
    PropertiesChangedRelay* m_relay = nullptr;
    QString m_service;
    bool m_audacious = false;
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

    // the player's properties as last read
    QVariantMap m_properties;
    // Audacious: the entries read with the last state, by position
    QHash<int, QueueEntry> m_entries;
    // other players: the current track and how many tracks were seen before it
    QueueEntry m_track;
    QString m_trackIdentity;
    int m_tracksSeen = 0;
    TrackProgress m_progress;
    // the current track came by a skip, not by the end of the one before
    bool m_skippedHere = false;
    // Audacious's stop-after is on because the DJ asked for it
    bool m_stopAfterSwitchedOn = false;

    // commands sent and not yet answered; a change of it makes a state read under way stale
    int m_commandsInFlight = 0;
    quint64 m_generation = 0;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
};
