// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/FirstReachablePlayer.h"

FirstReachablePlayer::FirstReachablePlayer(std::vector<std::unique_ptr<Player>> players,
                                           QObject* parent)
    : Player(parent), m_players(std::move(players))
{
    // preferred() dereferences m_players.front(), so an empty list is a precondition violation.
    Q_ASSERT(!m_players.empty());
    for (const auto& player : m_players) {
        // The unique_ptrs in m_players still own the players. Members are destroyed before the
        // QObject base, and a deleted child leaves its parent's list, so each player is deleted
        // once.
        player->setParent(this);
        // The signal is forwarded from every player, not just the active one. A player further
        // down the list that becomes reachable, or stops being reachable, also reaches listeners.
        connect(player.get(), &Player::changed, this, &Player::changed);
    }
}

// Nothing is cached; the search runs on every call. As soon as a preferred player answers again it
// takes over from one further down the list.
Player* FirstReachablePlayer::active() const
{
    for (const auto& player : m_players) {
        if (player->isReachable())
            return player.get();
    }
    return nullptr;
}

QString FirstReachablePlayer::name() const
{
    if (const Player* player = active())
        return player->name();
    // While none answers, every name is listed, as "MPD at localhost:6600 or Audacious".
    QStringList names;
    for (const auto& player : m_players)
        names.append(player->name());
    return names.join(QStringLiteral(" or "));
}

QString FirstReachablePlayer::unreachableReason() const
{
    if (active())
        return {};
    // Each player's reason, joined with "; ", in the order of preference.
    QStringList reasons;
    for (const auto& player : m_players)
        reasons.append(player->unreachableReason());
    return reasons.join(QStringLiteral("; "));
}

bool FirstReachablePlayer::isSettled() const
{
    // The player is settled when one answers, or when every one has finished its first try. While
    // a player is still trying and none answers, the whole is not settled.
    return active() != nullptr ||
           std::all_of(m_players.begin(), m_players.end(),
                       [](const auto& player) { return player->isSettled(); });
}

PlayerStatus FirstReachablePlayer::status() const
{
    const Player* player = active();
    // With no player answering, the status reads as Stopped, the entry as empty and changedAt as
    // the current time.
    return player ? player->status() : PlayerStatus::Stopped;
}

QueueEntry FirstReachablePlayer::entry() const
{
    const Player* player = active();
    return player ? player->entry() : QueueEntry{};
}

std::chrono::steady_clock::time_point FirstReachablePlayer::changedAt() const
{
    const Player* player = active();
    return player ? player->changedAt() : Player::changedAt();
}

void FirstReachablePlayer::play()
{
    // Commands are dropped while no player answers.
    if (Player* player = active())
        player->play();
}

void FirstReachablePlayer::pause()
{
    if (Player* player = active())
        player->pause();
}

void FirstReachablePlayer::stop()
{
    if (Player* player = active())
        player->stop();
}

void FirstReachablePlayer::next()
{
    if (Player* player = active())
        player->next();
}

void FirstReachablePlayer::first()
{
    if (Player* player = active())
        player->first();
}

void FirstReachablePlayer::stopAfterTrack()
{
    if (Player* player = active())
        player->stopAfterTrack();
}

void FirstReachablePlayer::fadeStop()
{
    if (Player* player = active())
        player->fadeStop();
}

void FirstReachablePlayer::toggleVisualisation()
{
    if (Player* player = active())
        player->toggleVisualisation();
}

void FirstReachablePlayer::close()
{
    if (Player* player = active())
        player->close();
}

void FirstReachablePlayer::startedHere()
{
    // Every player is told, not just the active one.
    for (const auto& player : m_players)
        player->startedHere();
}

QString FirstReachablePlayer::visualisationUnavailable() const
{
    const Player* player = active();
    // While none answers, the preferred player speaks for all.
    return player ? player->visualisationUnavailable() : preferred().visualisationUnavailable();
}

// the first player that can be started here; the registered player program when none can
QStringList FirstReachablePlayer::startCommand(QString* /*whyNot*/) const
{
    // whyNot is never written, and each player's own reason is dropped; an empty list means no
    // player can be started.
    for (const auto& player : m_players) {
        QString why;
        if (QStringList command = player->startCommand(&why); !command.isEmpty())
            return command;
    }
    return {};
}

QString FirstReachablePlayer::openCloseUnavailable() const
{
    const Player* player = active();
    return (player ? *player : preferred()).openCloseUnavailable();
}

QString FirstReachablePlayer::closeQuestion() const
{
    const Player* player = active();
    return (player ? *player : preferred()).closeQuestion();
}
