// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/Watcher.h"

#include "common/Delay.h"
#include "common/Services.h"
#include "panel/ControlPanel.h"
#include "player/PlayerState.h"
#include "player/WinampLink.h"
#include "settings/SettingsState.h"
#include "talk/TalkState.h"
#include "watch/SongCaption.h"
#include "watch/TitleParsing.h"
#include "watch/WatchState.h"

namespace {

const QString NotRunning = QStringLiteral("Winamp not running");

} // namespace

Watcher::Watcher(WatchState& watch, SettingsState& settings, const Transition& transition,
                 Services& services)
    : m_watch(watch), m_settings(settings), m_transition(transition), m_services(services),
      m_turn(watch, transition, services)
{
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(PlayerFoundIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &Watcher::Timer1_Timer);
}

Watcher::~Watcher()
{
    if (m_tick)
        m_tick.destroy();
}

void Watcher::playerChanged(std::chrono::steady_clock::time_point changedAt)
{
    // a disabled timer means a tick is at work or the DJ is off: both ignore the news
    if (!Timer1.isActive())
        return;
    Timer1.start(); // the next regular tick counts from now
    startTick(changedAt);
}

void Watcher::Timer1_Timer()
{
    startTick(std::nullopt);
}

void Watcher::startTick(std::optional<std::chrono::steady_clock::time_point> changeHeardAt)
{
    // a button that started the timer while a tick waits: the tick starts it again as it ends
    if (m_ticking) {
        Timer1.stop();
        return;
    }
    m_ticking = true;
    const std::coroutine_handle<> tick = this->tick(changeHeardAt).start([this] {
        m_ticking = false;
        m_tick = {};
    });
    if (m_ticking)
        m_tick = tick;
}

Task Watcher::tick(std::optional<std::chrono::steady_clock::time_point> changeHeardAt)
{
    TalkState& talk = m_transition.talk;
    PlayerState& player = m_transition.player;
    SongState& song = talk.Song;
    WinampLink winamp(player, m_services.players);
    m_settings.SettingsLoading = false;

    if (!winamp.FindWinamp() && !talk.TestRequested) {
        showPlayerMissing();
        Timer1.setInterval(PlayerMissingIntervalMs);
        co_return;
    }
    Timer1.setInterval(PlayerFoundIntervalMs);
    Timer1.stop();

    if (IsPlaying(winamp.PlayerStatus())) {
        player.RestartRequested = false; // there is music
        const QString caption = winamp.ReadPlayerTitle();
        m_watch.PlayerCaption = caption;
        if (IsNewSong(caption, song.LastCaption)) {
            song.LastCaption = caption;
            co_await DelayFor(m_services.events, SettleSeconds);
            m_turn.followSong(caption);
        }
    } else if (winamp.FindWinamp()) {
        // with the DJ off the player is the user's: nothing moves it
        if (player.DjActive)
            co_await m_turn.run(changeHeardAt);
    } else if (talk.TestRequested) {
        showPlayerMissing();
        co_await m_turn.talkWithoutASong();
    } else {
        showPlayerMissing();
        Timer1.setInterval(PlayerMissingIntervalMs);
    }
    // a deactivation while the tick waited stands
    if (player.DjActive)
        Timer1.start();
}

void Watcher::showPlayerMissing()
{
    m_services.panel.setText(Control::CurrentArtist, NotRunning);
    m_services.panel.setText(Control::CurrentSong, NotRunning);
}
