// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/Watcher.h"

#include "common/Delay.h"
#include "common/Services.h"
#include "panel/ControlPanel.h"
#include "player/PlayerState.h"
#include "player/WinampLink.h"
#include "settings/SettingsState.h"
#include "talk/PauseAndTalk.h"
#include "talk/TalkState.h"
#include "watch/TitleParsing.h"
#include "watch/WatchState.h"

namespace {

const QString NotRunning = QStringLiteral("Winamp not running");

bool isSong(const QString& caption, const QString& lastCaption)
{
    return caption.contains(u'-') && caption != lastCaption;
}

bool isPlaying(qint32 status)
{
    return status == WinampLink::Playing || status == WinampLink::Paused;
}

} // namespace

Watcher::Watcher(WatchState& watch, SettingsState& settings, const Transition& transition,
                 Services& services)
    : m_watch(watch), m_settings(settings), m_transition(transition), m_services(services)
{
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(PlayerFoundIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &Watcher::Timer1_Timer);
}

void Watcher::playerChanged(std::chrono::steady_clock::time_point changedAt)
{
    // a disabled timer means a tick is at work or the DJ is off: both ignore the news
    if (!Timer1.isActive())
        return;
    Timer1.start(); // the next regular tick counts from now
    m_changeHeardAt = changedAt;
    Timer1_Timer();
    m_changeHeardAt.reset();
}

void Watcher::Timer1_Timer()
{
    TalkState& talk = m_transition.talk;
    PlayerState& player = m_transition.player;
    WinampLink winamp(player, m_services.players);
    m_settings.SettingsLoading = false;

    if (!winamp.FindWinamp() && !talk.TestRequested) {
        showPlayerMissing();
        Timer1.setInterval(PlayerMissingIntervalMs);
        return;
    }
    Timer1.setInterval(PlayerFoundIntervalMs);
    Timer1.stop();

    if (isPlaying(winamp.PlayerStatus())) {
        followPlayingSong(winamp, false);
    } else if (winamp.FindWinamp()) {
        // with the DJ off the player is the user's: nothing moves it
        if (player.DjActive)
            nextSong(winamp);
    } else if (talk.TestRequested) {
        showPlayerMissing();
        talkWithoutASong();
    } else {
        showPlayerMissing();
        Timer1.setInterval(PlayerMissingIntervalMs);
    }
    // a deactivation while the tick waited stands
    if (player.DjActive)
        Timer1.start();
}

// A new song that plays gets a stop at its end, unless that request is the DJ's own already.
// settled: the player has had its settle time before its caption was read.
void Watcher::followPlayingSong(WinampLink& winamp, bool settled)
{
    PlayerState& player = m_transition.player;
    SongState& song = m_transition.talk.Song;
    player.RestartRequested = false; // there is music
    const QString caption = winamp.ReadPlayerTitle();
    m_watch.PlayerCaption = caption;
    if (!isSong(caption, song.LastCaption))
        return;
    song.LastCaption = caption;
    if (!settled)
        Delay(m_services.events, SettleSeconds);
    m_watch.PlayerCaption = caption; // the caption read before the wait is the one parsed
    GetNewSongDetails(m_watch, song, m_services);
    song.PreviousTitle = song.CurrentTitle;
    song.PreviousArtist = song.CurrentArtist;
    if (song.StopRequested)
        song.StopRequested = false;
    else if (player.DjActive)
        winamp.CmdStopAfterTrack();
}

// The player has stopped: at the end of a song, or by the user's hand. The next entry becomes
// current without a sound, and a new song is a transition.
void Watcher::nextSong(WinampLink& winamp)
{
    TalkState& talk = m_transition.talk;
    PlayerState& player = m_transition.player;
    SongState& song = talk.Song;
    winamp.CmdStop();
    winamp.CmdNext();
    winamp.CmdStop();
    Delay(m_services.events, settleSecondsLeft());
    if (isPlaying(winamp.PlayerStatus())) {
        // the listener started a song while the player settled: no transition, it plays on
        followPlayingSong(winamp, true);
        return;
    }
    QString caption = winamp.ReadPlayerTitle();
    bool transition = isSong(caption, song.LastCaption);
    if (!transition && player.RestartRequested && winamp.FindWinamp()) {
        // the queue has run out and the user asked for music: round to its first entry, which
        // is a transition even when it is the only one
        winamp.CmdStartOfPlaylist();
        winamp.CmdStop();
        caption = winamp.ReadPlayerTitle();
        transition = caption.contains(u'-');
    }
    player.RestartRequested = false;
    m_watch.PlayerCaption = caption;
    if (transition) {
        song.LastCaption = caption;
        GetNewSongDetails(m_watch, song, m_services);
        if (player.DjActive)
            PauseAndTalk(m_transition, m_services);
    } else if (talk.TestRequested) {
        // a queue with no song to move to: the test speaks at once all the same
        talkWithoutASong();
    }
}

// The player settles from the moment it stopped: the time its news took to arrive counts, so
// the next song starts the settle time after the last one ended. A change heard longer ago than
// that is not the stop this tick found, which gets the whole settle time.
double Watcher::settleSecondsLeft() const
{
    if (!m_changeHeardAt)
        return SettleSeconds;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - *m_changeHeardAt;
    if (since.count() < 0 || since.count() >= SettleSeconds)
        return SettleSeconds;
    return SettleSeconds - since.count();
}

void Watcher::talkWithoutASong()
{
    SongState& song = m_transition.talk.Song;
    song.CurrentArtist = QStringLiteral("Someone");
    song.CurrentTitle = QStringLiteral("Some song");
    if (m_transition.player.DjActive)
        PauseAndTalk(m_transition, m_services);
}

void Watcher::showPlayerMissing()
{
    m_services.panel.setText(Control::CurrentArtist, NotRunning);
    m_services.panel.setText(Control::CurrentSong, NotRunning);
}
