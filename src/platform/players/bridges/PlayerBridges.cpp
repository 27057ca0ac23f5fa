// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/bridges/PlayerBridges.h"

#include "platform/players/FirstReachablePlayer.h"
#include "platform/players/mpd/MpdPlayer.h"
#include "platform/players/mpris/MprisPlayer.h"

namespace PlayerBridges {
namespace {

struct Bridge
{
    // the URI scheme that chooses the bridge
    QStringView scheme;
    // the player a choice of this scheme names; nothing, with the reason, when it is malformed
    std::unique_ptr<Player> (*create)(const QString& text, QString* error);
    // the bridge's own choice when the user made none
    std::unique_ptr<Player> (*automatic)(QString* error);
};

// in the order Mixtalk prefers them when the user chose none
const Bridge Bridges[] = {
    {u"mpd", &MpdPlayer::create, &MpdPlayer::createAutomatic},
    {u"mpris", &MprisPlayer::create, &MprisPlayer::createAutomatic},
};

} // namespace

std::unique_ptr<Player> create(const PlayerChoice& choice, QString* error)
{
    switch (choice.kind) {
    case PlayerChoice::Kind::None:
        return nullptr;
    case PlayerChoice::Kind::Bridge:
        for (const Bridge& bridge : Bridges) {
            if (bridge.scheme == choice.scheme)
                return bridge.create(choice.text, error);
        }
        if (error) {
            *error = QStringLiteral("unknown player \"%1\": use %2")
                         .arg(PlayerChoice::shown(choice.text), PlayerChoice::forms());
        }
        return nullptr;
    case PlayerChoice::Kind::Automatic:
        break;
    }
    std::vector<std::unique_ptr<Player>> players;
    for (const Bridge& bridge : Bridges) {
        // a malformed MPD_PORT, say, is the user's to mend
        QString why;
        std::unique_ptr<Player> player = bridge.automatic(&why);
        if (!why.isEmpty()) {
            if (error)
                *error = why;
            return nullptr;
        }
        if (player)
            players.push_back(std::move(player));
    }
    return std::make_unique<FirstReachablePlayer>(std::move(players));
}

} // namespace PlayerBridges
