// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/DjTurn.h"

#include "common/Delay.h"
#include "common/Services.h"
#include "player/PlayerState.h"
#include "player/WinampLink.h"
#include "talk/Delivery.h"
#include "talk/PauseAndTalk.h"
#include "talk/TalkState.h"
#include "watch/SongCaption.h"
#include "watch/TitleParsing.h"
#include "watch/WatchState.h"

#include <QScopeGuard>

namespace {

// A wait nothing ends but the listener: long enough never to come, short enough for a timer.
constexpr std::chrono::hours ListenerWait{24};

// The player settles from the moment it stopped: the time its news took to arrive counts, so
// the next song starts the settle time after the last one ended. A change heard longer ago than
// that is not the stop this turn answers, which gets the whole settle time.
double settleSecondsLeft(std::optional<std::chrono::steady_clock::time_point> changeHeardAt)
{
    if (!changeHeardAt)
        return DjTurn::SettleSeconds;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - *changeHeardAt;
    if (since.count() < 0 || since.count() >= DjTurn::SettleSeconds)
        return DjTurn::SettleSeconds;
    return DjTurn::SettleSeconds - since.count();
}

// The turn holds the player's buttons from its first step to its last, however it ends.
auto holdTheButtons(PlayerState& player)
{
    player.TurnRunning = true;
    player.Requests = {};
    return qScopeGuard([&player] {
        player.TurnRunning = false;
        player.Requests = {};
    });
}

} // namespace

DjTurn::DjTurn(WatchState& watch, const Transition& transition, Services& services)
    : m_watch(watch), m_transition(transition), m_services(services)
{}

Task DjTurn::run(std::optional<std::chrono::steady_clock::time_point> changeHeardAt)
{
    PlayerState& player = m_transition.player;
    const auto turnOver = holdTheButtons(player);
    Moved moved = Moved::DjOff;
    co_await moveOn(settleSecondsLeft(changeHeardAt), moved);
    if (moved == Moved::NewSong) {
        co_await PauseAndTalk(m_transition, m_services);
        co_await finish();
    } else if (moved == Moved::NoNewSong && m_transition.talk.TestRequested) {
        // a queue with no song to move to: the test speaks at once all the same
        co_await talkWithoutASong();
    }
}

Task DjTurn::talkWithoutASong()
{
    SongState& song = m_transition.talk.Song;
    song.CurrentArtist = QStringLiteral("Someone");
    song.CurrentTitle = QStringLiteral("Some song");
    PlayerState& player = m_transition.player;
    if (!player.DjActive)
        co_return;
    const auto turnOver = holdTheButtons(player);
    co_await PauseAndTalk(m_transition, m_services);
    co_await finish();
}

Task DjTurn::moveOn(double settleSeconds, Moved& moved)
{
    PlayerState& player = m_transition.player;
    SongState& song = m_transition.talk.Song;
    WinampLink winamp(player, m_services.players);
    moved = Moved::DjOff;
    for (;;) {
        winamp.CmdStop();
        winamp.CmdNext();
        winamp.CmdStop();
        co_await Until(
            m_services.events, [&player] { return !player.DjActive || player.Requests.next; },
            SecondsToWait(settleSeconds));
        if (!player.DjActive)
            co_return;
        if (!player.Requests.next)
            break;
        // the listener moves on again before the DJ has said a word
        player.Requests.next = false;
        settleSeconds = SettleSeconds;
    }
    // before the words, Play asks for what the turn does anyway
    player.Requests.play = false;

    if (IsPlaying(winamp.PlayerStatus())) {
        moved = Moved::ListenerPlays;
        player.RestartRequested = false;
        const QString caption = winamp.ReadPlayerTitle();
        m_watch.PlayerCaption = caption;
        if (IsNewSong(caption, song.LastCaption)) {
            song.LastCaption = caption;
            followSong(caption);
        }
        co_return;
    }
    QString caption = winamp.ReadPlayerTitle();
    bool newSong = IsNewSong(caption, song.LastCaption);
    if (!newSong && player.RestartRequested && winamp.FindWinamp()) {
        // the queue has run out and the user asked for music: round to its first entry, which
        // is a transition even when it is the only one
        winamp.CmdStartOfPlaylist();
        winamp.CmdStop();
        caption = winamp.ReadPlayerTitle();
        newSong = IsSongCaption(caption);
    }
    player.RestartRequested = false;
    m_watch.PlayerCaption = caption;
    moved = newSong ? Moved::NewSong : Moved::NoNewSong;
    if (newSong)
        acceptSong(caption);
}

Task DjTurn::finish()
{
    PlayerState& player = m_transition.player;
    TalkState& talk = m_transition.talk;
    for (;;) {
        // Stop, Fade or Deactivate: the music stays stopped
        if (!player.DjActive)
            co_return;
        if (player.Requests.next) {
            player.Requests = {};
            Moved moved = Moved::DjOff;
            co_await moveOn(SettleSeconds, moved);
            if (moved != Moved::NewSong)
                co_return;
            if (talk.TestRequested) {
                // the tester asked for a talk: it is said about the song it moved to
                co_await PauseAndTalk(m_transition, m_services);
            } else {
                // the listener skipped the song the DJ spoke of: the next one plays unannounced
                talk.Song.PreviousArtist = talk.Song.CurrentArtist;
                talk.Song.PreviousTitle = talk.Song.CurrentTitle;
            }
            continue;
        }
        if (player.Requests.hold && !player.Requests.play) {
            co_await Until(
                m_services.events,
                [&player] {
                    return !player.DjActive || !player.Requests.hold || player.Requests.play ||
                           player.Requests.next;
                },
                ListenerWait);
            continue;
        }
        WinampLink winamp(player, m_services.players);
        if (IsPlaying(winamp.PlayerStatus())) {
            // the listener started the music in the player meanwhile: it plays on as it is
            const QString caption = winamp.ReadPlayerTitle();
            talk.Song.LastCaption = caption;
            talk.Song.StopRequested = false;
            followSong(caption);
            co_return;
        }
        StartNextSong(talk, player, m_services);
        co_return;
    }
}

void DjTurn::followSong(const QString& caption)
{
    PlayerState& player = m_transition.player;
    SongState& song = m_transition.talk.Song;
    m_watch.PlayerCaption = caption;
    GetNewSongDetails(m_watch, song, m_services);
    song.PreviousTitle = song.CurrentTitle;
    song.PreviousArtist = song.CurrentArtist;
    if (song.StopRequested)
        song.StopRequested = false;
    else if (player.DjActive)
        WinampLink(player, m_services.players).CmdStopAfterTrack();
}

void DjTurn::acceptSong(const QString& caption)
{
    SongState& song = m_transition.talk.Song;
    song.LastCaption = caption;
    GetNewSongDetails(m_watch, song, m_services);
}
