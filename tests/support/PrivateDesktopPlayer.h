// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TempFolder.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

// A desktop player of the test's own (Audacious or mpv) on a session bus of its own, run by
// scripts/private-desktop-player in a scratch folder: four tagged songs of two seconds queued,
// stopped before the first (mpv: paused at its start). Stopped with its bus when the fixture
// ends.
class PrivateDesktopPlayer
{
public:
    static constexpr int SongCount = 4;

    // songSeconds: how long each song plays
    explicit PrivateDesktopPlayer(QString player, int songSeconds = 2);
    ~PrivateDesktopPlayer();
    PrivateDesktopPlayer(const PrivateDesktopPlayer&) = delete;
    PrivateDesktopPlayer& operator=(const PrivateDesktopPlayer&) = delete;

    // why this player cannot run here (for a skip); empty when it can
    static QString unavailable(const QString& player);

    // false with the reason in error(); onBus: another player's bus instead of one of its own
    bool start(const QString& onBus = {});
    // the player's process stops or goes on, as a player that hangs would
    void freeze(bool frozen);
    void stop();

    // DBUS_SESSION_BUS_ADDRESS of its bus
    QString busAddress() const { return m_address; }
    QString error() const { return m_error; }

    // read over the bus, as any MPRIS client would: "Playing", "Paused", "Stopped"; empty when
    // the player does not answer
    QString playbackStatus();
    // the file of the track the player stands on, without its folder ("01.ogg"); players may
    // show a file's name as its title for a moment, a file name is always the same
    QString file();
    // an MPRIS command of the player interface, such as "Play"
    void command(const QString& method);
    // Audacious's own stop after the current song is on; false for other players
    bool stopsAfterSong();
    // Audacious: its cursor on the entry (from 0), stopped, as Audacious stands after a start
    void standOn(int entry);

private:
    QVariant property(const QString& name);
    // a call of Audacious's own interface
    QDBusMessage audacious(const QString& method, const QVariantList& arguments = {});

    QString m_player;
    int m_songSeconds;
    TempFolder m_folder;
    QString m_address;
    QString m_error;
    bool m_started = false;
    QDBusConnection m_bus{QString()};
};
