// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// An MPRIS player of the test's own on a bus, as org.mpris.MediaPlayer2.NAME: it shows the
// state the test sets, announces each change when the test says, and records the commands it
// gets without acting on them. For the orders of reports no real player here sends.
class ScriptedMprisPlayer : public QObject
{
    Q_OBJECT
public:
    ScriptedMprisPlayer(QDBusConnection bus, const QString& name);
    ~ScriptedMprisPlayer() override;

    // the track shown and announced; title empty: none
    void showTrack(const QString& artist, const QString& title);
    // "Playing", "Paused" or "Stopped", announced
    void showStatus(const QString& status);

    // the Player interface's methods called so far, in order
    const QStringList& commands() const { return m_commands; }

    // the Player interface's state, for its adaptor
    QString status() const { return m_status; }
    QVariantMap metadata() const { return m_metadata; }
    void record(const QString& method) { m_commands.append(method); }

private:
    void announce(const QVariantMap& changed);

    QDBusConnection m_bus;
    QString m_service;
    QString m_status = QStringLiteral("Stopped");
    QVariantMap m_metadata;
    QStringList m_commands;
};
