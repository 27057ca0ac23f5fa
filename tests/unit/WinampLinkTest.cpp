// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/WinampLink.h"
#include "dj/Module1.h"
#include "platform/players/PlayerWindowTable.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

namespace {

using Message = ScriptedPlayer::Message;

// The link is declared after shared and table, so both exist before its constructor gets
// references to them.
class WinampLinkTest : public ::testing::Test
{
protected:
    Module1 shared;
    PlayerWindowTable table;
    ScriptedPlayer player;
    WinampLink link{shared, table};
};

TEST_F(WinampLinkTest, SendsTheMessageNumbersThePlayerKnows)
{
    // Adding the scripted player to the table is what lets the link find a window to send to.
    table.add(player);
    // Each member-function pointer is paired with the one message triple it must send. Every
    // command uses 273 with a distinct middle value, while status and close use their own first
    // values.
    const std::pair<qint32 (WinampLink::*)(), Message> cases[] = {
        {&WinampLink::PlayerStatus, {1024, 0, 104}},
        {&WinampLink::CmdPlay, {273, 40045, 0}},
        {&WinampLink::CmdPause, {273, 40046, 0}},
        {&WinampLink::CmdStop, {273, 40047, 0}},
        {&WinampLink::CmdNext, {273, 40048, 0}},
        {&WinampLink::CmdFadeStop, {273, 40147, 0}},
        {&WinampLink::CmdStopAfterTrack, {273, 40157, 0}},
        {&WinampLink::CmdVisualisation, {273, 40192, 0}},
        {&WinampLink::ClosePlayer, {16, 0, 0}},
    };
    for (const auto& [operation, expected] : cases) {
        // Clearing before each call means every comparison sees only that operation's message.
        player.clear();
        (link.*operation)();
        // Streaming wParam into the failure message tells which case failed.
        EXPECT_EQ(player.messages(), QList<Message>{expected}) << expected.wParam;
    }
}

TEST_F(WinampLinkTest, StatusRepliesAndTheirAbsence)
{
    // With nothing in the table, status falls back to 0, and no window handle is kept in the
    // shared block.
    EXPECT_EQ(link.PlayerStatus(), 0) << "no window: stopped";
    EXPECT_EQ(shared.WinampWindow, 0u);

    const WindowHandle handle = table.add(player);
    player.setStatus(3);
    // A found window's reply is returned and also stored in WinampReply, together with the handle
    // it came from.
    EXPECT_EQ(link.PlayerStatus(), 3);
    EXPECT_EQ(shared.WinampReply, 3);
    EXPECT_EQ(shared.WinampWindow, handle);

    // the window is looked up before every use: a player that went away answers nothing
    table.remove(handle);
    // The handle stored earlier is not reused: after removal the command returns 0 and clears
    // WinampWindow.
    EXPECT_EQ(link.CmdStop(), 0);
    EXPECT_EQ(shared.WinampWindow, 0u);
    EXPECT_EQ(link.ReadPlayerTitle(), QString());
}

TEST_F(WinampLinkTest, OnlyTheWinampClassCounts)
{
    ScriptedPlayer other;
    // A window with another class name is ignored even though it is in the table.
    other.setClassName(QStringLiteral("SomethingElse"));
    table.add(other);
    EXPECT_FALSE(link.IsRunning());
    table.add(player);
    EXPECT_TRUE(link.IsRunning());
}

TEST_F(WinampLinkTest, CaptionsAreCutTo254Characters)
{
    table.add(player);
    player.setCaption(QStringLiteral("1. Artist - Title - Winamp"));
    EXPECT_EQ(link.ReadPlayerTitle(), QStringLiteral("1. Artist - Title - Winamp"));
    // A 300-character caption shows the cut: the 254 limit applies whatever the caption holds.
    player.setCaption(QString(300, u'x'));
    EXPECT_EQ(link.ReadPlayerTitle().size(), 254);
}

} // namespace
