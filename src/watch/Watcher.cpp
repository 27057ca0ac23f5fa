// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/Watcher.h"

#include "common/Delay.h"
#include "common/Services.h"
#include "dj/Module1.h"
#include "panel/ControlPanel.h"
#include "player/WinampLink.h"
#include "talk/PauseAndTalk.h"
#include "watch/TitleParsing.h"

namespace {

const QString NotRunning = QStringLiteral("Winamp not running");

bool isSong(const QString& caption, const QString& lastCaption)
{
    return caption.contains(u'-') && caption != lastCaption;
}

} // namespace

Watcher::Watcher(Module1& shared, Services& services) : m_shared(shared), m_services(services)
{
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(PlayerFoundIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &Watcher::Timer1_Timer);
}

void Watcher::playerChanged()
{
    // a disabled timer means a tick is at work or the DJ is off: both ignore the news
    if (!Timer1.isActive())
        return;
    Timer1.start(); // the next regular tick counts from now
    Timer1_Timer();
}

void Watcher::Timer1_Timer()
{
    Module1& shared = m_shared;
    SongState& song = shared.Song;
    WinampLink winamp(shared, m_services.players);
    shared.SettingsLoading = false;

    if (!winamp.FindWinamp() && !shared.TestRequested) {
        showPlayerMissing();
        Timer1.setInterval(PlayerMissingIntervalMs);
        return;
    }
    Timer1.setInterval(PlayerFoundIntervalMs);
    Timer1.stop();

    const qint32 status = winamp.PlayerStatus();
    if (status == WinampLink::Playing || status == WinampLink::Paused) {
        shared.RestartRequested = false; // there is music
        const QString caption = winamp.ReadPlayerTitle();
        shared.PlayerCaption = caption;
        if (isSong(caption, song.LastCaption)) {
            song.LastCaption = caption;
            Delay(m_services.events, SettleSeconds);
            shared.PlayerCaption = caption; // the caption read before the wait is the one parsed
            GetNewSongDetails(shared, m_services);
            song.PreviousTitle = song.CurrentTitle;
            song.PreviousArtist = song.CurrentArtist;
            if (song.StopRequested)
                song.StopRequested = false;
            else if (shared.DjActive)
                winamp.CmdStopAfterTrack();
        }
    } else if (winamp.FindWinamp()) {
        // with the DJ off the player is the user's: nothing moves it
        if (shared.DjActive)
            nextSong(winamp);
    } else if (shared.TestRequested) {
        showPlayerMissing();
        talkWithoutASong();
    } else {
        showPlayerMissing();
        Timer1.setInterval(PlayerMissingIntervalMs);
    }
    // a deactivation while the tick waited stands
    if (shared.DjActive)
        Timer1.start();
}

// The player has stopped: at the end of a song, or by the user's hand. The next entry becomes
// current without a sound, and a new song is a transition.
void Watcher::nextSong(WinampLink& winamp)
{
    Module1& shared = m_shared;
    SongState& song = shared.Song;
    winamp.CmdStop();
    winamp.CmdNext();
    winamp.CmdStop();
    Delay(m_services.events, SettleSeconds);
    QString caption = winamp.ReadPlayerTitle();
    bool transition = isSong(caption, song.LastCaption);
    if (!transition && shared.RestartRequested && winamp.FindWinamp()) {
        // the queue has run out and the user asked for music: round to its first entry, which
        // is a transition even when it is the only one
        winamp.CmdStartOfPlaylist();
        winamp.CmdStop();
        caption = winamp.ReadPlayerTitle();
        transition = caption.contains(u'-');
    }
    shared.RestartRequested = false;
    shared.PlayerCaption = caption;
    if (transition) {
        song.LastCaption = caption;
        GetNewSongDetails(shared, m_services);
        if (shared.DjActive)
            PauseAndTalk(shared, m_services);
    } else if (shared.TestRequested) {
        // a queue with no song to move to: the test speaks at once all the same
        talkWithoutASong();
    }
}

void Watcher::talkWithoutASong()
{
    SongState& song = m_shared.Song;
    song.CurrentArtist = QStringLiteral("Someone");
    song.CurrentTitle = QStringLiteral("Some song");
    if (m_shared.DjActive)
        PauseAndTalk(m_shared, m_services);
}

void Watcher::showPlayerMissing()
{
    m_services.panel.setText(Control::CurrentArtist, NotRunning);
    m_services.panel.setText(Control::CurrentSong, NotRunning);
}
