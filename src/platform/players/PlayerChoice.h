// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The player the user chose, with --player or else MIXTALK_PLAYER: "none", a bridge's URI
// ("mpd://...", "mpris:NAME"), an MPD address written as MPD_HOST takes it ("host:port",
// "password@host", "/path/to/socket"), or nothing, which leaves the choice to Mixtalk.
struct PlayerChoice
{
    enum class Kind { Automatic, None, Bridge };
    Kind kind = Kind::Automatic;
    // the bridge's scheme, in lower case ("mpd", "mpris"), and the text it reads
    QString scheme;
    QString text;

    // the forms a choice may take, for messages and --help
    static QString forms();
    // the text as a message quotes it: what stands before its last "@" may be a password
    // ("secret@host", "vlc://secret@host") and shows as "(password)"
    static QString shown(const QString& text);
    // nothing, with the reason in error, for text that names no player
    static std::optional<PlayerChoice> parse(const QString& text, QString* error = nullptr);
    // --player when it is given, else MIXTALK_PLAYER
    static std::optional<PlayerChoice> fromOptionOrEnvironment(const QString& option,
                                                               QString* error = nullptr);
};
